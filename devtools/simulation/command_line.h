// The command-line front end of the headless simulation: it chooses levels and
// players the way the developer screen's drop-downs do, runs the battles and
// reports. Parsing and validation are separate from running so that a bad
// argument is refused before anything runs or is written.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/simulation/headless_simulation.h"

namespace trelk::devtools {

// A bad argument; the message says which and why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HeroChoice {
  std::string heroId;
  int32_t level = 1;
  std::optional<std::string> spellId;  // the hero's first spell when absent
  int32_t spellLevel = 1;
};

struct PlayerChoice {
  std::vector<HeroChoice> heroes;
  std::optional<int32_t> team;
};

struct HeadlessRunOptions {
  bool help = false;
  bool list = false;
  // DefaultLevels when empty.
  std::vector<std::string> levels;
  int32_t battles = 3;
  // Players in row order; rows without a choice get defaults.
  std::vector<PlayerChoice> players;
  std::string dataDirectory = "simulation-data";
  std::optional<std::string> configFile;
};

std::string HeadlessUsage();
// Throws UsageError.
HeadlessRunOptions ParseHeadlessArguments(const std::vector<std::string>& args);
// "hero[:level[:spell[:spellLevel]]][,hero...][@team]". Throws UsageError.
PlayerChoice ParsePlayerChoice(const std::string& text);

// The level ids and the player heroes the configuration offers.
void ListContent(const HeadlessSimulation& simulation, std::ostream& out);

// Sets the rows of the selected level: each chosen player's heroes, levels,
// spells and team through the rows' own selections, every other row the
// default (the p-th player hero of the configuration, level 1, its first
// spell, the teams with spawn points left, in turn). Throws UsageError for a
// hero, level, spell or team the level or configuration does not offer, and
// for more players on a team than its spawn points.
void ApplyPlayerChoices(HeadlessSimulation& simulation, const std::vector<PlayerChoice>& players);

// The levels played without --level, those of the modes: every map level in
// the configuration's order but the tutorials and the boss levels.
std::vector<std::string> DefaultLevels(const HeadlessSimulation& simulation);

// Checks every level and choice first, and then that the report can be
// written, then runs each level's battles with progress on `err`, prints each
// level's summary on `out` and writes one report of every battle. Returns the
// process exit code (2 for a report folder that cannot be written).
int RunHeadless(const HeadlessRunOptions& options, HeadlessSimulation& simulation,
                platform::storage::IFileSystem& files, std::ostream& out, std::ostream& err);

}  // namespace trelk::devtools
