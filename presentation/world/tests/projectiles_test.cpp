// Projectiles on screen: the pooled views of simulated projectiles, sized and
// turned by their collision box, following the state and ending where the
// simulation's projectile ended; accurate shots that fly in the view alone,
// grow at mid-flight, explode and only then land their hit, and end cleanly
// when what they touch goes mid-flight; melee swings; and the shoot events
// over built-in battles that bots play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/templates.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/weapon_view_service.h"
#include "resources/templates/templates.h"
#include "simulation/battle_model.h"
#include "simulation/view_events.h"
#include "ui/dialogs/template_pool.h"

namespace {

using common::LongPosition;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::world::Transform;
using platform::world::Vec3;
using presentation::testing::BattleScene;
using trelk::gameconfig::ProjectileTemplate;
namespace sim = trelk::simulation;

// Flights and swings below are counted in steps of this length: 30 steps make half a second, 60 a
// whole one.
constexpr double kFrame = 1.0 / 60;

// Makes an object that already has its Transform, which the tests read back through Transform::Of.
// A null parent makes it a root. The engine keeps the object; callers hold a reference to it.
GameObject& Bare(Engine& engine, GameObject* parent, const char* name, Vec3 at = {}) {
  GameObject& o = engine.CreateObject(name, parent);
  o.AddComponent<Transform>(at);
  return o;
}

// Compares axis by axis, not by distance, and a difference equal to the tolerance still passes.
// Callers loosen the default where many frame steps add up and tighten it where a view must sit
// exactly on the state.
bool Near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

std::string Str(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// What an accurate shot's listener was told, kept past the shot.
struct Track {
  // Set to false, it stands for a shooter with nowhere to fire from.
  bool hasStart = true;
  Vec3 start;
  // Empty means the target is gone. A test may reset it while the shot flies.
  std::optional<LongPosition> destination;
  // A count rather than a flag, so a hit that landed twice would show as 2.
  int ended = 0;
};

// The service takes the listener by unique_ptr, so a test can't rely on reaching it after firing;
// both sides share the Track instead. Each getter reads the Track anew, which lets a test change
// the target mid-flight.
class TrackedListener final : public ProjectileShootListener {
 public:
  TrackedListener(const ProjectileTemplate& projectile, std::shared_ptr<Track> track)
      : ProjectileShootListener(projectile), track_(std::move(track)) {}
  bool HasStartPosition() override { return track_->hasStart; }
  Vec3 GetStartPosition() override { return track_->start; }
  std::optional<LongPosition> GetDestination() override { return track_->destination; }
  void EndProjectileTravelling() override { ++track_->ended; }

 private:
  std::shared_ptr<Track> track_;
};

// The weapons over a hand-made registry: a dart whose body is a sprite half a
// unit wide and a quarter high, an explosion that sizes itself, a swing and
// a sword. Frames of a sixtieth of a second.
class WeaponsTest : public ::testing::Test {
 protected:
  // The factories registered here run when a template is instantiated, so each view gets its own
  // children and renderers.
  WeaponsTest() {
    templates.Register("BattleParticles/dart", [](Engine& e, GameObject* parent) -> GameObject& {
      GameObject& o = Bare(e, parent, "dart");
      auto& shot = o.AddComponent<ProjectileView>();
      auto& body = Bare(e, &o, "Sprite").AddComponent<platform::world::SpriteRenderer>("Sheet", "dart");
      body.SetSize({0.5f, 0.25f});
      shot.spriteRenderer = &body;
      auto& shadow = Bare(e, &o, "Shadow").AddComponent<platform::world::SpriteRenderer>("Sheet", "dart");
      shadow.SetSize({0.5f, 0.25f});
      shot.shadow = &shadow;
      // Both side markers start inactive, so a test can tell which one the view switched on.
      shot.psAlly = &Bare(e, &o, "Ally");
      shot.psEnemy = &Bare(e, &o, "Enemy");
      shot.psAlly.Get()->SetActive(false);
      shot.psEnemy.Get()->SetActive(false);
      return o;
    });
    templates.Register("Particles/boom", [](Engine& e, GameObject* parent) -> GameObject& {
      GameObject& o = Bare(e, parent, "boom");
      auto& sprite = Bare(e, &o, "Sprite").AddComponent<platform::world::SpriteRenderer>("Sheet", "boom");
      // The explosion's size is read from this sprite's local scale, which comes out at twice the
      // radius.
      o.AddComponent<TintVFXView>().spriteRenderer = &sprite;
      return o;
    });
    templates.Register(WeaponViewService::kMeleeSwingPath, [](Engine& e, GameObject* parent) -> GameObject& {
      GameObject& o = Bare(e, parent, "swing");
      o.AddComponent<MeleeSwing>().root = &Bare(e, &o, "Root");
      return o;
    });
    // The registered key carries the weapon path prefix, while SwingWeapon is given the bare name
    // "sword".
    templates.Register(std::string(WeaponViewService::kWeaponPath) + "sword",
                       [](Engine& e, GameObject* parent) -> GameObject& { return Bare(e, parent, "sword"); });
    // Bare names without a path, unlike the keys registered above.
    dart.viewName = "dart";
    dart.explosionEffect = "boom";
    m.loop.Step(kFrame);
  }

  // Fires a simulated projectile heading east, at world (1, 2) unless told otherwise, since 1000
  // simulation units make one world unit. Returns the view registered under the id, or null if the
  // shot left none. Ids must differ within a test: a second shot under a live id changes nothing.
  ProjectileView* Shoot(int32_t id, const ProjectileTemplate& t, bool square = false, bool flip = false,
                        LongPosition at = {1000, 2000}) {
    weapons.ShootProjectile(view, id, at, {1000, 0}, t, square, flip);
    const auto it = view.projectileViews.find(id);
    return it == view.projectileViews.end() ? nullptr : it->second.Get();
  }
  // Fires an accurate shot that shows as "dart" and explodes as "boom" whatever the template says;
  // the template reaches the shot through the listener alone. The caller keeps its share of the
  // track to read the outcome.
  void Fly(int32_t durationMs, std::shared_ptr<Track> track, const ProjectileTemplate& t, float radius = 0) {
    weapons.ShootAccurateProjectile(view, durationMs, "dart", "boom", std::make_unique<TrackedListener>(t, track),
                                    ViewPlayerRelation::Myself, radius, 0);
  }
  // Finds the first active "boom" directly under the effects parent, or null. Inactive ones are
  // passed over, so an explosion that is no longer shown doesn't count.
  GameObject* Explosion() const {
    for (size_t i = 0; i < view.vfxParent.ChildCount(); ++i) {
      GameObject* o = view.vfxParent.Child(i);
      if (o->Name() == "boom" && o->ActiveSelf()) return o;
    }
    return nullptr;
  }
  // The darts still in the scene.
  std::vector<GameObject*> Darts() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < view.projectilesParent.ChildCount(); ++i) {
      GameObject* o = view.projectilesParent.Child(i);
      // A destroyed object can still be listed as a child, so it is filtered out here.
      if (!o->IsDestroyed()) out.push_back(o);
    }
    return out;
  }

