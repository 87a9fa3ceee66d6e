// PLACEHOLDER: the inbox and the friends page.
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"

namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::GameObject;


void RegisterInboxTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::social
