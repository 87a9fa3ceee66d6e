// The aim area's sizes, reach, colours and smoothing, and the tutorial
// marker's pulse, on a hero stand-in away from the world's origin.
#include "presentation/views/spell_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gameconfig/spell_templates.h"
#include "platform/engine/templates.h"
#include "platform/render/mesh.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/animators.h"
#include "presentation/views/tests/view_scene.h"
#include "ui/dialogs/template_pool.h"

namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::render::Color;
using platform::world::Transform;
using platform::world::Vec3;
using SpellTemplate = trelk::gameconfig::spells::UnknownSpellTemplate;

// Positions expected below are offsets from this point, so a result worked out from the world's
// origin instead would be 10 or 20 units off and fail.
constexpr Vec3 kHero{10, 20, 0};

// One white triangle stands in for a spell's look. The object's name matters: the test that
// prepares the area twice counts the children called "Look".
GameObject& FlatLook(Engine& engine, GameObject* parent) {
  GameObject& o = engine.CreateObject("Look", parent);
  o.AddComponent<Transform>();
  auto mesh = std::make_shared<platform::render::Mesh>();
  mesh->positions = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
  mesh->colors.assign(3, {1, 1, 1, 1});
  mesh->indices = {0, 1, 2};
  o.AddComponent<platform::world::MeshRenderer>().SetMesh(mesh);
  return o;
}

// The hero holds the area and the area holds the reach ring, so moving or turning the area's
// object carries the ring along. The members are built in the order written: the source needs the
// registry and the pool needs the source.
struct AreaScene : WatchedScene {
  platform::engine::TemplateRegistry registry;
  RegistryTemplateSource source{registry};
  TemplatePool pool{m.engine, source};
  GameObject* hero = nullptr;
  SpellCastAreaView* area = nullptr;
  Transform* ring = nullptr;
  MeshColorChanger* ringColour = nullptr;

  AreaScene() {
    // Spells ask for plain "Look", while the template is registered under its folder, so a look
    // that appears also shows that the view found the folder.
    registry.Register("World/Spells/Look", FlatLook);
    hero = &Object("Hero", nullptr, kHero);
    GameObject& holder = Object("SpellCastArea", hero);
    area = &holder.AddComponent<SpellCastAreaView>();
    GameObject& reach = Object("AimDistance", &holder);
    auto& r = reach.AddComponent<platform::world::MeshRenderer>();
    r.SetColor({1, 1, 1, 1});
    ringColour = &reach.AddComponent<MeshColorChanger>();
    ringColour->Add(&r);
    // Red marks the ring while the spell would not fire; the white set on the renderer is its
    // normal colour.
    ringColour->alternateColor = {1, 0, 0, 1};
    area->aimDistanceIndicator = &Transform::Of(reach);
    area->spriteColorChangers.emplace_back(ringColour);
    ring = &Transform::Of(reach);
  }

  // Sizes and reach are in thousandths of a tile, so 3000 means 3 tiles. A null look leaves the
  // asset name unset.
  static SpellTemplate Spell(int32_t castW, int32_t castH, int32_t affectW, int32_t affectH,
                             int32_t extra, const char* look = "Look") {
    SpellTemplate s;
    s.id = "spell";
    s.castAreaWidth = castW;
    s.castAreaHeight = castH;
    s.affectAreaWidth = affectW;
    s.affectAreaHeight = affectH;
    s.manualAimExtraRange = extra;
    if (look) s.castAreaViewAsset = look;
    return s;
  }
  // Show has to follow Init in tests that aim, because a hidden area takes no target.
  void Prepare(const SpellTemplate& spell) {
    area->Init(&pool, &spell);
    area->Show();
  }
  void Step(int frames = 1) { m.loop.Frames(frames); }
  // Call it only after a spell with a look was prepared: neither the area's transform nor its
  // renderer is checked for null.
  platform::world::WorldRenderer& Look() {
    return *area->AreaTransform()->Object().GetComponent<platform::world::MeshRenderer>();
  }
};

// Depth is left out, as reach is measured in the plane of the battlefield.
float DistanceFromHero(const Vec3& p) {
  return std::hypot(p.x - kHero.x, p.y - kHero.y);
}

// ---- sizes -----------------------------------------------------------------

