/*
 * Checks how projectiles fly, hit and end, one processing step at a time. Fire puts a projectile
 * into the battle state, Step moves all of them, and the results are read from the state, the
 * event queue and the recording hero service, caster and scheduler. A step rewrites the projectile
 * list, so tests fetch a projectile from it again afterwards. Direction vectors have length 1000,
 * which stands for one whole unit of speed.
 */
#include "simulation/projectiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/testing/fixture_builder.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/spell_fakes.h"

namespace trelk::simulation {
namespace {

using gameconfig::ProjectileTemplate;
using model::ProjectileTO;
using model::ProjectileType;
using testing::BattleFixture;

// Players 1 and 3 on team 1, 2 and 4 on team 2; chain n has hero 10n. The
// owner of every projectile is player 1 at spell level 2.
struct ProjectileFixture : BattleFixture {
  ProjectileFixture() : service(*factory.projectileService) {
    // Replaces the service's collaborators with recorders, so casts and effect activations are
    // noted down for the tests to read.
    service.spellCaster = &caster;
    service.effectScheduler = &scheduler;
    SetTeam(1, 1);
    SetTeam(2, 2);
    SetTeam(3, 1);
    SetTeam(4, 2);
    owner.mappedPlayerId = 1;
    owner.spellLevel = 2;
    // The one spell that a SPELL projectile can name in these tests.
    auto bolt = gameconfig::fixtures::FullUnknownSpellTemplate("bolt");
    Config().spells.Add("bolt", bolt);
  }
  gameconfig::GameConfig& Config() { return *factory.battleConfigHandler->config; }

  // The reference lasts until the next template is added.
  ProjectileTemplate& Template(std::string id, int32_t speed, int32_t width, int32_t height,
                               ProjectileType type = ProjectileType::NORMAL) {
    ProjectileTemplate t;
    t.id = id;
    t.speed = speed;
    t.collisionWidth = width;
    t.collisionHeight = height;
    t.projectileType = type;
    // Shared defaults: the distance gives the flight time when no other is passed, and effect and
    // radius show up in the removal event. Tests change them through the returned reference.
    t.travelDistance = 5000;
    t.explosionEffect = "boom";
    t.damageRadius = 1000;
    Config().projectiles.Add(id, t);
    // Looked up again so that the caller gets the stored entry and not the local one; edits
    // through the reference reach the configuration the service reads.
    return *Config().projectiles.Find(id);
  }
  ProjectileTO& Fire(const ProjectileTemplate& t, LongPosition at, LongPosition direction,
                     int32_t ticks, int32_t damage = 30) {
    return service.AddProjectile(progress, t, owner, at, direction, damage, 0, ticks);
  }
  // Chains (with their hero collidables) for the given players, all at `at`.
  void Heroes(std::vector<int32_t> players, LongPosition at) {
    for (int32_t p : players) AddChain(p, p, at);
    for (int32_t p : players) AddHeroCollidable(p);
  }
  void Step() { service.ProcessProjectiles(Context()); }
  // Keeps the list order, which a step reverses, so a test can check the order as well as the set.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const ProjectileTO& p : progress.projectiles) ids.push_back(p.projectileId);
    return ids;
  }
  // Ids in the order the damage calls came. Damage to a tower is recorded here too, under the
  // tower's id.
  std::vector<int32_t> DamagedHeroes() const {
    std::vector<int32_t> ids;
    for (const auto& c : heroService->calls) ids.push_back(c.heroId);
    return ids;
  }
  // The queue isn't emptied between steps, so this covers every removal since the fixture was
  // made, oldest first.
  std::vector<int32_t> RemovedIds() const {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < events.Count(); ++i) {
      if (auto* e = events.As<RemoveProjectileEvent>(i)) ids.push_back(e->projectileId);
    }
    return ids;
  }

  ProjectileService& service;
  testing::RecordingSpellCaster caster;
  testing::RecordingEffectScheduler scheduler;
  model::HeroTO owner;
};

const LongPosition kEast(1000, 0);

// A step visits the list from its end and collects the survivors in that order, so 0, 1, 2 becomes
// 2, 1, 0 and then 0, 1, 2 again. The order of removal events follows from it, so a change of
// traversal changes what is sent out.
TEST(ProjectileStepTest, WalksFromTheEndAndLeavesTheSurvivorsReversed) {
  ProjectileFixture f;
  const ProjectileTemplate& ghost = f.Template("ghost", 0, 0, 0);
  for (int i = 0; i < 3; ++i) f.Fire(ghost, LongPosition(0, 0), kEast, 3);
  EXPECT_EQ(f.progress.nextProjectileId, 3);
  f.Step();
  EXPECT_EQ(f.Ids(), (std::vector<int32_t>{2, 1, 0}));
  f.Step();
  EXPECT_EQ(f.Ids(), (std::vector<int32_t>{0, 1, 2}));
  f.Step();  // all run out, visited from the end of 0, 1, 2
  EXPECT_TRUE(f.progress.projectiles.empty());
  EXPECT_EQ(f.RemovedIds(), (std::vector<int32_t>{2, 1, 0}));
}

