#include "resources/art/meta_art.h"

namespace trelk::art::meta {

void AddHeroProfileArt(SheetArt&) {}

}  // namespace trelk::art::meta
