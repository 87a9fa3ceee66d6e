/*
 * Checks how Transform turns local position, rotation and scale into world values, and back again
 * through the world setters. The tests build a small WorldScene, set values on a parent, and read
 * world values from a child, so a wrong multiplication order or a stale cache shows up as a wrong
 * coordinate. Several tests read a world value before changing the tree on purpose: that fills the
 * cache, and the later read proves the change reached it. Time moves only when a test steps the
 * scene's loop, which matters for destroys and tweens.
 */
#include "platform/world/transform.h"

#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "platform/world/tests/world_support.h"

namespace platform::world {
namespace {

using testing::ExpectNear;
using testing::WorldScene;

// One table row: the parent's local values, the child's local position and turn, and the world
// position and forward direction they should give. The child's own scale is left at its default.
struct CompositionCase {
  const char* name;
  Vec3 parentPosition;
  Vec3 parentEuler;
  Vec3 parentScale;
  Vec3 childPosition;
  Vec3 childEuler;
  Vec3 worldPosition;
  Vec3 worldForward;
  // Lets gtest print a failing row by its name instead of dumping its bytes.
  friend void PrintTo(const CompositionCase& c, std::ostream* os) { *os << c.name; }
};

class Composition : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(Composition, ChildWorldValuesGoThroughTheParent) {
  const CompositionCase& c = GetParam();
  WorldScene w;
  engine::GameObject& parent = w.Object("parent", c.parentPosition);
  Transform& p = *parent.GetComponent<Transform>();
  p.SetLocalEulerAngles(c.parentEuler);
  p.SetLocalScale(c.parentScale);
  Transform& child = *w.Object("child", c.childPosition, &parent).GetComponent<Transform>();
  child.SetLocalEulerAngles(c.childEuler);

