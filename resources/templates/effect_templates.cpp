// The battle's effects in the built-in flat look.
#include "gameconfig/game_config.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

void RegisterEffectTemplates(platform::engine::TemplateRegistry&, const gameconfig::GameConfig&) {}

}  // namespace trelk::templates
