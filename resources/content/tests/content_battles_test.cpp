// Every mode's built-in level played by its bots over several seeds: a full
// battle to its result as the headless simulator plays it, and the first
// seconds of it in the determinism harness (with late and reordered turns,
// rolled back before every tick, replayed from the recording) identical to
// the straight run at every tick, and one whole battle of each the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "devtools/simulation/command_line.h"
#include "devtools/simulation/headless_simulation.h"
#include "foundation/protobuf/message.h"
#include "model/battle_state.h"
#include "model/results.h"
#include "resources/content/content.h"
#include "simulation/battle_services.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {

// Test names and failures show the mode and its level.
void PrintTo(const ModeLevel& mode, std::ostream* out) {
  *out << mode.mode << " (" << mode.levelId << ")";
}

namespace {

namespace st = simulation::testing;

// A player's turns of his own now and then (a person taking over his bot's
// chain), so that late turns roll the bots back.
constexpr int32_t kTakeOverEvery = 40;
constexpr int32_t kPrefixTicks = 400;
constexpr int32_t kSyncDepth = 3;
const uint32_t kSeeds[] = {0, 134, 268};

// The spell level player `p` of a lineup plays: 1 to 3 in turn, where the
// spell has stats at that level.
int32_t SpellLevelOf(const gameconfig::GameConfig& config, const std::string& spellId, size_t p) {
  const auto level = static_cast<int32_t>(p % 3) + 1;
  return config.GetSpellStats(spellId, level) != nullptr ? level : 1;
}

// One bot per spawn point fielding the mode's lineup, the map's teams in turn.
std::vector<simulation::BattleParticipantTO> Bots(const gameconfig::GameConfig& config,
                                                  const ModeLevel& mode) {
  const gameconfig::MapLevelTemplate* level = config.GetMapLevelById(mode.levelId);
  const gameconfig::MapTemplate* map = config.MapById(level->mapId);
  const std::vector<std::string> teams = devtools::HeadlessSimulation::GetAllTeamsInMap(*map);
  std::vector<simulation::BattleParticipantTO> bots;
  for (int32_t p = 0; p < map->playerCount; ++p) {
    const auto k = static_cast<size_t>(p);
    const HeroSpell& pick = mode.lineup.at(k % mode.lineup.size());
    const int32_t team = std::stoi(teams[k % teams.size()]);
    auto bot = simulation::CreationService::CreateBattleParticipantTO(
        devtools::HeadlessSimulation::GetPlayerId(p + 1), team, {pick.heroId}, {pick.spellId}, {1},
        {SpellLevelOf(config, pick.spellId, k)}, config);
    bot.isBot = true;
    bots.push_back(std::move(bot));
  }
  return bots;
}

st::BattleScript ModeScript(const ModeLevel& mode, uint32_t seed, int32_t ticks) {
  const gameconfig::GameConfig config = BuildGameConfig();
  st::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level(mode.levelId).Seed(seed).Ticks(ticks);
  for (auto& bot : Bots(config, mode)) b.Player(std::move(bot));
  b.RandomTurns(seed + 7, 15, kTakeOverEvery, {1, 3});
  return b.Build();
}

// The level played the way the headless simulator plays it, to its end, with
// the mode's lineup.
struct FullBattle {
  model::BattleResultTO result;
  int32_t finalTick = 0;
  protobuf::Bytes finalState;
  // The spells that were live on some tick.
  std::set<std::string> cast;
};

FullBattle PlayToTheEnd(const ModeLevel& mode, uint32_t seed) {
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 100);
  const gameconfig::GameConfig content = BuildGameConfig();
  devtools::HeadlessSimulation simulation(factory, content);
  const auto& ids = simulation.mapLevelIds;
  simulation.OnMapSelected(
      static_cast<int32_t>(std::find(ids.begin(), ids.end(), mode.levelId) - ids.begin()));
  std::vector<devtools::PlayerChoice> players;
  for (size_t p = 0; p < simulation.playerSimulationConfigs.size(); ++p) {
    const HeroSpell& pick = mode.lineup.at(p % mode.lineup.size());
    players.push_back(
        {{{pick.heroId, 1, pick.spellId, SpellLevelOf(content, pick.spellId, p)}}, std::nullopt});
  }
  devtools::ApplyPlayerChoices(simulation, players);
  devtools::HeadlessBattleManagerConfig config = simulation.CreateSimulationConfig();
  config.battleSeed = seed;
  devtools::HeadlessBattleManager manager(factory);
  std::unique_ptr<simulation::BattleModel> model = manager.CreateBattle(config);
  FullBattle battle;
  manager.Simulator().OnPreTicking = [&battle](simulation::BattleModel& m) {
    for (const auto& spell : m.battle.progress->activeSpells) {
      if (spell && spell->templateId) battle.cast.insert(*spell->templateId);
    }
  };
  battle.result = manager.SimulateBattle(*model);
  battle.finalTick = model->GetCurrentTickNum();
  battle.finalState = protobuf::MessageWriter::ToBytes(*model->battle.progress);
  return battle;
}

