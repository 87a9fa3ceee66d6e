// The pictures of the league badge, the league button and the league overview dialog.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddLeagueArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
