// The meta-game requests and replies against the stock protocol-buffers
// library, both ways.
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/protobuf/operations.h"
#include "proto/testing/meta_fixture.h"
#include "tests/peer/meta_messages.pb.h"
#include "wiring/client_types.h"

namespace {

using google::protobuf::FieldDescriptor;
using protobuf::MessageReader;
using protobuf::MessageWriter;
namespace mp = trelk::game::proto;

// Copies the bytes into a string so that gtest can compare them directly with what
// SerializeAsString returns.
std::string AsString(const protobuf::Bytes& b) {
  return std::string(b.begin(), b.end());
}
// The span borrows the string's storage and is valid only while that string lives. Callers of
// ReadOurs pass temporaries, which last until the end of the calling expression.
std::span<const uint8_t> AsSpan(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Recurses through the set message fields, since an unknown-field count covers only the message it
// is asked of. The path grows by one field name per level, so a failure names the nested message
// it was found in.
void ExpectNoUnknownFields(const google::protobuf::Message& m, const std::string& path) {
  const google::protobuf::Reflection* r = m.GetReflection();
  EXPECT_EQ(r->GetUnknownFields(m).field_count(), 0) << path;
  std::vector<const FieldDescriptor*> fields;
  r->ListFields(m, &fields);
  for (const auto* f : fields) {
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(m, f); ++i) {
        ExpectNoUnknownFields(r->GetRepeatedMessage(m, f, i), path + "." + f->name());
      }
    } else {
      ExpectNoUnknownFields(r->GetMessage(m, f), path + "." + f->name());
    }
  }
}

// `m` with only field `keep` of its set fields.
template <class Theirs>
Theirs Only(const Theirs& m, const FieldDescriptor* keep) {
  Theirs part = m;
  const google::protobuf::Reflection* r = part.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  // The set fields are collected before the first one is cleared, so clearing does not disturb the
  // walk. Descriptors are compared by address, so `keep` must come from this same message type.
  r->ListFields(part, &fields);
  for (const auto* f : fields) {
    if (f != keep) r->ClearField(&part, f);
  }
  return part;
}

// Reads into a default-constructed object, so a field absent from the bytes keeps its default
// value and takes part in the later equality check.
template <class Ours>
Ours ReadOurs(const std::string& bytes) {
  Ours read;
  MessageReader::MergeFrom(read, AsSpan(bytes));
  return read;
}

