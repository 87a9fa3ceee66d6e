/*
 * Steps a ticking clock to chosen times and checks the hand object it creates, its layout and its
 * angle.
 */
#include "ui/animation/ticking_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_scene.h"

namespace {

TEST(TickingClockAnimTest, TheHandMovesInEasedQuarterTurnsAndRests) {
  platform::ui::testing::UiScene s;
  auto& clock = s.Add("clock", nullptr, {0, 0}, {40, 40}).Object().AddComponent<TickingClockAnim>();
  clock.handSprite = platform::ui::MakeSprite("hand", {8, 30}, "CommonUI");
  // A step of zero length lets the component build its hand while the clock stays at 0, so the
  // times below count from the start.
  s.m.loop.Step(0);
  platform::ui::RectTransform* hand = clock.HandTransform();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->Object().Name(), "TickingAnim");
  EXPECT_EQ(hand->Object().Parent(), &clock.Object());
  EXPECT_EQ(hand->AnchorMin(), (platform::ui::Vector2{0, 0.08f}));
  EXPECT_EQ(hand->AnchorMax(), (platform::ui::Vector2{1, 1}));
  EXPECT_EQ(hand->SizeDelta(), (platform::ui::Vector2{0, 0}));
  EXPECT_EQ(hand->Object().GetComponent<platform::ui::Image>()->GetSprite(), clock.handSprite);

  // Clockwise angles at points of the turn.
  struct Point {
    double at;
    float degrees;
  };
  // The times fit quarters of 0.68 s: 0.6 s of movement, then 0.08 s of rest. So 0.98 is 0.3 s
  // into the second quarter, and 3.02 is 0.3 s past a full round of 2.72 s, where the angle is
  // back near 63.6.
  const Point points[] = {
      {0.3, 90 * std::sin(0.25f * 3.14159265f)},  // halfway through the move, eased out
      {0.62, 90},                                 // resting
      {0.98, 90 + 90 * std::sin(0.25f * 3.14159265f)},
      {2.70, 360},                                 // the fourth quarter's rest
      {3.02, 90 * std::sin(0.25f * 3.14159265f)},  // round again
  };
  double at = 0;
  for (const Point& p : points) {
    s.m.loop.Step(p.at - at);
    at = p.at;
    EXPECT_NEAR(-hand->Rotation(), p.degrees, 0.05) << p.at;
  }
}

}  // namespace
