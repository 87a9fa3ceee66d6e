// The confirmation popups as the player sees them: built from the built-in
// templates, drawn in the built-in art to PNG files (in the build folder, for
// people to look at), read back and checked by the pixels of their parts,
// then pressed through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "platform/render/text.h"
#include "platform/resources/resources.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;

// The scene is laid out at this size and the picture is expected to come back just as wide, so a
// part's box serves directly as pixel coordinates.
constexpr int kW = 640;
constexpr int kH = 360;
constexpr uint32_t kBackground = 0xFF3A86C8;

DialogSceneSetup ShopSetup() {
  DialogSceneSetup s;
  s.width = kW;
  s.height = kH;
  // The purchase test needs two of these together: the currency's name fills the {0}, so a short
  // balance reads "Not enough Gold."
  s.translations = {
      {"Confirmation_Yes", "Yes"},
      {"Confirmation_Cancel", "No"},
      {"Free", "Free"},
      {"Coins_CurrencyName", "Gold"},
      {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."},
  };
  trelk::gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = CurrencyType::Coins;
  coins.spritesheetName = "CommonUI";
  coins.icon = "currency_Coins";
  s.config.currencies.Add("Coins", coins);
  return s;
}

using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;
using drawn_scene::Split;

// A new fixture is built for each test, so balances and open popups do not carry over; the two
// cases inside the purchase test do share one scene.
class PopupFrameTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  PopupFrameTest() : DrawnScene(ShopSetup(), kBackground) {}

  // Lays out, then draws.
  platform::render::Texture Draw(const std::string& name) {
    // The step comes first so that changes made since the last one are laid out, and boxes read
    // afterwards match the picture.
    scene.Step();
    return DrawnScene::Draw(name);
  }

  // Channels are compared with each other by a margin, so shading still counts: (90, 180, 70) is
  // green, as 180 exceeds both 130 and 110, while a grey never is.
  static bool Green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
  static bool Red(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
  // Narrower than Red: (200, 130, 130) passes Red but not this, so a pale or blended red is not
  // taken for the ink of a price.
  static bool PureRedInk(Rgb c) { return c.r > 180 && c.g < 100 && c.b < 100; }
  static bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
  // The upper limit on blue keeps plain white out: (250, 240, 215) is cream, (255, 255, 255) is
  // not.
  static bool Cream(Rgb c) { return c.r > 235 && c.g > 225 && c.b > 195 && c.b < 235; }
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }

  // The path must exist in the popup's template, since the child found is dereferenced without a
  // check.
  GameObject& Part(UIPopup& p, const char* path) { return *p.Object().FindChild(path); }

  // The base class is constructed before this member, so the scene it binds to already exists.
  RootUI& root = *scene.root;
};

