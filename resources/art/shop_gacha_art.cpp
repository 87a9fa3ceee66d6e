#include "resources/art/shop_art.h"

namespace trelk::art::shop {

void AddGachaShopArt(SheetArt&) {}

}  // namespace trelk::art::shop
