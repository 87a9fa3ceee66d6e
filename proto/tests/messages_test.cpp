// Exact encodings of the meta-game requests and replies, and the generic
// checks that every one of them reads back, sizes and copies as written.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/protobuf/operations.h"
#include "foundation/testing/hex.h"
#include "proto/alliance_admin_messages.h"
#include "proto/alliance_feed_messages.h"
#include "proto/alliance_messages.h"
#include "proto/battle_messages.h"
#include "proto/leaderboard_messages.h"
#include "proto/replay_messages.h"
#include "proto/shop_messages.h"
#include "proto/testing/meta_fixture.h"
#include "simulation/battle_model.h"
#include "wiring/client_types.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;
namespace mp = trelk::game::proto;
namespace model = trelk::game::model;

// The name is field 1 and the amount field 2, so C(1) is 0A 01 63 10 01, five bytes. C(0) leaves
// out the amount at its default and is 0A 01 63, three bytes.
model::Currency C(int32_t amount) {
  return model::Currency("c", amount);
}

// Lags are added in the order given. That order matters, because the intervals come out in the
// order in which they were first hit.
mp::LagHistogramTO Histogram(int32_t scaler, const std::vector<int32_t>& lags) {
  trelk::simulation::LagHistogram h(scaler);
  for (int32_t lag : lags) h.AddLag(lag);
  return mp::PopulateTO(h);
}

// Sets exactly one of product, field 4, and bundleProductId, field 5; the other stays unset and so
// writes nothing. The result serves both as a message to encode and as the expected value when
// reading stock field order.
mp::ReqProcessInAppPurchase Purchase(bool bundle) {
  mp::ReqProcessInAppPurchase r;
  r.receipt.emplace().Store = "s";
  if (bundle) {
    r.bundleProductId = "b";
  } else {
    r.product.emplace().iapId = "p";
  }
  r.currenciesBefore = {C(1)};
  r.currenciesAfter = {C(2)};
  return r;
}

// The unnamed namespace keeps this struct apart from the one of the same name in the login test.
struct Encoding {
  const char* name;
  std::vector<uint8_t> ours;
  const char* hex;
};

TEST(MetaMessages, AcceptanceBytes) {
  mp::BattlePingStatsTO noAnswer;
  noAnswer.numOfRequests = 20;
  // Expected as nine varint bytes, eight FF and a 7F: 63 one bits, the largest int64. A missing
  // answer is thus a huge minimum time on the wire, not a zero or an absent field.
  noAnswer.minResponseTime = mp::BattlePingStatsTO::kNoAnswer;
  mp::ReqResetBattleMode reset;
  reset.battleSlotId = "s";
  reset.currenciesBefore = {C(1)};
  reset.currenciesAfter = {C(2)};
  mp::RespPlayGatcha gacha;
  gacha.icons = {"i"};
  // This status is the enum's default number, so setting it adds no bytes and the row holds only
  // the icon, 12 01 69.
  gacha.errorStatus = mp::PlayGatchaErrorStatus::FailedToUpdateAllianceIcons;
  mp::ReqPlayGatcha bundleGacha;
  bundleGacha.gatchaId = "g";
  bundleGacha.bundleIapId = "b";

  // A lag is counted under the next multiple of the scaler, and an exact multiple stays in its own
  // interval: with scaler 100, 50 and 100 go to key 100, 101 to 200 and 250 to 300. The three
  // intervals are followed by min 50, 10 32, and max 250, 18 FA 01. With scaler 0 neither
  // intervals nor min and max are written.
  const Encoding table[] = {
      {"no ping answered", MessageWriter::ToBytes(noAnswer), "08 14 10 FF FF FF FF FF FF FF FF 7F"},
      {"lags 50 100 101 250, scaler 100",
       MessageWriter::ToBytes(Histogram(100, {50, 100, 101, 250})),
       "0A 04 08 64 10 02 0A 05 08 C8 01 10 01 0A 05 08 AC 02 10 01 10 32 18 FA 01"},
      {"scaler 0 counts nothing", MessageWriter::ToBytes(Histogram(0, {50, 100})), ""},
      {"purchase of a product: 1, 4, then the lists", MessageWriter::ToBytes(Purchase(false)),
       "0A 03 0A 01 73 22 03 0A 01 70 12 05 0A 01 63 10 01 1A 05 0A 01 63 10 02"},
      {"purchase of a bundle: 1, 5, then the lists", MessageWriter::ToBytes(Purchase(true)),
       "0A 03 0A 01 73 2A 01 62 12 05 0A 01 63 10 01 1A 05 0A 01 63 10 02"},
      {"reset lists are fields 7 and 8", MessageWriter::ToBytes(reset),
       "0A 01 73 3A 05 0A 01 63 10 01 42 05 0A 01 63 10 02"},
      {"gacha error status at its default", MessageWriter::ToBytes(gacha), "12 01 69"},
      {"bundle gacha", MessageWriter::ToBytes(bundleGacha), "0A 01 67 12 01 62"},
      {"revive reply", MessageWriter::ToBytes(mp::RespBuyRevive{}), ""},
      {"lobby refresh before any battle id", MessageWriter::ToBytes(mp::ReqUpdateLobby{}), ""},
  };
  for (const Encoding& row : table) {
    EXPECT_EQ(ToHex(row.ours), ToHex(Hex(row.hex))) << row.name;
  }
}

