// The pictures of the battle slot selector, the battle mode info, the special event and the PvP map page.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddSlotArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
