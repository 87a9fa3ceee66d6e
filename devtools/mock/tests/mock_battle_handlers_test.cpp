// The mock's battle, lobby and progression answers on a fixed seed and
// clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"
#include "net/backend/login_commands.h"

namespace {

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::gameconfig::BattleModeType;
using trelk::mock::fixture::MockHarness;

// Sends battle, lobby, room, tutorial, reset and boost commands to the mock and checks the
// replies, the notifications in the response headers and what changes on the player. Commands run
// through the harness, and the reply is expected in OnResponded by the time Run returns, so tests
// copy it into locals and check it right afterwards. Table tests build a new harness for each
// case, which keeps notification ids, player state and the random sequence from carrying over.
// Where a value is random the checks accept its range; where it comes from the configuration or
// the clock they demand the exact number.
constexpr int64_t kMinute = 60'000;

// Sets the two values independently, so a case can put a player in a league that the trophies
// alone would not give, such as 80 trophies in silver.
void SetTrophies(MockHarness& h, int32_t trophies, const char* league) {
  h.Player().profile->totalTrophyScore = trophies;
  h.Player().profile->currentLeague = league;
}

// Reports players 3 and 4 of team 2 as the winners. The tests built on it still expect the level's
// Coins 40 and PlayerXP 10, so these rewards do not hang on who won. The command is returned
// because the notifications are read from its response headers.
std::shared_ptr<VerifyBattleResultCommand> Verify(MockHarness& h) {
  trelk::model::BattleResultTO result;
  result.winnerTeamId = 2;
  result.winnerIds = {3, 4};
  return h.Run(std::make_shared<VerifyBattleResultCommand>(std::string("ticket"), result, std::nullopt,
                                                           std::string("arena-1")));
}

TEST(MockVerification, RewardsAndLeagueChangesByTrophies) {
  struct Case {
    int32_t trophies;
    const char* league;
    std::optional<std::string> newLeague;
    bool firstTime;
  };
  // Each case adds 8 trophies before the leagues are compared. 50 becomes 58 and stays under
  // silver's 108; 101 becomes 109, enough to keep silver and too few for gold; 295 becomes 303 and
  // passes gold's 300; 300 becomes 308 with no higher league to reach. firstTime is expected for
  // the promotions and not for the drop to bronze.
  const Case cases[] = {
      {100, "bronze", "silver", true},   // +8 reaches silver's 108
      {50, "bronze", std::nullopt, false},
      {101, "silver", std::nullopt, false},
      {80, "silver", "bronze", false},  // 88 is below the 100 that keep silver
      {295, "silver", "gold", true},
      {300, "gold", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trophies) + " in " + c.league);
    MockHarness h;
    h.NewPlayer();
    SetTrophies(h, c.trophies, c.league);
    // Taken before the command runs, as the expiry bounds below are measured from it.
    const int64_t now = h.context.deviceClock.UtcNowMs();
    tp::RespVerifyBattleResult reply;
    bool answered = false;
    auto command = std::make_shared<VerifyBattleResultCommand>(std::string("ticket"), trelk::model::BattleResultTO{},
                                                               std::nullopt, std::string("arena-1"));
    // Set on the finished request so that the check on the reply shows the sent winners coming
    // back unchanged.
    command->request.result->winnerIds = {1, 2};
    command->OnResponded = [&](const tp::RespVerifyBattleResult& r) {
      reply = r;
      answered = true;
    };
    h.Run(command);
    ASSERT_TRUE(answered);
    EXPECT_EQ(reply.result->winnerIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(reply.status, tp::VerifyBattleResultStatus::OK);

    const auto& notes = command->respHeaders->notifications;
    // The reward notification always comes first; a league change adds a second one behind it,
    // which is why the entries are read by index.
    ASSERT_EQ(notes.size(), c.newLeague ? 2u : 1u);
    const NotificationTO& reward = notes[0];
    EXPECT_EQ(reward.notificationType, NotificationType::BattleRewards);
    EXPECT_EQ(reward.notificationId, "rewardID0");
    // The lifetime is a whole range, from 30 up to and including 149 minutes after the
    // verification, so only its bounds are checked.
    EXPECT_GE(reward.expirationDate, now + 30 * kMinute);
    EXPECT_LE(reward.expirationDate, now + 149 * kMinute);
    const auto& rewards = *reward.battleRewardsNotificationTO;
    // The change is the same 8 in every case, also where the player falls from silver to bronze.
    EXPECT_EQ(rewards.trophyChange, 8);
    EXPECT_EQ(rewards.battleModeType, BattleModeType::EssenceMine);
    EXPECT_EQ(rewards.mapLevelTemplateId, "arena-1");
    // Two currencies from the level's win rewards, then one kind of hero piece for each of the two
    // heroes a new player owns, in that order.
    ASSERT_EQ(rewards.rewardedCurrencies.size(), 4u);
    EXPECT_EQ(rewards.rewardedCurrencies[0], Currency("Coins", 40));
    EXPECT_EQ(rewards.rewardedCurrencies[1], Currency("PlayerXP", 10));
    const char* pieces[] = {"HeroPiecebrawler", "HeroPieceranger"};
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(rewards.rewardedCurrencies[2 + i].currencyTemplateId, pieces[i]);
      EXPECT_GE(rewards.rewardedCurrencies[2 + i].amount, 1);
      EXPECT_LE(rewards.rewardedCurrencies[2 + i].amount, 2);
    }
    if (c.newLeague) {
      const NotificationTO& change = notes[1];
      EXPECT_EQ(change.notificationType, NotificationType::LeagueChange);
      // The league change carries a number one above that of the reward in the same reply, here 1
      // beside rewardID0.
      EXPECT_EQ(change.notificationId, "leagueChangeId1");
      EXPECT_EQ(change.leagueChangeNotificationTO->newLeagueId, c.newLeague);
      EXPECT_EQ(change.leagueChangeNotificationTO->firstTime, c.firstTime);
      // The gacha's id is built from the new league's id, so a rise to silver names
      // "silver-chest".
      EXPECT_EQ(change.leagueChangeNotificationTO->gachaId, *c.newLeague + "-chest");
    }
    // Only notifications: the player's trophies and league stay.
    EXPECT_EQ(h.Player().profile->totalTrophyScore, c.trophies);
    EXPECT_EQ(h.Player().profile->currentLeague, c.league);
  }
}

