/*
 * Plays a mode's built-in level with bots in two ways: ModeScript describes it for the determinism
 * harness, while PlayToTheEnd runs it through the headless simulator and records what happened.
 * Both take heroes and spells from the mode's lineup, repeating it when there are more players
 * than picks, and both use SpellLevelOf for spell levels. FirstStateDifference and SeatOf then let
 * a test compare serialised states and find the ids the battle gave a participant.
 */
#include "resources/content/tests/mode_battles.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "devtools/simulation/command_line.h"
#include "devtools/simulation/headless_simulation.h"
#include "model/battle_state.h"
#include "simulation/battle_services.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"

namespace trelk::content {

void PrintTo(const ModeLevel& mode, std::ostream* out) {
  *out << mode.mode << " (" << mode.levelId << ")";
}

namespace mode_battles {
namespace {

// The spell level player `p` of a lineup plays: 1 to 3 in turn, where the
// spell has stats at that level.
int32_t SpellLevelOf(const gameconfig::GameConfig& config, const std::string& spellId, size_t p) {
  // Players 0, 1, 2 and 3 ask for levels 1, 2, 3 and 1. A spell without stats at the level asked
  // for is played at level 1.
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
    // With three picks and two teams, player 3 takes pick 0 and team entry 1. Neither list may be
    // empty, as the remainder divides by its size.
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

}  // namespace

simulation::testing::BattleScript ModeScript(const ModeLevel& mode, uint32_t seed, int32_t ticks) {
  // This copy serves only to make the bots; the script gets an equal one through Configure, from
  // the same BuildGameConfig.
  const gameconfig::GameConfig config = BuildGameConfig();
  simulation::testing::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level(mode.levelId).Seed(seed).Ticks(ticks);
  for (auto& bot : Bots(config, mode)) b.Player(std::move(bot));
  b.RandomTurns(seed + 7, 15, kTakeOverEvery, {1, 3});
  return b.Build();
}

FullBattle::FullBattle() = default;
FullBattle::~FullBattle() = default;
// Declaring the moves leaves the type without implicit copies, so a FullBattle can be handed on
// but not duplicated.
FullBattle::FullBattle(FullBattle&&) noexcept = default;
FullBattle& FullBattle::operator=(FullBattle&&) noexcept = default;

FullBattle PlayToTheEnd(const ModeLevel& mode, uint32_t seed) {
  simulation::NoLocalisation localisation;
  BattleRepositoryFactory factory(localisation, 100);
  const gameconfig::GameConfig content = BuildGameConfig();
  devtools::HeadlessSimulation simulation(factory, content);
  const auto& ids = simulation.mapLevelIds;
  // The simulator selects a level by its position in mapLevelIds, so the level id is turned into
  // an index first.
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
  // The hook holds a reference to the local battle, so it has to be set before SimulateBattle and
  // battle has to outlive that call. It gathers on each tick because spells and chains may be gone
  // by the end.
  manager.Simulator().OnPreTicking = [&battle](simulation::BattleModel& m) {
    for (const auto& spell : m.battle.progress->activeSpells) {
      if (spell && spell->templateId) battle.cast.insert(*spell->templateId);
    }
    int32_t npcChains = 0;
    for (const auto& trelk : m.battle.progress->trelks) npcChains += trelk.isNpcTrelk && !trelk.isMirror ? 1 : 0;
    battle.mostNpcChains = std::max(battle.mostNpcChains, npcChains);
  };
  battle.result = manager.SimulateBattle(*model);
  battle.finalTick = model->GetCurrentTickNum();
  battle.finalState = protobuf::MessageWriter::ToBytes(*model->battle.progress);
  return battle;
}

std::string FirstStateDifference(const protobuf::Bytes& a, const protobuf::Bytes& b) {
  if (a == b) return "";
  model::BattleOngoingTO first;
  model::BattleOngoingTO second;
  protobuf::MessageReader::MergeFrom(first, a);
  protobuf::MessageReader::MergeFrom(second, b);
  // Unequal bytes can still decode to equal fields; the fallback keeps the answer from being empty
  // then.
  return protobuf::FirstDifference(first, second).value_or("the bytes differ");
}

Seat SeatOf(const simulation::testing::ScriptBuilder& script, const std::string& playerId) {
  // The harness is built just to read the init settings, where the mapped id and team are already
  // set.
  simulation::testing::DeterminismHarness probe(script.Build());
  for (const model::BattlePlayerInitTO& p : probe.Battle().initSettings->players) {
    if (p.id == playerId) return {p.mappedPlayerId, p.teamId};
  }
  return {};
}

}  // namespace mode_battles
}  // namespace trelk::content
