#pragma once

// The battle sessions' dialogs of the start and the rejoin, under the
// client's root UI: the start countdown, the rejoin cover, and the result of
// a battle that had already ended at the rejoin. Everything else, and all of
// it without a root UI, goes to the next presentation.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "battleclient/session/battle_ports.h"
#include "platform/engine/scene.h"

class GlobalContext;
class UIDialog;

class DialogsPresentation final : public IBattlePresentation {
 public:
  // Ids this layer gives its dialogs start here, clear of the next layer's.
  static constexpr int32_t kFirstDialogId = 1 << 20;

  // `next` must outlive this.
  explicit DialogsPresentation(IBattlePresentation& next) : next_(next) {}

  void BindGlobal(GlobalContext* global) { global_ = global; }

  IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                               BattleSession& session, BattleWorldKind kind) override {
    return next_.AddBattleWorld(sessionObject, context, session, kind);
  }
  IBattleUIService* BattleUIService(BattleContext& context) override { return next_.BattleUIService(context); }
  ITurnIndicationService* TurnIndication() override { return next_.TurnIndication(); }
  // Each battle starts with its HUD: rewards kept since the battle before
  // are let go then.
  IBattleHudDialog* ShowBattleHud(BattleContext& context) override;
  ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) override;
  int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                            std::function<void()> done) override;
  std::shared_ptr<IRejoinDialog> ShowRejoinDialog() override;
  void CloseDialog(int32_t dialogId) override;
  bool IsDialogOpen(int32_t dialogId) const override;
  void ShowMainDialog(bool fromBattle) override { next_.ShowMainDialog(fromBattle); }
  void ShowResultDialog(BattleContext& context) override;
  void ShowNativePopup(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> done) override {
    next_.ShowNativePopup(title, message, button, std::move(done));
  }
  void ShowLag(int64_t lagMs) override { next_.ShowLag(lagMs); }
  void ShowSignal(net::rpc::NetworkIssueSignalType signal) override { next_.ShowSignal(signal); }
  void MoveCameraToTarget(float seconds) override { next_.MoveCameraToTarget(seconds); }
  void ResumeCameraFollowing() override { next_.ResumeCameraFollowing(); }

 private:
  void DropKeptRewards();

  IBattlePresentation& next_;
  GlobalContext* global_ = nullptr;
  int32_t nextId_ = kFirstDialogId;
  std::map<int32_t, platform::engine::WeakRef<UIDialog>> opened_;
};
