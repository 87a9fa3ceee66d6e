// The social flows against the scripted backend behind the loopback TLS
// gateway: what the client sends, byte for byte, and what the replies change.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/backend/testing/scripted_backend.h"
#include "net/social/alliance_feed.h"
#include "net/social/chat.h"
#include "net/social/social_screens.h"
#include "net/social/testing/recording_social_ui.h"
#include "net/social/testing/social_fixture.h"

namespace {

using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
using protobuf::Bytes;
using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::AllianceRole;
using trelk::game::model::ChatMessageTO;
using trelk::game::model::Currency;

// The id is held both on the alliance and in its core, and both are filled alike.
trelk::game::model::AllianceTO Alliance(const std::string& id) {
  trelk::game::model::AllianceTO a;
  a.id = id;
  a.coreInfo.GetOrCreate().id = id;
  a.coreInfo->name = "The " + id;
  return a;
}

AllianceNotificationTO JoinEntry(const std::string& id, int64_t time, const std::string& player) {
  AllianceNotificationTO e;
  e.notificationType = AllianceNotificationType::JoinAlliance;
  e.notificationId = id;
  e.timeSent = time;
  e.joinAllianceMessageNotificationTO.GetOrCreate().playerId = player;
  return e;
}

AllianceNotificationTO ChatEntry(const std::string& id, int64_t time, const std::string& sender,
                                 const std::string& text) {
  // One time serves both the entry and the chat line inside it, so the two cannot disagree.
  AllianceNotificationTO e;
  e.notificationType = AllianceNotificationType::MessageAlliance;
  e.notificationId = id;
  e.timeSent = time;
  auto& line = e.messageAllianceNotificationTO.GetOrCreate().message.GetOrCreate();
  line.senderId = sender;
  line.timeOfSending = time;
  line.text = text;
  return e;
}

ScriptedReply WithHeader(ScriptedReply reply, trelk::game::proto::RespHeaders headers) {
  reply.headers = std::move(headers);
  return reply;
}

// A running session, a configuration, a local player with 600 premium, and
// the feed's handlers registered as the client registers them.
struct Session {
  // The configuration is set before the player and the listeners, and the listeners capture this,
  // so a Session must stay where it was built.
  Session() : config(social_testing::SocialConfig()) {
    f.context.client.SetGameConfig(&config);
    trelk::game::model::PlayerTO p;
    p.playerId = "me";
    auto& core = p.coreInfo.GetOrCreate();
    core.currencies.Add("Coins", Currency("Coins", 40));
    core.currencies.Add("Premium", Currency("Premium", 600));
    f.context.client.profile.SetPlayer(std::move(p));
    // These are the types that reach the profile's feed. An entry of another type is kept in the
    // notification store but has no listener to add it, which the test of large feeds relies on.
    for (auto type : {AllianceNotificationType::JoinAlliance, AllianceNotificationType::LeaveAlliance,
                      AllianceNotificationType::MessageAlliance, AllianceNotificationType::PrivateBattleRequest,
                      AllianceNotificationType::AllianceReplay}) {
      f.context.notifications.AddReceiveListener(type, [this](const AllianceNotificationTO& entry) {
        AddAllianceNotification(Profile(), entry);
      });
    }
  }
  UserProfile& Profile() { return f.context.client.profile; }
  trelk::game::model::PlayerCoreTO& Core() { return *Profile().player->coreInfo; }
  // Each call gives a new handler over the same client and service, so views made from separate
  // calls still share one player.
  SocialLogicHandler Logic() { return SocialLogicHandler(f.context.client, *f.service); }