// The type number fixes the payload's field. AllianceReplay is 11, so its payload is field 20, and
// 20 * 8 + 2 = 162 needs a two-byte tag, A2 01. MessageAlliance, 9, gives field 18 and 92 01;
// CreateAlliance, 1, gives field 10 and the single byte 52.
TEST(AllianceFeed, PayloadOfTypeVAtFieldVPlusNine) {
  using T = model::AllianceNotificationType;
  model::AllianceNotificationTO replay;
  replay.notificationType = T::AllianceReplay;
  replay.notificationId = "a";
  // An emplaced payload with nothing in it is still present, so it is written as its tag and a
  // zero length.
  replay.allianceReplayNotificationTO.emplace();
  model::AllianceNotificationTO line;
  line.notificationType = T::MessageAlliance;
  line.messageAllianceNotificationTO.emplace();
  model::AllianceNotificationTO create;
  create.notificationType = T::CreateAlliance;
  create.createAllianceMessageNotificationTO.emplace();
  model::AllianceNotificationTO heartBeat;
  heartBeat.notificationId = "";
  const Encoding table[] = {
      {"replay with id a, no time, empty payload", MessageWriter::ToBytes(replay),
       "08 0B 12 01 61 A2 01 00"},
      {"chat line under 18", MessageWriter::ToBytes(line), "08 09 92 01 00"},
      {"founding under 10", MessageWriter::ToBytes(create), "08 01 52 00"},
      {"heart beat: type at its default", MessageWriter::ToBytes(heartBeat), "12 00"},
  };
  for (const Encoding& row : table) {
    EXPECT_EQ(ToHex(row.ours), ToHex(Hex(row.hex))) << row.name;
  }
}

