/*
 * Plays list row and swipe hint animations frame by frame and samples height, visibility, position
 * and alpha at chosen times. Row and Swipe build a shown scene and run one frame before a test
 * starts an animation. Row advances by a span of time, while Swipe advances to a time counted from
 * its latest Play. The expected values therefore depend on the frame length and on the order of
 * the samples.
 */
#include "ui/widgets/list_animations.h"

#include <gtest/gtest.h>

#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using platform::tween::Ease;
using ui::Vector2;

struct Row {
  Row() {
    GameObject& t = s.Template();
    ui::RectTransform& rt = s.Add("Row", &t, {0, 0}, {400, 120});
    element = &rt.Object().AddComponent<ui::LayoutElement>();
    element->SetPreferredHeight(120);
    graphics = &s.Add("Graphics", &rt.Object(), {0, 0}, {400, 120}).Object();
    animator = &rt.Object().AddComponent<ListItemAnimator>();
    animator->SetGraphicsRoot(graphics);
    // Two different curves let a test tell from the height halfway which of them was used.
    animator->growEaseMode = Ease::Linear;
    animator->shrinkEaseMode = Ease::InQuad;
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  // Axis 1 is the vertical one, so this is the height the list would give the row.
  float H() const { return element->PreferredSize(1); }
  // Frames of 1/60 s; a tween moves from the frame after it was made.
  void Seconds(double seconds) { s.m.loop.Frames(static_cast<int>(seconds * 60 + 0.5)); }

  WidgetScene s;
  ui::LayoutElement* element = nullptr;
  GameObject* graphics = nullptr;
  ListItemAnimator* animator = nullptr;
};

TEST(ListItemAnimator, AppearGrowsFromTheStartHeightWithTheGraphicsHidden) {
  Row r;
  r.animator->Appear(0);
  EXPECT_EQ(r.H(), 0) << "at once";
  EXPECT_FALSE(r.graphics->ActiveSelf());
  r.Seconds(0.25);
  // 15 frames of a 30-frame resize: 120 * 15 / 30 = 60. One frame is worth 4 units, so the
  // tolerance of 2 catches a tween that is a frame off.
  EXPECT_NEAR(r.H(), 60, 2) << "the grow curve (linear here)";
  EXPECT_FALSE(r.graphics->ActiveSelf());
  r.Seconds(0.25);
  EXPECT_FLOAT_EQ(r.H(), 120);
  EXPECT_TRUE(r.graphics->ActiveSelf());
}

TEST(ListItemAnimator, ResizesThatDoNotGrowUseTheShrinkCurve) {
  struct Case {
    float to;
    float halfway;  // with InQuad
  };
  // InQuad has covered 0.5 * 0.5 = 0.25 of the way at half time, so 120 to 80 stands at 120 - 40 *
  // 0.25 = 110, where a linear curve would give 100. An unchanged size must still complete and
  // show the graphics.
  for (const Case& c : {Case{80, 110}, Case{120, 120}}) {
    Row r;
    r.graphics->SetActive(false);
    r.animator->SetSize(c.to);
    r.Seconds(0.25);
    EXPECT_NEAR(r.H(), c.halfway, 1.5f) << "to " << c.to;
    r.Seconds(0.25);
    EXPECT_FLOAT_EQ(r.H(), c.to);
    EXPECT_TRUE(r.graphics->ActiveSelf()) << "shown when the resize completes";
  }
}

TEST(ListItemAnimator, DisappearShrinksAfterTheDelayAndMayDestroy) {
  for (bool destroy : {true, false}) {
    Row r;
    // A weak reference, because the row may be gone when it is checked; `r.animator` must not be
    // used after that.
    platform::engine::WeakRef<GameObject> item = &r.animator->Object();
    r.animator->Disappear(0.3f, destroy);
    r.Seconds(0.25);
    EXPECT_TRUE(r.graphics->ActiveSelf()) << "still waiting";
    r.Seconds(0.1);
    EXPECT_FALSE(r.graphics->ActiveSelf());
    // The total is now 0.9 s, past the 0.3 s delay plus the 0.5 s resize.
    r.Seconds(0.55);
    if (destroy) {
      EXPECT_EQ(item.Get(), nullptr);
    } else {
      ASSERT_NE(item.Get(), nullptr);
      EXPECT_EQ(r.H(), 0);
    }
  }
}

TEST(ListItemAnimator, WithoutALayoutElementNothingHappens) {
  WidgetScene s;
  auto& a = s.Add("Row", nullptr, {0, 0}, {10, 10}).Object().AddComponent<ListItemAnimator>();
  a.Appear(0);
  a.SetSize(50);
  // 40 frames outlast a resize of 30, so a late effect would show as well.
  s.m.loop.Frames(40);
  EXPECT_TRUE(a.Object().ActiveSelf());
}

struct Swipe {
  Swipe() {
    GameObject& t = s.Template();
    GameObject& host = s.Add("Hint", &t, {0, 0}, {10, 10}).Object();
    thumb = &s.AddImage("Thumb", &host, {0, 0}, {50, 50});
    thumb2 = &s.AddImage("Thumb2", &host, {0, -60}, {50, 50});
    // Three different colour channels make it visible if a fade touches more than alpha.
    thumb->SetColor({1, 0.5f, 0.25f, 1});
    hint = &host.AddComponent<TouchInputSwipeAnimation>();
    hint->thumb = thumb;
    hint->thumb2 = thumb2;
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  float X(const ui::Image* i) const { return ui::RectTransform::Of(&i->Object())->AnchoredPosition().x; }
  // Steps until `seconds` after the latest Play. Times must rise within a test, as an earlier one
  // does nothing. The small slack keeps summed rounding errors from costing an extra frame.
  void At(double seconds) {
    while (s.m.engine.GetTime().GameTime() - start < seconds - 1e-6) s.m.loop.Step();
  }
  void Play(float d, bool two) {
    start = s.m.engine.GetTime().GameTime();
    hint->Play(d, two);
  }

  WidgetScene s;
  ui::Image* thumb = nullptr;
  ui::Image* thumb2 = nullptr;
  TouchInputSwipeAnimation* hint = nullptr;
  double start = 0;
};

TEST(TouchInputSwipeAnimation, ASingleSwipeFadesInMovesFadesOutAndLoops) {
  Swipe w;
  w.Play(1, false);
  EXPECT_FALSE(w.thumb2->Object().ActiveSelf());
  EXPECT_EQ(w.thumb->GetColor().a, 0);
  EXPECT_EQ(w.thumb->GetColor().g, 0.5f) << "the colour stays";
  w.At(0.5);
  EXPECT_FLOAT_EQ(w.thumb->GetColor().a, 1);
  w.At(0.75);
  EXPECT_NEAR(w.X(w.thumb), 0, 0.01f) << "the pause";
  w.At(1.5);
  EXPECT_GT(w.X(w.thumb), 0);
  EXPECT_LT(w.X(w.thumb), 160);
  EXPECT_FLOAT_EQ(w.thumb->GetColor().a, 1) << "the fade out begins here";
  w.At(1.75);
  EXPECT_FLOAT_EQ(w.X(w.thumb), 160);
  EXPECT_LT(w.thumb->GetColor().a, 1);
  // By now the loop has wrapped, so the finger is back at its start and fading in again.
  w.At(2.1);
  EXPECT_FLOAT_EQ(w.X(w.thumb), 0) << "the loop restarted from its beginning";
  EXPECT_LT(w.thumb->GetColor().a, 0.5f);
  EXPECT_TRUE(w.hint->IsPlaying());
}

TEST(TouchInputSwipeAnimation, ADoubleSwipeSendsTheSecondFingerAfterTheFirst) {
  Swipe w;
  // d = 2: the second finger fades in over 2 ... 2.5, moves over 2 ... 4 and
  // fades out over 3 ... 3.5; a loop lasts 4 s.
  w.Play(2, true);
  EXPECT_TRUE(w.thumb2->Object().ActiveSelf());
  EXPECT_EQ(w.thumb2->GetColor().a, 0);
  // Just before its start at 2 s the second finger must still rest.
  w.At(1.9);
  EXPECT_EQ(w.X(w.thumb2), 0);
  w.At(2.5);
  EXPECT_FLOAT_EQ(w.thumb2->GetColor().a, 1);
  EXPECT_GT(w.X(w.thumb2), 0);
  EXPECT_LT(w.X(w.thumb), 160) << "the first finger moves until 2.75";
  w.At(3.0);
  EXPECT_FLOAT_EQ(w.X(w.thumb), 160);
  w.At(3.5);
  EXPECT_FLOAT_EQ(w.thumb2->GetColor().a, 0);
  // The fade ends at 3.5 but the move only at 4, so the finger vanishes on its way.
  EXPECT_LT(w.X(w.thumb2), 160);
  w.At(4.2);
  EXPECT_NEAR(w.X(w.thumb2), 0, 0.01f) << "the next loop";
}

TEST(TouchInputSwipeAnimation, PlayAgainStartsFromWhereTheKilledLoopLeftTheFinger) {
  Swipe w;
  w.Play(1, false);
  w.At(1.25);
  const float x = w.X(w.thumb);
  ASSERT_GT(x, 0);
  w.Play(1, false);
  w.s.m.loop.Step();
  EXPECT_FLOAT_EQ(w.X(w.thumb), x) << "the fingers stay where they were";
  w.At(1.75);
  // The move is relative to where the finger stood at Play, so it ends at `x` + 160, not at 160.
  // The 1.75 s count from the second Play.
  EXPECT_FLOAT_EQ(w.X(w.thumb), x + 160);
  w.hint->Reset();
  EXPECT_FALSE(w.hint->IsPlaying());
}

}  // namespace
