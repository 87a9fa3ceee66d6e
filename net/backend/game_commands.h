/*
 * Gives every game-service request its own class by binding a request message, a reply message and
 * a request type in the GameCommand template, so a class body holds little more than how the
 * inherited `request` is filled. Where the callback does not take the whole reply, a fourth
 * template argument sets its signature, and either the reply is NoMessage or Deliver picks out the
 * values to pass on. The two helpers at the end work over several round trips through
 * GameRpcService: one resends a single command object until its result is settled, the other asks
 * for list pages in turn. Both are created by a static Start and live under shared_ptr.
 */
#pragma once

// The game-service commands: battles, lobbies, rooms, the shop, player
// look-ups, chat, friends, leaderboards, replays and alliance administration.
// Each builds its request in the constructor, in the argument order its
// callers use, and hands the parsed reply (or plain values) to OnResponded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/recording.h"
#include "net/backend/backend_command.h"
#include "platform/engine/task.h"
#include "proto/alliance_admin_messages.h"
#include "proto/alliance_messages.h"
#include "proto/battle_messages.h"
#include "proto/chat_messages.h"
#include "proto/leaderboard_messages.h"
#include "proto/replay_messages.h"
#include "proto/room_messages.h"
#include "proto/shop_messages.h"

namespace tproto = trelk::game::proto;
using tproto::GameRequestType;
using Currencies = std::vector<trelk::game::model::Currency>;
using OptText = std::optional<std::string>;

// Battles and lobbies.

class JoinLobbyCommand final
    : public GameCommand<tproto::ReqJoinLobby, tproto::RespJoinLobby, GameRequestType::JoinBattleLobby> {
 public:
  // Taken by value and moved, so a temporary costs no string copy, and nullopt stays distinct from
  // an empty id. `explicit` keeps a bare string from turning into a command by conversion.
  explicit JoinLobbyCommand(OptText battleSlotId) { request.battleSlotId = std::move(battleSlotId); }
};

class GetBattleCommand final
    : public GameCommand<tproto::ReqGetBattle, tproto::RespGetBattle, GameRequestType::GetBattle> {
 public:
  // Slot ids, battle tickets and battle ids all travel as OptText, so the compiler accepts one in
  // place of another; this command wants the ticket.
  explicit GetBattleCommand(OptText battleTicket) { request.battleTicket = std::move(battleTicket); }
};

class VerifyBattleResultCommand final
    : public GameCommand<tproto::ReqVerifyBattleResult, tproto::RespVerifyBattleResult,
                         GameRequestType::VerifyBattleResult> {
 public:
  // BattleResultVerifier sends this same object again after each pause, so the request built here
  // has to stay unchanged between sends.
  VerifyBattleResultCommand(OptText battleTicket, std::optional<trelk::model::BattleResultTO> result,
                            std::optional<tproto::LagHistogramTO> histogram, OptText mapLevelTemplateId);
};

// NoMessage as the reply leaves nothing to unpack, so the callback takes no arguments: a caller
// can learn that the answer came, not what it held.
class UpdateLobbyCommand final
    : public GameCommand<tproto::ReqUpdateLobby, NoMessage, GameRequestType::UpdateLobby, std::function<void()>> {
 public:
  explicit UpdateLobbyCommand(OptText battleId) { request.battleId = std::move(battleId); }
};

// Nothing is sent in the body either, so a caller cannot choose which lobby is left.
class LeaveLobbyCommand final
    : public GameCommand<NoMessage, NoMessage, GameRequestType::LeaveBattleLobby, std::function<void()>> {};

class RecordBattleCommand final
    : public GameCommand<tproto::ReqRecordBattle, NoMessage, GameRequestType::RecordBattle, std::function<void()>> {
 public:
  // The recording is serialised and gzip-compressed once, here.
  explicit RecordBattleCommand(const trelk::model::BattleRecordingTO& recording);
};