TEST(SpellCastAreaTest, TheAreaTakesTheCastSizeElseTheAffectSizeInWholeTiles) {
  struct Case {
    int32_t castW, castH, affectW, affectH;
    float width, height;
  };
  // Width and height fall back separately: in 3000x0 the width 3 is the cast size, while the
  // height comes from the affect size, 5999 cut down to 5. A cast size of 999 is not zero, so it
  // stays and becomes 0 tiles instead of giving way to 7000.
  for (const Case c : {Case{0, 0, 3000, 2000, 3, 2}, Case{2500, 4000, 9000, 9000, 2, 4},
                       Case{3000, 0, 1000, 5999, 3, 5}, Case{999, 1000, 7000, 7000, 0, 1}}) {
    AreaScene s;
    s.Prepare(AreaScene::Spell(c.castW, c.castH, c.affectW, c.affectH, 0));
    ASSERT_NE(s.area->AreaTransform(), nullptr);
    const Vec3 scale = s.area->AreaTransform()->LocalScale();
    EXPECT_EQ(scale.x, c.width) << c.castW << "x" << c.castH;
    EXPECT_EQ(scale.y, c.height) << c.castW << "x" << c.castH;
    EXPECT_EQ(s.area->largestSize(), static_cast<int32_t>(std::max(c.width, c.height)));
  }
}

TEST(SpellCastAreaTest, TheReachRingIsTwiceTheManualReachAcrossAndShownOnlyWithOne) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(2000, 2000, 2000, 2000, 4000));
  // A reach of 4000 is a radius of 4 tiles, hence 8 across.
  EXPECT_EQ(s.ring->LocalScale(), (Vec3{8, 8, 8}));
  EXPECT_TRUE(s.ring->Object().ActiveSelf());
  // The same scene is prepared again, so the ring still has its earlier scale and only its active
  // flag may change.
  s.Prepare(AreaScene::Spell(2000, 2000, 2000, 2000, 0));
  EXPECT_FALSE(s.ring->Object().ActiveSelf()) << "no manual reach, no ring";
  EXPECT_EQ(s.ring->LocalScale(), (Vec3{8, 8, 8})) << "left as it was";
}

TEST(SpellCastAreaTest, PreparingAgainReplacesTheLookAndNoSpellHidesTheArea) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(2000, 2000, 2000, 2000, 0));
  Transform* first = s.area->AreaTransform();
  s.Prepare(AreaScene::Spell(3000, 3000, 3000, 3000, 0));
  ASSERT_NE(s.area->AreaTransform(), first);
  // The children are counted after a frame has run, so that a replaced look that leaves at the
  // frame's end is not counted.
  s.Step();
  size_t looks = 0;
  for (size_t i = 0; i < s.area->Object().ChildCount(); ++i)
    looks += s.area->Object().Child(i)->Name() == "Look";
  EXPECT_EQ(looks, 1u);
  // Preparing with no spell at all must be accepted and leave the area hidden, even though it was
  // shown before.
  s.area->Init(&s.pool, nullptr);
  EXPECT_FALSE(s.area->isVisible());
  // A name from the configuration that is no plain template name is skipped.
  s.Prepare(AreaScene::Spell(2000, 2000, 2000, 2000, 0, "../Look"));
  EXPECT_EQ(s.area->AreaTransform(), nullptr);
}

// ---- reach -----------------------------------------------------------------

TEST(SpellCastAreaTest, AManualReachAimsByDragAndPullsFarTargetsBack) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(2000, 2000, 2000, 2000, 4000));
  // Only the drag's direction counts, not its length of 3; the second argument is the share of the
  // reach, so 0.5 of 4 tiles gives 2.
  s.area->SetTarget(platform::ui::Vector2{3, 0}, 0.5f);
  Vec3 aimed = s.area->GetTargetWorldPosition();
  EXPECT_NEAR(aimed.x, kHero.x + 2, 1e-4);
  EXPECT_NEAR(aimed.y, kHero.y, 1e-4);
  // The share stops at 1, so 7.0 still gives 4 tiles.
  s.area->SetTarget(platform::ui::Vector2{0, 1}, 7.0f);
  EXPECT_NEAR(s.area->GetTargetWorldPosition().y, kHero.y + 4, 1e-4)
      << "a drag past the end is the whole reach";

  // This target is 6 tiles away and is pulled back along its own direction to 4. Its depth of 5 is
  // dropped for the hero's.
  s.area->SetTarget(Vec3{kHero.x, kHero.y + 6, 5});
  aimed = s.area->GetTargetWorldPosition();
  EXPECT_NEAR(aimed.x, kHero.x, 1e-4);
  EXPECT_NEAR(aimed.y, kHero.y + 4, 1e-4);
  EXPECT_EQ(aimed.z, kHero.z) << "at the view's depth";
  s.area->SetTarget(Vec3{kHero.x - 1, kHero.y + 1, 0});
  EXPECT_NEAR(s.area->GetTargetWorldPosition().x, kHero.x - 1, 1e-4) << "a near target stays";

  // The area follows the aim and settles on it.
  ASSERT_TRUE(s.area->IsAiming());
  // Setting a target only starts the movement; the looks catch up over frames, and 90 of them are
  // enough to settle here.
  s.Step(90);
  EXPECT_FALSE(s.area->IsAiming()) << "the smoothing ends once it is there";
  const Vec3 placed = s.area->AreaTransform()->Position();
  EXPECT_NEAR(placed.x, kHero.x - 1, 1e-3);
  EXPECT_NEAR(placed.y, kHero.y + 1, 1e-3);
  // For an aim one tile left and one up, the unit direction is (-0.707, 0.707), which the area's
  // local up must match.
  const Vec3 up = platform::world::Rotate(s.area->AreaTransform()->Rotation(), {0, 1, 0});
  EXPECT_NEAR(up.x, -std::sqrt(0.5f), 1e-3) << "its up points along the aim";
  EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-3);
}

