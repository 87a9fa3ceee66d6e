#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/rpc/gateway_codec.h"
#include "proto/testing/meta_fixture.h"

namespace {

using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
using protobuf::Bytes;

// Yields the bare characters, with neither length nor terminator, so callers write the protobuf
// tag and length bytes in front themselves.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Joins the parts in the order given, which lets an expected body alternate raw tag bytes with
// readable text.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One row of the table: how to build a command, and the request number and body the backend must
// then have received.
struct BytesCase {
  const char* family;
  // A factory rather than a finished command, so the command is built only when its row is run.
  std::function<std::shared_ptr<BackEndServiceCommand>()> make;
  // Kept as a plain number, so renumbering an enumerator makes the row fail instead of following
  // the change.
  int32_t type;
  std::optional<Bytes> body;  // none: no requestBody at all
};

// One case per family, as the backend received it.
TEST(CommandBytesTest, EachFamilySendsItsRequestTypeAndBody) {
  BackendFixture f;
  ASSERT_TRUE(f.StartAndConnect());
  // Bodies are protobuf fields: a tag byte is field number times 8 plus wire type, 0 for a varint
  // and 2 for length-prefixed data. For "slot-3", 0x12 is field 2 with wire type 2, and 0x06 is
  // the length of the text. Fields holding zero are omitted, so the leaderboard call (0, 50) sends
  // only 0x10 0x32, field 2 = 50. An int32 of -1 is sign-extended to 64 bits and takes ten bytes,
  // nine 0xff and a 0x01.
  const std::vector<BytesCase> cases = {
      {"lobby", [] { return std::make_shared<JoinLobbyCommand>("slot-3"); }, 4, Cat({{0x12, 0x06}, Text("slot-3")})},
      {"lobby without message", [] { return std::make_shared<LeaveLobbyCommand>(); }, 8, std::nullopt},
      {"battle", [] { return std::make_shared<GetBattleCommand>("tk"); }, 5, Cat({{0x0a, 0x02}, Text("tk")})},
      {"room",
       [] { return std::make_shared<CreatePrivateRoomCommand>(tproto::PrivateRoomType::Ranked, "node", "lvl"); }, 58,
       Cat({{0x0a, 0x04}, Text("node"), {0x10, 0x01, 0x1a, 0x03}, Text("lvl")})},
      {"room update", [] { return std::make_shared<UpdatePrivateRoomCommand>("room", true); }, 62,
       Cat({{0x0a, 0x04}, Text("room"), {0x10, 0x01}})},
      {"shop", [] { return std::make_shared<BuyReviveCommand>(5, Currencies{}, Currencies{}); }, 53, Bytes{0x08, 0x05}},
      {"gacha", [] { return std::make_shared<PlayGatchaCommand>("g", std::nullopt, "n"); }, 16,
       Cat({{0x0a, 0x01}, Text("g"), {0x1a, 0x01}, Text("n")})},
      {"player", [] { return std::make_shared<GetPlayerDetailsCommand>("p9"); }, 51, Cat({{0x0a, 0x02}, Text("p9")})},
      {"leaderboard", [] { return std::make_shared<GetLeagueLeaderboardCommand>(0, 50); }, 63, Bytes{0x10, 0x32}},
      {"empty request", [] { return std::make_shared<GetHallOfFameCommand>(); }, 17, Bytes{}},
      {"chat", [] { return std::make_shared<SendBattleChatMessageCommand>("r1", "hey"); }, 42,
       Cat({{0x0a, 0x03}, Text("hey"), {0x12, 0x02}, Text("r1")})},
      {"friends", [] { return std::make_shared<GetFriendsCommand>(20, 10); }, 64, Bytes{0x08, 0x14, 0x10, 0x0a}},
      {"alliance admin", [] { return std::make_shared<RemoveAllianceMemberCommand>("m1"); }, 30,
       Cat({{0x0a, 0x02}, Text("m1")})},
      // The search bounds are -1: present on the wire, no location.
      {"alliance", [] { return std::make_shared<SearchAlliancesCommand>("Ab", -1, -1, -1, std::nullopt); }, 29,
       Cat({{0x0a, 0x02}, Text("Ab"), {0x18, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01},
            {0x20, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01},
            {0x28, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}})},
      {"replay",
       [] {
         // Expected as 0x08 0x0a, field 1 = 10, followed by 0x18 0x03, field 3 = 3 for Survive.
         return std::make_shared<ListRecentAllPlayersReplaysCommand>(10, trelk::gameconfig::BattleModeType::Survive);
       },
       56, Bytes{0x08, 0x0a, 0x18, 0x03}},
  };
  for (const BytesCase& c : cases) {
    // The fixture is shared by all rows and its request list keeps growing, so each row checks for
    // exactly one more entry than before.
    const size_t before = f.backend.Requests().size();
    ASSERT_TRUE(f.Run(c.make())) << c.family;
    // A local copy of the list, which keeps the reference to its last element valid for the checks
    // below.
    const auto requests = f.backend.Requests();
    ASSERT_EQ(requests.size(), before + 1) << c.family;
    const auto& sent = requests.back();
    EXPECT_EQ(sent.request.requestType, c.type) << c.family;
    EXPECT_EQ(sent.gateway.service, "gameservice") << c.family;
    // Compares optionals, so a missing body and an empty one differ: leaving the lobby must send
    // no body, while the hall of fame request must send one of zero bytes.
    EXPECT_EQ(sent.request.requestBody, c.body) << c.family;
    EXPECT_TRUE(sent.headers.has_value()) << c.family;
  }
}

// Checks the body without a backend: the command is only prepared, then its request is parsed back
// and the recording unpacked.
TEST(CommandBytesTest, RecordBattleSendsTheRecordingGzipped) {
  trelk::model::BattleRecordingTO recording;
  recording.battleTO = trelk::game::proto::fixture::SmallBattle();
  recording.playerId = "p1";
  recording.playerLevel = 12;
  RecordBattleCommand command(recording);
  // Fills rpcRequest; the body read below does not come from the constructor alone but from this
  // step.
  command.PrepareRpcRequest();
  tproto::ReqRecordBattle sent;
  protobuf::MessageReader::MergeFrom(sent, *command.rpcRequest.requestBody);
  ASSERT_TRUE(sent.recording.has_value());
  // Stops the test before the two index reads below if the recording is too short for them.
  ASSERT_GE(sent.recording->size(), 2u);
  // 0x1f 0x8b are the two bytes that open every gzip stream.
  EXPECT_EQ((*sent.recording)[0], 0x1f);
  EXPECT_EQ((*sent.recording)[1], 0x8b);
  // Compares the unpacked bytes, not the packed ones, because compressed output may differ between
  // zlib builds or levels while the content stays equal.
  EXPECT_EQ(net::rpc::Compression::Decompress(*sent.recording), protobuf::MessageWriter::ToBytes(recording));
}

TEST(CommandRepliesTest, RepliesReachTheCallbacksAsTheirCallersNeedThem) {
  BackendFixture f;
  ASSERT_TRUE(f.StartAndConnect());
  tproto::RespSendAllianceMessage alliance;
  alliance.timeOfSending = 77;
  alliance.notificationId = "n5";
  // Scripted before the command runs, because the reply has to be waiting when the request
  // arrives.
  f.backend.Script(GameRequestType::SendAllianceMessage, {ScriptedReply::AnswerWith(alliance)});
  auto send = std::make_shared<SendAllianceMessageCommand>("hello");
  std::pair<int64_t, OptText> got;
  // The callback gets two values taken out of the reply, not the reply message itself, so the test
  // gathers them in a pair.
  send->OnResponded = [&](int64_t t, const OptText& id) { got = {t, id}; };
  ASSERT_TRUE(f.Run(send));
  EXPECT_EQ(got, (std::pair<int64_t, OptText>{77, "n5"}));
  // The sent text must still be readable from the command after the reply has arrived.
  EXPECT_EQ(send->GetMessage(), "hello");

  // A reply without body: the room's callback is skipped, the revive's runs.
  f.backend.Script(GameRequestType::CreatePrivateRoom, {ScriptedReply::Answer(std::nullopt)});
  auto room = std::make_shared<CreatePrivateRoomCommand>(tproto::PrivateRoomType::Friendly, "n", "l");
  bool roomCalled = false;
  room->OnResponded = [&](const tproto::RespCreatePrivateRoom&) { roomCalled = true; };
  ASSERT_TRUE(f.Run(room));
  EXPECT_FALSE(roomCalled);
  f.backend.Script(GameRequestType::BuyRevive, {ScriptedReply::Answer(std::nullopt)});
  auto revive = std::make_shared<BuyReviveCommand>(1, Currencies{}, Currencies{});
  int reviveCalls = 0;
  revive->OnResponded = [&](const tproto::RespBuyRevive&) { ++reviveCalls; };
  // The same command object is run twice although one reply was scripted; both runs must reach the
  // callback, so a finished command has to be usable again.
  ASSERT_TRUE(f.Run(revive));
  ASSERT_TRUE(f.Run(revive));
  EXPECT_EQ(reviveCalls, 2);

  // The battle ticket of a created battle becomes the current one.
  tproto::RespCreateBattle created;
  created.battleTicket = "bt-1";
  f.backend.Script(GameRequestType::CreateBattle, {ScriptedReply::AnswerWith(created)});
  // The test keeps no pointer to this command and sets no callback: the ticket must reach the
  // shared context through the command's own reply handling.
  ASSERT_TRUE(f.Run(std::make_shared<CreateBattleCommand>(trelk::game::proto::fixture::SmallBattle())));
  EXPECT_EQ(f.context.tickets.battleTicket, "bt-1");

  // A body that is no reply of the command fails it like an error reply.
  f.backend.Script(GameRequestType::GetFriendsInfo, {ScriptedReply::Answer(Bytes{0x0a, 0x7f})});
  auto friends = std::make_shared<GetFriendsCommand>(0, 10);
  bool listed = false;
  // Starts empty, and an empty optional equals no number, so the last check also fails if OnFailed
  // never runs.
  std::optional<int32_t> failure;
  friends->OnResponded = [&](const std::vector<trelk::game::model::PlayerInfoTO>&) { listed = true; };
  friends->OnFailed = [&](const net::rpc::RpcResponse& r) { failure = r.error->code; };
  // Run reports true here even though the command fails, so its result means that the command
  // finished, not that it succeeded.
  ASSERT_TRUE(f.Run(friends));
  EXPECT_FALSE(listed);
  EXPECT_EQ(failure, kLocalErrorMalformedReply);
}

// The id is built from the index, so different indexes give different friends and equal indexes
// repeat the same one.
trelk::game::model::PlayerInfoTO Friend(int i) {
  trelk::game::model::PlayerInfoTO info;
  info.playerId = "f" + std::to_string(i);
  return info;
}

// Covers the indexes from `from` up to but not including from + n; n = 0 gives the empty page that
// ends a listing.
tproto::RespGetFriendsInfo Page(int from, int n) {
  tproto::RespGetFriendsInfo page;
  for (int i = from; i < from + n; ++i) page.friendsInfo.push_back(Friend(i));
  return page;
}

TEST(FriendsPagingTest, AFullPageAsksForTheNextFromTheNewCount) {
  BackendFixture f;
  ASSERT_TRUE(f.StartAndConnect());
  // Exactly two full pages: one more request finds the empty page.
  f.backend.Script(GameRequestType::GetFriendsInfo, {ScriptedReply::AnswerWith(Page(0, 3)),
                                                     ScriptedReply::AnswerWith(Page(3, 3)),
                                                     ScriptedReply::AnswerWith(Page(6, 0))});
  // Set only by the final callback, so it doubles as the signal to stop pumping.
  std::optional<size_t> total;
  int pages = 0;
  // Starts with a page size of 3. The first callback runs once per page, the second once at the
  // end with everything collected.
  FriendsPager::Start(
      *f.service, 3, [&](const FriendsPager::Infos&) { ++pages; },
      [&](const FriendsPager::Infos& all) { total = all.size(); });
  ASSERT_TRUE(f.PumpUntil([&] { return total.has_value(); }));
  EXPECT_EQ(*total, 6u);
  // The empty last page is reported to the page callback as well, hence three calls for two pages
  // with friends.
  EXPECT_EQ(pages, 3);
  // 64 is the request number of the friends listing, as in the numbering table further down.
  const auto sent = f.backend.RequestsOfType(64);
  ASSERT_EQ(sent.size(), 3u);
  // Field 1 is the start index and field 2 the page size. The starts are 0, 3 and 6; the first is
  // zero and therefore absent from the bytes.
  const std::vector<Bytes> bodies = {Bytes{0x10, 0x03}, Bytes{0x08, 0x03, 0x10, 0x03}, Bytes{0x08, 0x06, 0x10, 0x03}};
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].request.requestBody, bodies[i]) << i;

  // A page size of 0 would page for ever: nothing is sent.
  bool done = false;
  // The final callback must run before Start returns, with an empty list, since no frame is pumped
  // before the check. The page callback is left empty, which the pager has to accept.
  FriendsPager::Start(*f.service, 0, {}, [&](const FriendsPager::Infos& all) { done = all.empty(); });
  EXPECT_TRUE(done);
  // Gives a request queued for a later frame the chance to go out, so that the unchanged count of
  // 3 means something.
  f.Frames(3);
  EXPECT_EQ(f.backend.RequestsOfType(64).size(), 3u);
}

