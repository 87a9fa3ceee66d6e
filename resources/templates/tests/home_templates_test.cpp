// The home screen as the player sees it, drawn in the built-in art: every
// sprite its templates name is found, and its parts show where they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/widgets.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/home/main_dialog.h"
#include "screens/home/menu_bar.h"
#include "screens/home/top_bar.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/custom_button.h"
#include "ui/widgets/page_scroll.h"
#include "ui/media/sound_effects.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;

constexpr int kW = 1280;
constexpr int kH = 720;

// Each currency's id is its type's name, and the same string is the key in the config and the tail
// of the icon name: a type named "Coins" gets the icon "currency_Coins". Key, id and icon
// therefore change together.
dialogs_testing::DialogSceneSetup HomeSetup() {
  dialogs_testing::DialogSceneSetup s = drawn_scene::Sized(kW, kH);
  for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Premium}) {
    trelk::gameconfig::CurrencyTemplate c;
    c.id = std::string(trelk::gameconfig::CurrencyTypeName(type));
    c.currencyType = type;
    c.icon = "currency_" + *c.id;
    s.config.currencies.Add(*c.id, c);
  }
  s.translations = {{"Deck_enum", "Deck"}, {"Shop_enum", "Shop"}};
  return s;
}

// The tests draw the scene to an image and count the pixels in a box that pass one of these colour
// tests. They are ranges rather than exact colours, so shading inside a part does not matter; the
// expected count is a share of the box for a filled face and a small fixed number for text or a
// badge.
class HomeTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  HomeTemplatesTest() : DrawnScene(HomeSetup(), 0x3A86C8) {}

  // Blue has to stay under 235, which keeps white out: (240, 230, 210) is cream, (255, 255, 255)
  // is not.
  static bool Cream(Rgb c) { return c.r > 225 && c.g > 215 && c.b > 180 && c.b < 235; }
  // Green tells orange from red: (230, 140, 40) is orange, (230, 60, 40) is red, and a green of
  // exactly 90 is neither.
  static bool Orange(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 90; }
  // Blue must lead red by more than 15, so a neutral grey fails however dark it is.
  static bool Navy(Rgb c) { return c.b > c.r + 15 && c.r < 130 && c.g < 140; }
  static bool Red(Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; }
  // Overlaps Cream only where blue lies from 221 to 234; a cream such as (240, 230, 210) fails
  // here on its blue.
  static bool Light(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }
};

TEST_F(HomeTemplatesTest, ThePagesSitOnCreamBetweenTheNavyBarsWithTheBackButtonBelow) {
  scene.SetBalance(CurrencyType::Coins, 12500);
  // The cast gives null for a null dialog as well as for one of another type, so the assertion
  // below catches both.
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  home->ToPanel(PanelType::Shop);
  scene.Step(60);
  const platform::render::Texture image = Draw("home_shop");

  const Box top = BoxOf(home->GetTopBar()->Object(), 8);
  // Samples a strip 20 pixels wide, starting 440 pixels in from the bar's left edge, and asks for
  // more than half of it: with a bar 60 pixels high that is over 600 of 1200.
  EXPECT_GT(Count(image, {top.x0 + 440, top.y0, top.x0 + 460, top.y1}, Navy), 20 * (top.y1 - top.y0) / 2);
  // The coins' amount is drawn in light text on its pill.
  TopBarElement& coins = *home->GetTopBar()->GetElement(CurrencyType::Coins);
  EXPECT_GT(Count(image, BoxOf(coins.Object(), 4), Light), 40);

  const ui::RectTransform& page = *home->GetPanel(PanelType::Shop)->Object().FindChild("Panel")->GetComponent<ui::RectTransform>();
  const Box panel = BoxOf(page, 30);
  // A third is enough, because the page's own contents cover part of the cream.
  EXPECT_GT(Count(image, panel, Cream), panel.Area() / 3);

  NavigationArea& nav = *home->GetNavigationArea();
  EXPECT_GT(Count(image, BoxOf(nav.backButton.Get()->Object(), 10), Orange), BoxOf(nav.backButton.Get()->Object(), 10).Area() / 3);
}

TEST_F(HomeTemplatesTest, ThePageButtonsHaveTheirClickSound) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  scene.Step(30);
  SoundEffectController* click = home->GetNavigationArea()->soundEffectController.Get();
  ASSERT_NE(click, nullptr);
  // The scene has no sound device: the clip is named, and the built-in
  // sounds have it.
  ASSERT_FALSE(click->audioClipNames.empty());
  // The names carry neither folder nor extension, so a clip "x" has to exist as SFX/x.wav under
  // the content directory. The assertion above keeps an empty list from passing this loop
  // unchecked.
  for (const std::string& name : click->audioClipNames) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TRELK_CONTENT_DIR) / "SFX" / (name + ".wav")))
        << name;
  }
}

