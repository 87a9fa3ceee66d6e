#pragma once

// The progress screens in the built-in art, one family per file:
//   - progress_replay_templates.cpp: the replay browser "UI/Replay/ReplayPopup",
//     its row "UI/Replay/ReplayScrollItem", the row's player entries
//     "UI/Replay/ReplayPlayerDataLeft" and "UI/Replay/ReplayPlayerDataRight",
//     and "UI/Replay/ReplayLoadingDialog".
//   - progress_league_templates.cpp: the league badge, the league button and the league overview dialog.
//   - progress_league_change_templates.cpp: the league change dialog and the season reward popup.
//   - progress_slots_templates.cpp: the battle slot selector, the battle mode info, the special event and the PvP map page.
//   - progress_pve_templates.cpp: the PvE map page, its node selectors, the single-player map menu and the boss item.
//   - progress_quests_templates.cpp: the quests button, the quest board and its rows.
//   - progress_tutorial_hud_templates.cpp: the battle tutorial's overlay, its message bubble and hints.
//   - progress_ui_tutorial_templates.cpp: the UI tutorial dialog and its pointing arrow.
// Sizes are canvas units of the 1280 x 720 reference screen; the pictures
// are in the sheet "ProgressScreens" (resources/art/progress_art.h).

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/ui/rect_transform.h"

namespace trelk::templates::progress {

void RegisterReplayTemplates(platform::engine::TemplateRegistry& registry);
void RegisterLeagueTemplates(platform::engine::TemplateRegistry& registry);
void RegisterLeagueChangeTemplates(platform::engine::TemplateRegistry& registry);
void RegisterSlotTemplates(platform::engine::TemplateRegistry& registry);
void RegisterPveTemplates(platform::engine::TemplateRegistry& registry);
void RegisterQuestTemplates(platform::engine::TemplateRegistry& registry);
void RegisterTutorialHudTemplates(platform::engine::TemplateRegistry& registry);
void RegisterUITutorialTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates::progress