TEST(SpellCastAreaTest, WithoutAManualReachEveryTargetLandsOnTheAreasCircle) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(3000, 2000, 3000, 2000, 0));
  // The targets lie nearer than the circle, straight below it and diagonally beyond it. The radius
  // is the larger side of the 3x2 area, so each of them must end up 3 tiles from the hero.
  for (const Vec3 target : {Vec3{kHero.x + 0.5f, kHero.y, 0}, Vec3{kHero.x, kHero.y - 10, 0},
                            Vec3{kHero.x - 4, kHero.y + 4, 0}}) {
    s.area->SetTarget(target);
    const Vec3 aimed = s.area->GetTargetWorldPosition();
    EXPECT_NEAR(DistanceFromHero(aimed), 3, 1e-4) << target.x << "," << target.y;
    // Distance alone would also accept the point on the opposite side of the hero; a positive dot
    // product rules that out.
    const float along =
        (aimed.x - kHero.x) * (target.x - kHero.x) + (aimed.y - kHero.y) * (target.y - kHero.y);
    EXPECT_GT(along, 0) << "towards the target";
  }
  s.area->SetTarget(platform::ui::Vector2{0, -2}, 0.1f);
  EXPECT_NEAR(s.area->GetTargetWorldPosition().y, kHero.y - 3, 1e-4)
      << "the drag amount does not matter";
  // The wait gives the smoothing time to move the area, so a zero offset shows that only its
  // rotation follows the aim.
  s.Step(90);
  EXPECT_EQ(s.area->AreaTransform()->LocalPosition(), (Vec3{0, 0, 0}))
      << "the area stays on the hero and turns";
}

TEST(SpellCastAreaTest, AFreshAimSwingsOutFromTheHerosFacing) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(3000, 3000, 3000, 3000, 0));
  s.Step();                    // aims come within frames
  s.area->SetHeroRotation(0);  // north
  s.area->SetTarget(Vec3{kHero.x + 3, kHero.y, 0});
  // Read before another frame runs: the aim has already begun to turn east, so x is above 0, but
  // it still points mostly north.
  const platform::ui::Vector2 first = s.area->GetAimDirection();
  EXPECT_GT(first.y, 0.5f) << "from the north, not from the world's origin behind the hero";
  EXPECT_GT(first.x, 0);
  s.Step(90);
  EXPECT_NEAR(s.area->GetAimDirection().x, 1, 1e-3);
}

TEST(SpellCastAreaTest, HidingClearsTheAimAndAHiddenAreaTakesNone) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(3000, 3000, 3000, 3000, 4000));
  s.area->SetHeroRotation(90);
  s.area->SetTarget(Vec3{kHero.x + 3, kHero.y, 0});
  // Two frames let the aim act on the area first, so Hide has an offset and a turn to undo.
  s.Step(2);
  s.area->Hide();
  EXPECT_FALSE(s.area->HasTarget());
  EXPECT_FALSE(s.area->IsAiming());
  EXPECT_EQ(s.area->AreaTransform()->LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(Transform::Of(s.area->Object()).LocalEulerAngles().z, 90, 1e-3)
      << "back with the hero";
  // Ignored while hidden, and not remembered either: after Show the area still follows the hero's
  // rotation.
  s.area->SetTarget(Vec3{kHero.x, kHero.y + 1, 0});
  EXPECT_FALSE(s.area->HasTarget());
  s.area->Show();
  s.area->SetHeroRotation(45);
  EXPECT_NEAR(Transform::Of(s.area->Object()).LocalEulerAngles().z, 45, 1e-3)
      << "turns with the hero untargeted";
}

