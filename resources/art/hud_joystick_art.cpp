#include "resources/art/hud_art.h"

namespace trelk::art::hud {

void AddJoystickArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::hud
