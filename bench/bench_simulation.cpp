// The frame's hot paths for one tick: the collision queries of a crowded
// battle, path finding across an obstacle field, and the fighting of a tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "simulation/attacks.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"
#include "simulation/testing/battle_fixture.h"

namespace {

using namespace trelk;
using namespace trelk::simulation;
using common::LongPosition;

// A deterministic spread over [-range, range).
int64_t Spread(uint32_t& s, int64_t range) {
  // The multiplication and addition wrap modulo 2^32, which is well defined for uint32_t. The
  // caller's seed is updated in place, so adding or removing a call shifts the positions drawn
  // after it and changes the workload being measured.
  s = s * 1664525u + 1013904223u;
  // With range 9000 the remainder runs from 0 to 17999, so the result runs from -9000 to 8999. The
  // range must be above zero, and twice the range must fit in 32 bits. The subtraction happens
  // after widening to int64_t, so it can go below zero.
  return static_cast<int64_t>(s % static_cast<uint32_t>(2 * range)) - range;
}

gameconfig::MapTemplate Map(int64_t size) {
  gameconfig::MapTemplate map;
  map.width = size;
  map.height = size;
  map.playableArea = LongPosition(size, size);
  map.maxLevelsOfDepth = 5;
  map.maxObjectsBeforeSplitting = 8;
  return map;
}

// The id and the key "hero" must match the templateId given to the heroes of the collision
// benchmark. The radius of 400 is the number that benchmark passes when it adds a hero to its
// world and when it builds the head's box and circle.
std::shared_ptr<gameconfig::GameConfig> Config() {
  auto config = std::make_shared<gameconfig::GameConfig>();
  config->root.emplace().botsConfig.emplace().ticksBetweenAttacksDeemedVisible = 50;
  gameconfig::HeroTemplate hero;
  hero.id = "hero";
  hero.boundingRadius = 400;
  config->heroes.Add("hero", hero);
  return config;
}

// Holds what a BattleProcessContext refers to, so that one object keeps it alive for the length of
// a benchmark. Members are built in the order they are declared: map and init come before
// constants, which takes both, and staticRepo comes before constants, which takes its address.
struct Battle {
  explicit Battle(int64_t size)
      : map(Map(size)),
        factory(localisation, 32),
        staticRepo(BattleAreaOf(map), map.maxObjectsBeforeSplitting, map.maxLevelsOfDepth, 32),
        heroes(BattleAreaOf(map), 32, map.maxLevelsOfDepth),
        nonMovable(BattleAreaOf(map), 32, map.maxLevelsOfDepth),
        attackBlocking(BattleAreaOf(map), 32, map.maxLevelsOfDepth),
        constants(16, init, nullptr, map, &staticRepo, 32, 1) {
    factory.battleConfigHandler->SetConfig(Config());
  }
  // Each call replaces the stored context, so a reference from an earlier call dangles after the
  // next one. The benchmarks here call it once, after filling progress, and keep the reference for
  // the whole run.
  BattleProcessContext& Context() {
    context.emplace(factory, heroes, nonMovable, attackBlocking, constants, progress, events,
                    heroLookup, trelkLookup, obstacleLookup);
    return *context;
  }

