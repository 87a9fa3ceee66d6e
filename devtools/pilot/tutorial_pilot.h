#pragma once

// A person playing a tutorial battle through its session: the tutorial
// world's part (the model's view events, the tutorial's messages with their
// continue taps, the battle clock the messages pause) and the player's
// steering, attacks and casts, made as the controls make them. The pilot
// presentation puts it where the session asks for the tutorial world and
// hands everything else to another presentation.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "modes/tutorial/tutorial_hud.h"
#include "platform/engine/scene.h"

namespace devtools {

struct PilotSettings {
  // Frames a message waits for its tap.
  int32_t tapDelayFrames = 6;
  // Ticks between two commands of the person.
  int32_t commandGapTicks = 3;
  // How close the person stops to a tower or base it shoots at.
  int64_t shootingDistance = 3500;
  // Whether the person has won: a single-player battle does not end by its
  // tick rule, the person stops there.
  std::function<bool(const trelk::model::BattleOngoingTO&)> won;
};

// What a person does next in a tutorial battle, for where the tutorial
// points: turn (or go on) towards `direction`, stop to shoot, attack, cast
// the hero's spell, or nothing new.
struct TutorialMove {
  enum class Kind { None, Turn, Go, Stop, Attack, Spell };
  Kind kind = Kind::None;
  trelk::model::Direction direction = trelk::model::Direction::E;
};

// The next move of the person's chain, given the way it was last turned;
// None while the chain is gone.
TutorialMove NextTutorialMove(const trelk::simulation::BattleModel& model,
                              std::optional<trelk::model::Direction> lastTurn, const PilotSettings& settings);

// A direction on the map as a unit vector, x east and y north.
struct UnitWay {
  float x = 0, y = 1;
};

// From the person's chain to the nearest enemy; north when there is none.
UnitWay WayToNearestEnemy(const trelk::simulation::BattleModel& model);

class TutorialPilot final : public platform::engine::Component,
                            public IBattleWorld,
                            public IBattleView,
                            public trelk::modes::TutorialHud {
 public:
  TutorialPilot(BattleContext& context, BattleSession& session, PilotSettings settings)
      : context_(context), session_(session), settings_(std::move(settings)) {}

  platform::engine::Task<> StartBattle(trelk::simulation::BattleModel& model) override;
  void StartUpdate() override { updating_ = true; }
  void SetUpdating(bool on) override { shouldUpdate_ = on; }
  bool IsUpdating() const override { return shouldUpdate_; }

  void PauseTutorial() override;
  void ShowMessage(const std::string& messageId, const std::string& heroImage, bool closeOnTap,
                   trelk::modes::TutorialCallback callback) override;
  void HideMessage() override {}
  void ShowExtraUI(trelk::modes::TutorialAdditionalInfo info, bool closeOnTap,
                   trelk::modes::TutorialCallback callback) override;
  void HideExtraUI() override {}

  std::vector<std::string> messages;
  int32_t taps = 0;
  int32_t commands = 0;
  int32_t ended = 0;
  // Each stage the battle went through, in order.
  std::vector<trelk::model::tutorial::TutorialStage> stages;

 protected:
  void Update() override;

 private:
  void Tap(trelk::simulation::BattleModel& model);
  void Steer(trelk::simulation::BattleModel& model);
  void Attack(trelk::simulation::BattleModel& model, const trelk::model::TrelkTO& person);

  BattleContext& context_;
  BattleSession& session_;
  PilotSettings settings_;
  bool updating_ = false;
  bool shouldUpdate_ = true;
  trelk::modes::TutorialCallback kept_;
  int32_t waited_ = 0;
  int32_t lastCommandTick_ = -100;
  std::optional<trelk::model::Direction> lastTurn_;
};

// Another presentation with the pilot as its tutorial world.
class PilotPresentation final : public IBattlePresentation {
 public:
  PilotPresentation(IBattlePresentation& inner, PilotSettings settings)
      : inner_(inner), settings_(std::move(settings)) {}

  IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                               BattleSession& session, BattleWorldKind kind) override;
  IBattleUIService* BattleUIService(BattleContext& context) override { return inner_.BattleUIService(context); }
  ITurnIndicationService* TurnIndication() override { return inner_.TurnIndication(); }
  IBattleHudDialog* ShowBattleHud(BattleContext& context) override { return inner_.ShowBattleHud(context); }
  ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) override {
    return inner_.ShowTutorialBattleHud(context);
  }
  int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                            std::function<void()> done) override {
    return inner_.ShowWaitingDialog(context, model, std::move(done));
  }
  std::shared_ptr<IRejoinDialog> ShowRejoinDialog() override { return inner_.ShowRejoinDialog(); }
  void CloseDialog(int32_t dialogId) override { inner_.CloseDialog(dialogId); }
  bool IsDialogOpen(int32_t dialogId) const override { return inner_.IsDialogOpen(dialogId); }
  void ShowMainDialog(bool fromBattle) override { inner_.ShowMainDialog(fromBattle); }
  void ShowResultDialog(BattleContext& context) override { inner_.ShowResultDialog(context); }
  void ShowNativePopup(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> done) override {
    inner_.ShowNativePopup(title, message, button, std::move(done));
  }
  void ShowLag(int64_t lagMs) override { inner_.ShowLag(lagMs); }
  void ShowSignal(net::rpc::NetworkIssueSignalType signal) override { inner_.ShowSignal(signal); }
  void MoveCameraToTarget(float seconds) override { inner_.MoveCameraToTarget(seconds); }
  void ResumeCameraFollowing() override { inner_.ResumeCameraFollowing(); }

  // The pilot of the last tutorial battle, while it lives.
  TutorialPilot* Pilot() const { return pilot_.Get(); }

 private:
  IBattlePresentation& inner_;
  PilotSettings settings_;
  platform::engine::WeakRef<TutorialPilot> pilot_;
};

}  // namespace devtools
