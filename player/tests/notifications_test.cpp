/*
 * Checks the byte form of notification messages, how their optional payloads survive a round trip
 * and a merge, and how a chat line builds its key. Expected bytes are written as hex and compared
 * with the writer's output. Some inputs carry fields a message does not define, which must leave
 * no trace in the parsed value.
 */
#include "player/notifications.h"

#include <gtest/gtest.h>

#include "foundation/testing/hex.h"
#include "player/testing/player_fixture.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;
using namespace trelk::game::model;

// Merges into a default M, so fields absent from the hex keep their defaults.
template <class M>
M Read(const std::string& hex) {
  M m;
  MessageReader::MergeFrom(m, Hex(hex));
  return m;
}

TEST(Notifications, Encodings) {
  NotificationTO message;
  message.notificationType = NotificationType::Message;
  message.notificationId = "x";
  message.messageNotificationTO.emplace();
  GatchaRewardNotificationTO gacha;
  gacha.gatchaId = "g";
  BattleStartNotificationTO start;
  start.startTime = 5;
  KickedFromAllianceNotificationTO kicked;
  kicked.kickedPlayerId = "p";
  TemporaryNotificationTO temporary;
  temporary.notificationType = NotificationType::LeagueChange;

  struct Case {
    const char* name;
    // Encoded while the table is built, so messages of unrelated types can share it.
    protobuf::Bytes bytes;
    const char* hex;
  };
  // A payload that is present but empty is still written, as tag 82 01 (field 16) with length 00.
  // A default notification has nothing set and takes no bytes.
  const Case cases[] = {
      {"message with an empty payload", MessageWriter::ToBytes(message), "08 08 12 01 78 82 01 00"},
      {"gacha id under field 2", MessageWriter::ToBytes(gacha), "12 01 67"},
      {"start time only", MessageWriter::ToBytes(start), "10 05"},
      {"kicked player", MessageWriter::ToBytes(kicked), "0A 01 70"},
      {"temporary header", MessageWriter::ToBytes(temporary), "08 0D"},
      {"heartbeat", MessageWriter::ToBytes(NotificationTO{}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHex(c.bytes), c.hex) << c.name;
  EXPECT_EQ(Read<NotificationTO>("08 08 12 01 78 82 01 00"), message);

  // Field 1 of a gacha reward and fields 3 to 5 of battle rewards are none.
  EXPECT_EQ(Read<GatchaRewardNotificationTO>("0A 01 61 12 01 67"), gacha);
  EXPECT_EQ(Read<BattleRewardsNotificationTO>("18 01 22 01 61 28 02"), BattleRewardsNotificationTO{});
}

TEST(Notifications, EveryPayloadIsIndependent) {
  // A Message notification that carries all thirteen payloads keeps them all.
  const NotificationTO n = fixture::FullNotification();
  NotificationTO back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(n));
  // On failure the message names the first difference found.
  EXPECT_EQ(back, n) << protobuf::FirstDifference(back, n).value_or("");
  // The size computed in advance must equal the bytes actually written.
  EXPECT_EQ(static_cast<size_t>(n.CalculateSize()), MessageWriter::ToBytes(n).size());

  // Merging takes each payload present in the source.
  NotificationTO merged;
  // The source lacks this payload, so the merge must leave "old" in place while adding the gacha
  // reward.
  merged.leagueChangeNotificationTO.emplace().gachaId = "old";
  NotificationTO source;
  source.gatchaRewardNotificationTO.emplace().gatchaId = "g";
  merged.MergeFrom(source);
  EXPECT_EQ(merged.leagueChangeNotificationTO->gachaId, "old");
  EXPECT_EQ(merged.gatchaRewardNotificationTO->gatchaId, "g");
}

// The key is the sender id followed directly by the decimal time, with no separator. An unset
// sender adds nothing, a negative time keeps its sign, and a time of 0 is still written as "0".
TEST(Notifications, ChatLineKey) {
  ChatMessageTO line;
  line.timeOfSending = 1234;
  EXPECT_EQ(line.GetId(), "1234");
  line.senderId = "player";
  EXPECT_EQ(line.GetId(), "player1234");
  line.timeOfSending = -7;
  EXPECT_EQ(line.GetId(), "player-7");
  line.timeOfSending = 0;
  EXPECT_EQ(line.GetId(), "player0");
}

}  // namespace
