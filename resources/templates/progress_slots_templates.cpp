// The battle slot selector, the battle mode info, the special event and the PvP map page in the built-in art.
#include "resources/templates/progress_templates.h"

namespace trelk::templates::progress {

void RegisterSlotTemplates(platform::engine::TemplateRegistry& /*registry*/) {}

}  // namespace trelk::templates::progress