class CreateBattleCommand final
    : public GameCommand<tproto::ReqCreateBattle, tproto::RespCreateBattle, GameRequestType::CreateBattle> {
 public:
  // The callback still takes the whole RespCreateBattle; Deliver is overridden for its side effect
  // alone, so code run from OnResponded can already count on the current ticket being the new one.
  explicit CreateBattleCommand(std::optional<trelk::model::BattleTO> battle);

 protected:
  // The ticket becomes the ticket service's current battle ticket first.
  void Deliver(const tproto::RespCreateBattle& reply) override;
};

class BattleReadyCommand final
    : public GameCommand<tproto::ReqBattleReady, tproto::RespBattleReady, GameRequestType::BattleReady> {
 public:
  BattleReadyCommand(OptText battleId, std::optional<tproto::BattlePingStatsTO> pingStats);
};

// Takes no ticket: the starting battle and the configuration version go along with the result
// instead. BattleResultVerifier accepts only VerifyBattleResultCommand, so it cannot resend this
// one.
class VerifySinglePlayerBattleResultCommand final
    : public GameCommand<tproto::ReqVerifySinglePlayerBattleResult, tproto::RespVerifySinglePlayerBattleResult,
                         GameRequestType::VerifySinglePlayerBattleResult> {
 public:
  // `events` is always sent empty.
  VerifySinglePlayerBattleResultCommand(std::optional<trelk::model::BattleResultTO> result,
                                        OptText gameConfigVersion, OptText mapLevelTemplateId,
                                        std::optional<trelk::model::BattleTO> initBattleTO);
};

// The shop.

class PlayGatchaCommand final
    : public GameCommand<tproto::ReqPlayGatcha, tproto::RespPlayGatcha, GameRequestType::PlayGatcha> {
 public:
  // Three ids of one type in a row: a swapped pair still compiles, so the order must be checked at
  // the call.
  PlayGatchaCommand(OptText gatchaId, OptText bundleIapId, OptText rewardGachaNotificationId);
};

class ProcessInAppPurchaseCommand final
    : public GameCommand<tproto::ReqProcessInAppPurchase, tproto::RespProcessInAppPurchase,
                         GameRequestType::ProcessInAppPurchase> {
 public:
  // The balances are two snapshots, the one before the purchase first. They share a type, so a
  // swap compiles: 100 before and 600 after would then read as a loss of 500 instead of a gain.
  ProcessInAppPurchaseCommand(std::optional<trelk::gameconfig::iap::IAPReceipt> receipt, Currencies currenciesBefore,
                              Currencies currenciesAfter, std::optional<trelk::gameconfig::iap::IAPProduct> product,
                              OptText bundleProductId);
};

class ResetBattleModeCommand final
    : public GameCommand<tproto::ReqResetBattleMode, tproto::RespResetBattleMode, GameRequestType::ResetBattleMode> {
 public:
  // Uses the same kind of key as JoinLobbyCommand, the battle slot id, not a battle id or ticket.
  ResetBattleModeCommand(OptText battleSlotId, Currencies currenciesBefore, Currencies currenciesAfter);
};

class AddCurrencyBoostCommand final
    : public GameCommand<tproto::ReqBoostCurrency, tproto::RespBoostCurrency, GameRequestType::BoostCurrency> {
 public:
  AddCurrencyBoostCommand(OptText currencyBoostId, Currencies currenciesBefore, Currencies currenciesAfter);
};

class BuyReviveCommand final
    : public GameCommand<tproto::ReqBuyRevive, tproto::RespBuyRevive, GameRequestType::BuyRevive> {
 public:
  // The amount is a plain int32_t, so unlike the optional ids elsewhere it cannot be left out.
  BuyReviveCommand(int32_t premiumAmount, Currencies currenciesBefore, Currencies currenciesAfter);
};

// Players.

