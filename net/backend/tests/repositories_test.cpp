/*
 * Exercises the two repositories directly, without a backend. PullingRepository is judged mainly
 * by the bytes its flags encode to, since a flag that is off takes no bytes and any stray one
 * would show. NotificationRepository is fed notifications by hand, and listeners that append to a
 * list show which of them were handled, how often and in what order.
 */
#include <gtest/gtest.h>

#include "net/backend/repositories.h"

namespace {

using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;

NotificationTO Make(const std::string& id, NotificationType type) {
  NotificationTO n;
  n.notificationId = id;
  n.notificationType = type;
  return n;
}

TEST(PullingRepositoryTest, FlagsStartWithNotificationsAndFollowTheChatRoom) {
  PullingRepository pulling;
  // Fields 1 and 2, both true: the two notification flags are on from the start. The plain message
  // below encodes to nothing, so it is the repository that turns them on.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(pulling.GetCopy()), (protobuf::Bytes{0x08, 0x01, 0x10, 0x01}));
  trelk::game::proto::PullingFlags none;
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(none).empty());

  pulling.SetPlayerNotification(false);
  pulling.SetAllianceNotification(false);
  pulling.SetChatRoomId("@global");
  // With both notification flags off, only the global chat flag is left: 0x50 is the tag of field
  // 10 as a varint, followed by true.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(pulling.GetCopy()), (protobuf::Bytes{0x50, 0x01}));
  pulling.SetChatRoomId("room-7");
  // Global chat and a room of its own exclude each other: naming a room clears the flag and keeps
  // the id, and passing no room clears both.
  EXPECT_FALSE(pulling.pullingFlags.pullGlobalChat);
  EXPECT_EQ(pulling.pullingFlags.battleChatRoomId, "room-7");
  pulling.SetChatRoomId(std::nullopt);
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(pulling.GetCopy()).empty());
}

TEST(NotificationRepositoryTest, EachIdIsHandledOnceByTheOneHandlerOfItsType) {
  NotificationRepository repo;
  std::vector<std::string> seen;
  repo.AddReceiveListener(NotificationType::BattleLobby, [&](const NotificationTO& n) { seen.push_back("a" + *n.notificationId); });
  // Takes the place of the first listener instead of joining it: the count stays 1 and only "b"
  // entries appear.
  repo.AddReceiveListener(NotificationType::BattleLobby, [&](const NotificationTO& n) { seen.push_back("b" + *n.notificationId); });
  EXPECT_EQ(repo.GetReceiveListenersCount(), 1);
  repo.OnReceived(Make("1", NotificationType::BattleLobby));
  repo.OnReceived(Make("1", NotificationType::BattleLobby));
  repo.OnReceived(Make("2", NotificationType::Message));  // no handler: stored only
  EXPECT_EQ(seen, std::vector<std::string>{"b1"});
  EXPECT_EQ(repo.GetNumNotifications(NotificationType::Message), 1);

  // Forgetting the id makes the next arrival count as new, so the handler runs a second time for
  // "1".
  repo.RemoveNotification("1");
  repo.OnReceived(Make("1", NotificationType::BattleLobby));
  EXPECT_EQ(seen, (std::vector<std::string>{"b1", "b1"}));
  // Calls the handler directly: id "1" is stored again by now and OnReceived would skip it, yet
  // the count rises to 3.
  repo.OnCallNotificationListner(Make("1", NotificationType::BattleLobby));
  EXPECT_EQ(seen.size(), 3u);

  repo.RemoveReceiveListener(NotificationType::BattleLobby);
  repo.OnReceived(Make("3", NotificationType::BattleLobby));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(repo.GetReceiveListenersCount(), 0);
}

TEST(NotificationRepositoryTest, AnAllianceEntryIsHandledAgainOnlyWithANewSendingTime) {
  using trelk::game::model::AllianceNotificationTO;
  using trelk::game::model::AllianceNotificationType;
  NotificationRepository repo;
  std::vector<int64_t> seen;
  repo.AddReceiveListener(AllianceNotificationType::JoinAlliance,
                          [&](const AllianceNotificationTO& n) { seen.push_back(n.timeSent); });
  AllianceNotificationTO n;
  n.notificationId = "a";
  n.notificationType = AllianceNotificationType::JoinAlliance;
  n.timeSent = 10;
  repo.OnReceived(n);
  // Same id and same sending time, so it is skipped. With 11 the same id is handled again, and the
  // stored entry is replaced by the newer one.
  repo.OnReceived(n);
  n.timeSent = 11;
  repo.OnReceived(n);
  EXPECT_EQ(seen, (std::vector<int64_t>{10, 11}));
  EXPECT_EQ(repo.allianceNotifications.at("a").timeSent, 11);
  repo.RemoveReceiveListener(AllianceNotificationType::JoinAlliance);
  n.timeSent = 12;
  repo.OnReceived(n);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(NotificationRepositoryTest, FindsTheFirstRewardOfABattle) {
  NotificationRepository repo;
  NotificationTO later = Make("z", NotificationType::BattleRewards);
  later.battleRewardsNotificationTO.emplace().battleId = "b1";
  NotificationTO first = Make("y", NotificationType::BattleRewards);
  first.battleRewardsNotificationTO.emplace().battleId = "b1";
  first.expirationDate = 5;
  // Both rewards belong to battle "b1". "y" arrives first and also sorts before "z", and it is the
  // one the lookup must return.
  repo.OnReceived(first);
  repo.OnReceived(later);
  const NotificationTO* found = repo.GetBattleRewardNotification("b1");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->notificationId, "y");
  // A battle without a stored reward gives a null pointer, so callers have to check before they
  // dereference.
  EXPECT_EQ(repo.GetBattleRewardNotification("b2"), nullptr);
}

}  // namespace
