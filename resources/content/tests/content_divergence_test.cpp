// Every built-in level, the tutorial and the bosses included, over three
// seeds, with chains that turn, cast their hero's spell, dash, stop and buy
// power-ups at random: straight, with events late by up to 20 ticks
// (reordered and duplicated), with the collision worlds rebuilt from the
// state every 5 ticks, replayed from the straight recording and from the
// late one (events fed as they arrived), the state is the same at every
// tick. The battles are cut to their first 16 seconds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/simulation/headless_simulation.h"
#include "resources/content/content.h"
#include "simulation/init_helpers.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;

constexpr int32_t kTicks = 1000;
constexpr uint32_t kSeeds[] = {5, 171, 3302};

// A level and where its players' picks start in the list of every hero's
// spell slots, so that the levels and seeds between them field each slot.
struct DivergenceLevel {
  const char* levelId;
  int32_t firstPick;
};

void PrintTo(const DivergenceLevel& level, std::ostream* out) {
  *out << level.levelId;
}

const std::shared_ptr<const gameconfig::GameConfig>& Content() {
  static const auto config = std::make_shared<const gameconfig::GameConfig>(BuildGameConfig());
  return config;
}

// Every (hero, spell) pair of the player heroes' slots, in the content's order.
std::vector<HeroSpell> EverySlot(const gameconfig::GameConfig& config) {
  std::vector<HeroSpell> slots;
  for (const auto& [id, hero] : config.heroes) {
    for (const std::string& spell : hero.spellsTemplateId) slots.push_back({id, spell});
  }
  return slots;
}

// One bot per spawn point, the map's teams in turn, each with a deck of two
// heroes (the second in case the first falls).
std::vector<simulation::BattleParticipantTO> Players(const gameconfig::GameConfig& config,
                                                     const std::string& levelId, int32_t pick) {
  const gameconfig::MapTemplate* map = config.MapById(config.GetMapLevelById(levelId)->mapId);
  const std::vector<std::string> teams = devtools::HeadlessSimulation::GetAllTeamsInMap(*map);
  const std::vector<HeroSpell> slots = EverySlot(config);
  const auto count = static_cast<int32_t>(slots.size());
  std::vector<simulation::BattleParticipantTO> players;
  for (int32_t p = 0; p < map->playerCount; ++p) {
    const HeroSpell& first = slots[static_cast<size_t>((pick + p) % count)];
    const HeroSpell* second = &first;
    for (int32_t k = 7; second->heroId == first.heroId; ++k) {
      second = &slots[static_cast<size_t>((pick + p + k) % count)];
    }
    const int32_t spellLevel = p % 3 + 1;
    auto levelOf = [&](const std::string& spell) {
      return config.GetSpellStats(spell, spellLevel) != nullptr ? spellLevel : 1;
    };
    const int32_t team =
        teams.empty() ? 1 : std::stoi(teams[static_cast<size_t>(p) % teams.size()]);
    auto player = simulation::CreationService::CreateBattleParticipantTO(
        devtools::HeadlessSimulation::GetPlayerId(p + 1), team, {first.heroId, second->heroId},
        {first.spellId, second->spellId}, {1, 1},
        {levelOf(first.spellId), levelOf(second->spellId)}, config);
    player.isBot = true;
    players.push_back(std::move(player));
  }
  return players;
}

st::BattleScript DivergenceScript(const DivergenceLevel& level, uint32_t seed, int32_t pick) {
  const std::shared_ptr<const gameconfig::GameConfig>& content = Content();
  st::ScriptBuilder b;
  b.Configure([content](gameconfig::GameConfig& c) { c = *content; });
  b.Level(level.levelId).Seed(seed).Ticks(kTicks).KeepStates(false);
  std::vector<int32_t> mapped;
  for (auto& player : Players(*content, level.levelId, pick)) {
    b.Player(std::move(player));
    mapped.push_back(static_cast<int32_t>(mapped.size()) + 1);
  }
  st::ScriptBuilder::RandomCommandKinds kinds;
  kinds.chainSpells = {"sprint"};
  for (const auto& [id, powerUp] : content->powerUps) kinds.powerUps.push_back(id);
  b.RandomCommands(seed * 31 + 7, 10, 12, mapped, kinds);
  return b.Build();
}

class ContentDivergenceTest : public ::testing::TestWithParam<DivergenceLevel> {};

TEST_P(ContentDivergenceTest, EveryWayOfRunningGivesTheSameBattle) {
  const DivergenceLevel& level = GetParam();
  for (size_t s = 0; s < std::size(kSeeds); ++s) {
    const uint32_t seed = kSeeds[s];
    SCOPED_TRACE(std::string(level.levelId) + " seed " + std::to_string(seed));
    st::DeterminismHarness harness(
        DivergenceScript(level, seed, level.firstPick + 4 * static_cast<int32_t>(s)));
    st::LateDelivery delivery{seed + 1, 20, 4, true, 5};
    const st::DeterminismHarness::EveryWay runs = harness.RunEveryWay(delivery, 0);
    EXPECT_GT(runs.late.rollbacks, 0);
    EXPECT_EQ(runs.differences, std::vector<std::string>{});
  }
}

const DivergenceLevel kLevels[] = {
    {"meadow", 0},          {"quarry", 12},       {"marsh", 4},         {"bastion", 16},
    {"graveyard", 8},       {"arena", 2},         {"training", 6},      {"lairmossjaw", 10},
    {"lairshadepaw", 14},   {"lairthornbow", 18}, {"lairstormhorn", 1}, {"trainingtowers", 3},
    {"trainingessence", 9}, {"wildstowers", 5},
};

INSTANTIATE_TEST_SUITE_P(EveryLevel, ContentDivergenceTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<DivergenceLevel>& p) {
                           return std::string(p.param.levelId);
                         });

}  // namespace
}  // namespace trelk::content
