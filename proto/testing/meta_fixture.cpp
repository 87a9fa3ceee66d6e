/*
 * Builds sample values for the messages and returns them in one tuple. Filled reaches each message
 * by its type through std::get, sets its members and, where messages nest, reuses those filled
 * earlier; the order of the blocks therefore matters. The small helpers return a fresh battle,
 * result or alliance on each call. The values lean towards the edges: empty but present strings,
 * negative numbers, numbers beyond 32 bits, enum values without a name, and default elements
 * inside lists. They are samples, not a consistent game state, so figures in one message need not
 * agree with those in another.
 */
#include "proto/testing/meta_fixture.h"

#include "simulation/battle_events.h"

namespace trelk::game::proto::fixture {

// Negative and zero amounts pass through unchanged; the callers use both.
model::Currency Coins(int32_t amount) {
  return model::Currency("Coins", amount);
}

trelk::model::BattleTO SmallBattle() {
  trelk::model::BattleTO battle;
  // emplace() creates the sub-message and returns it, so it must run before the -> on the next
  // line, which needs an existing object.
  battle.initSettings.emplace().battleId = "b-1";
  // Beyond the 32-bit range, so a reader that narrowed the time would get another value.
  battle.initSettings->startTime = 1700000000000;
  battle.progress.emplace().tickNum = 42;
  return battle;
}

trelk::model::BattleResultTO SmallResult() {
  trelk::model::BattleResultTO result;
  // A negative id beside a positive one: the sign has to survive, and so does the order.
  result.winnerIds = {2, -1};
  result.winnerTeamId = 1;
  return result;
}

model::AllianceTO SmallAlliance() {
  model::AllianceTO alliance;
  alliance.id = "al";
  // Present but empty, which an optional keeps apart from the unset members of the same message.
  alliance.coreInfo.emplace().name = "";
  alliance.coreInfo->allianceType = model::AllianceType::Private;
  alliance.coreInfo->requiredTrophies = -1;
  // A reference into the alliance, so the list assigned below lands in the returned object.
  auto& members = alliance.membersInfo.emplace();
  model::AlliancePlayerInfo owner;
  owner.memberId = "m1";
  owner.allianceRole = model::AllianceRole::Owner;
  owner.expiration = 1700000000000;
  // The second member is all defaults. It still counts: the list has two elements, and dropping
  // the empty one would change its length.
  members.members = {owner, model::AlliancePlayerInfo()};
  return alliance;
}

Everything Filled() {
  // std::get by type compiles only if the type occurs exactly once in the tuple, so Everything
  // cannot list a message twice.
  Everything all;
  auto& gacha = std::get<model::GachaResults>(all);
  gacha.currencies = {Coins(5), Coins(-1)};
  // An empty string in a list is an element too; the list keeps two entries.
  gacha.icons = {"icon", ""};
  gacha.newlyUnlockedHeroes = {"hero"};

  auto& play = std::get<ReqPlayGatcha>(all);
  play.gatchaId = "g";
  play.bundleIapId = "";
  play.rewardGachaNotificationId = "n";

  auto& played = std::get<RespPlayGatcha>(all);
  played.currencies = {Coins(3)};
  played.icons = {"i"};
  // 57 has no name in the enum. The cast is well defined because the underlying type is int32_t,
  // so the raw number has to be carried as it is.
  played.errorStatus = static_cast<PlayGatchaErrorStatus>(57);
  played.freeGacha.emplace().gatchaId = "free";
  played.freeGacha->endTimeMS = -9;
  played.newlyUnlockedHeroes = {"h1", "h2"};

  auto& iap = std::get<ReqProcessInAppPurchase>(all);
  // Creates the receipt, which the next line then fills further; a second emplace() would start
  // from an empty one.
  iap.receipt.emplace().Store = "store";
  iap.receipt->TransactionID = "";
  iap.product.emplace().iapId = "gems";
  iap.product->currency = Coins(100);
  iap.bundleProductId = "bundle";
  // Two rows before and one after: the lists need not match in length. The first row plus the
  // product's 100 gives the 101 below.
  iap.currenciesBefore = {Coins(1), Coins(2)};
  iap.currenciesAfter = {Coins(101)};

  // The highest named status, 6; OutcomeOf answers it with the general failure message.
  std::get<RespProcessInAppPurchase>(all).status = ProcessInAppPurchaseRespStatus::TimedOutBundle;

  auto& boost = std::get<ReqBoostCurrency>(all);
  boost.currencyBoostId = "boost";
  boost.currenciesBefore = {Coins(10)};
  boost.currenciesAfter = {Coins(0)};

  auto& boosted = std::get<RespBoostCurrency>(all);
  boosted.currencyBoostTO.emplace().currencyType = gameconfig::CurrencyType::Premium;
  boosted.currencyBoostTO->boostedPercentage = 50;
  // Needs more than 32 bits, unlike the percentage above.
  boosted.currencyBoostTO->endTimeMS = 123456789012;

  auto& revive = std::get<ReqBuyRevive>(all);
  revive.premiumAmount = -1;
  revive.currenciesBefore = {Coins(7)};
  revive.currenciesAfter = {Coins(6)};

  auto& reset = std::get<ReqResetBattleMode>(all);
  reset.battleSlotId = "slot";
  reset.currenciesBefore = {Coins(1)};
  reset.currenciesAfter = {Coins(2)};

  auto& wasReset = std::get<RespResetBattleMode>(all);
  wasReset.resetProgress.emplace().timesPlayed = 3;
  // Present but with nothing set, as against resetProgress, which has a value; an empty
  // sub-message must not turn into a missing one.
  wasReset.newProgress.emplace();
  model::BattleSlotTO b;
  b.battleSlotId = "b";
  b.worldMapNodeId = "node";
  model::BattleSlotTO a;
  a.battleSlotId = "a";
  // Added as b, then a, so insertion order and key order differ. Each key repeats the battleSlotId
  // of its slot, the member that PB_MAP names as the key.
  wasReset.battleSlots.Add("b", b);
  wasReset.battleSlots.Add("a", a);

  std::get<ReqJoinLobby>(all).battleSlotId = "slot";
  auto& joined = std::get<RespJoinLobby>(all);
  joined.notification.emplace().battleId = "lobby";
  // The lowest int32_t, the one whose negation does not fit the type.
  joined.notification->battleSeed = INT32_MIN;
  model::BattleParticipantTO p;
  p.playerId = "me";
  p.teamId = 1;
  joined.notification->participants = {p};
  joined.status = JoinLobbyRespStatus::ReadyInBattle;
  std::get<ReqUpdateLobby>(all).battleId = "";

  std::get<ReqCreateBattle>(all).battle = SmallBattle();
  std::get<RespCreateBattle>(all).battleTicket = "ticket";

  auto& ping = std::get<BattlePingStatsTO>(all);
  ping.numOfRequests = 20;
  ping.minResponseTime = 31;
  // Neither sorted nor in step with the figures above: the list holds 0 although the minimum is
  // 31, and three times against 20 requests. Do not expect one to be computed from the other.
  ping.responseTimes = {40, 31, 0};
  auto& ready = std::get<ReqBattleReady>(all);
  ready.battleId = "b-1";
  // Uses the statistics filled just above, so it has to follow them.
  ready.pingStats = ping;
  std::get<RespBattleReady>(all).status = BattleReadyRespStatus::Timeout;

  std::get<ReqGetBattle>(all).battleTicket = "ticket";
  auto& got = std::get<RespGetBattle>(all);
  got.initialBattle = SmallBattle();
  // Kept in a local because the single-player request further down puts the same event in its own
  // list.
  trelk::model::events::ChangeDirectionEvent turn;
  turn.tickNum = 7;
  turn.eventKey = trelk::model::events::EventKey(2, 3);
  got.receivedEvents.emplace_back(turn);
  // A second kind of event in the same list, built from a bare number and raw bytes; both must
  // come through untouched, in this position.
  got.receivedEvents.emplace_back(trelk::model::events::UnknownBattleEvent(9999, {0x08, 0x01}));
  got.progress.emplace().tickNum = 40;
  got.status = GetBattleRespStatus::FailedToGetBattle;

  auto& interval = std::get<LagHistogramIntervalTO>(all);
  interval.key = 100;
  interval.count = 2;
  auto& histogram = std::get<LagHistogramTO>(all);
  // The same interval twice, so the key 100 repeats; code that merged equal keys would lose an
  // element.
  histogram.intervals = {interval, interval};
  histogram.min = 50;
  histogram.max = 250;

  auto& verify = std::get<ReqVerifyBattleResult>(all);
  verify.battleTicket = "ticket";
  verify.result = SmallResult();
  // Needs the histogram complete, with its intervals, minimum and maximum.
  verify.histogram = histogram;
  verify.mapLevelTemplateId = "level";
  auto& verified = std::get<RespVerifyBattleResult>(all);
  verified.battleTicket = "ticket";
  // An empty result that is present, while the request above has a filled one.
  verified.result.emplace();
  verified.status = VerifyBattleResultStatus::WaitingForFinalBattleSave;

  auto& single = std::get<ReqVerifySinglePlayerBattleResult>(all);
  single.result = SmallResult();
  single.gameConfigVersion = "1.2";
  single.mapLevelTemplateId = "level";
  single.initBattleTO = SmallBattle();
  // The 5 goes in beside the event and differs from the event's own tickNum of 7, so a mix-up of
  // the two would show.
  single.events.emplace_back(5, protobuf::Poly<trelk::model::events::BattleEvent>(turn));
  auto& singled = std::get<RespVerifySinglePlayerBattleResult>(all);
  singled.result.emplace();
  singled.rewardedCurrencies = {Coins(3), Coins(3)};

  // The model row for the alliance lists below and for the search reply near the end. name is
  // empty while description stays unset, so both cases appear in one row.
  auto& row = std::get<model::AllianceSearchInfo>(all);
  row.id = "al";
  row.name = "";
  row.allianceType = model::AllianceType::Private;
  row.totalTrophies = 900;
  row.numberOfMembers = 12;
  auto& board = std::get<model::LeaderBoardTO>(all);
  board.start = 0;
  model::PlayerInfoTO first;
  first.playerId = "p1";
  first.trophyCount = 50;
  model::PlayerInfoTO second;
  second.playerId = "p2";
  second.trophyCount = -3;
  second.lastPollTime = 1700000000000;
  // Already in the order RankPlayers gives: 50, then -3, ranks 1 and 2.
  board.players = {first, second};
  board.nextResetTime = 1700000000001;
  board.lastTournamentTopPlayers = {second};
  auto& fame = std::get<model::HallOfFameTO>(all);
  fame.storedTime = 1600000000000;
  // Comes after the board is complete, since the league reply and this one are meant to hold its
  // players too.
  fame.leaderboard = board;
  auto& league = std::get<ReqGetLeagueLeaderboard>(all);
  league.startingPosition = 0;
  league.amount = 100;
  auto& leagueBoard = std::get<RespGetLeagueLeaderboard>(all);
  leagueBoard.leaderboard = board;
  leagueBoard.playerPosition = 7;
  auto& global = std::get<RespGetGlobalBestTrophyLeaderBoard>(all);
  // A board that exists but has no rows, together with a negative position.
  global.leaderBoard.emplace();
  global.playerPosition = -1;
  auto& alliances = std::get<RespGetAlliancesLeaderBoard>(all);
  // Equal rows have equal trophies, so RankAlliances would give both rank 1.
  alliances.alliances = {row, row};
  alliances.lastTournamentTopAlliances = {row};
  alliances.nextResetTime = 5;
  // Above 0, so ShowsOwnAlliance() is true for this reply.
  alliances.ownAlliancePosition = 2;
  // Four levels deep: reply, hall, board, player. The second hall is all defaults and has no
  // board.
  std::get<RespGetHallOfFame>(all).hallsOfFame = {fame, model::HallOfFameTO()};

  // Leading and trailing blanks are part of the text; trimming would change the message.
  std::get<ReqSendGlobalChatMessage>(all).message = "  hi ";
  auto& roomLine = std::get<ReqSendBattleChatMessage>(all);
  roomLine.message = "";
  roomLine.roomId = "room";
  std::get<ReqSendAllianceMessage>(all).message = "all";
  auto& direct = std::get<ReqSendMessageToPlayer>(all);
  direct.toPlayerId = "p2";
  direct.text = "yo";
  std::get<RespSendGlobalChatMessage>(all).timeOfSending = -5;
  std::get<RespSendBattleChatMessage>(all).timeOfSending = 1700000000000;
  std::get<RespSendMessageToPlayer>(all).timeOfSending = 1;
  auto& allianceSent = std::get<RespSendAllianceMessage>(all);
  allianceSent.timeOfSending = 42;
  allianceSent.notificationId = "feed-1";
  auto& friends = std::get<ReqGetFriendsInfo>(all);
  friends.startIndex = 20;
  friends.numOfFriends = 20;
  // Ends in a default card, so the list has three elements and the last one is easy to lose.
  std::get<RespGetFriendsInfo>(all).friendsInfo = {first, second, model::PlayerInfoTO()};

  // All seven members are set here, because the replay goes on into two listings and an alliance
  // notification below.
  auto& replay = std::get<model::BattleReplayInfo>(all);
  replay.replayId = "r1";
  trelk::model::BattlePlayerInitTO player;
  player.id = "p1";
  player.teamId = 2;
  replay.players = {player, trelk::model::BattlePlayerInitTO()};
  replay.result = SmallResult();
  replay.battleEndTime = 3000;
  replay.mapLevelTemplateId = "level";
  replay.playerId = "p1";
  replay.worldMapNodeId = "";
  auto& recent = std::get<ReqListRecentAllPlayersReplays>(all);
  recent.maxNumberOfReplays = 30;
  recent.battleModeType = gameconfig::BattleModeType::KillZombies;
  // In the order of SortNewestFirst already: an end time of 3000, then the default 0.
  std::get<RespListRecentAllPlayersReplays>(all).replayInfos = {replay, model::BattleReplayInfo()};
  auto& listing = std::get<ReqListReplays>(all);
  listing.lastTimeSeqId = "seq";
  listing.playerId = "p1";
  std::get<RespListReplays>(all).replayInfos = {replay};
  auto& fetch = std::get<ReqGetReplay>(all);
  // replayId stays unset, so the request has field 2 without field 1.
  fetch.playerId = "p1";
  // The last byte is zero and belongs to the data; the length must not be taken from a terminator.
  std::get<RespGetReplay>(all).recording = protobuf::Bytes{0x1f, 0x8b, 0x00};
  // The type is spelled out because assigning plain {} would clear the optional, whereas this
  // leaves a present, empty recording.
  std::get<ReqRecordBattle>(all).recording = protobuf::Bytes{};
  std::get<ReqGetPlayerDetails>(all).playerIds = {"p1"};
  model::PlayerTO details;
  details.playerId = "p1";
  details.coreInfo.emplace();
  std::get<RespGetPlayerDetails>(all).playerDetails = {details, model::PlayerTO()};
  // The empty id sits in the middle, so losing it would move "p3" from third place to second.
  std::get<ReqGetPlayerInfos>(all).playerIds = {"p1", "", "p3"};
  auto& cards = std::get<RespGetPlayerInfos>(all);
  cards.playerInfos = {first};
  cards.invalidPlayerIds = {"p3"};

  // Sets every member of the room, with Ranked in place of the default type; the join reply below
  // takes the whole room.
  auto& room = std::get<model::PrivateRoomTO>(all);
  room.leadPlayerId = "lead";
  room.fellowPlayerIds = {"f1", "f2"};
  room.hasChanged = true;
  room.roomId = "ROOM";
  room.mapLevelId = "level";
  room.maxPlayersForRoom = 6;
  room.worldMapNodeId = "node";
  room.privateRoomType = PrivateRoomType::Ranked;
  room.notificationId = "";
  room.allianceId = "al";
  room.battleSlotId = "slot";
  auto& create = std::get<ReqCreatePrivateRoom>(all);
  create.worldMapNodeId = "node";
  // Only 0 and 1 have names in PrivateRoomType, so 9 must travel as a bare number.
  create.roomType = static_cast<PrivateRoomType>(9);
  create.mapLevelId = "level";
  auto& created = std::get<RespCreatePrivateRoom>(all);
  created.roomId = "ROOM";
  created.notificationId = "n";
  std::get<ReqJoinPrivateRoom>(all).roomId = "ROOM";
  auto& joinedRoom = std::get<RespJoinPrivateRoom>(all);
  // Dereferences the lobby notification that was created for RespJoinLobby above; moved ahead of
  // that block, it would have nothing to read.
  joinedRoom.notification = *joined.notification;
  // A refusal together with a notification and a room: the members are independent, and the
  // message does not enforce that they agree.
  joinedRoom.rejectCode = JoinPrivateRoomRejectCode::NotUnlocked;
  joinedRoom.rejectMessage = "no";
  joinedRoom.notificationId = "n";
  joinedRoom.privateRoomTO = room;
  auto& update = std::get<ReqUpdatePrivateRoom>(all);
  update.roomId = "ROOM";
  update.startBattle = true;
  auto& updated = std::get<RespUpdatePrivateRoom>(all);
  updated.notification.emplace().kickedPlayerId = "f1";
  updated.notification->joinedBattleLobby = true;
  updated.rejectCode = JoinPrivateRoomRejectCode::KickedOut;
  updated.rejectMessage = "";
  auto& kick = std::get<ReqKickPlayerFromPrivateRoom>(all);
  kick.roomId = "ROOM";
  kick.playerIdToBeKicked = "f1";
  auto& leave = std::get<ReqLeavePrivateRoom>(all);
  leave.leadPlayerId = "lead";
  leave.roomId = "ROOM";

  std::get<ReqRemoveAllianceMember>(all).memberId = "m1";
  std::get<RespRemoveAllianceMember>(all).status = EditAllianceMemberRespStatus::InvalidMembership;
  std::get<ReqPromoteAllianceMember>(all).memberId = "";
  std::get<RespPromoteAllianceMember>(all).status = EditAllianceMemberRespStatus::MemberBeingEdited;
  std::get<ReqDemoteAllianceMember>(all).memberId = "m2";
  // A negative enum number, which has to keep its sign through the int32_t round trip.
  std::get<RespDemoteAllianceMember>(all).status = static_cast<EditAllianceMemberRespStatus>(-2);
  std::get<ReqTransferAllianceOwnership>(all).memberId = "m3";
  std::get<RespTransferAllianceOwnership>(all).status = EditAllianceMemberRespStatus::InvalidRank;
  std::get<ReqRequestJoinPrivateAlliance>(all).id = "al";
  std::get<RespRequestJoinPrivateAlliance>(all).respStatus =
      RequestJoinPrivateAllianceRespStatus::AllianceIsClosed;
  std::get<RespCancelRequestJoinPrivateAlliance>(all).status =
      CancelJoinPrivateAllianceRequestRespStatus::NoAllianceRequestPending;
  std::get<ReqAcceptRequestJoinPrivateAlliance>(all).notificationId = "feed-2";
  std::get<RespAcceptRequestJoinPrivateAlliance>(all).status =
      RequestJoinPrivateAllianceRespStatus::InvalidRank;

  // This and the following payloads are filled in their own tuple elements first and then put into
  // the feed entry, so a value changed here changes there as well.
  auto& founded = std::get<model::CreateAllianceMessageNotificationTO>(all);
  founded.leaderId = "lead";
  auto& joinedAlliance = std::get<model::JoinAllianceMessageNotificationTO>(all);
  joinedAlliance.playerId = "p1";
  joinedAlliance.alliance = SmallAlliance();
  joinedAlliance.playerName = "";
  auto& left = std::get<model::LeaveAllianceMessageNotificationTO>(all);
  left.playerId = "p2";
  left.playerName = "two";
  auto& promoted = std::get<model::PromoteAllianceMemberMessageNotificationTO>(all);
  promoted.leaderId = "lead";
  promoted.playerId = "p1";
  promoted.newRole = model::AllianceRole::Lord;
  promoted.leaderName = "L";
  promoted.playerName = "P";
  auto& demoted = std::get<model::DemoteAllianceMemberMessageNotificationTO>(all);
  demoted.leaderId = "lead";
  demoted.playerId = "p1";
  demoted.newRole = static_cast<model::AllianceRole>(7);
  demoted.leaderName = "";
  demoted.playerName = "P";
  auto& removed = std::get<model::RemoveAllianceMemberMessageNotificationTO>(all);
  removed.removingPlayerId = "lead";
  removed.removedPlayerId = "p2";
  removed.removingPlayerName = "L";
  removed.removedPlayerName = "two";
  auto& transferred = std::get<model::TransferAllianceOwnerMessageNotificationTO>(all);
  transferred.oldLeaderId = "lead";
  transferred.newLeaderId = "p1";
  transferred.oldLeaderName = "L";
  transferred.newLeaderName = "P";
  auto& asked = std::get<model::RequestJoinAllianceMessageNotificationTO>(all);
  asked.playerId = "p3";
  asked.requestStatus = model::JoinAllianceRequestStatus::Cancelled;
  asked.playerName = "three";
  auto& line = std::get<model::MessageAllianceNotificationTO>(all);
  // The chat line is a message inside a message; emplace() has to create it before the time and
  // text can be set.
  line.message.emplace().senderId = "p1";
  line.message->timeOfSending = 1700000000000;
  line.message->text = "";
  auto& invite = std::get<model::PrivateBattleRequestAllianceNotificationTO>(all);
  invite.playerId = "lead";
  invite.playerName = "L";
  invite.worldMapNodeId = "node";
  invite.playersInLobby = 2;
  invite.maxPlayers = 6;
  invite.isOpen = true;
  invite.roomId = "ROOM";
  invite.privateRoomType = PrivateRoomType::Ranked;
  invite.mapLevelId = "level";
  // Takes the full replay, players and result included, whereas the feed entry below gets an empty
  // payload of this type.
  std::get<model::AllianceReplayNotificationTO>(all).replayInfo = replay;

  // Every payload at once, under a type that names none of them.
  auto& entry = std::get<model::AllianceNotificationTO>(all);
  entry.notificationType = static_cast<model::AllianceNotificationType>(12);
  entry.notificationId = "feed-3";
  entry.timeSent = -1;
  // Ten payloads are taken from the elements above, so this block must stay behind all of them.
  entry.createAllianceMessageNotificationTO = founded;
  entry.joinAllianceMessageNotificationTO = joinedAlliance;
  entry.leaveAllianceMessageNotificationTO = left;
  entry.promoteAllianceMemberMessageNotificationTO = promoted;
  entry.demoteAllianceMemberMessageNotificationTO = demoted;
  entry.removeAllianceMemberMessageNotificationTO = removed;
  entry.transferAllianceOwnerMessageNotificationTO = transferred;
  entry.requestJoinAllianceMessageNotificationTO = asked;
  entry.messageAllianceNotificationTO = line;
  entry.privateBattleRequestAllianceNotificationTO = invite;
  entry.allianceReplayNotificationTO.emplace();

  auto& found = std::get<ReqCreateAlliance>(all);
  found.name = "Name";
  found.description = "";
  found.location = "loc";
  found.allianceType = model::AllianceType::Private;
  found.badgeId = "badge";
  found.requiredTrophies = 300;
  // The second row is 0 before and after; a row with nothing in it still has to be listed.
  found.currenciesBefore = {Coins(100), Coins(0)};
  found.currenciesAfter = {Coins(50), Coins(0)};
  auto& foundReply = std::get<RespCreateAlliance>(all);
  foundReply.alliance = SmallAlliance();
  foundReply.status = CreateAllianceStatus::UnknownError;
  auto& edit = std::get<ReqUpdateAlliance>(all);
  edit.name = "";
  edit.description = "d";
  edit.location = "loc";
  // Cast from -1, together with a negative trophy limit; no range check happens on assignment.
  edit.allianceType = static_cast<model::AllianceType>(-1);
  edit.badgeId = "badge";
  edit.requiredTrophies = -1;
  auto& edited = std::get<RespUpdateAlliance>(all);
  edited.alliance.emplace();
  edited.status = UpdateAllianceStatus::InvalidName;
  auto& icon = std::get<ReqChangeAllianceIcon>(all);
  icon.currentIconId = "old";
  icon.newIconId = "";
  std::get<RespChangeAllianceIcon>(all).errorStatus = static_cast<ChangeAllianceIconErrorStatus>(4);
  auto& fetchAlliance = std::get<ReqGetAlliance>(all);
  fetchAlliance.id = "al";
  fetchAlliance.withNumberOfOnlineMembers = true;
  auto& fetched = std::get<RespGetAlliance>(all);
  fetched.respStatus = GetAllianceRespStatus::PlayerNoLongerBelongsToAlliance;
  fetched.alliance = SmallAlliance();
  fetched.numberOfOnlineMembers = 3;
  auto& search = std::get<ReqSearchAlliances>(all);
  search.name = "";
  search.location = "loc";
  search.minMembers = -1;
  search.maxMembers = 50;
  search.maxTrophyPoints = INT32_MIN;
  // The default row stands between two filled ones, so skipping it would close the gap and shorten
  // the list from three to two.
  std::get<RespSearchAlliances>(all).alliances = {row, model::AllianceSearchInfo(), row};
  std::get<ReqJoinAlliance>(all).id = "al";
  auto& joinedOpen = std::get<RespJoinAlliance>(all);
  joinedOpen.respStatus = JoinAllianceRespStatus::AllianceIsClosed;
  joinedOpen.alliance = SmallAlliance();
  std::get<ReqLeaveAlliance>(all).id = "";
  std::get<RespLeaveAlliance>(all).status = EditAllianceMemberRespStatus::MemberBeingEdited;

  auto& stored = std::get<model::AllianceMessageTO>(all);
  stored.id = "s1";
  // The deepest nesting: the stored message holds the entry with all its payloads, so it comes
  // last, once the entry is finished.
  stored.message = entry;
  // Returned by value; the references bound above point into the local tuple and must not outlive
  // this function.
  return all;
}

}  // namespace trelk::game::proto::fixture
