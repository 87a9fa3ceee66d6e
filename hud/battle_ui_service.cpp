/*
 * Turns battle moments into dialogs and passes view events on to the HUD that the battle context
 * holds at that moment. The HUD, its button bar and the tutorial overlay are looked up at each
 * call, and a forwarded call with no target does nothing. Match over, respawn and the end of a
 * revive offer wait in tasks started on the context, and look the HUD up again after the wait.
 * Flags on the HUD keep dialogs apart: match over and time up give way to each other, and one
 * revive offer blocks the next.
 */
#include "hud/battle_ui_service.h"

#include <optional>
#include <utility>

#include "battleclient/session/battle_manager.h"
#include "battleclient/session/battle_simulator.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/session/single_player_manager.h"
#include "hud/areas/player_ui_area.h"
#include "hud/battle_dialogs.h"
#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/hud_services.h"
#include "hud/status/indicators.h"
#include "hud/tutorial_battle_hud.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"

namespace sim = trelk::simulation;

// Null when no HUD is bound or the bound one is of another type, so callers test the result before
// using it.
BattleHud* BattleUIService::Hud() const { return dynamic_cast<BattleHud*>(battleContext.boundHud); }

// ---------------------------------------------------------------- the result

void BattleUIService::ShowResultDialog() {
  sim::BattleModel* model = battleContext.battleModel;
  // The stage is set before anything else, so it changes even when no dialog follows.
  if (model) model->battleStage = sim::BattleStage::WaitingForResult;
  BattleSession* session = battleContext.battleSession;
  bool showResult = true;
  auto* replay = dynamic_cast<BattleReplayManager*>(session);
  if (auto* online = dynamic_cast<BattleManager*>(session)) {
    online->HideBattleHub();
  } else if (replay) {
    replay->HideBattleHud();
    // The one place that can turn showResult off. The code that leaves the battle below is
    // therefore reached only with a replay, and uses the pointer without testing it.
    showResult = replay->isPostBattleReplay;
  } else if (auto* single = dynamic_cast<BattleSinglePlayerManager*>(session)) {
    single->HideBattleHub();
  }
  if (global_) {
    if (UserProfile* player = global_->GetLocalPlayerOrNull()) player->ClearLastBattleData();
  }
  if (showResult) {
    // A repeated call stops here while the dialog is open. Without a model there is no result to
    // build either.
    if (dialogs_.IsResultDialogOpen(battleContext) || !model) return;
    trelk::model::BattleResultTO result = BattleResultOf(*model, *battleContext.battleRepositoryFactory);
    dialogs_.ShowResultDialog(battleContext, replay != nullptr, result, model->localPlayerLagHistogram);
    return;
  }
  // A replay watched on its own goes back home and offers the replay list.
  const trelk::gameconfig::MapTemplate* map = model ? model->mapTemplate : nullptr;
  // Kept as a plain bool because the map is reached through the model, which must not be read
  // after the battle is left.
  const bool pveMap = map && map->isSinglePlayerMap;
  std::optional<trelk::gameconfig::BattleModeType> mode;
  bool modeKnown = false;
  const trelk::gameconfig::GameConfig* config = battleContext.battleRepositoryFactory->battleConfigHandler->config.get();
  if (config && model && model->battle.initSettings && model->battle.initSettings->worldMapNodeId) {
    if (const auto* node = config->worldNodes.Find(*model->battle.initSettings->worldMapNodeId)) {
      // A PvELevel node leaves the mode empty, so the popup opens without one; a node of another
      // mode passes that mode on.
      if (node->battleMode != trelk::gameconfig::BattleModeType::PvELevel) mode = node->battleMode;
      modeKnown = true;
    }
  }
  // Copied to locals because these members go away with the service, while the code after
  // LeaveBattle still needs both.
  GlobalContext* global = global_;
  IBattleDialogs& dialogs = dialogs_;
  // Leaving destroys the battle, this service with it: nothing of it is
  // used after.
  replay->LeaveBattle(true);
  RootUI* root = global ? global->GetRootUI() : nullptr;
  if (root) {
    // The main dialog is shown after each such replay; only a single-player map also switches it
    // to the map panel.
    if (AbstractMainDialog* main = root->ShowMainDialog(false); main && pveMap) {
      main->ToPanel(AbstractMainDialog::PanelType::Map);
    }
  }
  UserProfile* player = global ? global->GetLocalPlayerOrNull() : nullptr;
  if (player && player->HasFinishedTutorial()) dialogs.ShowReplayPopup(modeKnown ? mode : std::nullopt);
}