class GetPlayerInfosCommand final
    : public GameCommand<tproto::ReqGetPlayerInfos, tproto::RespGetPlayerInfos, GameRequestType::GetPlayerInfos,
                         std::function<void(const std::vector<trelk::game::model::PlayerInfoTO>&,
                                            const std::vector<std::string>&)>> {
 public:
  explicit GetPlayerInfosCommand(std::vector<std::string> playerIds) { request.playerIds = std::move(playerIds); }
  // Refers into the command's own request, so the result must not be kept beyond the command's
  // life.
  const std::vector<std::string>& GetPlayerIds() const { return request.playerIds; }

 protected:
  // Splits the reply so that callers see the players found and the ids refused side by side:
  // asking for three ids may give two infos and one invalid id. Both lists are lent by reference,
  // so a callback that needs them later has to copy them.
  void Deliver(const tproto::RespGetPlayerInfos& reply) override {
    // Calling an empty std::function throws std::bad_function_call, so a command sent without a
    // callback has to be tested for here.
    if (OnResponded) OnResponded(reply.playerInfos, reply.invalidPlayerIds);
  }
};

class GetPlayerDetailsCommand final
    : public GameCommand<tproto::ReqGetPlayerDetails, tproto::RespGetPlayerDetails, GameRequestType::GetPlayerDetails> {
 public:
  // The request holds a list, but this command puts exactly one id in it, so GetPlayerIds() has a
  // single element here.
  explicit GetPlayerDetailsCommand(std::string playerId) { request.playerIds.push_back(std::move(playerId)); }
  const std::vector<std::string>& GetPlayerIds() const { return request.playerIds; }
};

// Private rooms.

class CreatePrivateRoomCommand final
    : public GameCommand<tproto::ReqCreatePrivateRoom, tproto::RespCreatePrivateRoom,
                         GameRequestType::CreatePrivateRoom> {
 public:
  CreatePrivateRoomCommand(tproto::PrivateRoomType roomType, OptText worldMapNodeId, OptText mapLevelId);

 protected:
  // Only a reply with a body reaches the callback.
  void ReceivedResponseBodyPayload(const std::optional<protobuf::Bytes>& body) override {
    // A missing body stops here and OnResponded is not run for it, so a caller must not rely on
    // the callback alone to end its waiting. A body that is present but has no bytes still goes
    // on. The `GameCommand::` qualifier calls the base version directly; without it the method
    // would call itself forever.
    if (body) GameCommand::ReceivedResponseBodyPayload(body);
  }
};

class JoinPrivateRoomCommand final
    : public GameCommand<tproto::ReqJoinPrivateRoom, tproto::RespJoinPrivateRoom, GameRequestType::JoinPrivateRoom> {
 public:
  explicit JoinPrivateRoomCommand(OptText roomId) { request.roomId = std::move(roomId); }
};

class KickMemberFromPrivateRoomCommand final
    : public GameCommand<tproto::ReqKickPlayerFromPrivateRoom, NoMessage, GameRequestType::KickPlayerFromPrivateRoom,
                         std::function<void()>> {
 public:
  // The room comes first here, while LeavePrivateRoomCommand takes it last; both arguments are
  // OptText, so a mix-up compiles.
  KickMemberFromPrivateRoomCommand(OptText roomId, OptText playerIdToBeKicked) {
    request.roomId = std::move(roomId);
    request.playerIdToBeKicked = std::move(playerIdToBeKicked);
  }
};

class LeavePrivateRoomCommand final
    : public GameCommand<tproto::ReqLeavePrivateRoom, NoMessage, GameRequestType::LeavePrivateRoom,
                         std::function<void()>> {
 public:
  // The lead player's id comes before the room id, the reverse of the kick command's room-first
  // order.
  LeavePrivateRoomCommand(OptText leadPlayerId, OptText roomId) {
    request.leadPlayerId = std::move(leadPlayerId);
    request.roomId = std::move(roomId);
  }
};

class UpdatePrivateRoomCommand final
    : public GameCommand<tproto::ReqUpdatePrivateRoom, tproto::RespUpdatePrivateRoom,
                         GameRequestType::UpdatePrivateRoom> {
 public:
  // `startBattle` has no default, so each update must state whether the battle is to start.
  UpdatePrivateRoomCommand(OptText roomId, bool startBattle) {
    request.roomId = std::move(roomId);
    request.startBattle = startBattle;
  }
};

// Leaderboards.

