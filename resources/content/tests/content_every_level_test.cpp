// Every built-in level, the tutorial and the bosses included, played by the
// headless simulator's bots over a few seeds, from the generated content as
// start-up loads it. Under the dev preset's sanitizers a rule that reads a
// chain, hero or spell after the state's lists moved under it fails here.
// The battles stop at their end or after their first seconds, long enough for
// every boss to spawn its minions and go through its first stages (the
// mirroring boss copies itself while chains dash). Each level is played once
// more rolled back before every tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "devtools/simulation/command_line.h"
#include "devtools/simulation/headless_simulation.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "modes/bosses/boss_nodes.h"
#include "resources/content/content.h"
#include "resources/content/tests/start_up_content.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/determinism_harness.h"
#include "spells/mirror_and_dash_spells.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

constexpr uint32_t kSeeds[] = {0, 134, 268};
// The mirroring boss's first copies come about seven seconds in.
constexpr int32_t kTickCap = 20 * kTicksPerSecond;
// The same bots once more, rolled back before every tick: a restored state's
// lists have no room to spare, so every chain that joins moves them.
constexpr int32_t kRolledBackTicks = 20 * kTicksPerSecond;

const gameconfig::GameConfig& Content() {
  static const std::shared_ptr<gameconfig::GameConfig> config = start_up::LoadAsStartUp();
  return *config;
}

std::vector<std::string> LevelIds() {
  wiring::RegisterClientTypes();
  std::vector<std::string> ids;
  for (const auto& [id, level] : BuildGameConfig().mapLevels) ids.push_back(id);
  return ids;
}

bool MakesMirrors(const gameconfig::GameConfig& config, const gameconfig::MapLevelTemplate& level) {
  if (!level.bossBehaviourId) return false;
  const auto* boss = config.GetPredefinedBehaviourTemplate(level.bossBehaviourId);
  return boss != nullptr &&
         dynamic_cast<const gameconfig::behaviours::BossNinjaCatBehaviourTemplate*>(
             boss->behaviourTemplate.get()) != nullptr;
}

// What the battles went through.
struct Seen {
  int32_t mostChains = 0;
  bool mirrorWhileDashing = false;
};

void Look(const model::BattleOngoingTO& progress, Seen& seen) {
  bool mirror = false;
  for (const model::TrelkTO& t : progress.trelks) mirror = mirror || t.isMirror;
  bool dash = false;
  for (const auto& spell : progress.activeSpells) {
    dash = dash || dynamic_cast<const model::spells::DashSpellTO*>(spell.get()) != nullptr;
  }
  seen.mostChains = std::max(seen.mostChains, static_cast<int32_t>(progress.trelks.size()));
  seen.mirrorWhileDashing = seen.mirrorWhileDashing || (mirror && dash);
}

class EveryLevelBattle : public ::testing::TestWithParam<std::string> {};

// The headless simulator's default bots for the level.
std::vector<simulation::BattleParticipantTO> DefaultBots(const gameconfig::GameConfig& content,
                                                         const std::string& levelId) {
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 100);
  devtools::HeadlessSimulation simulation(factory, content);
  const auto& ids = simulation.mapLevelIds;
  simulation.OnMapSelected(
      static_cast<int32_t>(std::find(ids.begin(), ids.end(), levelId) - ids.begin()));
  devtools::ApplyPlayerChoices(simulation, {});
  return simulation.CreateSimulationConfig().participants;
}