  // Declaration order matters from here on: members are built top to bottom and several take
  // references to earlier ones. The source needs the registry, the pool needs the engine and the
  // source, the view needs the root, and the weapons need the repository, the effects and the
  // pool.
  platform::engine::ManualEngine m;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  TemplatePool pool{m.engine, source};
  GameObject& root = Bare(m.engine, nullptr, "Battle");
  BattleView view{root, 1};
  VFXRepository effects;
  VFXService vfx{pool, effects, m.engine, nullptr, nullptr, nullptr};
  ProjectileRepository projectiles;
  WeaponViewService weapons{projectiles, &vfx, pool, m.engine};
  ProjectileTemplate dart;
};

// ---------------------------------------------------------------- simulated projectiles' views

TEST_F(WeaponsTest, TheCollisionBoxSizesAndTurnsTheView) {
  struct Case {
    const char* name;
    // In simulation units, a thousand to one world unit: 600 by 300 is a box of 0.6 by 0.3.
    int32_t width, height;
    bool square, flip, ignoreDirection;
    float shownWidth, shownHeight;  // world units
    bool turned;                    // towards its direction, east
  };
  // The dart's sprite is 0.5 by 0.25, so a 600 by 300 box scales it by 1.2 both ways, and 2000 by
  // 500 squared to 2 by 2 scales it by 4 and 8. If either side is 0 the box is ignored as a whole:
  // the sprite keeps its own size and isn't turned, even with the square and flip flags set.
  const Case cases[] = {
      {"a box", 600, 300, false, false, false, 0.6f, 0.3f, true},
      {"squared to its larger side", 2000, 500, true, false, false, 2, 2, true},
      {"mirrored", 600, 300, false, true, false, -0.6f, 0.3f, true},
      {"without a width", 0, 500, false, false, false, 0.5f, 0.25f, false},
      {"without a height", 500, 0, true, true, false, 0.5f, 0.25f, false},
      {"that ignores its direction", 600, 300, false, false, true, 0.6f, 0.3f, false},
  };
  int32_t id = 0;
  for (const Case& c : cases) {
    ProjectileTemplate t = dart;
    t.collisionWidth = c.width;
    t.collisionHeight = c.height;
    t.ignoreDirection = c.ignoreDirection;
    ProjectileView* shot = Shoot(++id, t, c.square, c.flip);
    ASSERT_NE(shot, nullptr) << c.name;
    // The shadow must follow the body exactly, so both go through the same checks.
    for (auto* part : {shot->spriteRenderer.Get(), shot->shadow.Get()}) {
      // The view's renderer field can also hold a mesh renderer, as BodyShape shows, so the
      // sprite's size is reached through a cast.
      const auto* sprite = dynamic_cast<platform::world::SpriteRenderer*>(part);
      const Transform& at = Transform::Of(part->Object());
      // Shown size is the scale through all parents times the sprite's own size. Mirroring appears
      // as a negative width, so the sign is part of the check.
      EXPECT_NEAR(at.LossyScale().x * sprite->Size().x, c.shownWidth, 1e-5) << c.name;
      EXPECT_NEAR(at.LossyScale().y * sprite->Size().y, c.shownHeight, 1e-5) << c.name;
      // Sprites point along their up axis: a turned one has up facing east, an unturned one keeps
      // facing north.
      EXPECT_TRUE(Near(at.Up(), c.turned ? Vec3{1, 0, 0} : Vec3{0, 1, 0})) << c.name << ": up " << Str(at.Up());
    }
    // Sizing and turning must leave the view's own object where the shot was made.
    EXPECT_TRUE(Near(Transform::Of(shot->Object()).Position(), {1, 2, 0})) << c.name;
  }
}

