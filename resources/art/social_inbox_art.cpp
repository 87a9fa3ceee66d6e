#include "resources/art/social_art.h"

namespace trelk::art::social {

void AddInboxArt(SheetArt&) {}

}  // namespace trelk::art::social
