// The attack bar as drawn in the built-in art, before a battle sets it up:
// every picture it names is in the sheet, the buttons sit inside the HUD's
// bottom-right corner, and the aim circles wait hidden.
#include <gtest/gtest.h>

#include "hud/controls/attack_buttons.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/spell_aim.h"
#include "hud/controls/spell_buttons.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/tests/drawn_scene.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

class AttackBarTemplateTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  AttackBarTemplateTest() : DrawnScene(drawn_scene::Sized(kW, kH), 0x3A6B3A) {
    platform::ui::RectTransform& hud = platform::ui::CreateUiObject(*scene.dialogs, "Hud");
    // The HUD has to fill the canvas, because the test compares the bar's edges with the canvas's
    // own right and bottom edges.
    hud.Stretch();
    bar = &trelk::templates::hud::BuildAttackBar(hud.Object());
    scene.Step(1);
  }
  AttackButtonsUI* bar = nullptr;
};

TEST_F(AttackBarTemplateTest, ButtonsFitTheCornerAndAimCirclesWaitHidden) {
  const platform::ui::Rect corner = bar->Object().GetComponent<platform::ui::RectTransform>()->WorldRect();
  EXPECT_NEAR(corner.XMax(), kW, 0.5f);
  // Heights count upwards in UI space, so 0 is the bottom edge, whereas the images counted further
  // down have their first row at the top.
  EXPECT_NEAR(corner.YMin(), 0, 0.5f);
  std::vector<platform::engine::GameObject*> buttons = {&bar->attackButton.Get()->Object(),
                                                        &bar->dashButton.Get()->Object()};
  for (auto& s : bar->spellButtons) buttons.push_back(&s.Get()->Object());
  for (auto& p : bar->powerUpButtons) buttons.push_back(&p.Get()->Object());
  // Attack and dash make two, so spells and power-ups must add up to five. A missing button would
  // otherwise just go unchecked in the loop.
  ASSERT_EQ(buttons.size(), 7u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const platform::ui::Rect r = buttons[i]->GetComponent<platform::ui::RectTransform>()->WorldRect();
    EXPECT_GE(r.XMin(), corner.XMin()) << buttons[i]->Name();
    EXPECT_LE(r.XMax(), corner.XMax()) << buttons[i]->Name();
    EXPECT_GE(r.YMin(), corner.YMin()) << buttons[i]->Name();
    EXPECT_LE(r.YMax(), corner.YMax()) << buttons[i]->Name();
    // Compares each button with the earlier ones only, so each pair is checked once: 21 pairs for
    // seven buttons.
    for (size_t j = 0; j < i; ++j) {
      const platform::ui::Rect o = buttons[j]->GetComponent<platform::ui::RectTransform>()->WorldRect();
      // Two rectangles are apart if one ends before the other begins on either axis. Shared edges
      // are allowed: one ending at x = 100 and one starting there do not overlap.
      const bool apart = r.XMax() <= o.XMin() || o.XMax() <= r.XMin() || r.YMax() <= o.YMin() || o.YMax() <= r.YMin();
      EXPECT_TRUE(apart) << buttons[i]->Name() << " over " << buttons[j]->Name();
    }
  }
  SpellAimControls& aim = *bar->attackButton.Get()->spellAimControls.Get();
  EXPECT_TRUE(aim.isAutoAttack);
  EXPECT_FALSE(aim.aimAreaIndicator.Get()->Object().ActiveSelf());
  // The attack button's aim is marked as the auto attack and a spell's is not, though both use the
  // same kind of aim controls.
  EXPECT_FALSE(bar->spellButtons.at(0).Get()->spellAimControls.Get()->isAutoAttack);

  // Ready, the dash button shows its full colour once its pop is over.
  bar->dashButton.Get()->setDashReady(true);
  scene.Step(30);
  const platform::render::Texture image = Draw("hud_attack_bar");
  // The attack button is drawn red, the dash button teal.
  const int red = drawn_scene::Count(image, BoxOf(bar->attackButton.Get()->Object(), 30),
                                     [](drawn_scene::Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; });
  // The icon and shading take up part of the face, so a third of the box in red is enough.
  EXPECT_GT(red, BoxOf(bar->attackButton.Get()->Object(), 30).Area() / 3);
  const int teal = drawn_scene::Count(image, BoxOf(bar->dashButton.Get()->Object(), 25),
                                      [](drawn_scene::Rgb c) { return c.g > 140 && c.b > 120 && c.r < 100; });
  // The teal range caps red at 100 and the red range starts above 150, so no pixel can count for
  // both buttons.
  EXPECT_GT(teal, BoxOf(bar->dashButton.Get()->Object(), 25).Area() / 4);
}

}  // namespace