// The type alone is not enough for a predicate: its own payload must be there too, and a payload
// of another type does not count.
TEST(AllianceFeed, PredicatesNeedTypeAndItsPayload) {
  using T = model::AllianceNotificationType;
  enum Shown { kNone, kMessage, kJoinOrLeave, kRoom, kReplay };
  // Reduces the four predicates to one value, so that each row can state a single expected
  // outcome.
  const auto shown = [](const model::AllianceNotificationTO& n) {
    const int count = n.IsMessageNotification() + n.IsJoinOrLeaveNotification() +
                      n.IsPrivateRoomNotification() + n.IsReplayNotification();
    // Checked apart from the tests below, which return at the first match and would hide a second
    // predicate that also holds.
    EXPECT_LE(count, 1);
    if (n.IsMessageNotification()) return kMessage;
    if (n.IsJoinOrLeaveNotification()) return kJoinOrLeave;
    if (n.IsPrivateRoomNotification()) return kRoom;
    if (n.IsReplayNotification()) return kReplay;
    return kNone;
  };
  // Sets the type only. The rows add their payload afterwards, so a row without that step tests a
  // type whose payload is absent.
  const auto entry = [](T type) {
    model::AllianceNotificationTO n;
    n.notificationType = type;
    return n;
  };
  struct Row {
    const char* name;
    model::AllianceNotificationTO n;
    Shown expected;
  };
  // Each rows.back() edits the entry pushed just before it, so a new row must go in front of a
  // push_back, never between a push_back and its payload line.
  std::vector<Row> rows;
  rows.push_back({"chat line", entry(T::MessageAlliance), kMessage});
  // A chat entry needs two levels, the payload and the message inside it. The next row has the
  // payload alone and is expected to match nothing.
  rows.back().n.messageAllianceNotificationTO.emplace().message.emplace();
  rows.push_back({"chat payload without its line", entry(T::MessageAlliance), kNone});
  rows.back().n.messageAllianceNotificationTO.emplace();
  rows.push_back({"join", entry(T::JoinAlliance), kJoinOrLeave});
  rows.back().n.joinAllianceMessageNotificationTO.emplace();
  rows.push_back({"join carrying a leave payload", entry(T::JoinAlliance), kNone});
  rows.back().n.leaveAllianceMessageNotificationTO.emplace();
  rows.push_back({"leave", entry(T::LeaveAlliance), kJoinOrLeave});
  rows.back().n.leaveAllianceMessageNotificationTO.emplace();
  rows.push_back({"leave carrying a join payload", entry(T::LeaveAlliance), kNone});
  rows.back().n.joinAllianceMessageNotificationTO.emplace();
  rows.push_back({"closed room is still a room entry", entry(T::PrivateBattleRequest), kRoom});
  // The room predicate does not look at isOpen, so a closed room still counts as a room entry.
  rows.back().n.privateBattleRequestAllianceNotificationTO.emplace().isOpen = false;
  rows.push_back({"replay", entry(T::AllianceReplay), kReplay});
  rows.back().n.allianceReplayNotificationTO.emplace();
  rows.push_back({"replay without payload", entry(T::AllianceReplay), kNone});
  for (const Row& row : rows) EXPECT_EQ(shown(row.n), row.expected) << row.name;

  // With all eleven payloads, each type's own predicate alone holds.
  trelk::wiring::RegisterClientTypes();
  // Taken by value because the tuple is a temporary; a reference into it would dangle after this
  // statement.
  model::AllianceNotificationTO all =
      std::get<model::AllianceNotificationTO>(mp::fixture::Filled());
  // The chat predicate also needs the nested line, so one is put in place here whatever the
  // fixture holds.
  all.messageAllianceNotificationTO->message.emplace();
  // Eight of the twelve named types match no predicate even with their payload present. The number
  // 12, one past AllianceReplay, must match none either.
  const std::pair<T, Shown> types[] = {
      {T::HeartBeat, kNone},
      {T::CreateAlliance, kNone},
      {T::JoinAlliance, kJoinOrLeave},
      {T::LeaveAlliance, kJoinOrLeave},
      {T::PromoteAllianceMember, kNone},
      {T::DemoteAllianceMember, kNone},
      {T::RemoveAllianceMember, kNone},
      {T::TransferAllianceOwner, kNone},
      {T::RequestJoinAlliance, kNone},
      {T::MessageAlliance, kMessage},
      {T::PrivateBattleRequest, kRoom},
      {T::AllianceReplay, kReplay},
      {static_cast<T>(12), kNone},
  };
  for (const auto& [type, expected] : types) {
    all.notificationType = type;
    EXPECT_EQ(shown(all), expected) << static_cast<int>(type);
  }
  EXPECT_EQ(common::FindName(T::PrivateBattleRequest), "PrivateBattleRequest");
  EXPECT_EQ(common::FindName(model::JoinAllianceRequestStatus::Cancelled), "Cancelled");
}

