#pragma once

// PLACEHOLDER: the alliance search, filled by the search's screens. The
// alliance tab codes against this API.

#include <functional>
#include <string>

#include "screens/social/alliance_content_panel.h"

class GlobalContext;

class FindAllianceContentPanel : public AllianceContentPanel {
 public:
  void InitDependencies(GlobalContext& globalContext);
  // Sends a first search.
  void Init(std::function<void()> onJoined, std::function<void(const std::string& allianceId)> onRowClicked);
};