// Answers every friends page inside ExecuteCmd, as the offline backend does.
class AtOnceFriends final : public GameRpcService {
 public:
  // Takes a function that makes the page for a given start index and size, so each test decides
  // how the listing behaves.
  explicit AtOnceFriends(std::function<tproto::RespGetFriendsInfo(int32_t start, int32_t size)> page)
      : page_(std::move(page)) {}
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  // Calls the command's callback before returning. A pager that requested the next page from
  // inside that callback would re-enter this method, and the depth counter would rise above 1.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override {
    auto* friends = dynamic_cast<GetFriendsCommand*>(command.get());
    // Commands other than the friends listing are dropped without a reply and are not counted.
    if (friends == nullptr) return;
    ++requests;
    ++depth_;
    // Recorded on the way in, before the callback, because depth_ is back to its old value by the
    // time the call returns.
    deepest = std::max(deepest, depth_);
    friends->OnResponded(page_(friends->request.startIndex, friends->request.numOfFriends).friendsInfo);
    --depth_;
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  int requests = 0;
  // Highest number of ExecuteCmd calls open at once; 1 means that no request was made from within
  // a reply.
  int deepest = 0;

 private:
  std::function<tproto::RespGetFriendsInfo(int32_t, int32_t)> page_;
  // Number of ExecuteCmd calls currently open, raised before the callback and lowered after it.
  int depth_ = 0;
};

