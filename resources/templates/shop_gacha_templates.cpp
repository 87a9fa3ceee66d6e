// The gacha tiles, the main page's video gacha and the gacha purchase
// confirmation.
#include "resources/templates/shop_templates.h"

#include "resources/templates/template_parts.h"
#include "screens/gacha/gacha_shop.h"

namespace trelk::templates::shop {

GachaShop& BuildGachaShop(platform::engine::GameObject& parent, platform::ui::Vector2 size) {
  return parts::Place(parent, "GachaShop", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
      .Object()
      .AddComponent<GachaShop>();
}

void RegisterGachaShopTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::shop
