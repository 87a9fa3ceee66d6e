// The joystick, the connection displays and the tutorial markers drawn in
// the built-in art on a half-size screen, as a player sees them.
#include <gtest/gtest.h>

#include "hud/controls/joystick.h"
#include "hud/controls/tutorial_indicator.h"
#include "hud/status/net_panels.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "shell/global_context.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using trelk::gameconfig::Direction;

constexpr int kW = 640;
constexpr int kH = 360;

class HudJoystickTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  HudJoystickTemplatesTest() : DrawnScene(drawn_scene::Sized(kW, kH), 0x6FA35A) {
    ui::RectTransform& rt = ui::CreateUiObject(*scene.dialogs, "Hud");
    rt.Stretch();
    hud = &rt.Object();
  }
  // Pixels that are not the grass behind.
  int Drawn(drawn_scene::Box b) {
    return drawn_scene::Count(last, b, [](drawn_scene::Rgb c) {
      return std::abs(c.r - 0x6F) + std::abs(c.g - 0xA3) + std::abs(c.b - 0x5A) > 40;
    });
  }
  GameObject* hud = nullptr;
  platform::render::Texture last{1, 1};
};

TEST_F(HudJoystickTemplatesTest, AHeldJoystickFollowsTheFingerOnAScaledScreen) {
  JoystickControl& joystick = trelk::templates::hud::BuildJoystick(*hud);
  joystick.InitDependencies(*scene.context);
  scene.Step();
  // Canvas units are half a pixel here.
  ASSERT_NEAR(joystick.UiScale(), 0.5f, 1e-4);
  std::vector<Direction> sent;
  joystick.events.onDirectionInput.AddListener([&](Direction d) { sent.push_back(d); });

  ui::EventSystem& ev = scene.ui.ui.Events();
  const ui::Vector2 press{140, 120};
  ev.PointerDown(0, press);
  const float reach = joystick.joystickRadius * 0.5f;
  const ui::Vector2 far = press + ui::Vector2{2 * reach, 0};
  ev.PointerMove(0, far);
  scene.Step(60);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Direction::E);
  EXPECT_NEAR((joystick.joystickAreaImage.Get()->WorldPosition() - far).Magnitude(), reach, 0.5);
  last = Draw("hud_joystick_held");
  // The marker sits inside the ring on the finger's side.
  const GameObject* marker = joystick.directionIndicator.Get()->Object().FindChild("Marker");
  ASSERT_NE(marker, nullptr);
  const ui::Vector2 markerAt = marker->GetComponent<ui::RectTransform>()->WorldPosition();
  const ui::Vector2 ringAt = joystick.joystickAreaImage.Get()->WorldPosition();
  EXPECT_GT(markerAt.x - ringAt.x, reach * 0.4f);
  EXPECT_NEAR(markerAt.y, ringAt.y, 2);
  EXPECT_GT(Drawn(BoxOf(*marker)), BoxOf(*marker).Area() / 3);
  // The ring, pad and arrow are drawn around the finger.
  EXPECT_GT(Drawn(BoxOf(*joystick.joystickAreaImage.Get())), BoxOf(*joystick.joystickAreaImage.Get()).Area() / 4);

  ev.PointerUp(0, far);
  scene.Step();
  last = Draw("hud_joystick_idle");
  EXPECT_GT(Drawn(BoxOf(*joystick.joystickAreaImage.Get())), 0);
  // A press beyond the control's area does not reach it.
  const size_t before = sent.size();
  ev.PointerDown(1, {kW - 40, 40});
  ev.PointerMove(1, {kW - 10, 40});
  ev.PointerUp(1, {kW - 10, 40});
  EXPECT_EQ(sent.size(), before);
  EXPECT_FALSE(joystick.hasTouch);
}

