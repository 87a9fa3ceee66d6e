/*
 * Checks the per-user cache of chat lines, message notifications, player cards and the alliance
 * feed. Incoming entries are placed newest first, and ids already known are refused by an index
 * kept beside each list. List and index have to change together, and most edge cases here concern
 * the moments when one is trimmed, deleted or cleared. Adding entries also records senders or
 * named players without a card, and caching cards later clears those marks. The player's own parts
 * are set with SetPlayer and then updated piecemeal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player_services.h"

namespace {

using trelk::game::model::ChatMessageTO;
using trelk::game::model::NotificationTO;
using trelk::game::model::PlayerInfoTO;

// Sender and time are enough, since a line's id is made from the two: "a" at 5 becomes "a5".
ChatMessageTO Line(const std::string& sender, int64_t time) {
  ChatMessageTO l;
  l.senderId = sender;
  l.timeOfSending = time;
  return l;
}

// The id is independent of the wrapped line, so a test can send a held id with another time, or
// two ids with the same sender and time.
NotificationTO Note(const std::string& id, const std::string& sender, int64_t time) {
  NotificationTO n;
  n.notificationType = trelk::game::model::NotificationType::Message;
  n.notificationId = id;
  n.messageNotificationTO.GetOrCreate().message = Line(sender, time);
  return n;
}

std::vector<int64_t> Times(const UserProfile::ChatList& list) {
  std::vector<int64_t> out;
  for (const auto& l : list) out.push_back(l->timeOfSending);
  return out;
}

// Both ends are included and the oldest comes first, so Lines(10, 48) is 39 lines and Lines(10,
// 49) is 40. Being ascending, it makes the cache reorder them.
std::vector<ChatMessageTO> Lines(int64_t from, int64_t to) {
  std::vector<ChatMessageTO> out;
  for (int64_t t = from; t <= to; ++t) out.push_back(Line("s", t));
  return out;
}

// Below 40 any new line is taken. At 40 a line older than the oldest is refused, and a newer one
// pushes the oldest out: adding 11 to 10..49 removes 10, leaving 11 twice, from different senders.
// A batch of 45 ends as 6..45.
TEST(UserProfileCacheTest, ChatListsKeepNewestFirstAndTheFortyEntryRule) {
  struct Case {
    const char* name;
    std::vector<ChatMessageTO> held;
    std::vector<ChatMessageTO> added;
    size_t size;
    int64_t newest, oldest;
    bool holdsAdded;
  };
  const std::vector<Case> cases = {
      {"older line into 39 is appended", Lines(10, 48), {Line("x", 1)}, 40, 48, 1, true},
      {"older line into 40 is refused", Lines(10, 49), {Line("x", 1)}, 40, 49, 10, false},
      {"newer than the oldest into 40: the oldest goes", Lines(10, 49), {Line("x", 11)}, 40, 49,
       11, true},
      {"newest into 40", Lines(10, 49), {Line("x", 99)}, 40, 99, 11, true},
      {"a batch of 45 leaves the newest 40", {}, Lines(1, 45), 40, 45, 6, true},
  };
  for (const Case& c : cases) {
    UserProfile p;
    p.AddNewGlobalMessages(c.held);
    p.AddNewGlobalMessages(c.added);
    const auto times = Times(p.globalMessages);
    ASSERT_EQ(times.size(), c.size) << c.name;
    EXPECT_EQ(times.front(), c.newest) << c.name;
    EXPECT_EQ(times.back(), c.oldest) << c.name;
    // Walking backwards must give rising times, which means newest first from the front; equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend())) << c.name;
    // Trimmed and refused lines must not stay in the id set, or it would outgrow the list.
    EXPECT_EQ(p.globalMsgIds.size(), p.globalMessages.size()) << c.name;
    EXPECT_EQ(p.HasMessage(c.added.back().GetId(), "@global"), c.holdsAdded) << c.name;
  }
}

// "c" at 5 goes behind "a" at 5, so equal times keep the order of arrival, and the second "a" at 5
// is dropped as already known. The last checks show that any room other than "@global" looks at
// the battle lines.
TEST(UserProfileCacheTest, EqualTimesGoBehindAndTheSameSenderAndTimeIsOneLine) {
  UserProfile p;
  p.AddNewBattleMessages({Line("a", 5), Line("b", 9)});
  p.AddNewBattleMessages({Line("c", 5), Line("a", 5)});
  std::vector<std::string> senders;
  for (const auto& l : p.battleMessages) senders.push_back(*l->senderId);
  EXPECT_EQ(senders, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(p.HasMessage("a5", "room-1"));
  EXPECT_FALSE(p.HasMessage("a5", "@global"));
}

// Unlike chat, a newer notification is added past 40 without removing an old one, so 45 rising
// times give 45 entries. Time 0 is then refused as older than the oldest. "n45" is refused for its
// id, even with the newest time.
TEST(UserProfileCacheTest, MessageNotificationsAreNotTrimmedButOlderOnesAreRefusedWhenFull) {
  UserProfile p;
  for (int i = 1; i <= 45; ++i) p.AddMessageNotification(Note("n" + std::to_string(i), "s", i));
  EXPECT_EQ(p.messageNotificationCount(), 45);
  EXPECT_EQ(p.GetMessageNotifications().front()->notificationId, "n45");
  p.AddMessageNotification(Note("old", "s", 0));
  EXPECT_EQ(p.messageNotificationCount(), 45);
  p.AddMessageNotification(Note("n45", "s", 100));  // a held id
  EXPECT_EQ(p.messageNotificationCount(), 45);
  p.DeleteMessageNotification("n10");
  EXPECT_EQ(p.messageNotificationCount(), 44);
  // Deleting has to clear the id as well as the list entry.
  EXPECT_FALSE(p.messageNotificationsIds.contains("n10"));
  // Below the limit an older one is appended.
  UserProfile q;
  q.AddMessageNotification(Note("a", "s", 5));
  q.AddMessageNotification(Note("b", "s", 1));
  q.AddMessageNotification(Note("c", "s", 5));
  std::vector<std::string> ids;
  for (const auto& n : q.GetMessageNotifications()) ids.push_back(*n->notificationId);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "b"}));
}

// A sender is marked missing when an entry arrives and no card is cached, so "known" has to be
// cached before its notification is added.
TEST(UserProfileCacheTest, UnknownSendersAreMarkedMissingUntilTheirCardsArrive) {
  UserProfile p;
  PlayerInfoTO known;
  known.playerId = "known";
  known.name = "K";
  p.CachePlayerInfos({known});
  p.AddMessageNotification(Note("n1", "known", 1));
  p.AddMessageNotification(Note("n2", "stranger", 2));
  p.AddNewGlobalMessages({Line("other", 3)});
  EXPECT_EQ(p.GetMissingPlayerInfoIds(), (std::set<std::string, std::less<>>{"other", "stranger"}));
  p.gettingMissingPlayerIds = true;
  PlayerInfoTO again;
  again.playerId = "known";
  again.name = "changed";
  PlayerInfoTO stranger;
  stranger.playerId = "stranger";
  // The second argument lists ids without a card; "other" leaves the missing set although no card
  // came for it. The call also resets the request flag, so a later request can be made.
  p.CachePlayerInfos({again, stranger}, {"other"});
  EXPECT_TRUE(p.GetMissingPlayerInfoIds().empty());
  EXPECT_FALSE(p.gettingMissingPlayerIds);
  // A card already held is not replaced by a later one for the same id.
  EXPECT_EQ(p.playerInfos.at("known").name, "K");
}

// The local player's card is built from the profile on lookup, so it needs no cached entry. The
// lookup also takes the id out of the missing set, where it is put by hand here.
TEST(UserProfileCacheTest, TheLocalPlayersOwnCardFollowsItsProfile) {
  UserProfile p;
  trelk::game::model::PlayerTO player;
  player.playerId = "me";
  player.profile.GetOrCreate().level = 7;
  player.profile->playerName = "Me";
  player.profile->playerProfileIconId = "icon-3";
  p.SetPlayer(player);
  p.missingPlayerInfos.insert("me");
  const PlayerInfoTO* info = p.GetPlayerInfoById("me");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->level, 7);
  EXPECT_EQ(info->name, "Me");
  EXPECT_EQ(info->portrait, "icon-3");
  EXPECT_FALSE(p.missingPlayerInfos.contains("me"));
  EXPECT_EQ(p.GetPlayerInfoById("nobody"), nullptr);
}

TEST(UserProfileCacheTest, RoomsAndTheirLastLines) {
  UserProfile p;
  p.AddNewBattleMessages({Line("b", 4)});
  ASSERT_NE(p.GetLastChatRoomMessage("@global"), nullptr);
  // With no global lines yet, the last line of "@global" falls back to the battle list. As soon as
  // global lines exist, the newest of them is returned.
  EXPECT_EQ(p.GetLastChatRoomMessage("@global")->senderId, "b");
  p.AddNewGlobalMessages({Line("g", 1), Line("g", 2)});
  EXPECT_EQ(p.GetLastChatRoomMessage("@global")->timeOfSending, 2);
  // Comparing addresses proves that a room with another name uses the battle list itself and not a
  // copy.
  EXPECT_EQ(&p.GetChatRoomMessages("r"), &p.battleMessages);
  // Leaving the global room keeps its lines; leaving any other room empties the battle list but
  // keeps the ids, which the next step depends on.
  p.LeaveChatRoom("@global");
  EXPECT_EQ(p.globalMessages.size(), 2u);
  p.LeaveChatRoom("r");
  EXPECT_TRUE(p.battleMessages.empty());
  // Seen lines are still known, so they are not taken again.
  p.AddNewBattleMessages({Line("b", 4)});
  EXPECT_TRUE(p.battleMessages.empty());
  EXPECT_EQ(p.GetLastChatRoomMessage("r"), nullptr);
}

// The header carries heroes but no profile, so the heroes are replaced and level 3 stays. Its
// different player id is not taken over.
TEST(UserProfileCacheTest, SetNonNullPlayerElementsReplacesOnlyThePresentParts) {
  UserProfile p;
  trelk::game::model::PlayerTO player;
  player.playerId = "me";
  player.profile.GetOrCreate().level = 3;
  player.heroes.GetOrCreate();
  p.SetPlayer(player);
  trelk::game::model::PlayerTO header;
  header.playerId = "other";
  header.heroes.GetOrCreate().unlockedHeroes.Add("h1", {});
  p.SetNonNullPlayerElements(std::move(header));
  EXPECT_EQ(p.player->playerId, "me");
  EXPECT_EQ(p.player->profile->level, 3);
  EXPECT_TRUE(p.player->heroes->unlockedHeroes.Contains("h1"));
}

// The three queries are not simple thresholds on one scale. 0 and 19 are in battle, 20 alone of
// these stages reports the battle part as finished, 22 and 99 match none, and 100 is the end.
TEST(UserProfileCacheTest, TutorialQueries) {
  const std::tuple<int32_t, bool, bool, bool> cases[] = {
      {0, true, false, false},   {19, true, false, false}, {20, false, true, false},
      {22, false, false, false}, {99, false, false, false}, {100, false, false, true}};
  for (const auto& [stage, inBattle, battleDone, done] : cases) {
    UserProfile p;
    trelk::game::model::PlayerTO player;
    player.additionalInfo.GetOrCreate().lastCompletedTutorialStage =
        static_cast<trelk::game::model::TutorialStage>(stage);
    p.SetPlayer(player);
    EXPECT_EQ(p.IsInBattleTutorialStage(), inBattle) << stage;
    EXPECT_EQ(p.HasFinishedBattleTutorial(), battleDone) << stage;
    EXPECT_EQ(p.HasFinishedTutorial(), done) << stage;
  }
}

using FeedKey = std::pair<std::string, int64_t>;

UserProfile::AllianceFeedEntry FeedEntry(const FeedKey& key) {
  UserProfile::AllianceFeedEntry e;
  e.notificationId = key.first;
  e.timeSent = key.second;
  return e;
}

// Runs from newest to oldest, the feed's own order, so adding the keys one by one only appends.
// FeedRun("e", 10, 49) gives 40 keys from e49 to e10.
std::vector<FeedKey> FeedRun(const std::string& prefix, int64_t from, int64_t to) {
  std::vector<FeedKey> out;
  for (int64_t t = to; t >= from; --t) out.emplace_back(prefix + std::to_string(t), t);
  return out;
}

std::vector<FeedKey> FeedKeys(const UserProfile& p) {
  std::vector<FeedKey> out;
  for (const auto& e : p.GetAllianceNotifications()) out.emplace_back(e->notificationId, e->timeSent);
  return out;
}

// An entry is identified by id and time together: the same pair is dropped, while the same id with
// another time is listed as a second version. At 40 entries a new one must be strictly newer than
// the oldest, which it then pushes out; "mid" at 30 removes e10 and leaves e11 last.
TEST(UserProfileCacheTest, AllianceFeedKeepsTheNewestFortyAndDropsWhatItHolds) {
  struct Case {
    const char* name;
    std::vector<FeedKey> held;  // added in this order
    FeedKey added;
    bool taken;
    std::vector<FeedKey> expected;  // empty: only the size and ends below are checked
    size_t size;
    FeedKey newest, oldest;
  };
  const auto forty = FeedRun("e", 10, 49);
  const std::vector<Case> cases = {
      {"into an empty feed", {}, {"a", 5}, true, {{"a", 5}}, 1, {"a", 5}, {"a", 5}},
      {"same id and time is dropped", {{"a", 5}}, {"a", 5}, false, {{"a", 5}}, 1, {"a", 5}, {"a", 5}},
      {"same id, another time: both versions listed", {{"a", 5}}, {"a", 7}, true, {{"a", 7}, {"a", 5}}, 2,
       {"a", 7}, {"a", 5}},
      {"an earlier version sent again is dropped", {{"a", 5}, {"a", 7}}, {"a", 5}, false,
       {{"a", 7}, {"a", 5}}, 2, {"a", 7}, {"a", 5}},
      {"another id with the same time is kept", {{"a", 5}}, {"b", 5}, true, {{"a", 5}, {"b", 5}}, 2,
       {"a", 5}, {"b", 5}},
      {"equal times keep the order of arrival", {{"a", 5}, {"b", 9}, {"c", 5}}, {"d", 5}, true,
       {{"b", 9}, {"a", 5}, {"c", 5}, {"d", 5}}, 4, {"b", 9}, {"d", 5}},
      {"older than all of 39 is appended", FeedRun("e", 11, 49), {"old", 1}, true, {}, 40, {"e49", 49},
       {"old", 1}},
      {"older than all of 40 is dropped", forty, {"old", 1}, false, {}, 40, {"e49", 49}, {"e10", 10}},
      {"as old as the oldest of 40 is dropped", forty, {"old", 10}, false, {}, 40, {"e49", 49}, {"e10", 10}},
      {"newer than the oldest of 40 pushes it out", forty, {"mid", 30}, true, {}, 40, {"e49", 49},
       {"e11", 11}},
      {"newest into 40", forty, {"top", 99}, true, {}, 40, {"top", 99}, {"e11", 11}},
  };
  for (const Case& c : cases) {
    UserProfile p;
    for (const FeedKey& k : c.held) p.AddAllianceNotification(FeedEntry(k));
    // The return value tells whether the entry was taken, so a drop can be seen without comparing
    // lists.
    EXPECT_EQ(p.AddAllianceNotification(FeedEntry(c.added)), c.taken) << c.name;
    const auto keys = FeedKeys(p);
    if (!c.expected.empty()) {
      EXPECT_EQ(keys, c.expected) << c.name;
    }
    ASSERT_EQ(keys.size(), c.size) << c.name;
    EXPECT_EQ(keys.front(), c.newest) << c.name;
    EXPECT_EQ(keys.back(), c.oldest) << c.name;
    // Trimming must not remove the index entry of an id that is still listed.
    for (const FeedKey& k : keys) EXPECT_TRUE(p.HasAllianceNotification(k.first)) << c.name << " " << k.first;
  }
}

// "a" at 1 and the 39 entries e10 to e48 fill the feed, with "a" last. Adding "a" at 100 then
// trims "a" at 1. The index holds one entry per id, so trimming may erase it only if it still
// points to the trimmed version; otherwise the new "a" would be lost from it.
TEST(UserProfileCacheTest, TrimmingAnOldVersionKeepsTheNewerOneIndexed) {
  UserProfile p;
  p.AddAllianceNotification(FeedEntry({"a", 1}));
  for (const FeedKey& k : FeedRun("e", 10, 48)) p.AddAllianceNotification(FeedEntry(k));
  ASSERT_EQ(p.GetAllianceNotifications().size(), 40u);
  // The newer version of "a" pushes its own older version out.
  ASSERT_TRUE(p.AddAllianceNotification(FeedEntry({"a", 100})));
  EXPECT_EQ(FeedKeys(p).front(), (FeedKey{"a", 100}));
  EXPECT_EQ(FeedKeys(p).back(), (FeedKey{"e10", 10}));
  ASSERT_TRUE(p.HasAllianceNotification("a"));
  EXPECT_EQ(p.allianceNotificationsIds.at("a")->timeSent, 100);
  // So the same version arriving again is still known.
  EXPECT_FALSE(p.AddAllianceNotification(FeedEntry({"a", 100})));
  // Forty entries with forty different ids, so nothing stale is left behind.
  EXPECT_EQ(p.allianceNotificationsIds.size(), 40u);

  // Clearing also forgets the ids, unlike leaving a chat room, so the same version is accepted
  // again.
  p.ClearAllianceNotifications();
  EXPECT_TRUE(p.GetAllianceNotifications().empty());
  EXPECT_FALSE(p.HasAllianceNotification("a"));
  EXPECT_TRUE(p.AddAllianceNotification(FeedEntry({"a", 100})));
}

// Of the named players only those without a cached card are marked, so "known" is left out.
TEST(UserProfileCacheTest, AllianceFeedMarksTheNamedPlayersWithoutCards) {
  UserProfile p;
  PlayerInfoTO known;
  known.playerId = "known";
  p.CachePlayerInfos({known});
  auto entry = FeedEntry({"a", 5});
  entry.namedPlayerIds = {"known", "stranger"};
  p.AddAllianceNotification(entry);
  EXPECT_EQ(p.GetMissingPlayerInfoIds(), (std::set<std::string, std::less<>>{"stranger"}));
  // A dropped entry marks nothing.
  auto dropped = FeedEntry({"a", 5});
  dropped.namedPlayerIds = {"late"};
  p.AddAllianceNotification(dropped);
  EXPECT_FALSE(p.GetMissingPlayerInfoIds().contains("late"));
}

}  // namespace
