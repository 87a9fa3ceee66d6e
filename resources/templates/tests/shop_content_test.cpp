// The shop page over the built-in content, as the home screen shows it:
// every configured product under its heading, one name for each currency,
// and the page scrolled by the wheel to what lies below the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/templates/templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/main_dialog.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_panel.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/scroll_helpers.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;

// Each test gets its own scene, already on the shop page. The home screen or the page may be null
// if a template or panel is not what the casts expect, so the tests assert page first and fail
// there instead of crashing on it.
class ShopContentTest : public ::testing::Test {
 protected:
  // The order matters: the templates must be in the registry before the main dialog is shown from
  // them, and the steps let the frames of opening the dialog and of changing to the shop panel
  // pass before the page is read.
  ShopContentTest() {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    ScaleRootCanvas(scene.ui.canvas, {1280, 720});
    home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
    scene.Step(30);
    if (home != nullptr) home->ToPanel(PanelType::Shop);
    scene.Step(30);
    page = home != nullptr ? dynamic_cast<ShopPanel*>(home->GetPanel(PanelType::Shop)) : nullptr;
  }

  // The descriptions of the products under a section, in their order.
  static std::vector<std::string> Descriptions(const ui::RectTransform* parent) {
    // A null parent gives an empty list, and children that are no product or have no description
    // are left out. Comparing the whole list then catches a missing, an extra and a misplaced
    // product alike.
    std::vector<std::string> out;
    if (parent == nullptr) return out;
    for (size_t i = 0; i < parent->Object().ChildCount(); ++i) {
      const auto* item = parent->Object().Child(i)->GetComponent<ShopProductScrollItem>();
      if (item != nullptr && item->productDescriptionText.Get() != nullptr) {
        out.push_back(item->productDescriptionText.Get()->Text());
      }
    }
    return out;
  }

  DialogScene scene{drawn_scene::BuiltInContent(1280, 720)};
  MainDialog* home = nullptr;
  ShopPanel* page = nullptr;
};

TEST_F(ShopContentTest, EveryConfiguredProductIsListedUnderItsHeadingInPriceOrder) {
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->premiumLabel.Get()->Text(), "Gems");
  EXPECT_EQ(page->currencyLabel.Get()->Text(), "Coins");
  EXPECT_EQ(page->gachaLabel.Get()->Text(), "Chests");
  EXPECT_EQ(Descriptions(page->premiumItemParent.Get()),
            (std::vector<std::string>{"Pouch of gems", "Sack of gems", "Chest of gems"}));
  EXPECT_EQ(Descriptions(page->currencyPurchaseParent.Get()),
            (std::vector<std::string>{"Pouch of coins", "Sack of coins", "Chest of coins"}));
  EXPECT_EQ(page->currencyBoostParent.Get()->Object().ChildCount(), 2u);
  EXPECT_GT(page->gachaShop.Get()->Object().GetComponentsInChildren<GachaElement>().size(), 0u);
}

TEST_F(ShopContentTest, APacksConfirmationNamesItsCurrencyAsThePageDoes) {
  ASSERT_NE(page, nullptr);
  // A balance of 100 gems covers the pouch's price of 20, so the click is made by a player who can
  // pay.
  scene.SetBalance(trelk::gameconfig::CurrencyType::Premium, 100);
  page->OnCurrencyPurchaseProductClicked("coins_pouch");
  scene.Step(30);
  PopUpDialog* frame = scene.root->GetTopLevelFrame();
  ASSERT_NE(frame, nullptr);
  auto* popup = dynamic_cast<ConfirmationPurchasePopup*>(frame->GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->messageText.Get()->Text(), "Buy 500 Coins for 20 gems?");
}

TEST_F(ShopContentTest, TheWheelBringsTheChestsBelowTheScreenIntoView) {
  ASSERT_NE(page, nullptr);
  const ui::RectTransform& chests = *ui::RectTransform::Of(&page->gachaShop.Get()->Object());
  const ui::RectTransform& view = *ui::RectTransform::Of(&page->autoScroller.Get()->Object());
  // The chests must start below the view's bottom edge, or the checks after the scrolling would
  // prove nothing.
  ASSERT_LT(chests.WorldRect().YMin(), view.WorldRect().YMin()) << "the page is taller than its view";
  const ui::Vector2 middle = view.WorldRect().Center();
  // One frame follows each notch, so the page takes them one by one. Twenty are meant to be more
  // than the way down needs; the bottom edge may then miss the view's by one unit.
  for (int i = 0; i < 20; ++i) {
    scene.ui.ui.Events().Scroll(platform::ui::EventSystem::kMousePointer, middle, {0, -1});
    scene.Step();
  }
  EXPECT_GE(chests.WorldRect().YMin(), view.WorldRect().YMin() - 1);
  for (int i = 0; i < 20; ++i) {
    scene.ui.ui.Events().Scroll(platform::ui::EventSystem::kMousePointer, middle, {0, 1});
    scene.Step();
  }
  EXPECT_LT(chests.WorldRect().YMin(), view.WorldRect().YMin()) << "turned back up to the top";
}

}  // namespace
