#include "resources/art/match_art.h"

namespace trelk::art::match {

void AddRoomArt(SheetArt&) {}

}  // namespace trelk::art::match
