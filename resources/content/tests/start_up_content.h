// The built-in content as start-up installs it: through the configuration
// handler over the generated resources folder, with no cache.
#pragma once

#include <memory>

#include "gameconfig/game_config.h"

namespace trelk::content::start_up {

// Registers the client's kinds first; each call reads in a data folder of
// its own, removed afterwards.
std::shared_ptr<gameconfig::GameConfig> LoadAsStartUp();

}  // namespace trelk::content::start_up
