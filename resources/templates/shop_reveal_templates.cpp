#include "resources/templates/shop_templates.h"

namespace trelk::templates::shop {

void RegisterGachaRevealTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::shop
