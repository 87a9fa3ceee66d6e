#include "resources/art/hud_art.h"

namespace trelk::art::hud {

void AddPlayerAreaArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::hud
