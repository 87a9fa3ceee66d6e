#pragma once

// The dialogs around a battle in the built-in art, one family per file:
//   - match_ingame_templates.cpp: "UI/WaitingToStart/WaitingToStartDialog",
//     "UI/RespawnDialog", "UI/BattleHud/RevivePvE",
//     "UI/BattleWaitingLobby/RejoinBattleDialog",
//     "UI/BattleResult/MatchOverTransitionDialog";
//   - match_end_templates.cpp: "UI/BattleEnd/BattleEndDialog" and its score
//     areas;
//   - match_result_templates.cpp:
//     "UI/BattleResult/NewBattleResultDialog/BattleResultDialog";
//   - match_lobby_templates.cpp: "UI/BattleWaitingLobby/WaitingforPlayersDialog";
//   - match_room_templates.cpp: "UI/MatchmakingRoom/MatchmakingRoomDialog" and
//     "UI/MatchmakingRoom/MatchmakingRoomPlayer".
// Sizes are canvas units of the 1280 x 720 reference screen; the pictures
// are in the sheet "Matchmaking" (resources/art/match_art.h).

#include "platform/engine/templates.h"

namespace trelk::templates::match {

void RegisterInBattleDialogTemplates(platform::engine::TemplateRegistry& registry);
void RegisterBattleEndTemplates(platform::engine::TemplateRegistry& registry);
void RegisterBattleResultTemplates(platform::engine::TemplateRegistry& registry);
void RegisterLobbyTemplates(platform::engine::TemplateRegistry& registry);
void RegisterRoomTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates::match
