// Running battles: seeds, their end, and creation refusing a level.
#include "devtools/simulation/headless_simulation.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/simulation/tests/headless_fixture.h"
#include "simulation/creation.h"
#include "simulation/repository_factory.h"

namespace trelk::devtools {
namespace {

using fixtures::ChooseOpenLevel;
using fixtures::Config;
using fixtures::EndAtTick;
using fixtures::Headless;
using fixtures::IndexOf;
using simulation::BattleModel;

TEST(HeadlessSimulation, RunsSeedsOfMultiplesOf134AndNothingBelowOne) {
  Headless h;
  ChooseOpenLevel(h);
  HeadlessBattleManagerConfig config = h.simulation.CreateSimulationConfig();
  EXPECT_EQ(config.battleId, "open-1");
  EXPECT_EQ(config.localPlayerId, "auto-player1");
  EXPECT_EQ(config.quadTreeDefaultCapacity, 100);
  ASSERT_EQ(config.participants.size(), 2u);
  EXPECT_EQ(config.participants[0].playerId, "auto-player1");
  EXPECT_TRUE(config.participants[1].isBot);

  // A count of zero or less gives no results. The exact seed list checked at the end also covers
  // these two calls: had either started a battle, its seed would stand in front of the three
  // expected ones.
  EXPECT_TRUE(h.simulation.RunSimulations(config, 0).empty());
  EXPECT_TRUE(h.simulation.RunSimulations(config, -3).empty());
  int32_t told = 0;
  const auto results =
      h.simulation.RunSimulations(config, 3, [&](int32_t done, int32_t total) {
        // The total must be the same at each call, while told keeps only the latest count, so 3
        // afterwards means the last call reported the full number.
        EXPECT_EQ(total, 3);
        told = done;
      });
  EXPECT_EQ(results.size(), 3u);
  EXPECT_EQ(told, 3);
  // The seed is the battle's index times 134: 0 * 134 = 0, 1 * 134 = 134, 2 * 134 = 268.
  EXPECT_EQ(h.seeds, (std::vector<uint32_t>{0, 134, 268}));
  ASSERT_EQ(results[0].perPlayerResult.size(), 2u);
}

TEST(HeadlessSimulation, ABattleWithoutAnEndEventStopsAfterItsDuration) {
  Headless h(-1);
  ChooseOpenLevel(h);
  HeadlessBattleManagerConfig config = h.simulation.CreateSimulationConfig();
  // The runner gets -1, so it never queues an end event and only the battle's duration can stop
  // the loop; nullptr means no seeds are recorded.
  HeadlessBattleManager manager(h.factory, [](BattleRepositoryFactory&) {
    return std::make_unique<EndAtTick>(-1, nullptr);
  });
  std::unique_ptr<BattleModel> model = manager.CreateBattle(config);
  int32_t ticks = 0;
  // Hooked up before SimulateBattle so that the first tick is counted too.
  manager.Simulator().OnPreTicking = [&](BattleModel&) { ++ticks; };
  manager.SimulateBattle(*model);
  const int32_t duration = model->battle.initSettings->durationInTicks;
  // The tick at the duration itself still runs. With a duration of 10, ticks 0 to 10 run, which is
  // 11 calls, and the tick number stands at 11 afterwards.
  EXPECT_EQ(ticks, duration + 1);
  EXPECT_EQ(model->GetCurrentTickNum(), duration + 1);
}

TEST(HeadlessSimulation, AnUnknownLevelIsRefused) {
  Headless h;
  HeadlessBattleManagerConfig config;
  config.mapLevelTemplateId = "nowhere";
  HeadlessBattleManager manager(h.factory, [](BattleRepositoryFactory&) {
    return std::make_unique<EndAtTick>(1, nullptr);
  });
  EXPECT_THROW(manager.StartBattle(config), simulation::BattleCreationException);
}

TEST(HeadlessSimulation, ABattleOfBotsRunsToItsEndOnTheBattlesOwnTickLoop) {
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 8);
  HeadlessSimulation s(factory, Config());
  s.OnMapSelected(IndexOf(s.mapLevelIds, "walled-1"));
  ASSERT_EQ(s.playerSimulationConfigs.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    // Each row gets one hero in slot 0 and a team by position, so the two bots differ in both and
    // stand against each other.
    s.playerSimulationConfigs[p].OnHeroChanged(*factory.battleConfigHandler, 0,
                                               static_cast<int32_t>(p) + 1);
    s.playerSimulationConfigs[p].OnTeamChanged(static_cast<int32_t>(p));
  }
  HeadlessBattleManagerConfig config = s.CreateSimulationConfig();
  // No runner is passed here, unlike in the tests above, so the real rules play the battle.
  HeadlessBattleManager manager(factory);
  std::unique_ptr<BattleModel> model = manager.CreateBattle(config);
  const model::BattleResultTO result = manager.SimulateBattle(*model);
  const int32_t duration = model->battle.initSettings->durationInTicks;
  // When the bots finish is left open. The battle may end early through its rules, or at the
  // latest at duration + 1, the bound found in the test without an end event.
  EXPECT_GE(model->GetCurrentTickNum(), 1);
  EXPECT_LE(model->GetCurrentTickNum(), duration + 1);
  const auto players = HeadlessBattleManager::CalculatePlayerResults(
      model->battle.progress->playerProgress);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].mappedPlayerId, 1);
  EXPECT_EQ(players[1].mappedPlayerId, 2);
  (void)result;
}

}  // namespace
}  // namespace trelk::devtools
