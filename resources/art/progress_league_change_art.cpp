// The pictures of the league change dialog and the season reward popup.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddLeagueChangeArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
