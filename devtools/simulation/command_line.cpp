/*
 * Turns argument strings into plain options, applies them to one HeadlessSimulation and plays the
 * battles it yields. ParseHeadlessArguments touches no simulation; RunHeadless later selects each
 * level on the shared object, lets ApplyPlayerChoices set that level's rows and collects one
 * battle configuration per level before playing them in the same order. Bad input travels as
 * UsageError: RunHeadless turns those from levels and choices into exit code 2, while those from
 * parsing go to the parser's caller. In the simulation's level and hero id lists entry 0 is not a
 * choice, so loops start at 1 and lookups refuse an index below 1.
 */
#include "devtools/simulation/command_line.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <ostream>
#include <sstream>

#include "devtools/simulation/headless_log.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "platform/storage/files.h"
#include "simulation/repository_factory.h"

namespace trelk::devtools {

namespace {

// Accepts a whole decimal int32 with an optional minus sign; from_chars takes no leading blanks or
// plus, so " 5" and "+5" are refused. `what` opens the error text and names the argument.
int32_t ParseNumber(const std::string& text, const std::string& what) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // On overflow from_chars still moves ptr past the digits, so ptr == end means the text was a
  // number, just too big. "99999999999" is reported as out of range, "99999999999x" falls through
  // to "is not a number".
  if (ec == std::errc::result_out_of_range && ptr == end) {
    throw UsageError(what + ": " + text + " is out of range");
  }
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw UsageError(what + ": \"" + text + "\" is not a number");
  }
  return value;
}

// Keeps empty parts: "a::b" gives "a", "", "b", and an empty text gives one empty part. The result
// therefore has at least one element, which lets ParsePlayerChoice read fields[0] without a size
// check.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Gives the position of the first match, or -1 when the id is absent.
int32_t IndexOf(const std::vector<std::string>& list, const std::string& id) {
  const auto it = std::find(list.begin(), list.end(), id);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

std::string Join(const std::vector<std::string>& list) {
  std::string s;
  for (const std::string& e : list) s += (s.empty() ? "" : ", ") + e;
  return s.empty() ? "none" : s;
}

}  // namespace

// The defaults quoted here are text of their own, apart from the initialisers in
// HeadlessRunOptions (3 battles, simulation-data), so the two must be changed together.
std::string HeadlessUsage() {
  return "Usage: trelk_headless [options]\n"
         "Plays complete battles with computer-controlled players and reports who won.\n"
         "  --list                 list the map levels and heroes, then stop\n"
         "  --level ID             a map level to play (repeatable; default: every level\n"
         "                         but the tutorials and the bosses)\n"
         "  --battles N            battles per level (default 3)\n"
         "  --player CHOICE        the next player's heroes and team, in row order:\n"
         "                         hero[:level[:spell[:spellLevel]]][,hero...][@team]\n"
         "  --data-dir DIR         where the report goes (default simulation-data)\n"
         "  --config FILE          a configuration file instead of the built-in one\n"
         "  -h, --help             this text\n";
}

// Cuts off the team first, then splits heroes at commas and fields at colons. "a:3::2@1" becomes
// hero a at level 3, no spell named, spell level 2, team 1. Whether the hero, spell and levels
// exist is checked later by ApplyPlayerChoices, which knows the configuration.
PlayerChoice ParsePlayerChoice(const std::string& text) {
  PlayerChoice choice;
  std::string heroes = text;
  const size_t at = text.rfind('@');
  if (at != std::string::npos) {
    choice.team = ParseNumber(text.substr(at + 1), "--player " + text + ": team");
    heroes = text.substr(0, at);
  }
  for (const std::string& part : Split(heroes, ',')) {
    const std::vector<std::string> fields = Split(part, ':');
    // An empty hero id is refused, and with it a bare "@1" or a trailing comma, since Split yields
    // an empty part for both. A player who names a team must name a hero too.
    if (fields.size() > 4 || fields[0].empty()) {
      throw UsageError("--player " + text + ": \"" + part +
                       "\" is not hero[:level[:spell[:spellLevel]]]");
    }
    HeroChoice hero;
    hero.heroId = fields[0];
    if (fields.size() > 1) hero.level = ParseNumber(fields[1], "--player " + text + ": level");
    // An empty spell field leaves spellId unset, so a spell level can be given without naming the
    // spell. An empty level field has no such meaning and fails in ParseNumber.
    if (fields.size() > 2 && !fields[2].empty()) hero.spellId = fields[2];
    if (fields.size() > 3) {
      hero.spellLevel = ParseNumber(fields[3], "--player " + text + ": spell level");
    }
    choice.heroes.push_back(std::move(hero));
  }
  // The 3 in the message is literal text and has to follow kChoosableSlots if that changes.
  if (choice.heroes.size() > PlayerSimulationConfig::kChoosableSlots) {
    throw UsageError("--player " + text + ": at most 3 heroes");
  }
  return choice;
}

