// The mock's battle, lobby and progression answers: results are echoed and
// rewarded by fixed rules, lobbies and rooms hold the local player alone,
// and the tutorial stage, mode resets and boosts land on the local player.

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_service_detail.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/world_map.h"
#include "net/backend/repositories.h"
#include "net/rooms/find_battle_dialog_view_service.h"
#include "proto/battle_messages.h"
#include "proto/login_messages.h"
#include "proto/room_messages.h"
#include "proto/shop_messages.h"

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::gameconfig::BattleModeType;

namespace {

// Trophies written into every battle reward; MockVerifyResultResponse sets them back to 0 for a
// PvE map.
constexpr int32_t kTrophyChange = 8;

// An unknown or absent level id throws, so callers can use the reference without a check.
const trelk::gameconfig::MapLevelTemplate& MapLevelOf(const trelk::gameconfig::GameConfig& config,
                                                      const std::optional<std::string>& id) {
  const auto* level = config.GetMapLevelById(id);
  if (level == nullptr) throw std::invalid_argument("mock service: no map level " + id.value_or("(none)"));
  return *level;
}

std::string HeroPieces(const std::optional<std::string>& heroId) {
  return trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(trelk::gameconfig::CurrencyType::HeroPiece, heroId);
}

// The backend raises a currency's income while a boost of it runs (the last
// running boost of a currency decides, as for the shop's offer).
void ApplyCurrencyBoosts(const trelk::gameconfig::GameConfig& config, const PlayerTO& player, int64_t nowMs,
                         std::vector<Currency>& currencies) {
  // A player without additional info has no boosts, and the amounts stay as they are.
  const PlayerAdditionalInfoTO* info = player.additionalInfo.get();
  if (info == nullptr) return;
  for (Currency& currency : currencies) {
    const auto* kind = currency.currencyTemplateId ? config.currencies.Find(*currency.currencyTemplateId) : nullptr;
    // A currency without an id, or with one the config does not know, has no type to match against
    // a boost and keeps its amount.
    if (kind == nullptr) continue;
    const BoostedCurrentyTO* running = nullptr;
    for (const BoostedCurrentyTO& boost : info->currencyBoosts) {
      // The loop has no break, so a later match replaces an earlier one. A boost that ends exactly
      // at nowMs no longer counts.
      if (boost.currencyType == kind->currencyType && nowMs < boost.endTimeMS) running = &boost;
    }
    if (running == nullptr) continue;
    // The division drops the fraction: 3 with a boost of 50 gives 3 * 150 / 100 = 4. The product
    // is taken in 64 bits and clamped, so a large amount stops at the int32 maximum instead of
    // wrapping.
    const int64_t raised = int64_t{currency.amount} * (100 + int64_t{running->boostedPercentage}) / 100;
    currency.amount = static_cast<int32_t>(std::clamp<int64_t>(raised, 0, std::numeric_limits<int32_t>::max()));
  }
}

// The node the player chose, when it plays that level.
const trelk::gameconfig::WorldMapNode* BattleNodeOf(const trelk::gameconfig::GameConfig& config, const PlayerTO& player,
                                                     const std::optional<std::string>& levelId) {
  if (!player.battleConnection || !levelId) return nullptr;
  const auto* node = config.GetWorldMapNodeById(player.battleConnection->selectedWorldMapNodeId);
  if (node == nullptr) return nullptr;
  // A node can offer a level in four ways: as its own level or in its easy, hard or hell list. If
  // none of them holds the id, the result is null and the caller keeps its default mode.
  const auto holds = [&levelId](const std::vector<std::string>& levels) {
    return std::find(levels.begin(), levels.end(), *levelId) != levels.end();
  };
  return node->mapLevelTemplateId == levelId || holds(node->easyMapLevels) || holds(node->hardMapLevels) ||
                 holds(node->hellMapLevels)
             ? node
             : nullptr;
}

}  // namespace