TEST_F(HomeTemplatesTest, TheRowShowsItsButtonsWithABadgeWhereThereIsNews) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  scene.Step(30);
  // The deck page has news (its own rules are the deck page's tests').
  platform::engine::GameObject& deck = *home->GetMenuBarButton(PanelType::Deck);
  // The badge is switched on directly, so the test does not depend on what the deck holds. The
  // shop button is left alone and serves as the counterexample below.
  deck.GetComponent<PanelButton>()->ShowNotifications(true);
  const platform::render::Texture image = Draw("home_row");
  platform::engine::GameObject& shop = *home->GetMenuBarButton(PanelType::Shop);
  EXPECT_GT(Count(image, BoxOf(*deck.FindChild("Content/Badge")), Red), 100);
  // Reads the badge's own flag and not pixels: a hidden badge leaves nothing to count, and other
  // red on the button could mislead.
  EXPECT_EQ(shop.FindChild("Content/Badge")->ActiveSelf(), false);
  EXPECT_GT(Count(image, BoxOf(*deck.FindChild("Content/Label")), Light), 30);
}

TEST_F(HomeTemplatesTest, TheSelectedButtonOfTheRowIsLitFromBelow) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  scene.Step(60);
  const auto* bar = home->GetMenuBarButton(PanelType::Main)->Parent()->GetComponent<MenuBarPanel>();
  ASSERT_EQ(bar->selectedButton(), PanelType::Main);
  const platform::render::Texture image = Draw("home_row_lit");
  // Below the icon, above the line under the selection: the label's strip.
  auto strip = [&](PanelType type) {
    Box b = BoxOf(*home->GetMenuBarButton(type), 8);
    // Image rows count downwards, so this keeps the lower half. A button from row 0 to 80 gives
    // rows 46 to 70. The top must be worked out before y1 is cut; the other way round the middle
    // would move up by 5 rows.
    b.y0 = (b.y0 + b.y1) / 2 + 6;
    b.y1 -= 10;
    return b;
  };
  // Red has to lead blue by more than 50, which no Navy pixel can do, and white or grey text fails
  // as well since its channels are equal. (200, 150, 90) passes.
  auto warm = [](Rgb c) { return c.r > 110 && c.r > c.b + 50 && c.g > c.b + 20; };
  const Box lit = strip(PanelType::Main);
  EXPECT_GT(Count(image, lit, warm), lit.Area() / 4);
  // An unselected button is the control: under 2% of its strip may be warm, against more than a
  // quarter of the selected one's.
  EXPECT_LT(Count(image, strip(PanelType::Deck), warm), strip(PanelType::Deck).Area() / 50);
}

TEST_F(HomeTemplatesTest, AButtonShrinksWhileHeldAndIsDrawnGreyWhileItCannotBeUsed) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  home->ToPanel(PanelType::Shop);
  scene.Step(30);
  auto* back = dynamic_cast<CustomButton*>(home->GetNavigationArea()->backButton.Get());
  ASSERT_NE(back, nullptr) << "the screens' buttons count as the player's presses";
  const ui::RectTransform& rect = *back->Object().GetComponent<ui::RectTransform>();
  // Taken before the press, because the held size is checked as a share of it and the button need
  // not start at scale 1.
  const float normal = rect.LocalScale().x;

  ui::EventSystem& ev = scene.ui.ui.Events();
  constexpr int32_t kMouse = ui::EventSystem::kMousePointer;
  const ui::Vector2 centre = ui::UiDriver(scene.ui.ui).CenterOf(back->Object());
  ev.PointerMove(kMouse, centre);
  ev.PointerDown(kMouse, centre);
  scene.Step(10);
  EXPECT_NEAR(rect.LocalScale().x, normal * 0.9f, 1e-4f);
  // Slid off before the release: no click, the normal size again.
  ev.PointerMove(kMouse, {2, 2});
  scene.Step(10);
  ev.PointerUp(kMouse, {2, 2});
  // No frame runs between the release and this check, so the size has to be back by the time the
  // pointer is let go.
  EXPECT_NEAR(rect.LocalScale().x, normal, 1e-4f);

  // Measured once the button is back at its normal size and used for both pictures, so that the
  // enabled and the disabled counts cover the same pixels.
  const Box face = BoxOf(back->Object(), 10);
  EXPECT_GT(Count(Draw("home_back_button"), face, Orange), face.Area() / 3);
  back->SetInteractable(false);
  scene.Step(2);
  const platform::render::Texture grey = Draw("home_back_button_disabled");
  EXPECT_LT(Count(grey, face, Orange), face.Area() / 50);
  // Grey means the channels differ by less than 12: (120, 125, 118) has a spread of 7, while (230,
  // 140, 40) has 190. The floor on red keeps near-black pixels from counting.
  auto greyish = [](Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 12 && c.r > 60; };
  EXPECT_GT(Count(grey, face, greyish), face.Area() / 3);
}