// Ours to theirs and back; then theirs written with an unknown field, with
// its fields in reverse number order, and with each nested message split in
// two occurrences, all of which ours reads as the same message.
template <class Ours, class Theirs>
void BothWays(const Ours& ours) {
  // One test covers all the classes, so the trace is what tells which message a failure belongs
  // to.
  SCOPED_TRACE(Theirs::descriptor()->name());
  const protobuf::Bytes bytes = MessageWriter::ToBytes(ours);
  Theirs theirs;
  // A failed ASSERT leaves only this instantiation; AllBothWays still goes on to the next class.
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  // A successful parse is not enough. The stock library keeps field numbers it does not know and
  // writes them out again, so a wrong number could otherwise pass the byte comparison below.
  ExpectNoUnknownFields(theirs, theirs.GetTypeName());
  const std::string stock = theirs.SerializeAsString();
  // The stock library writes in number order: the same bytes except where
  // ours writes another order (the purchase request's declaration, the type
  // number and block of a polymorphic value before its base fields).
  if constexpr (!std::is_same_v<Ours, mp::ReqProcessInAppPurchase> &&
                !std::is_same_v<Ours, mp::RespGetBattle> &&
                !std::is_same_v<Ours, mp::ReqVerifySinglePlayerBattleResult>) {
    EXPECT_EQ(stock, AsString(bytes));
  } else {
    // Reordering whole fields leaves the length unchanged, so a dropped, extra or differently
    // sized field would normally still show here.
    EXPECT_EQ(stock.size(), bytes.size());
  }
  EXPECT_EQ(ReadOurs<Ours>(stock), ours);

  Theirs withUnknown = theirs;
  // Two wire types, because each is skipped differently. Field 777 as a varint is the tag 777 * 8
  // + 0 = 6216, in two bytes, then one byte of value; field 778 is the tag 778 * 8 + 2 = 6226,
  // then a length of 2 and two bytes. A reader that skipped the wrong amount would misread what
  // follows.
  withUnknown.GetReflection()->MutableUnknownFields(&withUnknown)->AddVarint(777, 5);
  withUnknown.GetReflection()->MutableUnknownFields(&withUnknown)->AddLengthDelimited(778, "xy");
  EXPECT_EQ(ReadOurs<Ours>(withUnknown.SerializeAsString()), ours);

  const google::protobuf::Reflection* r = theirs.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  r->ListFields(theirs, &fields);
  std::string reversed;
  // Serialized messages can be joined end to end and still form one message, so each set field is
  // written alone and the pieces are appended from the highest number down. A repeated field stays
  // in one piece, which keeps its elements in order. Only the outer level is reversed.
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    reversed += Only(theirs, *it).SerializeAsString();
  }
  EXPECT_EQ(ReadOurs<Ours>(reversed), ours);

  for (const FieldDescriptor* f : fields) {
    // Only a singular message field merges when it occurs twice. A repeated one would gain an
    // element, and a scalar would take the last value.
    if (f->is_repeated() || f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    const google::protobuf::Message& nested = r->GetMessage(theirs, f);
    std::vector<const FieldDescriptor*> inner;
    nested.GetReflection()->ListFields(nested, &inner);
    // With fewer than two set fields one half would be empty, and there would be nothing to merge.
    if (inner.size() < 2) continue;
    // The first part keeps all the outer fields and the lower half of the nested ones; the second
    // holds nothing but the upper half of the nested message. With three nested fields, 3 / 2 = 1,
    // so the first part keeps inner[0] and the second keeps inner[1] and inner[2].
    Theirs first = theirs;
    Theirs second = Only(theirs, f);
    google::protobuf::Message* a = first.GetReflection()->MutableMessage(&first, f);
    google::protobuf::Message* b = second.GetReflection()->MutableMessage(&second, f);
    for (size_t i = 0; i < inner.size(); ++i) {
      (i < inner.size() / 2 ? b : a)
          ->GetReflection()
          ->ClearField(i < inner.size() / 2 ? b : a, inner[i]);
    }
    Theirs merged;
    const std::string split = first.SerializeAsString() + second.SerializeAsString();
    // The stock library reads the split bytes first, as a control: they must merge back to the
    // unsplit message before our reader is held to the same result.
    ASSERT_TRUE(merged.ParseFromString(split));
    EXPECT_EQ(merged.SerializeAsString(), stock) << f->name();
    EXPECT_EQ(ReadOurs<Ours>(split), ours) << f->name();
  }
}