  BackendFixture f;
  trelk::gameconfig::GameConfig config;
};

TEST(SocialFlowsTest, AnAllianceIsCreatedLeftJoinedAndLeftAgain) {
  Session s;
  ASSERT_TRUE(s.f.StartAndConnect());
  SocialLogicHandler logic = s.Logic();

  tproto::RespCreateAlliance created;
  created.alliance = Alliance("al-1");
  // Replies are scripted before the action that needs them, so the backend has its answer ready
  // when the request arrives.
  s.f.backend.Script(GameRequestType::CreateAlliance, {ScriptedReply::AnswerWith(created)});
  SocialLogicHandler::AllianceFields fields;
  fields.name = "Wolves";
  fields.description = "we hunt";
  fields.badgeId = "b3";
  fields.requiredTrophies = 200;
  std::optional<tproto::CreateAllianceStatus> status;
  // The configured price is 500, so 600 premium falls to 100. The callback does no more than note
  // the status, which the pump below waits for.
  ASSERT_TRUE(logic.CreateAlliance(fields, s.Profile(), [&](const tproto::RespCreateAlliance& r) { status = r.status; }));
  // Paid at once, before any reply.
  EXPECT_EQ(s.Core().currencies.Find("Premium")->amount, 100);
  ASSERT_TRUE(s.f.PumpUntil([&] { return status.has_value(); }));
  tproto::ReqCreateAlliance expected;
  expected.name = "Wolves";
  expected.description = "we hunt";
  expected.badgeId = "b3";
  expected.requiredTrophies = 200;
  // Both lists name every currency held, including the 40 coins that the purchase does not touch.
  expected.currenciesBefore = {Currency("Coins", 40), Currency("Premium", 600)};
  expected.currenciesAfter = {Currency("Coins", 40), Currency("Premium", 100)};
  auto sent = s.f.backend.RequestsOfType(25);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.requestBody, protobuf::MessageWriter::ToBytes(expected));
  EXPECT_EQ(sent[0].gateway.service, "gameservice");
  EXPECT_EQ(s.Core().allianceId, "al-1");
  EXPECT_EQ(s.Core().allianceRole, AllianceRole::Owner);

  RecordingSocialUi ui;
  auto screen = AllianceScreen::Create(logic, ui);
  s.f.backend.Script(GameRequestType::LeaveAlliance, {ScriptedReply::AnswerWith(tproto::RespLeaveAlliance{})});
  screen->Leave("al-1");
  // The id goes away when the reply is applied, not when Leave is called, so its absence is the
  // sign that the flow has finished.
  ASSERT_TRUE(s.f.PumpUntil([&] { return !s.Core().allianceId; }));
  tproto::ReqLeaveAlliance leave;
  leave.id = "al-1";
  EXPECT_EQ(s.f.backend.RequestsOfType(27).at(0).request.requestBody, protobuf::MessageWriter::ToBytes(leave));
  // Leaving puts the role back to Member; a stale Owner would otherwise be carried into the next
  // alliance.
  EXPECT_EQ(s.Core().allianceRole, AllianceRole::Member);
  EXPECT_FALSE(s.Profile().player->playerAlliance);

  // The join reply's header brings the feed's join line before the reply
  // itself is read.
  tproto::RespJoinAlliance joined;
  joined.alliance = Alliance("al-2");
  trelk::game::proto::RespHeaders header;
  header.allianceNotifications = {JoinEntry("j-1", 70, "me")};
  s.f.backend.Script(GameRequestType::JoinAlliance, {WithHeader(ScriptedReply::AnswerWith(joined), header)});
  // The same join line is set up for a later poll, to be brought once more after the player has
  // left.
  s.f.backend.Script(GameRequestType::Poll, {WithHeader(ScriptedReply::Answer(), header)});
  screen->Join("al-2");
  ASSERT_TRUE(s.f.PumpUntil([&] { return s.Core().allianceId.has_value(); }));
  EXPECT_EQ(s.Core().allianceId, "al-2");
  EXPECT_EQ(s.Core().allianceRole, AllianceRole::Member);
  // The line came with the header, ahead of the reply that sets the alliance, so a count of 1 also
  // shows that taking the new alliance does not empty the feed.
  EXPECT_EQ(s.Profile().GetAllianceNotifications().size(), 1u);
  EXPECT_EQ(ui.calls.back(), "alliance al-2");

  s.f.backend.Script(GameRequestType::LeaveAlliance, {ScriptedReply::AnswerWith(tproto::RespLeaveAlliance{})});
  screen->Leave("al-2");
  ASSERT_TRUE(s.f.PumpUntil([&] { return !s.Core().allianceId; }));
  EXPECT_TRUE(s.Profile().GetAllianceNotifications().empty());
  // The store still knows the join line: the same version is not handed on again.
  ASSERT_TRUE(s.f.Run(std::make_shared<PollCommand>()));
  EXPECT_TRUE(s.Profile().GetAllianceNotifications().empty());
  // Leaving cleared the profile's feed but not the store, which still holds the one entry and
  // recognises it when the poll brings it again.
  EXPECT_EQ(s.f.context.notifications.allianceNotifications.size(), 1u);
}

