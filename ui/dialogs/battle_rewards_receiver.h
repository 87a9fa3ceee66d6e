#pragma once

// A screen that shows an online battle's rewards as they arrive: the battle
// result screen, which ui/dialogs cannot name.

#include "player/notifications.h"

class IBattleRewardsReceiver {
 public:
  static constexpr const char* kReceiverDialogId = "BattleResultDialog";

  virtual ~IBattleRewardsReceiver() = default;
  // Called before the rewards are credited to the local player.
  virtual void ShowRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) = 0;
};
