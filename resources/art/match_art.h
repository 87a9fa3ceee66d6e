// The pictures of the dialogs around a battle, in the sheet "Matchmaking":
// each family of dialogs draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::match {

inline constexpr const char* kSheet = "Matchmaking";

// The start countdown, respawn, revive, rejoin and match-over dialogs
// (match_ingame_art.cpp).
void AddInBattleDialogArt(SheetArt& sheet);
// The two-team scoreboard (match_end_art.cpp).
void AddBattleEndArt(SheetArt& sheet);
// The result dialog and its rewards (match_result_art.cpp).
void AddBattleResultArt(SheetArt& sheet);
// The lobby (match_lobby_art.cpp).
void AddLobbyArt(SheetArt& sheet);
// The private room (match_room_art.cpp).
void AddRoomArt(SheetArt& sheet);

}  // namespace trelk::art::match
