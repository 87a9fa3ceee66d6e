#pragma once

// PLACEHOLDER: the member list of an alliance, filled by the member list's
// screens. The alliance tab codes against this API.

#include <vector>

#include "player/player_parts.h"
#include "screens/social/alliance_content_panel.h"

class GlobalContext;

class AllianceMemberLister : public AllianceContentPanel {
 public:
  void InitDependencies(GlobalContext& globalContext);
  // Fetches the cards not cached yet, then sorts and shows.
  void GetMissingPlayerInfosAndShowMembers(const std::vector<trelk::game::model::AlliancePlayerInfo>& members);
  // The loading look.
  void ShowEmpty();
};
