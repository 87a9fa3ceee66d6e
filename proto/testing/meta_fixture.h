/*
 * Declares one tuple type holding a value of each message class under test, and the function that
 * builds it. Tests either pick one entry with std::get by type or walk the whole tuple with
 * std::apply. Picking by type compiles only while that type is listed exactly once. A class added
 * to the tuple comes under the generic checks with no edit there, but Filled() must then set its
 * fields. Callers run RegisterClientTypes() before Filled().
 */
#pragma once

// One filled instance of every request and reply, for the generic checks,
// the peer round trips and the fuzz seeds.

#include <tuple>

#include "proto/alliance_admin_messages.h"
#include "proto/alliance_feed_messages.h"
#include "proto/alliance_messages.h"
#include "proto/battle_messages.h"
#include "proto/chat_messages.h"
#include "proto/leaderboard_messages.h"
#include "proto/replay_messages.h"
#include "proto/room_messages.h"
#include "proto/shop_messages.h"

namespace trelk::game::proto::fixture {

using Everything = std::tuple<
    model::GachaResults, ReqPlayGatcha, RespPlayGatcha, ReqProcessInAppPurchase,
    RespProcessInAppPurchase, ReqBoostCurrency, RespBoostCurrency, ReqBuyRevive, RespBuyRevive,
    ReqResetBattleMode, RespResetBattleMode, ReqJoinLobby, RespJoinLobby, ReqUpdateLobby,
    ReqCreateBattle, RespCreateBattle, BattlePingStatsTO, ReqBattleReady, RespBattleReady,
    ReqGetBattle, RespGetBattle, LagHistogramIntervalTO, LagHistogramTO, ReqVerifyBattleResult,
    RespVerifyBattleResult, ReqVerifySinglePlayerBattleResult, RespVerifySinglePlayerBattleResult,
    model::AllianceSearchInfo, model::LeaderBoardTO, model::HallOfFameTO, ReqGetLeagueLeaderboard,
    RespGetLeagueLeaderboard, ReqGetGlobalBestTrophyLeaderBoard, RespGetGlobalBestTrophyLeaderBoard,
    ReqGetAlliancesLeaderBoard, RespGetAlliancesLeaderBoard, ReqGetHallOfFame, RespGetHallOfFame,
    ReqSendGlobalChatMessage, ReqSendBattleChatMessage, ReqSendAllianceMessage,
    ReqSendMessageToPlayer, RespSendGlobalChatMessage, RespSendBattleChatMessage,
    RespSendMessageToPlayer, RespSendAllianceMessage, ReqGetFriendsInfo, RespGetFriendsInfo,
    model::BattleReplayInfo, ReqListRecentAllPlayersReplays, RespListRecentAllPlayersReplays,
    ReqListReplays, RespListReplays, ReqGetReplay, RespGetReplay, ReqRecordBattle,
    ReqGetPlayerDetails, RespGetPlayerDetails, ReqGetPlayerInfos, RespGetPlayerInfos,
    model::PrivateRoomTO, ReqCreatePrivateRoom, RespCreatePrivateRoom, ReqJoinPrivateRoom,
    RespJoinPrivateRoom, ReqUpdatePrivateRoom, RespUpdatePrivateRoom, ReqKickPlayerFromPrivateRoom,
    ReqLeavePrivateRoom, ReqRemoveAllianceMember, RespRemoveAllianceMember,
    ReqPromoteAllianceMember, RespPromoteAllianceMember, ReqDemoteAllianceMember,
    RespDemoteAllianceMember, ReqTransferAllianceOwnership, RespTransferAllianceOwnership,
    ReqRequestJoinPrivateAlliance, RespRequestJoinPrivateAlliance,
    ReqCancelRequestJoinPrivateAlliance, RespCancelRequestJoinPrivateAlliance,
    ReqAcceptRequestJoinPrivateAlliance, RespAcceptRequestJoinPrivateAlliance,
    model::CreateAllianceMessageNotificationTO, model::JoinAllianceMessageNotificationTO,
    model::LeaveAllianceMessageNotificationTO, model::PromoteAllianceMemberMessageNotificationTO,
    model::DemoteAllianceMemberMessageNotificationTO,
    model::RemoveAllianceMemberMessageNotificationTO,
    model::TransferAllianceOwnerMessageNotificationTO,
    model::RequestJoinAllianceMessageNotificationTO, model::MessageAllianceNotificationTO,
    model::PrivateBattleRequestAllianceNotificationTO, model::AllianceReplayNotificationTO,
    model::AllianceNotificationTO, ReqCreateAlliance, RespCreateAlliance, ReqUpdateAlliance,
    RespUpdateAlliance, ReqChangeAllianceIcon, RespChangeAllianceIcon, ReqGetAlliance,
    RespGetAlliance, ReqSearchAlliances, RespSearchAlliances, ReqJoinAlliance, RespJoinAlliance,
    ReqLeaveAlliance, RespLeaveAlliance, model::AllianceMessageTO>;

// Every field set, with values that show a fault: negative numbers, enum
// numbers no value names, present empty texts, nested messages that are
// present and empty. Polymorphic values need the client registrations.
Everything Filled();

// A signed amount, so negative values can be passed as well as zero and positive ones. Each call
// returns a new object.
model::Currency Coins(int32_t amount);
// Spelled from trelk because this namespace lies inside trelk::game, where a plain model:: finds
// trelk::game::model first. The battle types live in trelk::model, a different namespace, so
// shortening the name would look in the wrong place.
trelk::model::BattleTO SmallBattle();
// Needs the full trelk::model name for the same reason as SmallBattle(). The result comes back by
// value, so a test can alter it without changing what a later call returns.
trelk::model::BattleResultTO SmallResult();
// This one belongs to trelk::game::model, like the alliance entries of the tuple, so the short
// model:: is right here.
model::AllianceTO SmallAlliance();

}  // namespace trelk::game::proto::fixture
