// The quests button, the quest board and its rows in the built-in art.
#include "resources/templates/progress_templates.h"

namespace trelk::templates::progress {

void RegisterQuestTemplates(platform::engine::TemplateRegistry& /*registry*/) {}

}  // namespace trelk::templates::progress
