#include "ui/dialogs/popup_flows_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::gameconfig::CurrencyType;

DialogSceneSetup CoinsSetup() {
  DialogSceneSetup s;
  s.translations = {{"Confirmation_OK", "Okay"},
                    {"Coins_CurrencyName", "Gold"},
                    {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."}};
  trelk::gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = CurrencyType::Coins;
  coins.spritesheetName = "CommonUI";
  coins.icon = "currency_Coins";
  s.config.currencies.Add("Coins", coins);
  return s;
}

class PopupFlowsUiTest : public ::testing::Test {
 protected:
  PopupFlowsUiTest() {
    dialogs_testing::RegisterTestFrames(scene.templates);
    dialogs_testing::RegisterTestConfirmations(scene.templates);
    flows.SetRoot(scene.root);
  }
  template <class T>
  T* Shown() {
    auto* frame = dynamic_cast<PopUpDialog*>(scene.root->FindDialog(PopUpDialog::kDialogId));
    return frame != nullptr ? frame->Object().GetComponentInChildren<T>() : nullptr;
  }

  DialogScene scene{CoinsSetup()};
  OfflineFlowsUi offline;
  PopupFlowsUi flows{offline};
};

TEST_F(PopupFlowsUiTest, AnOkConfirmationIsAPopupAndStaysOnRecord) {
  flows.ShowOkConfirmation("Friends", "Anna is your friend now.");
  scene.Step();
  EXPECT_EQ(offline.calls, std::vector<std::string>{"ShowOkConfirmation Friends Anna is your friend now."});
  ConfirmationPopup* p = Shown<ConfirmationPopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->titleText.Get()->Text(), "Friends");
  EXPECT_EQ(p->messageText.Get()->Text(), "Anna is your friend now.");
  scene.ui.driver.Click(p->okButton.Get()->Object());
  ASSERT_TRUE(scene.M().loop.StepUntil([&] { return Shown<ConfirmationPopup>() == nullptr; }, 60));

  flows.ShowNativeDialog("Purchase failed", "Try again later.", "OK");
  scene.Step();
  ASSERT_NE(Shown<ConfirmationPopup>(), nullptr);
  EXPECT_EQ(Shown<ConfirmationPopup>()->titleText.Get()->Text(), "Purchase failed");
}

TEST_F(PopupFlowsUiTest, NotEnoughCurrencyShowsThePriceThePlayerCannotPay) {
  scene.SetBalance(CurrencyType::Coins, 40);
  flows.ShowNotEnoughCurrency("Open the chest", CurrencyType::Coins, 100);
  scene.Step();
  ConfirmationPurchasePopup* p = Shown<ConfirmationPurchasePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->messageText.Get()->Text(), "Not enough Gold.");
  EXPECT_FALSE(p->okButton.Get()->Interactable());
  EXPECT_EQ(offline.calls.size(), 1u);
}

TEST_F(PopupFlowsUiTest, OtherCallsOnlyReachTheScreensGivenAndWithoutARootNothingOpens) {
  PopupFlowsUi unbound{offline};
  unbound.UpdateAllianceTabs();
  unbound.ShowOkConfirmation("Title", "Text");
  scene.Step();
  EXPECT_EQ(offline.calls, (std::vector<std::string>{"UpdateAllianceTabs", "ShowOkConfirmation Title Text"}));
  EXPECT_EQ(Shown<ConfirmationPopup>(), nullptr);
}

}  // namespace
