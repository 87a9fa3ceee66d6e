// Every built-in level, the tutorial and the bosses included, played by the
// headless simulator's bots over a few seeds, from the generated content as
// start-up loads it. Under the dev preset's sanitizers a rule that reads a
// chain, hero or spell after the state's lists moved under it fails here.
// The battles stop at their end or after their first seconds, long enough for
// every boss to go through its stages (the mirroring boss copies itself while
// chains dash).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "devtools/simulation/headless_simulation.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "modes/bosses/boss_nodes.h"
#include "resources/content/content.h"
#include "resources/content/tests/start_up_content.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "spells/mirror_and_dash_spells.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

constexpr uint32_t kSeeds[] = {0, 134, 268};
// The mirroring boss's first copies come about six seconds in, its stage
// ends about five seconds later (the copies die).
constexpr int32_t kTickCap = 15 * kTicksPerSecond;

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
  int32_t battlesPlayed = 0;
  int32_t mostChains = 0;
  bool mirrorWhileDashing = false;
  bool mirrorLeft = false;
};

void Look(const model::BattleOngoingTO& progress, bool& mirrorListed, Seen& seen) {
  bool mirror = false;
  for (const model::TrelkTO& t : progress.trelks) mirror = mirror || t.isMirror;
  bool dash = false;
  for (const auto& spell : progress.activeSpells) {
    dash = dash || dynamic_cast<const model::spells::DashSpellTO*>(spell.get()) != nullptr;
  }
  seen.mostChains = std::max(seen.mostChains, static_cast<int32_t>(progress.trelks.size()));
  seen.mirrorWhileDashing = seen.mirrorWhileDashing || (mirror && dash);
  seen.mirrorLeft = seen.mirrorLeft || (mirrorListed && !mirror);
  mirrorListed = mirror;
}

class EveryLevelBattle : public ::testing::TestWithParam<std::string> {};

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
    devtools::HeadlessBattleManagerConfig config = simulation.CreateSimulationConfig();
    config.battleSeed = seed;
    devtools::HeadlessBattleManager manager(factory);
    std::unique_ptr<simulation::BattleModel> model = manager.CreateBattle(config);
    devtools::HeadlessBattleSimulator& simulator = manager.Simulator();
    const int32_t last = std::min(model->battle.initSettings->durationInTicks, kTickCap);
    bool mirrorListed = false;
    while (model->GetCurrentTickNum() <= last && !simulator.isBattleEnded(*model)) {
      simulator.CleanActionEvents(*model);
      simulator.TickBattle(*model);
      Look(*model->battle.progress, mirrorListed, seen);
    }
    EXPECT_TRUE(model->GetCurrentTickNum() > last || simulator.isBattleEnded(*model));
    simulator.GetBattleResult(*model);
    ++seen.battlesPlayed;
  }
  EXPECT_EQ(seen.battlesPlayed, static_cast<int32_t>(std::size(kSeeds)));
  EXPECT_GT(seen.mostChains, 0);
  if (MakesMirrors(content, *level)) {
    EXPECT_TRUE(seen.mirrorWhileDashing) << "the boss copied itself while a chain dashed";
    EXPECT_TRUE(seen.mirrorLeft) << "the boss's copies left the battle";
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
