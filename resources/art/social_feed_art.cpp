#include "resources/art/social_art.h"

namespace trelk::art::social {

void AddSocialFeedArt(SheetArt&) {}

}  // namespace trelk::art::social
