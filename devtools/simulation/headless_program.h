// The trelk_headless program: its arguments, the configuration its battles
// run on, its log and its data folder.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "devtools/simulation/command_line.h"
#include "devtools/simulation/headless_simulation.h"

namespace platform::resources {
class IResources;
}

namespace trelk::gameconfig {
class GameConfig;
}

namespace trelk::devtools {

// The file given with --config, else the built-in "config" resource as the
// configuration handler loads it. No cached configuration is read: one left
// in the data folder by a client would change what the battles play.
// Throws UsageError for a file that cannot be read.
std::shared_ptr<gameconfig::GameConfig> LoadHeadlessConfig(
    const HeadlessRunOptions& options, const platform::resources::IResources& builtIn);

// The whole program over its arguments (without the program name); returns
// the exit code: 0, 2 for a bad argument or a data folder where the report
// cannot be written, 1 for a failed battle. Nothing is written to the data
// folder before every argument has been checked.
int HeadlessMain(const std::vector<std::string>& args,
                 const platform::resources::IResources& builtIn, std::ostream& out,
                 std::ostream& err, const TickRunnerFactory& makeLogic = MakeBattleLogicService);

}  // namespace trelk::devtools