TEST_F(WeaponsTest, ItShowsInItsFirstFrameWhereTheStateIsAndTakesItsShootersSide) {
  ProjectileView* shot = Shoot(1, dart);
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(shot->hasShown);
  // The object itself exists and is placed by now; it is the renderer that is held back.
  EXPECT_FALSE(shot->spriteRenderer.Get()->Enabled()) << "hidden until its first frame";

  shot->CheckActivateState({3, 4, 0}, ViewPlayerRelation::Enemy);
  EXPECT_TRUE(shot->hasShown);
  EXPECT_TRUE(shot->spriteRenderer.Get()->Enabled());
  EXPECT_TRUE(Near(Transform::Of(shot->Object()).Position(), {3, 4, 0})) << "the state's place, not where it was made";
  EXPECT_TRUE(shot->psEnemy.Get()->ActiveSelf());
  EXPECT_FALSE(shot->psAlly.Get()->ActiveSelf());

  // With hasShown already set, this call must not move the view, whatever place it is given.
  shot->CheckActivateState({9, 9, 0}, ViewPlayerRelation::Enemy);
  EXPECT_TRUE(Near(Transform::Of(shot->Object()).Position(), {3, 4, 0})) << "shown once";
  // Tick, unlike the call above, moves the view each time and takes the side again, so a changed
  // relation swaps the two markers.
  shot->Tick({5, 6, 0}, ViewPlayerRelation::SameTeam);
  EXPECT_TRUE(Near(Transform::Of(shot->Object()).Position(), {5, 6, 0}));
  EXPECT_TRUE(shot->psAlly.Get()->ActiveSelf());
  EXPECT_FALSE(shot->psEnemy.Get()->ActiveSelf());
}

// ---------------------------------------------------------------- accurate shots

TEST_F(WeaponsTest, AShotOfNoTimeExplodesAtItsStartAtOnceAtRadiusOne) {
  auto track = std::make_shared<Track>();
  track->start = {2, 3, 0};
  // The target is far from the start, so an explosion at (2, 3) shows that a shot of no time
  // doesn't jump to its target.
  track->destination = LongPosition{9000, 9000};
  Fly(0, track, dart);
  // Checked before the loop steps: the hit has to land inside the firing call itself.
  EXPECT_EQ(track->ended, 1) << "in the frame it was fired";
  GameObject* boom = Explosion();
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(Near(Transform::Of(*boom).Position(), {2, 3, 0})) << Str(Transform::Of(*boom).Position());
  const Transform& sprite = Transform::Of(*boom->FindChild("Sprite"));
  EXPECT_TRUE(Near(sprite.LocalScale(), {2, 2, 2})) << "a radius of 0 explodes as one of 1: " << Str(sprite.LocalScale());
  // The dart's removal is given one more frame; only the hit and the explosion are claimed for the
  // moment of firing.
  m.loop.Step(kFrame);
  EXPECT_TRUE(Darts().empty());
  EXPECT_EQ(weapons.InFlight(), 0);
}

TEST_F(WeaponsTest, AShotGrowsToItsScaleFactorAtHalfFlightAndLandsOnItsTarget) {
  ProjectileTemplate grows = dart;
  // A percentage added at the middle of the flight: 50 makes the scale 1 + 0.5 = 1.5 there.
  grows.projectileScaleFactor = 50;
  auto track = std::make_shared<Track>();
  // Six world units in a flight of 1000 ms, so the shot covers a tenth of a unit per frame.
  track->destination = LongPosition{6000, 0};
  Fly(1000, track, grows, 1.5f);
  ASSERT_EQ(Darts().size(), 1u);
  GameObject& shot = *Darts().front();
  // The first step is taken as it is fired: 29 frames more make half a second.
  for (int i = 0; i < 29; ++i) m.loop.Step(kFrame);
  const Transform& at = Transform::Of(shot);
  // Thirty steps of a sixtieth are 0.5 s: half of 6 units is 3, and the growth is at its peak of
  // 1.5. The tolerance is wider because the steps add up rounding.
  EXPECT_TRUE(Near(at.LocalScale(), {1.5f, 1.5f, 1.5f}, 1e-3f)) << Str(at.LocalScale());
  EXPECT_TRUE(Near(at.Position(), {3, 0, 0}, 1e-3f)) << Str(at.Position());
  EXPECT_TRUE(Near(Transform::Of(*shot.FindChild("Sprite")).Up(), {1, 0, 0})) << "turned along its flight";
  EXPECT_EQ(track->ended, 0);
  EXPECT_EQ(Explosion(), nullptr);

  // Thirty more steps complete the second; the thirty-first is spare, in case the summed sixtieths
  // fall just short of it. The loop stops at the landing, so the explosion is looked at in its
  // first frame.
  for (int i = 0; i < 31 && track->ended == 0; ++i) m.loop.Step(kFrame);
  EXPECT_EQ(track->ended, 1);
  GameObject* boom = Explosion();
  ASSERT_NE(boom, nullptr);
  // Exact to the default tolerance: the landing is at the target itself, not at the last position
  // interpolated before it.
  EXPECT_TRUE(Near(Transform::Of(*boom).Position(), {6, 0, 0})) << Str(Transform::Of(*boom).Position());
  EXPECT_TRUE(Near(Transform::Of(*boom->FindChild("Sprite")).LocalScale(), {3, 3, 3})) << "twice the radius";
  m.loop.Step(kFrame);
  EXPECT_TRUE(Darts().empty());
}