TEST(FriendsPagingTest, ABackendAnsweringAtOnceNeitherNestsPagesNorRepeatsFriends) {
  // The same full page whatever is asked: the second brings nobody new.
  AtOnceFriends repeating([](int32_t, int32_t size) { return Page(0, size); });
  std::optional<size_t> total;
  // Both requests, for starts 0 and 5, get f0 to f4. The second page is full yet adds no one, and
  // that must end the listing, or it would go on without end.
  FriendsPager::Start(repeating, 5, {}, [&](const FriendsPager::Infos& all) { total = all.size(); });
  // Checked without pumping: with a service that answers at once, the whole listing has to be
  // finished when Start returns.
  ASSERT_TRUE(total.has_value());
  EXPECT_EQ(*total, 5u);
  EXPECT_EQ(repeating.requests, 2);

  // Thousands of one-friend pages come one after another, never inside
  // each other.
  AtOnceFriends many([](int32_t start, int32_t size) { return Page(start, start < 3000 ? size : 0); });
  // Clears the 5 of the first listing, so the next check cannot pass on an old value.
  total.reset();
  FriendsPager::Start(many, 1, {}, [&](const FriendsPager::Infos& all) { total = all.size(); });
  ASSERT_TRUE(total.has_value());
  EXPECT_EQ(*total, 3000u);
  // Starts 0 to 2999 bring one friend each, and start 3000 brings the empty page: 3000 + 1
  // requests.
  EXPECT_EQ(many.requests, 3001);
  // Nested pages would put thousands of calls on the stack, so the pager has to return from one
  // reply before it sends the next request.
  EXPECT_EQ(many.deepest, 1);
}

