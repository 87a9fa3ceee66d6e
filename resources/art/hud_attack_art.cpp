#include "resources/art/hud_art.h"

namespace trelk::art::hud {

void AddAttackBarArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::hud