class GetHallOfFameCommand final
    : public GameCommand<tproto::ReqGetHallOfFame, tproto::RespGetHallOfFame, GameRequestType::GetHallOfFame> {};

// Like the hall of fame and the alliance board it takes no arguments, so the request keeps its
// default values; among the leaderboards only GetLeagueLeaderboardCommand lets the caller pick a
// range.
class GetGlobalBestTrophyLeaderBoardCommand final
    : public GameCommand<tproto::ReqGetGlobalBestTrophyLeaderBoard, tproto::RespGetGlobalBestTrophyLeaderBoard,
                         GameRequestType::GetGlobalBestTrophyLeaderBoard> {};

class GetAlliancesLeaderboardCommand final
    : public GameCommand<tproto::ReqGetAlliancesLeaderBoard, tproto::RespGetAlliancesLeaderBoard,
                         GameRequestType::GetAlliancesLeaderBoard> {};

class GetLeagueLeaderboardCommand final
    : public GameCommand<tproto::ReqGetLeagueLeaderboard, tproto::RespGetLeagueLeaderboard,
                         GameRequestType::GetLeagueLeaderboard> {
 public:
  // A start and a count, not a start and an end: (100, 50) asks for 50 entries from position 100.
  // Both numbers are stored as given.
  GetLeagueLeaderboardCommand(int32_t startingPosition, int32_t amount) {
    request.startingPosition = startingPosition;
    request.amount = amount;
  }
};

// Replays.

class GetReplayCommand final
    : public GameCommand<tproto::ReqGetReplay, tproto::RespGetReplay, GameRequestType::GetReplay> {
 public:
  GetReplayCommand(OptText replayId, OptText playerId) {
    request.replayId = std::move(replayId);
    request.playerId = std::move(playerId);
  }
};

class ListReplaysCommand final
    : public GameCommand<tproto::ReqListReplays, tproto::RespListReplays, GameRequestType::ListReplays> {
 public:
  // The starting point is a string, not a number like the start index of GetFriendsCommand, so a
  // caller cannot work it out by counting entries.
  ListReplaysCommand(OptText lastTimeSeqId, OptText playerId) {
    request.lastTimeSeqId = std::move(lastTimeSeqId);
    request.playerId = std::move(playerId);
  }
};

// The enumerator orders its words differently from the class and its messages, so a text search
// for one name misses the other.
class ListRecentAllPlayersReplaysCommand final
    : public GameCommand<tproto::ReqListRecentAllPlayersReplays, tproto::RespListRecentAllPlayersReplays,
                         GameRequestType::ListAllRecentPlayersReplays> {
 public:
  ListRecentAllPlayersReplaysCommand(int32_t maxNumberOfReplays, trelk::gameconfig::BattleModeType battleModeType) {
    request.maxNumberOfReplays = maxNumberOfReplays;
    request.battleModeType = battleModeType;
  }
};

// Chat and friends.

class SendGlobalChatMessageCommand final
    : public GameCommand<tproto::ReqSendGlobalChatMessage, tproto::RespSendGlobalChatMessage,
                         GameRequestType::SendGlobalChatMessage, std::function<void(int64_t)>> {
 public:
  explicit SendGlobalChatMessageCommand(OptText message) { request.message = std::move(message); }

 protected:
  void Deliver(const tproto::RespSendGlobalChatMessage& reply) override {
    // Only the sending time is passed on; a caller that needs another field of the reply needs a
    // wider callback type as well as a change here.
    if (OnResponded) OnResponded(reply.timeOfSending);
  }
};

class SendBattleChatMessageCommand final
    : public GameCommand<tproto::ReqSendBattleChatMessage, tproto::RespSendBattleChatMessage,
                         GameRequestType::SendBattleChatMessage, std::function<void(int64_t)>> {
 public:
  // Room first, then text; both are OptText, so the compiler does not catch a swap.
  SendBattleChatMessageCommand(OptText roomId, OptText message) {
    request.roomId = std::move(roomId);
    request.message = std::move(message);
  }

 protected:
  void Deliver(const tproto::RespSendBattleChatMessage& reply) override {
    if (OnResponded) OnResponded(reply.timeOfSending);
  }
};