TEST_F(HudJoystickTemplatesTest, TheWarningAndTheNetPanelAreDrawnInTheirCorners) {
  SignalWarningUI& warning = trelk::templates::hud::BuildSignalWarning(*hud);
  NetPanel& panel = trelk::templates::hud::BuildNetPanel(*hud);
  scene.context->buildConfig.envName = "dev";
  scene.context->flagsService.SetFlag(FlagsService::Flag::ShowBattleLag, true);
  panel.SetDisplayState(*scene.context);
  panel.ShowLag(1234);
  warning.StartBlinking();
  scene.Step();
  last = Draw("hud_net_panels");
  const drawn_scene::Box warn = BoxOf(warning.Object());
  EXPECT_LT(warn.x1, kW / 4);
  EXPECT_LT(warn.y1, kH / 4);
  EXPECT_GT(Drawn(warn), warn.Area() / 4);
  const drawn_scene::Box net = BoxOf(panel.Object());
  EXPECT_GT(net.x0, kW / 2);
  EXPECT_LT(net.y1, kH / 4);
  EXPECT_GT(Drawn(net), net.Area() / 3);
  EXPECT_EQ(panel.lagPanel.Get()->lagLbl.Get()->Text(), "Lag: 1234 ms");
}

TEST_F(HudJoystickTemplatesTest, TheTutorialMarkersLoadAndLetTouchesThrough) {
  ui::RectTransform& control = ui::CreateUiObject(*hud, "Control");
  control.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  control.SetSizeDelta({200, 200});
  TutorialUIIndicator& indicator = control.Object().AddComponent<TutorialUIIndicator>();
  for (const char* path : {TutorialUIIndicator::kHandClickPath, TutorialUIIndicator::kTargetSelectorPath}) {
    TemplateRef t = scene.context->templatePool->LoadTemplate(path);
    ASSERT_NE(t, nullptr) << path;
  }
  indicator.ShowTutorialArrow(scene.context->templatePool->LoadTemplate(TutorialUIIndicator::kHandClickPath), false, 1);
  scene.Step(20);
  last = Draw("hud_tutorial_hand");
  ASSERT_NE(indicator.tutorialArrow(), nullptr);
  EXPECT_GT(Drawn(BoxOf(control)), 0);
  EXPECT_EQ(scene.ui.ui.Raycast({kW / 2, kH / 2}), nullptr);
}

// The pointing hand touches its control's edge, clear of the label in its
// middle, and stays on the screen for a control at the bottom edge (the
// result screen's Home button) as for one in the middle.
TEST_F(HudJoystickTemplatesTest, ThePointingHandStaysOnScreenAndOffTheControlsMiddle) {
  struct Case {
    const char* name;
    float anchorY;
    float y;
    bool above;
  };
  for (const Case& c : {Case{"middle", 0.5f, 0, false}, Case{"bottom edge", 0, 20, true}}) {
    SCOPED_TRACE(c.name);
    ui::RectTransform& control = ui::CreateUiObject(*hud, "Control");
    control.SetAnchors({0.5f, c.anchorY}, {0.5f, c.anchorY});
    control.SetPivot({0.5f, 0});
    control.SetAnchoredPosition({0, c.y});
    control.SetSizeDelta({200, 80});
    TutorialUIIndicator& indicator = control.Object().AddComponent<TutorialUIIndicator>();
    indicator.ShowTutorialArrow(
        scene.context->templatePool->LoadTemplate(TutorialUIIndicator::kHandClickPath), false, 1);
    scene.Step(20);
    ASSERT_NE(indicator.tutorialArrow(), nullptr);
    const GameObject* hand = indicator.tutorialArrow()->FindChild("Hand");
    ASSERT_NE(hand, nullptr);
    const ui::Rect h = ui::RectTransform::Of(hand)->WorldRect();
    const ui::Rect box = control.WorldRect();
    EXPECT_GE(h.YMin(), 0) << "below the screen";
    EXPECT_LE(h.YMax(), kH) << "above the screen";
    // A label 30 units high in the middle of the control; canvas units
    // are half a pixel here.
    const float middle = box.y + box.height / 2, label = 15 * 0.5f;
    EXPECT_TRUE(h.YMax() < middle - label || h.YMin() > middle + label) << "over the label";
    EXPECT_EQ(h.YMin() > middle, c.above);
    control.Object().Destroy();
    scene.Step();
  }
}

}  // namespace
