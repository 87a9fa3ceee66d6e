#include "resources/art/shop_art.h"

namespace trelk::art::shop {

void AddShopPageArt(SheetArt&) {}

}  // namespace trelk::art::shop