// Empty when both serialised battle states are the same.
std::string FirstStateDifference(const protobuf::Bytes& a, const protobuf::Bytes& b) {
  if (a == b) return "";
  model::BattleOngoingTO first;
  model::BattleOngoingTO second;
  protobuf::MessageReader::MergeFrom(first, a);
  protobuf::MessageReader::MergeFrom(second, b);
  return protobuf::FirstDifference(first, second).value_or("the bytes differ");
}

class ModeLevelBattle : public ::testing::TestWithParam<ModeLevel> {};

TEST_P(ModeLevelBattle, PlaysToAResultTheSameEveryWay) {
  const ModeLevel& mode = GetParam();
  const int32_t duration = BuildGameConfig().MapById(mode.levelId)->battleDurationInTicks;
  std::set<std::string> cast;
  for (uint32_t seed : kSeeds) {
    SCOPED_TRACE(mode.mode + " seed " + std::to_string(seed));
    const FullBattle full = PlayToTheEnd(mode, seed);
    cast.insert(full.cast.begin(), full.cast.end());
    // A result: winners (a team, or in survive the last chain), or a draw
    // only once the battle's time is up.
    EXPECT_TRUE(full.result.winnerTeamId != 0 || !full.result.winnerIds.empty() ||
                full.finalTick > duration)
        << "ended at tick " << full.finalTick << "\n"
        << protobuf::ToText(full.result);

    if (seed == kSeeds[0]) {
      // The whole battle again from the same seed ends in the same state.
      const FullBattle again = PlayToTheEnd(mode, seed);
      EXPECT_EQ(again.finalTick, full.finalTick);
      EXPECT_EQ(FirstStateDifference(full.finalState, again.finalState), "");
    }

    st::DeterminismHarness harness(ModeScript(mode, seed, kPrefixTicks));
    const st::DeterminismHarness::EveryWay runs =
        harness.RunEveryWay({seed + 1, 12, 5}, kSyncDepth);
    EXPECT_GT(runs.late.rollbacks, 0);
    EXPECT_EQ(runs.differences, std::vector<std::string>{});
  }
  // Each spell of the lineup, and the bots' dash, is cast in some battle.
  std::set<std::string> expected = {"sprint"};
  for (const HeroSpell& pick : mode.lineup) expected.insert(pick.spellId);
  std::vector<std::string> neverCast;
  for (const std::string& spell : expected) {
    if (cast.count(spell) == 0) neverCast.push_back(spell);
  }
  EXPECT_EQ(neverCast, std::vector<std::string>{});
}

// The whole battle, to its result, in the harness: straight, with late and
// reordered turns (rolling the bots back), and replayed from its recording.
// Hashes only: a battle's every tick kept three times over would not fit; the
// rollback before every tick is the prefix's, above.
TEST_P(ModeLevelBattle, AWholeBattleEndsTheSameRolledBackAndReplayed) {
  const ModeLevel& mode = GetParam();
  const int32_t duration = BuildGameConfig().MapById(mode.levelId)->battleDurationInTicks;
  st::BattleScript script = ModeScript(mode, kSeeds[0], duration + 2);
  script.keepStates = false;
  st::DeterminismHarness harness(std::move(script));
  const st::RunRecord straight = harness.Straight();
  const st::RunRecord late = harness.Late({kSeeds[0] + 1, 12, 5});
  const st::RunRecord replayed = harness.Replayed(*straight.recording);
  EXPECT_GT(late.rollbacks, 10);
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, late), "");
  EXPECT_EQ(st::DeterminismHarness::Compare(straight, replayed), "");
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, straight.result);
  EXPECT_TRUE(result.winnerTeamId != 0 || !result.winnerIds.empty() ||
              straight.finalTick > duration)
      << "ended at tick " << straight.finalTick << "\n"
      << protobuf::ToText(result);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeLevelBattle, ::testing::ValuesIn(ModeLevels()),
                         [](const ::testing::TestParamInfo<ModeLevel>& param) {
                           std::string name;
                           for (char ch : param.param.mode) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

}  // namespace
}  // namespace trelk::content
