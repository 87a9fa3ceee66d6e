#include "resources/templates/shop_templates.h"

namespace trelk::templates::shop {

void RegisterShopPageTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::shop
