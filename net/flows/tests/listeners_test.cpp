// Server notifications as they arrive in reply headers: stored once by id,
// handled by the listener of their type, acknowledged with the next request;
// and the popups that wait for the home screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/flows/notification_listeners.h"
#include "net/flows/testing/flows_fixture.h"
#include "player/audits.h"
#include "player/testing/rules_fixture.h"
#include "wiring/client_types.h"

namespace {

using net::backend_testing::ScriptedReply;
using trelk::flows::testing::FlowsFixture;
using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::Currency;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;
using trelk::game::proto::GameRequestType;
namespace fixture = trelk::game::model::fixture;

// An acknowledgement as sent: its type and its one field, the id.
struct Ack {
  GameAuditChangeType type;
  std::string id;
  // Memberwise equality lets a test compare whole vectors, so a missing, extra or reordered
  // acknowledgement fails as surely as a wrong id.
  bool operator==(const Ack&) const = default;
};

// gtest finds this operator through the type's namespace and prints a failed comparison as type
// number and id, in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Ack& a) {
  return out << static_cast<int32_t>(a.type) << ":" << a.id;
}

// Runs the listeners against the fixture's notification store. A test scripts a poll reply, the
// store hands each notification to the listener of its type, and the effects are read from the
// player, the recorded UI calls and the next poll's acknowledgements.
class Listeners : public ::testing::Test {
 protected:
  // The listeners take their services from f, so f has to be declared before them: members are
  // built in order of declaration. Without the Register call the store would have none of these
  // listeners to hand a notification to.
  Listeners() : listeners(f.Services()) {
    trelk::wiring::RegisterClientTypes();
    listeners.Register(f.net.context.notifications);
  }

  NotificationTO Notification(NotificationType type, std::string id) {
    NotificationTO n;
    n.notificationType = type;
    n.notificationId = std::move(id);
    return n;
  }
  // A battle reward that credits the given coins. The amount differs between deliveries of one id,
  // so the balance tells which of them was handled.
  NotificationTO Rewards(std::string id, int32_t coins) {
    NotificationTO n = Notification(NotificationType::BattleRewards, std::move(id));
    n.battleRewardsNotificationTO.emplace().rewardedCurrencies = {{"Coins", coins}};
    n.battleRewardsNotificationTO->trophyChange = 12;
    return n;
  }
  NotificationTO League(std::string id, std::string league) {
    NotificationTO n = Notification(NotificationType::LeagueChange, std::move(id));
    n.leagueChangeNotificationTO.emplace().newLeagueId = std::move(league);
    return n;
  }
  // Each of these carries a win count of zero and the same default icon. A total above zero can
  // therefore come only from the handling, which adds to the player's own record.
  NotificationTO Leaderboard(std::string id) {
    NotificationTO n = Notification(NotificationType::LeaderboardRewards, std::move(id));
    n.leaderboardRewardsNotificationTO.emplace().iconInfo.emplace().timesWon = 0;
    return n;
  }
  // Reads the acknowledgements out of a sent request, in sending order.
  static std::vector<Ack> AcksOf(const net::backend_testing::RecordedRequest& sent) {
    std::vector<Ack> acks;
    for (const auto& a : sent.request.auditChanges) {
      std::string id;
      // Skips the protobuf tag byte and length byte ahead of the string. That holds for a field
      // number below 16 and an id shorter than 128 bytes: a body of 6 bytes leaves the 4
      // characters of "lc-1". An absent or shorter body gives an empty id.
      if (a.body && a.body->size() >= 2) id.assign(a.body->begin() + 2, a.body->end());
      acks.push_back({static_cast<GameAuditChangeType>(a.auditType), id});
    }
    return acks;
  }
  // One reply header carries them, in order; then a few frames for the
  // waits. Gives what the poll carried.
  std::vector<Ack> Deliver(std::vector<NotificationTO> notifications) {
    ScriptedReply reply = ScriptedReply::Answer();
    reply.headers.emplace().serverTime = f.net.context.deviceClock.UtcNowMs();
    reply.headers->notifications = std::move(notifications);
    // Two replies: the first carries the notifications, the second is plain and serves the poll
    // with which a test reads the acknowledgements.
    f.net.backend.Script(GameRequestType::Poll, {reply, ScriptedReply::Answer()});
    // A request is built before its reply is handled, so these acknowledgements belong to earlier
    // notifications. Those for the ones delivered here go with a later poll.
    const std::vector<Ack> carried = AcksOf(f.Poll());
    f.net.Frames(3);
    return carried;
  }
  // What the next request carried.
  std::vector<Ack> NextAcks() { return AcksOf(f.Poll()); }
  // An absent currency reads as 0, so a player without a coins entry and one holding none look
  // alike.
  int32_t Coins() {
    const auto* c = f.Player().coreInfo->currencies.Find("Coins");
    return c != nullptr ? c->amount : 0;
  }

