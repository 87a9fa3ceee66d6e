// The listeners' feed is the local player's own list: an entry sent twice is
// kept once, and a kick empties it.
#include <gtest/gtest.h>

#include "net/flows/profile_alliance_feed.h"
#include "proto/alliance_feed_messages.h"

namespace {

using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;

AllianceNotificationTO Entry(const char* id, int64_t timeSent) {
  AllianceNotificationTO entry;
  entry.notificationType = AllianceNotificationType::MessageAlliance;
  entry.notificationId = id;
  entry.timeSent = timeSent;
  return entry;
}

TEST(ProfileAllianceFeed, FilesIntoTheLocalPlayersListWithItsRules) {
  UserProfile player;
  ProfileAllianceFeed feed(player);
  feed.AddAllianceNotification(Entry("a-1", 10));
  feed.AddAllianceNotification(Entry("a-2", 20));
  feed.AddAllianceNotification(Entry("a-1", 10));
  ASSERT_EQ(player.GetAllianceNotifications().size(), 2u);
  EXPECT_EQ(player.GetAllianceNotifications()[0]->notificationId, "a-2") << "newest first";
  EXPECT_TRUE(player.HasAllianceNotification("a-1"));

  feed.ClearAllianceNotifications();
  EXPECT_TRUE(player.GetAllianceNotifications().empty());
  EXPECT_FALSE(player.HasAllianceNotification("a-1"));
}

}  // namespace
