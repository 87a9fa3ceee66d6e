#pragma once

// The progress screens in the built-in art, one family per file:
//   - progress_replay_templates.cpp: the replay browser "UI/Replay/ReplayPopup",
//     its row "UI/Replay/ReplayScrollItem", the row's player entries
//     "UI/Replay/ReplayPlayerDataLeft" and "UI/Replay/ReplayPlayerDataRight",
//     and "UI/Replay/ReplayLoadingDialog".
// Sizes are canvas units of the 1280 x 720 reference screen; the pictures
// are in the sheet "ProgressScreens" (resources/art/progress_art.h).

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/rect_transform.h"

namespace trelk::templates::progress {

void RegisterReplayTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates::progress