// Reads the arguments from left to right. Repeated --level and --player options add up, while for
// --battles, --data-dir and --config the last one wins. --help does not end the parsing, so a bad
// argument after it still throws.
HeadlessRunOptions ParseHeadlessArguments(const std::vector<std::string>& args) {
  HeadlessRunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the value, so the loop's own ++i then passes it. The next argument is taken
    // whatever it looks like: "--level --list" asks for a level called "--list".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--level") {
      o.levels.push_back(value());
    } else if (a == "--battles") {
      o.battles = ParseNumber(value(), "--battles");
      if (o.battles < 1) throw UsageError("--battles: at least 1");
    } else if (a == "--player") {
      o.players.push_back(ParsePlayerChoice(value()));
    } else if (a == "--data-dir") {
      o.dataDirectory = value();
      if (o.dataDirectory.empty()) throw UsageError("--data-dir: empty");
    } else if (a == "--config") {
      o.configFile = value();
    } else {
      throw UsageError("unknown argument \"" + a + "\"");
    }
  }
  return o;
}

void ListContent(const HeadlessSimulation& simulation, std::ostream& out) {
  out << "Map levels:\n";
  for (size_t i = 1; i < simulation.mapLevelIds.size(); ++i) {
    out << "  " << simulation.mapLevelIds[i] << "\n";
  }
  out << "Heroes:\n";
  const gameconfig::GameConfig& config = simulation.Config();
  for (size_t i = 1; i < simulation.heroTemplateIds.size(); ++i) {
    const gameconfig::HeroTemplate* hero = config.HeroById(simulation.heroTemplateIds[i]);
    out << "  " << simulation.heroTemplateIds[i];
    // A hero id without a template, or one without spells, is listed by its id alone.
    if (hero != nullptr && !hero->spellsTemplateId.empty()) {
      out << " (spells: " << Join(hero->spellsTemplateId) << ")";
    }
    out << "\n";
  }
}

namespace {

// The chosen teams first, each within its spawn points; every other row
// takes the teams in turn from its own position, skipping the full ones.
void AssignTeams(HeadlessSimulation& simulation, const std::vector<PlayerChoice>& players,
                 const std::string& level) {
  auto& rows = simulation.playerSimulationConfigs;
  if (rows.empty()) return;
  // The first row's team list stands for all rows: the indexes found in it are handed to each
  // row's OnTeamChanged.
  const std::vector<std::string>& teams = rows.front().teamsIds;
  const gameconfig::MapTemplate* map =
      simulation.lastSelectedMapLevel != nullptr
          ? simulation.Config().MapById(simulation.lastSelectedMapLevel->mapId)
          : nullptr;
  // Spawn points per team, in the order of `teams`; 0 when the selected level has no map. The ids
  // must be numeric text, as stoi reads them here and to_string builds the text a chosen team is
  // matched against.
  std::vector<int32_t> room;
  for (const std::string& team : teams) {
    room.push_back(map != nullptr ? map->GetNumPlayersOnTeam(std::stoi(team)) : 0);
  }
  // Counts down as rows take places, while `room` keeps the full number for the error message.
  std::vector<int32_t> free = room;
  std::vector<bool> chosen(rows.size(), false);
  for (size_t p = 0; p < players.size() && p < rows.size(); ++p) {
    if (!players[p].team) continue;
    const std::string team = std::to_string(*players[p].team);
    if (teams.empty()) throw UsageError("level " + level + " has no teams");
    const int32_t index = IndexOf(teams, team);
    if (index < 0) {
      throw UsageError("level " + level + " has no team " + team + " (teams: " + Join(teams) + ")");
    }
    const auto t = static_cast<size_t>(index);
    // With room for 2, the first two choices bring the count to 1 and 0, and the third makes it -1
    // and is refused.
    if (--free[t] < 0) {
      throw UsageError("level " + level + ": team " + team + " has room for " +
                       std::to_string(room[t]) + " players");
    }
    rows[p].OnTeamChanged(index);
    chosen[p] = true;
  }
  if (teams.empty()) return;
  // Runs after all chosen teams are placed, so defaults take what those left over. With two teams
  // of room 2 and row 0 on the second, row 1 takes the second, row 2 the first, and row 3 finds
  // the second full and moves to the first.
  for (size_t p = 0; p < rows.size(); ++p) {
    if (chosen[p]) continue;
    size_t t = p % teams.size();
    for (size_t tried = 0; tried < teams.size() && free[t] <= 0; ++tried) {
      t = (t + 1) % teams.size();
    }
    // With every team full the row keeps its turn; creation then says why.
    if (free[t] <= 0) t = p % teams.size();
    --free[t];
    rows[p].OnTeamChanged(static_cast<int32_t>(t));
  }
}

}  // namespace