TEST(SocialFlowsTest, AGlobalChatLineIsEchoedAndTheBackendsCopyLandsOnItsRow) {
  Session s;
  ASSERT_TRUE(s.f.StartAndConnect());
  RecordingSocialUi ui;
  auto view = ChatView::Create(s.Logic(), ui, s.f.context.deviceClock, "@global");

  // A row's key is the sender's id followed by the time of sending. The backend's time differs
  // from the device's, so the echoed row has to move to a new key when the reply arrives.
  const int64_t stamped = 1'700'000'000'123;
  tproto::RespSendGlobalChatMessage reply;
  reply.timeOfSending = stamped;
  trelk::game::proto::RespHeaders header;
  ChatMessageTO copy;
  copy.senderId = "me";
  copy.roomId = "@global";
  copy.timeOfSending = stamped;
  copy.text = "  hello  ";
  header.newGlobalChatMessages = {copy};
  s.f.backend.Script(GameRequestType::SendGlobalChatMessage, {WithHeader(ScriptedReply::AnswerWith(reply), header)});

  ASSERT_TRUE(view->Send("  hello  "));
  // The key is worked out from the device clock after Send, so it matches as long as that clock
  // has not moved in between.
  const std::string echoKey = "me" + std::to_string(s.f.context.deviceClock.UtcNowMs());
  EXPECT_EQ(ui.chatRows.count(echoKey), 1u);
  // Input stays off while a line is waiting for its reply.
  EXPECT_FALSE(ui.chatInputEnabled);
  // The pending key is dropped once the reply has been handled.
  ASSERT_TRUE(s.f.PumpUntil([&] { return !view->PendingKey().has_value(); }));
  const auto sent = s.f.backend.RequestsOfType(41);
  ASSERT_EQ(sent.size(), 1u);
  tproto::ReqSendGlobalChatMessage expected;
  // The spaces around the text are sent as typed.
  expected.message = "  hello  ";
  EXPECT_EQ(sent[0].request.requestBody, protobuf::MessageWriter::ToBytes(expected));

  // The client's chat history takes the header's lines; the screen shows them.
  s.Profile().AddNewGlobalMessages(s.f.context.globalChat);
  view->Show();
  view->Refresh();
  const std::string key = "me" + std::to_string(stamped);
  // One row means that the echo was moved to the backend's time and that the copy landed on it; a
  // row left under the device's time would make two.
  ASSERT_EQ(ui.chatRows.size(), 1u);
  EXPECT_EQ(ui.chatRows.begin()->first, key);
  EXPECT_EQ(ui.chatRows.begin()->second.roomId, "@global");  // the backend's copy refreshed it
  EXPECT_TRUE(ui.chatInputEnabled);
  EXPECT_TRUE(ui.faults.empty());
  EXPECT_EQ(s.Profile().globalMessages.size(), 1u);
}

TEST(SocialFlowsTest, TheOwnAllianceLineIsHeldOnceWhenItsEntryComesWithTheReply) {
  Session s;
  ASSERT_TRUE(s.f.StartAndConnect());
  RecordingSocialUi ui;
  auto view = AllianceFeedView::Create(s.Logic(), ui, s.f.context.deviceClock);
  tproto::RespSendAllianceMessage reply;
  reply.timeOfSending = 9000;
  // The reply names the same notification id as the entry in its header. The line therefore
  // reaches the client twice, and the shared id is what lets the two be matched.
  reply.notificationId = "n-1";
  trelk::game::proto::RespHeaders header;
  header.allianceNotifications = {ChatEntry("n-1", 9000, "me", "gg")};
  s.f.backend.Script(GameRequestType::SendAllianceMessage, {WithHeader(ScriptedReply::AnswerWith(reply), header)});
  ASSERT_TRUE(view->Send("gg"));
  ASSERT_TRUE(s.f.PumpUntil([&] { return !view->PendingKey().has_value(); }));
  EXPECT_EQ(s.Profile().GetAllianceNotifications().size(), 1u);
  // The element stands under the backend's id, so the echo's temporary key is gone, and the empty
  // fault list shows that no call met a missing or doubled element on the way.
  EXPECT_EQ(ui.feedElements, (std::map<std::string, FeedElementKind>{{"n-1", FeedElementKind::ChatLine}}));
  EXPECT_TRUE(ui.faults.empty());
}

