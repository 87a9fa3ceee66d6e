// The battle tutorial's overlay, its message bubble and hints in the built-in art.
#include "resources/templates/progress_templates.h"

namespace trelk::templates::progress {

void RegisterTutorialHudTemplates(platform::engine::TemplateRegistry& /*registry*/) {}

}  // namespace trelk::templates::progress
