// The league badge, the league button and the league overview dialog in the built-in art.
#include "resources/templates/progress_templates.h"

namespace trelk::templates::progress {

void RegisterLeagueTemplates(platform::engine::TemplateRegistry& /*registry*/) {}

}  // namespace trelk::templates::progress
