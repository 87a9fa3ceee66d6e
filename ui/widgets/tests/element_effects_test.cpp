/*
 * Tests three visual effects: mirroring a HUD row while its texts stay readable, a sheen strip
 * that crosses its parent, and a model turned by drags on a panel. Each effect has a scene that
 * builds the objects, sets the component's options before showing the template, and offers a
 * reader for the one value the tests watch. Flips are checked right after the call, while the
 * sheen and the rotation are followed frame by frame. Frame counts assume the loop's 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/world/transform.h"
#include "ui/widgets/element_effects.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using Anchor = ui::TextAnchor;

// A HUD row mirrored by a flipper: a stretched label with pivot 0, a centred
// label with pivot 0.5, both below the flipped element.
struct FlipScene {
  // Both labels stretch over the row and differ in pivot and alignment, the two things that decide
  // how a flip treats them.
  FlipScene() {
    GameObject& t = s.Template("Hud");
    flipper = &t.AddComponent<UIElementFlipper>();
    ui::RectTransform& row = s.Add("Row", &t, {0, 0}, {600, 100});
    flipper->transformsToFlip.emplace_back(&row.Object());
    stretched = &s.Add("Name", &row.Object(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    nameLabel = &stretched->Object().AddComponent<ui::Label>();
    nameLabel->SetAlignment(Anchor::UpperLeft);
    centred = &s.Add("Score", &row.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {0, 0});
    scoreLabel = &centred->Object().AddComponent<ui::Label>();
    scoreLabel->SetAlignment(Anchor::MiddleCenter);
    row.Object().SetActive(true);
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  // The sign of this scale tells the direction: 1 as built, -1 mirrored.
  float RowScale() const { return ui::RectTransform::Of(flipper->transformsToFlip[0].Get())->LocalScale().x; }

  WidgetScene s;
  UIElementFlipper* flipper = nullptr;
  ui::RectTransform* stretched = nullptr;
  ui::RectTransform* centred = nullptr;
  ui::Label* nameLabel = nullptr;
  ui::Label* scoreLabel = nullptr;
};

TEST(UIElementFlipper, AFlipMirrorsTheElementsAndKeepsTheLabelsReadable) {
  FlipScene f;
  f.flipper->Flip();
  EXPECT_EQ(f.RowScale(), -1);
  // The label's own -1 cancels the -1 of the row above it, so the letters read the right way
  // round.
  EXPECT_EQ(f.stretched->LocalScale().x, -1);
  // The pivot is mirrored as 1 - x: 0 becomes 1, and 0.5 stays 0.5.
  EXPECT_EQ(f.stretched->Pivot().x, 1);
  // Stretched over the parent with pivot 0: moved by the parent's width.
  EXPECT_EQ(f.stretched->AnchoredPosition().x, 600);
  EXPECT_EQ(f.nameLabel->Alignment(), Anchor::UpperRight);
  // Pivot 0.5 does not move; centred text stays centred.
  EXPECT_EQ(f.centred->AnchoredPosition().x, 10);
  EXPECT_EQ(f.centred->Pivot().x, 0.5f);
  EXPECT_EQ(f.scoreLabel->Alignment(), Anchor::MiddleCenter);
  EXPECT_TRUE(f.flipper->IsFlipped());
}

TEST(UIElementFlipper, TwoFlipsRestoreEverything) {
  FlipScene f;
  f.flipper->Flip();
  // Flip toggles. The second call has to undo the scale, the pivot, the shift of 600 and the
  // alignment together, or a label would drift with each pair of flips.
  f.flipper->Flip();
  EXPECT_EQ(f.RowScale(), 1);
  EXPECT_EQ(f.stretched->LocalScale().x, 1);
  EXPECT_EQ(f.stretched->Pivot().x, 0);
  EXPECT_EQ(f.stretched->AnchoredPosition().x, 0);
  EXPECT_EQ(f.nameLabel->Alignment(), Anchor::UpperLeft);
  EXPECT_FALSE(f.flipper->IsFlipped());
}

TEST(UIElementFlipper, DirectionCallsActOnlyWhenTheyChangeSomething) {
  FlipScene f;
  f.flipper->ResetDirection();  // before any flip: nothing
  EXPECT_EQ(f.RowScale(), 1);
  // Unlike Flip, the direction calls name the wanted state, so repeating one must not toggle it
  // back.
  f.flipper->SetFlippedDirection();
  EXPECT_EQ(f.RowScale(), -1);
  f.flipper->SetFlippedDirection();  // already mirrored
  EXPECT_EQ(f.RowScale(), -1);
  f.flipper->ResetDirection();
  EXPECT_EQ(f.RowScale(), 1);
  f.flipper->ResetDirection();  // already in its first direction
  EXPECT_EQ(f.RowScale(), 1);
}

TEST(UIElementFlipper, AlignmentsSwapLeftForRightOnly) {
  const std::pair<Anchor, Anchor> cases[] = {
      {Anchor::UpperLeft, Anchor::UpperRight},   {Anchor::MiddleLeft, Anchor::MiddleRight},
      {Anchor::LowerRight, Anchor::LowerLeft},   {Anchor::UpperCenter, Anchor::UpperCenter},
      {Anchor::MiddleCenter, Anchor::MiddleCenter}, {Anchor::LowerCenter, Anchor::LowerCenter},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(UIElementFlipper::MirroredAlignment(from), to);
}

TEST(UIElementFlipper, TheAffectedObjectsAreTheElementsThenEachLabelWithItsElement) {
  FlipScene f;
  const std::vector<GameObject*> got = f.flipper->GetAffectedObjects();
  GameObject* row = f.flipper->transformsToFlip[0].Get();
  // Each label object is listed twice on purpose, once for the label and once for its element. A
  // list without duplicates would hold three entries, not five.
  const std::vector<GameObject*> want = {row, &f.stretched->Object(), &f.stretched->Object(), &f.centred->Object(),
                                         &f.centred->Object()};
  EXPECT_EQ(got, want);
}

TEST(UIElementFlipper, FlipOnStartAndAtTheEndOfTheFrame) {
  WidgetScene s;
  GameObject& t = s.Template("Hud");
  UIElementFlipper& flipper = t.AddComponent<UIElementFlipper>();
  ui::RectTransform& row = s.Add("Row", &t, {0, 0}, {100, 100});
  flipper.transformsToFlip.emplace_back(&row.Object());
  // Set before the template is shown, so that it is in place when the component starts.
  flipper.flipOnStart = true;
  WidgetScene::Show(t);
  s.m.loop.Step();
  EXPECT_EQ(row.LocalScale().x, -1);
  flipper.StartTask(flipper.FlipAtEndOfFrame());
  // Starting the task only queues the flip; the scale turns back to 1 once the frame has run.
  EXPECT_EQ(row.LocalScale().x, -1);
  s.m.loop.Step();
  EXPECT_EQ(row.LocalScale().x, 1);
}

// The sheen strip of 40 units in a 300-unit parent.
struct SheenScene {
  explicit SheenScene(bool constantly) {
    GameObject& t = s.Template("Button");
    ui::RectTransform& parent = s.Add("Parent", &t, {0, 0}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 60});
    // Built with pivot (0, 0), so that the sheen has to set the centred pivot which the crossing
    // test expects.
    ui::RectTransform& strip = s.Add("Sheen", &parent.Object(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0}, {40, 60});
    rect = &strip;
    sheen = &strip.Object().AddComponent<GUISheen>();
    sheen->playConstantly = constantly;
    WidgetScene::Show(t);
  }
  float X() const { return rect->AnchoredPosition().x; }

  WidgetScene s;
  ui::RectTransform* rect = nullptr;
  GUISheen* sheen = nullptr;
};

TEST(GUISheen, CrossesTheParentThenPausesBeforeTheNextPass) {
  SheenScene sh(true);
  // With its pivot in the middle, the 40-unit strip spans -80 to -40 here, wholly left of the
  // parent. At 320 it spans 300 to 340, wholly past the right edge.
  EXPECT_EQ(sh.X(), -60);
  EXPECT_EQ(sh.rect->Pivot(), (ui::Vector2{0.5f, 0.5f}));
  // 10 units a frame at 60 per second; it turns around once past 320.
  int frames = 0;
  // From -60 to 320 is 38 steps of 10, and landing on 320 exactly asks for one more. Rounding may
  // tip it over a step early, hence 38 or 39. The limit of 100 ends the loop if the strip never
  // gets there.
  while (sh.X() <= 320 && frames < 100) {
    sh.s.m.loop.Step();
    ++frames;
  }
  EXPECT_GE(frames, 38);
  EXPECT_LE(frames, 39);
  const float end = sh.X();
  EXPECT_LE(end, 330.01f);
  // The pause: 66 frames give 1.1 s, the 67th exceeds it and rewinds.
  sh.s.m.loop.Frames(66);
  // Compared exactly, because the strip must not move at all during the pause.
  EXPECT_EQ(sh.X(), end);
  sh.s.m.loop.Step();
  EXPECT_EQ(sh.X(), -60);
  sh.s.m.loop.Step();
  EXPECT_NEAR(sh.X(), -50, 0.01f);
}

TEST(GUISheen, ASinglePassRunsOnlyWhenPlayedAndStopsAtTheEnd) {
  SheenScene sh(false);
  sh.s.m.loop.Frames(10);
  EXPECT_EQ(sh.X(), -60);
  // Without constant play the component switches itself off, so the ten frames leave the strip at
  // its start.
  EXPECT_FALSE(sh.sheen->Enabled());
  sh.sheen->PlayOnce();
  // A pass takes about 39 frames, so 50 leave time for a second one to begin if the strip did not
  // stop.
  sh.s.m.loop.Frames(50);
  EXPECT_GT(sh.X(), 320);
  EXPECT_LE(sh.X(), 330.01f);
  EXPECT_FALSE(sh.sheen->Enabled());
  sh.sheen->PlayOnce();
  // Playing again rewinds within the call, before a frame runs.
  EXPECT_EQ(sh.X(), -60);
}

// A hero model turned by drags on a panel.
struct RotatorScene {
  explicit RotatorScene(bool vertical) {
    GameObject& hero = s.m.engine.CreateObject("Hero");
    model = &hero.AddComponent<platform::world::Transform>();
    GameObject& t = s.Template("Profile");
    ui::Image& panel = s.AddImage("Turntable", &t, {0, 0}, {600, 400});
    rotator = &panel.Object().AddComponent<UIElementRotator>();
    rotator->target = model;
    rotator->vertical = vertical;
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  // Angles above 180 are brought below zero, so that a small turn the other way reads as such: 350
  // becomes -10. The tests rely on the sign.
  platform::world::Vec3 Euler() const {
    platform::world::Vec3 e = model->LocalEulerAngles();
    const auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
  }

  WidgetScene s;
  platform::world::Transform* model = nullptr;
  UIElementRotator* rotator = nullptr;
};

TEST(UIElementRotator, ADragToTheRightTurnsTheModelLeftAndEasesOut) {
  RotatorScene r(false);
  // Moves 100 to the right and 60 down, so that the check of x below has a vertical part to
  // ignore.
  r.s.driver.Drag({600, 360}, {700, 300}, 5);
  const float afterDrag = r.Euler().y;
  EXPECT_LT(afterDrag, -1.0f);
  EXPECT_NEAR(r.Euler().x, 0, 0.001f);  // vertical drags ignored
  r.s.m.loop.Frames(3);
  const float easing = r.Euler().y;
  // The turn goes on in the same direction after the release, then dies out: 120 frames later, ten
  // more change nothing.
  EXPECT_LT(easing, afterDrag);
  r.s.m.loop.Frames(120);
  const float settled = r.Euler().y;
  r.s.m.loop.Frames(10);
  EXPECT_NEAR(r.Euler().y, settled, 0.01f);
}

TEST(UIElementRotator, VerticalDragsTurnAboutTheRightAxisWhenAllowed) {
  RotatorScene r(true);
  // Straight up by 40, so any turn about y would have to come from mixing up the axes.
  r.s.driver.Drag({640, 330}, {640, 370}, 4);
  r.s.m.loop.Frames(30);
  EXPECT_GT(r.Euler().x, 1.0f);
  EXPECT_NEAR(r.Euler().y, 0, 0.01f);
}

TEST(UIElementRotator, ResetPutsTheModelBackAtOnce) {
  RotatorScene r(false);
  r.s.driver.Drag({600, 360}, {650, 360}, 4);
  r.s.m.loop.Frames(60);
  // Makes sure that there is a turn to undo; otherwise the reset would pass without doing
  // anything.
  ASSERT_LT(r.Euler().y, -1.0f);
  r.rotator->ResetRotation();
  EXPECT_NEAR(r.Euler().y, 0, 0.001f);
}

}  // namespace
