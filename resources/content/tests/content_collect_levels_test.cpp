// The essence hunts a world-map node offers outside the lessons: each is
// played by two teams, as the hunt's HUD needs, and starts and plays when the
// person comes alone, as a single-player start or a lobby short of people
// brings him: the battle fills the other side with its own bots.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/new_player.h"
#include "model/battle_state.h"
#include "resources/content/content.h"
#include "simulation/init_helpers.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/win_conditions.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;

constexpr const char* kPerson = "person";

// Every level a node offers: its own and its easy, hard and hell ones.
std::set<std::string> OfferedLevels(const gameconfig::GameConfig& content) {
  std::set<std::string> ids;
  for (const auto& [id, node] : content.worldNodes) {
    if (node.mapLevelTemplateId) ids.insert(*node.mapLevelTemplateId);
    for (const auto* list : {&node.easyMapLevels, &node.hardMapLevels, &node.hellMapLevels}) {
      ids.insert(list->begin(), list->end());
    }
  }
  return ids;
}

std::vector<std::string> OfferedHunts() {
  wiring::RegisterClientTypes();
  const gameconfig::GameConfig content = BuildGameConfig();
  std::vector<std::string> hunts;
  for (const std::string& id : OfferedLevels(content)) {
    const gameconfig::MapLevelTemplate* level = content.GetMapLevelById(id);
    if (level == nullptr || level->tutorialConfig) continue;
    if (dynamic_cast<const simulation::wins::CollectLoot*>(level->winCondition.get()) == nullptr)
      continue;
    hunts.push_back(id);
  }
  return hunts;
}

class ContentCollectLevels : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentCollectLevels, HasTwoTeamsAndStartsAndPlaysWithThePersonAlone) {
  const gameconfig::GameConfig content = BuildGameConfig();
  const gameconfig::MapLevelTemplate& level = *content.GetMapLevelById(GetParam());
  const gameconfig::MapTemplate* map = content.MapById(level.mapId);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetPlayerTeams().size(), 2u);

  const gameconfig::InitPlayerConfig& start = *content.root->newPlayerConfig;
  const std::vector<std::string> deck = {start.choosableHeroes.front()};
  st::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level(GetParam()).Seed(17).Ticks(30 * kTicksPerSecond).KeepStates(false).KeepRecordings(false);
  b.Player(simulation::CreationService::CreateBattleParticipantTO(kPerson, 1, deck, {""}, {1}, {1},
                                                                  content));
  st::DeterminismHarness harness(b.Build());
  std::set<int32_t> teams;
  bool personPlays = false;
  for (const model::BattlePlayerInitTO& p : harness.Battle().initSettings->players) {
    teams.insert(p.teamId);
    if (p.id == kPerson) personPlays = !p.isBot;
  }
  EXPECT_TRUE(personPlays);
  // The hunt's HUD sets one bar up for each of two teams, and refuses any
  // other count.
  EXPECT_EQ(teams.size(), 2u);
  const st::RunRecord run = harness.Straight();
  EXPECT_GT(run.finalTick, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOfferedHunt, ContentCollectLevels,
                         ::testing::ValuesIn(OfferedHunts()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// The table above is not empty by accident: the quarry and the wilds'
// practice are hunts a node offers.
TEST(ContentCollectLevelsList, NamesTheQuarryAndTheWildsPractice) {
  const std::vector<std::string> hunts = OfferedHunts();
  EXPECT_EQ(hunts, (std::vector<std::string>{"quarry", "wildsessence"}));
}

}  // namespace
}  // namespace trelk::content
