// Reward draws the backend grants (a promotion, a season's end) asked for
// while another draw is awaited: they wait their turn, and the notification
// granting one is acknowledged only once its draw has gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/flows/notification_listeners.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/flows_fixture.h"
#include "player/audits.h"
#include "wiring/client_types.h"

namespace {

using net::backend_testing::ScriptedReply;
using trelk::flows::testing::FlowsFixture;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::game::proto::GameRequestType;

// Draws wait until the test answers them; each one sent is logged with the
// reveal it opened.
class HeldDraws final : public GameRpcService {
 public:
  explicit HeldDraws(std::vector<std::string>& log, OfflineFlowsUi& ui) : log_(log), ui_(ui) {}
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  // The last UI call is logged with the send because the reveal screen is opened before its draw
  // command goes: a draw for "keys" gives "sent OpenGachaReveal keys". The command is then only
  // stored, so to the caller the draw stays in flight until AnswerNext.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override {
    log_.push_back("sent " + (ui_.calls.empty() ? std::string() : ui_.calls.back()));
    commands.push_back(std::move(command));
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  // The oldest draw not answered gets an empty (successful) reply.
  bool AnswerNext() {
    if (answered >= commands.size()) return false;
    // The index moves on, and the command is bound by reference to its object rather than to the
    // vector's slot, before the reply is delivered: the reply can send the next queued draw, which
    // appends to commands and may reallocate it.
    BackEndServiceCommand& command = *commands[answered++];
    net::rpc::RpcResponse response;
    response.requestType = command.RpcType();
    response.responseBody = protobuf::Bytes{};
    command.ReceivedResponseBody(response);
    return true;
  }

  std::vector<std::shared_ptr<BackEndServiceCommand>> commands;
  size_t answered = 0;

 private:
  std::vector<std::string>& log_;
  OfflineFlowsUi& ui_;
};

// Names the two acknowledgements these tests expect; another audit type shows up as its number, so
// an unexpected one still makes the log comparison fail readably.
std::string AuditName(int32_t type) {
  switch (static_cast<GameAuditChangeType>(type)) {
    case GameAuditChangeType::DeleteNotification:
      return "DeleteNotification";
    case GameAuditChangeType::ProcessLeaderboardRewards:
      return "ProcessLeaderboardRewards";
    default:
      return std::to_string(type);
  }
}

class RewardGachaQueue : public ::testing::Test {
 protected:
  RewardGachaQueue() {
    trelk::wiring::RegisterClientTypes();
    listeners.Register(f.net.context.notifications);
    f.Player().coreInfo->currencies.Set("Keys", trelk::game::model::Currency("Keys", 20));
    f.client.onQueue = [this](const net::rpc::IAuditChange& change) {
      const auto body = change.GetRequestBody();
      std::string id;
      // The id is what follows the body's first two bytes: in protobuf a single short string field
      // starts with one byte of tag and one of length, so a six-byte body ends in the four
      // characters of "lc-1". A shorter body leaves the id empty.
      if (body && body->size() >= 2) id.assign(body->begin() + 2, body->end());
      log.push_back("ack " + AuditName(change.AuditType()) + " " + id);
    };
  }

  // One poll's reply header carries them; then a few frames for the waits.
  void Deliver(std::vector<NotificationTO> notifications) {
    ScriptedReply reply = ScriptedReply::Answer();
    reply.headers.emplace().serverTime = f.net.context.deviceClock.UtcNowMs();
    reply.headers->notifications = std::move(notifications);
    // The notifications are in the first scripted answer only; the second carries none, so a
    // following poll does not deliver them again.
    f.net.backend.Script(GameRequestType::Poll, {reply, ScriptedReply::Answer()});
    f.Poll();
    f.net.Frames(3);
  }
  NotificationTO League(std::string id, std::string league, std::string gachaId) {
    NotificationTO n;
    n.notificationType = NotificationType::LeagueChange;
    n.notificationId = std::move(id);
    auto& payload = n.leagueChangeNotificationTO.emplace();
    payload.newLeagueId = std::move(league);
    payload.gachaId = std::move(gachaId);
    return n;
  }
  NotificationTO SeasonReward(std::string id, std::string gachaId, int32_t position) {
    NotificationTO n;
    n.notificationType = NotificationType::LeaderboardRewards;
    n.notificationId = std::move(id);
    auto& payload = n.leaderboardRewardsNotificationTO.emplace();
    payload.gachaId = std::move(gachaId);
    payload.position = position;
    return n;
  }
  std::vector<std::string> Reveals() const {
    std::vector<std::string> reveals;
    for (const std::string& call : f.ui.calls) {
      if (call.rfind("OpenGachaReveal", 0) == 0) reveals.push_back(call);
    }
    return reveals;
  }

