#pragma once

// Who belongs to which alliance and who may edit it. A player whose join
// request is still pending counts as in no alliance, even with an alliance
// record.

#include <string>

#include "player/player_services.h"
#include "proto/leaderboard_messages.h"

class AllianceService {
 public:
  bool IsPlayerInAnyAlliance(const trelk::game::model::PlayerTO& player) const;
  bool IsPlayerInAlliance(const trelk::game::model::PlayerTO& player, const std::string& allianceId) const;
  // Owners and lords edit.
  bool CanEditAlliance(const UserProfile& profile, const std::string& allianceId) const;
  bool CanEditAlliance(const UserProfile& profile) const;
  // The alliance as a search row, for the leaderboard's own row.
  trelk::game::model::AllianceSearchInfo CreateAllianceInfo(const trelk::game::model::AllianceTO& alliance) const;
};
