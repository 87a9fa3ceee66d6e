// The battle model's construction and its queries for the view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulation/tests/battle_model_suite.h"
#include "simulation/tests/model_fixture.h"

namespace trelk::simulation {
namespace {

using namespace testing;

constexpr bool kRej = true;  // the event is a rejoin's

TEST_F(BattleModelTest, ConstructionFindsTheLocalPlayerAndBuildsTheWorldsInOrder) {
  // Bob is the second player of the battle, so the model has to resolve his name to the mapped id
  // 2, both in itself and in the constants it gives to the ticks.
  ModelFixture f({}, "bob");
  EXPECT_EQ(f.model->localMappedPlayerId, 2);
  EXPECT_EQ(f.model->tickConstants->localMappedPlayerId, 2);
  EXPECT_EQ(f.model->tickConstants->tickIntervalMs, 16);
  EXPECT_EQ(f.worlds.calls,
            (std::vector<std::string>{"static", "nonMovable", "heroes", "attackBlocking"}));
  EXPECT_EQ(f.model->tickConstants->staticCollisionRepository,
            f.model->staticCollisionRepository.get());
  EXPECT_EQ(f.model->battleStage, BattleStage::Preparation);
  EXPECT_EQ(f.model->GetPlayerDisplayName(3), "Player carol");

  // A spectator: nobody's events count as local.
  ModelFixture watcher({}, "dave");
  // Dave plays in no slot of this battle. The rejected event of player 1 is still taken, but the
  // count of rejected events covers the local player's alone and stays at 0.
  EXPECT_FALSE(watcher.model->HasLocalPlayer());
  ASSERT_TRUE(watcher.model->AddBattleEvent(Turn(1, 0, 3, model::Direction::N, kRej)));
  EXPECT_EQ(watcher.model->numberOfRejectedEvents, 0);
}

// The battle is moved in: a copy of a whole battle is large to compile.
void Construct(BattleConfigHandler& config, EmptyCollisionWorlds& worlds, model::BattleTO battle) {
  BattleModel m(std::move(battle), config, "alice", worlds, 8);
}

TEST_F(BattleModelTest, ConstructionRefusesABattleItCannotPlace) {
  BattleConfigHandler config;
  EmptyCollisionWorlds worlds;
  // Each attempt lacks a single thing: first the configuration, then a known level, then the
  // progress, and at last the maps. The configuration set for the second attempt stays in place
  // for the third.
  EXPECT_THROW(Construct(config, worlds, ThreePlayerBattle()), BattleModelError);  // no configuration
  config.SetConfig(ModelConfig());
  model::BattleTO unknownLevel = ThreePlayerBattle();
  unknownLevel.initSettings->mapLevelTemplateId = "nowhere";
  EXPECT_THROW(Construct(config, worlds, std::move(unknownLevel)), BattleModelError);
  model::BattleTO noProgress = ThreePlayerBattle();
  noProgress.progress = nullptr;
  EXPECT_THROW(Construct(config, worlds, std::move(noProgress)), BattleModelError);
  // A configuration of its own, without maps.
  auto noMap = ModelConfig();
  noMap->maps.Clear();
  config.SetConfig(noMap);
  EXPECT_THROW(Construct(config, worlds, ThreePlayerBattle()), BattleModelError);
}

TEST_F(BattleModelTest, BoostPeriodAndLastMinuteCountTicksToTheMapsEnd) {
  struct Row {
    int32_t tick;
    bool boost, lastMinute;
  };
  // The map ends at tick 5000 and its boost period is 100 ticks long, so boost starts at 5000 -
  // 100 = 4900 and tick 4899 is just outside. The last minute includes tick 1471, with 3529 ticks
  // to go, and excludes tick 1470, with 3530.
  ModelFixture f({0, 0, 5000, 100});
  for (const Row& r : {Row{4900, true, true}, Row{4899, false, true}, Row{1471, false, true},
                       Row{1470, false, false}}) {
    f.Progress().tickNum = r.tick;
    EXPECT_EQ(f.model->IsInBoostPeriod(), r.boost) << r.tick;
    EXPECT_EQ(f.model->IsLastMinute(), r.lastMinute) << r.tick;
  }
  EXPECT_TRUE(f.model->HasBoostPeriod());
}

TEST_F(BattleModelTest, ViewQueriesFindTheFirstMatch) {
  ModelFixture f;
  BattleOngoingTO& p = f.Progress();
  // The copy gets another chain id but still belongs to player 2 and stands behind the original,
  // so the search by player has two candidates and must return chain 2. It is added before any
  // address is taken, since growing the list may move the chains.
  model::TrelkTO mirror = p.trelks[1];
  mirror.trelkId = 9;
  p.trelks.push_back(mirror);
  EXPECT_EQ(f.model->GetTrelkForPlayer(2)->trelkId, 2);
  EXPECT_EQ(f.model->GetTrelkForPlayer(7), nullptr);
  p.projectiles.emplace_back().projectileId = 4;
  EXPECT_EQ(f.model->GetProjectileById(4), &p.projectiles[0]);
  EXPECT_EQ(f.model->GetProjectileById(5), nullptr);
  EXPECT_EQ(f.model->LookupTrelkForViewById(2), nullptr);  // nothing installed before a tick
  // The lookup answers once it is bound to the live state and the id has been added. It then
  // returns the chain inside the progress itself, not a copy.
  f.model->trelkLookup.Bind(p);
  f.model->trelkLookup.Add(2);
  EXPECT_EQ(f.model->LookupTrelkForViewById(2), &p.trelks[1]);
}

}  // namespace
}  // namespace trelk::simulation
