/*
 * Puts this HUD's own layer in front of the next battle presentation. The calls that create a
 * screen try the bound dialogs or root UI first and fall back to next_ when these are absent or
 * give no dialog. The lag and signal calls instead go to both the net panel and next_.
 */
#include "hud/hud_presentation.h"

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_manager.h"
#include "hud/battle_hud.h"
#include "hud/battle_ui_service.h"
#include "hud/status/net_panels.h"
#include "hud/tutorial_battle_hud.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"

IBattleUIService* HudPresentation::BattleUIService(BattleContext& context) {
  if (dialogs_ == nullptr) return next_.BattleUIService(context);
  // It lives and goes with the battle's context.
  return &context.Object().AddComponent<::BattleUIService>(context, *dialogs_, global_);
}

IBattleHudDialog* HudPresentation::ShowBattleHud(BattleContext& context) {
  RootUI* root = global_ ? global_->GetRootUI() : nullptr;
  BattleHud* hud = root ? root->ShowBattleDialog<BattleHud>(BattleHud::kTemplatePath, context) : nullptr;
  if (!hud) return next_.ShowBattleHud(context);
  // An online battle measures its lag: the developer's panel may show it.
  if (root->netPanel && dynamic_cast<BattleManager*>(context.battleSession)) root->netPanel->SetDisplayState(*global_);
  return hud;
}

ITutorialBattleHud* HudPresentation::ShowTutorialBattleHud(BattleContext& context) {
  RootUI* root = global_ ? global_->GetRootUI() : nullptr;
  auto* overlay = root ? root->ShowBattleDialog<TutorialBattleHud>(TutorialBattleHud::kTemplatePath, context) : nullptr;
  if (!overlay) return next_.ShowTutorialBattleHud(context);
  overlay->Init();
  return overlay;
}

void HudPresentation::ShowLag(int64_t lagMs) {
  RootUI* root = global_ ? global_->GetRootUI() : nullptr;
  if (root && root->netPanel) root->netPanel->ShowLag(lagMs);
  // Passed on even when the panel has shown it, so the next layer gets each value too.
  next_.ShowLag(lagMs);
}

void HudPresentation::ShowSignal(net::rpc::NetworkIssueSignalType signal) {
  RootUI* root = global_ ? global_->GetRootUI() : nullptr;
  if (root && root->netPanel) root->netPanel->ShowSignal(signal);
  next_.ShowSignal(signal);
}