TEST_F(PopupFrameTest, AConfirmationIsDrawnAndPressedThrough) {
  // Both callbacks append here, so one comparison shows which of them ran, and that it ran once
  // and alone.
  std::vector<std::string> ran;
  ConfirmationPopup* p = root.ShowConfirmationPopup();
  ASSERT_NE(p, nullptr);
  p->Init("Leave?", "Leave the alliance?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); });
  // Drawn and pressed once it stands open.
  scene.Step(20);
  const platform::render::Texture image = Draw("confirmation_popup");
  ASSERT_EQ(image.Width(), kW);

  PopUpDialog& f = *root.GetTopLevelFrame();
  const Box panel = BoxOf(f.popupFrame.Get()->Object());
  // Half the room each way (the screen inside the header's and the close
  // button's overhangs), a little below the middle.
  const Box room = BoxOf(*f.popupFrame.Get()->Object().Parent());
  // For the 640 x 360 screen this means a room wider than 576 but under 640, and higher than 324
  // but under 360.
  EXPECT_LT(room.x1 - room.x0, kW);
  EXPECT_GT(room.x1 - room.x0, kW * 0.9);
  EXPECT_LT(room.y1 - room.y0, kH);
  EXPECT_GT(room.y1 - room.y0, kH * 0.9);
  EXPECT_NEAR(panel.x1 - panel.x0, (room.x1 - room.x0) / 2, 2);
  EXPECT_NEAR(panel.y1 - panel.y0, (room.y1 - room.y0) / 2, 2);
  EXPECT_GT(panel.y0, kH / 4);

  // Around the panel the screen is dimmed.
  const Rgb bg = Split(kBackground), corner = Split(image.At(4, 4));
  // The background's channels sum to 58 + 134 + 200 = 392, so the dimmed corner must come to less
  // than 196.
  EXPECT_LT(corner.r + corner.g + corner.b, (bg.r + bg.g + bg.b) / 2);
  // The panel is cream where nothing is on it.
  EXPECT_TRUE(Cream(Split(image.At(panel.x0 + 40, (panel.y0 + panel.y1) / 2))));
  // Green OK and red Cancel, each labelled in white; the title on the ribbon.
  const Box ok = BoxOf(Part(*p, "Buttons/OKButton"), 4);
  const Box cancel = BoxOf(Part(*p, "Buttons/CancelButton"), 4);
  // Half the area is enough, because the label and the button's edges take up pixels of other
  // colours.
  EXPECT_GT(Count(image, ok, Green), ok.Area() / 2);
  EXPECT_GT(Count(image, cancel, Red), cancel.Area() / 2);
  EXPECT_GT(Count(image, ok, White), 20);
  EXPECT_GT(Count(image, cancel, White), 20);
  EXPECT_EQ(Count(image, ok, Red), 0);
  const Box title = BoxOf(*f.titleObjectParent.Get()->Object().Child(0));
  EXPECT_GT(Count(image, title, White), 20);
  // The message is ink on the panel.
  const Box message = BoxOf(Part(*p, "Message"));
  EXPECT_GT(Count(image, message, [](Rgb c) { return c.r < 120 && c.g < 120 && c.b < 150; }), 20);

  scene.ui.driver.Click(Part(*p, "Buttons/OKButton"));
  // No step lies between the click and this check, so the callback has to run during the click
  // itself.
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
  // The popup may take some frames to go, so the loop is stepped up to 60 times until the dialog
  // layer is empty.
  ASSERT_TRUE(scene.M().loop.StepUntil([&] { return scene.dialogs->ChildCount() == 0; }, 60));
  EXPECT_EQ(root.GetTopLevelFrame(), nullptr);
}

TEST_F(PopupFrameTest, TheFramesCloseButtonCancels) {
  std::vector<std::string> ran;
  ConfirmationPopup* p = root.ShowConfirmationPopup();
  p->Init("Leave?", "Leave the alliance?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); });
  scene.Step();
  // This button belongs to the frame around the popup, yet pressing it must run the cancel
  // callback given to the popup.
  scene.ui.driver.Click(root.GetTopLevelFrame()->closeButton.Get()->Object());
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  ASSERT_TRUE(scene.M().loop.StepUntil([&] { return scene.dialogs->ChildCount() == 0; }, 60));
}

TEST_F(PopupFrameTest, APurchaseTheBalanceCannotPayShowsItsPriceInRedAndCannotBeConfirmed) {
  struct Case {
    const char* png;
    int32_t balance;
    bool shortOf;
  };
  std::vector<double> greenness;
  // Both sides of the boundary for a price of 100: 99 is one short, and 100 pays exactly, so an
  // equal balance must be enough.
  for (const Case& c : {Case{"purchase_popup_short", 99, true}, Case{"purchase_popup", 100, false}}) {
    SCOPED_TRACE(c.png);
    scene.SetBalance(CurrencyType::Coins, c.balance);
    std::vector<std::string> ran;
    ConfirmationPurchasePopup* p = root.ShowPurchaseConfirmationPopup();
    ASSERT_NE(p, nullptr);
    p->Init("Buy the skin", "Buy it for 100 gold?", CurrencyType::Coins, [&] { ran.push_back("ok"); },
            [&] { ran.push_back("cancel"); }, 100, false, {}, "");
    scene.Step(20);
    const platform::render::Texture image = Draw(c.png);

    const Box label = BoxOf(Part(*p, "Buttons/OKButton/Label"));
    const Box icon = BoxOf(Part(*p, "Buttons/OKButton/CurrencyIcon"));
    EXPECT_GT(Count(image, icon, Gold), 30);
    if (c.shortOf) {
      EXPECT_GT(Count(image, label, PureRedInk), 20);
      EXPECT_EQ(p->messageText.Get()->Text(), "Not enough Gold.");
    } else {
      EXPECT_EQ(Count(image, label, PureRedInk), 0);
      EXPECT_GT(Count(image, label, White), 20);
    }
    // How green the button is: a disabled one is drawn faded.
    const Box button = BoxOf(Part(*p, "Buttons/OKButton"), 6);
    int64_t sum = 0;
    // Count serves here only to walk the pixels: the lambda adds up green minus red on the side,
    // and the number counted is dropped.
    Count(image, button, [&](Rgb x) {
      sum += x.g - x.r;
      return true;
    });
    greenness.push_back(static_cast<double>(sum) / button.Area());

    // The same press is made in both cases. When the balance is short it must run nothing and
    // leave the popup open, which the close button then proves by cancelling it.
    scene.ui.driver.Click(Part(*p, "Buttons/OKButton"));
    if (c.shortOf) {
      EXPECT_TRUE(ran.empty());
      scene.ui.driver.Click(root.GetTopLevelFrame()->closeButton.Get()->Object());
      EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
    } else {
      EXPECT_EQ(ran, std::vector<std::string>{"ok"});
    }
    ASSERT_TRUE(scene.M().loop.StepUntil([&] { return scene.dialogs->ChildCount() == 0; }, 60));
  }
  ASSERT_EQ(greenness.size(), 2u);
  // The short case runs first, so index 0 is the faded button and index 1 the live one. Means of
  // 30 and 95 would pass, 30 and 65 would not.
  EXPECT_GT(greenness[1], greenness[0] + 40) << greenness[0] << " " << greenness[1];
}

}  // namespace