using Peers = std::tuple<
    peer_meta::GachaResults, peer_meta::ReqPlayGatcha, peer_meta::RespPlayGatcha,
    peer_meta::ReqProcessInAppPurchase, peer_meta::RespProcessInAppPurchase,
    peer_meta::ReqBoostCurrency, peer_meta::RespBoostCurrency, peer_meta::ReqBuyRevive,
    peer_meta::RespBuyRevive, peer_meta::ReqResetBattleMode, peer_meta::RespResetBattleMode,
    peer_meta::ReqJoinLobby, peer_meta::RespJoinLobby, peer_meta::ReqUpdateLobby,
    peer_meta::ReqCreateBattle, peer_meta::RespCreateBattle, peer_meta::BattlePingStatsTO,
    peer_meta::ReqBattleReady, peer_meta::RespBattleReady, peer_meta::ReqGetBattle,
    peer_meta::RespGetBattle, peer_meta::LagHistogramIntervalTO, peer_meta::LagHistogramTO,
    peer_meta::ReqVerifyBattleResult, peer_meta::RespVerifyBattleResult,
    peer_meta::ReqVerifySinglePlayerBattleResult, peer_meta::RespVerifySinglePlayerBattleResult,
    peer_meta::AllianceSearchInfo, peer_meta::LeaderBoardTO, peer_meta::HallOfFameTO,
    peer_meta::ReqGetLeagueLeaderboard, peer_meta::RespGetLeagueLeaderboard,
    peer_meta::ReqGetGlobalBestTrophyLeaderBoard, peer_meta::RespGetGlobalBestTrophyLeaderBoard,
    peer_meta::ReqGetAlliancesLeaderBoard, peer_meta::RespGetAlliancesLeaderBoard,
    peer_meta::ReqGetHallOfFame, peer_meta::RespGetHallOfFame, peer_meta::ReqSendGlobalChatMessage,
    peer_meta::ReqSendBattleChatMessage, peer_meta::ReqSendAllianceMessage,
    peer_meta::ReqSendMessageToPlayer, peer_meta::RespSendGlobalChatMessage,
    peer_meta::RespSendBattleChatMessage, peer_meta::RespSendMessageToPlayer,
    peer_meta::RespSendAllianceMessage, peer_meta::ReqGetFriendsInfo, peer_meta::RespGetFriendsInfo,
    peer_meta::BattleReplayInfo, peer_meta::ReqListRecentAllPlayersReplays,
    peer_meta::RespListRecentAllPlayersReplays, peer_meta::ReqListReplays,
    peer_meta::RespListReplays, peer_meta::ReqGetReplay, peer_meta::RespGetReplay,
    peer_meta::ReqRecordBattle, peer_meta::ReqGetPlayerDetails, peer_meta::RespGetPlayerDetails,
    peer_meta::ReqGetPlayerInfos, peer_meta::RespGetPlayerInfos, peer_meta::PrivateRoomTO,
    peer_meta::ReqCreatePrivateRoom, peer_meta::RespCreatePrivateRoom,
    peer_meta::ReqJoinPrivateRoom, peer_meta::RespJoinPrivateRoom, peer_meta::ReqUpdatePrivateRoom,
    peer_meta::RespUpdatePrivateRoom, peer_meta::ReqKickPlayerFromPrivateRoom,
    peer_meta::ReqLeavePrivateRoom, peer_meta::ReqRemoveAllianceMember,
    peer_meta::RespRemoveAllianceMember, peer_meta::ReqPromoteAllianceMember,
    peer_meta::RespPromoteAllianceMember, peer_meta::ReqDemoteAllianceMember,
    peer_meta::RespDemoteAllianceMember, peer_meta::ReqTransferAllianceOwnership,
    peer_meta::RespTransferAllianceOwnership, peer_meta::ReqRequestJoinPrivateAlliance,
    peer_meta::RespRequestJoinPrivateAlliance, peer_meta::ReqCancelRequestJoinPrivateAlliance,
    peer_meta::RespCancelRequestJoinPrivateAlliance, peer_meta::ReqAcceptRequestJoinPrivateAlliance,
    peer_meta::RespAcceptRequestJoinPrivateAlliance, peer_meta::CreateAllianceMessageNotificationTO,
    peer_meta::JoinAllianceMessageNotificationTO, peer_meta::LeaveAllianceMessageNotificationTO,
    peer_meta::PromoteAllianceMemberMessageNotificationTO,
    peer_meta::DemoteAllianceMemberMessageNotificationTO,
    peer_meta::RemoveAllianceMemberMessageNotificationTO,
    peer_meta::TransferAllianceOwnerMessageNotificationTO,
    peer_meta::RequestJoinAllianceMessageNotificationTO, peer_meta::MessageAllianceNotificationTO,
    peer_meta::PrivateBattleRequestAllianceNotificationTO, peer_meta::AllianceReplayNotificationTO,
    peer_meta::AllianceNotificationTO, peer_meta::ReqCreateAlliance, peer_meta::RespCreateAlliance,
    peer_meta::ReqUpdateAlliance, peer_meta::RespUpdateAlliance, peer_meta::ReqChangeAllianceIcon,
    peer_meta::RespChangeAllianceIcon, peer_meta::ReqGetAlliance, peer_meta::RespGetAlliance,
    peer_meta::ReqSearchAlliances, peer_meta::RespSearchAlliances, peer_meta::ReqJoinAlliance,
    peer_meta::RespJoinAlliance, peer_meta::ReqLeaveAlliance, peer_meta::RespLeaveAlliance,
    peer_meta::AllianceMessageTO>;
