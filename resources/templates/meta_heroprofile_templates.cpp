#include "resources/templates/meta_templates.h"

namespace trelk::templates::meta {

void RegisterHeroProfileTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::meta
