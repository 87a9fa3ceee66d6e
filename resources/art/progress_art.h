// The pictures of the progress screens, in the sheet "ProgressScreens":
// each family of screens draws its own in a file of its own.
#pragma once

#include "resources/art/art.h"

namespace trelk::art::progress {

inline constexpr const char* kSheet = "ProgressScreens";

// The replay browser and its rows (progress_replay_art.cpp).
void AddReplayArt(SheetArt& sheet);

}  // namespace trelk::art::progress
