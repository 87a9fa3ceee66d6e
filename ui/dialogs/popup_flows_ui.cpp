#include "ui/dialogs/popup_flows_ui.h"

#include <utility>

#include "ui/dialogs/battle_rewards_receiver.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"

void PopupFlowsUi::ShowOkConfirmation(const std::string& title, const std::string& message) {
  rest_.ShowOkConfirmation(title, message);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  // It replaces whatever popup frame is open.
  if (ConfirmationPopup* p = root->ShowConfirmationPopup()) p->InitOKMessage(title, message, {});
}

void PopupFlowsUi::ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) {
  if (RootUI* root = root_.Get()) {
    UIDialog* dialog = root->FindDialog(IBattleRewardsReceiver::kReceiverDialogId);
    auto* receiver = dynamic_cast<IBattleRewardsReceiver*>(dialog);
    if (receiver != nullptr && dialog->Object().ActiveInHierarchy()) receiver->ShowRewards(rewards);
  }
  rest_.ShowBattleRewards(rewards);
}

void PopupFlowsUi::ShowNativeDialog(const std::string& title, const std::string& message, const std::string& button) {
  rest_.ShowNativeDialog(title, message, button);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  if (ConfirmationPopup* p = root->ShowConfirmationPopup()) p->InitOKMessage(title, message, {}, button);
}

void PopupFlowsUi::ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type,
                                         int32_t price) {
  rest_.ShowNotEnoughCurrency(title, type, price);
  RootUI* root = root_.Get();
  if (ConfirmationPurchasePopup* p = root != nullptr ? root->ShowPurchaseConfirmationPopup() : nullptr) {
    p->Init(title, "", type, {}, {}, price, false, {}, "");
  }
}

void PopupFlowsUi::UpdateAllianceTabs() {
  rest_.UpdateAllianceTabs();
  RootUI* root = root_.Get();
  AbstractMainDialog* home = root != nullptr ? root->GetMainDialog() : nullptr;
  if (home == nullptr) return;
  for (UIDialogPanel* page : home->Object().GetComponentsInChildren<UIDialogPanel>(true)) {
    if (auto* tab = dynamic_cast<IAllianceTab*>(page)) tab->ChoosePanelMode();
  }
}

void PopupFlowsUi::ShowLeagueChangeOnHome(const std::string& newLeagueId) {
  RootUI* root = root_.Get();
  if (AbstractMainDialog* home = root != nullptr ? root->GetMainDialog() : nullptr) home->ShowLeagueChange(newLeagueId);
  rest_.ShowLeagueChangeOnHome(newLeagueId);
}

void PopupFlowsUi::CloseDialog(const std::string& dialogId) {
  rest_.CloseDialog(dialogId);
  if (RootUI* root = root_.Get()) root->CloseDialog(dialogId);
}

IGachaRevealDialog* PopupFlowsUi::FindGachaReveal() {
  RootUI* root = root_.Get();
  return root != nullptr ? dynamic_cast<IGachaRevealDialog*>(root->FindDialog(IGachaRevealDialog::kDialogId)) : nullptr;
}

void PopupFlowsUi::OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) {
  rest_.OpenGachaReveal(gacha, ribbonPosition);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  auto* dialog = dynamic_cast<IGachaRevealDialog*>(
      root->ShowDialogByDefault<GameUIDialog>(IGachaRevealDialog::kTemplatePath));
  if (dialog == nullptr) return;
  dialog->LoadGacha(gacha);
  if (ribbonPosition > 0) dialog->ShowRibbon(ribbonPosition);
}

void PopupFlowsUi::ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                                 const std::vector<std::string>& newHeroes) {
  rest_.ShowGachaData(rewarded, icons, newHeroes);
  if (IGachaRevealDialog* dialog = FindGachaReveal()) dialog->ShowGachaData(rewarded, icons, newHeroes);
}

void PopupFlowsUi::CloseGachaReveal() {
  rest_.CloseGachaReveal();
  if (RootUI* root = root_.Get()) root->CloseDialog(IGachaRevealDialog::kDialogId);
}

void PopupFlowsUi::ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha,
                                                 std::function<void()> ok, std::function<void()> cancel) {
  rest_.ShowGachaPurchaseConfirmation(gacha, ok, cancel);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  UIPopup* popup =
      root->ShowPopupImmediate<UIPopup>(IGachaPurchaseConfirmation::kTemplatePath, PopUpDialog::kDefaultFrame, false);
  if (auto* confirmation = dynamic_cast<IGachaPurchaseConfirmation*>(popup)) {
    confirmation->Init(gacha, std::move(ok), std::move(cancel));
  }
}
