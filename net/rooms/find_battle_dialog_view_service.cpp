/*
 * Builds the lobby state that the offline paths feed in where a backend message would otherwise
 * arrive. It fills in the battle id, the caller's ready flag and the participant list; host, port,
 * seed and configuration info keep their defaults.
 */
#include "net/rooms/find_battle_dialog_view_service.h"

using trelk::game::model::BattleParticipantTO;
using trelk::game::model::BattleWaitingNotificationTO;
using trelk::game::model::PlayerTO;

BattleWaitingNotificationTO FindBattleDialogViewService::CreateBattleWaitingNotificationOffline(const PlayerTO& player,
                                                                                               bool ready) const {
  BattleWaitingNotificationTO state;
  state.battleId = kMockBattleId;
  state.ready = ready;
  state.participants = CreateBattleParticipantForSinglePlayer(player);
  return state;
}

std::vector<BattleParticipantTO> FindBattleDialogViewService::CreateBattleParticipantForSinglePlayer(
    const PlayerTO& player) const {
  return {player.AsParticipantInBattle(trelk::gameconfig::BattleModeType::PvELevel)};
}
