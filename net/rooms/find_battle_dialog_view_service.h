#pragma once

// Lobby states for play without the backend: a ready (or waiting) lobby of
// the battle "mockbattle" whose only participant is the local player. The
// shell's offline starts, the room service and the mock backend use it.

#include <vector>

#include "player/notifications.h"
#include "player/player_state.h"

class FindBattleDialogViewService {
 public:
  static constexpr const char* kMockBattleId = "mockbattle";

  trelk::game::model::BattleWaitingNotificationTO CreateBattleWaitingNotificationOffline(
      const trelk::game::model::PlayerTO& player, bool ready) const;
  // Exactly one participant: the player as it enters a PvE level.
  std::vector<trelk::game::model::BattleParticipantTO> CreateBattleParticipantForSinglePlayer(
      const trelk::game::model::PlayerTO& player) const;
};
