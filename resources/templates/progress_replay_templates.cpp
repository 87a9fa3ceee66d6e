// PLACEHOLDER: the replay browser, its rows and the loading dialog.
#include "resources/templates/progress_templates.h"

namespace trelk::templates::progress {

void RegisterReplayTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::progress