TEST(SocialFlowsTest, HostileFeedsAreBoundedAndAReplyTooDeepIsRefused) {
  Session s;
  ASSERT_TRUE(s.f.StartAndConnect());
  // As many entries as a header may carry: every chat line is stored, the
  // feed keeps the newest 40, and types without a handler stay out of it.
  trelk::game::proto::RespHeaders many;
  // Even numbers give 128 chat lines, c0 to c254, and odd numbers give 128 entries of unknown
  // types. The unknown ones are timed from 5001 and the newest chat line is at 1254, so they would
  // take the top of the feed if they were let in.
  for (int i = 0; i < 256; ++i) {
    if (i % 2 == 0) {
      many.allianceNotifications.push_back(ChatEntry("c" + std::to_string(i), 1000 + i, "p" + std::to_string(i), "x"));
    } else {
      AllianceNotificationTO odd;
      odd.notificationType = static_cast<AllianceNotificationType>(1000 + i);
      odd.notificationId = "u" + std::to_string(i);
      odd.timeSent = 5000 + i;
      many.allianceNotifications.push_back(std::move(odd));
    }
  }
  s.f.backend.Script(GameRequestType::Poll, {WithHeader(ScriptedReply::Answer(), many)});
  ASSERT_TRUE(s.f.Run(std::make_shared<PollCommand>()));
  EXPECT_EQ(s.f.context.notifications.allianceNotifications.size(), 256u);
  const auto& feed = s.Profile().GetAllianceNotifications();
  ASSERT_EQ(feed.size(), 40u);
  // Newest first: 40 even-numbered lines counted down from 254 end at 254 - 2 * 39 = 176.
  EXPECT_EQ(feed.front()->notificationId, "c254");
  EXPECT_EQ(feed.back()->notificationId, "c176");
  // Each chat line has its own sender, and all 128 are noted as missing, including those whose
  // lines were cut from the feed.
  EXPECT_EQ(s.Profile().missingPlayerInfos.size(), 128u);
  RecordingSocialUi ui;
  auto view = AllianceFeedView::Create(s.Logic(), ui, s.f.context.deviceClock);
  view->Show();
  EXPECT_EQ(ui.feedElements.size(), 40u);

  // One header entry past the limit: the header is refused whole.
  many.allianceNotifications.push_back(ChatEntry("late", 99999, "q", "x"));
  // The header now has 257 entries. The added line at 99999 is newer than the rest, so it would
  // stand first if even part of the header were taken.
  s.f.backend.Script(GameRequestType::Poll, {WithHeader(ScriptedReply::Answer(), many)});
  ASSERT_TRUE(s.f.Run(std::make_shared<PollCommand>()));
  EXPECT_EQ(feed.front()->notificationId, "c254");

  // A fetched alliance nested past the reader's depth: the reply is refused,
  // the screen shows nothing and the player is unchanged.
  Bytes nested;
  // Each pair of bytes opens another group and none is closed, so the nesting goes 2000 deep in a
  // body of 4000 bytes.
  for (int i = 0; i < 2000; ++i) nested.insert(nested.end(), {0x9b, 0x06});  // field 99, start group
  s.f.backend.Script(GameRequestType::GetAlliance, {ScriptedReply::Answer(nested)});
  RecordingSocialUi shown;
  auto screen = AllianceScreen::Create(s.Logic(), shown);
  // A full copy, so that the comparison at the end covers the whole player and not just the
  // alliance fields.
  const auto before = *s.Profile().player;
  screen->Open("al-1");
  // A refused reply leaves no change in the client to wait for, so the test waits until the
  // backend has answered the request.
  ASSERT_TRUE(s.f.PumpUntil([&] {
    const auto asked = s.f.backend.RequestsOfType(28);
    return !asked.empty() && asked[0].answered;
  }));
  // Answered by the backend does not yet mean handled by the client. Waiting for the wire and
  // running a few frames gives the reply its chance to do harm before the checks below.
  s.f.WaitForWire();
  s.f.Frames(5);
  // A fresh recorder was used for this screen, so an empty call list means that not even a notice
  // was shown.
  EXPECT_TRUE(shown.calls.empty());
  EXPECT_EQ(*s.Profile().player, before);
}

}  // namespace
