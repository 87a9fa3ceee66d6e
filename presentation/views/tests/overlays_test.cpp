// The bars and the number drawn over heroes and towers, built as the battle
// builds them.
#include "presentation/views/overlays.h"

#include <gtest/gtest.h>

#include "presentation/views/tests/view_scene.h"

#include <array>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/render/cairo_backend.h"
#include "platform/world/camera.h"
#include "platform/world/world_pass.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/transform.h"
#include "presentation/views/animators.h"
#include "presentation/views/shown_name.h"

namespace {

namespace world = platform::world;
namespace render = platform::render;
using platform::engine::GameObject;

constexpr double kFrame = 1.0 / 60;

struct Scene : WatchedScene {
  // Placed away from the origin, so the bars hang on a parent whose world position is not zero.
  GameObject& hero = Object("Hero", nullptr, {3, 4, 0});
  void Step(int frames = 1) { m.loop.Frames(frames, kFrame); }
  // The engine's shared tweens, the same set the views use, so a test can look up or end an
  // animation by its id.
  platform::tween::TweenManager& Tweens() { return platform::tween::EngineTweens::Of(m.engine).Tweens(); }
};

// How full a segment's fill is, 0..1 of its own range.
float Fraction(const SpriteSlider& s) { return (s.value() - s.minValue()) / (s.maxValue() - s.minValue()); }

world::MeshRenderer& Quad(GameObject& root, const std::string& path) {
  GameObject* o = root.FindChild(path);
  EXPECT_NE(o, nullptr) << path;
  return *o->GetComponent<world::MeshRenderer>();
}

// Sets the alpha to 1 so that two colours can be compared by hue alone.
render::Color Rgb(render::Color c) { return {c.r, c.g, c.b, 1}; }

// ---- readiness -------------------------------------------------------------

struct Readiness {
  const char* what;
  // The current tick, the tick the reload ends, the reload's length in ticks, and the bullets
  // already in hand.
  int32_t current, end, ticks, bullets;
  float expected;
};

TEST(AttackCooldownBarTest, HeroReadinessCountsBulletsAndTheReloadingOne) {
  // Readiness is bullets plus the finished share of the reload, over 3. With 15 of 60 ticks left
  // and no bullet that is 0.75 / 3 = 0.25. At the end tick the share is 1, so one bullet gives 2 /
  // 3; past it the share is 0. A reload with more ticks left than its length counts as 0, not
  // below.
  const Readiness cases[] = {
      {"no bullet, a quarter of the reload left", 45, 60, 60, 0, 0.25f},
      {"the bullet arriving this tick counts", 60, 60, 60, 1, 2.0f / 3},
      {"a full hand", 60, 60, 60, 2, 1},
      {"a reload just begun adds nothing", 0, 60, 60, 1, 1.0f / 3},
      {"past the end nothing arrives", 70, 60, 60, 0, 0},
      {"no reload length: an empty reload", 10, 60, 0, 1, 1.0f / 3},
      {"a reload longer than its length", 0, 90, 60, 0, 0},
  };
  for (const Readiness& c : cases) {
    EXPECT_NEAR(AttackCooldownBar::HeroReadiness(c.current, c.end, c.ticks, c.bullets), c.expected, 1e-6)
        << c.what;
  }
}

TEST(AttackCooldownBarTest, TowerReadinessIsTheReloadAlone) {
  // A tower has no bullets, so the reload's share is not divided: 15 of 60 ticks left gives 0.75.
  // With no reload length it is 0 before the end tick and 1 from there on. In the last case the
  // distance between the ticks does not fit 32 bits, and the answer must still be 0.
  const Readiness cases[] = {
      {"a quarter left", 45, 60, 60, 0, 0.75f},
      {"no reload length while reloading", 10, 60, 0, 0, 0},
      {"no reload length at the end", 60, 60, 0, 0, 1},
      {"no reload length past the end", 70, 60, 0, 0, 1},
      {"extreme ticks", INT32_MIN, INT32_MAX, INT32_MAX, 0, 0},
  };
  for (const Readiness& c : cases) {
    EXPECT_NEAR(AttackCooldownBar::TowerReadiness(c.current, c.end, c.ticks), c.expected, 1e-6) << c.what;
  }
}

TEST(AttackCooldownBarTest, SegmentsShowOneBulletEachAndTheNextFilling) {
  Scene s;
  AttackCooldownBar& bar = BuildAttackCooldownBar(s.m.engine, s.hero);
  ASSERT_EQ(bar.sliders.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Segment i covers the readiness from i / 3 to (i + 1) / 3, so one value given to all three
    // fills them one after another.
    EXPECT_FLOAT_EQ(bar.sliders[i].Get()->minValue(), static_cast<float>(i) / 3);
    EXPECT_FLOAT_EQ(bar.sliders[i].Get()->maxValue(), static_cast<float>(i + 1) / 3);
    EXPECT_FLOAT_EQ(Fraction(*bar.sliders[i].Get()), 1) << "a new bar is full";
  }

  // Readiness is 0.25 here, and 0.25 of the first segment's third is three quarters of that
  // segment.
  bar.ApplyChanges(45, 60, 60, 0);
  s.Step();
  EXPECT_NEAR(Fraction(*bar.sliders[0].Get()), 0.75f, 1e-5) << "the first segment three-quarters full";
  EXPECT_NEAR(Fraction(*bar.sliders[1].Get()), 0, 1e-5);
  EXPECT_NEAR(Fraction(*bar.sliders[2].Get()), 0, 1e-5);
  GameObject* fill = bar.Object().FindChild("Bar/Segment0/Fill");
  ASSERT_NE(fill, nullptr);
  // Read after a frame has run; the drawn width has to follow the slider's value.
  EXPECT_NEAR(fill->GetComponent<world::Transform>()->LocalScale().x, 0.75f, 1e-4) << "the fill is drawn so";

  // One bullet and one arriving make 2 / 3, which is exactly the upper end of the second segment.
  // The sliders are read without a step, so their values are set at once.
  bar.ApplyChanges(60, 60, 60, 1);
  EXPECT_NEAR(Fraction(*bar.sliders[0].Get()), 1, 1e-5);
  EXPECT_NEAR(Fraction(*bar.sliders[1].Get()), 1, 1e-5);
  EXPECT_NEAR(Fraction(*bar.sliders[2].Get()), 0, 1e-5);

  // Without a bullet count this is the tower's form, and with no reload length before the end tick
  // it reads 0.
  bar.ApplyChanges(10, 60, 0);
  for (const auto& slider : bar.sliders) EXPECT_NEAR(Fraction(*slider.Get()), 0, 1e-6) << "an empty tower bar";
}

TEST(AttackCooldownBarTest, MoreThanThreeSlidersLeaveTheRestSwitchedOff) {
  Scene s;
  GameObject& holder = s.Object("Template");
  // Off while the sliders are added, so that the bar is created with its list complete.
  holder.SetActive(false);
  GameObject& root = s.Object("Bar", &holder);
  auto& bar = root.AddComponent<AttackCooldownBar>();
  std::vector<SpriteSlider*> made;
  for (int i = 0; i < 4; ++i) {
    SpriteSlider& slider = s.Object("Segment" + std::to_string(i), &root).AddComponent<SpriteSlider>();
    made.push_back(&slider);
    bar.sliders.emplace_back(&slider);
  }
  EXPECT_FLOAT_EQ(made[0]->maxValue(), 1) << "nothing is set before the bar is created";
  holder.SetActive(true);
  // The ranges are thirds although four sliders were given: the number of segments is fixed and
  // the fourth is left over.
  EXPECT_FLOAT_EQ(made[0]->maxValue(), 1.0f / 3);
  EXPECT_FLOAT_EQ(made[2]->minValue(), 2.0f / 3);
  EXPECT_TRUE(made[2]->Object().ActiveSelf());
  EXPECT_FALSE(made[3]->Object().ActiveSelf());
}

TEST(AttackCooldownBarTest, ARefusedAttackLooksSoUntilABulletIsInHand) {
  Scene s;
  AttackCooldownBar& bar = BuildAttackCooldownBar(s.m.engine, s.hero);
  s.Step();
  // The segment's own quad is its empty part; the fill is a child of it.
  world::MeshRenderer& empty = Quad(bar.Object(), "Bar/Segment1");
  const render::Color normal = empty.Color();
  // The changer at index 1 belongs to Segment1, the quad looked at above.
  const ObjectColorChanger* changer = bar.emptyColorChangers[1].Get();
  ASSERT_NE(changer, nullptr);

  bar.ShowUnableToAttack();
  // The alpha is left out of the comparison, as only the hue has to be the changer's.
  EXPECT_EQ(Rgb(empty.Color()), (render::Color{changer->alternateColor.r, changer->alternateColor.g,
                                               changer->alternateColor.b, 1}));
  EXPECT_NE(empty.Color(), normal);
  ASSERT_NE(bar.barAnimator.Get(), nullptr);
  EXPECT_TRUE(bar.barAnimator.Get()->IsPlaying());

  // Half way through a reload with no bullet: a change arriving must not by itself clear the
  // refused look.
  bar.ApplyChanges(30, 60, 60, 0);
  EXPECT_NE(empty.Color(), normal) << "still no bullet: the look stays";
  EXPECT_TRUE(bar.barAnimator.Get()->IsPlaying());

  bar.ApplyChanges(60, 60, 60, 1);
  EXPECT_EQ(empty.Color(), normal);
  EXPECT_FALSE(bar.barAnimator.Get()->IsPlaying());

  bar.ShowUnableToAttack();
  // No bullet is in hand yet, but the current tick is the end tick, so the arriving one counts
  // just as it does for readiness.
  bar.ApplyChanges(60, 60, 60, 0);
  EXPECT_EQ(empty.Color(), normal) << "the bullet arriving this tick clears it too";
}

TEST(AttackCooldownBarTest, TheBlinkStopsByIdAndLeavesTheStartingColour) {
  Scene s;
  AttackCooldownBar& bar = BuildAttackCooldownBar(s.m.engine, s.hero);
  const std::string id = "heroBlinkAnimation7cooldown";
  // The id has to be given before the blink is played, as the blink runs under it and is found by
  // it.
  bar.Init(id);
  s.Step();
  world::MeshRenderer& fill = Quad(bar.Object(), "Bar/Segment2/Fill");
  const render::Color start = fill.Color();

  bar.PlayBlinkAnimation();
  // Played twice on purpose: the count returned by the kill below shows whether two blinks ran
  // side by side.
  bar.PlayBlinkAnimation();
  s.Step(10);
  EXPECT_NE(fill.Color(), start) << "blinking";
  EXPECT_TRUE(s.Tweens().IsTweening(id));

  // Another part of the view stops it by the id alone.
  EXPECT_EQ(s.Tweens().Kill(id, true), 1) << "playing again replaced the blink";
  EXPECT_EQ(fill.Color(), start);

  bar.PlayBlinkAnimation();
  // Stops the blink part way through, at three quarters of a second, where the colour may be
  // anywhere between its ends.
  s.Step(45);
  bar.StopBlinkAnimation();
  EXPECT_FALSE(s.Tweens().IsTweening(id));
  EXPECT_EQ(fill.Color(), start);

  bar.PlayBlinkAnimation();
  s.Step(5);
  // The tween lives in the engine and not in the bar, so it would go on under its id unless the
  // bar ended it.
  bar.Object().Destroy();
  s.Step();
  EXPECT_FALSE(s.Tweens().IsTweening(id)) << "destroying the bar ends its blink";
}

TEST(AttackCooldownBarTest, WithoutAColourChangerThereIsNoBlink) {
  Scene s;
  // Made bare, without sliders or changers, so there is nothing to blink and no tween may be
  // registered under the id.
  AttackCooldownBar& bar = s.Object("Bar").AddComponent<AttackCooldownBar>();
  bar.Init("tower-1tower-cooldown");
  bar.PlayBlinkAnimation();
  EXPECT_FALSE(s.Tweens().IsTweening("tower-1tower-cooldown"));
}

// ---- health bar ------------------------------------------------------------

TEST(HealthBarTest, ItIsInvisibleUntilGivenAnAlphaAndAlphaZeroHidesTheNumber) {
  Scene s;
  HealthBar& bar = BuildHealthBar(s.m.engine, s.hero, true);
  ASSERT_NE(bar.healthValue.Get(), nullptr);
  GameObject& number = bar.healthValue.Get()->Object();
  ASSERT_GE(bar.spriteRenderers.size(), 3u) << "back, empty and fill";
  // A new bar has alpha 0, so it stays unseen until SetAlpha is called.
  for (const auto& r : bar.spriteRenderers) EXPECT_EQ(world_colors::ColorOf(*r.Get()).a, 0);
  EXPECT_FALSE(number.ActiveSelf());

  // The relation is set before the alpha, to show that raising the alpha does not disturb the
  // colour chosen while the bar was unseen.
  bar.SetHeroRelation(ViewPlayerRelation::Myself);
  bar.SetAlpha(0.5f);
  for (const auto& r : bar.spriteRenderers) EXPECT_FLOAT_EQ(world_colors::ColorOf(*r.Get()).a, 0.5f);
  EXPECT_TRUE(number.ActiveSelf());
  EXPECT_FLOAT_EQ(bar.healthValue.Get()->Style().color.a, 0.5f);
  EXPECT_EQ(Rgb(world_colors::ColorOf(*bar.relationColouredSprite.Get())), render::Color::Rgb(0x51ff00))
      << "the colour stays with the alpha";

  bar.SetAlpha(0);
  EXPECT_FALSE(number.ActiveSelf());
  // The other way in: the field is written directly and then applied, and it must bring the number
  // back just as SetAlpha does.
  bar.currentAlpha = 1;
  bar.ApplyCurrentAlpha();
  EXPECT_TRUE(number.ActiveSelf());
  EXPECT_FLOAT_EQ(world_colors::ColorOf(*bar.spriteRenderers.front().Get()).a, 1);
}

TEST(HealthBarTest, TheRelationColoursTheFillAtTheBarsAlpha) {
  struct Case {
    ViewPlayerRelation relation;
    uint32_t rgb;
  };
  const Case cases[] = {{ViewPlayerRelation::Myself, 0x51ff00},
                        {ViewPlayerRelation::SameTeam, 0x00edff},
                        {ViewPlayerRelation::Enemy, 0xf44177},
                        {ViewPlayerRelation::None, 0xf44177}};
  Scene s;
  HealthBar& bar = BuildHealthBar(s.m.engine, s.hero, false);
  // Set before any relation, so each colour has to take on the bar's 0.25 instead of arriving
  // opaque.
  bar.SetAlpha(0.25f);
  for (const Case& c : cases) {
    // The same bar goes through all the cases, so each relation also has to replace the colour
    // before it; None looks like Enemy.
    bar.SetHeroRelation(c.relation);
    EXPECT_EQ(world_colors::ColorOf(*bar.relationColouredSprite.Get()), render::Color::Rgb(c.rgb, 0.25f))
        << static_cast<int>(c.relation);
  }
}

TEST(HealthBarTest, ChangesMoveTheFillAndTheNumber) {
  Scene s;
  HealthBar& bar = BuildHealthBar(s.m.engine, s.hero, true);
  // 300 of 400 is 0.75, which the fill's width has to show, while the number shows the health
  // itself.
  bar.ApplyChanges(300, 400);
  s.Step();
  EXPECT_EQ(bar.healthValue.Get()->Text(), "300");
  EXPECT_FLOAT_EQ(bar.slider.Get()->maxValue(), 400);
  GameObject* fill = bar.Object().FindChild("Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->GetComponent<world::Transform>()->LocalScale().x, 0.75f, 1e-4);
  EXPECT_TRUE(bar.IsDamaged());
  EXPECT_FALSE(bar.IsHealthDifferent(300));
  bar.ApplyChanges(400, 400);
  EXPECT_FALSE(bar.IsDamaged());
}

TEST(HealthBarTest, APopSwellsAndSettlesOnceAndEnablingEndsIt) {
  Scene s;
  HealthBar& bar = BuildHealthBar(s.m.engine, s.hero, false);
  world::Transform& place = *bar.Object().GetComponent<world::Transform>();
  s.Step();

  bar.PlayAnimation();
  ASSERT_TRUE(bar.isPlayingAnimation);
  // The first scale is read before any step, as PlayAnimation applies the pop's first frame at
  // once.
  std::vector<float> scales{place.LocalScale().x};
  for (int i = 0; i < 30 && bar.isPlayingAnimation; ++i) {
    if (i == 3) bar.PlayAnimation();  // ignored while one plays
    s.Step();
    // The step that ends the pop sets the scale back to 1, so it is left out of the falling
    // series.
    if (bar.isPlayingAnimation) scales.push_back(place.LocalScale().x);
  }
  EXPECT_NEAR(scales.front(), 1.4667f, 1e-3) << "about 1.5 on the first frame";
  EXPECT_NEAR(scales.back(), 1.08f, 0.02f) << "about 1.08 at a quarter second";
  // The scale has to fall on every frame; a pop restarted by the call at frame 3 would make it
  // jump up again.
  for (size_t i = 1; i < scales.size(); ++i) EXPECT_LT(scales[i], scales[i - 1]) << i;
  // The number of frames gives the pop's length, with a frame and a half of room for where its
  // ends fall.
  EXPECT_NEAR(static_cast<double>(scales.size()) * kFrame, HealthBar::kPopSeconds, 1.5 * kFrame)
      << "one pop, not two";
  EXPECT_FALSE(bar.isPlayingAnimation);
  EXPECT_FLOAT_EQ(place.LocalScale().x, 1);

  bar.PlayAnimation();
  s.Step(2);
  bar.Object().SetActive(false);
  // Asked for while the bar is off; after switching on, neither this pop nor the interrupted one
  // may be running.
  bar.PlayAnimation();
  bar.Object().SetActive(true);
  EXPECT_FALSE(bar.isPlayingAnimation);
  EXPECT_FLOAT_EQ(place.LocalScale().x, 1);
  s.Step(3);
  EXPECT_FLOAT_EQ(place.LocalScale().x, 1) << "no pop was left running";
}

// One frame of the scene drawn by a camera 150 pixels to the unit, centred
// over the bars.
struct Picture {
  static constexpr int kWidth = 300, kHeight = 300;
  platform::render::SheetRegistry sheets;
  platform::render::PangoText text;
  // Draws into an image in memory, which At then reads pixel by pixel.
  platform::render::CairoBackend backend{kWidth, kHeight, sheets, text};
  world::Camera* camera = nullptr;

  explicit Picture(Scene& s) {
    camera = &s.Object("Camera", nullptr, {3, 5.5f, -10}).AddComponent<world::Camera>(kWidth, kHeight);
    // The size is half the view's height, so 2 units fill the 300 pixels.
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor({0, 0, 0, 1});
  }
  // Draws the scene as it stands; step it first so that changed sliders have moved their fills.
  void Draw(Scene& s) {
    world::WorldPass pass(s.m.engine);
    platform::render::DrawList list;
    pass.DrawAll(list, kWidth, kHeight);
    backend.Draw(list);
  }
  // Red, green and blue of the pixel at a world point, 0..255.
  std::array<int, 3> At(world::Vec3 p) const {
    const render::Vec2 q = camera->WorldToScreen(p);
    const uint32_t argb = backend.Image().At(static_cast<int>(q.x), static_cast<int>(q.y));
    // The pixel is packed as alpha, red, green, blue from the top byte down, and the alpha is
    // dropped.
    return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
  }
};

TEST(HealthBarTest, TheBuiltBarDrawsItsFillFromTheLeftOverItsEmptyPart) {
  Scene s;
  Picture picture(s);
  HealthBar& bar = BuildHealthBar(s.m.engine, s.hero, false);
  s.Step();
  const world::Vec3 centre = bar.Object().GetComponent<world::Transform>()->Position();
  // Equally far left and right of the centre: at half health the left point lies on the fill and
  // the right one on the empty part.
  const world::Vec3 filled{centre.x - 0.3f, centre.y, 0};
  const world::Vec3 unfilled{centre.x + 0.3f, centre.y, 0};
  picture.Draw(s);
  EXPECT_EQ(picture.At(filled), (std::array<int, 3>{0, 0, 0})) << "invisible at first";

  bar.SetHeroRelation(ViewPlayerRelation::Myself);
  bar.ApplyChanges(50, 100);
  bar.SetAlpha(1);
  // Lets the fill take its new width before the picture is drawn.
  s.Step();
  picture.Draw(s);
  const std::array<int, 3> fill = picture.At(filled);
  // The watched player's colour is 0x51ff00, or 81, 255, 0; the limits leave room for shading and
  // blending.
  EXPECT_GT(fill[1], 190) << "the watched player's green";
  EXPECT_LT(fill[0], 90);
  EXPECT_LT(fill[2], 20);
  const std::array<int, 3> empty = picture.At(unfilled);
  EXPECT_LT(empty[1], 80) << "the empty part, not the fill";
  EXPECT_GT(empty[2], 40);
  // At 0.2 above the centre the point is clear of a bar that reaches only about 0.07 up, so the
  // background must show.
  EXPECT_EQ(picture.At({centre.x, centre.y + 0.2f, 0}), (std::array<int, 3>{0, 0, 0})) << "about 0.14 high";
}

// ---- damage number ---------------------------------------------------------

TEST(DamageViewTest, DamageIsRedHealingGreenAndTheNumberFadesAfterAboutASecond) {
  for (const bool isDamage : {true, false}) {
    Scene s;
    DamageView& view = BuildDamageView(s.m.engine, s.hero);
    world::TextRenderer& text = *view.text.Get();
    s.Step();
    view.Init(25, 1200, isDamage);
    const render::Color colour = isDamage ? render::Color{1, 0, 0, 1} : render::Color{0, 1, 0, 1};
    EXPECT_EQ(text.Text(), "25");
    EXPECT_EQ(text.Style().color, colour);

    double firstFade = -1;
    double t = kFrame;  // the first step ran at once
    // Gives up after 90 frames, 1.5 seconds, so that a number which never ended would fail the
    // test and not hang it.
    for (int i = 0; i < 90 && view.RunningTaskCount() > 0; ++i) {
      // Changes the number while the view runs; the text has to follow it without another Init.
      if (i == 10) view.numberToShow = 60;
      // Keeps only the first moment at which the alpha is below 1, which is when the fade begins.
      if (firstFade < 0 && text.Style().color.a < 1) firstFade = t;
      s.Step();
      t += kFrame;
    }
    EXPECT_NEAR(firstFade, 1.04, 0.02) << isDamage;
    EXPECT_EQ(text.Text(), "60") << "a later hit joins the number";
    EXPECT_EQ(Rgb(text.Style().color), colour);
    EXPECT_FLOAT_EQ(text.Style().color.a, 0);
    EXPECT_EQ(view.RunningTaskCount(), 0u);
    // The duration is 1200 milliseconds, and the task may end up to two frames either side of the
    // expected time.
    EXPECT_NEAR(t, 1.2 + kFrame, 2 * kFrame) << "it ends after its duration";
  }
}

TEST(DamageViewTest, TheNumberStandsOnePlusProgressAboveWhereItIsPut) {
  Scene s;
  DamageView& view = BuildDamageView(s.m.engine, s.hero);
  world::Transform& place = *view.Object().GetComponent<world::Transform>();
  s.Step();
  view.Init(5, 1000, true);
  // The first step runs inside Init, so one frame of the 1000 milliseconds is already counted: 1 +
  // 1/60.
  EXPECT_NEAR(place.LocalPosition().y, 1 + 1.0 / 60, 1e-4);
  // Put back on the target every frame, as the effect service does.
  for (int i = 0; i < 30; ++i) {
    // Wipes out the offset before each step; the view has to add its whole height again, which
    // after 31 frames in all is 1 + 31/60.
    place.SetLocalPosition({0, 0, 0});
    s.Step();
  }
  EXPECT_NEAR(place.LocalPosition().y, 1 + 31.0 / 60, 1e-3);
  // Left alone, it does not climb frame by frame.
  s.Step(6);
  // Six more frames without a reset give 37/60. Had the offset been added to the last place each
  // time, the number would stand several units higher.
  EXPECT_NEAR(place.LocalPosition().y, 1 + 37.0 / 60, 1e-3);
  EXPECT_FLOAT_EQ(place.LocalPosition().x, 0);
}

TEST(DamageViewTest, InitReprimesAPooledNumberAndWithoutATextNothingRuns) {
  Scene s;
  DamageView& view = BuildDamageView(s.m.engine, s.hero);
  world::TextRenderer& text = *view.text.Get();
  s.Step();
  view.Init(10, 1200, true);
  // 70 frames are about 1.17 seconds: the fade has begun but the 1.2 seconds are not over, so the
  // number goes back half faded.
  s.Step(70);
  ASSERT_LT(text.Style().color.a, 1);
  view.Object().SetActive(false);  // back in the pool
  // Init alone has to switch the object on, restore the full alpha, change the colour and leave
  // just one task running.
  view.Init(3, 1200, false);
  EXPECT_TRUE(view.Object().ActiveSelf());
  EXPECT_EQ(text.Style().color, (render::Color{0, 1, 0, 1}));
  EXPECT_EQ(view.RunningTaskCount(), 1u);

  DamageView& bare = s.Object("Bare").AddComponent<DamageView>();
  // With no text to draw on, the number is still stored but no task is started.
  bare.Init(1, 1200, true);
  EXPECT_EQ(bare.numberToShow, 1);
  EXPECT_EQ(bare.RunningTaskCount(), 0u);
}

// Names over heroes standing together: the lowest keeps its place, a name
// it would cover goes just above it, and names clear of each other stay.
TEST(PlayerNameSpacingTest, ANameThatWouldCoverAnotherGoesJustAboveIt) {
  using R = render::Rect;
  constexpr float g = PlayerNameSpacing::kGap;
  // The y axis points down, so the lowest name has the largest y. With tops at 100 and 110 and a
  // height of 20, the upper box has to end 2 above 110, at 108; its top goes to 88, a lift of 12.
  // In the heap 110 stays, 105 goes to 88 and 100 goes on to 66, lifts of 17 and 34. Boxes that
  // merely touch do not count as covering.
  const struct Case {
    const char* name;
    std::vector<R> boxes;
    std::vector<float> lifts;
  } cases[] = {
      {"apart", {{0, 100, 60, 20}, {100, 104, 60, 20}}, {0, 0}},
      {"side by side, one higher", {{0, 100, 60, 20}, {30, 110, 60, 20}}, {20 + g - 10, 0}},
      {"on one spot, the first given stays", {{0, 100, 60, 20}, {0, 100, 60, 20}}, {0, 20 + g}},
      {"three in a heap", {{0, 100, 60, 20}, {10, 105, 60, 20}, {20, 110, 60, 20}},
       {2 * (20 + g) - 10, 20 + g - 5, 0}},
      {"touching edges", {{0, 100, 60, 20}, {60, 100, 60, 20}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> lifts = PlayerNameSpacing::Lifts(c.boxes);
    // Stops here on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(lifts.size(), c.lifts.size());
    for (size_t i = 0; i < lifts.size(); ++i) EXPECT_FLOAT_EQ(lifts[i], c.lifts[i]) << i;
  }
}

}  // namespace
