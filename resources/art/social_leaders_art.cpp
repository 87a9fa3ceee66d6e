#include "resources/art/social_art.h"

namespace trelk::art::social {

void AddLeaderboardArt(SheetArt&) {}

}  // namespace trelk::art::social
