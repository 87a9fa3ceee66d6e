// The special tiles and their cells in the built-in flat look.
#include "gameconfig/game_config.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

void RegisterTileTemplates(platform::engine::TemplateRegistry&, const gameconfig::GameConfig&) {}

}  // namespace trelk::templates