TEST_F(WeaponsTest, AShotWhoseTargetGoesLandsWhereItIs) {
  auto track = std::make_shared<Track>();
  track->destination = LongPosition{6000, 0};
  Fly(1000, track, dart);
  // With the step taken at firing this makes ten, a sixth of a second, and a sixth of 6 units is
  // 1.
  for (int i = 0; i < 9; ++i) m.loop.Step(kFrame);
  const Vec3 reached = Transform::Of(*Darts().front()).Position();
  EXPECT_TRUE(Near(reached, {1, 0, 0}, 1e-3f)) << Str(reached);
  // The listener reads the track on each call, so the very next step finds no destination.
  track->destination.reset();
  m.loop.Step(kFrame);
  EXPECT_EQ(track->ended, 1) << "the hit still lands";
  ASSERT_NE(Explosion(), nullptr);
  // The shot must not move on in the step that finds its target gone: it explodes where the
  // previous step left it.
  EXPECT_TRUE(Near(Transform::Of(*Explosion()).Position(), reached));
}

TEST_F(WeaponsTest, WithoutAStartOrATemplateNothingFliesButTheHitLands) {
  // Two separate failures: first a known template with no start position, then a start position
  // with a template that isn't registered.
  for (const bool hasStart : {false, true}) {
    auto track = std::make_shared<Track>();
    track->hasStart = hasStart;
    track->destination = LongPosition{6000, 0};
    weapons.ShootAccurateProjectile(view, 1000, hasStart ? "missing" : "dart", "boom",
                                    std::make_unique<TrackedListener>(dart, track), ViewPlayerRelation::Myself, 1, 0);
    // The listener is told at once, before any step, so damage that waits for the shot isn't lost
    // when nothing can be shown.
    EXPECT_EQ(track->ended, 1) << hasStart;
    EXPECT_TRUE(Darts().empty()) << hasStart;
    EXPECT_EQ(Explosion(), nullptr) << hasStart;
    EXPECT_EQ(weapons.InFlight(), 0) << hasStart;
  }
}

// ---------------------------------------------------------------- swings

TEST_F(WeaponsTest, ASwingTurnsToTheAttackOnTheSideAwayFromTheMoveAndGoesAfterHalfASecond) {
  struct Case {
    Vec3 attack, move;
    // Expected x scale of the swing: -1 is the mirrored side.
    float side;
  };
  GameObject& hero = Bare(m.engine, &view.viewRoot, "hero");
  // The expected sides match the sign of attack.x * move.y - attack.y * move.x: 1 for a move to
  // the left of the attack, -1 for one to the right. Moving straight along the attack gives 0 and
  // falls to the -1 side.
  for (const Case& c : {Case{{1, 0, 0}, {0, 1, 0}, 1}, Case{{1, 0, 0}, {0, -1, 0}, -1}, Case{{0, 1, 0}, {0, 1, 0}, -1}}) {
    int ended = 0;
    weapons.SwingWeapon(c.attack, c.move, "sword", hero, [&ended] { ++ended; });
    // Holds on each pass because the previous swing has to be gone from the hero by the end of its
    // own.
    ASSERT_EQ(hero.ChildCount(), 1u);
    GameObject& swing = *hero.Child(0);
    const Transform& at = Transform::Of(swing);
    EXPECT_TRUE(Near(at.LocalScale(), {c.side, 1, 1})) << Str(at.LocalScale());
    EXPECT_TRUE(Near(at.Up(), c.attack)) << "the attack's way: " << Str(at.Up());
    // The weapon has to hang under the swing's root, not beside it.
    GameObject* sword = swing.FindChild("Root/sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(Near(Transform::Of(*sword).LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(Transform::Of(*sword).LocalPosition(), {0, 0.5f, 0}));
    // 29 frames are 0.483 s, short of the half second; the two after them bring it to 0.517 s,
    // past the end even with rounding.
    for (int i = 0; i < 29; ++i) m.loop.Step(kFrame);
    EXPECT_EQ(ended, 0);
    for (int i = 0; i < 2; ++i) m.loop.Step(kFrame);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(hero.ChildCount(), 0u);
  }
  int ended = 0;
  weapons.SwingWeapon({1, 0, 0}, {0, 1, 0}, "", hero, [&ended] { ++ended; });
  // One step of a whole second, twice the length of a swing, so a swing that had started would
  // have called back by now.
  m.loop.Step(1);
  EXPECT_EQ(ended, 0) << "no weapon, no swing";
  EXPECT_EQ(hero.ChildCount(), 0u);
}

// ---------------------------------------------------------------- over built-in battles

Vec3 WorldOf(const LongPosition& p) { return view_math::ToWorld(p); }

// What was known of a view between the simulation's tick and the frame that plays the removal.
struct Removal {
  int32_t id;
  // Weak, so the check can tell a view that went back to the pool from one that was destroyed.
  platform::engine::WeakRef<ProjectileView> view;
  // The place from the last frame, usually a step behind where the simulation ended the
  // projectile.
  Vec3 lastShown;
  Vec3 end;
};

TEST(ProjectileViews, FollowTheStateAndEndWhereTheSimulationsProjectileEnded) {
  BattleScene s("meadow");
  s.Build();
  BattleView& view = *s.world->battleView();
  int followed = 0;
  std::vector<Removal> checked;
  bool shortOfTheEnd = false;
  // Stops after six checked removals, 900 ticks or the end of the battle, whichever comes first;
  // the counts at the end make sure enough was seen.
  for (int tick = 0; tick < 900 && checked.size() < 6 && !s.Ended(); ++tick) {
    s.Tick();
    // Removals are collected between the tick and the frame. The frame plays the queue and
    // unregisters the views, so afterwards the id no longer leads to its view.
    std::vector<Removal> removals;
    for (size_t i = 0; i < s.model->actionEvents.Count(); ++i) {
      const auto* e = s.model->actionEvents.As<sim::RemoveProjectileEvent>(i);
      // As gives null for events of other types. A projectile without a registered view has
      // nothing to compare and is skipped.
      if (!e || !view.projectileViews.count(e->projectileId)) continue;
      ASSERT_TRUE(e->endPosition);
      ProjectileView* shown = view.projectileViews.at(e->projectileId).Get();
      ASSERT_NE(shown, nullptr);
      removals.push_back({e->projectileId, shown, Transform::Of(shown->Object()).Position(), WorldOf(*e->endPosition)});
    }
    s.Frames(1);
    for (const trelk::model::ProjectileTO& p : s.model->battle.progress->projectiles) {
      const auto it = view.projectileViews.find(p.projectileId);
      ASSERT_NE(it, view.projectileViews.end()) << "projectile " << p.projectileId << " at tick " << tick;
      ProjectileView* shown = it->second.Get();
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->Object().ActiveInHierarchy());
      EXPECT_TRUE(Near(Transform::Of(shown->Object()).Position(), WorldOf(*p.position), 1e-6f))
          << "projectile " << p.projectileId << " at tick " << tick;
      // Counts one per projectile and frame, so a single long flight adds many.
      ++followed;
    }
    for (const Removal& r : removals) {
      EXPECT_EQ(view.projectileViews.count(r.id), 0u) << r.id;
      ProjectileView* gone = r.view.Get();
      ASSERT_NE(gone, nullptr) << "pooled, not destroyed";
      bool lentAgain = false;
      for (const auto& [id, ref] : view.projectileViews) lentAgain = lentAgain || ref.Get() == gone;
      if (lentAgain) continue;  // to a shot fired later in the same frame
      EXPECT_FALSE(gone->Object().ActiveSelf()) << r.id;
      EXPECT_TRUE(Near(Transform::Of(gone->Object()).Position(), r.end, 1e-6f))
          << "projectile " << r.id << " ended at " << Str(r.end) << ", its view at "
          << Str(Transform::Of(gone->Object()).Position());
      // Shows that the view really was moved to the end position: had it just been left where it
      // last stood, this case would fail the check above.
      if (!Near(r.lastShown, r.end)) shortOfTheEnd = true;
      checked.push_back(r);
    }
  }
  // These guard against a run that passes because nothing happened: without removals or flights
  // the loop above checks nothing.
  EXPECT_GE(checked.size(), 3u);
  EXPECT_GT(followed, 20);
  EXPECT_TRUE(shortOfTheEnd) << "some projectile ended a step past where it was last shown";
}

