// The pictures of the hero and player cards, in the sheet "CommonUI": the
// card frame, the icon's slot and its rarity rim, the rarity gems and their
// sockets, the level pill, the upgrade marker, the trophy and the profile
// picture's frame. The white ones are tinted by the cards.
#pragma once

#include "resources/art/art.h"

namespace trelk::art {

void AddCardArt(SheetArt& sheet);

}  // namespace trelk::art
