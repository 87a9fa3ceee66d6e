#include <gtest/gtest.h>

#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {
namespace {

using model::Direction;
using model::TurningPointType;
using testing::RulesFixture;

// The chain part of one tick: teleport count-down, path, head step, hero
// placement and static collisions, then the bounds.
void Step(RulesFixture& f, model::TrelkTO& trelk) {
  BattleTrelkService& rules = f.Trelks();
  auto& context = f.Context();
  const int32_t tick = f.progress.tickNum;
  BattleTrelkService::TickTrelkEffects(trelk, tick);
  if (trelk.teleportExpiryTick > 0) {
    --trelk.teleportExpiryTick;
  } else if (trelk.teleportTileId) {
    trelk.teleportTileId.reset();
  }
  if (trelk.hero) {
    rules.FollowScheduledPath(trelk);
    const LongPosition moved = rules.MoveHeadCopy(trelk, tick);
    if (trelk.IsTrelkMovable(tick) && trelk.teleportExpiryTick != 5) trelk.trelkPosition = moved;
    rules.UpdateHeroesPosition(trelk, tick);
    const auto* t = rules.GetTrelkLeaderHeroTemplate(trelk);
    for (Collidable* c : f.staticRepo->FindCollisions(model::BoundingBoxTO(moved, t->boundingRadius))) {
      CollidableContext cc(&trelk, context);
      c->HandleCollision(cc);
    }
  }
  rules.UpdateTrelkBoundingBox(trelk);
  ++f.progress.tickNum;
}

struct ChainFixture : RulesFixture {
  explicit ChainFixture(gameconfig::MapTemplate m = testing::OpenMap()) : RulesFixture(std::move(m)) {
    AddPlayer(1, 1, {"knight", "archer"});
  }
};

TEST(TrelkMovement, AHeadStepMovesBySpeedAlongTheFacing) {
  struct Case {
    Direction facing;
    LongPosition expected;
  };
  // Speed 100: diagonals by 100 x 1000 / 1414, the 2:1 directions by
  // 100 x 1000 / 2236 and twice that.
  for (const Case c : {Case{Direction::E, {100, 0}}, Case{Direction::NE, {70, 70}},
                       Case{Direction::ENE, {88, 44}}}) {
    ChainFixture f;
    model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0), c.facing);
    t.hero->stats->heroSpeed = 100;
    EXPECT_EQ(f.Trelks().MoveHeadCopy(t, 0), c.expected);
  }
}

TEST(TrelkMovement, AMovableChainAdvancesAtLeastOneUnitAndAHeldOneNone) {
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  t.hero->combinedStats->isStopped = true;
  EXPECT_EQ(f.Trelks().GetTrelkSpeed(t, 0), 1);
  t.frozenToTick = 10;
  EXPECT_EQ(f.Trelks().GetTrelkSpeed(t, 9), 0);
  t.frozenToTick = 0;
  t.isStopped = true;
  EXPECT_EQ(f.Trelks().GetTrelkSpeed(t, 0), 0);
}

TEST(TrelkMovement, AfterATurnAndOneStepTheHeroIsOnTheHeadFacingTheNewWay) {
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  Step(f, t);
  ASSERT_EQ(t.hero->position, LongPosition(60, 0));
  f.Trelks().AddTurningPoint(&t, Direction::N);
  EXPECT_EQ(t.trelkPosition, LongPosition(60, 0)) << "the head is pulled back to the hero";
  Step(f, t);
  EXPECT_EQ(t.hero->position, LongPosition(60, 60));
  EXPECT_EQ(t.hero->direction, Direction::N);
  ASSERT_EQ(t.turningPoints.size(), 1u);
  EXPECT_EQ(t.turningPoints[0].direction, Direction::N);
}

TEST(TrelkMovement, AStoppedChainThatTurnsFacesTheOlderSegmentUntilItMoves) {
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  Step(f, t);
  t.isStopped = true;
  f.Trelks().AddTurningPoint(&t, Direction::N);
  Step(f, t);
  EXPECT_EQ(t.hero->direction, Direction::E);
  EXPECT_EQ(t.hero->position, LongPosition(60, 0));
}

// A path point whose distance (the approximate measure) is up to 249 counts
// as reached; from 250 on the chain turns toward it.
TEST(FollowScheduledPath, ThePointIsReachedOneUnitShortOfTheThreshold) {
  struct Case {
    int64_t offset;
    int32_t index;
    Direction facing;
  };
  ASSERT_EQ(LongPosition::Distance(LongPosition(0, 0), LongPosition(0, 253)), 249);
  ASSERT_EQ(LongPosition::Distance(LongPosition(0, 0), LongPosition(0, 254)), 250);
  for (const Case c : {Case{253, 1, Direction::E}, Case{254, 0, Direction::N}}) {
    ChainFixture f;
    model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0), Direction::S);
    t.pathPoints = {LongPosition(0, c.offset), LongPosition(3000, 0)};
    f.Trelks().FollowScheduledPath(t);
    EXPECT_EQ(t.currentPathPointIdx, c.index) << c.offset;
    EXPECT_EQ(t.facing, c.facing) << c.offset;
    EXPECT_EQ(t.pathPoints.size(), 2u);
  }
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  t.pathPoints = {LongPosition(100, 100)};
  f.Trelks().FollowScheduledPath(t);
  EXPECT_TRUE(t.pathPoints.empty()) << "reaching the last point ends the path";
  EXPECT_EQ(t.currentPathPointIdx, 1);
}

