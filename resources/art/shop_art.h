// The pictures of the shop and gacha screens, in the sheet "ShopScreens":
// each family of screens draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::shop {

inline constexpr const char* kSheet = "ShopScreens";

// The shop page, its product tiles, bundles and boosts (shop_page_art.cpp).
void AddShopPageArt(SheetArt& sheet);
// The gacha tiles and chests (shop_gacha_art.cpp).
void AddGachaShopArt(SheetArt& sheet);
// The reveal and its reward cards by rarity (shop_reveal_art.cpp).
void AddGachaRevealArt(SheetArt& sheet);

}  // namespace trelk::art::shop