// The two lists are paired by position, so a class added to the fixture needs its peer at the same
// index in Peers. This stops the build when the lengths differ.
static_assert(std::tuple_size_v<Peers> == std::tuple_size_v<mp::fixture::Everything>);

// The fold over the comma operator runs BothWays once per index, from left to right, pairing the
// I-th fixture value with the I-th peer type.
template <size_t... I>
void AllBothWays(const mp::fixture::Everything& all, std::index_sequence<I...>) {
  (BothWays<std::tuple_element_t<I, mp::fixture::Everything>, std::tuple_element_t<I, Peers>>(
       std::get<I>(all)),
   ...);
}

TEST(MetaPeer, EveryClassBothWays) {
  // Each test registers the types itself, before anything is read, so it can run alone or in any
  // order.
  trelk::wiring::RegisterClientTypes();
  const mp::fixture::Everything all = mp::fixture::Filled();
  AllBothWays(all, std::make_index_sequence<std::tuple_size_v<Peers>>());
}

TEST(MetaPeer, StockValuesOursKeeps) {
  trelk::wiring::RegisterClientTypes();
  // Made by the stock library: numbers no value names, the extreme 64-bit
  // time, an event kind nobody registered.
  peer_meta::RespGetBattle theirs;
  theirs.set_status(-3);
  peer_meta::BattleEvent* event = theirs.add_receivedevents();
  event->set_inheritancetype(424242);
  // The length is given explicitly, so the string takes exactly these two bytes of the literal.
  event->set_inheritancebytes(std::string("\x08\x05", 2));
  event->set_ticknum(-1);
  peer_meta::BattlePingStatsTO ping;
  ping.set_minresponsetime(INT64_MIN);
  ping.add_responsetimes(-1);

  const auto got = ReadOurs<mp::RespGetBattle>(theirs.SerializeAsString());
  // The cast compares the stored number itself, so the check needs no named value for -3.
  EXPECT_EQ(static_cast<int>(got.status), -3);
  // Must stop the test on failure, because the next lines index the first element.
  ASSERT_EQ(got.receivedEvents.size(), 1u);
  EXPECT_EQ(got.receivedEvents[0]->GetInheritanceType(), 424242);
  EXPECT_EQ(got.receivedEvents[0]->tickNum, -1);
  // The event's type number and block are written before its base fields, so the bytes are not
  // compared directly. Parsing them again with the stock library and serializing puts both sides
  // in number order. This is also the check that the unregistered event's block survives, as it is
  // not looked at above.
  const protobuf::Bytes again = MessageWriter::ToBytes(got);
  peer_meta::RespGetBattle reparsed;
  ASSERT_TRUE(reparsed.ParseFromArray(again.data(), static_cast<int>(again.size())));
  EXPECT_EQ(reparsed.SerializeAsString(), theirs.SerializeAsString());
  const auto stats = ReadOurs<mp::BattlePingStatsTO>(ping.SerializeAsString());
  EXPECT_EQ(stats.minResponseTime, INT64_MIN);
  // This class is not one of the reordered ones, so here the bytes must match exactly.
  EXPECT_EQ(AsString(MessageWriter::ToBytes(stats)), ping.SerializeAsString());

  // The purchase the stock library writes in number order reads the same.
  const mp::fixture::Everything all = mp::fixture::Filled();
  // Lookup by type compiles only while this type occurs exactly once in the fixture tuple.
  const auto& ours = std::get<mp::ReqProcessInAppPurchase>(all);
  peer_meta::ReqProcessInAppPurchase stock;
  const protobuf::Bytes bytes = MessageWriter::ToBytes(ours);
  ASSERT_TRUE(stock.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  // Confirms that this class belongs in the exceptions of BothWays: the order really differs while
  // the length agrees. If ours began writing in number order, this line would fail.
  EXPECT_NE(stock.SerializeAsString(), AsString(bytes));
  EXPECT_EQ(stock.SerializeAsString().size(), bytes.size());
}

}  // namespace
