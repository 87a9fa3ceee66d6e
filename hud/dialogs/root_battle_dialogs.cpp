/*
 * Opens, finds and closes a battle's dialogs through the client's root UI. Most calls follow one
 * path: fetch the root, show a dialog from its template with the battle's context, then start or
 * fill that dialog. When there is no root or the dialog can't be shown, the call does nothing, and
 * callbacks passed to it are not run. The only state kept between calls is which battle the result
 * dialog was last opened for.
 */
#include "hud/dialogs/root_battle_dialogs.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/match_over_dialog.h"
#include "hud/dialogs/respawn_dialog.h"
#include "hud/dialogs/revive_popup.h"
#include "shell/global_context.h"
#include "ui/dialogs/replay_popup_init.h"
#include "ui/dialogs/root_ui.h"

RootUI* RootBattleDialogs::Root() const { return global_.GetRootUI(); }

void RootBattleDialogs::StartMatchOver(BattleContext& context) {
  RootUI* root = Root();
  auto* dialog = root ? root->ShowBattleDialog<MatchOverTransitionDialog>(MatchOverTransitionDialog::kTemplatePath,
                                                                           context)
                      : nullptr;
  if (dialog) dialog->StartMatchOver();
}

// Uses the same dialog and template as StartMatchOver; only the method started on it differs.
void RootBattleDialogs::StartTimeUpCountDown(BattleContext& context) {
  RootUI* root = Root();
  auto* dialog = root ? root->ShowBattleDialog<MatchOverTransitionDialog>(MatchOverTransitionDialog::kTemplatePath,
                                                                           context)
                      : nullptr;
  if (dialog) dialog->StartTimeUpCountDown();
}

void RootBattleDialogs::ShowRespawnDialog(BattleContext& context, int64_t respawnTick, std::function<void()> close) {
  RootUI* root = Root();
  auto* dialog = root ? root->ShowBattleDialog<RespawnDialog>(RespawnDialog::kTemplatePath, context) : nullptr;
  if (dialog) dialog->Init(respawnTick, std::move(close));
}

// Looks the dialog up by id each time, so no flag has to follow its closing.
bool RootBattleDialogs::IsRespawnDialogOpen() const {
  RootUI* root = Root();
  return root && root->FindDialog(RespawnDialog::dialogId) != nullptr;
}

void RootBattleDialogs::CloseRespawnDialog() {
  if (RootUI* root = Root()) root->CloseDialog(RespawnDialog::dialogId);
}

// The popup reads its own price from the battle's configuration.
void RootBattleDialogs::ShowRevivePopup(BattleContext& context, bool reviveForFree, int32_t /*price*/,
                                        std::function<void()> revive, std::function<void()> cancel) {
  RootUI* root = Root();
  auto* popup = root ? root->ShowBattleDialog<RevivePopup>(RevivePopup::kTemplatePath, context) : nullptr;
  if (popup) popup->Init(reviveForFree, std::move(revive), std::move(cancel));
}

// Both checks are needed. resultFor_ is not cleared when the dialog closes, so it can't tell alone
// that the dialog is open, and an open dialog may show another battle's result.
bool RootBattleDialogs::IsResultDialogOpen(const BattleContext& context) const {
  RootUI* root = Root();
  return root && root->FindDialog(BattleResultDialog::kDialogId) != nullptr && resultFor_.Get() == &context;
}

void RootBattleDialogs::ShowResultDialog(BattleContext& context, bool replayMode,
                                         const trelk::model::BattleResultTO& result,
                                         const trelk::simulation::LagHistogram& lag) {
  RootUI* root = Root();
  auto* dialog = root ? root->ShowBattleDialogBelowCurrent<BattleResultDialog>(BattleResultDialog::kTemplatePath,
                                                                               context)
                      : nullptr;
  // Returning here keeps resultFor_ unchanged, so it names only battles whose dialog was really
  // shown.
  if (!dialog) return;
  resultFor_ = &context;
  // The mode is set before the result is loaded, so it is already in place while LoadFinalResult
  // runs.
  dialog->isReplayMode = replayMode;
  dialog->LoadFinalResult(result, lag);
}

void RootBattleDialogs::ShowReplayPopup(std::optional<trelk::gameconfig::BattleModeType> mode) {
  RootUI* root = Root();
  if (root == nullptr) return;
  root->ShowPopup<UIPopup>(IReplayPopupInit::kTemplatePath, [mode](UIPopup* popup) {
    // The popup is reached through its interface; one that doesn't implement it still opens, but
    // gets no mode.
    if (auto* browser = dynamic_cast<IReplayPopupInit*>(popup)) browser->InitForMode(mode);
  });
}