  // Declaration order matters: members are built top down and the later ones are built from those
  // above. draws needs log and f.ui, services needs draws, and listeners and gacha need services;
  // destruction in reverse order keeps the references valid.
  FlowsFixture f;
  std::vector<std::string> log;
  HeldDraws draws{log, f.ui};
  FlowServices services{f.client, f.net.context, draws, f.ui, f.feed, f.analytics};
  NotificationListeners listeners{services};
  GachaPurchaser gacha{services};
};

TEST_F(RewardGachaQueue, RewardsWaitForTheDrawInFlightAndKeepTheirTurnWithBundles) {
  gacha.BuyGacha("keys", std::nullopt);
  gacha.OpenRewardGacha("free", std::string("lb-1"), 3);
  gacha.OpenRewardGacha("free", std::string("lb-1"), 3);  // asked again: drawn once
  EXPECT_TRUE(gacha.BuyGacha("free", std::string("starter")));
  gacha.OpenRewardGacha("nothing", std::string("lb-2"), 1);  // no such gacha: nothing waits
  // One and not two: the second request for "lb-1" matched the one already waiting, and "lb-2" was
  // dropped.
  EXPECT_EQ(gacha.QueuedRewardDraws(), 1u);
  EXPECT_EQ(gacha.QueuedBundleDraws(), 1u);
  ASSERT_EQ(draws.commands.size(), 1u);

  ASSERT_TRUE(draws.AnswerNext());
  EXPECT_EQ(draws.commands.size(), 2u) << "the reward goes as the first draw answers";
  EXPECT_TRUE(gacha.WaitingForResponse());
  ASSERT_TRUE(draws.AnswerNext());
  ASSERT_TRUE(draws.AnswerNext());
  EXPECT_FALSE(gacha.WaitingForResponse());
  // The third argument of OpenRewardGacha shows as "ribbon 3"; the bundle's draw of the same gacha
  // has no ribbon, which tells the two apart and proves the reward went first.
  EXPECT_EQ(Reveals(), (std::vector<std::string>{"OpenGachaReveal keys", "OpenGachaReveal free ribbon 3",
                                                 "OpenGachaReveal free"}));

  // Idle: a reward goes at once.
  gacha.OpenRewardGacha("free", std::string("lb-3"), 2);
  EXPECT_EQ(draws.commands.size(), 4u);
  EXPECT_EQ(Reveals().back(), "OpenGachaReveal free ribbon 2");
}

// The screens play their part by hand: the league dialog's button opens the
// gacha and closes, the reward popup opens it as it closes.
TEST_F(RewardGachaQueue, ANotificationIsAcknowledgedOnlyOnceItsQueuedDrawWent) {
  gacha.BuyGacha("keys", std::nullopt);
  Deliver({League("lc-1", "silver", "free"), SeasonReward("lb-1", "free", 3)});
  const int32_t dialog = f.ui.FindPopup("LeagueChangePopup");
  ASSERT_NE(dialog, 0);
  // Position 0 gives a reveal without a ribbon, so this draw is logged as plain "OpenGachaReveal
  // free". It queues, as the "keys" draw is still unanswered.
  gacha.OpenRewardGacha("free", std::string("lc-1"), 0);
  f.ui.ClosePopup(dialog);
  f.net.Frames(3);
  EXPECT_EQ(f.net.context.notifications.GetNumNotifications(NotificationType::LeagueChange), 1)
      << "kept while its draw waits";
  EXPECT_EQ(f.ui.FindPopup("LeaderboardRewardPopup"), 0) << "the rewards wait for the league change";

  // Answering "keys" sends the draw of "lc-1"; that releases its acknowledgement, and with the
  // league change gone the reward popup can open.
  ASSERT_TRUE(draws.AnswerNext());
  f.net.Frames(3);
  EXPECT_EQ(f.net.context.notifications.GetNumNotifications(NotificationType::LeagueChange), 0);
  const int32_t popup = f.ui.FindPopup("LeaderboardRewardPopup");
  ASSERT_NE(popup, 0);
  gacha.OpenRewardGacha("free", std::string("lb-1"), 3);
  f.ui.ClosePopup(popup);
  f.net.Frames(3);
  f.Poll();
  // The answer belongs to the draw of "lc-1", and it is what lets the draw of "lb-1" go.
  ASSERT_TRUE(draws.AnswerNext());
  f.net.Frames(3);
  f.Poll();

  // Each acknowledgement stands right after the send of its own draw. The last draw is never
  // answered here, so being sent is enough; a reply is not needed.
  EXPECT_EQ(log, (std::vector<std::string>{"sent OpenGachaReveal keys", "sent OpenGachaReveal free",
                                           "ack DeleteNotification lc-1", "sent OpenGachaReveal free ribbon 3",
                                           "ack ProcessLeaderboardRewards lb-1"}));
}

// Without a draw to wait for, the acknowledgements go as before.
TEST_F(RewardGachaQueue, RewardsWithoutADrawAreAcknowledgedAtOnce) {
  Deliver({League("lc-1", "silver", ""), SeasonReward("lb-1", "", 1)});
  // Only the league dialog is closed by hand; the season reward, having no gacha, is acknowledged
  // without its popup being closed.
  f.ui.ClosePopup(f.ui.FindPopup("LeagueChangePopup"));
  f.net.Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"ack DeleteNotification lc-1", "ack ProcessLeaderboardRewards lb-1"}));

  // A gacha the configuration lacks can never be drawn: no wait for it.
  Deliver({SeasonReward("lb-2", "nothing", 1)});
  gacha.OpenRewardGacha("nothing", std::string("lb-2"), 1);
  f.ui.ClosePopup(f.ui.FindPopup("LeaderboardRewardPopup"));
  f.net.Frames(3);
  EXPECT_EQ(log.back(), "ack ProcessLeaderboardRewards lb-2");
}

}  // namespace
