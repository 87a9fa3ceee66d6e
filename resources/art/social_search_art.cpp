#include "resources/art/social_art.h"

namespace trelk::art::social {

void AddAllianceSearchArt(SheetArt&) {}

}  // namespace trelk::art::social