// Collects the level's PvP win rewards, adds one or two pieces for each hero given, and boosts the
// total. An empty hero list leaves the level's rewards alone, and an unknown level throws.
NotificationTO MockGameRpcService::CreateBattleRewardsNotification(const std::string& id,
                                                                   const std::optional<std::string>& mapLevelId,
                                                                   const std::vector<std::string>& heroIds) {
  NotificationTO n;
  n.notificationType = NotificationType::BattleRewards;
  n.notificationId = id;
  n.expirationDate = ExpiryFromNow();
  BattleRewardsNotificationTO& rewards = n.battleRewardsNotificationTO.emplace();
  // This is only the starting value: MockVerifyResultResponse changes it to Coop when the chosen
  // node is a co-op one.
  rewards.battleModeType = BattleModeType::EssenceMine;
  rewards.mapLevelTemplateId = mapLevelId;
  rewards.trophyChange = kTrophyChange;
  rewards.rewardedCurrencies = MapLevelOf(Config(), mapLevelId).rewardsForPvPWin;
  for (const std::string& heroId : heroIds) {
    rewards.rewardedCurrencies.emplace_back(HeroPieces(heroId), Random(1, 2));
  }
  // Boosting comes last so that it reaches the hero pieces too. It works on the notification's own
  // list, so the rewards in the config are not raised from battle to battle.
  ApplyCurrencyBoosts(Config(), Player(), ServerNowMs(), rewards.rewardedCurrencies);
  return n;
}

NotificationTO MockGameRpcService::CreateLeagueChangeNotification(const std::string& id,
                                                                  const std::optional<std::string>& leagueId,
                                                                  bool firstTime) {
  NotificationTO n;
  n.notificationType = NotificationType::LeagueChange;
  n.notificationId = id;
  LeagueChangeNotificationTO& change = n.leagueChangeNotificationTO.emplace();
  change.newLeagueId = leagueId;
  change.firstTime = firstTime;
  // The league is looked up for the gacha the notification names; an unknown id throws, so no
  // notification leaves here without a league behind it.
  const auto* league = Config().GetLeagueById(leagueId);
  if (league == nullptr) throw std::invalid_argument("mock service: no league " + leagueId.value_or("(none)"));
  change.gachaId = league->gachaForInitialAchievement;
  return n;
}

// Wraps the participants in a lobby notification. The private-room handlers move the inner waiting
// part into their replies and drop the wrapper, so its id and expiry do not reach the client that
// way.
NotificationTO MockGameRpcService::CreateLobbyNotification(const std::string& id,
                                                           std::vector<BattleParticipantTO> participants,
                                                           bool startBattle) {
  NotificationTO n;
  n.notificationType = NotificationType::BattleLobby;
  n.notificationId = id;
  n.expirationDate = ExpiryFromNow();
  BattleWaitingNotificationTO& waiting = n.battleWaitingNotificationTO.emplace();
  waiting.participants = std::move(participants);
  waiting.joinedBattleLobby = startBattle;
  return n;
}

BattleWaitingNotificationTO MockGameRpcService::CreateBattleWaitingNotificationOffline(const PlayerTO& player,
                                                                                      bool ready) {
  return FindBattleDialogViewService().CreateBattleWaitingNotificationOffline(player, ready);
}