// Returns a copy, and a default template when the id is unknown, so a missing projectile shows up
// later as a missing view name or view.
ProjectileTemplate ContentProjectile(const char* id) {
  const ProjectileTemplate* t = BattleScene::Content().ProjectileById(id);
  return t ? *t : ProjectileTemplate{};
}

TEST(ProjectileViews, ARemovedViewGoesBackToThePoolAndTheNextShotTakesIt) {
  BattleScene s("meadow");
  s.Build();
  BattleView& view = *s.world->battleView();
  WeaponViewService& weapons = *s.world->Kit()->weaponViewService;
  const ProjectileTemplate arrow = ContentProjectile("arrow");
  const std::string key = arrow.viewName.value_or("");
  ASSERT_FALSE(key.empty());

  weapons.ShootProjectile(view, 9001, {1000, 1000}, {0, 1000}, arrow, true, false);
  ProjectileView* first = view.projectileViews.at(9001).Get();
  ASSERT_NE(first, nullptr);
  // Differs from the first shot in place, direction, squaring and mirroring, so any part of it
  // that got through would show in the checks below.
  weapons.ShootProjectile(view, 9001, {4000, 4000}, {1000, 0}, arrow, false, true);
  EXPECT_EQ(view.projectileViews.at(9001).Get(), first) << "a second shot of the same id changes nothing";
  EXPECT_TRUE(Near(Transform::Of(first->Object()).Position(), {1, 1, 0}));
  EXPECT_GT(Transform::Of(first->spriteRenderer.Get()->Object()).LocalScale().x, 0) << "not mirrored";
  // The one view is lent out at this point, so the count covers lent views and not just free ones.
  EXPECT_EQ(weapons.projectileRepository.pool.Count(key), 1u);

  // Queued by hand, without an end position. Frames alone play it; no simulation tick is needed.
  s.model->actionEvents.Enqueue<sim::RemoveProjectileEvent>(s.model->localMappedPlayerId, 9001, std::nullopt, 0, 0);
  s.Frames(1);
  EXPECT_EQ(view.projectileViews.count(9001), 0u);
  EXPECT_FALSE(first->Object().ActiveSelf());

  weapons.ShootProjectile(view, 9002, {2000, 3000}, {0, 1000}, arrow, true, false);
  ASSERT_TRUE(view.projectileViews.count(9002));
  EXPECT_EQ(view.projectileViews.at(9002).Get(), first) << "lent again";
  EXPECT_TRUE(first->Object().ActiveSelf());
  // A reused view has to start like a new one, hidden until its first frame; otherwise it would
  // flash at its old state.
  EXPECT_FALSE(first->hasShown) << "and reset";
  EXPECT_FALSE(first->spriteRenderer.Get()->Enabled());
  // Still one: the second shot took the existing view and none was made beside it.
  EXPECT_EQ(weapons.projectileRepository.pool.Count(key), 1u);
}