TEST(ProjectileServiceTest, FlightTicksFromDistanceAndSpeed) {
  struct Case {
    int64_t distance;
    int32_t speed;
    int32_t ticks;
    int32_t expected;
  };
  // A positive tick count is used as given; 0 or less means distance divided by speed, truncated
  // toward zero: 2500 / 1000 gives 2 and -2500 / 1000 gives -2. Speed 0 gives 0 ticks instead of a
  // division by zero.
  const Case cases[] = {
      {2500, 1000, 0, 2}, {2500, 1000, -1, 2}, {2500, 0, 0, 0},    {2500, 1000, 7, 7},
      {999, 1000, 0, 0},  {-2500, 1000, 0, -2}, {2500, 1000, 1, 1},
  };
  for (const Case& c : cases) {
    ProjectileFixture f;
    ProjectileTemplate& t = f.Template("t", c.speed, 0, 0);
    const ProjectileTO& p =
        f.service.AddProjectile(f.progress, t, f.owner, LongPosition(0, 0), kEast, 1, c.distance, c.ticks);
    EXPECT_EQ(p.ticks, c.expected) << c.distance << " at " << c.speed << ", ticks " << c.ticks;
  }
  ProjectileFixture f;
  ProjectileTemplate& t = f.Template("t", 1000, 0, 0);
  // With distance and ticks left out, the template's travel distance counts: 4500 / 1000 gives 4.
  t.travelDistance = 4500;
  EXPECT_EQ(f.service.AddProjectile(f.progress, t, f.owner, LongPosition(0, 0), kEast, 1).ticks, 4);
}

// Zero ticks still means one visit: the still projectile is removed in the first step, while the
// fast one has two ticks and ends in the second. The removal order is therefore 0, 1, by step and
// not by place in the list.
TEST(ProjectileStepTest, ZeroSpeedEndsOnItsFirstStepAndTwoTicksFlyTwoSteps) {
  ProjectileFixture f;
  f.service.AddProjectile(f.progress, f.Template("still", 0, 0, 0), f.owner, LongPosition(0, 0),
                          kEast, 1, 2500, 0);
  f.service.AddProjectile(f.progress, f.Template("fast", 1000, 0, 0), f.owner, LongPosition(0, 0),
                          kEast, 1, 2500, 0);
  f.Step();
  EXPECT_EQ(f.Ids(), std::vector<int32_t>{1});
  EXPECT_EQ(f.progress.projectiles[0].position->x, 1000);
  f.Step();
  EXPECT_TRUE(f.progress.projectiles.empty());
  EXPECT_EQ(f.RemovedIds(), (std::vector<int32_t>{0, 1}));
}

TEST(ProjectileServiceTest, BoxLiesAlongTheDominantAxisOfFlight) {
  struct Case {
    int32_t width, height;
    LongPosition position, direction;
    model::BoundingBoxTO expected;
  };
  // The longer side lies along the flight, whether the template calls it width or height: 200 by
  // 600 and 600 by 200 give the same box towards the east. On an exact diagonal the y axis wins.
  // In the last row the corner is -5 - 300 = -305 and 7 - 100 = -93.
  const Case cases[] = {
      {200, 600, {0, 0}, {1000, 0}, {-300, -100, 600, 200}},
      {200, 600, {0, 0}, {-1000, 0}, {-300, -100, 600, 200}},
      {200, 600, {0, 0}, {707, 707}, {-100, -300, 200, 600}},
      {200, 600, {0, 0}, {0, 1000}, {-100, -300, 200, 600}},
      {600, 200, {0, 0}, {0, -1000}, {-100, -300, 200, 600}},
      {600, 200, {0, 0}, {1000, 10}, {-300, -100, 600, 200}},
      {500, 500, {0, 0}, {0, 1000}, {-250, -250, 500, 500}},
      // Halves truncate toward zero.
      {201, 601, {-5, 7}, {1000, 0}, {-305, -93, 601, 201}},
  };
  for (const Case& c : cases) {
    ProjectileFixture f;
    ProjectileTemplate& t = f.Template("t", 0, c.width, c.height);
    const ProjectileTO& p = f.Fire(t, c.position, c.direction, 1);
    const model::BoundingBoxTO box = ProjectileService::GetProjectileBoundingBox(p, t);
    EXPECT_EQ(box, c.expected) << c.width << "x" << c.height << " towards " << c.direction.x << ","
                               << c.direction.y << ": " << protobuf::ToText(box);
  }
  // A missing template gives an empty result instead of a box.
  EXPECT_FALSE(ProjectileService::GetProjectileDirectionCorrectedDimensions(kEast, nullptr));
}

