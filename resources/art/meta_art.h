// The pictures of the hero, deck and profile screens, in the sheet
// "MetaScreens": each family of screens draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::meta {

inline constexpr const char* kSheet = "MetaScreens";

// The stat lines, skin dots, XP bar, spell card and spell panel
// (meta_widgets_art.cpp).
void AddHeroWidgetArt(SheetArt& sheet);
// The hero profile popup (meta_heroprofile_art.cpp).
void AddHeroProfileArt(SheetArt& sheet);
// The deck page and its slots (meta_deck_art.cpp).
void AddDeckArt(SheetArt& sheet);
// The first-hero choice (meta_firsthero_art.cpp).
void AddFirstHeroArt(SheetArt& sheet);
// The profile popups, the profile area and the level-up dialog
// (meta_profile_art.cpp).
void AddProfileArt(SheetArt& sheet);

}  // namespace trelk::art::meta