class SendAllianceMessageCommand final
    : public GameCommand<tproto::ReqSendAllianceMessage, tproto::RespSendAllianceMessage,
                         GameRequestType::SendAllianceMessage, std::function<void(int64_t, const OptText&)>> {
 public:
  explicit SendAllianceMessageCommand(OptText message) { request.message = std::move(message); }
  // Lets the holder of the command pair the text it sent with the time and notification id that
  // come back.
  const OptText& GetMessage() const { return request.message; }

 protected:
  void Deliver(const tproto::RespSendAllianceMessage& reply) override {
    // The notification id reaches the callback as an optional, so the callback has to test it
    // before use.
    if (OnResponded) OnResponded(reply.timeOfSending, reply.notificationId);
  }
};

class GetFriendsCommand final
    : public GameCommand<tproto::ReqGetFriendsInfo, tproto::RespGetFriendsInfo, GameRequestType::GetFriendsInfo,
                         std::function<void(const std::vector<trelk::game::model::PlayerInfoTO>&)>> {
 public:
  // A start and a count: (50, 25) asks for 25 friends from index 50.
  GetFriendsCommand(int32_t startIndex, int32_t numOfFriends) {
    request.startIndex = startIndex;
    request.numOfFriends = numOfFriends;
  }

 protected:
  void Deliver(const tproto::RespGetFriendsInfo& reply) override {
    // No total is passed on, so the length of the list is what tells a caller such as FriendsPager
    // that the end is reached.
    if (OnResponded) OnResponded(reply.friendsInfo);
  }
};

// Alliances.

class CreateAllianceCommand final
    : public GameCommand<tproto::ReqCreateAlliance, tproto::RespCreateAlliance, GameRequestType::CreateAlliance> {
 public:
  // Name, description and location are neighbours of one type, as are the two balance snapshots,
  // so their order is up to the caller to keep.
  CreateAllianceCommand(OptText name, OptText description, OptText location,
                        trelk::game::model::AllianceType allianceType, OptText badgeId, int32_t requiredTrophies,
                        Currencies currenciesBefore, Currencies currenciesAfter);
};

class JoinAllianceCommand final
    : public GameCommand<tproto::ReqJoinAlliance, tproto::RespJoinAlliance, GameRequestType::JoinAlliance> {
 public:
  explicit JoinAllianceCommand(OptText id) { request.id = std::move(id); }
};

class LeaveAllianceCommand final
    : public GameCommand<tproto::ReqLeaveAlliance, tproto::RespLeaveAlliance, GameRequestType::LeaveAlliance> {
 public:
  explicit LeaveAllianceCommand(OptText id) { request.id = std::move(id); }
};

// Waits its own time for the reply: the configuration's entry for
// "GetAlliance", or the client's default below 1.
class GetAllianceCommand final
    : public GameCommand<tproto::ReqGetAlliance, tproto::RespGetAlliance, GameRequestType::GetAlliance> {
 public:
  GetAllianceCommand(OptText id, bool withNumberOfOnlineMembers, int64_t waitTimeSecs) : waitTime(waitTimeSecs) {
    request.id = std::move(id);
    request.withNumberOfOnlineMembers = withNumberOfOnlineMembers;
  }
  // Replaces the base's wait with a value held by each object. It is returned untouched, zero and
  // negatives included, because values below 1 have a meaning of their own.
  int64_t WaitTime() const override { return waitTime; }
  const OptText& GetAllianceId() const { return request.id; }
  // Tells a reader of the reply whether the online count was asked for at all, so that a count
  // nobody requested is not taken for a real one.
  bool IsGetWithMemebers() const { return request.withNumberOfOnlineMembers; }

  // Public and not const: WaitTime() reads it at each call, so a change counts only if made before
  // the wait is read.
  int64_t waitTime;
};

