// Team colours, the world colour changer, sorting layers and the small
// animators of the battle templates.
#include "presentation/views/animators.h"

#include <gtest/gtest.h>

#include "presentation/views/tests/view_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/players.h"
#include "platform/engine/main_loop.h"
#include "platform/render/material.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/testing/ui_scene.h"
#include "platform/world/skinned_renderer.h"
#include "platform/world/transform.h"
#include "ui/animation/ui_random.h"

namespace {

namespace world = platform::world;
namespace render = platform::render;
using platform::engine::GameObject;
using Color = platform::ui::Color;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

struct Scene : WatchedScene {
  // Switched off, so that components added to it are created on Show.
  GameObject& Template(const std::string& name) {
    GameObject& o = Object(name);
    o.SetActive(false);
    return o;
  }
  // Each frame advances the loop by `seconds`, so a test can also take one long frame to land
  // exactly on an interval.
  void Step(int frames = 1, double seconds = 1.0 / 60) { m.loop.Frames(frames, seconds); }
  platform::tween::TweenManager& Tweens() { return platform::tween::EngineTweens::Of(m.engine).Tweens(); }
};

// The material carries just the one property, so a check shows which property the changer wrote.
std::shared_ptr<render::Material> MaterialWith(const std::string& property, render::Color c) {
  auto m = std::make_shared<render::Material>();
  m->SetColor(property, c);
  return m;
}

// ---- MeshColorChanger ------------------------------------------------------

TEST(MeshColorChangerTest, ResetGoesBackToTheFirstRendererAddedAfterCreation) {
  // The changer is created before it has any renderer, the way an effect is filled in afterwards.
  // White is stored for want of anything better, and the first Add has to replace it while the
  // second must not.
  Scene s;
  GameObject& effect = s.Object("Effect");
  auto& changer = effect.AddComponent<MeshColorChanger>();
  ASSERT_TRUE(changer.originalColorStored);
  EXPECT_EQ(changer.originalColor, Color::White()) << "nothing to read at creation";

  auto& first = s.Object("First", &effect).AddComponent<world::ParticleRenderer>();
  // The two renderers start with different colours, red and green, so the stored original tells
  // which of them was read.
  first.SetMaterial(MaterialWith("_TintColor", {1, 0, 0, 1}));
  auto& second = s.Object("Second", &effect).AddComponent<world::MeshRenderer>();
  second.SetMaterial(MaterialWith("_TintColor", {0, 1, 0, 1}));
  changer.Add(&first);
  changer.Add(&second);
  EXPECT_EQ(changer.originalColor, kRed) << "the first renderer's colour, not the second's";

  changer.ChangeColor(kBlue);
  EXPECT_EQ(first.GetMaterial()->GetColor("_TintColor"), (render::Color{0, 0, 1, 1}));
  EXPECT_EQ(second.GetMaterial()->GetColor("_TintColor"), (render::Color{0, 0, 1, 1}));
  changer.ResetColor();
  EXPECT_EQ(changer.GetCurrentColor(), kRed);
  // The second renderer began green but goes back to red: there is one original colour for all
  // targets, not one for each.
  EXPECT_EQ(second.GetMaterial()->GetColor("_TintColor"), (render::Color{1, 0, 0, 1}));
}

TEST(MeshColorChangerTest, EveryRendererKindIsReachedThroughItsMaterialOrItsOwnColour) {
  Scene s;
  GameObject& root = s.Object("Model");
  std::vector<world::WorldRenderer*> renderers;
  auto& sprite = s.Object("Sprite", &root).AddComponent<world::SpriteRenderer>();
  sprite.SetMaterial(MaterialWith("_Color", {}));
  auto& mesh = s.Object("Mesh", &root).AddComponent<world::MeshRenderer>();
  mesh.SetMaterial(MaterialWith("_Color", {}));
  auto& skinned = s.Object("Skinned", &root).AddComponent<world::SkinnedMeshRenderer>();
  skinned.SetMaterial(MaterialWith("_Color", {}));
  auto& particles = s.Object("Particles", &root).AddComponent<world::ParticleRenderer>();
  particles.SetMaterial(MaterialWith("_Color", {}));
  // Has no material at all, so the changer has to fall back to the renderer's own colour.
  auto& plain = s.Object("Plain", &root).AddComponent<world::MeshRenderer>();
  // Has a material whose only colour is under a name the changer does not use.
  auto& neither = s.Object("Neither", &root).AddComponent<world::MeshRenderer>();
  auto other = std::make_shared<render::Material>();
  other->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
  neither.SetMaterial(other);

  auto& changer = root.AddComponent<MeshColorChanger>();
  changer.SetTargets({&sprite, &mesh, &skinned, &particles, &plain, &neither});
  changer.ChangeColor({0.2f, 0.4f, 0.6f, 1});
  // Comes after the colour change to show that only the alpha is replaced: (0.2, 0.4, 0.6, 1) has
  // to become (0.2, 0.4, 0.6, 0.5).
  changer.SetAlpha(0.5f);
  const render::Color want{0.2f, 0.4f, 0.6f, 0.5f};
  for (world::WorldRenderer* r : {static_cast<world::WorldRenderer*>(&sprite), static_cast<world::WorldRenderer*>(&mesh),
                                  static_cast<world::WorldRenderer*>(&skinned),
                                  static_cast<world::WorldRenderer*>(&particles)}) {
    EXPECT_EQ(world_colors::MaterialOf(*r)->GetColor("_Color"), want) << r->Object().Name();
  }
  EXPECT_EQ(plain.Color(), want) << "no material: the renderer's own colour";
  // Setting a colour would have added the property, so its absence proves that nothing was
  // written.
  EXPECT_FALSE(other->HasProperty("_Color")) << "a material with neither property is left alone";
  EXPECT_EQ(other->GetColor("_Tint"), (render::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(changer.Alpha(), 0.5f);
}

TEST(MeshColorChangerTest, WithoutRenderersItReadsWhiteAndGoneRenderersAreSkipped) {
  Scene s;
  GameObject& root = s.Object("Root");
  auto& changer = root.AddComponent<MeshColorChanger>();
  EXPECT_EQ(changer.GetCurrentColor(), Color::White());
  GameObject& gone = s.Object("Gone", &root);
  auto& r = gone.AddComponent<world::MeshRenderer>();
  auto& kept = s.Object("Kept", &root).AddComponent<world::MeshRenderer>();
  kept.SetColor({0, 1, 0, 1});
  // The renderer that will go is added first, so that reading the current colour has to get past
  // it to the one that is kept.
  changer.Add(&r);
  changer.Add(&kept);
  gone.Destroy();
  // Destroy takes effect at the end of the frame, so a step is needed before the renderer is
  // really gone.
  s.Step();
  EXPECT_EQ(changer.GetCurrentColor(), (Color{0, 1, 0, 1}));
  // Writing has to pass over the dead target as well as reading.
  changer.ChangeColor(kRed);
  EXPECT_EQ(kept.Color(), (render::Color{1, 0, 0, 1}));
}

// ---- TeamColorSetter -------------------------------------------------------

TEST(TeamColorSetterTest, AutomaticColoursApplyAtCreationAndNoneLeavesThemAlone) {
  struct Case {
    AutoTeamColorMode mode;
    Color expected;
  };
  // A grey that matches neither team, so that the None case can tell "left alone" from "coloured".
  const Color start{0.3f, 0.3f, 0.3f, 1};
  const Case cases[] = {{AutoTeamColorMode::None, start},
                        {AutoTeamColorMode::Ally, Color{0x29 / 255.0f, 0xAB / 255.0f, 0xE2 / 255.0f, 1}},
                        {AutoTeamColorMode::Enemy, Color{0xC1 / 255.0f, 0x27 / 255.0f, 0x2D / 255.0f, 1}}};
  for (const Case& c : cases) {
    // A fresh scene for each mode, because the automatic colour is applied when the setter is
    // created, which happens once per object.
    platform::ui::testing::UiScene s;
    GameObject& t = s.Add("KillReport", nullptr, {0, 0}, {400, 60}).Object();
    // Off while the elements and the mode are filled in; the setter has to find them complete when
    // it is created.
    t.SetActive(false);
    auto& image = s.AddImage("Frame", &t, {0, 0}, {400, 60});
    auto& label = s.Add("Name", &t, {0, 0}, {200, 40}).Object().AddComponent<platform::ui::Label>();
    image.SetColor(start);
    label.SetColor(start);
    auto& setter = t.AddComponent<TeamColorSetter>();
    setter.teamColoredElements.emplace_back(&image);
    setter.teamColoredText.emplace_back(&label);
    setter.automaticColor = c.mode;
    // Creates the setter, and with it applies the colour; no SetColors call is made here.
    t.SetActive(true);
    EXPECT_EQ(image.GetColor(), c.expected) << static_cast<int>(c.mode);
    EXPECT_EQ(label.GetColor(), c.expected) << static_cast<int>(c.mode);
  }
}

TEST(TeamColorSetterTest, APlayersColourComesFromTheGivenSourceAndNothingWithoutOne) {
  platform::ui::testing::UiScene s;
  GameObject& o = s.Add("Row", nullptr, {0, 0}, {400, 60}).Object();
  auto& label = s.Add("Name", &o, {0, 0}, {200, 40}).Object().AddComponent<platform::ui::Label>();
  // Blue is what must survive the first SetColors and what the source must then replace.
  label.SetColor(kBlue);
  auto& setter = o.AddComponent<TeamColorSetter>();
  setter.teamColoredText.emplace_back(&label);
  trelk::model::BattlePlayerInitTO player;
  player.mappedPlayerId = 3;

  setter.SetColors(player);
  EXPECT_EQ(label.GetColor(), kBlue) << "neither a source nor a battle";

  // Answers red for player 3 and white for others, so a red label also proves that the setter
  // handed on the player it was given.
  setter.playerColor = [](const trelk::model::BattlePlayerInitTO& p) {
    return p.mappedPlayerId == 3 ? kRed : Color::White();
  };
  setter.SetColors(player);
  EXPECT_EQ(label.GetColor(), kRed);
}

// ---- MeshSortingOrder ------------------------------------------------------

TEST(MeshSortingOrderTest, TheLayerIsTakenByNameAtCreation) {
  Scene s;
  GameObject& t = s.Template("CastArea");
  auto& mesh = t.AddComponent<world::MeshRenderer>();
  auto& sorting = t.AddComponent<MeshSortingOrder>();
  sorting.layerName = "UI";
  sorting.order = 7;
  // The layer and order are set before this point because creation is when they are first applied.
  t.SetActive(true);
  EXPECT_EQ(mesh.SortingLayer(), SortingLayers::kUI);
  EXPECT_EQ(mesh.SortingOrder(), 7);
  // A name that matches no layer falls back to the default one rather than keeping the UI layer
  // set before.
  sorting.layerName = "Unknown";
  sorting.UpdateSortingOrder();
  EXPECT_EQ(mesh.SortingLayer(), SortingLayers::kDefault);

  GameObject& bare = s.Object("Bare");
  // Without a renderer on the object the update has to do nothing and leave `rend` empty.
  bare.AddComponent<MeshSortingOrder>().UpdateSortingOrder();
  EXPECT_EQ(bare.GetComponent<MeshSortingOrder>()->rend.Get(), nullptr);
}

// ---- SpriteScalator --------------------------------------------------------

TEST(SpriteScalatorTest, ItPulsesBetweenItsBoundsStepByStep) {
  Scene s;
  GameObject& t = s.Template("Glow");
  world::Transform& place = *t.GetComponent<world::Transform>();
  // The depth differs from the other two so that a pulse which scaled it too would show.
  place.SetLocalScale({1, 1, 2});
  auto& pulse = t.AddComponent<SpriteScalator>();
  // Quarters and eighths are exact in binary, so the scales can be compared for equality and each
  // frame lands on one interval.
  pulse.scaleIncrement = 0.25f;
  pulse.scaleMaximum = 1.5f;
  pulse.scaleMinimum = 1;
  pulse.scaleInterval = 0.125f;
  t.SetActive(true);

  // The first step is taken on activation, so the list opens at 1.25 and not at 1. Five intervals
  // follow: up to 1.5, down through 1.25 to 1.0, then up again to 1.5.
  std::vector<float> seen{place.LocalScale().x};
  for (int i = 0; i < 5; ++i) {
    s.Step(1, 0.125);
    seen.push_back(place.LocalScale().x);
  }
  EXPECT_EQ(seen, (std::vector<float>{1.25f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f}));
  EXPECT_FLOAT_EQ(place.LocalScale().y, 1.5f);
  EXPECT_FLOAT_EQ(place.LocalScale().z, 2) << "the depth scale is kept";

  // The pulse stands at its maximum of 1.5 here, so the step taken on switching back on goes down
  // to 1.25.
  t.SetActive(false);
  t.SetActive(true);  // starts again at once, going on from where it was
  EXPECT_FLOAT_EQ(place.LocalScale().x, 1.25f);
  // A start takes its step at once, here from 1.25 down to 1.0, and must not leave the earlier
  // pulse running beside it.
  pulse.StartScaling();
  EXPECT_EQ(pulse.RunningTaskCount(), 1u) << "a new start replaces the running pulse";
  EXPECT_FLOAT_EQ(place.LocalScale().x, 1.0f);
  pulse.StopScaling();
  // Three more intervals would have moved the scale had any pulse survived the stop.
  s.Step(3, 0.125);
  EXPECT_FLOAT_EQ(place.LocalScale().x, 1.0f);
}

// ---- CollideDizzyRotator ---------------------------------------------------

TEST(CollideDizzyRotatorTest, TheMarkAppearsAfterHalfASecondThenSpins) {
  Scene s;
  // Placed away from the origin, so that turning about anything but its own centre would move it.
  GameObject& mark = s.Object("Dizzy", nullptr, {2, 3, 0});
  auto& sprite = mark.AddComponent<world::SpriteRenderer>("Effects", "dizzy");
  auto& dizzy = mark.AddComponent<CollideDizzyRotator>();
  dizzy.meshRenderer = &sprite;
  world::Transform& place = *mark.GetComponent<world::Transform>();

  // A disabled sprite counts as not visible, and then StartRotation must leave no task behind.
  sprite.SetEnabled(false);
  dizzy.StartRotation();
  EXPECT_EQ(dizzy.RunningTaskCount(), 0u) << "not visible: no start";
  sprite.SetEnabled(true);

  dizzy.StartRotation();
  EXPECT_FALSE(sprite.Enabled());
  // 29 frames are about 0.483 seconds, just short of the delay; the two that follow make about
  // 0.517, just past it.
  s.Step(29);
  EXPECT_FALSE(sprite.Enabled());
  s.Step(2);
  EXPECT_TRUE(sprite.Enabled());
  const float before = place.EulerAngles().z;
  s.Step(2);
  // Adding 360 before the remainder keeps the difference positive when the angle wraps: from 350
  // to 20 is -330, which becomes 30.
  EXPECT_NEAR(std::fmod(place.EulerAngles().z - before + 360, 360), 30, 1e-3) << "15 degrees a frame";
  EXPECT_NEAR(place.Position().x, 2, 1e-5) << "about its own position";

  // Stopped while still hidden, it is shown again so the next start finds it.
  dizzy.StartRotation();
  // Five frames are well inside the half second, so the mark is stopped while still hidden. Left
  // disabled, it would fail the visibility check of the next start.
  s.Step(5);
  ASSERT_FALSE(sprite.Enabled());
  dizzy.StopRotation();
  EXPECT_TRUE(sprite.Enabled());
  mark.SetActive(false);
  mark.SetActive(true);
  dizzy.StartRotation();
  s.Step(2);
  // Stops the mark through its object instead of StopRotation; the sprite must be enabled again
  // here too.
  mark.SetActive(false);
  EXPECT_TRUE(sprite.Enabled()) << "switching the mark off ends the spin the same way";
}

TEST(CollideDizzyRotatorTest, StartOnEnableFollowsTheObject) {
  Scene s;
  GameObject& t = s.Template("Dizzy");
  auto& sprite = t.AddComponent<world::SpriteRenderer>("Effects", "dizzy");
  auto& dizzy = t.AddComponent<CollideDizzyRotator>();
  dizzy.meshRenderer = &sprite;
  // Set while the object is off, so that the very first activation already starts the task.
  dizzy.startOnEnable = true;
  t.SetActive(true);
  EXPECT_EQ(dizzy.RunningTaskCount(), 1u);
  t.SetActive(false);
  EXPECT_EQ(dizzy.RunningTaskCount(), 0u);
}

// ---- RotatorConstant -------------------------------------------------------

TEST(RotatorConstantTest, ItTurnsAtItsSpeedFromARandomStart) {
  Scene s;
  // A fixed seed makes the random starting angle repeatable, which the second half of the test
  // needs.
  UiRandom::Seed(11);
  GameObject& t = s.Template("Spinner");
  auto& spin = t.AddComponent<RotatorConstant>();
  spin.degreesPerSecond = 90;
  t.SetActive(true);
  world::Transform& place = *t.GetComponent<world::Transform>();
  const world::Vec3 start = place.LocalEulerAngles();
  // Only the turn about z is random; a tilt about x or y would show here.
  EXPECT_NEAR(start.x, 0, 1e-3);
  EXPECT_NEAR(start.y, 0, 1e-3);

  s.Step(1, 0.5);
  // 90 degrees a second over one frame of half a second is 45, measured from the random start.
  EXPECT_NEAR(std::fmod(place.LocalEulerAngles().z - start.z + 360, 360), 45, 0.05);

  // The same seed gives the same draw, and a speed of 0 leaves the second object at its starting
  // angle, so the two starts can be compared.
  UiRandom::Seed(11);
  GameObject& again = s.Template("Again");
  again.AddComponent<RotatorConstant>().degreesPerSecond = 0;
  again.SetActive(true);
  EXPECT_NEAR(again.GetComponent<world::Transform>()->LocalEulerAngles().z, start.z, 1e-3)
      << "the start angle is the look's own random draw";
}

// ---- ArrowAnimation --------------------------------------------------------

TEST(ArrowAnimationTest, PlayingTwiceRunsOneAnimationFromTheRestingPlace) {
  Scene s;
  GameObject& t = s.Template("TutorialTarget");
  // The arrow rests at a height of 1, not 0, so that a target taken as an offset can be told from
  // one taken as a height.
  GameObject& arrowObject = s.Object("Arrow", &t, {0, 1, 0});
  auto& arrow = t.AddComponent<ArrowAnimation>();
  arrow.arrow = arrowObject.GetComponent<world::Transform>();
  arrow.YTarget = 2;
  world::Transform& place = *arrow.arrow.Get();
  // Starts the animation under the default name, which the renaming below leaves behind.
  t.SetActive(true);
  EXPECT_TRUE(arrow.IsPlaying()) << "played when enabled";

  // The hero view gives the arrow its own id and plays it.
  arrow.animationName += "7";
  // The name changed while an animation ran under the old one; playing must end that one too, or
  // two would move the same arrow.
  arrow.PlayAnimation();
  EXPECT_FALSE(s.Tweens().IsTweening("tutorial_arrow_animation"));
  // Takes the arrow off its resting place, so that a second start which took the current place for
  // rest would drift.
  s.Step(10);
  arrow.PlayAnimation();
  EXPECT_FLOAT_EQ(place.LocalPosition().y, 1) << "back at rest before it starts again";
  float low = 10, high = -10;
  // 120 frames are 2 seconds, and the lowest and highest places seen in them bound the movement.
  for (int i = 0; i < 120; ++i) {
    s.Step();
    low = std::min(low, place.LocalPosition().y);
    high = std::max(high, place.LocalPosition().y);
  }
  EXPECT_GE(low, 1 - 1e-4f);
  // Rest at 1 plus a YTarget of 2 gives 3; stacked or drifting animations would go past it.
  EXPECT_NEAR(high, 3, 0.05f) << "no drift, no stacking";
  // The count of 1 shows that a single animation runs under the new name, and ending it from
  // outside also has to put the arrow back.
  EXPECT_EQ(s.Tweens().Kill("tutorial_arrow_animation7"), 1);
  EXPECT_FLOAT_EQ(place.LocalPosition().y, 1);

  arrow.PlayAnimation();
  s.Step(7);
  // Switching the object off in mid-flight has to end the animation and restore the resting place
  // as well.
  t.SetActive(false);
  EXPECT_FALSE(arrow.IsPlaying());
  EXPECT_FLOAT_EQ(place.LocalPosition().y, 1);
}

}  // namespace
