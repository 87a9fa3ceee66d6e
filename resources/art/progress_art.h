// The pictures of the progress screens, in the sheet "ProgressScreens":
// each family of screens draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::progress {

inline constexpr const char* kSheet = "ProgressScreens";

// The replay browser and its rows (progress_replay_art.cpp).
void AddReplayArt(SheetArt& sheet);
// The league badge, the league button and the league overview dialog (progress_league_art.cpp).
void AddLeagueArt(SheetArt& sheet);
// The league change dialog and the season reward popup (progress_league_change_art.cpp).
void AddLeagueChangeArt(SheetArt& sheet);
// The battle slot selector, the battle mode info, the special event and the PvP map page (progress_slots_art.cpp).
void AddSlotArt(SheetArt& sheet);
// The PvE map page, its node selectors, the single-player map menu and the boss item (progress_pve_art.cpp).
void AddPveArt(SheetArt& sheet);
// The quests button, the quest board and its rows (progress_quests_art.cpp).
void AddQuestArt(SheetArt& sheet);
// The battle tutorial's overlay, its message bubble and hints (progress_tutorial_hud_art.cpp).
void AddTutorialHudArt(SheetArt& sheet);
// The UI tutorial dialog and its pointing arrow (progress_ui_tutorial_art.cpp).
void AddUITutorialArt(SheetArt& sheet);

}  // namespace trelk::art::progress
