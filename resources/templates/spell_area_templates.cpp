// Spell aim areas and the tutorial's target marker in the built-in flat look.
#include "gameconfig/game_config.h"
#include "resources/templates/templates.h"
#include "resources/templates/world_parts.h"

namespace trelk::templates {

void RegisterSpellAreaTemplates(platform::engine::TemplateRegistry&, const gameconfig::GameConfig&) {}

}  // namespace trelk::templates