// ---------------------------------------------------------------- match over and time up

void BattleUIService::ShowMatchOver() {
  BattleView* view = BattleViewOf(battleContext);
  if (FollowTarget* camera = view ? view->GetFollowTarget() : nullptr) {
    // The camera gets the same 2.5 seconds that the task below waits, so the zoom and the pause
    // before the dialog stay in step if the constant changes.
    camera->ZoomOutCameraForBattleEnd(static_cast<float>(kMatchOverDelaySeconds));
  }
  battleContext.StartTask(MatchOverAfterDelay());
}

platform::engine::Task<> BattleUIService::MatchOverAfterDelay() {
  co_await platform::engine::WaitSeconds(kMatchOverDelaySeconds);
  BattleHud* hud = Hud();
  // Checked after the wait, not before: a time-up dialog that came up during the 2.5 seconds wins,
  // and match over is dropped.
  if (hud && hud->hasShownTimeUpDialog) co_return;
  dialogs_.StartMatchOver(battleContext);
}

void BattleUIService::ShowBattleTimeUp() {
  BattleHud* hud = Hud();
  // The other half of the pair: once match over is showing, no countdown starts. Without a HUD
  // there is no flag to read and the countdown goes ahead.
  if (hud && hud->showingMatchOverDialog) return;
  dialogs_.StartTimeUpCountDown(battleContext);
}

// ---------------------------------------------------------------- respawns

int32_t BattleUIService::GetSpectatingMappedPlayerId() const {
  // A replay follows the player being watched, who need not be the local one; other sessions use
  // the local player, or -1 without a model.
  if (auto* replay = dynamic_cast<BattleReplayManager*>(battleContext.battleSession)) {
    return replay->spectatingMappedPlayerId;
  }
  return battleContext.battleModel ? battleContext.battleModel->localMappedPlayerId : -1;
}

void BattleUIService::ShowTrelkRespawnTime(int32_t /*attacker*/, int32_t victim) {
  // Deaths of other players are ignored, so only the player on screen gets a countdown.
  if (victim != GetSpectatingMappedPlayerId()) return;
  sim::BattleModel* model = battleContext.battleModel;
  if (!model) return;
  trelk::model::TrelkTO* trelk = model->GetTrelkForPlayer(victim);
  // With the current tick at 500, a respawnTick of 560 starts the wait, while 500 or less means
  // the respawn is already due and nothing is shown.
  if (trelk && model->GetCurrentTickNum() < trelk->respawnTick) battleContext.StartTask(RespawnAfterDelay(victim));
}

platform::engine::Task<> BattleUIService::RespawnAfterDelay(int32_t victim) {
  co_await platform::engine::WaitSeconds(1.0);
  BattleHud* hud = Hud();
  // These are tested after the second has passed, since the dialog may have been switched off or
  // the battle paused meanwhile. A countdown refused here is not tried again for this death.
  if (!hud || !hud->shouldShowRespawnDialog || battleContext.battleTimeMultiplier.IsPaused()) co_return;
  sim::BattleModel* model = battleContext.battleModel;
  // Read now: a rollback may have moved it since the kill.
  trelk::model::TrelkTO* trelk = model ? model->GetTrelkForPlayer(victim) : nullptr;
  if (!trelk) co_return;
  // The close callback captures the dialogs and not this service, because the dialogs outlive the
  // battle and the service does not.
  IBattleDialogs& dialogs = dialogs_;
  dialogs_.ShowRespawnDialog(battleContext, trelk->respawnTick, [&dialogs] { dialogs.CloseRespawnDialog(); });
}

