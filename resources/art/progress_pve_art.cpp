// The pictures of the PvE map page, its node selectors, the single-player map menu and the boss item.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddPveArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