TEST_P(EveryLevelBattle, PlaysWithBotsToItsEndOrItsFirstSeconds) {
  const std::string& levelId = GetParam();
  const gameconfig::GameConfig& content = Content();
  const gameconfig::MapLevelTemplate* level = content.GetMapLevelById(levelId);
  ASSERT_NE(level, nullptr);
  Seen seen;
  for (uint32_t seed : kSeeds) {
    SCOPED_TRACE(levelId + " seed " + std::to_string(seed));
    simulation::NoLocalisation localisation;
    BattleRepositoryFactory factory(localisation, 100);
    devtools::HeadlessSimulation simulation(factory, content);
    const auto& ids = simulation.mapLevelIds;
    const auto at = std::find(ids.begin(), ids.end(), levelId);
    ASSERT_NE(at, ids.end());
    simulation.OnMapSelected(static_cast<int32_t>(at - ids.begin()));
    devtools::ApplyPlayerChoices(simulation, {});  // the simulator's default bots
    devtools::HeadlessBattleManagerConfig config = simulation.CreateSimulationConfig();
    config.battleSeed = seed;
    devtools::HeadlessBattleManager manager(factory);
    std::unique_ptr<simulation::BattleModel> model = manager.CreateBattle(config);
    devtools::HeadlessBattleSimulator& simulator = manager.Simulator();
    const int32_t last = std::min(model->battle.initSettings->durationInTicks, kTickCap);
    while (model->GetCurrentTickNum() <= last && !simulator.isBattleEnded(*model)) {
      simulator.CleanActionEvents(*model);
      simulator.TickBattle(*model);
      Look(*model->battle.progress, seen);
    }
    EXPECT_TRUE(model->GetCurrentTickNum() > last || simulator.isBattleEnded(*model));
    simulator.GetBattleResult(*model);
  }
  EXPECT_GT(seen.mostChains, 0);
  if (MakesMirrors(content, *level)) {
    EXPECT_TRUE(seen.mirrorWhileDashing) << "the boss copied itself while a chain dashed";
  }
}

TEST_P(EveryLevelBattle, PlaysRolledBackBeforeEveryTick) {
  const std::string& levelId = GetParam();
  const gameconfig::GameConfig& content = Content();
  const gameconfig::MapLevelTemplate* level = content.GetMapLevelById(levelId);
  ASSERT_NE(level, nullptr);
  const gameconfig::MapTemplate* map = content.MapById(level->mapId);
  ASSERT_NE(map, nullptr);
  const int32_t duration = map->battleDurationInTicks;
  simulation::testing::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = Content(); });
  b.Level(levelId).Seed(kSeeds[1]).Ticks(std::min(duration, kRolledBackTicks)).KeepStates(false);
  for (auto& bot : DefaultBots(content, levelId)) b.Player(std::move(bot));
  b.RandomTurns(kSeeds[1] + 7, 15, 40, {1});
  simulation::testing::DeterminismHarness harness(b.Build());
  const simulation::testing::RunRecord run = harness.SyncTest(1);
  EXPECT_GT(run.rollbacks, 0);
  EXPECT_GT(run.finalTick, 0);
}

// The single-player levels of the simulator's default run end with a win in
// every battle of the run, as a person playing them can win them: none runs
// out its time in a draw. Played alone (one bot on a one-sided map), the bot
// wins; the essence practice has a second side, whose bot plays the first
// for the well's essence, and one of the two wins it.
TEST(DefaultRunLevels, EachSinglePlayerLevelIsWonInEveryBattle) {
  const gameconfig::GameConfig& content = Content();
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 100);
  devtools::HeadlessSimulation simulation(factory, content);
  std::vector<std::string> single;
  for (const std::string& id : devtools::DefaultLevels(simulation)) {
    const gameconfig::MapTemplate* map = content.MapById(content.GetMapLevelById(id)->mapId);
    if (map != nullptr && map->isSinglePlayerMap) single.push_back(id);
  }
  std::sort(single.begin(), single.end());
  EXPECT_EQ(single, (std::vector<std::string>{"peakstowers", "wildsessence", "wildstowers"}));
  for (const std::string& levelId : single) {
    SCOPED_TRACE(levelId);
    const size_t sides =
        content.MapById(content.GetMapLevelById(levelId)->mapId)->GetPlayerTeams().size();
    EXPECT_EQ(sides, levelId == "wildsessence" ? 2u : 1u);
    const auto& ids = simulation.mapLevelIds;
    simulation.OnMapSelected(
        static_cast<int32_t>(std::find(ids.begin(), ids.end(), levelId) - ids.begin()));
    devtools::ApplyPlayerChoices(simulation, {});
    devtools::HeadlessBattleManagerConfig config = simulation.CreateSimulationConfig();
    for (const devtools::BattleSimulationResult& r : simulation.RunSimulations(config, 3)) {
      if (sides == 1) {
        EXPECT_EQ(r.winnerTeamId, 1);
        EXPECT_EQ(r.winnerIds, std::vector<int32_t>{1});
      } else {
        EXPECT_TRUE(r.winnerTeamId == 1 || r.winnerTeamId == 2) << r.winnerTeamId;
        EXPECT_EQ(r.winnerIds, std::vector<int32_t>{r.winnerTeamId});
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, EveryLevelBattle, ::testing::ValuesIn(LevelIds()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name;
                           for (char ch : param.param) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

}  // namespace
}  // namespace trelk::content