  FlowsFixture f;
  NotificationListeners listeners;
};

// The rows share one notification store, and their order matters: the second row is ignored only
// because the first has already stored "b-1". Ids must stay distinct wherever a row expects to be
// handled.
TEST_F(Listeners, TheStoreHandlesEachIdOnce) {
  using T = GameAuditChangeType;
  struct Row {
    const char* what;
    std::function<void()> run;
    std::function<void()> check;
    // What the poll after the check must carry; an empty list means that nothing is acknowledged.
    std::vector<Ack> acks;
  };
  // Starts at -1, which no balance here takes, so an acknowledgement that was never queued can't
  // pass for one queued at zero coins.
  int32_t coinsWhenAcknowledged = -1;
  // Runs as an audit change is queued and notes the balance of that moment. A listener that queued
  // first and credited afterwards would leave 0 here, not 10.
  f.client.onQueue = [&](const net::rpc::IAuditChange& change) {
    if (change.AuditType() == static_cast<int32_t>(T::ProcessBattleRewards)) coinsWhenAcknowledged = Coins();
  };
  const Row rows[] = {
      {"one id twice in a reply: the first is handled",
       [&] { Deliver({Rewards("b-1", 10), Rewards("b-1", 99)}); },
       [&] {
         // 10 is the first entry alone: handling the second instead would give 99, and handling
         // both 109.
         EXPECT_EQ(Coins(), 10);
         EXPECT_EQ(coinsWhenAcknowledged, 10) << "credited before the acknowledgement";
         EXPECT_EQ(f.Player().profile->battleModeProgress.Count(), 1);
       },
       {{T::ProcessBattleRewards, "b-1"}}},
      {"an id already stored, with other content: ignored", [&] { Deliver({Rewards("b-1", 50)}); },
       [&] { EXPECT_EQ(Coins(), 0); }, {}},
      {"a league change handled, removed, and handled again",
       [&] {
         Deliver({League("lc-1", "silver")});
         const int32_t popup = f.ui.FindPopup("LeagueChangePopup");
         // A failed ASSERT leaves only this lambda; the row's check and the rows after it still
         // run.
         ASSERT_NE(popup, 0);
         EXPECT_EQ(f.net.context.notifications.GetNumNotifications(NotificationType::LeagueChange), 1);
         // Closing the popup is what ends the notification's life: the stored count drops from 1
         // to 0 and the deletion is queued. From then on the same id counts as new.
         f.ui.ClosePopup(popup);
         EXPECT_EQ(f.net.context.notifications.GetNumNotifications(NotificationType::LeagueChange), 0);
         // This poll carries the deletion queued by the first close, while its reply brings the id
         // again. The second close queues another deletion, which the row's own list expects one
         // poll later.
         EXPECT_EQ(Deliver({League("lc-1", "gold")}), (std::vector<Ack>{{T::DeleteNotification, "lc-1"}}));
         f.ui.ClosePopup(f.ui.FindPopup("LeagueChangePopup"));
       },
       [&] {
         EXPECT_EQ(f.Player().profile->currentLeague, "gold");
         EXPECT_EQ(std::count(f.ui.calls.begin(), f.ui.calls.end(), "ShowLeagueChangePopup lc-1"), 2);
       },
       {{T::DeleteNotification, "lc-1"}}},
      {"a message carrying battle rewards: only the inbox takes it",
       [&] {
         NotificationTO n = Rewards("m-1", 70);
         // The rewards payload of 70 coins stays in place and only the type changes, which shows
         // that the type picks the listener and not the payload present.
         n.notificationType = NotificationType::Message;
         n.messageNotificationTO.emplace().message.emplace().senderId = "friend-1";
         Deliver({n});
       },
       [&] {
         EXPECT_EQ(Coins(), 0);
         ASSERT_EQ(f.Profile().GetMessageNotifications().size(), 1u);
         EXPECT_EQ(f.Profile().GetMessageNotifications()[0]->notificationId, "m-1");
       },
       {}},
      {"another player kicked: nothing changes",
       [&] {
         f.Player().coreInfo->allianceId = "a-1";
         NotificationTO n = Notification(NotificationType::KickedFromAlliance, "k-1");
         n.kickedFromAllianceNotificationTO.emplace().kickedPlayerId = "player-2";
         Deliver({n});
       },
       [&] {
         EXPECT_EQ(f.Player().coreInfo->allianceId, "a-1");
         EXPECT_EQ(f.feed.clears, 0);
       },
       {}},
      {"the local player kicked: out of the alliance, feed cleared",
       [&] {
         // Every field that the kick must reset first gets a value other than the expected one;
         // otherwise the check would pass on a player the listener never touched.
         f.Player().coreInfo->allianceId = "a-1";
         f.Player().coreInfo->allianceRole = trelk::game::model::AllianceRole::Owner;
         f.Player().coreInfo->pendingJoinAllianceNotificationId = "j-1";
         f.Player().playerAlliance.emplace();
         NotificationTO n = Notification(NotificationType::KickedFromAlliance, "k-2");
         n.kickedFromAllianceNotificationTO.emplace().kickedPlayerId = "player-1";
         Deliver({n});
       },
       [&] {
         const auto& core = *f.Player().coreInfo;
         // One expectation for three optionals: it fails if any of them still holds a value.
         EXPECT_FALSE(core.allianceId || core.pendingJoinAllianceNotificationId || f.Player().playerAlliance);
         EXPECT_EQ(core.allianceRole, trelk::game::model::AllianceRole::Member);
         EXPECT_EQ(f.feed.clears, 1);
       },
       {{T::DeleteNotification, "k-2"}}},
      {"quest progress without its payload: ignored",
       [&] { Deliver({Notification(NotificationType::UpdateQuestProgress, "q-1")}); },
       [&] { EXPECT_FALSE(f.Player().questsProgress); }, {}},
      {"quest progress: replaced whole",
       [&] {
         NotificationTO n = Notification(NotificationType::UpdateQuestProgress, "q-2");
         trelk::game::model::QuestsProgressTO quest;
         quest.questId = "quest";
         n.updatedQuestsNotificationTO.emplace().questsProgress.emplace().questsProgress.Add("quest", quest);
         Deliver({n});
       },
       [&] {
         ASSERT_TRUE(f.Player().questsProgress);
         EXPECT_TRUE(f.Player().questsProgress->questsProgress.Contains("quest"));
       },
       {{T::DeleteNotification, "q-2"}}},
      {"a type without a handler: stored, not acknowledged",
       [&] { Deliver({Notification(NotificationType::GatachReward, "g-1")}); },
       [&] { EXPECT_EQ(f.net.context.notifications.GetNumNotifications(NotificationType::GatachReward), 1); }, {}},
      {"unlocked bundles: kept under their ids, not acknowledged",
       [&] {
         NotificationTO n = Notification(NotificationType::UnlockedBundle, "u-1");
         auto& bundles = n.unlockedBundleNotificationTO.emplace().unlockedBundles;
         // Both entries share an id, so the map keeps one and the later entry wins, which is why
         // "second" is the gacha id found.
         bundles.resize(2);
         bundles[0].iapId = "starter";
         bundles[1].iapId = "starter";
         bundles[1].gachaId = "second";
         Deliver({n});
       },
       [&] {
         const auto& held = f.Player().additionalCollectibles->bundles;
         ASSERT_EQ(held.Count(), 1);
         EXPECT_EQ(held.Find("starter")->gachaId, "second");
       },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh player for each row resets coins, alliance and quests, but not the store, which goes
    // on remembering the ids of earlier rows.
    f.Profile().SetPlayer(fixture::RulesPlayer());
    f.Player().profile->currentLeague = "bronze";
    coinsWhenAcknowledged = -1;
    f.ui.calls.clear();
    r.run();
    r.check();
    // This poll also takes the row's acknowledgements off the queue, so none leak into the next
    // row's expectation.
    EXPECT_EQ(NextAcks(), r.acks);
  }
}

// Order under test: the league popup, its display on the home screen once closed, then the reward
// popups one after the other.
TEST_F(Listeners, ALeagueChangeShowsBeforeTheRewardsThatCameWithIt) {
  Deliver({League("lc-1", "silver"), Leaderboard("lb-1"), Leaderboard("lb-2")});
  ASSERT_EQ(f.ui.calls, std::vector<std::string>{"ShowLeagueChangePopup lc-1"});
  // Further frames alone must not release the rewards; only the close below does.
  f.net.Frames(5);
  EXPECT_EQ(f.ui.calls.size(), 1u) << "the rewards wait while the league change is stored";
  f.ui.ClosePopup(f.ui.FindPopup("LeagueChangePopup"));
  f.net.Frames(3);
  // The league popup took id 1, so the rewards get 2 and 3. The first has no parent, shown as 0,
  // and the second names the first, 2, as its parent.
  EXPECT_EQ(f.ui.calls, (std::vector<std::string>{"ShowLeagueChangePopup lc-1", "ShowLeagueChangeOnHome silver",
                                                  "ShowLeaderboardRewardPopup lb-1 parent 0 id 2",
                                                  "ShowLeaderboardRewardPopup lb-2 parent 2 id 3"}));
  EXPECT_EQ(listeners.leaderboardRewards.LastPopupId(), 3);
  // Both champion icons counted (one kind, won twice).
  ASSERT_EQ(f.Player().additionalInfo->pastIcons.Count(), 1);
  // Two notifications, each with a count of 0, end as one icon entry with 0 + 1 + 1 = 2 wins.
  EXPECT_EQ(f.Player().additionalInfo->pastIcons.begin()->second.timesWon, 2);
  EXPECT_EQ(NextAcks(), (std::vector<Ack>{{GameAuditChangeType::DeleteNotification, "lc-1"},
                                         {GameAuditChangeType::ProcessLeaderboardRewards, "lb-1"},
                                         {GameAuditChangeType::ProcessLeaderboardRewards, "lb-2"}}));
}

// The waiting notifications move through three states here: away from home, home with a popup
// open, and a popup opened before the request arrives.
TEST_F(Listeners, PopupsWaitForTheHomeScreenAndForTheOpenPopup) {
  // Away from the home screen (in a battle, say) nothing shows.
  f.ui.homeScreen = false;
  NotificationTO request = Notification(NotificationType::FriendRequest, "fr-1");
  request.friendRequestNotificationTO.emplace().requestFromPlayerInfo.emplace().name = "Ann";
  // Only the message gets a text. The title has none and so appears as its key in brackets in the
  // expected call.
  f.net.context.texts["Friends_NotificationMessage"] = "{0} wants to be friends";
  Deliver({League("lc-1", "bronze"), request});
  f.net.Frames(10);
  EXPECT_TRUE(f.ui.calls.empty());
  // No acknowledgement may go out for something the player hasn't been shown.
  EXPECT_TRUE(NextAcks().empty());

  // Back home with another popup open: the demotion closes it and shows no
  // popup of its own; the friend request then waits for no open popup.
  const int32_t other = f.ui.OpenOtherPopup("ShopPopup");
  f.ui.homeScreen = true;
  f.net.Frames(3);
  EXPECT_EQ(f.ui.calls, (std::vector<std::string>{"ClosePopupFrame", "ShowLeagueChangeOnHome bronze",
                                                  "ShowOkConfirmation [Friends_NotificationTitle] Ann wants to be friends"}));
  EXPECT_EQ(f.ui.openPopups.count(other), 0u);
  EXPECT_EQ(NextAcks(), (std::vector<Ack>{{GameAuditChangeType::DeleteNotification, "lc-1"},
                                         {GameAuditChangeType::AcceptFriend, "fr-1"}}));

  // A friend request while a popup is open shows when it closes.
  f.ui.ClosePopupFrame();
  f.ui.calls.clear();
  const int32_t open = f.ui.OpenOtherPopup("ShopPopup");
  NotificationTO second = request;
  // A new id, so that the once-per-id rule can't swallow the second request.
  second.notificationId = "fr-2";
  Deliver({second});
  // The request hooks itself to the open popup's close, and ClosePopup below then runs it with no
  // frames pumped in between.
  EXPECT_EQ(f.ui.calls, std::vector<std::string>{"AddPopupCloseAction ShopPopup"});
  EXPECT_TRUE(NextAcks().empty());
  f.ui.ClosePopup(open);
  EXPECT_EQ(NextAcks(), (std::vector<Ack>{{GameAuditChangeType::AcceptFriend, "fr-2"}}));
}

TEST_F(Listeners, AllianceFeedEntriesGoToTheFeedList) {
  // The last type has no listener, and the loop below compares the feed with the first five.
  const AllianceNotificationType types[] = {AllianceNotificationType::MessageAlliance,
                                            AllianceNotificationType::JoinAlliance,
                                            AllianceNotificationType::LeaveAlliance,
                                            AllianceNotificationType::PrivateBattleRequest,
                                            AllianceNotificationType::AllianceReplay,
                                            AllianceNotificationType::PromoteAllianceMember};
  // Built by hand because alliance entries travel in a header list of their own, which Deliver
  // doesn't fill.
  ScriptedReply reply = ScriptedReply::Answer();
  reply.headers.emplace().serverTime = f.net.context.deviceClock.UtcNowMs();
  int32_t n = 0;
  for (AllianceNotificationType t : types) {
    AllianceNotificationTO entry;
    entry.notificationType = t;
    entry.notificationId = "a-" + std::to_string(++n);
    entry.timeSent = n;
    reply.headers->allianceNotifications.push_back(entry);
  }
  f.net.backend.Script(GameRequestType::Poll, {reply, ScriptedReply::Answer()});
  f.Poll();
  // The five feed types, in order; a type without a listener is left out.
  ASSERT_EQ(f.feed.feed.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(f.feed.feed[i].notificationType, types[i]);
  // Exactly one tab update for five entries from one reply, not one per entry.
  EXPECT_EQ(f.ui.calls, std::vector<std::string>{"UpdateAllianceTabs"});
  EXPECT_TRUE(NextAcks().empty());
}

// Calls the listeners directly, past the store, which files notifications by id.
TEST_F(Listeners, AbsentIdsAreHandledWithoutAcknowledgement) {
  NotificationTO rewards = Rewards("", 10);
  // The helper has set an empty string; the reset turns it into an absent id, which is the case
  // meant here.
  rewards.notificationId.reset();
  listeners.battleRewards.OnNotificationReceived(rewards);
  EXPECT_EQ(Coins(), 10);
  NotificationTO board = Leaderboard("");
  board.notificationId.reset();
  listeners.leaderboardRewards.OnNotificationReceived(board);
  f.net.Frames(3);
  EXPECT_EQ(listeners.leaderboardRewards.LastPopupId(), 1);
  // Rewards and popup go ahead, but without an id there is nothing an acknowledgement could name.
  EXPECT_TRUE(NextAcks().empty());
}

}  // namespace
