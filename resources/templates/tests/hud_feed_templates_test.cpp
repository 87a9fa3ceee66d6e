// The kill feed's banners and the off-screen indicator drawn in the
// built-in art: every picture found, the longest names a banner shows fit
// its lines, and each part reads over the battle's ground.
#include <gtest/gtest.h>

#include <string>

#include "hud/status/indicators.h"
#include "hud/status/kill_feed.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "presentation/views/animators.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/tests/drawn_scene.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::DrawnScene;
using drawn_scene::Rgb;

// The ground is red 107, green 142, blue 78. NotGround measures its distance from this same value,
// so the scene's background and the pixel check stay in step when the colour changes.
constexpr uint32_t kGround = 0x6B8E4E;

// Far from the ground's green: the banner's panel, its lines and marks.
bool NotGround(Rgb c) {
  const auto g = drawn_scene::Split(kGround);
  // The three channel differences are added up, so a slight blend still counts as ground: (120,
  // 150, 90) is 13 + 8 + 12 = 33 away, while white is 438 away.
  return std::abs(c.r - g.r) + std::abs(c.g - g.g) + std::abs(c.b - g.b) > 60;
}
// The ground's strongest channel is 142, so bare ground is not counted as light text.
bool Bright(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Ten of the widest letters, as a name cut for the banner can be.
constexpr const char* kWideName = "WWWWWWWWWW";

// Two banners are made from the display's own template, filled with the widest names and drawn
// into one image. Each is then measured in its own box, for its place, its panel and its text.
TEST(HudFeedTemplates, BannersShowTheLongestNamesWholeOnEitherSide) {
  DrawnScene d(drawn_scene::Sized(1280, 720), kGround);
  ui::RectTransform& hud = ui::CreateUiObject(*d.scene.dialogs, "Hud");
  hud.Stretch();
  KillReportDisplay& display = trelk::templates::hud::BuildKillFeed(hud.Object());
  ASSERT_TRUE(display.barTemplate);
  KillReporter* banners[2] = {&display.barTemplate(display.Object()), &display.barTemplate(display.Object())};
  for (int side = 0; side < 2; ++side) {
    KillReporter& banner = *banners[side];
    banner.SetScreenPosition(side == 0);
    banner.defeatedPlayerText.Get()->SetText(std::string(kWideName) + " is defeated");
    banner.attackerText.Get()->SetText(std::string("by ") + kWideName);
    // The two setters get opposite values, and the second banner swaps them, so both colours are
    // drawn in both roles.
    banner.defeatedTeamColorSetter.Get()->SetColors(side == 0);
    banner.attackingTeamColorSetter.Get()->SetColors(side != 0);
    banner.canvasGroup.Get()->SetAlpha(1);
  }
  // A frame is rendered before the image is taken, so that the labels have been laid out by the
  // time their boxes and preferred sizes are read.
  d.frame.Render();
  const platform::render::Texture image = d.Draw("hud_kill_feed");

  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "left" : "right");
    KillReporter& banner = *banners[side];
    const Box box = d.BoxOf(*banner.thisTransform);
    // For the right banner the gap is counted from the screen's right edge: a box ending at 1280
    // gives 0.
    EXPECT_EQ(side == 0 ? box.x0 : 1280 - box.x1, 0) << "at its edge";
    EXPECT_EQ(box.y0, 150);
    EXPECT_GT(drawn_scene::Count(image, box, NotGround), box.Area() * 9 / 10) << "a solid panel";
    for (ui::Label* label : {banner.defeatedPlayerText.Get(), banner.attackerText.Get()}) {
      const auto& rect = *label->Object().GetComponent<ui::RectTransform>();
      // Axis 0 is the width and axis 1 the height. Both are compared with the label's own
      // rectangle, so text that fits the banner but spills from its line still fails.
      EXPECT_LE(label->PreferredSize(0), rect.Size().x) << label->Text();
      EXPECT_LE(label->PreferredSize(1), rect.Size().y) << label->Text();
      EXPECT_GT(drawn_scene::Count(image, d.BoxOf(rect), Bright), 40) << "light text on the dark panel";
    }
  }
}

TEST(HudFeedTemplates, TheIndicatorShowsItsPointerAndTheIconOfItsKind) {
  DrawnScene d(drawn_scene::Sized(1280, 720), kGround);
  ui::RectTransform& hud = ui::CreateUiObject(*d.scene.dialogs, "Hud");
  hud.Stretch();
  IndicatorUI& layer = trelk::templates::hud::BuildIndicatorUI(hud.Object());
  struct Case {
    Indicator::IconType type;
    float x, rotation;
  };
  // The indicators stand 200 pixels apart on one row and each has its own rotation, so one image
  // serves for all three.
  const Case cases[] = {{Indicator::IconType::Item, 200, 0},
                        {Indicator::IconType::Boss, 400, 90},
                        {Indicator::IconType::AllyTrelk, 600, 200}};
  std::vector<ItemIndicator*> made;
  for (const Case& c : cases) {
    platform::engine::GameObject& o = d.Make(IndicatorUI::kIndicatorPath, layer.Object());
    ItemIndicator& indicator = o.AddComponent<ItemIndicator>();
    // The parameters must be there as soon as the component is added, since the pointer is turned
    // through them a few lines on.
    ASSERT_NE(indicator.parameters, nullptr);
    indicator.SetIcon(c.type);
    indicator.m_RectTransform->SetWorldPosition({c.x, 360});
    indicator.parameters->pointer.Get()->SetRotation(c.rotation);
    made.push_back(&indicator);
  }
  const platform::render::Texture image = d.Draw("hud_indicators");
  for (size_t i = 0; i < made.size(); ++i) {
    const ItemIndicator& indicator = *made[i];
    const Box box = d.BoxOf(*indicator.m_RectTransform);
    // A third of the box is enough here, as the box is a rectangle and the picture need not fill
    // it. The icon's own box, checked next, must be more than half covered.
    EXPECT_GT(drawn_scene::Count(image, box, NotGround), box.Area() / 3) << i;
    const Box icon = d.BoxOf(*indicator.parameters->icon.Get(), 8);
    EXPECT_GT(drawn_scene::Count(image, icon, NotGround), icon.Area() / 2) << "an icon on its disc " << i;
  }
}

}  // namespace
