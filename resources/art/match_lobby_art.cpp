#include "resources/art/match_art.h"

namespace trelk::art::match {

void AddLobbyArt(SheetArt&) {}

}  // namespace trelk::art::match