// Every command class against the request type numbering.
TEST(GameRequestTypeTest, EveryCommandSendsItsNumber) {
  using T = std::shared_ptr<BackEndServiceCommand>;
  // The number must not depend on the arguments, so most commands are built with empty optionals
  // or zeros. A new command class needs a row here, since nothing collects the classes by itself.
  const std::vector<std::pair<T, int32_t>> commands = {
      {std::make_shared<PollCommand>(), 1},
      {std::make_shared<JoinLobbyCommand>(std::nullopt), 4},
      {std::make_shared<GetBattleCommand>(std::nullopt), 5},
      {std::make_shared<VerifyBattleResultCommand>(std::nullopt, std::nullopt, std::nullopt, std::nullopt), 6},
      {std::make_shared<UpdateLobbyCommand>(std::nullopt), 7},
      {std::make_shared<LeaveLobbyCommand>(), 8},
      {std::make_shared<PlayGatchaCommand>(std::nullopt, std::nullopt, std::nullopt), 16},
      {std::make_shared<GetHallOfFameCommand>(), 17},
      {std::make_shared<RecordBattleCommand>(trelk::model::BattleRecordingTO{}), 20},
      {std::make_shared<CreateBattleCommand>(std::nullopt), 21},
      {std::make_shared<BattleReadyCommand>(std::nullopt, std::nullopt), 22},
      {std::make_shared<GetReplayCommand>(std::nullopt, std::nullopt), 23},
      {std::make_shared<ListReplaysCommand>(std::nullopt, std::nullopt), 24},
      {std::make_shared<CreateAllianceCommand>(std::nullopt, std::nullopt, std::nullopt,
                                               trelk::game::model::AllianceType::Open, std::nullopt, 0, Currencies{},
                                               Currencies{}),
       25},
      {std::make_shared<JoinAllianceCommand>(std::nullopt), 26},
      {std::make_shared<LeaveAllianceCommand>(std::nullopt), 27},
      {std::make_shared<SearchAlliancesCommand>(std::nullopt, -1, -1, -1, std::nullopt), 29},
      {std::make_shared<UpdateAllianceCommand>(std::nullopt, std::nullopt, std::nullopt,
                                               trelk::game::model::AllianceType::Open, std::nullopt, 0),
       57},
      {std::make_shared<RemoveAllianceMemberCommand>(std::nullopt), 30},
      {std::make_shared<PromoteAllianceMemberCommand>(std::nullopt), 31},
      {std::make_shared<DemoteAllianceMemberCommand>(std::nullopt), 32},
      {std::make_shared<TransferAllianceOwnerCommand>(std::nullopt), 33},
      {std::make_shared<RequestJoinPrivateAllianceCommand>(std::nullopt), 34},
      {std::make_shared<CancelJoinPrivateAllianceRequest>(), 35},
      {std::make_shared<AcceptJoinAllianceRequestCommand>(std::nullopt), 36},
      {std::make_shared<VerifySinglePlayerBattleResultCommand>(std::nullopt, std::nullopt, std::nullopt, std::nullopt),
       37},
      {std::make_shared<ProcessInAppPurchaseCommand>(std::nullopt, Currencies{}, Currencies{}, std::nullopt,
                                                     std::nullopt),
       39},
      {std::make_shared<SendGlobalChatMessageCommand>(std::nullopt), 41},
      {std::make_shared<SendBattleChatMessageCommand>(std::nullopt, std::nullopt), 42},
      {std::make_shared<GetPlayerInfosCommand>(std::vector<std::string>{}), 45},
      {std::make_shared<ResetBattleModeCommand>(std::nullopt, Currencies{}, Currencies{}), 47},
      {std::make_shared<SendAllianceMessageCommand>(std::nullopt), 48},
      {std::make_shared<GetGlobalBestTrophyLeaderBoardCommand>(), 50},
      {std::make_shared<GetPlayerDetailsCommand>("p"), 51},
      {std::make_shared<AddCurrencyBoostCommand>(std::nullopt, Currencies{}, Currencies{}), 52},
      {std::make_shared<BuyReviveCommand>(0, Currencies{}, Currencies{}), 53},
      {std::make_shared<GetAlliancesLeaderboardCommand>(), 54},
      {std::make_shared<ListRecentAllPlayersReplaysCommand>(0, trelk::gameconfig::BattleModeType::PvELevel), 56},
      {std::make_shared<CreatePrivateRoomCommand>(tproto::PrivateRoomType::Friendly, std::nullopt, std::nullopt), 58},
      {std::make_shared<JoinPrivateRoomCommand>(std::nullopt), 59},
      {std::make_shared<KickMemberFromPrivateRoomCommand>(std::nullopt, std::nullopt), 60},
      {std::make_shared<LeavePrivateRoomCommand>(std::nullopt, std::nullopt), 61},
      {std::make_shared<UpdatePrivateRoomCommand>(std::nullopt, false), 62},
      {std::make_shared<GetLeagueLeaderboardCommand>(0, 0), 63},
      {std::make_shared<GetFriendsCommand>(0, 0), 64},
  };
  for (const auto& [command, number] : commands) {
    EXPECT_EQ(command->RpcType(), number);
    EXPECT_EQ(command->ServiceName(), "gameservice");
    // These commands all report -1; GetAllianceCommand, checked after the loop, lets its caller
    // choose the value.
    EXPECT_EQ(command->WaitTime(), -1);
    // Each of them must also implement the audit interface, which a cast from the base pointer
    // reveals at run time.
    EXPECT_EQ(dynamic_cast<net::rpc::IRpcWithAuditsCommand*>(command.get()) != nullptr, true);
    // The number names the value of the same name in the numbering.
    EXPECT_FALSE(common::FindName(static_cast<GameRequestType>(number)).empty()) << number;
  }
  GetAllianceCommand get("al-1", true, -1);
  EXPECT_EQ(get.RpcType(), 28);
  EXPECT_EQ(get.WaitTime(), -1);
  // The third constructor argument is returned as the wait time: -1 gives -1 above and 10 gives 10
  // here.
  EXPECT_EQ(GetAllianceCommand("al-1", true, 10).WaitTime(), 10);
  EXPECT_EQ(get.GetAllianceId(), "al-1");
  EXPECT_TRUE(get.IsGetWithMemebers());
  // The numbers the table leaves undefined name nothing.
  std::vector<int32_t> undefined = {2, 40, 46, 201};
  for (int32_t n = 9; n <= 15; ++n) undefined.push_back(n);
  for (int32_t n = 65; n <= 199; ++n) undefined.push_back(n);
  for (int32_t n : undefined) EXPECT_TRUE(common::FindName(static_cast<GameRequestType>(n)).empty()) << n;
  EXPECT_EQ(common::NameOf(GameRequestType::AttachGameCenterLogin), "AttachGameCenterLogin");
  // This number and the two below belong to no command in the table, so they are pinned directly
  // on the enumerators.
  EXPECT_EQ(static_cast<int32_t>(GameRequestType::Login), 200);
  EXPECT_EQ(static_cast<int32_t>(GameRequestType::CompletePassiveTutorialStage), 55);
  EXPECT_EQ(static_cast<int32_t>(GameRequestType::ChangeAllianceIcon), 49);
}

}  // namespace