TEST(MockVerification, NotificationIdsCountOnAndKeepTheServerClock) {
  MockHarness h;
  h.NewPlayer();
  SetTrophies(h, 100, "bronze");
  auto first = Verify(h);
  // The first verification left the trophies at 100, so the second one announces the step to
  // silver again. Its reward has number 1 and its league change number 2: the count moves on by
  // one per verification, not by one per notification.
  auto second = Verify(h);
  EXPECT_EQ(second->respHeaders->notifications[0].notificationId, "rewardID1");
  EXPECT_EQ(second->respHeaders->notifications[1].notificationId, "leagueChangeId2");
  // The verification's header time is the device's, not 1970.
  EXPECT_EQ(h.context.serverTime.NowMs(), h.context.deviceClock.UtcNowMs());
  // A new service (a login again in the same run) gives ids the client has
  // not held, or the client would drop its rewards as handled; a client
  // started afresh holds none, and the count starts at 0 again.
  h.RestartService();
  EXPECT_EQ(Verify(h)->respHeaders->notifications[0].notificationId, "rewardID2");
  EXPECT_TRUE(h.context.GetNotificationRepository().notifications.contains("rewardID2"));
  // Clearing the repository stands for a client started afresh. The service has to be restarted
  // after it, since the new service's count depends on which ids the client still holds.
  h.context.GetNotificationRepository().ClearAllNotifications();
  h.RestartService();
  EXPECT_EQ(Verify(h)->respHeaders->notifications[0].notificationId, "rewardID0");
}

