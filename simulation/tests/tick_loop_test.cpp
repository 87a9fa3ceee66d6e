#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "simulation/collision_world.h"
#include "simulation/projectiles.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/tests/tick_loop_suite.h"

namespace trelk::simulation {
namespace {

using namespace testing;
using model::Direction;

// The knight and the archer on the walled map, as several tests start.
ScriptBuilder WalledDuel() {
  ScriptBuilder b;
  b.Level("walled-1")
      .Player(Participant("a", 1, {"knight"}))
      .Player(Participant("b", 2, {"archer"}));
  return b;
}

// Two players facing each other on the open map, with a projectile kind that
// stands still and hits only what covers its 4 x 4 box.
BattleScript Duel(uint32_t seed = 3) {
  ScriptBuilder b;
  b.Seed(seed).Level("open-1").Ticks(4);
  b.Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
  b.Configure([](gameconfig::GameConfig& c) {
    gameconfig::ProjectileTemplate mine;
    mine.id = "mine";
    mine.speed = 0;
    mine.collisionWidth = 4;
    mine.collisionHeight = 4;
    c.projectiles.Set("mine", mine);
  });
  return b.Build();
}

BattleEventPtr TurnAt(int32_t tick, int32_t player, int32_t seq, Direction d) {
  model::events::ChangeDirectionEvent turn;
  turn.direction = d;
  turn.tickNum = tick;
  turn.eventKey = model::events::EventKey(player, seq);
  return BattleEventPtr(std::move(turn));
}

model::TrelkTO& ChainOf(BattleModel& m, int32_t player) {
  for (model::TrelkTO& t : m.battle.progress->trelks) {
    if (t.mappedPlayerId == player) return t;
  }
  throw std::logic_error("no chain");
}

// In the tick a chain turns, it first moves on in its old direction, the
// turn applies after, and the projectiles strike after that; the hero killed
// in that tick leaves in the same tick. A mine where the hero arrives by
// moving on kills it although the chain turned away; a mine where it stood
// misses.
TEST_F(TickLoopTest, ChainsMoveBeforeTheTicksTurnsAndProjectilesStrikeAfterBoth) {
  struct Case {
    const char* name;
    bool mineAhead;
    bool dies;
  };
  for (const Case& c : {Case{"a mine where the hero moves on to", true, true},
                        Case{"a mine where the hero stood", false, false}}) {
    SCOPED_TRACE(c.name);
    DeterminismHarness h(Duel());
    BattleRig rig(h.Config(), h.Battle(), "a");
    BattleModel& m = *rig.model;
    // Chains stand until their first turn.
    ASSERT_TRUE(m.AddBattleEvent(TurnAt(0, 1, 0, Direction::E)));
    rig.Tick();
    model::TrelkTO& before = ChainOf(m, 1);
    ASSERT_EQ(before.facing, Direction::E);
    const LongPosition start = *before.hero->position;
    const int32_t speed = rig.logic->trelkService->GetTrelkSpeed(before, 1);
    ASSERT_GT(speed, 10);
    const gameconfig::HeroTemplate* leader = h.Config()->HeroById(before.hero->templateId);
    const int64_t radius = leader->boundingRadius;
    const LongPosition mineAt = c.mineAhead ? LongPosition(start.x + speed + radius - 5, start.y)
                                            : LongPosition(start.x - radius + 5, start.y);
    model::HeroTO owner = *ChainOf(m, 2).hero;
    rig.factory.projectileService->AddProjectile(*m.battle.progress,
                                                 *h.Config()->projectiles.Find("mine"), owner,
                                                 mineAt, LongPosition(1000, 0), 1000000, 0, 10);
    ASSERT_TRUE(m.AddBattleEvent(TurnAt(1, 1, 1, Direction::N)));
    m.actionEvents.Clear();
    rig.Tick();

    model::TrelkTO& after = ChainOf(m, 1);
    EXPECT_EQ(after.facing, Direction::N);
    EXPECT_EQ(m.actionEvents.CountOf<HeroDeathEvent>(), c.dies ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(after.hero), !c.dies);
    if (!c.dies) {
      EXPECT_EQ(after.hero->position->x, start.x + speed);
      EXPECT_EQ(after.hero->position->y, start.y);
    }
  }
}

// Stand-ins for what a chain meets: the first changes one chain, anywhere,
// once; the second notes each chain that touches it.
class ChangingCollidable final : public NGCollidable {
 public:
  ChangingCollidable(int32_t id, int32_t trelkId, std::function<void(model::TrelkTO&)> change)
      : NGCollidable(NGKind::Item, id), trelkId_(trelkId), change_(std::move(change)) {
    bound = common::Rectangle(-1000000, -1000000, 2000000, 2000000);
  }
  bool HandleCollision(CollidableContext& c, ActionEventQueue&) override {
    if (change_ && c.trelk != nullptr && c.trelk->trelkId == trelkId_) {
      std::exchange(change_, nullptr)(*c.trelk);
    }
    return false;
  }

