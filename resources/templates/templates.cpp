#include "resources/templates/templates.h"

namespace trelk::templates {

void RegisterBuiltInTemplates(platform::engine::TemplateRegistry& registry) {
  RegisterTourTemplates(registry);
  RegisterPopupTemplates(registry);
  RegisterCommonTemplates(registry);
  RegisterTransitionTemplates(registry);
}

}  // namespace trelk::templates
