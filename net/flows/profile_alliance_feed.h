#pragma once

// The feed the listeners file alliance entries into: the local player's own
// list, with its keep and drop rules.

#include "net/flows/flows_ui.h"
#include "player/player_services.h"

class ProfileAllianceFeed final : public IAllianceFeed {
 public:
  // `localPlayer` outlives the feed.
  explicit ProfileAllianceFeed(UserProfile& localPlayer) : localPlayer_(localPlayer) {}

  void AddAllianceNotification(const trelk::game::model::AllianceNotificationTO& notification) override;
  void ClearAllianceNotifications() override;

 private:
  UserProfile& localPlayer_;
};
