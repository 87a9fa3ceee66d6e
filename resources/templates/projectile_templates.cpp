// Projectiles, the melee swing and the swung weapons in the built-in flat look.
#include "gameconfig/game_config.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

void RegisterProjectileTemplates(platform::engine::TemplateRegistry&, const gameconfig::GameConfig&) {}

}  // namespace trelk::templates
