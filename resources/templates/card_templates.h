#pragma once

// The cards other templates place (canvas units of the 1280 x 720 reference
// screen). Each builds its card under `parent`, sized `size` and centred in
// it unless the caller moves it, and returns the card's component with its
// parts wired; the pictures are in the sheet "CommonUI".

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

class AllianceSearchResultItem;
class HeroDisplay;
class PlayerElement;
class PlayerHeroDisplay;

namespace trelk::templates::cards {

enum class HeroCardLook { Portrait, Hexagon };

// A one-line label that shrinks to its width; a text too long even at the
// smallest size is cut at the edge of `o` rather than run over its
// neighbours. The label sits on a stretched child of `o`.
platform::ui::Label& FittedText(platform::engine::GameObject& o, float size, platform::ui::Color colour,
                                platform::ui::TextAnchor align);

// A hero card: the icon over its frame, the name below and the rarity row.
// `withName` false leaves the name and the rarity out (a bare portrait).
HeroDisplay& BuildHeroDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size,
                              bool withName = true);
// The owned hero's card: a hero card with the level and the pieces bar.
PlayerHeroDisplay& BuildPlayerHeroDisplay(platform::engine::GameObject& parent, platform::ui::Vector2 size);
// A deck hero as a bare portrait filling `slot` (already placed): its slot
// picture and the icon, off until a hero is shown; `withRim` frames it.
PlayerHeroDisplay& BuildDeckIcon(platform::engine::GameObject& slot, bool withRim);
// The player card in a row: the picture on the left, the name and level,
// the trophies on the right; `compact` keeps only the picture and name.
PlayerElement& BuildPlayerElement(platform::engine::GameObject& parent, platform::ui::Vector2 size,
                                  bool compact = false);
// One alliance in a row: the position, the badge, the name over the members
// of the maximum, the total trophies on the right; a button over it all.
AllianceSearchResultItem& BuildAllianceRow(platform::engine::GameObject& parent, platform::ui::Vector2 size);

}  // namespace trelk::templates::cards
