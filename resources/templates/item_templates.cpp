// The items lying on the map in the built-in flat look.
#include "gameconfig/game_config.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

void RegisterItemTemplates(platform::engine::TemplateRegistry&, const gameconfig::GameConfig&) {}

}  // namespace trelk::templates