namespace {

using trelk::game::proto::RespHeaders;

// One row: what to add to a header, the limits to read it with and how many entries of each kind
// must remain.
struct HeaderCapsCase {
  const char* name;
  // Runs after the server time, player and configuration have been set, and adds only list
  // entries.
  std::function<void(RespHeaders&)> fill;
  // Empty braces mean the default limits. The rows pin these down as 256 notifications and feed
  // entries together (200 + 56), 512 chat lines together (300 + 212) and 256 refused changes.
  ReplyHeaderLimits limits;
  // Kept: notifications, alliance feed, global chat, battle chat, refused changes.
  std::vector<size_t> kept;
};

trelk::game::model::NotificationTO Note(int i) {
  trelk::game::model::NotificationTO n;
  n.notificationId = "n" + std::to_string(i);
  return n;
}

trelk::game::model::ChatMessageTO Line(int i) {
  trelk::game::model::ChatMessageTO l;
  l.text = "line " + std::to_string(i);
  return l;
}

// Changes the byte limit alone; the entry counts keep their defaults, so the byte limit is what
// takes effect in a short header.
ReplyHeaderLimits BytesCap(size_t bytes) {
  ReplyHeaderLimits l;
  l.maxHeaderBytes = bytes;
  return l;
}

// Entries over a cap are left out in wire order; the server time, the
// player and the configuration news always stay.
TEST(ReplyHeaderCapsTest, EntriesOverTheCapsAreLeftOutAndTheRestIsRead) {
  const std::vector<HeaderCapsCase> cases = {
      {"within the caps",
       [](RespHeaders& h) {
         for (int i = 0; i < 3; ++i) h.notifications.push_back(Note(i));
         h.newGlobalChatMessages = {Line(0)};
         h.unappliedChanges = {"SaveDeck"};
       },
       {}, {3, 0, 1, 0, 1}},
      {"notifications",
       [](RespHeaders& h) {
         for (int i = 0; i < 300; ++i) h.notifications.push_back(Note(i));
       },
       {}, {256, 0, 0, 0, 0}},
      {"notifications and the feed share their cap",
       [](RespHeaders& h) {
         // 200 notifications leave 56 of the 256 shared places, so the feed keeps 56 of its 100
         // entries.
         for (int i = 0; i < 200; ++i) h.notifications.push_back(Note(i));
         for (int i = 0; i < 100; ++i) h.allianceNotifications.emplace_back().notificationId = std::to_string(i);
       },
       {}, {200, 56, 0, 0, 0}},
      {"chat lines of both rooms share theirs",
       [](RespHeaders& h) {
         // The global lines take 300 of the 512 shared places, leaving 212 for the battle lines.
         for (int i = 0; i < 300; ++i) h.newGlobalChatMessages.push_back(Line(i));
         for (int i = 0; i < 300; ++i) h.newBattleChatMessages.push_back(Line(i));
       },
       {}, {0, 0, 300, 212, 0}},
      {"refused changes",
       [](RespHeaders& h) {
         for (int i = 0; i < 300; ++i) h.unappliedChanges.push_back("c" + std::to_string(i));
       },
       {}, {0, 0, 0, 0, 256}},
      // Each notification takes 6 bytes on the wire ("n0".."n9" in a 4-byte body).
      {"the bytes of the entries",
       [](RespHeaders& h) {
         // Indexes stay below 10 to keep the sizes equal. Five entries of 6 bytes fill the limit
         // of 30 exactly, so an entry that just reaches it is kept, and the chat line finds no
         // room. The player and configuration are not charged against this limit.
         for (int i = 0; i < 10; ++i) h.notifications.push_back(Note(i));
         h.newGlobalChatMessages = {Line(0)};
       },
       BytesCap(30), {5, 0, 0, 0, 0}},
  };
  for (const HeaderCapsCase& c : cases) {
    // Adds the row's name to any failure message below, including those from inside the loops.
    SCOPED_TRACE(c.name);
    RespHeaders sent;
    sent.serverTime = 1'700'000'000'123;
    sent.player.emplace().profile.emplace().playerName = "Ada";
    sent.gameConfigInfo.emplace().version = "58";
    c.fill(sent);
    // Goes through real wire bytes, because the limits apply while the header is being read, not
    // to a finished message.
    const std::optional<RespHeaders> read =
        BackEndServiceCommand::ReadHeader(protobuf::MessageWriter::ToBytes(sent), c.limits);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->serverTime, sent.serverTime);
    // Both levels are optional and are dereferenced next, so the row must stop here if either is
    // missing.
    ASSERT_TRUE(read->player && read->player->profile);
    EXPECT_EQ(read->player->profile->playerName, "Ada");
    ASSERT_TRUE(read->gameConfigInfo);
    EXPECT_EQ(read->gameConfigInfo->version, "58");
    // The sizes are listed in the same order as the numbers in kept.
    EXPECT_EQ((std::vector<size_t>{read->notifications.size(), read->allianceNotifications.size(),
                                   read->newGlobalChatMessages.size(), read->newBattleChatMessages.size(),
                                   read->unappliedChanges.size()}),
              c.kept);
    // The first entries stay, in order.
    for (size_t i = 0; i < read->notifications.size(); ++i) EXPECT_EQ(read->notifications[i], sent.notifications[i]);
    // Counts alone would not show which lines were dropped; comparing by index proves that the
    // kept ones are the front of the list.
    for (size_t i = 0; i < read->newBattleChatMessages.size(); ++i) {
      EXPECT_EQ(read->newBattleChatMessages[i], sent.newBattleChatMessages[i]);
    }
  }
  // A header that is no message is refused whole.
  EXPECT_FALSE(BackEndServiceCommand::ReadHeader(Bytes{0x12, 0xff, 0xff, 0xff, 0xff, 0x0f, 0x01}, {}).has_value());
}

}  // namespace