// Sets heroes first and teams last. A throw part of the way leaves the earlier rows already
// changed, so the level should be selected again before the rows are used.
void ApplyPlayerChoices(HeadlessSimulation& simulation, const std::vector<PlayerChoice>& players) {
  auto& rows = simulation.playerSimulationConfigs;
  const std::string level =
      simulation.lastSelectedMapLevel ? simulation.lastSelectedMapLevel->levelId.value_or("") : "";
  if (players.size() > rows.size()) {
    throw UsageError("level " + level + " has " + std::to_string(rows.size()) +
                     " players, " + std::to_string(players.size()) + " given");
  }
  const simulation::BattleConfigHandler& handler =
      *simulation.Factory().battleConfigHandler;
  // The default heroes: the configuration's player heroes, in its order.
  std::vector<std::string> playerHeroes;
  for (size_t i = 1; i < simulation.heroTemplateIds.size(); ++i) {
    const gameconfig::HeroTemplate* hero =
        simulation.Config().HeroById(simulation.heroTemplateIds[i]);
    if (hero != nullptr && hero->isPlayerHero) playerHeroes.push_back(simulation.heroTemplateIds[i]);
  }
  for (size_t p = 0; p < rows.size(); ++p) {
    PlayerSimulationConfig& row = rows[p];
    PlayerChoice choice;
    if (p < players.size()) {
      choice = players[p];
    } else if (!playerHeroes.empty()) {
      // Default heroes repeat when there are more rows than player heroes: with two of them, rows
      // 0 to 3 get the first, second, first, second. With no player hero in the configuration the
      // choice stays empty and the row's heroes are left alone.
      choice.heroes.push_back({playerHeroes[p % playerHeroes.size()], 1, std::nullopt, 1});
    }
    if (row.selectedHeroes.size() < choice.heroes.size()) {
      throw UsageError("decks hold " + std::to_string(row.selectedHeroes.size()) + " heroes");
    }
    for (size_t k = 0; k < choice.heroes.size(); ++k) {
      const HeroChoice& hero = choice.heroes[k];
      const auto slot = static_cast<int32_t>(k);
      const int32_t heroIndex = IndexOf(row.listHeroTemplateIds, hero.heroId);
      if (heroIndex < 1) throw UsageError("unknown hero \"" + hero.heroId + "\"");
      // Must come before the checks below, which read the row's level and spell options for this
      // slot and need them to be those of the new hero.
      row.OnHeroChanged(handler, slot, heroIndex);
      // Levels count from 1 but are selected by index, so level 3 becomes index 2. The test for
      // less than 1 is needed because 0 would pass the size comparison and select index -1.
      if (hero.level < 1 || static_cast<size_t>(hero.level) > row.heroLevelOptions[k].size()) {
        throw UsageError("hero " + hero.heroId + " has no level " + std::to_string(hero.level) +
                         " (levels 1 to " + std::to_string(row.heroLevelOptions[k].size()) + ")");
      }
      row.OnHeroLevelChanged(slot, hero.level - 1);
      if (hero.spellId) {
        const int32_t spellIndex = IndexOf(row.spellOptions[k], *hero.spellId);
        // Unlike the hero list, index 0 is a real spell here.
        if (spellIndex < 0) {
          throw UsageError("hero " + hero.heroId + " has no spell \"" + *hero.spellId +
                           "\" (spells: " + Join(row.spellOptions[k]) + ")");
        }
        row.OnSpellChanged(handler, slot, spellIndex);
      }
      // Spell level 1 skips the check, so a default choice also works for a slot whose list of
      // spell levels is empty.
      if (hero.spellLevel != 1 &&
          (hero.spellLevel < 1 ||
           static_cast<size_t>(hero.spellLevel) > row.spellLevelOptions[k].size())) {
        throw UsageError("spell " + row.selectedSpells[k] + " has no level " +
                         std::to_string(hero.spellLevel));
      }
      row.OnSpellLevelChanged(slot, hero.spellLevel - 1);
    }
  }
  AssignTeams(simulation, players, level);
}

