#pragma once

// PLACEHOLDER: the alliance feed with its chat, filled by the feed's
// screens. The alliance tab codes against this API.

#include "screens/social/alliance_content_panel.h"

class GlobalContext;

class AllianceMessagesUI : public AllianceContentPanel {
 public:
  void InitDependencies(GlobalContext& globalContext);
  void Init();
};
