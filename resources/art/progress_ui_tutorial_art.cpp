// The pictures of the UI tutorial dialog and its pointing arrow.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddUITutorialArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