TEST(ProjectileViews, AResyncLeavesTheViewsOfTheProjectilesThereAndPoolsTheRest) {
  BattleScene s("meadow");
  s.Build();
  BattleView& view = *s.world->battleView();
  // Two are needed at least, so that one projectile loses its view while another keeps its own.
  for (int tick = 0; tick < 900 && s.model->battle.progress->projectiles.size() < 2; ++tick) s.TickAndFrame();
  ASSERT_GE(s.model->battle.progress->projectiles.size(), 2u) << "the bots shoot";
  // One projectile's view lost, and one view of a projectile the state has not.
  const int32_t lost = s.model->battle.progress->projectiles.front().projectileId;
  // Switched off before its entry is erased, because the map is the way to reach it. Left active,
  // it would be an extra in the count of active children at the end.
  view.projectileViews.at(lost).Get()->Object().SetActive(false);
  view.projectileViews.erase(lost);
  s.world->Kit()->weaponViewService->ShootProjectile(view, 987654, {0, 0}, {0, 1000}, ContentProjectile("arrow"),
                                                     false, false);
  ASSERT_TRUE(view.projectileViews.count(987654));
  s.Rejoin();
  s.Frames(2);
  std::set<int32_t> live;
  for (const trelk::model::ProjectileTO& p : s.model->battle.progress->projectiles) {
    live.insert(p.projectileId);
    ASSERT_TRUE(view.projectileViews.count(p.projectileId)) << p.projectileId;
    ProjectileView* shown = view.projectileViews.at(p.projectileId).Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->hasShown);
    EXPECT_TRUE(Near(Transform::Of(shown->Object()).Position(), WorldOf(*p.position), 1e-6f)) << p.projectileId;
  }
  std::set<int32_t> registered;
  for (const auto& [id, ref] : view.projectileViews) registered.insert(id);
  // Compared as whole sets: this catches both a live projectile without a view and the leftover
  // 987654.
  EXPECT_EQ(registered, live);
  // The map can't reveal a view that was dropped from it but still shows, so the scene's children
  // are counted as well.
  size_t active = 0;
  for (size_t i = 0; i < view.projectilesParent.ChildCount(); ++i) {
    active += view.projectilesParent.Child(i)->ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(active, live.size()) << "every other view is back in the pool";
}

// Lead heroes of the battle: one whose hero fires a projectile, one whose
// does not, and one of another chain to be hit.
struct Heroes {
  // These point into the battle's state and last no longer than it does. Each stays null if no
  // hero fits.
  const trelk::model::HeroTO* ranged = nullptr;
  const trelk::model::HeroTO* melee = nullptr;
  const trelk::model::HeroTO* defender = nullptr;
};

// Takes two passes: the defender may be any hero that is neither of the other two, which is known
// only once the first pass is over.
Heroes FindHeroes(BattleScene& s) {
  Heroes h;
  const auto& config = BattleScene::Content();
  for (const trelk::model::TrelkTO& trelk : s.model->battle.progress->trelks) {
    const trelk::model::HeroTO* hero = trelk.hero.get();
    if (!hero || !hero->templateId) continue;
    const auto* templ = config.HeroById(*hero->templateId);
    // Both steps must hold: the hero's template names a projectile and the configuration has it. A
    // hero whose own template is unknown therefore counts as melee.
    const bool fires = templ && templ->projectileTemplateId && config.ProjectileById(*templ->projectileTemplateId);
    if (fires && !h.ranged) {
      h.ranged = hero;
    } else if (!fires && !h.melee) {
      h.melee = hero;
    }
  }
  for (const trelk::model::TrelkTO& trelk : s.model->battle.progress->trelks) {
    const trelk::model::HeroTO* hero = trelk.hero.get();
    // A hero without a template id, passed over in the first loop, can still be the defender.
    if (hero && hero != h.ranged && hero != h.melee && !h.defender) h.defender = hero;
  }
  return h;
}