TEST(ProjectileHitTest, NormalHitsEveryEnemyInTheBoxThenEnds) {
  ProjectileFixture f;
  f.Heroes({1, 2, 3, 4}, LongPosition(1000, 0));
  // One step of 1000 carries the dart onto the four chains. It has ten ticks, so its end comes
  // from the hit and not from running out.
  f.Fire(f.Template("dart", 1000, 600, 600), LongPosition(0, 0), kEast, 10, 30);
  f.Step();
  // Heroes 10 and 30 share the owner's team and are spared; both enemies are hit by the same
  // projectile before it ends.
  EXPECT_EQ(f.DamagedHeroes(), (std::vector<int32_t>{20, 40}));
  for (const auto& c : f.heroService->calls) {
    EXPECT_EQ(c.amount, 30);
    EXPECT_EQ(c.attacker, 1);
  }
  EXPECT_EQ(f.events.CountOf<DamageHeroesEvent>(), 2u);
  EXPECT_TRUE(f.progress.projectiles.empty());
  ASSERT_EQ(f.RemovedIds(), std::vector<int32_t>{0});
}

// Friends under the box, the owner's own hero among them, do not hide an
// enemy hero or tower there.
TEST(ProjectileHitTest, EnemiesAmongFriendsAreHitHeroOrTower) {
  struct Case {
    const char* name;
    bool enemyTower;
  };
  for (const Case& c : {Case{"an enemy hero", false}, Case{"an enemy tower", true}}) {
    SCOPED_TRACE(c.name);
    ProjectileFixture f;
    const LongPosition at(1000, 0);
    f.Heroes({1, 3}, at);
    if (c.enemyTower) {
      f.AddTower(90, 2, at);
      // The tower needs both entries: one in the battle state, which gives its team, and one in
      // the collision world, which the box can meet.
      f.heroes.Add<TowerNGCollidable>(90, at, 300);
    } else {
      f.Heroes({2}, at);
    }
    f.Fire(f.Template("dart", 1000, 600, 600), LongPosition(0, 0), kEast, 10, 30);
    f.Step();
    EXPECT_EQ(f.DamagedHeroes(), (std::vector<int32_t>{c.enemyTower ? 90 : 20}));
    EXPECT_TRUE(f.progress.projectiles.empty());
  }
}

// A hit sets the next active tick to the current one plus 10. The hit at 100 blocks 101 to 109,
// and 110 counts again and moves the limit to 120. Speed 0 keeps the box on the hero throughout,
// and the 100 flight ticks outlast the twelve steps.
TEST(ProjectileHitTest, NothingIsHitBeforeTheCollisionCooldownEnds) {
  ProjectileFixture f;
  f.Heroes({2}, LongPosition(0, 0));
  ProjectileTemplate& t = f.Template("pierce", 0, 600, 600);
  t.continueAfterCollision = true;
  t.continueCollisionCooldownTicks = 10;
  f.Fire(t, LongPosition(0, 0), kEast, 100);
  std::vector<int32_t> hitTicks;
  for (int32_t tick = 100; tick <= 111; ++tick) {
    f.progress.tickNum = tick;
    const size_t before = f.heroService->calls.size();
    f.Step();
    if (f.heroService->calls.size() > before) hitTicks.push_back(tick);
  }
  EXPECT_EQ(hitTicks, (std::vector<int32_t>{100, 110}));
  ASSERT_EQ(f.progress.projectiles.size(), 1u);
  EXPECT_EQ(f.progress.projectiles[0].nextCollisionActiveTick, 120);
}