// Leaves out ids without a template as well. The filter applies to the default list alone: a
// tutorial or boss level named with --level is still played.
std::vector<std::string> DefaultLevels(const HeadlessSimulation& simulation) {
  std::vector<std::string> levels;
  for (size_t i = 1; i < simulation.mapLevelIds.size(); ++i) {
    const gameconfig::MapLevelTemplate* level =
        simulation.Config().GetMapLevelById(simulation.mapLevelIds[i]);
    if (level != nullptr && !level->HasTutorial() && !level->IsBossMap()) {
      levels.push_back(simulation.mapLevelIds[i]);
    }
  }
  return levels;
}

// Returns 0 after success, help or a listing, 2 when nothing was played because of a choice or the
// report folder, and 1 when a battle run throws. It does not read dataDirectory or configFile; the
// simulation and file system come in ready made.
int RunHeadless(const HeadlessRunOptions& options, HeadlessSimulation& simulation,
                platform::storage::IFileSystem& files, std::ostream& out, std::ostream& err) {
  if (options.help) {
    out << HeadlessUsage();
    return 0;
  }
  if (options.list) {
    ListContent(simulation, out);
    return 0;
  }
  // The battles' warnings and errors go to `err` for the whole run.
  const auto log = std::make_shared<HeadlessErrorLog>(err, HeadlessErrorLog::IsTerminal(err));
  const ScopedLogSink logging(log);
  std::vector<std::string> levels =
      options.levels.empty() ? DefaultLevels(simulation) : options.levels;
  if (levels.empty()) {
    log->Message("trelk_headless: the configuration has no level to play");
    return 2;
  }
  // Every level and choice is checked before the first battle.
  std::vector<HeadlessBattleManagerConfig> configs;
  try {
    for (const std::string& level : levels) {
      const int32_t index = IndexOf(simulation.mapLevelIds, level);
      if (index < 1) throw UsageError("unknown map level \"" + level + "\" (see --list)");
      // The selection fills lastSelectedMapLevel, the choices act on the rows of that level, and
      // the configuration is made from the result. All levels go through the same simulation
      // object, so these steps must stay together and in this order.
      simulation.OnMapSelected(index);
      if (simulation.lastSelectedMapLevel == nullptr) {
        throw UsageError("map level \"" + level + "\" has no map");
      }
      ApplyPlayerChoices(simulation, options.players);
      configs.push_back(simulation.CreateSimulationConfig());
    }
  } catch (const UsageError& e) {
    log->Message(std::string("trelk_headless: ") + e.what());
    return 2;
  }
  // Found now, not after the battles have been played for nothing.
  try {
    HeadlessSimulation::CheckReportFolder(files);
  } catch (const std::exception& e) {
    log->Message("trelk_headless: cannot write the report in " + files.PersistentDataPath() +
                 " (--data-dir): " + e.what());
    return 2;
  }

  std::vector<BattleSimulationResult> all;
  const auto started = std::chrono::steady_clock::now();
  // configs[l] belongs to levels[l], because a level that fails the checks ends the run before
  // this loop. A level given twice is played twice.
  for (size_t l = 0; l < configs.size(); ++l) {
    const std::string& level = levels[l];
    std::vector<BattleSimulationResult> results;
    try {
      results =
          simulation.RunSimulations(configs[l], options.battles, [&](int32_t done, int32_t total) {
            log->Progress(level + ": battle " + std::to_string(done) + " of " +
                          std::to_string(total));
          });
    } catch (const std::exception& e) {
      log->Message("trelk_headless: level " + level + " failed: " + e.what());
      // Leaves before the report is saved, so results of earlier levels remain only as the
      // summaries already printed.
      return 1;
    }
    log->EndProgress();
    out << "== " << level << "\n" << HeadlessSimulation::GenerateResultsReport(results);
    all.insert(all.end(), results.begin(), results.end());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::string path = HeadlessSimulation::SaveSimulationReport(all, files);
  // A separate stream keeps the one-decimal format away from `out`, which prints the seconds in
  // its own format. For example, 30 battles in 12 seconds give 2.5; a measured time of zero gives
  // 0.0 instead of a division by zero.
  std::ostringstream rate;
  rate.precision(1);
  rate << std::fixed << (seconds > 0 ? static_cast<double>(all.size()) / seconds : 0.0);
  out << "\n" << all.size() << " battles in " << seconds << " s (" << rate.str()
      << " battles per second)\nReport written to " << path << "\n";
  return 0;
}

}  // namespace trelk::devtools
