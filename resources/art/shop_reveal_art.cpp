#include "resources/art/shop_art.h"

namespace trelk::art::shop {

void AddGachaRevealArt(SheetArt&) {}

}  // namespace trelk::art::shop