TEST(ProjectileHitTest, ObstaclesStopTilesShakeAndBreakersEnd) {
  struct Case {
    const char* name;
    bool obstacle;
    bool breaks;
    size_t obstacleShakes, tileShakes, damaged;
  };
  // The enemy hero stands in the same place as the blocker, so the last column shows what comes
  // first. An obstacle shields the hero, a tile shakes but lets the damage through, and a breaker
  // ends with neither shake nor damage.
  const Case cases[] = {
      {"obstacle", true, false, 1, 0, 0},
      {"tile", false, false, 0, 1, 1},
      {"breaker over a tile", false, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ProjectileFixture f;
    f.Heroes({2}, LongPosition(1000, 0));
    if (c.obstacle) {
      f.attackBlocking.Add<DestructibleObstacleNGCollidable>(7, LongPosition(1000, 0), 475);
    } else {
      f.attackBlocking.Add<DestructibleTileNGCollidable>(8, LongPosition(1000, 0), 500);
    }
    ProjectileTemplate& t = f.Template("dart", 1000, 600, 600);
    t.canDestroyObstacle = c.breaks;
    f.Fire(t, LongPosition(0, 0), kEast, 10);
    f.Step();
    EXPECT_EQ(f.events.CountOf<ShakeObstacleEvent>(), c.obstacleShakes) << c.name;
    EXPECT_EQ(f.events.CountOf<ShakeTileEvent>(), c.tileShakes) << c.name;
    EXPECT_EQ(f.heroService->calls.size(), c.damaged) << c.name;
    EXPECT_TRUE(f.progress.projectiles.empty()) << c.name;
  }
}

TEST(ProjectileExplosionTest, SplashAndAreaExplodeAroundTheLastPositionEvenWithoutAHit) {
  for (ProjectileType type : {ProjectileType::SPLASH, ProjectileType::AREA}) {
    ProjectileFixture f;
    f.Heroes({2, 3}, LongPosition(500, 0));
    // A box of size zero and a single tick: the shell hits nothing on its way and explodes because
    // its time is up.
    f.Fire(f.Template("shell", 100, 0, 0, type), LongPosition(0, 0), kEast, 1, 40);
    f.Step();
    ASSERT_EQ(f.DamagedHeroes(), std::vector<int32_t>{20}) << static_cast<int>(type);
    // The step moves the shell to x = 100, so the hero at 500 is 400 away and inside the radius of
    // 1000. AREA deals the full 40, SPLASH an amount worked out from radius and distance. Hero 30,
    // a friend at the same spot, takes nothing.
    const int32_t expected = type == ProjectileType::AREA
                                 ? 40
                                 : SplashDamageCollisionHandler::SplashAmount(40, 1000, 400);
    EXPECT_EQ(f.heroService->calls[0].amount, expected);
    ASSERT_EQ(f.RemovedIds(), std::vector<int32_t>{0});
    // The removal is the last event of the step, after the damage, and carries what is needed to
    // show the explosion.
    const auto* removed = f.events.As<RemoveProjectileEvent>(f.events.Count() - 1);
    EXPECT_EQ(removed->damageRadius, 1000);
    EXPECT_EQ(removed->explosionPrefab, "boom");
  }
}

TEST(ProjectileHomingTest, FollowsItsHeroAndKeepsItsDirectionWhenTheHeroIsGone) {
  ProjectileFixture f;
  f.Heroes({2}, LongPosition(0, 5000));
  ProjectileTO& p = f.Fire(f.Template("seeker", 100, 0, 0), LongPosition(0, 0), kEast, 10);
  // Fired east with its hero to the north: the step turns the projectile first and then moves it
  // along the new direction, so x stays 0.
  p.currentFollowingHeroId = 20;
  f.Step();
  const ProjectileTO& moved = f.progress.projectiles[0];
  EXPECT_EQ(moved.direction->x, 0);
  EXPECT_GT(moved.direction->y, 900);
  // Computed from the direction actually stored, since that need not be exactly 1000 long.
  EXPECT_EQ(*moved.position, LongPosition(0, moved.direction->y * 100 / 1000));
  // No hero has id 99. The projectile then flies straight on and doesn't end.
  f.progress.projectiles[0].currentFollowingHeroId = 99;
  const LongPosition kept = *f.progress.projectiles[0].direction;
  f.Step();
  EXPECT_EQ(*f.progress.projectiles[0].direction, kept);
}

// When its time is up, the projectile takes the last id off the list and flies on under its own
// id, with no removal event. The new flight lasts 3000 / 1000 = 3 ticks. At its end the next id,
// 99, belongs to no hero, so it is removed for good.
TEST(ProjectileHomingTest, AnEndedProjectileFliesOnToTheLastListedHeroUntilOneIsMissing) {
  ProjectileFixture f;
  f.Heroes({2}, LongPosition(0, 5000));
  ProjectileTemplate& t = f.Template("chain", 1000, 0, 0);
  t.travelDistance = 3000;
  f.Fire(t, LongPosition(0, 0), kEast, 1).continueToHeroIds = {99, 20};
  f.Step();
  ASSERT_EQ(f.progress.projectiles.size(), 1u);
  const ProjectileTO& p = f.progress.projectiles[0];
  EXPECT_EQ(p.currentFollowingHeroId, 20);
  EXPECT_EQ(p.continueToHeroIds, std::vector<int32_t>{99});
  EXPECT_EQ(p.ticks, 3);
  EXPECT_TRUE(f.RemovedIds().empty());
  for (int i = 0; i < 3; ++i) f.Step();
  EXPECT_TRUE(f.progress.projectiles.empty());
  EXPECT_EQ(f.RemovedIds(), std::vector<int32_t>{0});
}

TEST(ProjectileHitTest, SpellProjectileCastsAtTheHeroAndKeepsWhatTheCastAdds) {
  ProjectileFixture f;
  f.Heroes({2}, LongPosition(0, 0));
  // A copy, because the next Template call may invalidate a reference to this one.
  const ProjectileTemplate spark = f.Template("spark", 0, 0, 0);
  ProjectileTemplate& t = f.Template("spell", 0, 600, 600, ProjectileType::SPELL);
  t.spellTemplateId = "bolt";
  f.Fire(t, LongPosition(0, 0), kEast, 5, 0);
  // Adds a projectile from inside the cast, while the step is still working through the list. The
  // step must not lose it when it writes the survivors back.
  f.caster.onCast = [&](BattleProcessContext& c) {
    f.service.AddProjectile(c.GetProgress(), spark, f.owner, LongPosition(0, 0), kEast, 1, 0, 9);
  };
  f.Step();
  ASSERT_EQ(f.caster.calls.size(), 1u);
  EXPECT_EQ(f.caster.calls[0].spellId, "bolt");
  EXPECT_EQ(f.caster.calls[0].casterPlayerId, 1);
  EXPECT_EQ(f.caster.calls[0].casterSpellLevel, 2);
  EXPECT_EQ(f.caster.spells[0].targetHeroId.get(), 20);
  EXPECT_TRUE(f.heroService->calls.empty());  // no damage of its own
  // The spell projectile ended; the one its cast made is kept.
  EXPECT_EQ(f.Ids(), std::vector<int32_t>{1});
}

TEST(ProjectileHitTest, EffectStacksOnUnshieldedHeroes) {
  using model::effects::EffectStackResult;
  struct Case {
    EffectStackResult result;
    bool shielded;
    std::vector<int32_t> heroIds;
    size_t activations, ended;
  };
  // A new effect takes the hero in and is scheduled. A stacked one went into an effect the hero
  // already had, so the projectile's own is ended. The same effect again changes nothing, and a
  // shield keeps even a new one off.
  const Case cases[] = {
      {EffectStackResult::NewEffect, false, {20}, 1, 0},
      {EffectStackResult::Stacked, false, {}, 0, 1},
      {EffectStackResult::SameEffect, false, {}, 0, 0},
      {EffectStackResult::NewEffect, true, {}, 0, 0},
  };
  for (const Case& c : cases) {
    ProjectileFixture f;
    f.Heroes({2}, LongPosition(0, 0));
    f.progress.tickNum = 50;
    // The shield lasts until tick 60 and the step runs at 50. The fixture has one chain, so index
    // 0 is the target.
    if (c.shielded) f.progress.trelks[0].hero->combinedStats->shieldEndTick = 60;
    testing::FixedStackEffect effect;
    effect.effectId = 5;
    effect.tickIntervals = 30;
    effect.result = c.result;
    // Filled in before this line, because the table gets its own copy. The key 5 is also the id
    // the projectile carries.
    f.progress.periodicEffects.Add(5, protobuf::Poly<model::effects::PeriodicEffect>(effect));
    f.Fire(f.Template("fx", 0, 600, 600, ProjectileType::EFFECT), LongPosition(0, 0), kEast, 5, 0)
        .periodicEffectId = 5;
    f.Step();
    EXPECT_EQ(f.progress.periodicEffects.At(5)->heroIds, c.heroIds);
    EXPECT_EQ(f.scheduler.activations.size(), c.activations);
    if (c.activations) {
      // Effect 5 is due at tick 50 + 30 = 80, one interval after the hit.
      EXPECT_EQ(f.scheduler.activations[0], std::make_pair(5, 80));
    }
    EXPECT_EQ(f.scheduler.ended.size(), c.ended);
  }
}

}  // namespace
}  // namespace trelk::simulation