// Enabling also closes an open countdown, just as disabling does; it only lets later deaths show
// one.
void BattleUIService::EnableRespawnDialog() {
  if (BattleHud* hud = Hud()) hud->EnableRespawnDialog();
  if (dialogs_.IsRespawnDialogOpen()) dialogs_.CloseRespawnDialog();
}

void BattleUIService::DisableRespawnDialog() {
  if (BattleHud* hud = Hud()) hud->DisableRespawnDialog();
  if (dialogs_.IsRespawnDialogOpen()) dialogs_.CloseRespawnDialog();
}

// ---------------------------------------------------------------- revives

bool BattleUIService::IsReviveShown() const {
  BattleHud* hud = Hud();
  return hud && hud->isReviveShown;
}

void BattleUIService::ShowRevivePopup(std::function<void()> onRevive, std::function<void()> onCancel) {
  ShowRevive(false, std::move(onRevive), std::move(onCancel));
}

void BattleUIService::ShowTutorialRevivePopup(std::function<void()> onRevive) {
  ShowRevive(true, std::move(onRevive), nullptr);
}

void BattleUIService::ShowRevive(bool isTutorial, std::function<void()> onRevive, std::function<void()> onCancel) {
  BattleHud* hud = Hud();
  // One offer at a time. The flag lives on the HUD, so without a HUD nothing holds back a second
  // offer.
  if (hud && hud->isReviveShown) return;
  if (battleContext.gameRpcService) battleContext.gameRpcService->SetSilentMode(false);
  if (hud) hud->isReviveShown = true;
  // What the revive costs is read where the purchase reads it, so the price
  // shown is the price charged.
  int32_t price = 0;
  const trelk::gameconfig::GameConfig* config = global_ ? global_->GetGameConfig() : nullptr;
  if (config && config->root && config->root->battleConfig) price = config->root->battleConfig->revivePremiumCost;
  // The popup may answer after the battle is gone. Through the weak reference such a late answer
  // finds nothing and does nothing, where a captured this would dangle.
  platform::engine::WeakRef<BattleUIService> self = this;
  auto revive = [self, onRevive = std::move(onRevive)] {
    if (BattleUIService* me = self.Get()) me->TriggerReviveCallback(onRevive);
  };
  std::function<void()> cancel;
  // Wrapped only when there is something to call: a lambda around an empty function would make
  // cancel non-empty, and the dialog could no longer tell that the tutorial offer has no cancel.
  if (onCancel) {
    cancel = [self, onCancel = std::move(onCancel)] {
      if (BattleUIService* me = self.Get()) me->TriggerReviveCallback(onCancel);
    };
  }
  dialogs_.ShowRevivePopup(battleContext, isTutorial, price, std::move(revive), std::move(cancel));
}

// Both answers, revive and cancel, end here. An empty callback is allowed and still starts the
// unblocking.
void BattleUIService::TriggerReviveCallback(const std::function<void()>& callback) {
  if (battleContext.gameRpcService) battleContext.gameRpcService->SetSilentMode(false);
  if (callback) callback();
  battleContext.StartTask(UnblockReviveAfterDelay());
}

platform::engine::Task<> BattleUIService::UnblockReviveAfterDelay() {
  // The block outlasts the answer by two seconds: an offer answered at second 10 keeps new ones
  // out until second 12. This is the only place in this class that clears the flag, so an offer
  // must be answered through TriggerReviveCallback to free the next.
  co_await platform::engine::WaitSeconds(2.0);
  if (BattleHud* hud = Hud()) hud->isReviveShown = false;
}

// ---------------------------------------------------------------- the HUD's parts

void BattleUIService::RemoveItemIndicator(int32_t itemId) {
  BattleHud* hud = Hud();
  if (IndicatorUI* indicators = hud ? hud->GetIndicatorUI() : nullptr) indicators->RemoveItemIndicator(itemId);
}

void BattleUIService::ShowFlashingBG() {
  if (BattleHud* hud = Hud()) hud->ShowFlashingBG();
}

