#include "resources/art/match_art.h"

namespace trelk::art::match {

void AddInBattleDialogArt(SheetArt&) {}

}  // namespace trelk::art::match
