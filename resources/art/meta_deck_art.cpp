#include "resources/art/meta_art.h"

namespace trelk::art::meta {

void AddDeckArt(SheetArt&) {}

}  // namespace trelk::art::meta
