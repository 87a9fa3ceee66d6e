// The pictures of the quests button, the quest board and its rows.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

void AddQuestArt(SheetArt& /*sheet*/) {}

}  // namespace trelk::art::progress