class SearchAlliancesCommand final
    : public GameCommand<tproto::ReqSearchAlliances, tproto::RespSearchAlliances, GameRequestType::SearchAlliances,
                         std::function<void(const std::vector<trelk::game::model::AllianceSearchInfo>&)>> {
 public:
  // The numeric limits are plain integers and cannot be left out, unlike the two texts. Members 10
  // and 50 with 2000 points asks for 10 to 50 members and at most 2000 points; the caller keeps
  // the minimum at or below the maximum.
  SearchAlliancesCommand(OptText name, int32_t minMembers, int32_t maxMembers, int32_t maxTrophyPoints,
                         OptText location) {
    request.name = std::move(name);
    request.minMembers = minMembers;
    request.maxMembers = maxMembers;
    request.maxTrophyPoints = maxTrophyPoints;
    request.location = std::move(location);
  }

 protected:
  void Deliver(const tproto::RespSearchAlliances& reply) override {
    if (OnResponded) OnResponded(reply.alliances);
  }
};

class UpdateAllianceCommand final
    : public GameCommand<tproto::ReqUpdateAlliance, tproto::RespUpdateAlliance, GameRequestType::UpdateAlliance> {
 public:
  // Takes the first six arguments of CreateAllianceCommand in the same order, but no alliance id,
  // so a caller cannot name which alliance is changed.
  UpdateAllianceCommand(OptText name, OptText description, OptText location,
                        trelk::game::model::AllianceType allianceType, OptText badgeId, int32_t requiredTrophies);
};

// Alliance administration.

class RemoveAllianceMemberCommand final
    : public GameCommand<tproto::ReqRemoveAllianceMember, tproto::RespRemoveAllianceMember,
                         GameRequestType::RemoveAllianceMember> {
 public:
  explicit RemoveAllianceMemberCommand(OptText memberId) { request.memberId = std::move(memberId); }
};

class PromoteAllianceMemberCommand final
    : public GameCommand<tproto::ReqPromoteAllianceMember, tproto::RespPromoteAllianceMember,
                         GameRequestType::PromoteAllianceMember> {
 public:
  // Names the member but no target rank, so how far the promotion goes is not the caller's choice.
  explicit PromoteAllianceMemberCommand(OptText memberId) { request.memberId = std::move(memberId); }
};

class DemoteAllianceMemberCommand final
    : public GameCommand<tproto::ReqDemoteAllianceMember, tproto::RespDemoteAllianceMember,
                         GameRequestType::DemoteAllianceMember> {
 public:
  explicit DemoteAllianceMemberCommand(OptText memberId) { request.memberId = std::move(memberId); }
};

class TransferAllianceOwnerCommand final
    : public GameCommand<tproto::ReqTransferAllianceOwnership, tproto::RespTransferAllianceOwnership,
                         GameRequestType::TransferAllianceOwner> {
 public:
  // Its argument looks just like that of the remove, promote and demote commands; the class chosen
  // is all that sets the four actions apart.
  explicit TransferAllianceOwnerCommand(OptText memberId) { request.memberId = std::move(memberId); }
};

class RequestJoinPrivateAllianceCommand final
    : public GameCommand<tproto::ReqRequestJoinPrivateAlliance, tproto::RespRequestJoinPrivateAlliance,
                         GameRequestType::JoinPrivateAlliance> {
 public:
  // Takes an id as JoinAllianceCommand does, but goes out under its own request type and is
  // answered by a different reply message.
  explicit RequestJoinPrivateAllianceCommand(OptText id) { request.id = std::move(id); }
};

class CancelJoinPrivateAllianceRequest final
    : public GameCommand<tproto::ReqCancelRequestJoinPrivateAlliance, tproto::RespCancelRequestJoinPrivateAlliance,
                         GameRequestType::CancelJoinPrivateAllianceRequest> {};

class AcceptJoinAllianceRequestCommand final
    : public GameCommand<tproto::ReqAcceptRequestJoinPrivateAlliance, tproto::RespAcceptRequestJoinPrivateAlliance,
                         GameRequestType::AcceptJoinAllianceRequest> {
 public:
  // Wants the id of the notification, not that of the player or the alliance.
  explicit AcceptJoinAllianceRequestCommand(OptText notificationId) {
    request.notificationId = std::move(notificationId);
  }
};

