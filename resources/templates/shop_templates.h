#pragma once

// The shop and gacha screens in the built-in art, one family per file:
//   - shop_page_templates.cpp: "UI/Panel/ShopPanel" with its product items,
//     bundle offers and boosts, and "UI/Shop/BundlePurchaseDialog";
//   - shop_gacha_templates.cpp: the gacha tiles, the main page's video
//     gacha and the gacha purchase confirmation;
//   - shop_reveal_templates.cpp: "UI/Gatcha/GachaRewardDialog", its reward
//     items, the gacha models under "UI/Gatcha/" and
//     "UI/Gatcha/GachaRewardElement".
// Sizes are canvas units of the 1280 x 720 reference screen; the pictures
// are in the sheet "ShopScreens" (resources/art/shop_art.h).

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/rect_transform.h"

class GachaShop;

namespace trelk::templates::shop {

void RegisterShopPageTemplates(platform::engine::TemplateRegistry& registry);
void RegisterGachaShopTemplates(platform::engine::TemplateRegistry& registry);
void RegisterGachaRevealTemplates(platform::engine::TemplateRegistry& registry);

// The gacha section the shop page places (shop_gacha_templates.cpp): its
// tiles in a row that scrolls, under `parent`, sized `size`.
GachaShop& BuildGachaShop(platform::engine::GameObject& parent, platform::ui::Vector2 size);

}  // namespace trelk::templates::shop