// Covers negative limits, empty texts that are present, and amounts and statuses at their
// defaults.
TEST(AllianceRequests, AcceptanceBytes) {
  mp::ReqSearchAlliances search;
  search.name = "";
  // A negative int32 is sign-extended to 64 bits before it is written, so -1 takes ten varint
  // bytes, nine FF and a 01.
  search.minMembers = -1;
  search.maxMembers = -1;
  search.maxTrophyPoints = -1;
  mp::ReqCreateAlliance create;
  create.name = "n";
  create.description = "";
  // An entry with amount 0 shrinks to its name but stays in the list, 3A 03 0A 01 63, so the
  // number and order of entries survive the trip.
  create.currenciesBefore = {C(5), C(0)};
  create.currenciesAfter = {C(0), C(0)};
  mp::RespUpdateAlliance badName;
  // Status numbers belong to their own enum: InvalidName is 3 here, while the rename reply in the
  // login test has an InvalidName of 1.
  badName.status = mp::UpdateAllianceStatus::InvalidName;
  mp::RespCreateAlliance noPremium;
  noPremium.status = mp::CreateAllianceStatus::NoEnoughPremium;
  mp::ReqGetAlliance get;
  get.id = "a";
  get.withNumberOfOnlineMembers = true;
  const Encoding table[] = {
      {"search with an empty name: 35 bytes", MessageWriter::ToBytes(search),
       "0A 00 18 FF FF FF FF FF FF FF FF FF 01 20 FF FF FF FF FF FF FF FF FF 01 "
       "28 FF FF FF FF FF FF FF FF FF 01"},
      {"create without badge or bar: 1, 2, 7, 8", MessageWriter::ToBytes(create),
       "0A 01 6E 12 00 3A 05 0A 01 63 10 05 3A 03 0A 01 63 42 03 0A 01 63 42 03 0A 01 63"},
      {"update status InvalidName is 3", MessageWriter::ToBytes(badName), "10 03"},
      {"create refused, no alliance", MessageWriter::ToBytes(noPremium), "10 01"},
      {"get with online count", MessageWriter::ToBytes(get), "0A 01 61 10 01"},
      {"icon reply at its only value", MessageWriter::ToBytes(mp::RespChangeAllianceIcon{}), ""},
  };
  for (const Encoding& row : table) {
    EXPECT_EQ(ToHex(row.ours), ToHex(Hex(row.hex))) << row.name;
  }
  // The empty name takes 2 bytes and each of the three -1 limits 1 + 10, so 2 + 3 * 11 = 35.
  EXPECT_EQ(MessageWriter::ToBytes(search).size(), 35u);

  // An empty buffer is a valid reply and reads as every field at its default, which for this
  // status means NoError.
  mp::RespLeaveAlliance left;
  MessageReader::MergeFrom(left, std::span<const uint8_t>());
  EXPECT_EQ(left.status, mp::EditAllianceMemberRespStatus::NoError);
  EXPECT_EQ(common::NameOf(mp::JoinAllianceRespStatus::AllianceIsPrivate), "AllianceIsPrivate");
  // The two lookups differ on a number without a name: NameOf falls back to its decimal text,
  // while FindName returns an empty string.
  EXPECT_EQ(common::NameOf(static_cast<mp::JoinAllianceRespStatus>(9)), "9");
  EXPECT_EQ(common::FindName(static_cast<mp::UpdateAllianceStatus>(2)), "");
}