// Echoes the result in the reply and sends the rewards as notifications in the headers. The order
// matters: the reward is built first, then its mode and trophies are corrected, and only then is
// the league worked out from the corrected trophies.
void MockGameRpcService::MockVerifyResultResponse(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqVerifyBattleResult>(command);
  tp::RespVerifyBattleResult reply;
  reply.result = request.result;

  PlayerTO& player = Player();
  if (!player.profile) throw std::logic_error("mock service: the local player has no profile");
  const PlayerProfileTO& profile = *player.profile;
  std::vector<std::string> deckHeroes;
  // Without a current deck the hero list stays empty, and the reward holds no hero pieces.
  if (const HeroDeck* deck = profile.GetCurrentDeck()) deckHeroes = deck->heroes;

  tp::RespHeaders headers;
  // An id the client has held since its start counts there as handled and
  // its notification would be dropped: a new service (the login after a
  // language switch) counts on past the ids an earlier one gave.
  const auto& held = context_->GetNotificationRepository().notifications;
  while (held.contains("rewardID" + std::to_string(battleRewardSequenceId))) ++battleRewardSequenceId;
  // If the client already holds rewardID3 and the counter stands at 3, the loop above moves it to
  // 4 and this reward becomes rewardID4.
  const std::string rewardId = "rewardID" + std::to_string(battleRewardSequenceId);
  ++battleRewardSequenceId;
  headers.notifications.push_back(CreateBattleRewardsNotification(rewardId, request.mapLevelTemplateId, deckHeroes));
  // The client credits whatever comes; its result screen shows a friendly
  // battle's rewards only when they name a co-op mode, and trophies only
  // on a map that is not PvE: a co-op level's rewards say so and move no
  // trophies there.
  auto& rewards = *headers.notifications.back().battleRewardsNotificationTO;
  // These corrections write into the notification already queued, so they must come before a
  // league change is added behind it.
  if (const auto* node = BattleNodeOf(Config(), player, request.mapLevelTemplateId);
      node != nullptr && node->battleMode == BattleModeType::Coop) {
    rewards.battleModeType = BattleModeType::Coop;
  }
  // A level whose map is not in the config keeps its trophies, as only a map known to be PvE
  // clears them.
  if (const auto* map = Config().MapById(MapLevelOf(Config(), request.mapLevelTemplateId).mapId);
      map != nullptr && map->IsPvEMap()) {
    rewards.trophyChange = 0;
  }

  const trelk::gameconfig::GameConfig& config = Config();
  const auto* current = config.GetLeagueById(profile.currentLeague);
  if (current == nullptr) {
    throw std::invalid_argument("mock service: no league " + profile.currentLeague.value_or("(none)"));
  }
  // The new total is the profile's score plus this battle's change: 95 becomes 103 after a normal
  // battle and stays 95 on a PvE map.
  const int32_t total = profile.totalTrophyScore + headers.notifications.back().battleRewardsNotificationTO->trophyChange;
  const auto* target = config.GetLeagueForTrophyNumber(total);
  // Moving up needs only the target's required trophies, while moving down also needs a total
  // below the current league's own minimum. Say the current league requires 100 and its minimum is
  // 90: a total of 95 points to a lower league, yet the player stays.
  if (target != nullptr && total >= target->requiredTrophies &&
      (target->IsHigherThan(*current) || total < current->minTrophiesToRemainInLeague)) {
    // The counter was already advanced past the reward, so rewardID4 goes with leagueChangeId5.
    // The last argument, firstTime, is true only for a move up.
    headers.notifications.push_back(CreateLeagueChangeNotification(
        "leagueChangeId" + std::to_string(battleRewardSequenceId), target->id, target->IsHigherThan(*current)));
  }
  // The reply carries the device time, as the poll's does: without it the
  // first verification of a session would set the server clock to 1970.
  headers.serverTime = DeviceNowMs();
  AnswerFull(command, protobuf::MessageWriter::ToBytes(reply), headers);
}

// Unlike MockVerifyResultResponse, this puts the rewards into the reply itself and sends no
// notifications. Hero pieces come from the deck in the request's battle settings, not from the
// profile.
void MockGameRpcService::MockVerifySinglePlayerResultResponse(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqVerifySinglePlayerBattleResult>(command);
  tp::RespVerifySinglePlayerBattleResult reply;
  reply.result = request.result;
  if (request.initBattleTO && request.initBattleTO->initSettings) {
    for (const auto& p : request.initBattleTO->initSettings->players) {
      if (p.isBot) continue;
      // Only the first winner id is compared. A missing result or an empty winner list therefore
      // gives no hero pieces.
      if (!request.result || request.result->winnerIds.empty() ||
          request.result->winnerIds.front() != p.mappedPlayerId) {
        continue;
      }
      for (const auto& hero : p.initDeckHeros) {
        reply.rewardedCurrencies.emplace_back(HeroPieces(hero.heroTemplateId), Random(1, 2));
      }
    }
  }
  const auto& level = MapLevelOf(Config(), request.mapLevelTemplateId);
  reply.rewardedCurrencies.insert(reply.rewardedCurrencies.end(), level.oneTimeOnlyRewardsForPvEWin.begin(),
                                  level.oneTimeOnlyRewardsForPvEWin.end());
  // Runs after both sources are in the list, so hero pieces and level rewards are boosted alike.
  ApplyCurrencyBoosts(Config(), Player(), ServerNowMs(), reply.rewardedCurrencies);
  tp::RespHeaders headers;
  headers.serverTime = DeviceNowMs();
  AnswerFull(command, protobuf::MessageWriter::ToBytes(reply), headers);
}