  NoLocalisation localisation;
  gameconfig::MapTemplate map;
  model::BattleInitTO init;
  model::BattleOngoingTO progress;
  BattleRepositoryFactory factory;
  CollisionRepository staticRepo;
  NGCollisionRepository heroes;
  NGCollisionRepository nonMovable;
  NGCollisionRepository attackBlocking;
  BattleTickConstants constants;
  ActionEventQueue events;
  HeroLookup heroLookup;
  TrelkLookup trelkLookup;
  ObstacleLookup obstacleLookup;
  // Declared last so that it is destroyed first, while the worlds, lookups and events it was built
  // from still exist.
  std::optional<BattleProcessContext> context;
};

// Counts what a visit meets; the chains' own rules are not part of the frame.
class CountingHandler final : public common::NGQuadTreeItemHandler<int64_t*> {
 public:
  // The found item is ignored. The count goes through the pointer passed with the query, so one
  // stateless handler serves the queries on different worlds and they add to the same total.
  bool ApplyFoundItem(int64_t* n, common::NGQuadTreeItem*) override {
    ++*n;
    return true;
  }
};

// One tick's queries on a 20,000 x 20,000 map: 30 chains, 100 projectiles,
// 50 items, a few obstacles. Per tick: every chain's hero enters the heroes
// world and leaves at the end; each chain checks its head against the
// non-movable, attack-blocking and static worlds and looks for the closest
// visible enemy with an open line; each projectile checks the heroes and the
// attack-blocking world along its step.
void BM_CollisionQueriesOfOneTick(benchmark::State& state) {
  Battle b(20000);
  uint32_t seed = 12345;
  // The ids are tied together by i: chain 1 belongs to player 1 and has hero 100, and chain 30
  // belongs to player 30 and has hero 129. Distinct hero ids matter because the heroes are later
  // removed by an id derived from them.
  for (int32_t i = 0; i < 30; ++i) {
    model::TrelkTO t;
    t.trelkId = i + 1;
    t.mappedPlayerId = i + 1;
    const LongPosition at(Spread(seed, 9000), Spread(seed, 9000));
    t.trelkPosition = at;
    // This reference points into t, so the hero has to be filled in before t is moved into the
    // list below.
    auto& hero = t.hero.emplace();
    hero.heroId = 100 + i;
    hero.mappedPlayerId = i + 1;
    hero.belongsTOTrelkId = i + 1;
    hero.templateId = "hero";
    hero.position = at;
    hero.hp = 100;
    hero.combinedStats.emplace();
    b.progress.trelks.push_back(std::move(t));
    // The value i % 6 splits the 30 players into six groups of five. Players 1, 7, 13, 19 and 25
    // share group 0, for example, so a chain's own player is not the only one on its side.
    b.progress.teams.Set(i + 1, {i + 1, i % 6});
  }
  std::vector<LongPosition> projectiles;
  for (int32_t i = 0; i < 100; ++i) projectiles.emplace_back(Spread(seed, 9500), Spread(seed, 9500));
  for (int32_t i = 0; i < 50; ++i) {
    // Ids start at 1 here and again for the obstacles below. They may repeat because the two kinds
    // live in separate worlds.
    b.nonMovable.Add<ItemNGCollidable>(i + 1, "coin", LongPosition(Spread(seed, 9500), Spread(seed, 9500)),
                                       300);
  }
  for (int32_t i = 0; i < 20; ++i) {
    b.attackBlocking.Add<DestructibleObstacleNGCollidable>(
        i + 1, LongPosition(Spread(seed, 9500), Spread(seed, 9500)), 475);
  }
  for (int32_t i = 0; i < 40; ++i) {
    gameconfig::EditorPoint p;
    p.position = LongPosition(Spread(seed, 9000), Spread(seed, 9000));
    p.pointType = gameconfig::EditorPointType::Obstacle;
    b.staticRepo.AddCollidableObject(std::make_unique<ObstacleCollidable>(p));
  }
  BattleProcessContext& ctx = b.Context();
  CountingHandler counter;
  FirstNonItemNGCollidablePredicate nonItem;
  FirstCollidablePredicate anyStatic;
  // Kept outside the loop so that its buffer can be reused from query to query, instead of a new
  // vector being allocated for each chain.
  std::vector<Collidable*> staticHits;
  int64_t met = 0;
  for (auto _ : state) {
    // The heroes all enter before the first query, so the first chain is checked against the same
    // crowd as the last. The collidables are made from heroes inside progress.trelks, and that
    // list must not grow or shrink while they are in the world.
    for (model::TrelkTO& t : b.progress.trelks) b.heroes.Add<HeroNGCollidable>(*t.hero, 400);
    for (model::TrelkTO& t : b.progress.trelks) {
      const model::BoundingBoxTO head(*t.trelkPosition, 400);
      b.nonMovable.ProcessCollisions<int64_t*>(head, counter, &met, false);
      b.attackBlocking.ProcessCollisions<int64_t*>(model::BoundingCircleTO(*t.trelkPosition, 400),
                                                   counter, &met, true);
      b.staticRepo.FindCollisions(head, staticHits);
      met += static_cast<int64_t>(staticHits.size());
      // The comparison adds 1 for a hit and 0 for none. Feeding the results into met gives them a
      // use, so the searches cannot be dropped as dead code.
      met += b.nonMovable.FindFirstCollision(head, nonItem) != nullptr;
      met += b.staticRepo.FindFirstCollision(head, anyStatic) != nullptr;
      met += b.factory.targetHelper->FindClosestVisibleNonBlockedEnemy(
                 ctx, t.mappedPlayerId, *t.trelkPosition, 6000) != nullptr;
    }
    for (const LongPosition& p : projectiles) {
      const model::BoundingBoxTO step(p, 150);
      b.heroes.ProcessCollisions<int64_t*>(step, counter, &met, false);
      met += b.attackBlocking.FindFirstCollision(step, nonItem) != nullptr;
    }
    for (model::TrelkTO& t : b.progress.trelks) {
      // Leaves the heroes world as it was before the iteration. Without this the next iteration
      // would add the same 30 heroes again, and the measured world would no longer be the one
      // described.
      b.heroes.DestroyItem(HeroNGCollidable::GetNGItemIdByHeroId(t.hero->heroId));
    }
  }
  benchmark::DoNotOptimize(met);
  // One item is one iteration, so the reported items per second are simulated ticks per second,
  // not single queries.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CollisionQueriesOfOneTick)->Unit(benchmark::kMicrosecond);

// A* across a 40 x 40 tile map with scattered obstacles and a wall with one
// gap: corner to corner, the blocked-cell map rebuilt each time (the first
// request of a tick) or reused (later requests of the same tick).
void PathAcross(benchmark::State& state, bool rebuildEachTime) {
  Battle b(40000);
  // The fixed seed gives both variants the same obstacle field, so the difference between their
  // times comes from the rebuild and not from the route.
  uint32_t seed = 777;
  int32_t id = 1;
  for (int32_t i = 0; i < 120; ++i) {
    model::ObstacleTO o;
    o.id = id++;
    o.position = LongPosition(Spread(seed, 19000), Spread(seed, 19000));
    b.progress.destructableObstacles.push_back(o);
  }
  // Places 36 obstacles at x = 500, from y = -19500 to y = 15500. The rows at 16500, 17500, 18500
  // and 19500 are left out of the wall and form the gap. Start and goal lie on opposite sides of x
  // = 500, so the direct diagonal is cut and the route has to bend towards the high-y end.
  for (int64_t y = -19500; y <= 15500; y += 1000) {
    model::ObstacleTO o;
    o.id = id++;
    o.position = LongPosition(500, y);
    b.progress.destructableObstacles.push_back(o);
  }
  BattleProcessContext& ctx = b.Context();
  std::vector<LongPosition> path;
  const LongPosition from(-18500, -18500);
  const LongPosition to(18500, 18500);
  size_t points = 0;
  for (auto _ : state) {
    // Run inside the timed loop on purpose, since the rebuild it causes is what this variant
    // measures. Without it the first iteration still has to build the map, and that cost is spread
    // over the iterations that reuse it.
    if (rebuildEachTime) b.factory.OnStateRestored();
    b.factory.pathfindingService->RequestPath(path, ctx, from, to, 400, true);
    points += path.size();
  }
  // A search that finds nothing would still produce a time, but not for the intended work, so the
  // run is reported as an error. The vector holds the result of the last request here.
  if (path.empty()) state.SkipWithError("no path");
  benchmark::DoNotOptimize(points);
  state.counters["pathPoints"] = static_cast<double>(path.size());
}

void BM_AStarAcross40x40WithMapBuild(benchmark::State& state) { PathAcross(state, true); }
void BM_AStarAcross40x40MapReused(benchmark::State& state) { PathAcross(state, false); }
BENCHMARK(BM_AStarAcross40x40WithMapBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStarAcross40x40MapReused)->Unit(benchmark::kMicrosecond);

// A whole 3-against-3 battle created from three participants (simulated
// players fill the rest) on the walled fixture map.
void BM_CreateNewBattle3v3(benchmark::State& state) {
  NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 8);
  factory.battleConfigHandler->SetConfig(testing::FixtureConfig());
  gameconfig::MapTemplate map = testing::WalledMap("walled-3");
  map.elements = testing::OpenMap("x", 3).elements;
  for (const auto& [type, list] : testing::WalledMap().elements) {
    // The open map's elements take precedence: a type it already has is kept as it is, and the
    // walled map supplies just the types that are missing.
    if (!map.elements.Contains(type)) map.elements.Add(type, list);
  }
  // The map is added to the config that is already installed, under the same name the level below
  // refers to. The name has to match in both places for the level to find its map.
  factory.battleConfigHandler->config->maps.Set("walled-3", map);
  const gameconfig::MapLevelTemplate level = testing::LevelOf("walled-3-1", "walled-3");
  size_t trelks = 0;
  for (auto _ : state) {
    // Built inside the loop, so the making of the three participants is part of the measured time,
    // as is the destruction of the battle at the end of the iteration.
    std::vector<BattleParticipantTO> players{
        testing::Participant("a", 1, {"knight", "archer"}),
        testing::Participant("b", 1, {"bunny", "healer"}),
        testing::Participant("c", 2, {"archer", "knight"})};
    model::BattleTO battle = factory.battleCreationService->CreateNewBattle(
        "battle", "node", 42, players, level, nullptr, false);
    trelks += battle.progress->trelks.size();
  }
  benchmark::DoNotOptimize(trelks);
}
BENCHMARK(BM_CreateNewBattle3v3)->Unit(benchmark::kMicrosecond);

// The fighting of one tick: 30 towers and bases attack (each with a full
// magazine, so each looks for a target) and 100 projectiles move and hit,
// among 20 heroes of four players on two teams.
void BM_AttacksAndProjectilesOfOneTick(benchmark::State& state) {
  testing::BattleFixture f(Map(40000));
  gameconfig::GameConfig& config = *f.factory.battleConfigHandler->config;
  // Points into the fixture's own config, so the changes below apply to the units that use the
  // template id "tower". The fixture's config must already contain an npc with that id.
  gameconfig::HeroTemplate* tower = config.npcs.Find("tower");
  tower->autoAttackSpellId = "bolt";
  tower->attackCooldownTicks = 5;
  tower->attackAngle = gameconfig::AttackAngle::FRONT_180;
  gameconfig::ProjectileTemplate dart;
  dart.id = "dart";
  dart.speed = 100;
  dart.collisionWidth = 400;
  dart.collisionHeight = 1200;
  dart.continueAfterCollision = true;
  dart.continueCollisionCooldownTicks = 1;
  config.projectiles.Add("dart", dart);
  // Players 1 and 3 go to team 2, players 2 and 4 to team 1. With i % 4 + 1 as the owner below,
  // the 20 chains come to five for each player and ten for each team.
  for (int32_t p = 1; p <= 4; ++p) f.SetTeam(p, p % 2 + 1);
  uint32_t seed = 7;
  for (int32_t i = 1; i <= 20; ++i) {
    f.AddChain(i, i % 4 + 1, LongPosition(Spread(seed, 15000), Spread(seed, 15000)));
  }
  for (int32_t i = 1; i <= 20; ++i) f.AddHeroCollidable(i);
  model::HeroStatsTO stats;
  stats.attackRange = 4000;
  stats.attackCooldownTicks = 5;
  for (int32_t i = 0; i < 30; ++i) {
    const LongPosition at(Spread(seed, 15000), Spread(seed, 15000));
    // The first 6 of the 30 go to the bases and the other 24 to the towers, all with the same
    // template. The reference is valid until the next insertion into the same list, so the unit is
    // filled in right away.
    model::HeroTO& t = i < 6 ? f.progress.bases.emplace_back() : f.progress.towers.emplace_back();
    t.heroId = 1000 + i;
    t.mappedPlayerId = i % 4 + 1;
    t.templateId = "tower";
    t.hp = 100;
    t.position = at;
    // Owner and direction both follow i % 4, so the units of one player face the same way: those
    // of player 1 have direction 0, those of player 4 direction 3.
    t.direction = static_cast<model::Direction>(i % 4);
    t.stats = stats;
    t.combinedStats.emplace();
  }
  model::HeroTO owner;
  for (int32_t i = 0; i < 100; ++i) {
    owner.mappedPlayerId = i % 4 + 1;
    const LongPosition at(Spread(seed, 15000), Spread(seed, 15000));
    f.factory.projectileService->AddProjectile(f.progress, dart, owner, at,
                                               LongPosition(i % 2 ? 1000 : 0, i % 2 ? 0 : 1000),
                                               10, 0, 1000000);
  }
  // A copy of the 100 projectiles before any of them has moved. Each iteration starts again from
  // it, otherwise later iterations would measure whatever the earlier ones had left.
  const std::vector<model::ProjectileTO> start = f.progress.projectiles;
  size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.progress.projectiles = start;
    for (auto* list : {&f.progress.bases, &f.progress.towers}) {
      // Attacking uses up the magazine, so it is refilled outside the timed part to keep the
      // attackers looking for targets in later iterations.
      for (model::HeroTO& t : *list) t.numAvailableBullets = 3;
    }
    // The count is added to the total after each tick. Events left from an earlier tick would be
    // counted again.
    f.events.Clear();
    state.ResumeTiming();
    BattleProcessContext& context = f.Context();
    AttackApproachContext attacks(context);
    // The attackers go before the projectiles, so a projectile added by an attack is already in
    // the list when the projectiles are processed. The next reset of the list drops it again.
    f.factory.attackerService->IterateAllAutoAttackers(*f.factory.attackFightApplier, attacks);
    f.factory.projectileService->ProcessProjectiles(context);
    events += f.events.Count();
  }
  // View events per tick: attacks, hits and removals, to show the tick fights.
  state.counters["events"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AttacksAndProjectilesOfOneTick)->Unit(benchmark::kMicrosecond);
// One tick's scheduled actions: 1,000 chain-collision ends (dizziness and
// speed) filed and applied, half of them left under the previous tick.
void BM_ScheduledActionsOfOneTick(benchmark::State& state) {
  testing::RulesFixture f;
  f.AddPlayer(1, 1, {"knight"});
  const int32_t trelkId = f.AddChain(1, LongPosition(0, 0)).trelkId;
  const int32_t heroId = f.progress.GetTrelk(trelkId)->hero->heroId;
  BattleProcessContext& context = f.Context();
  for (auto _ : state) {
    f.progress.tickNum += 1;
    for (int32_t i = 0; i < 500; ++i) {
      auto dizzy = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::CollideDizzyActionTO>();
      dizzy.As<model::action::CollideDizzyActionTO>()->affectedTrelkId = trelkId;
      // An odd i files under the tick before: with tickNum 8, i = 0 goes under 8 and i = 1 under
      // 7. That puts 250 of the 500 dizziness actions under the previous tick, while the speed
      // actions below all go under the current one. The affected id is set first because the
      // action is moved away here.
      battle_model_helper::ScheduleActionInProgress(f.progress, f.progress.tickNum - (i & 1), std::move(dizzy));
      auto speed =
          protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::RollbackTheSpeedToRawActionTO>();
      speed.As<model::action::RollbackTheSpeedToRawActionTO>()->heroId = heroId;
      battle_model_helper::ScheduleActionInProgress(f.progress, f.progress.tickNum, std::move(speed));
    }
    ApplyScheduledActions(context);
    // Emptied each tick so that the queue does not grow with the number of iterations and slow the
    // later ones.
    f.events.Clear();
  }
  benchmark::DoNotOptimize(f.progress.scheduledActions.size());
}
BENCHMARK(BM_ScheduledActionsOfOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
