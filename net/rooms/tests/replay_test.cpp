/*
 * Runs ReplayService and ReplayBrowser against a scripted backend and checks both what reaches the
 * callbacks and what was asked for. Replies are queued before the call that sends the request, and
 * PumpUntil then drives the rig until a callback has run. The bad-recording table skips the
 * backend and passes replies straight to the static handler. The browser test runs three
 * selections in a row, so its counts of shown lists and requests build on each other.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/common/compression.h"
#include "net/rooms/replay_service.h"
#include "net/rooms/testing/lobby_rig.h"
#include "proto/testing/meta_fixture.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using net::backend_testing::ScriptedReply;
using rooms::testing::LobbyRig;
using trelk::game::model::BattleReplayInfo;
using trelk::gameconfig::BattleModeType;
using trelk::model::BattleRecordingTO;

// Builds an equal value on each call, so one call can be packed and another's result compared with
// it.
BattleRecordingTO Recording() {
  BattleRecordingTO recording;
  recording.battleTO = trelk::game::proto::fixture::SmallBattle();
  recording.playerId = "p1";
  recording.playerLevel = 12;
  return recording;
}

protobuf::Bytes Gzip(const protobuf::Bytes& raw) { return common::Compression::Compress(raw); }

// The owner is derived from the replay id, so Info("r-1", 5) belongs to "owner-r-1" and a request
// that swapped the two ids would show.
BattleReplayInfo Info(const std::string& id, int64_t endTime, const std::string& node = "node-arena") {
  BattleReplayInfo info;
  info.replayId = id;
  info.playerId = "owner-" + id;
  info.battleEndTime = endTime;
  info.worldMapNodeId = node;
  return info;
}

TEST(ReplayServiceTest, ADownloadedRecordingComesBackEqual) {
  LobbyRig rig(false);
  ASSERT_TRUE(rig.Connect());
  const BattleRecordingTO uploaded = Recording();
  // The bytes the upload sends are the ones a download unpacks.
  RecordBattleCommand upload(uploaded);
  // This must run before the body is dereferenced below.
  upload.PrepareRpcRequest();
  tproto::ReqRecordBattle sent;
  protobuf::MessageReader::MergeFrom(sent, *upload.rpcRequest.requestBody);
  tproto::RespGetReplay reply;
  // The packed bytes are handed over as they are, so the comparison below covers the upload's
  // packing and the download's unpacking together.
  reply.recording = sent.recording;
  rig.f.backend.Script(GameRequestType::GetReplay, {ScriptedReply::AnswerWith(reply)});

  ReplayService service(*rig.f.service);
  std::optional<BattleRecordingTO> received;
  int failed = 0;
  service.GetReplay(Info("r-1", 5), [&](BattleRecordingTO r) { received = std::move(r); }, [&] { ++failed; });
  // Either callback ends the wait, so a failed download stops at the next assertion instead of
  // running out the pump.
  ASSERT_TRUE(rig.f.PumpUntil([&] { return received || failed > 0; }));
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, uploaded);
  EXPECT_EQ(failed, 0);
  const auto requests = rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::GetReplay));
  ASSERT_EQ(requests.size(), 1u);
  tproto::ReqGetReplay asked;
  protobuf::MessageReader::MergeFrom(asked, *requests[0].request.requestBody);
  EXPECT_EQ(asked.replayId, "r-1");
  EXPECT_EQ(asked.playerId, "owner-r-1");
}

// An absent recording is reported as a failure without an error in the log; the other cases expect
// exactly one.
struct FailCase {
  const char* name;
  std::optional<protobuf::Bytes> recording;
  bool receiverThrows;
  size_t errorsLogged;
};

TEST(ReplayServiceTest, EveryBadRecordingEndsInOneFailure) {
  const protobuf::Bytes good = Gzip(protobuf::MessageWriter::ToBytes(Recording()));
  // This is valid gzip around bytes that form no message: 0xff keeps a varint's continuation bit
  // set, so the first tag does not end.
  const protobuf::Bytes notARecording = Gzip(protobuf::Bytes(64, 0xff));
  // Unpacks to far more than the cap below from a few hundred bytes.
  const protobuf::Bytes bomb = Gzip(protobuf::Bytes(size_t{1} << 20, 0));
  const std::vector<FailCase> cases = {
      {"absent", std::nullopt, false, 0},
      {"not gzip", protobuf::Bytes{1, 2, 3, 4}, false, 1},
      {"beyond the cap", bomb, false, 1},
      {"not a recording", notARecording, false, 1},
      {"the receiver fails", good, true, 1},
  };
  for (const FailCase& c : cases) {
    // A fresh recorder per case keeps the error counts from adding up.
    shell_testing::LogRecorder log;
    tproto::RespGetReplay reply;
    reply.recording = c.recording;
    int received = 0;
    int failed = 0;
    ReplayService::OnGetReplayCommand(
        reply,
        [&](BattleRecordingTO) {
          ++received;
          if (c.receiverThrows) throw std::runtime_error("replay manager refused");
        },
        [&] { ++failed; }, 64 * 1024);
    // The failure callback is expected even after the receiver was called: when it throws, both
    // counts are 1.
    EXPECT_EQ(failed, 1) << c.name;
    EXPECT_EQ(received, c.receiverThrows ? 1 : 0) << c.name;
    EXPECT_EQ(log.sink->Count(common::LogLevel::Error), c.errorsLogged) << c.name;
    if (c.errorsLogged > 0) {
      EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "failed to load replay ")) << c.name;
    }
  }
  // The packed input is itself under the 65536-byte cap, so its size before unpacking cannot
  // explain the failure; unpacked it is 1048576 bytes, 16 times the cap.
  EXPECT_LT(bomb.size(), 64u * 1024u);
}

TEST(ReplayBrowserTest, ListsAreFiledByModeNewestFirst) {
  LobbyRig rig(false);
  ASSERT_TRUE(rig.Connect());
  auto browser = ReplayBrowser::Create(*rig.f.service, rig.f.context.client);
  EXPECT_EQ(browser->OfferedModes(), (std::vector<BattleModeType>{BattleModeType::DeathMatch, BattleModeType::Coop}));
  int shown = 0;
  browser->onShown = [&] { ++shown; };

  tproto::RespListRecentAllPlayersReplays deathmatch;
  // b and c tie at 3000, and the expected order c, b, a puts the one listed later first. A plain
  // stable sort by descending time would give b, c, a.
  deathmatch.replayInfos = {Info("a", 2000), Info("b", 3000), Info("c", 3000)};
  tproto::RespListRecentAllPlayersReplays unknownNode;
  unknownNode.replayInfos = {Info("x", 1, "node-gone"), Info("y", 2)};
  // The replies are used in order: the first answers DeathMatch, the second Coop.
  rig.f.backend.Script(GameRequestType::ListAllRecentPlayersReplays,
                       {ScriptedReply::AnswerWith(deathmatch), ScriptedReply::AnswerWith(unknownNode)});

  browser->Select(BattleModeType::DeathMatch);
  ASSERT_TRUE(rig.f.PumpUntil([&] { return shown == 1; }));
  ASSERT_NE(browser->Shown(), nullptr);
  std::vector<std::string> order;
  for (const auto& r : *browser->Shown()) order.push_back(*r.replayId);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  tproto::ReqListRecentAllPlayersReplays asked;
  protobuf::MessageReader::MergeFrom(
      asked, *rig.f.backend.RequestsOfType(static_cast<int32_t>(GameRequestType::ListAllRecentPlayersReplays))[0]
                  .request.requestBody);
  EXPECT_EQ(asked.maxNumberOfReplays, 10);
  EXPECT_EQ(asked.battleModeType, BattleModeType::DeathMatch);

  // A list whose first entry names an unknown node is treated as empty.
  browser->Select(BattleModeType::Coop);
  ASSERT_TRUE(rig.f.PumpUntil([&] { return shown == 2; }));
  // The second entry, y, is on a known node but does not save the list. Nothing is stored for Coop
  // either, so DeathMatch remains the single held list.
  EXPECT_EQ(browser->Shown(), nullptr);
  EXPECT_EQ(browser->lists.size(), 1u);

  // A held list comes back without a request.
  browser->Select(BattleModeType::DeathMatch);
  // Nothing is pumped after Select, so a held list has to be shown within the call itself.
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(browser->requests, 2);
  EXPECT_EQ(browser->Shown()->size(), 3u);
}

}  // namespace
