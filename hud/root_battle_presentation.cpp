/*
 * Ends the chain of presentations: requests for battle screens throw, while the home screen and
 * the popup go to the root UI. The root UI is fetched through global_ on each call, and its
 * absence is logged and does not throw.
 */
#include "hud/root_battle_presentation.h"

#include <stdexcept>
#include <utility>

#include "foundation/common/logger.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"

namespace {

// Being [[noreturn]], it lets the overrides below end without a return value. For "battle HUD" the
// text reads "no layer shows the battle HUD (its template or pool is missing)".
[[noreturn]] void Missing(const char* what) {
  throw std::logic_error(std::string("battle presentation: no layer shows the ") + what +
                         " (its template or pool is missing)");
}

}  // namespace

IBattleWorld& RootBattlePresentation::AddBattleWorld(platform::engine::GameObject&, BattleContext&, BattleSession&,
                                                     BattleWorldKind) {
  Missing("battle world");
}

IBattleUIService* RootBattlePresentation::BattleUIService(BattleContext&) { Missing("battle's dialogs"); }

IBattleHudDialog* RootBattlePresentation::ShowBattleHud(BattleContext&) { Missing("battle HUD"); }

ITutorialBattleHud* RootBattlePresentation::ShowTutorialBattleHud(BattleContext&) { Missing("tutorial HUD"); }

int32_t RootBattlePresentation::ShowWaitingDialog(BattleContext&, trelk::simulation::BattleModel&,
                                                  std::function<void()>) {
  Missing("start countdown");
}

std::shared_ptr<IRejoinDialog> RootBattlePresentation::ShowRejoinDialog() { Missing("rejoin dialog"); }

void RootBattlePresentation::ShowResultDialog(BattleContext&) { Missing("result screen"); }

void RootBattlePresentation::ShowMainDialog(bool fromBattle) {
  RootUI* root = global_ != nullptr ? global_->GetRootUI() : nullptr;
  // A root UI that returns no dialog is logged just like a missing one.
  if (root == nullptr || root->ShowMainDialog(fromBattle) == nullptr) {
    common::MWLogger::Error(0, "battle presentation: no root UI to show the home screen in");
  }
}

void RootBattlePresentation::ShowNativePopup(const std::string& title, const std::string& message,
                                             const std::string& button, std::function<void()> done) {
  RootUI* root = global_ != nullptr ? global_->GetRootUI() : nullptr;
  ConfirmationPopup* popup = root != nullptr ? root->ShowConfirmationPopup() : nullptr;
  if (popup == nullptr) {
    common::MWLogger::Error(0, "battle presentation: no root UI for the popup", title);
    // Tested first because calling an empty std::function throws. It runs before this method
    // returns, so the caller must be ready for that.
    if (done) done();
    return;
  }
  // From here the popup holds the callback; done is left moved-from.
  popup->InitOKMessage(title, message, std::move(done), button);
}
