#include "resources/templates/meta_templates.h"

namespace trelk::templates::meta {

void RegisterFirstHeroTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::meta