// RankPlayers sorts its argument in place by trophies, highest first, and returns one rank per
// row. Trophies 40, 30, 50, 40 become 50, 40, 40, 30 with ranks 1, 2, 2, 4: equal counts share a
// rank and the next rank skips ahead.
TEST(MetaMessages, LeaderboardRanks) {
  std::vector<model::PlayerInfoTO> players(4);
  const int32_t trophies[] = {40, 30, 50, 40};
  for (size_t i = 0; i < players.size(); ++i) {
    players[i].playerId = std::to_string(i);
    players[i].trophyCount = trophies[i];
  }
  // Copied before RankPlayers reorders the list, so the hall of fame call still gets the unsorted
  // rows.
  std::vector<model::PlayerInfoTO> fame = players;
  EXPECT_EQ(mp::RankPlayers(players), (std::vector<int32_t>{1, 2, 2, 4}));
  std::vector<std::string> order;
  for (const auto& p : players) order.push_back(*p.playerId);
  // Players 0 and 3 both have 40 and keep the order in which they came in.
  EXPECT_EQ(order, (std::vector<std::string>{"2", "0", "3", "1"}));
  // Hall of fame rows are numbered by position alone, so the two equal counts get different
  // numbers.
  EXPECT_EQ(mp::NumberHallOfFameRows(fame), (std::vector<int32_t>{1, 2, 3, 4}));

  std::vector<model::AllianceSearchInfo> alliances(4);
  for (size_t i = 0; i < alliances.size(); ++i) alliances[i].totalTrophies = trophies[i];
  EXPECT_EQ(mp::RankAlliances(alliances), (std::vector<int32_t>{1, 2, 2, 4}));
  std::vector<model::PlayerInfoTO> none;
  EXPECT_TRUE(mp::RankPlayers(none).empty());

  mp::RespGetAlliancesLeaderBoard reply;
  // A fresh reply, with no position set, does not show the own alliance; position 1 is enough to
  // show it.
  EXPECT_FALSE(reply.ShowsOwnAlliance());
  reply.ownAlliancePosition = 1;
  EXPECT_TRUE(reply.ShowsOwnAlliance());
}

// Ids b and c both end at 3000, so the larger id, c, comes first; a ends at 2000 and comes last.
// The id tie-break makes the order independent of the input order.
TEST(MetaMessages, ReplaysNewestFirstThenDescendingId) {
  std::vector<model::BattleReplayInfo> replays(3);
  const char* ids[] = {"a", "b", "c"};
  const int64_t ends[] = {2000, 3000, 3000};
  for (size_t i = 0; i < replays.size(); ++i) {
    replays[i].replayId = ids[i];
    replays[i].battleEndTime = ends[i];
  }
  model::SortNewestFirst(replays);
  EXPECT_EQ(*replays[0].replayId, "c");
  EXPECT_EQ(*replays[1].replayId, "b");
  EXPECT_EQ(*replays[2].replayId, "a");

  // Only the limit is set, so the request is field 1 alone and whatever else it holds adds no
  // bytes.
  mp::ReqListRecentAllPlayersReplays pve;
  pve.maxNumberOfReplays = 5;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(pve)), ToHex(Hex("08 05")));
}

// The numbers are part of the wire format, so renumbering either enum has to fail here.
TEST(MetaMessages, JoinStatusesKeepTheirOwnNumbers) {
  mp::RespRequestJoinPrivateAlliance closed;
  closed.respStatus = mp::RequestJoinPrivateAllianceRespStatus::AllianceIsClosed;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(closed)), ToHex(Hex("08 04")));
  mp::RespCancelRequestJoinPrivateAlliance none;
  none.status = mp::CancelJoinPrivateAllianceRequestRespStatus::NoAllianceRequestPending;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(none)), ToHex(Hex("08 01")));
  EXPECT_EQ(common::FindName(static_cast<mp::RequestJoinPrivateAllianceRespStatus>(7)),
            "MultipleJoinsAtSameTime");
  const mp::ReqCancelRequestJoinPrivateAlliance a, b;
  EXPECT_EQ(a, b);
  // Pins the exact hash of a fresh message, which is 1 and not 0.
  EXPECT_EQ(a.GetHashCode(), 1);
}