TEST(MockVerification, ARunningBoostRaisesItsCurrencyInTheRewards) {
  struct Case {
    const char* name;
    int32_t percentage;
    int64_t endsInMs;
    int32_t coins;
  };
  // The level gives Coins 40, to which the percentage is added: 40 + 100 % is 80 and 40 + 50 % is
  // 60. A boost that ended one millisecond ago adds nothing, whatever its percentage.
  const Case cases[] = {
      {"doubled", 100, kMinute, 80},
      {"half again", 50, kMinute, 60},
      {"ended", 100, -1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MockHarness h;
    h.NewPlayer();
    SetTrophies(h, 50, "bronze");
    BoostedCurrentyTO boost;
    boost.currencyType = trelk::gameconfig::CurrencyType::Coins;
    boost.boostedPercentage = c.percentage;
    // Set from the server clock, so that the sign of endsInMs alone decides whether the boost
    // still runs.
    boost.endTimeMS = h.context.serverTime.NowMs() + c.endsInMs;
    h.Player().additionalInfo.GetOrCreate().currencyBoosts = {boost};
    // The command is kept in a variable because rewards refers into its response headers; with a
    // temporary the reference could outlive them.
    const auto verified = Verify(h);
    const auto& rewards = *verified->respHeaders->notifications[0].battleRewardsNotificationTO;
    EXPECT_EQ(rewards.rewardedCurrencies[0], Currency("Coins", c.coins));
    // Only the boosted currency moves.
    EXPECT_EQ(rewards.rewardedCurrencies[1], Currency("PlayerXP", 10));
  }
}

TEST(MockVerification, SinglePlayerRewardsGoToTheWinnerOnly) {
  struct Case {
    const char* name;
    std::vector<int32_t> winners;
    bool localWins;
  };
  // The local player has mapped id 1 and the bot 2. An id that no player in the battle has, 9,
  // counts like a lost battle, and sharing the win with the bot still counts as a win.
  const Case cases[] = {
      {"no winners", {}, false},
      {"a bot won", {2}, false},
      {"nobody's id won", {9}, false},
      {"the local player won", {1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MockHarness h;
    h.NewPlayer();
    trelk::model::BattleTO battle;
    auto& players = battle.initSettings.emplace().players;
    trelk::model::BattlePlayerInitTO local;
    local.mappedPlayerId = 1;
    local.initDeckHeros.resize(2);
    local.initDeckHeros[0].heroTemplateId = "brawler";
    local.initDeckHeros[1].heroTemplateId = "ranger";
    // A copy of the local player with its own id and the bot mark. Both have the same two heroes,
    // so the decks cannot account for the differences between the cases.
    trelk::model::BattlePlayerInitTO bot = local;
    bot.mappedPlayerId = 2;
    bot.isBot = true;
    players = {local, bot};
    trelk::model::BattleResultTO result;
    result.winnerIds = c.winners;
    std::vector<Currency> rewarded;
    // The same result is verified twice on one harness; the second round shows that the first did
    // not use up the one-time Premium.
    for (int round = 0; round < 2; ++round) {
      auto command = std::make_shared<VerifySinglePlayerBattleResultCommand>(result, std::string("mock-1"),
                                                                             std::string("arena-1"), battle);
      command->OnResponded = [&](const tp::RespVerifySinglePlayerBattleResult& r) {
        rewarded = r.rewardedCurrencies;
        EXPECT_EQ(r.result->winnerIds, c.winners);
      };
      h.Run(command);
      EXPECT_TRUE(command->respHeaders->notifications.empty());
      // The one-time rewards come with every verification of the level.
      ASSERT_EQ(rewarded.size(), c.localWins ? 3u : 1u);
      EXPECT_EQ(rewarded.back(), Currency("Premium", 5));
      if (c.localWins) {
        EXPECT_EQ(rewarded[0].currencyTemplateId, "HeroPiecebrawler");
        EXPECT_EQ(rewarded[1].currencyTemplateId, "HeroPieceranger");
        for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(rewarded[i].amount == 1 || rewarded[i].amount == 2);
      }
    }
  }
}

TEST(MockLobby, TheLobbyAndRoomsHoldTheLocalPlayerAlone) {
  MockHarness h;
  h.NewPlayer();
  tp::RespJoinLobby lobby;
  auto join = std::make_shared<JoinLobbyCommand>(std::string("slot1"));
  join->OnResponded = [&](const tp::RespJoinLobby& r) { lobby = r; };
  h.Run(join);
  EXPECT_EQ(lobby.status, tp::JoinLobbyRespStatus::NoError);
  EXPECT_EQ(lobby.notification->battleId, "mockbattle");
  EXPECT_FALSE(lobby.notification->ready);
  ASSERT_EQ(lobby.notification->participants.size(), 1u);
  EXPECT_EQ(lobby.notification->participants[0], h.Player().AsParticipantInBattle(BattleModeType::PvELevel));

  std::optional<std::string> roomId;
  auto create = std::make_shared<CreatePrivateRoomCommand>(tp::PrivateRoomType::Friendly, std::nullopt, std::nullopt);
  create->OnResponded = [&](const tp::RespCreatePrivateRoom& r) { roomId = r.roomId; };
  h.Run(create);
  EXPECT_EQ(roomId, "fakeroomid");

  tp::RespJoinPrivateRoom room;
  auto joinRoom = std::make_shared<JoinPrivateRoomCommand>(std::string("fakeroomid"));
  joinRoom->OnResponded = [&](const tp::RespJoinPrivateRoom& r) { room = r; };
  h.Run(joinRoom);
  EXPECT_EQ(room.rejectCode, tp::JoinPrivateRoomRejectCode::NotRejected);
  EXPECT_EQ(room.privateRoomTO->leadPlayerId, "Mock room leader");
  EXPECT_EQ(room.privateRoomTO->mapLevelId, "kill-tower3v3");
  EXPECT_EQ(room.privateRoomTO->maxPlayersForRoom, 4);
  EXPECT_EQ(room.privateRoomTO->battleSlotId, "slot1");
  EXPECT_EQ(room.privateRoomTO->worldMapNodeId, "kill-tower3v3-pvp");
  EXPECT_EQ(room.notification->participants.size(), 1u);
  EXPECT_FALSE(room.notification->joinedBattleLobby);

  // Both updates go to the same room, and their order matters: the one without the start flag
  // still shows the player alone, the one after it shows the friend too. joinedBattleLobby follows
  // the flag that was sent.
  for (const bool start : {false, true}) {
    tp::RespUpdatePrivateRoom update;
    auto command = std::make_shared<UpdatePrivateRoomCommand>(std::string("fakeroomid"), start);
    command->OnResponded = [&](const tp::RespUpdatePrivateRoom& r) { update = r; };
    h.Run(command);
    EXPECT_EQ(update.notification->joinedBattleLobby, start);
    EXPECT_FALSE(update.notification->ready);
    // The player's own room: a scripted friend joins at its second poll,
    // against the leader in a friendly room.
    const auto& members = update.notification->participants;
    ASSERT_EQ(members.size(), start ? 2u : 1u);
    if (start) {
      EXPECT_EQ(members[1].playerId, MockGameRpcService::kRoomFriendId);
      EXPECT_EQ(members[1].playerInfo->name, MockGameRpcService::kRoomFriendName);
      EXPECT_EQ(members[1].teamId, 2);
      EXPECT_NE(members[1].teamId, members[0].teamId);
    }
  }
}

TEST(MockProgression, TheTutorialStageLandsOnThePlayerAndGetsNoAnswer) {
  MockHarness h;
  h.NewPlayer();
  auto stage = std::make_shared<CompleteTutotrialStageCommand>(static_cast<TutorialStage>(20));
  bool answered = false;
  stage->OnResponded = [&] { answered = true; };
  h.Run(stage);
  // Other commands in these tests are answered within Run, so a flag still unset here means that
  // the reply was left out.
  EXPECT_FALSE(answered);
  EXPECT_EQ(h.Player().additionalInfo->lastCompletedTutorialStage, static_cast<TutorialStage>(20));

  std::optional<tp::RespChangePlayerName> renamed;
  // Markup in the name is no ground for refusal: the reply has no error and brings no new sequence
  // id.
  auto rename = std::make_shared<ChangePlayerNameCommand>(std::string("mock"), std::string("<b>any</b> name"));
  rename->OnResponded = [&](const tp::RespChangePlayerName& r) { renamed = r; };
  h.Run(rename);
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->status, tp::ChangePlayerNameRespStatus::NoError);
  EXPECT_FALSE(renamed->newSeqId);
}

TEST(MockProgression, ResetsAndBoostsEndByTheConfigurationOrSoonWithFastReset) {
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "FastMockReset" : "configured times");
    MockHarness h;
    h.NewPlayer();
    h.flags.SetFlag(FlagsService::Flag::FastMockReset, fast);
    const int64_t now = h.context.serverTime.NowMs();

    tp::RespResetBattleMode reset;
    auto command = std::make_shared<ResetBattleModeCommand>(std::string("slot1"), Currencies{}, Currencies{});
    command->OnResponded = [&](const tp::RespResetBattleMode& r) { reset = r; };
    h.Run(command);
    // The slot is read after the reset because it may have rotated to either of its nodes; the
    // expected mode and period are then those of the node it holds now.
    const std::optional<std::string> node = h.Player().profile->battleSlots.Find("slot1")->worldMapNodeId;
    ASSERT_TRUE(node == "arena-node" || node == "mine-node");
    const auto& template_ = *h.config.GetWorldMapNodeById(node);
    ASSERT_TRUE(reset.resetProgress);
    EXPECT_EQ(reset.resetProgress->battleMode, template_.battleMode);
    // The time left is the start plus the node's period, less the present. With the fast flag 10
    // seconds must remain whatever the period, so the start lies in the past: for the 60-minute
    // node, 3,600,000 - 10,000 = 3,590,000 ms before now. Without the flag the start is now
    // itself.
    const int64_t endsIn = reset.resetProgress->initialStartTime + template_.resetPeriodMins * kMinute - now;
    EXPECT_EQ(endsIn, fast ? 10'000 : template_.resetPeriodMins * kMinute);
    // The stored progress itself was restarted.
    EXPECT_EQ(*h.Player().profile->battleModeProgress.Find(template_.battleMode), *reset.resetProgress);

    tp::RespBoostCurrency boost;
    auto buy = std::make_shared<AddCurrencyBoostCommand>(std::string("coins-boost"), Currencies{}, Currencies{});
    buy->OnResponded = [&](const tp::RespBoostCurrency& r) { boost = r; };
    h.Run(buy);
    EXPECT_EQ(boost.currencyBoostTO->boostedPercentage, 50);
    EXPECT_EQ(boost.currencyBoostTO->currencyType, trelk::gameconfig::CurrencyType::Coins);
    // A boost stores its end directly: 15 seconds from now with the flag, otherwise the template's
    // 60 minutes, which are 3,600,000 ms.
    EXPECT_EQ(boost.currencyBoostTO->endTimeMS - now, fast ? 15'000 : 60 * kMinute);
  }
}

TEST(MockProgression, AResetOfAModeWithoutProgressAnswersARecordThePlayerDoesNotKeep) {
  MockHarness h;
  h.NewPlayer();
  // With no record for any mode, the reset has nothing stored to restart. The client still gets a
  // record in the reply, but the player's map must stay empty.
  h.Player().profile->battleModeProgress.Clear();
  bool answered = false;
  auto command = std::make_shared<ResetBattleModeCommand>(std::string("slot1"), Currencies{}, Currencies{});
  command->OnResponded = [&](const tp::RespResetBattleMode& r) { answered = r.resetProgress != nullptr; };
  h.Run(command);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(h.Player().profile->battleModeProgress.empty());
  // An unknown slot gets no error reply; the exception passes through ExecuteCmd to whoever ran
  // the command.
  EXPECT_THROW(h.Run(std::make_shared<ResetBattleModeCommand>(std::string("no-slot"), Currencies{}, Currencies{})),
               std::invalid_argument);
}

}  // namespace
