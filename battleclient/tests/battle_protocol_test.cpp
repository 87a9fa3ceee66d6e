/*
 * Pins the battle protocol down to its bytes and checks the commands that carry it. The first
 * tests compare encoded messages with fixed hex and read back frames with unfamiliar fields,
 * unknown enum numbers and nested payloads. The command tests use a shared fixture that prepares a
 * command with a set clock and tickets, then decodes the request body, so both the raw bytes and
 * the fields can be checked. The last ones feed replies and errors back in and watch which
 * callbacks run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "battleclient/protocol/battle_protocol.h"
#include "battleclient/transport/battle_commands.h"
#include "foundation/protobuf/message.h"
#include "simulation/battle_events.h"

namespace {

using namespace trelk::proto;
using protobuf::Bytes;

// Gives upper-case pairs with single spaces and no trailing one, which the expected strings must
// match exactly. No bytes give an empty string.
std::string Hex(const Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t c : b) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

template <class M>
std::string HexOf(const M& m) {
  return Hex(protobuf::MessageWriter::ToBytes(m));
}

// Expects the layout Hex writes: two digits and one separator, hence the step of 3. Of "28 01" it
// reads the pairs at 0 and 3.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 3) {
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// One table row: encode builds the message when the row is checked, and name identifies the row in
// a failure.
struct Vector {
  const char* name;
  std::function<std::string()> encode;
  const char* hex;
};

TEST(BattleProtocolTest, MessagesEncodeToTheirBytes) {
  // Single fields at their default are left out, so a message of defaults encodes to nothing,
  // while a repeated bool writes each element with its own tag, false included. A negative int32
  // is sign-extended to 64 bits and takes ten varint bytes, which is why -1 is so long.
  const std::vector<Vector> vectors = {
      {"start with no local event yet", [] { ReqStartBattle m; m.currentEventSeqId = -1; return HexOf(m); },
       "08 FF FF FF FF FF FF FF FF FF 01"},
      {"start at 0", [] { return HexOf(ReqStartBattle()); }, ""},
      {"second of three rejected",
       [] { RespApplyBattleEvent m; m.rejected = {false, true, false}; return HexOf(m); },
       "08 00 08 01 08 00"},
      {"two keys, one seq 0",
       [] { ReqGetMissingEvent m; m.eventKey = {EventKey(2, 5), EventKey(3, 0)}; return HexOf(m); },
       "0A 04 08 02 10 05 0A 02 08 03"},
      {"not ended", [] { return HexOf(RespEndBattle()); }, ""},
      {"kill at 300",
       [] {
         // 300 is 2 * 128 + 44: the low seven bits, 2C, get the continuation bit and become AC,
         // and 02 follows.
         ReqConfirmTrelkKilled m;
         m.trelkId = 7;
         m.respawnTick = 300;
         m.killedByMappedPlayerId = 1;
         return HexOf(m);
       },
       "08 07 10 AC 02 18 01"},
      {"ping envelope",
       [] {
         // Tag 12 is field 2 with a length, here one byte, 74 for "t". Tags 18 and 30 are the
         // varint fields 3 and 6; the time 1000 is 7 * 128 + 104, written E8 07.
         BattleRpcRequest m;
         m.battleTicket = "t";
         m.reqType = BattleRequestType::Ping;
         m.timestamp = 1000;
         return HexOf(m);
       },
       "12 01 74 18 02 30 E8 07"},
      {"OK reply", [] { return HexOf(BattleRpcResponse()); }, ""},
      {"trelk not found",
       [] { BattleRpcResponse m; m.status = BattleRequestResultStatus::TrelkNotFound; return HexOf(m); },
       "30 21"},
      {"negative sender",
       [] { BattleRemotePush m; m.fromPlayerId = -1; return HexOf(m); },
       "10 FF FF FF FF FF FF FF FF FF 01"},
  };
  for (const Vector& v : vectors) EXPECT_EQ(v.encode(), v.hex) << v.name;
}

TEST(BattleProtocolTest, ReplyReadersSkipUnusedAndUndeclaredFields) {
  // Field 5 (varint 1), field 10 (varint 2), field 20 of wire type 2, then status 33.
  const Bytes bytes = FromHex("28 01 50 02 A2 01 02 AA BB 30 21");
  BattleRpcResponse read;
  // The tag A2 01 decodes to 162 = 20 * 8 + 2. The reader must use the length 02 to jump over AA
  // BB, or it would take them for tags and miss the status, 21 hex = 33.
  protobuf::MessageReader::MergeFrom(read, bytes);
  BattleRpcResponse expected;
  expected.status = BattleRequestResultStatus::TrelkNotFound;
  EXPECT_EQ(read, expected);
}

// Numbers without a named enum value must survive reading and writing unchanged, rather than be
// dropped or turned into a default.
TEST(BattleProtocolTest, UnknownNumbersPassThrough) {
  BattleRpcResponse m;
  m.status = static_cast<BattleRequestResultStatus>(77);
  m.reqType = static_cast<BattleRequestType>(99);
  BattleRpcResponse back;
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(m));
  EXPECT_EQ(back, m);
}

TEST(BattleProtocolTest, EnvelopeWithEventsAndPushesRoundTrips) {
  trelk::model::events::ChangeDirectionEvent turn;
  turn.tickNum = 12;
  turn.eventKey = EventKey(2, 3);
  turn.direction = trelk::model::Direction::N;
  ReqApplyBattleEvent events;
  events.events.emplace_back(turn);
  BattleRemotePush push;
  push.fromPlayerId = 2;
  push.reqType = BattleRequestType::AppleBattleEvent;
  push.reqPayload = protobuf::MessageWriter::ToBytes(events);
  // Present but empty, which must stay distinct from absent after the round trip; the last two
  // checks look at this.
  push.respPayload = Bytes{};
  BattleRpcResponse frame;
  // Larger than 32 bits can hold, so a narrowed time would fail the comparison.
  frame.requestTime = 1'700'000'000'000;
  frame.remotePushes = {push, push};
  frame.battleEvent.emplace_back(turn);
  frame.errorMessage = "";
  BattleRpcResponse back;
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(frame));
  EXPECT_EQ(back, frame);
  ReqApplyBattleEvent inner;
  // The payload is bytes inside a push inside the frame, so it needs a decode of its own. Reading
  // the second push shows that repeated entries keep their payloads too.
  protobuf::MessageReader::MergeFrom(inner, *back.remotePushes[1].reqPayload);
  ASSERT_EQ(inner.events.size(), 1u);
  EXPECT_EQ(inner.events[0], BattleEventPtr(turn));
  ASSERT_TRUE(back.remotePushes[0].respPayload.has_value());
  EXPECT_TRUE(back.remotePushes[0].respPayload->empty());
}

// ---------------------------------------------------------------- commands

struct Prepared {
  common::SimulatedTime clock;
  common::RequestTime requestTime;
  net::rpc::TrelkTicketService tickets;
  BattleBuildConfig build;
  Prepared() {
    // The time and battle ticket match the ping row of the table above, so a prepared ping must
    // give those same bytes.
    clock.time = 1000;
    tickets.ticket = "login";
    tickets.battleTicket = "t";
    build.clientVersion = "1.2.3";
  }
  // Hands the command pointers to this fixture's members, so later changes to the clock, tickets
  // or build show up in the next preparation. The result is decoded from the finished request
  // body, not copied from the command.
  BattleRpcRequest Prepare(AbstractBattleCommand& c) {
    c.InitDependencies(&clock, &requestTime, &tickets, &build);
    c.PrepareRpcRequest();
    BattleRpcRequest read;
    protobuf::MessageReader::MergeFrom(read, *c.GetRpcRequest().requestBody);
    return read;
  }
};

// The two tickets go to different places: the battle ticket "t" into the encoded body, the login
// ticket and client version into the outer request.
TEST(BattleCommandTest, PreparationFillsBothEnvelopes) {
  Prepared p;
  BattlePingCommand ping;
  const BattleRpcRequest read = p.Prepare(ping);
  EXPECT_EQ(Hex(*ping.GetRpcRequest().requestBody), "12 01 74 18 02 30 E8 07");
  EXPECT_EQ(read.reqType, BattleRequestType::Ping);
  EXPECT_EQ(ping.GetRpcRequest().clientVersion, "1.2.3");
  EXPECT_EQ(ping.GetRpcRequest().authenticationTicket, "login");
  EXPECT_EQ(ping.ServiceName(), "battleservice");
  EXPECT_EQ(ping.WaitTime(), -1);

  StartBattleCommand start(-1);
  EXPECT_EQ(Hex(*p.Prepare(start).reqPayload), "08 FF FF FF FF FF FF FF FF FF 01");
  StartBattleCommand startAtZero(0);
  // An empty payload is still written, unlike a ping's absent one.
  const BattleRpcRequest zero = p.Prepare(startAtZero);
  ASSERT_TRUE(zero.reqPayload.has_value());
  EXPECT_TRUE(zero.reqPayload->empty());
}

TEST(BattleCommandTest, CommandsCarryTheirTypeAndPayload) {
  Prepared p;
  // The constructor takes the respawn tick first, then the trelk and the killer, whereas the wire
  // order is trelk 7, tick 300, killer 1. The expected bytes catch a mix-up.
  ConfirmTrelkKilledCommand kill(300, 7, 1);
  const BattleRpcRequest k = p.Prepare(kill);
  EXPECT_EQ(k.reqType, BattleRequestType::ConfirmTrelkKilled);
  EXPECT_EQ(Hex(*k.reqPayload), "08 07 10 AC 02 18 01");
  ConfirmRemotePushCommand confirm(2, 40);
  EXPECT_EQ(Hex(*p.Prepare(confirm).reqPayload), "08 02 10 28");
  EndBattleCommand end(55);
  EXPECT_EQ(Hex(*p.Prepare(end).reqPayload), "08 37");
  TerminateBattleCommand terminate;
  // A command without a payload leaves the field absent, unlike a start at 0, which writes an
  // empty one.
  EXPECT_FALSE(p.Prepare(terminate).reqPayload.has_value());
  EXPECT_EQ(terminate.RpcType(), 15);
  BattlePollCommand poll;
  EXPECT_EQ(p.Prepare(poll).reqType, BattleRequestType::Poll);
}

// A confirmation is sent again for later frames, reusing its buffers: each
// preparation must still give exactly the bytes of a fresh command, whatever
// grew, shrank or went missing since the last.
TEST(BattleCommandTest, ARetargetedConfirmationIsPreparedAsAFreshOne) {
  struct Case {
    int32_t from, frame;
    std::optional<std::string> ticket, battleTicket, version;
  };
  const std::string longTicket(200, 'k');
  Prepared p;
  ConfirmRemotePushCommand reused(1, 1);
  // The order matters, since one command goes through all the cases: the tickets grow to 200
  // characters, shrink to one, then go missing in turn, and the frame number passes from very
  // large to negative. The last case returns to ordinary values after all that.
  for (const Case& c : {Case{2, 40, "login", "t", "1.2.3"}, Case{3, 1 << 30, longTicket, longTicket, "9"},
                        Case{2, 41, "x", std::nullopt, std::nullopt}, Case{-1, -5, std::nullopt, "b", "1"},
                        Case{4, 7, "login", "t", "1.2.3"}}) {
    p.tickets.ticket = c.ticket;
    p.tickets.battleTicket = c.battleTicket;
    p.build.clientVersion = c.version;
    // A new time for each case, so a timestamp left over from the previous preparation would show.
    // The reused and the fresh command are prepared at the same time and can be compared whole.
    p.clock.time += 10;
    reused.Retarget(c.from, c.frame);
    const BattleRpcRequest again = p.Prepare(reused);
    ConfirmRemotePushCommand fresh(c.from, c.frame);
    EXPECT_EQ(p.Prepare(fresh), again) << c.frame;
    // Relies on the line above having prepared the fresh command; before that its request would
    // not be filled in.
    EXPECT_EQ(reused.GetRpcRequest(), fresh.GetRpcRequest()) << c.frame;
    EXPECT_EQ(reused.GetRpcRequest().authenticationTicket, c.ticket);
    EXPECT_EQ(again.battleTicket, c.battleTicket);
  }
}

TEST(BattleCommandTest, EachPreparationCarriesItsOwnTimeAndTheLagFollowsTheLatest) {
  Prepared p;
  BattlePingCommand first;
  BattlePingCommand second;
  EXPECT_EQ(p.Prepare(first).timestamp, 1000);
  p.clock.time = 1500;
  EXPECT_EQ(p.Prepare(second).timestamp, 1500);
  p.clock.time = 2000;
  // Called directly, as the dependencies from the first preparation are still set. It restamps the
  // command at 2000.
  first.PrepareRpcRequest();  // a resend
  p.clock.time = 2030;
  std::vector<std::string> order;
  int64_t lag = -1;
  first.OnRpcResponded = [&](int32_t, const BattleRpcResponse&) { order.push_back("pushes"); };
  first.OnCommandResponded = [&](const BattleRpcResponse& r) {
    order.push_back("reply");
    EXPECT_EQ(r.serverTime, 77);
  };
  first.OnLagCalculated = [&](int64_t ms) {
    order.push_back("lag");
    lag = ms;
  };
  BattleRpcResponse body;
  body.serverTime = 77;
  net::rpc::RpcResponse reply;
  reply.responseBody = protobuf::MessageWriter::ToBytes(body);
  first.ReceivedResponseBody(reply);
  EXPECT_EQ(order, (std::vector<std::string>{"pushes", "reply", "lag"}));
  // 2030 - 2000 = 30: the lag counts from the resend. From the first preparation at 1000 it would
  // be 1030.
  EXPECT_EQ(lag, 30);
  // The reply's server time is also stored in the shared request time, not just passed to the
  // callback.
  EXPECT_EQ(p.requestTime.timestamp, 77);
}

TEST(BattleCommandTest, AnRpcErrorOrAnUnreadableReplyReachesTheFailurePath) {
  Prepared p;
  EndBattleCommand end(1);
  p.Prepare(end);
  int failed = 0;
  int responded = 0;
  int issues = 0;
  end.OnCommandFailed = [&] { ++failed; };
  end.OnCommandResponded = [&](const BattleRpcResponse&) { ++responded; };
  // The comparison adds 1 only for the expected code, so the total checks both the code and how
  // often the callback ran.
  end.OnNetworkIssue = [&](int32_t code, const std::string&) { issues += code == 40013; };
  net::rpc::RpcResponse error;
  error.error.emplace().code = 40013;
  end.ReceivedError(error);
  net::rpc::RpcResponse garbled;
  // Tag 0A announces a field of five bytes, but just one follows, so the body can't be parsed.
  garbled.responseBody = Bytes{0x0A, 0x05, 0x01};
  end.ReceivedResponseBody(garbled);
  // One failure comes from the RPC error and one from the unreadable body. Only the error raises a
  // network issue, and neither reaches the reply callback.
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(issues, 1);
  EXPECT_EQ(responded, 0);
}

}  // namespace
