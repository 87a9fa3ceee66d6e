/*
 * Checks screen fades by stepping the engine in frames of fixed length and comparing the alpha of
 * a canvas group and its mesh materials with the expected curve. The fixture builds a screen, a
 * test starts an opening or closing fade on it, and the callback counters show whether the fade
 * ran to its end. Fades on different screens affect each other: starting one stops the one that is
 * running.
 */
#include "ui/dialogs/transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/render/material.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_scene.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;

// 0.5 s is 32 frames of 1/64 s, exact on the clock.
constexpr double kFrame = 1.0 / 64;

class FakeMesh final : public platform::engine::Component, public IFadableUIMesh {
 public:
  platform::render::Material* FadeMaterial() override { return &material; }
  // Empty until a fade first writes the property, which tells an untouched mesh from one faded to
  // 0.
  std::optional<float> Alpha() const { return material.GetFloat(kAlphaProperty); }
  platform::render::Material material;
};

// Fast at first, slow at the end: at half time it is 1 - 0.5^3 = 0.875.
float OutCubic(double t) { return static_cast<float>(1 - std::pow(1 - t, 3)); }

struct TransitionTest : ::testing::Test {
  // A screen with a group and meshes under it: two shown, one hidden.
  TransitionUI& NewScreen(const char* name) {
    GameObject& screen = scene.Add(name, nullptr, {0, 0}, {640, 360}).Object();
    ui::CanvasGroup& group = screen.AddComponent<ui::CanvasGroup>();
    TransitionUI& t = screen.AddComponent<TransitionUI>();
    t.canvasGroup = &group;
    // The list describes the newest screen only; building a second one drops the pointers to the
    // first one's meshes.
    meshes.clear();
    for (const char* m : {"Hero", "Boss", "Hidden"}) {
      meshes.push_back(&scene.Add(m, &screen, {0, 0}, {100, 100}).Object().AddComponent<FakeMesh>());
    }
    // Hidden before any fade starts, so it is inactive when the meshes are collected.
    meshes[2]->Object().SetActive(false);
    return t;
  }
  static float AlphaOf(const TransitionUI& t) { return t.canvasGroup.Get()->Alpha(); }

  platform::ui::testing::UiScene scene;
  void Step(int frames) { scene.m.loop.Frames(frames, kFrame); }
  std::vector<FakeMesh*> meshes;
};

TEST_F(TransitionTest, OpeningFadesTheGroupAndItsShownMeshesInWithOutCubicThenCalls) {
  TransitionUI& t = NewScreen("Result");
  Step(1);
  int calls = 0;
  t.PlayOpenAnimation([&] { ++calls; });
  EXPECT_EQ(AlphaOf(t), 0);
  ASSERT_EQ(t.listMeshes.size(), 2u);
  // The group gets its start value at once, but the meshes are first written on a later frame.
  EXPECT_FALSE(meshes[0]->Alpha().has_value());

  Step(16);
  EXPECT_NEAR(AlphaOf(t), OutCubic(0.5), 1e-5);
  EXPECT_NEAR(meshes[0]->Alpha().value_or(-1), AlphaOf(t), 1e-6);
  EXPECT_NEAR(meshes[1]->Alpha().value_or(-1), AlphaOf(t), 1e-6);
  EXPECT_FALSE(meshes[2]->Alpha().has_value());
  EXPECT_EQ(calls, 0);

  // This makes 31 of the 32 frames, so the fade must still be short of its end; the next frame
  // completes it.
  Step(15);
  EXPECT_LT(AlphaOf(t), 1);
  EXPECT_EQ(calls, 0);
  Step(1);
  EXPECT_EQ(AlphaOf(t), 1);
  EXPECT_EQ(meshes[0]->Alpha(), 1.0f);
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_EQ(calls, 1);

  // The meshes were collected once: one shown since, or one gone, changes
  // nothing, and closing ends at 0 without a callback.
  meshes[2]->Object().SetActive(true);
  meshes[1]->Object().Destroy();
  Step(1);
  t.PlayCloseAnimation(nullptr);
  EXPECT_EQ(AlphaOf(t), 1);
  Step(16);
  // Closing runs the same curve downwards: 1 - 0.875 = 0.125 at half time.
  EXPECT_NEAR(AlphaOf(t), 1 - OutCubic(0.5), 1e-5);
  Step(16);
  EXPECT_EQ(AlphaOf(t), 0);
  EXPECT_EQ(meshes[0]->Alpha(), 0.0f);
  EXPECT_FALSE(meshes[2]->Alpha().has_value());
}

TEST_F(TransitionTest, ASecondTransitionAnywhereStopsTheFirstWhereItWasWithoutItsCallback) {
  TransitionUI& first = NewScreen("Result");
  TransitionUI& second = NewScreen("Shop");
  int firstCalls = 0, secondCalls = 0;
  first.PlayOpenAnimation([&] { ++firstCalls; });
  Step(8);
  // A quarter of the way in, about 1 - 0.75^3 = 0.578, clearly between both ends.
  const float stopped = AlphaOf(first);
  ASSERT_GT(stopped, 0);
  ASSERT_LT(stopped, 1);

  second.PlayCloseAnimation([&] { ++secondCalls; });
  // More than the 32 frames of a fade, so the second one has ended and the first would have too,
  // had it not been stopped.
  Step(40);
  EXPECT_EQ(AlphaOf(first), stopped);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(AlphaOf(second), 0);
  EXPECT_EQ(secondCalls, 1);

  // Again on the same screen: the new fade starts from its own start value.
  first.PlayOpenAnimation([&] { ++firstCalls; });
  Step(4);
  first.PlayCloseAnimation(nullptr);
  // The opening had only reached about 0.33, yet closing jumps to 1 before it fades.
  EXPECT_EQ(AlphaOf(first), 1);
  Step(40);
  EXPECT_EQ(AlphaOf(first), 0);
  EXPECT_EQ(firstCalls, 0);
}

TEST_F(TransitionTest, AScreenClosedDuringItsTransitionEndsItQuietly) {
  TransitionUI& t = NewScreen("Result");
  int calls = 0;
  t.PlayOpenAnimation([&] { ++calls; });
  Step(4);
  t.Object().Destroy();
  Step(40);
  EXPECT_EQ(calls, 0);
  // The tween itself must be gone as well, not only its callback.
  EXPECT_FALSE(platform::tween::EngineTweens::Of(scene.m.engine).Tweens().IsTweening(TransitionUI::kTweenId));
}

}  // namespace