void BattleUIService::ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId) {
  if (BattleHud* hud = Hud()) hud->ShowSpellEmotion(heroTemplateId, spellTemplateId);
}

namespace {

// Goes through Hud() on each call instead of keeping a pointer, so a HUD bound later is picked up
// and one that is gone is not touched.
AttackButtonsUI* ButtonsOf(const BattleUIService& service) {
  BattleHud* hud = service.Hud();
  return hud ? hud->GetAttackButtons() : nullptr;
}

PlayerUIArea* AreaOf(const BattleUIService& service) {
  BattleHud* hud = service.Hud();
  return hud ? hud->GetPlayerUIArea() : nullptr;
}

}  // namespace

bool BattleUIService::HasAttackButtons() const { return ButtonsOf(*this) != nullptr; }

void BattleUIService::RefreshAttackButtons() {
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->RefreshButtons();
}

void BattleUIService::ShowTutorialArrowOnAttackbutton() {
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->ShowTutorialArrowOnAttackbutton();
}

void BattleUIService::HideTutorialArrowOnAttackButton() {
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->HideTutorialArrowOnAttackButton();
}

void BattleUIService::ShowTutorialArrowOnSpellButton(int32_t buttonIndex) {
  // The index needs no check here; the bar ignores one outside its spell buttons.
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->ShowTutorialArrowOnSpellButton(buttonIndex);
}

void BattleUIService::HideTutorialArrowOnSpellButton(int32_t buttonIndex) {
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->HideTutorialArrowOnSpellButton(buttonIndex);
}

void BattleUIService::ToggleAttackButtonAutoAim(bool enable) {
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->ToggleAttackButtonAutoAim(enable);
}

void BattleUIService::UpdateDashReadyState(bool ready) {
  if (AttackButtonsUI* buttons = ButtonsOf(*this)) buttons->UpdateDashReadyState(ready);
}

bool BattleUIService::HasPlayerUIArea() const { return AreaOf(*this) != nullptr; }

void BattleUIService::ShowTutorialIndicator() {
  if (PlayerUIArea* area = AreaOf(*this)) area->ShowTutorialIndicator();
}

void BattleUIService::HideTutorialIndicator() {
  if (PlayerUIArea* area = AreaOf(*this)) area->HideTutorialIndicator();
}

// ---------------------------------------------------------------- the tutorial's overlay

TutorialBattleHud* BattleUIService::TutorialOverlay() const {
  // Read from its own slot in the context, apart from the bound HUD, so either can be there
  // without the other.
  return dynamic_cast<TutorialBattleHud*>(battleContext.tutorialBattleHud);
}

bool BattleUIService::HasTutorialBattleHud() const { return TutorialOverlay() != nullptr; }

void BattleUIService::ShowMessage(const std::string& tutorialMsgId, const std::string& heroImageName,
                                  bool shouldCloseMsgDialog, trelk::modes::TutorialCallback callback) {
  // Without an overlay the callback is dropped and not called, so a step that waits for it should
  // ask HasTutorialBattleHud first.
  if (TutorialBattleHud* overlay = TutorialOverlay()) {
    overlay->ShowMessage(tutorialMsgId, heroImageName, shouldCloseMsgDialog, std::move(callback));
  }
}

void BattleUIService::HideMessageDialog() {
  if (TutorialBattleHud* overlay = TutorialOverlay()) overlay->HideMessageDialog();
}

void BattleUIService::ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo tutorialAdditionalInfo,
                                       bool shouldCloseAdditionalUI, trelk::modes::TutorialCallback callback) {
  // As with ShowMessage, the callback is lost when there is no overlay.
  if (TutorialBattleHud* overlay = TutorialOverlay()) {
    overlay->ShowAdditionalUI(tutorialAdditionalInfo, shouldCloseAdditionalUI, std::move(callback));
  }
}

void BattleUIService::HideUIHints() {
  if (TutorialBattleHud* overlay = TutorialOverlay()) overlay->HideUIHints();
}