TEST(AccurateShots, TheHitShowsWhenTheShotLands) {
  // AtOnce means the first frame after the event was queued, OnArrival the frame worked out from
  // the flight time, Never that the bar stays as it was.
  enum class Lands { AtOnce, OnArrival, Never };
  struct Case {
    const char* name;
    bool ranged;
    int32_t damage;
    int32_t ticks;
    Lands lands;
  };
  const Case cases[] = {
      {"a shot of no time", true, 10, 0, Lands::AtOnce},
      {"a shot of a second", true, 10, 20, Lands::OnArrival},
      {"a hero that fires nothing the configuration knows", false, 10, 20, Lands::AtOnce},
      {"a shot of no damage", true, 0, 0, Lands::Never},
  };
  for (const Case& c : cases) {
    BattleScene s("meadow");
    s.Build();
    const Heroes heroes = FindHeroes(s);
    ASSERT_TRUE(heroes.ranged && heroes.melee && heroes.defender) << "the level fields both kinds";
    const trelk::model::HeroTO* attacker = c.ranged ? heroes.ranged : heroes.melee;
    // Looked up again through the model because Heroes holds const pointers and the hit points are
    // about to change.
    trelk::model::HeroTO* defender = BattleViewService::FindHero(*s.model, heroes.defender->heroId);
    Hero3DView* hit = s.world->battleViewService->GetHero3DViewById(*s.model, *s.world->battleView(), defender->heroId);
    ASSERT_NE(hit, nullptr);
    // The simulation's hit is settled: the model has it, the bar not yet.
    defender->hp -= 10;
    // In the case of no damage the model's hit points have dropped all the same, so a bar that
    // stays put shows that the event brought no hit.
    s.model->actionEvents.Enqueue<sim::ShootAccurateProjectileEvent>(attacker->heroId, defender->heroId, c.damage,
                                                                     c.ticks);
    // With ticks of 50 ms, 20 ticks are 1 s, or 60 frames, and the arrival below becomes 61.
    const double seconds = c.ticks * s.model->tickConstants->tickIntervalMs / 1000.0;
    // The frame after the one whose step reaches the target: the hit is
    // played by the next pass over the queue.
    const int arrival = static_cast<int>(std::ceil(seconds / kFrame)) + 1;
    int landed = -1;
    // Runs a few frames past the expected arrival, so a late hit is reported with its frame number
    // instead of as no hit at all.
    for (int frame = 0; frame <= arrival + 3 && landed < 0; ++frame) {
      s.Frames(1);
      // The bar showing the lowered hit points is the sign that the hit has been played.
      if (hit->healthBar.Get()->currentHealth == defender->hp) landed = frame;
    }
    switch (c.lands) {
      case Lands::AtOnce:
        EXPECT_EQ(landed, 0) << c.name;
        break;
      case Lands::OnArrival:
        EXPECT_EQ(landed, arrival) << c.name;
        // Keeps the case meaningful: with a very short flight, landing on arrival would hardly
        // differ from landing at once.
        EXPECT_GT(arrival, 10) << c.name;
        break;
      case Lands::Never:
        EXPECT_EQ(landed, -1) << c.name;
        break;
    }
  }
}

TEST(AccurateShots, AHeroBasedShotLandsItsDamageOnlyWhileItsBattleIsThere) {
  BattleScene s("meadow");
  s.Build();
  const Heroes heroes = FindHeroes(s);
  ASSERT_TRUE(heroes.ranged && heroes.defender);
  Hero3DView* attacker = s.world->battleViewService->GetHero3DViewById(*s.model, *s.world->battleView(),
                                                                       heroes.ranged->heroId);
  ASSERT_NE(attacker, nullptr);
  const ProjectileTemplate arrow = ContentProjectile("arrow");
  // Ties the listeners to the context as well as the model, so that they can notice when the
  // context no longer has this battle.
  const ShotBattle battle(*s.context, *s.model);
  // No frame runs in this test, so queued events stay and plain counts can be compared.
  auto damageEvents = [&s] { return s.model->actionEvents.CountOf<sim::DamageHeroesEvent>(); };

  HeroBasedProjectileShootListener atHero(arrow, battle, attacker, heroes.defender->heroId, 25);
  EXPECT_TRUE(atHero.HasStartPosition()) << "the attacker's weapon";
  EXPECT_TRUE(Near(atHero.GetStartPosition(), attacker->GetWeapon()->Position()));
  ASSERT_TRUE(atHero.GetDestination());
  EXPECT_EQ(*atHero.GetDestination(), *heroes.defender->position);
  HeroBasedProjectileShootListener atNobody(arrow, battle, attacker, 987654, 25);
  EXPECT_FALSE(atNobody.GetDestination()) << "a defender gone is no destination";
  HeroBasedProjectileShootListener noView(arrow, battle, nullptr, heroes.defender->heroId, 25);
  EXPECT_FALSE(noView.HasStartPosition());

  const size_t before = damageEvents();
  // The missing defender removes the destination but not the hit: the damage is queued under the
  // id it was given.
  atNobody.EndProjectileTravelling();
  EXPECT_EQ(damageEvents(), before + 1) << "a defender that went still takes the hit";
  // The newest event is last in the queue.
  const auto* queued = s.model->actionEvents.As<sim::DamageHeroesEvent>(s.model->actionEvents.Count() - 1);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->heroId, 987654);
  EXPECT_EQ(queued->damage, 25);
  EXPECT_FALSE(queued->isPowerfulDamage);
  DestinationBasedProjectileShootListener atPlace(arrow, attacker, {3000, 3000});
  atPlace.EndProjectileTravelling();
  EXPECT_EQ(damageEvents(), before + 1) << "a shot at a place carries no hit";

  // The model object lives on; it is just no longer bound to the context. That alone must take
  // away the destination and keep the hit from being queued.
  s.context->BindBattleModel(nullptr);
  EXPECT_FALSE(atHero.GetDestination()) << "the battle went";
  atHero.EndProjectileTravelling();
  EXPECT_EQ(damageEvents(), before + 1);
  // Bound again so the scene is torn down in the state it was built in.
  s.context->BindBattleModel(s.model.get());
}