TEST_F(HomeTemplatesTest, ASwipeTurnsToTheNextPageOfTheRowUnlessPageChangesAreLocked) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  scene.Step(60);
  ASSERT_NE(home->pageScroll.Get(), nullptr);
  const ui::RectTransform& view = *home->pageScroll.Get()->Object().GetComponent<ui::RectTransform>();
  // A page is in view when its left edge and width match the scroll view's to within one unit, so
  // one stopped halfway through a turn fails.
  auto inView = [&](PanelType type) {
    const ui::Rect page = home->GetPanel(type)->Object().GetComponent<ui::RectTransform>()->WorldRect();
    return std::abs(page.x - view.WorldRect().x) < 1 && std::abs(page.width - view.WorldRect().width) < 1;
  };
  EXPECT_TRUE(inView(PanelType::Main));
  // A quick swipe across the page, a frame per step.
  ui::EventSystem& ev = scene.ui.ui.Events();
  constexpr int32_t kMouse = ui::EventSystem::kMousePointer;
  // Moves the pointer in six equal parts at a fixed height; from 1000 to 300 that is about 117
  // units a frame. The 90 frames after the release give the row time to come to rest before
  // anything is checked.
  auto swipe = [&](float from, float to) {
    ev.PointerMove(kMouse, {from, 300});
    ev.PointerDown(kMouse, {from, 300});
    for (int i = 1; i <= 6; ++i) {
      ev.PointerMove(kMouse, {from + (to - from) * static_cast<float>(i) / 6, 300});
      scene.Step(1);
    }
    ev.PointerUp(kMouse, {to, 300});
    scene.Step(90);
  };

  swipe(1000, 300);
  EXPECT_EQ(home->GetCurrentlySelectedPanel(), PanelType::Map) << "the page after the Main page";
  EXPECT_TRUE(inView(PanelType::Map));

  home->DisableChangingPanel("Finish the lesson first");
  // The opposite direction to the first swipe, which without the lock would lead back towards the
  // Main page.
  swipe(300, 1000);
  EXPECT_EQ(home->GetCurrentlySelectedPanel(), PanelType::Map);
  EXPECT_TRUE(inView(PanelType::Map)) << "the row went back to the page it shows";

  home->EnableChangingPanel();
  home->ToPanel(PanelType::Shop);
  // One frame only, unlike the 90 after a swipe: a page that slid into place would still be on its
  // way and fail the check.
  scene.Step(1);
  EXPECT_TRUE(inView(PanelType::Shop)) << "a page chosen by a button is in view at once";
}

// A longer word of another language on the top bar's small buttons takes a
// smaller font and stays inside its button; a short one keeps the size.
TEST_F(HomeTemplatesTest, ALongerWordOnTheTopBarsButtonsShrinksToFitIt) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  scene.Step(30);
  TopBarPanel* bar = home->Object().GetComponentInChildren<TopBarPanel>(true);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->shopPanelButton.Get(), nullptr);
  ui::Label* label = bar->shopPanelButton.Get()->Object().FindChild("Label")->GetComponent<ui::Label>();
  const float base = label->FontSize();
  const float width = ui::RectTransform::Of(&label->Object())->Size().x;
  // If the English word were already too wide, the base size would itself be a shrunken one and
  // the comparisons below would prove nothing.
  ASSERT_LE(label->PreferredSize(0), width) << "the English word fits as it is";
  // The second word is set while the font is still small from the first, so the fit also has to
  // work from a reduced size.
  for (const char* word : {"Boutique", "Einkaufen"}) {
    SCOPED_TRACE(word);
    label->SetText(word);
    scene.Step(2);
    EXPECT_LT(label->FontSize(), base);
    EXPECT_LE(label->PreferredSize(0), width + 0.5f);
  }
  label->SetText("Shop");
  scene.Step(2);
  // Exact equality: the original size has to be restored, not merely approached, or repeated
  // changes of text could wear the font down.
  EXPECT_EQ(label->FontSize(), base);
}

