// PLACEHOLDER: the leaderboards.
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"

namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::GameObject;


void RegisterLeaderboardTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::social