TEST(Teleporter, EntryJumpsTheHeadToTheExitAndTheHeroFollowsAtOnce) {
  ChainFixture f(testing::TeleportMap());
  model::TrelkTO& t = f.AddChain(1, LongPosition(-3960, 0));
  // 60 units a tick: the head box (radius 400) only touches the portal box
  // (x from -3500) after the first step and overlaps it after the second.
  Step(f, t);
  EXPECT_EQ(t.teleportExpiryTick, 0);
  Step(f, t);
  ASSERT_EQ(t.teleportExpiryTick, 5);
  EXPECT_EQ(t.teleportTileId, "portal");
  EXPECT_EQ(t.trelkPosition, LongPosition(3000, 2000));
  std::vector<TurningPointType> types;
  for (const auto& tp : t.turningPoints) types.push_back(tp.turnType);
  const std::vector<TurningPointType> expected{TurningPointType::Normal, TurningPointType::Normal,
                                               TurningPointType::Teleporter,
                                               TurningPointType::Teleporter,
                                               TurningPointType::TeleporterExit};
  EXPECT_EQ(types, expected);

  // The next tick places the hero at the exit without a glide; standing in
  // the exit's box holds the count-down at 4.
  Step(f, t);
  EXPECT_EQ(t.hero->moveMode, model::HeroMoveMode::Instant);
  EXPECT_EQ(t.hero->position, LongPosition(3060, 2000));
  EXPECT_EQ(t.teleportExpiryTick, 4);
  EXPECT_EQ(t.turningPoints.size(), 1u);
  // Out of the exit box the count-down runs out and the portal is forgotten.
  for (int i = 0; i < 30 && t.teleportTileId; ++i) Step(f, t);
  EXPECT_EQ(t.teleportExpiryTick, 0);
  EXPECT_FALSE(t.teleportTileId);
  EXPECT_GT(t.trelkPosition->x, 3400);
}

TEST(ReverseMoveHeroes, PushesTheHeroBackAlongItsPathAndRestoresEarlierPositions) {
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  for (int i = 0; i < 5; ++i) Step(f, t);
  ASSERT_EQ(t.hero->position, LongPosition(300, 0));
  // 120 of the measured 295 units back to the point at the origin, as a
  // share in thousandths: 300 - 300 x 406 / 1000.
  f.Trelks().ReverseMoveHeroes(t, 120);
  EXPECT_EQ(t.hero->position, LongPosition(179, 0));
  EXPECT_EQ(t.trelkPosition, LongPosition(179, 0));
  EXPECT_EQ(t.facing, Direction::E);
  ASSERT_EQ(t.turningPoints.size(), 1u);
  EXPECT_EQ(t.turningPoints[0].turnType, TurningPointType::Reverse);
  // Further than the path goes: the hero stops on the oldest point.
  f.Trelks().ReverseMoveHeroes(t, 5000);
  EXPECT_EQ(t.hero->position, LongPosition(0, 0));
  // Moving on from there faces the chain's way again.
  Step(f, t);
  EXPECT_EQ(t.hero->position, LongPosition(60, 0));
  EXPECT_EQ(t.hero->direction, Direction::E);
}

TEST(UpdateTrelkBoundingBox, RaisesOnAHeroOfAnotherChain) {
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(1000, 0));
  f.Trelks().UpdateTrelkBoundingBox(t);
  EXPECT_EQ(*t.bound, model::BoundingBoxTO(LongPosition(1000, 0), int64_t{400}));
  t.hero->belongsTOTrelkId = 9;
  try {
    f.Trelks().UpdateTrelkBoundingBox(t);
    FAIL() << "no exception";
  } catch (const TrelkHeroLinkException& e) {
    EXPECT_STREQ(e.what(), "hero trelk id out of sync. trelkId: 1, heroTrelkId: 9");
  }
}

struct WallCase {
  const char* name;
  Direction facing;
  Direction into;
  std::optional<model::BoundingBoxTO> box;
  int32_t tick;
  Direction after;
  bool stopped;
  int32_t bounce;  // 0: no push-back
};

