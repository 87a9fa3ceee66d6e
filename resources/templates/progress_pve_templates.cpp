// The PvE map page, its node selectors, the single-player map menu and the boss item in the built-in art.
#include "resources/templates/progress_templates.h"

namespace trelk::templates::progress {

void RegisterPveTemplates(platform::engine::TemplateRegistry& /*registry*/) {}

}  // namespace trelk::templates::progress