// A shot in the air when what it flies through goes: it flies on or lands,
// and its projectile goes.
TEST(AccurateShots, EndCleanlyWhenTheirObjectsGoMidFlight) {
  enum class Gone { Rollback, Battle, World };
  for (const Gone gone : {Gone::Rollback, Gone::Battle, Gone::World}) {
    const int which = static_cast<int>(gone);
    BattleScene s("meadow");
    s.Build();
    // Gives the battle enough history for the rollback of 20 ticks below.
    s.Ticks(30);
    const Heroes heroes = FindHeroes(s);
    ASSERT_TRUE(heroes.ranged && heroes.defender);
    BattleView& view = *s.world->battleView();
    WeaponViewService& weapons = *s.world->Kit()->weaponViewService;
    // Must be zero here, so that the one shot in flight later is the one queued by this test.
    ASSERT_EQ(weapons.InFlight(), 0) << which;
    s.model->actionEvents.Enqueue<sim::ShootAccurateProjectileEvent>(heroes.ranged->heroId, heroes.defender->heroId,
                                                                     10, 40);
    s.Frames(5);
    ASSERT_EQ(weapons.InFlight(), 1) << which;
    // Weak references, because in the World case these objects are destroyed while the list is
    // still in use.
    std::vector<platform::engine::WeakRef<GameObject>> flying;
    for (size_t i = 0; i < view.projectilesParent.ChildCount(); ++i) {
      GameObject* o = view.projectilesParent.Child(i);
      if (o->ActiveSelf()) flying.emplace_back(o);
    }
    // Each simulated projectile has an entry in projectileViews; the accurate shot has none and
    // accounts for the one extra.
    ASSERT_EQ(flying.size(), view.projectileViews.size() + 1) << which;
    switch (gone) {
      case Gone::Rollback:
        // Goes back to before the shot was queued and plays on, while the shot itself lives in the
        // view alone.
        s.RollBackTo(s.model->GetCurrentTickNum() - 20);
        s.Ticks(5);
        break;
      case Gone::Battle:
        s.context->BindBattleModel(nullptr);
        s.Frames(5);
        // Without its battle the shot has no destination, so it lands within these frames rather
        // than after its full time.
        EXPECT_EQ(weapons.InFlight(), 0) << "landed where it was";
        s.context->BindBattleModel(s.model.get());
        break;
      case Gone::World:
        s.world->Destroy();
        s.Frames(5);
        break;
    }
    // Two and a half seconds, to let the shot finish its flight where it still flies.
    s.Frames(150);
    // Once the world is destroyed, its weapons and its view may be gone too, so neither is read in
    // that case; the choice below skips the view for the same reason.
    if (gone != Gone::World) {
      EXPECT_EQ(weapons.InFlight(), 0) << which;
    }
    size_t left = 0;
    for (const auto& o : flying) left += o.Get() && !o.Get()->IsDestroyed() ? 1 : 0;
    // Views of simulated projectiles survive, since the pool keeps them; the accurate shot's own
    // object must be gone.
    EXPECT_EQ(left, gone == Gone::World ? 0u : view.projectileViews.size()) << which;
  }
}

// ---------------------------------------------------------------- templates

// The shape a projectile template draws, to tell two looks apart.
std::vector<float> BodyShape(const ProjectileView& view) {
  // Lists x and y of the mesh's points in order, so two looks are equal only if their meshes match
  // point for point.
  std::vector<float> out;
  const auto* shape = dynamic_cast<const platform::world::MeshRenderer*>(view.spriteRenderer.Get());
  // Without a mesh the shape is empty. Two such looks would be equal, and the count of distinct
  // looks would fall short.
  if (!shape || !shape->GetMesh()) return out;
  for (const auto& p : shape->GetMesh()->positions) out.insert(out.end(), {p.x, p.y});
  return out;
}

TEST(ProjectileTemplates, EveryProjectileOfAConfigurationHasALookThatTellsItsSide) {
  // A copy, so the projectile added below stays out of the content shared with the other tests.
  trelk::gameconfig::GameConfig config = BattleScene::Content();
  ProjectileTemplate other;
  other.id = "other";
  // A view name made up for this test, to see that a projectile new to the configuration gets a
  // look too.
  other.viewName = "somethingNew";
  config.projectiles.Add("other", other);
  platform::engine::ManualEngine m;
  platform::engine::TemplateRegistry registry;
  // Has to come after the addition above, since the templates are registered from this
  // configuration.
  trelk::templates::RegisterProjectileTemplates(registry, config);
  RegistryTemplateSource source{registry};
  TemplatePool pool{m.engine, source};
  std::set<std::vector<float>> looks;
  for (const auto& [id, projectile] : config.projectiles) {
    TemplateRef t = pool.LoadTemplate(std::string(WeaponViewService::kProjectilePath) + *projectile.viewName);
    ASSERT_TRUE(t) << id;
    GameObject& made = t->Instantiate(nullptr);
    ProjectileView* view = made.GetComponent<ProjectileView>();
    ASSERT_NE(view, nullptr) << id << ": moved and sized as the pool's own";
    ASSERT_NE(view->spriteRenderer.Get(), nullptr) << id;
    EXPECT_NEAR(view->unitScaleWidth, 1, 1e-6) << id << ": drawn in a box of one unit";
    EXPECT_NEAR(view->unitScaleHeight, 1, 1e-6) << id;
    ASSERT_TRUE(view->psAlly.Get() && view->psEnemy.Get()) << id;
    EXPECT_NE(view->psAlly.Get(), view->psEnemy.Get()) << id;
    // The set folds equal shapes into one, so its size equals the number of projectiles only if
    // they all differ.
    looks.insert(BodyShape(*view));
  }
  EXPECT_EQ(looks.size(), config.projectiles.size()) << "no two kinds alike";
  TemplateRef swing = pool.LoadTemplate(WeaponViewService::kMeleeSwingPath);
  ASSERT_TRUE(swing);
  auto* melee = swing->Instantiate(nullptr).GetComponent<MeleeSwing>();
  ASSERT_NE(melee, nullptr);
  EXPECT_NE(melee->root.Get(), nullptr);
}

}  // namespace