// The key is the sender id followed directly by the time, with no separator: the dash in "a-5" is
// the minus sign of -5. An unset sender adds nothing and leaves the time alone.
TEST(MetaMessages, ChatLineKey) {
  model::ChatMessageTO line;
  line.senderId = "a";
  line.timeOfSending = -5;
  EXPECT_EQ(line.GetId(), "a-5");
  line.senderId.reset();
  line.timeOfSending = 42;
  EXPECT_EQ(line.GetId(), "42");
}

TEST(MetaMessages, ReadingAcceptsAnyOrderAndSkipsUnusedNumbers) {
  // Stock number order 1, 2, 3, 4 reads into the 1, 4, 5, 2, 3 declaration.
  mp::ReqProcessInAppPurchase read;
  // The writer puts fields 4 and 5 before 2 and 3, as the purchase rows above show, so these bytes
  // differ from its output. The comparison is therefore between messages, not bytes.
  MessageReader::MergeFrom(read, Hex("0A 03 0A 01 73 12 05 0A 01 63 10 01 1A 05 0A 01 63 10 02 "
                                     "22 03 0A 01 70"));
  EXPECT_EQ(read, Purchase(false));

  mp::ReqResetBattleMode reset;
  // Here 12 is field 2, length-delimited, and 18 is field 3, a varint. The message uses neither
  // number, so both are skipped whole; field 2 must not end up in currenciesBefore, which is field
  // 7.
  MessageReader::MergeFrom(reset, Hex("0A 01 73 12 05 0A 01 63 10 01 18 07"));
  EXPECT_EQ(reset.battleSlotId, "s");
  EXPECT_TRUE(reset.currenciesBefore.empty());

  mp::RespProcessInAppPurchase empty;
  MessageReader::MergeFrom(empty, std::span<const uint8_t>());
  EXPECT_EQ(empty.status, mp::ProcessInAppPurchaseRespStatus::NoError);
}

TEST(MetaMessages, LagHistogramKeepsFirstCountedOrder) {
  // With scaler 100, 250 and 260 fall under key 300, and 50 and 1 under key 100. Key 300 was hit
  // first and stays first, so the intervals are not sorted by key. Min and max keep the raw lags,
  // 1 and 260, not the rounded keys.
  const mp::LagHistogramTO h = Histogram(100, {250, 50, 260, 1});
  // Stops the test on a wrong count, since the lines below index both entries.
  ASSERT_EQ(h.intervals.size(), 2u);
  EXPECT_EQ(h.intervals[0].key, 300);
  EXPECT_EQ(h.intervals[0].count, 2);
  EXPECT_EQ(h.intervals[1].key, 100);
  EXPECT_EQ(h.intervals[1].count, 2);
  EXPECT_EQ(h.min, 1);
  EXPECT_EQ(h.max, 260);
}

// Only NoError applies the purchase, but AlreadyProcessed also confirms it to the store. Whether
// it was a bundle changes the message only for UnavailableBundle. Numbers without a name, such as
// 77 and -1, are treated like a failure: not applied, not confirmed, with the general validation
// message.
TEST(MetaMessages, PurchaseVerdicts) {
  using S = mp::ProcessInAppPurchaseRespStatus;
  struct Row {
    S status;
    bool bundle;
    bool applied;
    bool confirms;
    const char* key;
  };
  const Row rows[] = {
      {S::NoError, false, true, true, ""},
      {S::NoError, true, true, true, ""},
      {S::AlreadyProcessed, true, false, true, "BuyProduct_AlreadyProcessedMessage"},
      {S::Failure, false, false, false, "BuyProduct_ValidationFailureMessagePrefix"},
      {S::UnknownStore, true, false, false, "BuyProduct_UnknownStoreMessage"},
      {S::ExpectedCurrenciesMismatch, false, false, false,
       "BuyProduct_ValidationFailureMessagePrefix"},
      {S::UnavailableBundle, false, false, false, "BuyProduct_ValidationFailureMessagePrefix"},
      {S::UnavailableBundle, true, false, false, "BuyBundle_UnavailableBundle"},
      {S::TimedOutBundle, true, false, false, "BuyProduct_ValidationFailureMessagePrefix"},
      {static_cast<S>(77), true, false, false, "BuyProduct_ValidationFailureMessagePrefix"},
      {static_cast<S>(-1), false, false, false, "BuyProduct_ValidationFailureMessagePrefix"},
  };
  for (const Row& row : rows) {
    const mp::InAppPurchaseOutcome got = mp::OutcomeOf(row.status, row.bundle);
    // Built from the number rather than the enum name, so that a row such as 77 can also be
    // identified.
    const std::string name =
        std::to_string(static_cast<int>(row.status)) + (row.bundle ? " bundle" : " product");
    EXPECT_EQ(got.applied, row.applied) << name;
    EXPECT_EQ(got.confirmsStorePurchase, row.confirms) << name;
    EXPECT_EQ(got.messageKey, row.key) << name;
  }
}