 private:
  int32_t trelkId_;
  std::function<void(model::TrelkTO&)> change_;
};

class NotingCollidable final : public NGCollidable {
 public:
  NotingCollidable(int32_t id, const common::Rectangle& at) : NGCollidable(NGKind::Item, id) {
    bound = at;
  }
  bool HandleCollision(CollidableContext& c, ActionEventQueue&) override {
    if (c.trelk != nullptr) metBy.push_back(c.trelk->trelkId);
    return false;
  }
  std::vector<int32_t> metBy;
};

// A player's chain meets the collectables around its leader, then the
// blocking things around it: a collectable that moves the chain or changes
// its hero moves or grows the circle the blocking things are met by.
TEST_F(TickLoopTest, TheBlockingThingsAreMetWhereTheCollectablesLeftTheLeader) {
  struct Case {
    const char* name;
    bool moves;  // else the hero takes a template with a larger radius
  };
  for (const Case& c : {Case{"a collectable that moves the leader", true},
                        Case{"a collectable that changes the leader's template", false}}) {
    SCOPED_TRACE(c.name);
    BattleScript script = Duel();
    const std::string other = "giant";
    script.configure.push_back([&](gameconfig::GameConfig& config) {
      gameconfig::HeroTemplate giant = *config.heroes.Find("knight");
      giant.id = other;
      giant.boundingRadius = 3 * giant.boundingRadius;
      config.heroes.Set(other, giant);
    });
    DeterminismHarness h(script);
    BattleRig rig(h.Config(), h.Battle(), "a");
    BattleModel& m = *rig.model;
    rig.Tick();
    model::TrelkTO& chain = ChainOf(m, 1);
    ASSERT_TRUE(chain.dynamicAutoCollision);
    const LongPosition at = *chain.hero->position;
    const int64_t radius = h.Config()->HeroById(chain.hero->templateId)->boundingRadius;
    const int64_t larger = h.Config()->HeroById(other)->boundingRadius;
    ASSERT_GT(larger, radius);
    const LongPosition movedTo(at.x, at.y + 20 * radius);
    // Beyond the leader's reach where it stands, within it once changed.
    const common::Rectangle noted = c.moves
                                        ? model::BoundingBoxTO::SquareAround(movedTo, 1)
                                        : model::BoundingBoxTO::SquareAround(
                                              LongPosition(at.x + (radius + larger) / 2, at.y), 1);
    m.nonMovableCollisionRepository->AddCollidableObject(
        std::make_unique<ChangingCollidable>(9001, chain.trelkId, [&](model::TrelkTO& t) {
          if (c.moves) {
            t.hero->position = movedTo;
          } else {
            t.hero->templateId = other;
          }
        }));
    auto* noting =
        static_cast<NotingCollidable*>(m.attackBlockingCollisionRepository->AddCollidableObject(
            std::make_unique<NotingCollidable>(9002, noted)));
    // Kept by the tick as they are: no rebuild from the state drops them.
    m.nonMovableCollisionRepository->MarkBuiltFromState();
    m.attackBlockingCollisionRepository->MarkBuiltFromState();
    rig.Tick();
    EXPECT_EQ(noting->metBy, std::vector<int32_t>{chain.trelkId});
  }
}

// Each tick's hero collidables live for that tick only; towers and bases
// stay.
TEST_F(TickLoopTest, TheHeroesWorldHoldsNoChainHeroBetweenTicks) {
  DeterminismHarness h(WalledDuel().Build());
  BattleRig rig(h.Config(), h.Battle(), "a");
  const int32_t before = rig.model->heroesCollisionRepository->Count();
  for (int32_t i = 0; i < 5; ++i) rig.Tick();
  EXPECT_EQ(rig.model->heroesCollisionRepository->Count(), before);
  EXPECT_EQ(rig.model->GetCurrentTickNum(), 5);
}

// The count-down event comes once, in the tick of its number.
TEST_F(TickLoopTest, TheCountDownIsQueuedInItsTickOnly) {
  DeterminismHarness h(Duel());
  BattleRig rig(h.Config(), h.Battle(), "a");
  const int32_t at = rig.model->tickConstants->battleCountDownTick;
  rig.model->battle.progress->tickNum = at - 1;
  std::vector<int32_t> queuedIn;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t tick = rig.model->GetCurrentTickNum();
    rig.model->actionEvents.Clear();
    rig.Tick();
    if (rig.model->actionEvents.CountOf<BattleCountDownEvent>() != 0) queuedIn.push_back(tick);
  }
  EXPECT_EQ(queuedIn, std::vector<int32_t>{at});
}

TEST_F(TickLoopTest, AnEndedBattleNoLongerAdvancesAndSaysSoOnEveryCall) {
  ScriptBuilder b = WalledDuel();
  b.SetUp([](model::BattleTO& battle) {
    battle.progress->GetTeamProgressByTeamId(2)->battleTeamScore = 1000000;
  });
  DeterminismHarness h(b.Build());
  BattleRig rig(h.Config(), h.Battle(), "a");
  for (int32_t i = 0; i < 3; ++i) rig.Tick();
  EXPECT_EQ(rig.model->GetCurrentTickNum(), 0);
  EXPECT_EQ(rig.model->actionEvents.CountOf<BattleEndEvent>(), 3u);
}

// The check before a tick sees what changed since the last one: a battle
// ended between ticks stops there, one left alone goes on.
TEST_F(TickLoopTest, ABattleEndedBetweenTicksStopsAtTheNextCheck) {
  for (const bool ended : {true, false}) {
    SCOPED_TRACE(ended ? "ended between ticks" : "left alone");
    DeterminismHarness h(WalledDuel().Build());
    BattleRig rig(h.Config(), h.Battle(), "a");
    for (int32_t i = 0; i < 2; ++i) rig.Tick();
    ASSERT_EQ(rig.model->GetCurrentTickNum(), 2);
    ASSERT_EQ(rig.model->actionEvents.CountOf<BattleEndEvent>(), 0u);
    if (ended) rig.model->battle.progress->GetTeamProgressByTeamId(2)->battleTeamScore = 1000000;
    rig.Tick();
    EXPECT_EQ(rig.model->GetCurrentTickNum(), ended ? 2 : 3);
    EXPECT_EQ(rig.model->actionEvents.CountOf<BattleEndEvent>(), ended ? 1u : 0u);
  }
}

// One draw per tick once the interval is due; the first free point from the
// drawn one on, wrapping; none at all without an interval.
TEST_F(TickLoopTest, ItemSpawnPointsAreDrawnAndProbedInTurn) {
  struct Case {
    const char* name;
    int32_t interval;
    std::vector<bool> used;
    int32_t draws;       // over 6 ticks
    int32_t spawns;      // over 6 ticks
    bool onlyFreePoint;  // every spawn at the one free point
  };
  const Case cases[] = {
      {"no interval, no draw", 0, {false, false, false}, 0, 0, false},
      {"every point used: a draw each tick, no spawn", 2, {true, true, true}, 6, 0, false},
      {"one free point: every spawn there", 2, {true, false, true}, 3, 3, true},
      {"all free: a spawn every interval", 3, {false, false, false}, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptBuilder b;
    b.Level("open-1").Player(Participant("a", 1, {"knight"})).Player(Participant("b", 2, {"archer"}));
    b.ItemSpawns(c.interval, {LongPosition(-2000, 0), LongPosition(0, 0), LongPosition(2000, 0)});
    b.SetUp([used = c.used](model::BattleTO& battle) {
      for (size_t i = 0; i < used.size(); ++i) {
        model::ItemSpawnPointStateTO state;
        state.spawnPointName = "items" + std::to_string(i);
        state.isUsed = used[i];
        battle.progress->itemSpawnPoints.Set(*state.spawnPointName, state);
      }
    });
    DeterminismHarness h(b.Build());
    BattleRig rig(h.Config(), h.Battle(), "a");
    std::vector<std::string> spawnedAt;
    rig.logic->hooks.spawnItemAt = [&](BattleProcessContext&, const gameconfig::EditorPoint& p) {
      spawnedAt.push_back(p.name.value_or(""));
    };
    const size_t before = rig.model->battle.progress->randomCalls.size();
    for (int32_t i = 0; i < 6; ++i) rig.Tick();
    EXPECT_EQ(rig.model->battle.progress->randomCalls.size() - before, static_cast<size_t>(c.draws));
    EXPECT_EQ(spawnedAt.size(), static_cast<size_t>(c.spawns));
    if (c.onlyFreePoint) {
      for (const std::string& at : spawnedAt) EXPECT_EQ(at, "items1");
    }
  }
}

// Fallen towers and bases leave their lists and worlds with a destroyed
// event; the killer's chain is credited only for a kill by a player.
TEST_F(TickLoopTest, FallenTowersAndBasesLeaveAndCreditTheirKiller) {
  struct Case {
    const char* name;
    bool base;
    int32_t killer;
    int32_t towerKills;
    int32_t baseKills;
  };
  const Case cases[] = {
      {"a tower killed by player 1", false, 1, 1, 0},
      {"a base killed by player 1", true, 1, 0, 1},
      {"a tower killed by nobody", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeterminismHarness h(WalledDuel().Build());
    BattleRig rig(h.Config(), h.Battle(), "a");
    BattleModel& m = *rig.model;
    std::vector<model::HeroTO>& list = c.base ? m.battle.progress->bases : m.battle.progress->towers;
    ASSERT_FALSE(list.empty());
    const size_t count = list.size();
    model::HeroTO& victim = list.back();
    const int32_t id = victim.heroId;
    victim.hp = 0;
    victim.lastAttackedFromMappedPlayerId = c.killer;
    const std::string item = TowerNGCollidable::GetNGItemIdByTowerId(id);
    ASSERT_NE(m.nonMovableCollisionRepository->Find(item), nullptr);
    rig.Tick();
    const std::vector<model::HeroTO>& after = c.base ? m.battle.progress->bases : m.battle.progress->towers;
    EXPECT_EQ(after.size(), count - 1);
    EXPECT_EQ(m.nonMovableCollisionRepository->Find(item), nullptr);
    EXPECT_EQ(m.heroesCollisionRepository->Find(item), nullptr);
    ASSERT_EQ(m.actionEvents.CountOf<TowerDestroyedEvent>(), 1u);
    model::TrelkTO& chain = ChainOf(m, 1);
    auto stat = [&](model::MVPStat s) {
      const model::TrelkMVPStat* found = chain.statsMVP.Find(s);
      return found != nullptr ? found->count : 0;
    };
    EXPECT_EQ(stat(model::MVPStat::TowerKill), c.towerKills);
    EXPECT_EQ(stat(model::MVPStat::BaseKill), c.baseKills);
  }
}

}  // namespace
}  // namespace trelk::simulation
