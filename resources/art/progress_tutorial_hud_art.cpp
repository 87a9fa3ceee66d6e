// The pictures of the battle tutorial's overlay, its message bubble and hints.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddTutorialHudArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
