#pragma once

// The battle sessions' screens for tests: they record what they were asked
// to show and act as little as a session needs to go on (the world settles
// the battle's end, the waiting dialog counts down, the HUD's timer fires).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "platform/engine/scene.h"

class RecordingBattlePresentation;

class RecordingBattleHud final : public IBattleHudDialog {
 public:
  void ShowKilledTrelk(int32_t killer, int32_t victim, int64_t tick) override;
  void Init(int64_t targetTick, bool replayMode, std::function<void()> action) override;
  void ShowAfterFlagCheck() override { showing = true; }
  void Hide() override { showing = false; }
  bool IsShowing() const override { return showing; }
  void SignalBadConnection() override { ++badConnectionSignals; }
  void Close() override {
    showing = false;
    closed = true;
  }
  // The HUD timer: runs the action once the tick is reached.
  void Poll(int64_t currentTick);

  bool showing = false;
  bool closed = false;
  int32_t initCount = 0;
  int64_t targetTick = 0;
  bool replayMode = false;
  bool timerFired = false;
  int32_t badConnectionSignals = 0;
  std::vector<std::string> kills;
  std::function<void()> timerAction;
};

class RecordingRejoinDialog final : public IRejoinDialog {
 public:
  void ShowLostConnection() override { lostConnectionShown = true; }
  bool IsOpen() const override { return open; }
  void Close() override { open = false; }
  bool open = true;
  bool lostConnectionShown = false;
};

class RecordingUIService final : public IBattleUIService {
 public:
  explicit RecordingUIService(BattleContext* context) : context_(context) {}
  // The match-over sequence leads to the result screen, which waits for the
  // result: the tick loop ends there.
  void ShowMatchOver() override;
  int32_t matchOvers = 0;

 private:
  BattleContext* context_;
};

class RecordingTurnIndication final : public ITurnIndicationService {
 public:
  void AddTurnIndicator(IBattleView*, trelk::model::TrelkTO* trelk, int32_t ticksPerBatch,
                        int32_t currentTick) override;
  std::vector<std::string> turns;
};

// The battle world without views: it follows the model, hands the battle-end
// event to the session as the presentation does, runs the HUD timer and the
// waiting dialogs' countdowns.
class RecordingBattleWorld final : public platform::engine::Component,
                                   public IBattleWorld,
                                   public IBattleView {
 public:
  RecordingBattleWorld(RecordingBattlePresentation& presentation, BattleContext& context,
                       BattleSession& session, BattleWorldKind kind)
      : presentation_(presentation), context_(context), session_(session), kind_(kind) {}
  platform::engine::Task<> StartBattle(trelk::simulation::BattleModel& model) override;
  void StartUpdate() override { updating = true; }
  void SetUpdating(bool on) override { shouldUpdate = on; }
  bool IsUpdating() const override { return shouldUpdate; }

  bool built = false;
  bool updating = false;
  bool shouldUpdate = true;
  int32_t resyncs = 0;
  int32_t endEvents = 0;
  int32_t reviveOffers = 0;

 protected:
  void Update() override;

 private:
  void OnBattleEnd(int32_t tick);

  RecordingBattlePresentation& presentation_;
  BattleContext& context_;
  BattleSession& session_;
  BattleWorldKind kind_;
};

class RecordingBattlePresentation final : public IBattlePresentation {
 public:
  struct Popup {
    std::string title, message, button;
    std::function<void()> done;
  };
  struct Waiting {
    int32_t id = 0;
    BattleContext* context = nullptr;
    trelk::simulation::BattleModel* model = nullptr;
    std::function<void()> done;
    bool open = true;
  };

  IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                               BattleSession& session, BattleWorldKind kind) override;
  IBattleUIService* BattleUIService(BattleContext& context) override;
  ITurnIndicationService* TurnIndication() override { return &turnIndication; }
  IBattleHudDialog* ShowBattleHud(BattleContext& context) override;
  ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) override;
  int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                            std::function<void()> done) override;
  std::shared_ptr<IRejoinDialog> ShowRejoinDialog() override;
  void CloseDialog(int32_t dialogId) override;
  bool IsDialogOpen(int32_t dialogId) const override;
  void ShowMainDialog(bool fromBattle) override;
  void ShowResultDialog(BattleContext&) override {
    ++resultDialogs;
    log.push_back("result");
  }
  void ShowNativePopup(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> done) override;
  void ShowLag(int64_t lagMs) override { lags.push_back(lagMs); }
  void ShowSignal(net::rpc::NetworkIssueSignalType signal) override { signals.push_back(signal); }
  void MoveCameraToTarget(float seconds) override { cameraMoves.push_back(seconds); }
  void ResumeCameraFollowing() override { ++cameraResumes; }

  // Counts the open waiting dialogs down (the world calls it each frame).
  void PumpWaitingDialogs();
  // Presses the oldest popup's button.
  bool PressPopup();

  std::vector<std::string> log;
  std::deque<Popup> popups;
  std::vector<Waiting> waiting;
  std::vector<std::unique_ptr<RecordingBattleHud>> huds;
  std::vector<std::unique_ptr<RecordingUIService>> uiServices;
  std::vector<std::shared_ptr<RecordingRejoinDialog>> rejoinDialogs;
  RecordingTurnIndication turnIndication;
  std::vector<int64_t> lags;
  std::vector<net::rpc::NetworkIssueSignalType> signals;
  std::vector<float> cameraMoves;
  int32_t cameraResumes = 0;
  int32_t mainDialogs = 0;
  int32_t resultDialogs = 0;
  std::vector<platform::engine::WeakRef<RecordingBattleWorld>> worlds;

 private:
  struct TutorialHud final : ITutorialBattleHud {};
  std::vector<std::unique_ptr<TutorialHud>> tutorialHuds_;
  int32_t nextDialogId_ = 1;
};

