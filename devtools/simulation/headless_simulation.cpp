/*
 * Turns drop-down choices into battle settings, runs the battles and reports their winners. The
 * constructor installs a private copy of the configuration in the factory's handler and fills the
 * level and hero lists. OnMapSelected then builds one PlayerSimulationConfig per player, whose On*
 * methods record choices by list index. CreateSimulationConfig turns those rows into participants,
 * and RunSimulations plays them through a HeadlessBattleManager. The results go to the text report
 * or the JSON file. Selecting a level discards the rows, so it has to come before any choice made
 * in them.
 */
#include "devtools/simulation/headless_simulation.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/root_config.h"
#include "gameconfig/world_map.h"
#include "platform/storage/files.h"
#include "simulation/battle_utilities.h"
#include "simulation/creation.h"
#include "simulation/repository_factory.h"
#include "wiring/client_types.h"

namespace trelk::devtools {

// ------------------------------------------------------------ one player's row

namespace {

// Valid indexes run from 0 to size - 1, so an empty list accepts none: index 2 of 3 entries
// passes, while 3 and -1 fail.
bool InRange(int32_t index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

// For "a-b-c" the dashes are at 1 and 3, so one character from position 2 is taken, "b". "a-b" has
// no second dash and gives everything after the first, again "b". An id without a dash gives an
// empty string.
std::string SecondPart(const std::string& id) {
  const size_t dash = id.find('-');
  if (dash == std::string::npos) return {};
  const size_t next = id.find('-', dash + 1);
  return id.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
}

// The whole text has to be a number that fits: "12" gives 12, while "12a", an empty text or an
// overflowing value gives the fallback. Comparing ptr with end is what rejects trailing
// characters.
int32_t ParseIntOr(const std::string& text, int32_t fallback) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : fallback;
}

const gameconfig::GameConfig& ConfigOf(const simulation::BattleConfigHandler& handler) {
  if (!handler.config) throw std::logic_error("The battle configuration handler holds nothing");
  return *handler.config;
}

}  // namespace

void PlayerSimulationConfig::Init(const std::string& playerId,
                                  const std::vector<std::string>& heroTemplateIds,
                                  const std::vector<std::string>& teams,
                                  const simulation::BattleConfigHandler& battleConfigHandler) {
  playerIdLabel = playerId;
  listHeroTemplateIds = heroTemplateIds;
  teamsIds = teams;
  selectedTeam = 1;
  const gameconfig::RootConfig* root = battleConfigHandler.Root();
  // A missing root or battle configuration, or a negative maximum, gives a deck of no slots.
  const int32_t n =
      root != nullptr && root->battleConfig ? std::max(root->battleConfig->maxNumberHeroesPerDeck, 0)
                                            : 0;
  // The four selection lists share the deck's length, and the fillers "invalid" and -1 mark slots
  // where nothing has been chosen yet.
  selectedHeroes.assign(static_cast<size_t>(n), kInvalid);
  selectedSpells.assign(static_cast<size_t>(n), kInvalid);
  selectedHeroeLevels.assign(static_cast<size_t>(n), -1);
  selectedSpellLevels.assign(static_cast<size_t>(n), -1);
  // The option lists cover at least the three slots that have drop-downs. A deck of 2 gets 2
  // selections but 3 option lists, a deck of 5 gets 5 of both, so an index valid for one kind of
  // list need not be valid for the other.
  const size_t slots = std::max<size_t>(static_cast<size_t>(n), kChoosableSlots);
  spellOptions.assign(slots, {});
  spellLevelOptions.assign(slots, {});
  heroLevelOptions.assign(slots, {});
}

void PlayerSimulationConfig::OnHeroChanged(
    const simulation::BattleConfigHandler& battleConfigHandler, int32_t slot, int32_t index) {
  // Only the first three slots have drop-downs; a deck shorter than that has
  // no entry to change.
  if (slot < 0 || slot >= kChoosableSlots || !InRange(slot, selectedHeroes.size())) return;
  const auto k = static_cast<size_t>(slot);
  // An index outside the hero list keeps the slot's current hero, and the options below are then
  // rebuilt for that one.
  if (InRange(index, listHeroTemplateIds.size())) {
    selectedHeroes[k] = listHeroTemplateIds[static_cast<size_t>(index)];
  }
  const gameconfig::GameConfig& config = ConfigOf(battleConfigHandler);
  const gameconfig::HeroTemplate* hero = config.HeroById(selectedHeroes[k]);
  spellOptions[k].clear();
  // An id without a hero template, such as the "invalid" filler if the configuration has no such
  // hero, leaves the slot with nothing to offer. Only the option lists are emptied; the stored
  // spell and levels keep their values.
  if (hero == nullptr) {
    spellLevelOptions[k].clear();
    heroLevelOptions[k].clear();
    return;
  }
  spellOptions[k] = hero->spellsTemplateId;
  // The level options belong to the hero's first spell because that spell is also preselected
  // below.
  spellLevelOptions[k] = hero->spellsTemplateId.empty()
                             ? std::vector<std::string>{}
                             : GetSpellLevels(battleConfigHandler, hero->spellsTemplateId.front());
  // Levels chosen for the previous hero do not carry over; both start again at 1.
  selectedSpellLevels[k] = 1;
  selectedSpells[k] = hero->spellsTemplateId.empty() ? std::string() : hero->spellsTemplateId.front();
  heroLevelOptions[k] = GetHeroLevels(battleConfigHandler, *hero);
  selectedHeroeLevels[k] = 1;
}

void PlayerSimulationConfig::OnSpellChanged(
    const simulation::BattleConfigHandler& battleConfigHandler, int32_t slot, int32_t index) {
  // Both sizes are tested because the option lists can be longer than the deck: with a deck of 2,
  // slot 2 has an option list but no selected spell.
  if (!InRange(slot, spellOptions.size()) || !InRange(slot, selectedSpells.size())) return;
  const auto k = static_cast<size_t>(slot);
  if (!InRange(index, spellOptions[k].size())) return;
  selectedSpells[k] = spellOptions[k][static_cast<size_t>(index)];
  // The level options depend on the spell, so they are rebuilt from the one just stored.
  spellLevelOptions[k] = GetSpellLevels(battleConfigHandler, selectedSpells[k]);
}

void PlayerSimulationConfig::OnSpellLevelChanged(int32_t slot, int32_t index) {
  if (InRange(slot, selectedSpellLevels.size()) && index >= 0) {
    // The level comes from the entry's position, not from its text: index 0 stores level 1 and
    // index 4 stores level 5.
    selectedSpellLevels[static_cast<size_t>(slot)] = index + 1;
  }
}

void PlayerSimulationConfig::OnHeroLevelChanged(int32_t slot, int32_t index) {
  if (InRange(slot, selectedHeroeLevels.size()) && index >= 0) {
    selectedHeroeLevels[static_cast<size_t>(slot)] = index + 1;
  }
}

void PlayerSimulationConfig::OnTeamChanged(int32_t index) {
  if (!InRange(index, teamsIds.size())) return;
  // A team id that is not a whole number leaves the selected team as it was.
  selectedTeam = ParseIntOr(teamsIds[static_cast<size_t>(index)], selectedTeam);
}

std::vector<std::string> PlayerSimulationConfig::GetHeroLevels(
    const simulation::BattleConfigHandler& battleConfigHandler,
    const gameconfig::HeroTemplate& heroTemplate) {
  std::vector<std::string> out;
  const std::string heroId = heroTemplate.id.value_or("");
  for (const auto& entry : ConfigOf(battleConfigHandler).heroLevels) {
    // value_or returns a temporary, which binding it to this const reference keeps alive for the
    // loop body. An entry without its own level id is known by its map key.
    const std::string& levelId = entry.second.heroLevelId.value_or(entry.first);
    if (levelId.find(heroId) != std::string::npos) out.push_back(SecondPart(levelId));
  }
  return out;
}

std::vector<std::string> PlayerSimulationConfig::GetSpellLevels(
    const simulation::BattleConfigHandler& battleConfigHandler, const std::string& spellId) {
  std::vector<std::string> out;
  for (const auto& entry : ConfigOf(battleConfigHandler).spellLevels) {
    // A null entry and one without an id both fall back to the map key.
    const std::string& statsId = entry.second && entry.second->id ? *entry.second->id : entry.first;
    if (statsId.find(spellId) != std::string::npos) out.push_back(SecondPart(statsId));
  }
  return out;
}

// ------------------------------------------------------------ the screen's logic

HeadlessSimulation::HeadlessSimulation(BattleRepositoryFactory& factory,
                                       const gameconfig::GameConfig& config,
                                       TickRunnerFactory makeLogic_)
    : battleRepositoryFactory(&factory), makeLogic(std::move(makeLogic_)) {
  wiring::RegisterClientTypes();
  // The copy has to be installed before Config() is called below, which throws while the handler
  // holds nothing. The caller's configuration is not touched by the lookups remembered on the
  // copy.
  factory.battleConfigHandler->SetConfig(std::make_shared<gameconfig::GameConfig>(config));
  // The simulation's own copy, never changed: its battles may keep answers.
  factory.battleConfigHandler->config->RememberLookups();
  const gameconfig::GameConfig& own = Config();
  common::MWLogger::Log("Using config version: " +
                        (own.root && own.root->version ? *own.root->version : std::string()));
  // "None" takes index 0 in both lists, so the first real hero or level is at index 1.
  heroTemplateIds.push_back(kNone);
  for (const auto& entry : own.heroes) heroTemplateIds.push_back(entry.first);
  mapLevelIds.push_back(kNone);
  for (const auto& entry : own.mapLevels) {
    // Levels are listed by their own id where they have one, and OnMapSelected passes this same
    // text to GetMapLevelById.
    mapLevelIds.push_back(entry.second.levelId.value_or(entry.first));
  }
}

const gameconfig::GameConfig& HeadlessSimulation::Config() const {
  return ConfigOf(*battleRepositoryFactory->battleConfigHandler);
}

void HeadlessSimulation::OnMapSelected(int32_t index) {
  // Rows and level are dropped before anything is looked up, so each early return below leaves no
  // rows and no selected level.
  playerSimulationConfigs.clear();
  lastSelectedMapLevel = nullptr;
  const gameconfig::GameConfig& config = Config();
  std::string entry;
  if (InRange(index, mapLevelIds.size())) {
    entry = mapLevelIds[static_cast<size_t>(index)];
    lastSelectedMapLevel = entry == kNone ? nullptr : config.GetMapLevelById(entry);
    for (const auto& node : config.worldNodes) {
      const gameconfig::WorldMapNode& n = node.second;
      auto lists = [&](const std::vector<std::string>& levels) {
        return std::find(levels.begin(), levels.end(), entry) != levels.end();
      };
      // A node counts when the level is its main one or stands in one of its three difficulty
      // lists. The search stops at the first such node in the configuration's order.
      if (n.mapLevelTemplateId == entry || lists(n.easyMapLevels) || lists(n.hardMapLevels) ||
          lists(n.hellMapLevels)) {
        lastSelectedWorldMapNode = n.id.value_or(node.first);
        break;
      }
    }
  }
  if (lastSelectedMapLevel == nullptr) {
    common::MWLogger::Log("MapLevelTemplate :" + entry + " is not found.");
    return;
  }
  const gameconfig::MapTemplate* map = config.MapById(lastSelectedMapLevel->mapId);
  if (map == nullptr) {
    common::MWLogger::Log("MapTemplate of MapLevelTemplate :" + entry + " is not found.");
    // A level without its map cannot be played; with the pointer null again,
    // CreateSimulationConfig returns default settings.
    lastSelectedMapLevel = nullptr;
    return;
  }
  const std::vector<std::string> teams = GetAllTeamsInMap(*map);
  // Every row gets the same heroes and teams. The label counts from 0, so the first row's ends in
  // "player0".
  for (int32_t i = 0; i < map->playerCount; ++i) {
    PlayerSimulationConfig& row = playerSimulationConfigs.emplace_back();
    row.Init(GetPlayerId(i), heroTemplateIds, teams, *battleRepositoryFactory->battleConfigHandler);
  }
}

std::vector<std::string> HeadlessSimulation::GetAllTeamsInMap(const gameconfig::MapTemplate& map) {
  std::vector<std::string> teams;
  for (const gameconfig::EditorPoint& point : map.GetPlayerSpawnPoints()) {
    if (simulation::Validator::IsValidPlayerSpawnPoint(point)) {
      // The data pointer is used without a test of its own and relies on the validator's check
      // just above.
      const auto* data = point.data.As<gameconfig::PlayerSpawnEditorPointData>();
      std::string team = std::to_string(data->teamId);
      // The linear search keeps the order of the spawn points: teams 2, 1, 2 give "2", "1".
      if (std::find(teams.begin(), teams.end(), team) == teams.end()) teams.push_back(team);
    } else {
      // A rejected point may have no position, in which case the message shows 0, 0.
      const common::LongPosition* p = point.position.get();
      common::MWLogger::Log("Invalid Player Spawn Point " + point.name.value_or("") + " at pos: (" +
                            std::to_string(p != nullptr ? p->x : 0) + ", " +
                            std::to_string(p != nullptr ? p->y : 0) + ")");
    }
  }
  return teams;
}

std::string HeadlessSimulation::GetPlayerId(int32_t i) {
  return std::string(simulation::BattleCreationService::prefixFakePlayerId) + "player" +
         std::to_string(i);
}

HeadlessBattleManagerConfig HeadlessSimulation::CreateSimulationConfig() const {
  HeadlessBattleManagerConfig c;
  if (lastSelectedMapLevel == nullptr) return c;
  const std::string levelId = lastSelectedMapLevel->levelId.value_or("");
  // The level id also serves as the battle id, so all runs of one configuration share it. The seed
  // is left for RunSimulations to set.
  c.battleId = levelId;
  c.mapLevelTemplateId = levelId;
  c.worldMapNodeId = lastSelectedWorldMapNode;
  // Participant ids count from 1, so this names the first participant, built from row 0.
  c.localPlayerId = GetPlayerId(1);
  c.quadTreeDefaultCapacity = 100;
  for (size_t p = 0; p < playerSimulationConfigs.size(); ++p) {
    const PlayerSimulationConfig& row = playerSimulationConfigs[p];
    // The four selection lists are passed as parallel arrays in which the same index means the
    // same deck slot.
    simulation::BattleParticipantTO participant = simulation::CreationService::CreateBattleParticipantTO(
        GetPlayerId(static_cast<int32_t>(p) + 1), row.selectedTeam, row.selectedHeroes,
        row.selectedSpells, row.selectedHeroeLevels, row.selectedSpellLevels, Config());
    participant.isBot = true;
    c.participants.push_back(std::move(participant));
  }
  return c;
}

std::vector<BattleSimulationResult> HeadlessSimulation::RunSimulations(
    HeadlessBattleManagerConfig& config, int32_t n,
    const std::function<void(int32_t done, int32_t total)>& progress) {
  std::vector<BattleSimulationResult> results;
  // One manager plays the whole series, so the tick loop and collision world builder are made
  // once, even when n is 0.
  HeadlessBattleManager manager(*battleRepositoryFactory, makeLogic);
  for (int32_t i = 0; i < n; ++i) {
    common::MWLogger::Log("Start simulation " + std::to_string(i));
    // Seeds run 0, 134, 268 and so on, so battle 3 gets 402 in every series and can be replayed.
    // The unsigned product wraps for large i instead of overflowing. The caller's config keeps the
    // last seed.
    config.battleSeed = static_cast<uint32_t>(i) * 134u;
    // An exception from a battle leaves this method, and the results gathered so far are lost with
    // it.
    results.push_back(manager.StartBattle(config));
    if (progress) progress(i + 1, n);
  }
  common::MWLogger::Log("End all simulations");
  return results;
}

std::string HeadlessSimulation::GenerateResultsReport(
    const std::vector<BattleSimulationResult>& results) {
  // Kept in the order of the first win.
  std::vector<std::pair<int32_t, int32_t>> players;
  std::vector<std::pair<int32_t, int32_t>> teams;
  // Counts wins in a list of id and count pairs, adding an id at its first win: winners 2, 1, 2
  // give (2, 2), (1, 1).
  auto add = [](std::vector<std::pair<int32_t, int32_t>>& counts, int32_t id) {
    for (auto& c : counts) {
      if (c.first == id) {
        ++c.second;
        return;
      }
    }
    counts.emplace_back(id, 1);
  };
  int32_t draws = 0;
  for (const BattleSimulationResult& r : results) {
    // A draw has neither: a survive win names its last players with no
    // team, and a boss falls to a team without naming its players.
    if (r.winnerIds.empty() && r.winnerTeamId == 0) {
      ++draws;
      continue;
    }
    // Team id 0 stands for no team. A battle may add to both lists, and to several players at
    // once, so the counts can add up to more than the number of battles.
    if (r.winnerTeamId != 0) add(teams, r.winnerTeamId);
    for (int32_t id : r.winnerIds) add(players, id);
  }
  std::string text = "Results\nPlayers:\n";
  for (const auto& [id, count] : players) {
    text += "\t\t  Player: " + GetPlayerId(id) + " won number ot times:" + std::to_string(count) +
            "\n";
  }
  text += "Teams:\n";
  for (const auto& [id, count] : teams) {
    text += "\t\t Team Id:" + std::to_string(id) + " won number ot times:" + std::to_string(count) +
            "\n";
  }
  text += "\nDraws: " + std::to_string(draws) + "\n";
  return text;
}

std::string HeadlessSimulation::SerializeReport(const std::vector<BattleSimulationResult>& results) {
  return WriteResultsJson(results);
}

namespace {

// The report's full path, its folder made.
std::string ReportPathInMadeFolder(platform::storage::IFileSystem& files) {
  // The constant begins with a slash, so it is appended to the data path without a separator.
  const std::string path = files.PersistentDataPath() + HeadlessSimulation::kReportPath;
  const size_t slash = path.rfind('/');
  // Cutting at the last slash leaves the folder, which ends in "/Configs/Resources".
  if (slash != std::string::npos) files.CreateDirectories(path.substr(0, slash));
  return path;
}

}  // namespace

void HeadlessSimulation::CheckReportFolder(platform::storage::IFileSystem& files) {
  const std::string path = ReportPathInMadeFolder(files);
  // The probe below has a different name and would succeed even if a folder occupied the report's
  // own path, so that case needs its own test.
  if (files.DirectoryExists(path)) throw platform::storage::FileError("a folder stands at " + path);
  // Written as the report will be: a temporary file renamed in the folder.
  const std::string probe = path + ".probe";
  // Writing under another name leaves an earlier report untouched. A failure here leaves the
  // method as an exception, before the caller has played anything.
  files.WriteText(probe, "");
  files.DeleteFile(probe);
}

std::string HeadlessSimulation::SaveSimulationReport(
    const std::vector<BattleSimulationResult>& results, platform::storage::IFileSystem& files) {
  // The folder is made here again, so saving does not depend on CheckReportFolder having been
  // called.
  const std::string path = ReportPathInMadeFolder(files);
  files.WriteText(path, SerializeReport(results));
  common::MWLogger::Log("Saved detailed simulation report in : " + path);
  return path;
}

}  // namespace trelk::devtools
