#pragma once

// The battle sessions' screens with this HUD: each battle gets a BattleHud
// dialog under the root UI and its own BattleUIService, the net panel shows
// the lag and signal, and the in-battle dialogs go through IBattleDialogs.
// Everything else goes to the next presentation (the world, the lobby's
// dialogs, the result screen).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battleclient/session/battle_ports.h"
#include "hud/battle_dialogs.h"

class GlobalContext;

class HudPresentation final : public IBattlePresentation {
 public:
  // `next` must outlive this.
  explicit HudPresentation(IBattlePresentation& next) : next_(next) {}

  // Where the HUD is shown; without it the next presentation's HUD is used.
  void BindGlobal(GlobalContext* global) { global_ = global; }
  // The screens of the battle's moments; until they are given, the next
  // presentation's UI service serves the battles.
  void SetDialogs(IBattleDialogs* dialogs) { dialogs_ = dialogs; }
  IBattleDialogs* Dialogs() const { return dialogs_; }

  IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                               BattleSession& session, BattleWorldKind kind) override {
    return next_.AddBattleWorld(sessionObject, context, session, kind);
  }
  IBattleUIService* BattleUIService(BattleContext& context) override;
  ITurnIndicationService* TurnIndication() override { return next_.TurnIndication(); }
  IBattleHudDialog* ShowBattleHud(BattleContext& context) override;
  // The tutorial's overlay over this HUD.
  ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) override;
  int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                            std::function<void()> done) override {
    return next_.ShowWaitingDialog(context, model, std::move(done));
  }
  std::shared_ptr<IRejoinDialog> ShowRejoinDialog() override { return next_.ShowRejoinDialog(); }
  void CloseDialog(int32_t dialogId) override { next_.CloseDialog(dialogId); }
  bool IsDialogOpen(int32_t dialogId) const override { return next_.IsDialogOpen(dialogId); }
  void ShowMainDialog(bool fromBattle) override { next_.ShowMainDialog(fromBattle); }
  void ShowResultDialog(BattleContext& context) override { next_.ShowResultDialog(context); }
  void ShowNativePopup(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> done) override {
    next_.ShowNativePopup(title, message, button, std::move(done));
  }
  void ShowLag(int64_t lagMs) override;
  void ShowSignal(net::rpc::NetworkIssueSignalType signal) override;
  void MoveCameraToTarget(float seconds) override { next_.MoveCameraToTarget(seconds); }
  void ResumeCameraFollowing() override { next_.ResumeCameraFollowing(); }

 private:
  IBattlePresentation& next_;
  GlobalContext* global_ = nullptr;
  IBattleDialogs* dialogs_ = nullptr;
};