// ---- colours ---------------------------------------------------------------

TEST(SpellCastAreaTest, TheFirstColourIsKeptForWhenTheSpellWillFire) {
  AreaScene s;
  s.Prepare(AreaScene::Spell(3000, 3000, 3000, 3000, 4000));
  // The first colour is stored as the radar colour; later ones change what is shown without
  // replacing it.
  s.area->SetColor("#1AB8F3");
  s.area->SetColor("#FF0000");
  ASSERT_TRUE(s.area->RadarColor());
  EXPECT_EQ(*s.area->RadarColor(), "#1AB8F3");
  EXPECT_EQ(world_colors::ColorOf(s.Look()), (Color{1, 0, 0, 1})) << "the newest colour shows";

  // Hiding the look sets only its alpha to 0 and keeps its red, while the ring stays visible in
  // its alternate colour.
  s.area->SetSpellSuccessDisplay(false);
  EXPECT_EQ(world_colors::ColorOf(s.Look()), (Color{1, 0, 0, 0})) << "not seen";
  EXPECT_EQ(s.ringColour->GetCurrentColor(), (platform::ui::Color{1, 0, 0, 1}));
  // The look returns to the first colour, not to the red set last: 0x1A is 26, so red is 26/255,
  // about 0.102.
  s.area->SetSpellSuccessDisplay(true);
  const Color radar = world_colors::ColorOf(s.Look());
  EXPECT_NEAR(radar.r, 0x1A / 255.0f, 1e-4);
  EXPECT_NEAR(radar.b, 0xF3 / 255.0f, 1e-4);
  EXPECT_EQ(radar.a, 1);
  EXPECT_EQ(s.ringColour->GetCurrentColor(), (platform::ui::Color{1, 1, 1, 1}));

  // An empty changer list turns the whole display switch off, the look included, although the look
  // is not in that list.
  s.area->spriteColorChangers.clear();
  s.area->SetSpellSuccessDisplay(false);
  EXPECT_EQ(world_colors::ColorOf(s.Look()), radar) << "without changers nothing changes";
}

TEST(SpellCastAreaTest, AnAreaWithoutALookKeepsNoColour) {
  AreaScene s;
  // With a null look no area object is made, so there is nothing to colour or aim, and both
  // requests are dropped.
  s.Prepare(AreaScene::Spell(3000, 3000, 3000, 3000, 0, nullptr));
  s.area->SetColor("#1AB8F3");
  EXPECT_FALSE(s.area->RadarColor());
  s.area->SetTarget(Vec3{kHero.x + 1, kHero.y, 0});
  EXPECT_FALSE(s.area->HasTarget()) << "nothing to aim";
}

// ---- the tutorial marker ---------------------------------------------------

TEST(TutorialTargetScaleTest, MarkersUnderOneNameShareOnePulse) {
  WatchedScene s;
  auto marker = [&](const char* name) -> BattleTutorialTargetScaleAnimation& {
    GameObject& root = s.Object(name);
    // The root is off while the component is added and its target set, so the pulse begins only
    // when the test switches the root on.
    root.SetActive(false);
    GameObject& pulse = s.Object("Pulse", &root);
    auto& a = root.AddComponent<BattleTutorialTargetScaleAnimation>();
    a.target = &Transform::Of(pulse);
    return a;
  };
  BattleTutorialTargetScaleAnimation& first = marker("First");
  BattleTutorialTargetScaleAnimation& second = marker("Second");
  first.Object().SetActive(true);
  second.Object().SetActive(true);
  auto& tweens = platform::tween::EngineTweens::Of(s.m.engine).Tweens();
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "the second starts none";
  float high = 0;
  // Sixty steps of 1/60 make one second, a full pulse out to about 1.1 and back. The peak is
  // gathered on the way because the last frame is near 1 again.
  for (int i = 0; i < 60; ++i) {
    s.m.loop.Step(1.0 / 60);
    high = std::max(high, first.target.Get()->LocalScale().x);
    EXPECT_EQ(second.target.Get()->LocalScale().x, 1);
  }
  EXPECT_NEAR(high, 1.1f, 0.01f) << "half a second out, half back";
  EXPECT_GE(first.target.Get()->LocalScale().x, 1);

  // Switching the owner off ends the shared tween and frees its name, so the second marker can now
  // start its own.
  first.Object().SetActive(false);
  EXPECT_FALSE(tweens.IsTweening(first.animationName));
  EXPECT_EQ(first.target.Get()->LocalScale().x, 1) << "at its own size again";
  second.PlayAnimation();
  EXPECT_TRUE(second.IsPlaying());
}

}  // namespace
