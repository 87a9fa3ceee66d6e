/*
 * Passes feed entries on to the local player's list and clears that list on request.
 */
#include "net/flows/profile_alliance_feed.h"

#include "net/social/alliance_feed.h"

// The body needs the leading `::`, because this member's name hides the free function of the same
// name.
void ProfileAllianceFeed::AddAllianceNotification(const trelk::game::model::AllianceNotificationTO& notification) {
  ::AddAllianceNotification(localPlayer_, notification);
}

void ProfileAllianceFeed::ClearAllianceNotifications() { localPlayer_.ClearAllianceNotifications(); }