// The helpers below use the service only by reference and pointer, so a forward declaration is
// enough and this header need not include the service.
class GameRpcService;

// Pending means that no confirmation was obtained, which is not the same as a refusal.
enum class BattleResultVerdict : int32_t { Verified = 0, Pending = 1 };

// Runs a result check to its end: while the server still waits for the final
// battle save the same command goes again after a growing pause; a result
// the server never confirmed is reported pending, never verified.
class BattleResultVerifier : public std::enable_shared_from_this<BattleResultVerifier> {
 public:
  using Done = std::function<void(const tproto::RespVerifyBattleResult&, BattleResultVerdict)>;

  // `service` and `host` must outlive the check; the pauses run on `host`.
  static std::shared_ptr<BattleResultVerifier> Start(GameRpcService& service, platform::engine::TaskHost& host,
                                                     std::shared_ptr<VerifyBattleResultCommand> command, Done done,
                                                     std::vector<double> backOffSeconds = {1, 2, 4, 8, 8});
  int32_t Sends() const { return sends_; }

 private:
  // Private so that objects come from Start: shared_from_this needs a shared_ptr owner and throws
  // std::bad_weak_ptr without one. std::make_shared cannot reach this constructor directly.
  BattleResultVerifier() = default;
  void Send();
  void OnReply(const tproto::RespVerifyBattleResult& reply);
  // A reply is needed for either verdict, so the caller's callback gets one for a pending result
  // too.
  void Finish(const tproto::RespVerifyBattleResult& reply, BattleResultVerdict verdict);
  // The pause does not block the caller. Only a raw `this` is at hand when the task resumes, so a
  // shared_ptr must keep the object alive until then.
  platform::engine::Task<> SendAfter(double seconds);

  // Neither pointer is owned, and both stay null until set after construction, which has to happen
  // before the first send.
  GameRpcService* service_ = nullptr;
  platform::engine::TaskHost* host_ = nullptr;
  std::shared_ptr<VerifyBattleResultCommand> command_;
  Done done_;
  // Pauses in seconds. The default list of 1, 2, 4, 8 and 8 adds up to 23 seconds, without the
  // time the replies take.
  std::vector<double> backOff_;
  int32_t sends_ = 0;
  bool finished_ = false;
};

// Pages through the friends list: a page of exactly the page size asks for
// the next one at once, from the new count; a shorter page ends it. A page
// size below 1 sends nothing, and paging stops at `maxFriends`.
class FriendsPager : public std::enable_shared_from_this<FriendsPager> {
 public:
  using Infos = std::vector<trelk::game::model::PlayerInfoTO>;

  // With a page size of 50 and 120 friends, the requests start at 0, 50 and 100, and the last page
  // of 20 ends the paging. With exactly 100 friends the third request is still needed: only its
  // empty page shows the end. The service is kept as a raw pointer and must outlive the paging.
  static std::shared_ptr<FriendsPager> Start(GameRpcService& service, int32_t pageSize,
                                             std::function<void(const Infos&)> onPage,
                                             std::function<void(const Infos&)> onDone, int32_t startIndex = 0,
                                             int32_t maxFriends = 5000);
  // Refers to the pager's own list, which can still grow while pages arrive, so copy it to keep a
  // fixed result.
  const Infos& Loaded() const { return loaded_; }

 private:
  FriendsPager() = default;
  void Request();
  void OnPage(const Infos& page);

  GameRpcService* service_ = nullptr;
  int32_t pageSize_ = 0;
  int32_t next_ = 0;
  int32_t maxFriends_ = 0;
  Infos loaded_;
  // std::less<> allows look-ups by string_view or literal without building a std::string first.
  std::set<std::string, std::less<>> held_;
  // A reply that comes back inside the request asks again from the loop.
  bool requesting_ = false;
  // Notes that another page is wanted instead of calling Request() from within itself, so a
  // service that answers at once costs loop turns, not stack: 100 immediate pages do not become
  // 100 nested calls.
  bool again_ = false;
  std::function<void(const Infos&)> onPage_;
  std::function<void(const Infos&)> onDone_;
};
