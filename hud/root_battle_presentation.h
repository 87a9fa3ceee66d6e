#pragma once

// The end of the client's chain of battle presentations: what the layers
// above pass on that belongs to the root UI (the home screen after a battle,
// the one-button error popups) is shown there. The worlds, HUDs and battle
// dialogs are the layers' own; reaching this layer for one means a template
// or a pool is missing, which no client survives silently.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battleclient/session/battle_ports.h"
#include "presentation/world/view_creation.h"

class GlobalContext;

class RootBattlePresentation final : public IBattlePresentation {
 public:
  // The root UI is read from `global` at each call.
  void BindGlobal(GlobalContext* global) { global_ = global; }

  // These throw std::logic_error: the layers above make their own.
  IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject, BattleContext& context,
                               BattleSession& session, BattleWorldKind kind) override;
  IBattleUIService* BattleUIService(BattleContext& context) override;
  IBattleHudDialog* ShowBattleHud(BattleContext& context) override;
  ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) override;
  int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                            std::function<void()> done) override;
  std::shared_ptr<IRejoinDialog> ShowRejoinDialog() override;
  void ShowResultDialog(BattleContext& context) override;

  ITurnIndicationService* TurnIndication() override { return &turnIndication_; }
  // No layer above has a dialog of that id: it was closed before.
  void CloseDialog(int32_t) override {}
  bool IsDialogOpen(int32_t) const override { return false; }
  // The home screen, checking the tutorial and bundles after a battle.
  void ShowMainDialog(bool fromBattle) override;
  // The root UI's confirmation popup with its one button; without a root UI
  // `done` runs at once, so the flow waiting on it goes on.
  void ShowNativePopup(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> done) override;
  // The HUD has shown them already; the scene moves the camera.
  void ShowLag(int64_t) override {}
  void ShowSignal(net::rpc::NetworkIssueSignalType) override {}
  void MoveCameraToTarget(float) override {}
  void ResumeCameraFollowing() override {}

 private:
  GlobalContext* global_ = nullptr;
  TurnIndicationService turnIndication_;
};
