#include "resources/art/meta_art.h"

namespace trelk::art::meta {

void AddProfileArt(SheetArt&) {}

}  // namespace trelk::art::meta
