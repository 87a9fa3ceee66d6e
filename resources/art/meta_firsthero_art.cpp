#include "resources/art/meta_art.h"

namespace trelk::art::meta {

void AddFirstHeroArt(SheetArt&) {}

}  // namespace trelk::art::meta
