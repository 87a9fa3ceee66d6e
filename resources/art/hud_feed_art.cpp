#include "resources/art/hud_art.h"

namespace trelk::art::hud {

void AddFeedArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::hud
