#include "resources/art/match_art.h"

namespace trelk::art::match {

void AddBattleResultArt(SheetArt&) {}

}  // namespace trelk::art::match