TEST(LeaderHeroTemplateHint, ServesOnlyForTheTemplateIdItWasFoundFor) {
  ChainFixture f;
  gameconfig::GameConfig& config = *f.factory.battleConfigHandler->config;
  config.heroes.Find("archer")->boundingRadius = 700;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  BattleTrelkService& rules = f.Trelks();
  const gameconfig::HeroTemplate* knight = rules.GetTrelkLeaderHeroTemplate(t);
  const gameconfig::HeroTemplate* hint =
      BattleTrelkService::LeaderHeroTemplateHint(t.hero.get(), knight);
  ASSERT_EQ(hint, knight);
  EXPECT_EQ(rules.GetTrelkLeaderCollisionCircle(t, hint)->radius, 400);

  // The hero took another template after the hint was taken.
  t.hero->templateId = "archer";
  EXPECT_EQ(rules.GetTrelkLeaderHeroTemplate(t, hint), config.heroes.Find("archer"));
  EXPECT_EQ(rules.GetTrelkLeaderCollisionCircle(t, hint)->radius, 700);
  EXPECT_EQ(rules.GetTrelkLeaderBoundingRectangle(t, hint)->width(), 1400);
  EXPECT_EQ(BattleTrelkService::LeaderHeroTemplateHint(t.hero.get(), knight), nullptr);

  // Found under a key other than its own id, a template is no hint: a hero
  // of that id would get it where the configuration has none.
  config.heroes.Find("archer")->id = "marksman";
  const gameconfig::HeroTemplate* archer = rules.GetTrelkLeaderHeroTemplate(t);
  ASSERT_NE(archer, nullptr);
  EXPECT_EQ(BattleTrelkService::LeaderHeroTemplateHint(t.hero.get(), archer), nullptr);
  t.hero->templateId.reset();
  EXPECT_EQ(BattleTrelkService::LeaderHeroTemplateHint(t.hero.get(), knight), nullptr);
}

TEST(CollideChangeDirection, TurnsAroundCornersSlidesDiagonallyAndStopsOnSquareHits) {
  const WallCase cases[] = {
      {"axis, no box: stops", Direction::E, Direction::E, std::nullopt, 10, Direction::E, true, 120},
      {"axis near the box's top edge: NE", Direction::E, Direction::E,
       model::BoundingBoxTO(1000, -1000, 1000, 1050), 10, Direction::NE, false, 412},
      {"axis square on the wall: stops", Direction::E, Direction::E,
       model::BoundingBoxTO(1000, -1000, 1000, 2000), 10, Direction::E, true, 120},
      {"diagonal into a wall east: slides N", Direction::NE, Direction::E, std::nullopt, 10,
       Direction::N, false, 120},
      {"within 5 ticks of a turn: stops", Direction::NE, Direction::E, std::nullopt, 4,
       Direction::NE, true, 0},
  };
  for (const WallCase& c : cases) {
    ChainFixture f;
    model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0), c.facing);
    // A straight path behind the head, long enough for every push-back.
    t.turningPoints[0].position = LongPosition(-3000, 0);
    t.canChangeDirectionAfter = 5;
    f.progress.tickNum = c.tick;
    const model::BoundingBoxTO* box = c.box ? &*c.box : nullptr;
    if (c.bounce > 0) {
      EXPECT_EQ(f.Trelks().CalculateDistanceToBounceBack(t, 100, c.into, box, c.tick), c.bounce)
          << c.name;
    }
    f.Trelks().CollideChangeDirection(f.Context(), t, c.into, box);
    EXPECT_EQ(t.facing, c.after) << c.name;
    EXPECT_EQ(t.isStopped, c.stopped) << c.name;
    EXPECT_EQ(t.hero->position->x < 0, c.bounce > 0) << c.name;
  }
}

TEST(CollideDizzyTrelk, DamagesPushesBackMakesDizzyAndSlowsOnce) {
  ChainFixture f;
  model::TrelkTO& t = f.AddChain(1, LongPosition(0, 0));
  for (int i = 0; i < 10; ++i) Step(f, t);
  auto& context = f.Context();
  f.Trelks().CollideDizzyTrelk(context, t, false);
  EXPECT_EQ(t.hero->hp, 900) << "10 % of 1000";
  // 3 x 60 of the measured 590 units back: 600 - 600 x 305 / 1000.
  EXPECT_EQ(t.hero->position->x, 417);
  EXPECT_TRUE(t.isDizzy);
  EXPECT_EQ(t.hero->combinedStats->heroSpeed, -20);
  ASSERT_NE(f.events.As<DamageHeroesEvent>(0), nullptr);
  EXPECT_EQ(f.events.As<DamageHeroesEvent>(0)->damage, 100);
  f.Trelks().CollideDizzyTrelk(f.Context(), t, true);
  EXPECT_EQ(t.hero->hp, 900);
  EXPECT_EQ(t.hero->combinedStats->heroSpeed, -20) << "no second slow while one holds";
}

}  // namespace
}  // namespace trelk::simulation
