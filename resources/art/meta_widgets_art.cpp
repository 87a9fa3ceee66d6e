#include "resources/art/meta_art.h"

namespace trelk::art::meta {

void AddHeroWidgetArt(SheetArt&) {}

}  // namespace trelk::art::meta
