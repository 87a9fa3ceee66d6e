/*
 * Checks that a menu bar keeps its selected button, its indicator and the lights of its buttons in
 * step with the page shown. The MenuBarTest cases assemble a small bar by hand under a stub
 * dialog, so sizes and positions are known numbers and page requests are merely recorded. The
 * MenuBarInHome cases use the complete home screen, where a page change made elsewhere has to
 * reach the bar. Selections are either applied at once or animated, and the animated ones are read
 * again after frames have passed.
 */
#include "screens/home/menu_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/tween/engine_tweens.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/widgets.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "ui/animation/sprite_animation.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using platform::engine::GameObject;

// Records the page requests and changes nothing, so any change of selection seen in the bar was
// made by the bar itself.
class StubMainDialog final : public AbstractMainDialog {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  void ToPanel(PanelType panel) override { visits.push_back(panel); }
  std::vector<PanelType> visits;
};

constexpr float kDeselected = 200;
// One selected and two deselected buttons take 300 + 200 + 200 = 700 units, which fits both the
// 900 wide horizontal bar and the 800 high vertical one.
constexpr float kSelected = 300;
constexpr PanelType kTypes[] = {PanelType::Shop, PanelType::Deck, PanelType::Friends};

struct MenuBarTest : ::testing::Test {
  MenuBarTest() {
    main = &scene.ui.Add("Main", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object().AddComponent<StubMainDialog>();
  }

  // Builds a bar of three buttons for either direction. The bar is not told the direction: the
  // layout group, the sizes and the indicator's anchors are all that differ.
  MenuBarPanel& Build(PageScrollDirection direction) {
    const bool horizontal = direction == PageScrollDirection::Horizontal;
    ui::RectTransform& rt = scene.ui.Add("Bar", &main->Object(), {0, 0}, horizontal ? ui::Vector2{900, 100}
                                                                                   : ui::Vector2{200, 800});
    if (horizontal) {
      auto& layout = rt.Object().AddComponent<ui::HorizontalLayoutGroup>();
      layout.SetChildForceExpandWidth(false);
      layout.SetChildForceExpandHeight(false);
      layout.SetChildAlignment(ui::TextAnchor::UpperLeft);
    } else {
      auto& layout = rt.Object().AddComponent<ui::VerticalLayoutGroup>();
      layout.SetChildForceExpandWidth(false);
      layout.SetChildForceExpandHeight(false);
      layout.SetChildAlignment(ui::TextAnchor::UpperLeft);
    }
    auto& bar = rt.Object().AddComponent<MenuBarPanel>();
    for (PanelType type : kTypes) {
      ui::Button& b = scene.ui.AddButton(std::string(PanelTypeName(type)), &rt.Object(), "", {0, 0}, {10, 10});
      auto& cell = b.Object().AddComponent<ui::LayoutElement>();
      // The layout group reads the preferred size, so the 10 by 10 given to the button above is
      // only a starting value.
      cell.SetPreferredWidth(kDeselected);
      cell.SetPreferredHeight(horizontal ? 100 : kDeselected);
      auto& m = b.Object().AddComponent<MenuButton>();
      m.button = &b;
      m.layoutElement = &cell;
      m.m_Type = type;
      bar.panelButtons.push_back(&m);
      // Kept in the order of kTypes, so one index serves for both. The list grows with each Build,
      // and a test that builds twice has to clear it in between.
      buttons.push_back(&m);
    }
    // A left-over inactive child goes at set-up.
    scene.ui.Add("Unused", &rt.Object(), {0, 0}, {10, 10}).Object().SetActive(false);
    // The one place where kSelected enters the scene. The tests expect a selected button to grow
    // to this length in both directions, although the indicator starts out 300 wide and 8 high.
    ui::RectTransform& indicator = scene.ui.Add("Indicator", &rt.Object(), {0, 0}, {kSelected, 8});
    // Without this, the layout group would line the indicator up as a fourth button.
    indicator.Object().AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
    if (horizontal) {
      indicator.SetAnchors({0, 0}, {0, 0});
      // With the pivot at the middle of the bottom edge, the indicator's x is its centre. The
      // vertical case below pivots at the top left, so its y is the top edge.
      indicator.SetPivot({0.5f, 0});
    } else {
      indicator.SetAnchors({0, 1}, {0, 1});
      indicator.SetPivot({0, 1});
    }
    bar.selectedIndicator = &indicator;
    bar.InitDialogPanel(*scene.context, *main);
    return bar;
  }

  ui::Rect Bounds(const GameObject& o) {
    // Brings the layout up to date first, so a selection made just before is measured with its new
    // sizes and no frame has to pass.
    scene.ui.ui.UpdateLayout();
    const auto c = ui::RectTransform::Of(&o)->WorldCorners();
    // Takes the extremes of all four corners, so the result does not depend on the order they come
    // in.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  DialogScene scene;
  StubMainDialog* main = nullptr;
  std::vector<MenuButton*> buttons;
};

TEST_F(MenuBarTest, TheIndicatorSitsAtTheCentreOfAHorizontalSelectionAndTheTopOfAVerticalOne) {
  for (PageScrollDirection direction : {PageScrollDirection::Horizontal, PageScrollDirection::Vertical}) {
    const bool horizontal = direction == PageScrollDirection::Horizontal;
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    // Build appends to this list, so without clearing it the second round would index the buttons
    // of the destroyed first bar.
    buttons.clear();
    MenuBarPanel& bar = Build(direction);
    EXPECT_EQ(bar.scrollDirection(), direction);
    EXPECT_FALSE(bar.selectedIndicator.Get()->Object().ActiveSelf());
    bar.SelectCurrentButton(PanelType::Deck, true);
    scene.Step(4);
    ASSERT_TRUE(bar.selectedIndicator.Get()->Object().ActiveSelf());
    // Three buttons and the indicator. The unused inactive child has to be gone by now.
    EXPECT_EQ(bar.Object().ChildCount(), 4u);
    EXPECT_EQ(bar.GetDeselectedButtonSize(), (horizontal ? ui::Vector2{kDeselected, 100} : ui::Vector2{kDeselected, kDeselected}));

    // Starts from Deck, which is index 1, so each pick is a real change, and the step from 0 to 2
    // passes over a button.
    for (size_t pick : {size_t{0}, size_t{2}, size_t{1}}) {
      SCOPED_TRACE(pick);
      // The flag applies the selection without an animation, which is why sizes are read with no
      // step in between. Picking index 2 horizontally, with no gaps between cells, puts that
      // button at 400 to 700, and the indicator's centre belongs at 550.
      bar.SelectCurrentButton(kTypes[pick], true);
      const ui::Rect indicator = Bounds(bar.selectedIndicator.Get()->Object());
      const ui::Rect button = Bounds(buttons[pick]->Object());
      EXPECT_TRUE(buttons[pick]->selected());
      if (horizontal) {
        EXPECT_FLOAT_EQ(button.width, kSelected);
        EXPECT_FLOAT_EQ(indicator.x + indicator.width / 2, button.x + button.width / 2);
        EXPECT_FLOAT_EQ(indicator.width, kSelected);
      } else {
        EXPECT_FLOAT_EQ(button.height, kSelected);
        EXPECT_FLOAT_EQ(indicator.y + indicator.height, button.y + button.height);
        EXPECT_FLOAT_EQ(indicator.height, kSelected);
      }
      for (size_t other = 0; other < buttons.size(); ++other) {
        if (other != pick) {
          EXPECT_FALSE(buttons[other]->selected()) << other;
        }
      }
    }
    bar.Object().Destroy();
    // Lets the destruction take effect before the next bar is built under the same dialog.
    scene.Step(1);
  }
}

TEST_F(MenuBarTest, AClickSlidesAndGrowsOnlyForAnotherButton) {
  MenuBarPanel& bar = Build(PageScrollDirection::Horizontal);
  bar.SelectCurrentButton(PanelType::Shop, true);
  scene.Step(4);
  platform::tween::TweenManager& tweens = platform::tween::EngineTweens::Of(scene.M().engine).Tweens();

  // Shop is already selected: the page is asked for again, but neither the indicator nor a button
  // may start to move.
  scene.ui.driver.Click(buttons[0]->Object());
  EXPECT_EQ(main->visits, (std::vector<PanelType>{PanelType::Shop}));
  EXPECT_FALSE(tweens.IsTweening(bar.IndicatorTweenId()));
  for (MenuButton* b : buttons) EXPECT_FALSE(tweens.IsTweening(b->tweenId())) << b->tweenId();
  EXPECT_FLOAT_EQ(buttons[0]->preferredLayoutSize(), kSelected);

  scene.ui.driver.Click(buttons[2]->Object());
  EXPECT_EQ(bar.selectedButton(), PanelType::Friends);
  EXPECT_TRUE(tweens.IsTweening(bar.IndicatorTweenId()));
  EXPECT_TRUE(tweens.IsTweening("ChangeSize Friends"));
  // The button that loses the selection shrinks while the new one grows, so both have a tween of
  // their own, found by the page type's name.
  EXPECT_TRUE(tweens.IsTweening("ChangeSize Shop"));
  EXPECT_TRUE(buttons[2]->isChangingState());
  // 60 frames are enough for the slide and both size changes to finish.
  scene.Step(60);
  EXPECT_FALSE(buttons[2]->isChangingState());
  EXPECT_FLOAT_EQ(buttons[2]->preferredLayoutSize(), kSelected);
  EXPECT_FLOAT_EQ(buttons[0]->preferredLayoutSize(), kDeselected);

  // Not interactable, a click still asks for the page but moves nothing.
  bar.interactable = false;
  scene.ui.driver.Click(buttons[1]->Object());
  EXPECT_EQ(main->visits.back(), PanelType::Deck);
  EXPECT_EQ(bar.selectedButton(), PanelType::Friends);
  // An index outside the buttons is ignored.
  bar.SelectCurrentButton(7, true);
  // The valid indices are 0 to 2, so 7 must leave Friends selected.
  EXPECT_EQ(bar.selectedButton(), PanelType::Friends);
}

TEST(MenuBarInHome, TheNavigationRowsIndicatorFollowsThePageShown) {
  home_testing::HomeScene home;
  MainDialog& dialog = home.Open();
  // The bar is reached as the parent of one of its own buttons.
  auto* bar = home.NavButton(PanelType::Main).Parent()->GetComponent<MenuBarPanel>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->selectedButton(), PanelType::Main);
  // The page changes through the dialog and not by a click on the bar, so the bar has to be told
  // of it. The back button further down tests the same on the way back to Main.
  dialog.ToPanel(PanelType::Friends);
  home.StepSeconds(1);
  EXPECT_EQ(bar->selectedButton(), PanelType::Friends);
  home.scene.ui.driver.Click(home.BackButton());
  home.StepSeconds(1);
  EXPECT_EQ(bar->selectedButton(), PanelType::Main);
  // Labels are the page types' translations.
  EXPECT_EQ(bar->GetButton(PanelType::Clan)->label.Get()->Text(), "Alliance");
}

TEST(MenuBarInHome, TheSelectedButtonsLightRisesAndTheOneLetGoSinks) {
  home_testing::HomeScene home;
  MainDialog& dialog = home.Open();
  auto* bar = home.NavButton(PanelType::Main).Parent()->GetComponent<MenuBarPanel>();
  ASSERT_NE(bar, nullptr);
  // The light lambda below dereferences these animations, so a missing one has to end the test
  // here.
  for (PanelType type : {PanelType::Main, PanelType::Friends, PanelType::Shop}) {
    ASSERT_NE(bar->GetButton(type)->spriteAnimation.Get(), nullptr) << PanelTypeName(type);
  }
  auto light = [&](PanelType type) -> UISpriteAnimation& { return *bar->GetButton(type)->spriteAnimation.Get(); };
  // The frame a button's light shows, "off" when it shows none.
  auto shown = [&](PanelType type) -> std::string {
    const ui::Image* image = light(type).image.Get();
    if (image == nullptr || !image->Enabled() || !image->GetSprite()) return "off";
    return image->GetSprite()->name;
  };
  home.StepSeconds(1);
  // The opening page's light has already risen to its last frame, while buttons that were never
  // selected show no frame at all.
  EXPECT_EQ(shown(PanelType::Main), "Tab_Glow_6");
  EXPECT_EQ(shown(PanelType::Friends), "off");
  EXPECT_EQ(shown(PanelType::Shop), "off");

  dialog.ToPanel(PanelType::Friends);
  home.scene.Step();
  EXPECT_TRUE(light(PanelType::Friends).IsPlaying("appear"));
  EXPECT_TRUE(light(PanelType::Main).IsPlaying("disappear"));
  EXPECT_FALSE(light(PanelType::Shop).IsPlaying());
  // Long enough for both animations to have left their first moments, and short enough that
  // neither has reached its last frame.
  home.StepSeconds(0.2);
  const std::string rising = shown(PanelType::Friends);
  const std::string sinking = shown(PanelType::Main);
  EXPECT_NE(rising, "Tab_Glow_6");
  EXPECT_NE(sinking, "Tab_Glow_0");
  // A position of 0 means the name begins with the prefix. This matters because "off" would pass
  // the two inequality checks above.
  EXPECT_EQ(rising.rfind("Tab_Glow_", 0), 0u) << rising;
  EXPECT_EQ(sinking.rfind("Tab_Glow_", 0), 0u) << sinking;
  home.StepSeconds(1);
  EXPECT_FALSE(light(PanelType::Friends).IsPlaying());
  EXPECT_EQ(shown(PanelType::Friends), "Tab_Glow_6");
  // A light that has sunk rests on frame 0 and still shows an image, unlike Shop, which was never
  // lit.
  EXPECT_EQ(shown(PanelType::Main), "Tab_Glow_0");
  EXPECT_EQ(shown(PanelType::Shop), "off");

  // Hidden and shown again, the home screen lights its selected button anew
  // and leaves the others dark.
  dialog.Object().SetActive(false);
  home.scene.Step();
  dialog.Object().SetActive(true);
  home.StepSeconds(1);
  EXPECT_EQ(shown(PanelType::Friends), "Tab_Glow_6");
  // Main rested on frame 0 before the screen was hidden. After it is shown again, that remainder
  // is gone as well.
  EXPECT_EQ(shown(PanelType::Main), "off");
}

}  // namespace
