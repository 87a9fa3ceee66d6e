#pragma once

// The battles' presentation as the client shows it: each battle session
// gets a world that draws the battle, and the camera moves of the sessions
// go to that world's camera. The HUD, the in-battle dialogs and the result
// screen still go to the screens given (recording ones until they land).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battleclient/session/battle_ports.h"
#include "platform/engine/scene.h"
#include "presentation/world/battle_world.h"
#include "presentation/world/view_creation.h"

class GlobalContext;

class ScenePresentation final : public IBattlePresentation {
 public:
  // `screens` serves everything but the world and must outlive this.
  ScenePresentation(WorldServices services, IBattlePresentation& screens);

  IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                               BattleSession& session, BattleWorldKind kind) override;
  IBattleUIService* BattleUIService(BattleContext& context) override { return screens_.BattleUIService(context); }
  ITurnIndicationService* TurnIndication() override { return &turnIndication_; }
  IBattleHudDialog* ShowBattleHud(BattleContext& context) override { return screens_.ShowBattleHud(context); }
  ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) override {
    return screens_.ShowTutorialBattleHud(context);
  }
  int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                            std::function<void()> done) override {
    return screens_.ShowWaitingDialog(context, model, std::move(done));
  }
  std::shared_ptr<IRejoinDialog> ShowRejoinDialog() override { return screens_.ShowRejoinDialog(); }
  void CloseDialog(int32_t dialogId) override { screens_.CloseDialog(dialogId); }
  bool IsDialogOpen(int32_t dialogId) const override { return screens_.IsDialogOpen(dialogId); }
  void ShowMainDialog(bool fromBattle) override { screens_.ShowMainDialog(fromBattle); }
  void ShowResultDialog(BattleContext& context) override { screens_.ShowResultDialog(context); }
  void ShowNativePopup(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> done) override {
    screens_.ShowNativePopup(title, message, button, std::move(done));
  }
  void ShowLag(int64_t lagMs) override { screens_.ShowLag(lagMs); }
  void ShowSignal(net::rpc::NetworkIssueSignalType signal) override { screens_.ShowSignal(signal); }
  // From the map's middle at the widest size to the local hero.
  void MoveCameraToTarget(float seconds) override;
  void ResumeCameraFollowing() override;

  // Takes the pools, sounds and resources of the client's global context
  // (made after this presentation); the context must outlive the battles.
  void BindGlobal(GlobalContext& global);

  // The newest battle's world, if it is still there.
  GizmosWorld* CurrentWorld() const { return world_.Get(); }
  const WorldServices& Services() const { return services_; }
  WorldServices& MutableServices() { return services_; }

 private:
  FollowTarget* Camera() const;

  WorldServices services_;
  IBattlePresentation& screens_;
  TurnIndicationService turnIndication_;
  platform::engine::WeakRef<GizmosWorld> world_;
};
