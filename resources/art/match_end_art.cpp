#include "resources/art/match_art.h"

namespace trelk::art::match {

void AddBattleEndArt(SheetArt&) {}

}  // namespace trelk::art::match