TEST_F(HomeTemplatesTest, ASidewaysSwipeOnAPagesListTurnsThePageWhileADragAlongItScrollsTheList) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  home->ToPanel(PanelType::Shop);
  scene.Step(60);
  GameObject& shop = home->GetPanel(PanelType::Shop)->Object();
  ui::ScrollRect* list = shop.GetComponentInChildren<ui::ScrollRect>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->Content(), nullptr);
  ASSERT_GT(list->Content()->SizeDelta().y, 0) << "the list is longer than its frame";
  auto middle = [](const GameObject& o) {
    const ui::Rect r = o.GetComponent<ui::RectTransform>()->WorldRect();
    return ui::Vector2{r.x + r.width / 2, r.y + r.height / 2};
  };

  ui::EventSystem& ev = scene.ui.ui.Events();
  constexpr int32_t kMouse = ui::EventSystem::kMousePointer;
  // Splits the offset into six equal moves with a frame after each, so {0, 200} travels about 33
  // units a frame, then releases at the last point and waits for the scrolling to settle.
  auto drag = [&](ui::Vector2 from, ui::Vector2 by) {
    ev.PointerMove(kMouse, from);
    ev.PointerDown(kMouse, from);
    for (int i = 1; i <= 6; ++i) {
      ev.PointerMove(kMouse, from + by * (static_cast<float>(i) / 6));
      scene.Step(1);
    }
    ev.PointerUp(kMouse, from + by);
    scene.Step(90);
  };

  const float listAt = list->Content()->AnchoredPosition().y;
  drag(middle(list->Object()), {0, 200});
  EXPECT_EQ(home->GetCurrentlySelectedPanel(), PanelType::Shop);
  EXPECT_NE(list->Content()->AnchoredPosition().y, listAt) << "the list scrolled";

  // The 40 units of height make the swipe slightly slanted, as a finger's would be; the larger
  // sideways part has to decide that the page turns.
  drag(middle(list->Object()), {-500, 40});
  EXPECT_EQ(home->GetCurrentlySelectedPanel(), PanelType::Deck) << "the page after the shop";

  // The chests' grid inside the list hands the swipe on through the list.
  home->ToPanel(PanelType::Shop);
  // Lets the page take its place before the rectangles below are measured.
  scene.Step(1);
  GameObject* chests = nullptr;
  // The search also returns the list itself, so it is skipped; what remains is the scroll area
  // nested in it.
  for (ui::ScrollRect* s : shop.GetComponentsInChildren<ui::ScrollRect>()) {
    if (s != list) chests = &s->Object();
  }
  ASSERT_NE(chests, nullptr);
  const ui::Rect seen = list->Object().GetComponent<ui::RectTransform>()->WorldRect();
  const ui::Vector2 onChests = middle(*chests);
  // The first drag has scrolled the list. Were the grid's middle outside the frame, the press
  // would miss the grid and the swipe would not test the handing on.
  ASSERT_TRUE(onChests.y > seen.y && onChests.y < seen.y + seen.height) << "the chests are in sight";
  drag(onChests, {-500, 40});
  EXPECT_EQ(home->GetCurrentlySelectedPanel(), PanelType::Deck);
}

// The menu bar's buttons are narrower than their selected one: a long word
// on one ("Приключение", the Russian adventure) takes a smaller font there,
// and its own size back once the button is chosen and wide. Measured in the
// fonts the window draws with.
TEST_F(HomeTemplatesTest, ALongerWordOnAMenuBarButtonShrinksToFitIt) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  scene.Step(30);
  Draw("menu_bar_english");
  MenuBarPanel* bar = scene.root->Object().GetComponentInChildren<MenuBarPanel>(true);
  ASSERT_NE(bar, nullptr);
  MenuButton* map = bar->GetButton(PanelType::Map);
  ASSERT_NE(map, nullptr);
  // The selected button is wider, so the word has to be tried while another page is selected.
  ASSERT_FALSE(map->selected());
  ui::Label* label = map->label.Get();
  ASSERT_NE(label, nullptr);
  const float base = label->FontSize();
  const float width = ui::RectTransform::Of(&label->Object())->Size().x;
  ASSERT_LE(label->PreferredSize(0), width) << "the English word fits as it is";
  label->SetText("Приключение");
  scene.Step(2);
  EXPECT_LT(label->FontSize(), base);
  EXPECT_LE(label->PreferredSize(0), width + 0.5f);
  Draw("menu_bar_russian");

  // The text stays the Russian word; only the button's width changes, so the return to the base
  // size comes from the room gained.
  bar->SelectCurrentButton(PanelType::Map, true);
  scene.Step(2);
  EXPECT_EQ(label->FontSize(), base);
}

}  // namespace