TEST(MetaMessages, StatusNames) {
  EXPECT_EQ(common::FindName(mp::ProcessInAppPurchaseRespStatus::ExpectedCurrenciesMismatch),
            "ExpectedCurrenciesMismatch");
  EXPECT_EQ(common::FindName(mp::GetBattleRespStatus::BattleWaitingToStart),
            "BattleWaitingToStart");
  EXPECT_EQ(common::FindName(mp::VerifyBattleResultStatus::OK), "OK");
  // FindName gives an empty string for a number that JoinLobbyRespStatus does not name.
  EXPECT_EQ(common::FindName(static_cast<mp::JoinLobbyRespStatus>(9)), "");
}

// Every class: a fresh one writes nothing; the filled one's size is its
// bytes, it reads back equal, and its copy is equal, hashes alike, writes the
// same bytes and stays as it was when its original is merged into.
template <class M>
void CheckOne(const M& filled) {
  // The same lines run for every tuple entry, so without the class name a failure would not tell
  // which message broke.
  SCOPED_TRACE(typeid(M).name());
  EXPECT_EQ(M().CalculateSize(), 0);
  EXPECT_TRUE(MessageWriter::ToBytes(M()).empty());
  const protobuf::Bytes bytes = MessageWriter::ToBytes(filled);
  // Compares the calculated size with the length really written, so a field handled in only one of
  // the two shows up here.
  EXPECT_EQ(filled.CalculateSize(), static_cast<int32_t>(bytes.size()));
  M read;
  MessageReader::MergeFrom(read, bytes);
  EXPECT_EQ(read, filled) << protobuf::FirstDifference(read, filled).value_or("");
  // Writing the message that was read must give the same bytes, which also covers anything the
  // equality above might not compare.
  EXPECT_EQ(MessageWriter::ToBytes(read), bytes);

  M copy = filled;
  EXPECT_EQ(copy, filled);
  EXPECT_EQ(copy.GetHashCode(), filled.GetHashCode());
  std::unique_ptr<M> clone = filled.CloneMessage();
  EXPECT_EQ(*clone, filled);
  // Merges into a separate copy because `filled` is const and remains the reference value. `deep`
  // is taken before the merge, so storage shared between the two would change it and fail the
  // comparison that follows.
  M original = filled;
  M deep = original;
  original.MergeFrom(filled);  // grows lists and nested messages of `original` only
  EXPECT_EQ(deep, filled);
  EXPECT_EQ(MessageWriter::ToBytes(copy), bytes);
  // A filled message that writes no bytes may equal a fresh one, so the last comparison is made
  // only when there are bytes.
  if (bytes.empty()) return;
  EXPECT_NE(filled, M());
}

TEST(MetaMessages, EveryClassReadsSizesAndCopies) {
  // Has to run before Filled(), whose polymorphic values rely on these registrations.
  trelk::wiring::RegisterClientTypes();
  // The comma fold calls CheckOne in tuple order. Its checks are all EXPECTs, so a failure in one
  // class does not keep the later ones from being checked.
  std::apply([](const auto&... m) { (CheckOne(m), ...); }, mp::fixture::Filled());
}

}  // namespace