// The cast only checks the command's type; a command of another type returns without an answer.
// The player is reported as not ready.
void MockGameRpcService::MockJoinLobby(BackEndServiceCommand& command) {
  if (dynamic_cast<JoinLobbyCommand*>(&command) == nullptr) return;
  tp::RespJoinLobby reply;
  reply.notification = CreateBattleWaitingNotificationOffline(Player(), false);
  reply.status = tp::JoinLobbyRespStatus::NoError;
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockCreatePrivateRoom(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqCreatePrivateRoom>(command);
  tp::RespCreatePrivateRoom reply;
  reply.roomId = "fakeroomid";
  // Remembering the room lets MockUpdatePrivateRoom recognise it by id and count its polls.
  // Creating another room starts the count at 0 again.
  privateRoom = MockPrivateRoom{*reply.roomId, request.roomType, 0};
  AnswerPayload(command, reply);
}

// Answers with a fixed room whatever the request asks for. It leaves privateRoom untouched, so
// joining does not start the count that brings in the friend.
void MockGameRpcService::MockJoinPrivateRoom(BackEndServiceCommand& command) {
  if (dynamic_cast<JoinPrivateRoomCommand*>(&command) == nullptr) return;
  tp::RespJoinPrivateRoom reply;
  NotificationTO lobby =
      CreateLobbyNotification("BattleLobbyNoteB", {Player().AsParticipantInBattle(BattleModeType::Coop)}, false);
  reply.notification = std::move(*lobby.battleWaitingNotificationTO);
  PrivateRoomTO& room = reply.privateRoomTO.emplace();
  room.roomId = "fakeroomid";
  room.leadPlayerId = "Mock room leader";
  room.mapLevelId = "kill-tower3v3";
  room.maxPlayersForRoom = 4;
  room.battleSlotId = "slot1";
  room.worldMapNodeId = "kill-tower3v3-pvp";
  AnswerPayload(command, reply);
}

void MockGameRpcService::MockUpdatePrivateRoom(BackEndServiceCommand& command) {
  if (dynamic_cast<UpdatePrivateRoomCommand*>(&command) == nullptr) return;
  const auto request = RequestOf<tp::ReqUpdatePrivateRoom>(command);
  std::vector<BattleParticipantTO> members = {Player().AsParticipantInBattle(BattleModeType::Coop)};
  // The order of the tests matters: the poll is counted only when a room exists and the id
  // matches. The count rises before it is compared, so with a limit of 3 the friend appears in the
  // third answer and stays in the later ones.
  if (privateRoom && request.roomId == privateRoom->roomId &&
      ++privateRoom->polls >= kPollsBeforeFriendJoins) {
    // The friend plays the leader's deck, on the leader's team in a ranked
    // room and against it in a friendly one.
    BattleParticipantTO friendMember = members.front();
    // The friend starts as a copy of the leader's entry, so the id has to be replaced both here
    // and in the player info below, or the two members would share one.
    friendMember.playerId = kRoomFriendId;
    friendMember.teamId = privateRoom->roomType == tp::PrivateRoomType::Friendly ? 2 : 1;
    PlayerInfoTO& info = friendMember.playerInfo.GetOrCreate();
    info.playerId = kRoomFriendId;
    info.name = kRoomFriendName;
    members.push_back(std::move(friendMember));
  }
  NotificationTO lobby = CreateLobbyNotification("BattleLobbyNoteA", std::move(members), request.startBattle);
  BattleWaitingNotificationTO waiting = std::move(*lobby.battleWaitingNotificationTO);
  if (request.startBattle) {
    waiting.ready = false;
    waiting.joinedBattleLobby = true;
  }
  tp::RespUpdatePrivateRoom reply;
  reply.notification = std::move(waiting);
  AnswerPayload(command, reply);
}

// Keeps the stage in the local player's additional info, creating that part for a player who has
// none. No reply is written here.
void MockGameRpcService::MockCompleteTutorialStageResponse(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqCompleteTutorialStage>(command);
  Player().additionalInfo.GetOrCreate().lastCompletedTutorialStage = request.tutorialStage;
}

// Draws a new node for the slot from its rotation, stores it in the profile and restarts the
// progress of that node's battle mode. The request must name a slot known to the config.
void MockGameRpcService::MockResetBattleMode(BackEndServiceCommand& command) {
  if (dynamic_cast<ResetBattleModeCommand*>(&command) == nullptr) return;
  const auto request = RequestOf<tp::ReqResetBattleMode>(command);
  const trelk::gameconfig::GameConfig& config = Config();
  const auto* slot = request.battleSlotId ? config.battleSlots.Find(*request.battleSlotId) : nullptr;
  if (slot == nullptr) {
    throw std::invalid_argument("mock service: no battle slot " + request.battleSlotId.value_or("(none)"));
  }
  // An empty rotation has to stop here: the draw below would otherwise get the range 0 to -1 and
  // index an empty list.
  if (slot->rotationWorldMapNodes.empty()) {
    throw std::invalid_argument("mock service: battle slot " + *request.battleSlotId + " has no rotation nodes");
  }
  const auto count = static_cast<int32_t>(slot->rotationWorldMapNodes.size());
  std::string nodeId = slot->rotationWorldMapNodes[static_cast<size_t>(Random(0, count - 1))];
  // An empty entry in the rotation is replaced by a fixed node, so the lookup below gets an id to
  // search for.
  if (nodeId.empty()) nodeId = "kill-lives2v2-pvp";

  PlayerTO& player = Player();
  PlayerProfileTO& profile = player.profile.GetOrCreate();
  BattleSlotTO entry;
  entry.battleSlotId = slot->battleSlotId;
  entry.worldMapNodeId = nodeId;
  profile.battleSlots.Set(*request.battleSlotId, entry);

  const auto* node = config.GetWorldMapNodeById(nodeId);
  if (node == nullptr) throw std::invalid_argument("mock service: no world-map node " + nodeId);
  BattleModeProgressTO fresh;
  BattleModeProgressTO* progress = profile.battleModeProgress.Find(node->battleMode);
  // Existing progress is changed in place through the pointer, so profile and reply agree. For a
  // mode without an entry the pointer turns to the local object, which is copied into the reply
  // before it goes out of scope.
  if (progress == nullptr) progress = &fresh;
  progress->battleMode = node->battleMode;
  const int64_t now = ServerNowMs();
  // In mock time the start is set back so that the period ends ten seconds from now: for 60
  // minutes it is now + 10,000 - 3,600,000 ms. The product is taken in 64 bits, since 40,000
  // minutes in milliseconds would already exceed int32.
  progress->initialStartTime =
      useOriginalTime() ? now : now + 10'000 - int64_t{static_cast<int32_t>(node->resetPeriodMins)} * 60'000;

  tp::RespResetBattleMode reply;
  reply.resetProgress = *progress;
  AnswerPayload(command, reply);
}

// Looks the boost up in the config and answers with its percentage, currency type and end time; an
// unknown id throws before anything is answered.
void MockGameRpcService::MockBoostCurrency(BackEndServiceCommand& command) {
  const auto request = RequestOf<tp::ReqBoostCurrency>(command);
  const auto* boost = request.currencyBoostId ? Config().currencyBoost.Find(*request.currencyBoostId) : nullptr;
  if (boost == nullptr) {
    throw std::invalid_argument("mock service: no currency boost " + request.currencyBoostId.value_or("(none)"));
  }
  tp::RespBoostCurrency reply;
  BoostedCurrentyTO& boosted = reply.currencyBoostTO.emplace();
  boosted.boostedPercentage = boost->boostPercentage;
  boosted.currencyType = boost->boostedCurrency;
  const int64_t now = context_->GetServerTime().GetCurrentTimeLongMs();
  // The end is a point in server time, not a duration, the form ApplyCurrencyBoosts compares with.
  // A 30-minute boost ends at now + 1,800,000 ms in original time, and any boost after 15 seconds
  // otherwise.
  boosted.endTimeMS = now + (useOriginalTime() ? int64_t{boost->boostDurationMins} * 60'000 : 15'000);
  AnswerPayload(command, reply);
}

// The request is not read; any revive gets the same empty reply.
void MockGameRpcService::MockBuyRevive(BackEndServiceCommand& command) { AnswerPayload(command, tp::RespBuyRevive{}); }

// Answers NoError whatever name was sent: the request is not read, and the profile is not changed
// here.
void MockGameRpcService::MockChangePlayerName(BackEndServiceCommand& command) {
  tp::RespChangePlayerName reply;
  reply.status = tp::ChangePlayerNameRespStatus::NoError;
  AnswerPayload(command, reply);
}