  ExpectNear(child.Position(), c.worldPosition);
  ExpectNear(child.Forward(), c.worldForward);
  // The child's local origin must land on its world position, so the matrix and Position() have to
  // agree; the two lines below then go the other way, from world to local, which needs parent
  // scales without a zero.
  ExpectNear(child.LocalToWorld().MultiplyPoint({}), c.worldPosition);
  ExpectNear(child.InverseTransformPoint(c.worldPosition), {});
  ExpectNear(p.InverseTransformPoint(child.Position()), c.childPosition);
}

// Scale applies first, then the turn, then the move. In ScaleRotateTranslate the child's (1, 0, 0)
// is doubled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0) and moved by the parent's (1, 0,
// 0) to (1, 2, 0).
INSTANTIATE_TEST_SUITE_P(
    Table, Composition,
    ::testing::Values(
        CompositionCase{"Translate", {10, 0, -2}, {}, {1, 1, 1}, {1, 2, 3}, {}, {11, 2, 1}, {0, 0, 1}},
        // About y by 90: +x goes to -z and +z (forward) to +x.
        CompositionCase{"RotateY", {}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {}, {0, 0, -1}, {1, 0, 0}},
        CompositionCase{"RotateX", {}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {}, {0, -1, 0}, {0, -1, 0}},
        CompositionCase{"Scale", {}, {}, {2, 3, 4}, {1, 1, 1}, {}, {2, 3, 4}, {0, 0, 1}},
        CompositionCase{"ScaleRotateTranslate", {1, 0, 0}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {}, {1, 2, 0}, {0, 0, 1}},
        CompositionCase{"TurnsAddUp", {}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {0, 90, 0}, {}, {0, 0, -1}},
        CompositionCase{"MirroredParent", {0, 5, 0}, {}, {-1, 1, 1}, {3, 0, 0}, {}, {-3, 5, 0}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<CompositionCase>& p) { return std::string(p.param.name); });

TEST(Transform, WorldRotationAndScaleComposeDownTheChain) {
  WorldScene w;
  engine::GameObject& a = w.Object("a");
  a.GetComponent<Transform>()->SetLocalEulerAngles({0, 90, 0});
  a.GetComponent<Transform>()->SetLocalScale({2, 2, 2});
  engine::GameObject& plain = w.m.engine.CreateObject("no transform", &a);
  Transform& c = *w.Object("c", {1, 0, 0}, &plain).GetComponent<Transform>();
  c.SetLocalEulerAngles({0, 90, 0});
  c.SetLocalScale({1, 3, 1});

  // An object without a transform passes its parent's through.
  EXPECT_EQ(c.ParentTransform(), a.GetComponent<Transform>());
  // The child's (1, 0, 0) is doubled by a to (2, 0, 0), and a's quarter turn about y sends +x to
  // -z. Turns add up to 180 degrees, and scales multiply axis by axis, so y is 2 * 3 = 6.
  ExpectNear(c.Position(), {0, 0, -2});
  EXPECT_NEAR(c.EulerAngles().y, 180, 1e-3);
  ExpectNear(c.LossyScale(), {2, 6, 2});
  // The lookup climbs from plain to a, which turns and scales but stands at the origin.
  ExpectNear(Transform::WorldMatrixOf(plain).Translation(), {});
}

TEST(Transform, ChangesReachEveryTransformBelow) {
  WorldScene w;
  engine::GameObject& root = w.Object("root");
  engine::GameObject& mid = w.Object("mid", {0, 1, 0}, &root);
  Transform& leaf = *w.Object("leaf", {0, 0, 1}, &mid).GetComponent<Transform>();
  ExpectNear(leaf.Position(), {0, 1, 1});
  // Taken after Position() has filled the cache, so the number belongs to the values just read and
  // changes only once they are computed again.
  const uint64_t version = leaf.WorldVersion();
  EXPECT_EQ(leaf.WorldVersion(), version);  // read again: cached

  root.GetComponent<Transform>()->SetLocalPosition({5, 0, 0});
  ExpectNear(leaf.Position(), {5, 1, 1});
  EXPECT_NE(leaf.WorldVersion(), version);
  // Only the leaf's z offset is stretched, from 1 to 2; the root's x of 5 and mid's y of 1 stay.
  mid.GetComponent<Transform>()->SetLocalScale({1, 1, 2});
  ExpectNear(leaf.Position(), {5, 1, 2});
  // The leaf was read while mid was stale: the root changing again still
  // reaches it.
  root.GetComponent<Transform>()->SetLocalEulerAngles({0, 180, 0});
  // Half a turn about y takes the leaf's offset from the root, (0, 1, 2), to (0, 1, -2); the
  // root's x of 5 is then added.
  ExpectNear(leaf.Position(), {5, 1, -2});
}

TEST(Transform, ReparentingMovesTheSubtreeOrKeepsItsWorldPlace) {
  WorldScene w;
  engine::GameObject& left = w.Object("left", {-10, 0, 0});
  engine::GameObject& right = w.Object("right", {10, 0, 0});
  right.GetComponent<Transform>()->SetLocalEulerAngles({0, 90, 0});
  right.GetComponent<Transform>()->SetLocalScale({2, 2, 2});
  engine::GameObject& mover = w.Object("mover", {1, 0, 0}, &left);
  Transform& below = *w.Object("below", {0, 0, 1}, &mover).GetComponent<Transform>();
  ExpectNear(below.Position(), {-9, 0, 1});

  // Both world places were cached or derived under left, so they must be dropped here. Under
  // right, (1, 0, 0) doubles and turns to (0, 0, -2), giving (10, 0, -2); below adds its own z of
  // 1, doubled and turned to +x, giving x = 12.
  mover.SetParent(&right);  // the engine's own move: local values kept
  ExpectNear(mover.GetComponent<Transform>()->Position(), {10, 0, -2});
  ExpectNear(below.Position(), {12, 0, -2});

  Transform& m = *mover.GetComponent<Transform>();
  m.SetParent(&left, /*keepWorld=*/true);
  ExpectNear(m.Position(), {10, 0, -2});
  ExpectNear(below.Position(), {12, 0, -2});
  // left has neither turn nor scale and stands at x = -10, so keeping world x at 10 takes a local
  // x of 20.
  ExpectNear(m.LocalPosition(), {20, 0, -2});
  ExpectNear(m.LossyScale(), {2, 2, 2});
  EXPECT_NEAR(m.EulerAngles().y, 90, 1e-3);

  // Without keepWorld the local values stay, and with no parent they become the world values.
  m.SetParent(nullptr, /*keepWorld=*/false);
  ExpectNear(m.Position(), {20, 0, -2});
}

TEST(Transform, AddingOrRemovingATransformInBetweenChangesTheChildren) {
  WorldScene w;
  engine::GameObject& root = w.Object("root", {1, 0, 0});
  engine::GameObject& mid = w.m.engine.CreateObject("mid", &root);
  Transform& leaf = *w.Object("leaf", {0, 0, 1}, &mid).GetComponent<Transform>();
  ExpectNear(leaf.Position(), {1, 0, 1});

  // No setter runs on root or leaf here; the arrival of a transform between them alone must make
  // the leaf's cached place stale.
  Transform& added = mid.AddComponent<Transform>(Vec3{0, 3, 0});
  ExpectNear(leaf.Position(), {1, 3, 1});
  added.Destroy();
  w.m.loop.Step();  // destroys happen at the end of the frame
  ExpectNear(leaf.Position(), {1, 0, 1});
}

TEST(Transform, WorldSettersLookAtAndMoves) {
  WorldScene w;
  engine::GameObject& parent = w.Object("parent", {2, 0, 0});
  parent.GetComponent<Transform>()->SetLocalEulerAngles({0, 90, 0});
  parent.GetComponent<Transform>()->SetLocalScale({2, 2, 2});
  Transform& t = *w.Object("t", {}, &parent).GetComponent<Transform>();

  // Solved through the parent's inverse: (5, 1, 7) less (2, 0, 0) is (3, 1, 7), turned back to
  // (-7, 1, 3) and halved to a local (-3.5, 0.5, 1.5).
  t.SetPosition({5, 1, 7});
  ExpectNear(t.Position(), {5, 1, 7});
  t.SetRotation(Quaternion::Euler({0, 30, 0}));
  EXPECT_NEAR(t.EulerAngles().y, 30, 1e-3);
  // The parent already turns by 90, so the local turn is 30 - 90 = -60, read back as 300.
  EXPECT_NEAR(t.LocalEulerAngles().y, 300, 1e-3);

  // From above, looking at the origin with +z up on the screen: the
  // top-down camera's turn.
  Transform& eye = *w.Object("eye", {0, 10, 0}).GetComponent<Transform>();
  eye.LookAt({0, 0, 0}, {0, 0, 1});
  ExpectNear(eye.Forward(), {0, -1, 0});
  ExpectNear(eye.Up(), {0, 0, 1});
  EXPECT_LT(Quaternion::Angle(eye.Rotation(), Quaternion::Euler({90, 0, 0})), 0.01f);
  eye.LookAt(eye.Position());  // nowhere to look: unchanged
  ExpectNear(eye.Forward(), {0, -1, 0});

  Transform& walker = *w.Object("walker").GetComponent<Transform>();
  walker.SetLocalEulerAngles({0, 90, 0});
  walker.Translate({0, 0, 2});  // forward, which is +x
  ExpectNear(walker.Position(), {2, 0, 0});
  walker.Translate({0, 0, 2}, Space::World);
  ExpectNear(walker.Position(), {2, 0, 2});
  walker.Rotate({0, 90, 0});
  ExpectNear(walker.Forward(), {0, 0, -1});
  // Turning about the world's x axis takes +z to -y, so the walker's -z forward goes to +y.
  walker.Rotate({90, 0, 0}, Space::World);
  ExpectNear(walker.Forward(), {0, 1, 0});
}

TEST(Transform, AParentScaledToNothingGivesNoNaN) {
  WorldScene w;
  engine::GameObject& flat = w.Object("flat", {1, 2, 3});
  flat.GetComponent<Transform>()->SetLocalScale({0, 0, 0});
  Transform& t = *w.Object("t", {4, 4, 4}, &flat).GetComponent<Transform>();
  ExpectNear(t.Position(), {1, 2, 3});
  // A zero scale has no inverse. The local position must still come out finite, here zero;
  // EXPECT_NEAR fails on NaN, so these checks catch one too.
  t.SetPosition({9, 9, 9});
  ExpectNear(t.LocalPosition(), {0, 0, 0});
}

TEST(Transform, TweensMoveAndTurnIt) {
  WorldScene w;
  tween::TweenManager tweens(w.m.engine);
  engine::GameObject& parent = w.Object("parent", {10, 0, 0});
  Transform& t = *w.Object("t", {0, 0, 0}, &parent).GetComponent<Transform>();
  // Linear easing makes the value at half the time exactly half the way: (2, 0, 1) and 45 degrees
  // after 0.5 of 1.0 seconds.
  tweens.LocalMove(t, {4, 0, 2}, 1.0).SetEase(tween::Ease::Linear);
  tweens.LocalRotate(t, {0, 90, 0}, 1.0).SetEase(tween::Ease::Linear);
  w.m.loop.Step(0.5);
  ExpectNear(t.LocalPosition(), {2, 0, 1});
  ExpectNear(t.Position(), {12, 0, 1});
  EXPECT_NEAR(t.EulerAngles().y, 45, 1e-2);
  w.m.loop.Step(0.5);
  ExpectNear(t.Position(), {14, 0, 2});
  ExpectNear(t.Forward(), {1, 0, 0});

  tweens.LocalMove(t, {0, 0, 0}, 1.0);
  w.m.loop.Step(0.5);
  // Destroying the parent takes its child t along while the move is only half done, so t must not
  // be used after the frames below.
  parent.Destroy();
  w.m.loop.Frames(3, 0.5);  // the tween ends with the target, never writing it
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace platform::world
