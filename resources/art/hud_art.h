// The battle HUD's pictures, in the sheet "BattleHud": each family of the HUD
// draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::hud {

inline constexpr const char* kSheet = "BattleHud";

// The HUD's frame: the flash, the replay buttons (hud_art.cpp).
void AddHudFrameArt(SheetArt& sheet);
// The attack bar: attack, spell, dash and power-up buttons, the aim circle
// (hud_attack_art.cpp).
void AddAttackBarArt(SheetArt& sheet);
// The joystick, the signal icons and warning, the tutorial's arrows
// (hud_joystick_art.cpp).
void AddJoystickArt(SheetArt& sheet);
// The player areas (hud_area_art.cpp).
void AddPlayerAreaArt(SheetArt& sheet);
// The off-screen indicators and the kill feed (hud_feed_art.cpp).
void AddFeedArt(SheetArt& sheet);

}  // namespace trelk::art::hud
