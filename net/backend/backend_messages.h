/*
 * Fixes the numbers that client and server share: the request types and the field numbers of the
 * header messages. A ReqHeaders, with a PullingFlags inside, is turned into bytes for each send
 * and travels beside the request body; a RespHeaders is parsed from the bytes beside the reply
 * body and taken apart as it is applied. Members can be reordered freely, but a changed number
 * changes what the other side reads.
 */
#pragma once

// The request numbering of the game and identity services, and the headers
// every backend request and reply carries around its body.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/config_info.h"
#include "player/notifications.h"
#include "player/player_state.h"
#include "proto/alliance_feed_messages.h"

namespace trelk::game::proto {

// The value goes out as the command's RpcType, so an existing number has to stay as it is. The
// numbering has gaps (8 is followed by 16, 64 by 200), so a new entry needs its number written
// out.
enum class GameRequestType : int32_t {
  Unknown = 0,
  // PollCommand sends this without a request message and reads no reply message; what a poll
  // brings back arrives in the reply header.
  Poll = 1,
  Sync = 3,
  JoinBattleLobby = 4,
  GetBattle = 5,
  VerifyBattleResult = 6,
  UpdateLobby = 7,
  LeaveBattleLobby = 8,
  PlayGatcha = 16,
  GetHallOfFame = 17,
  GetGlobalLeaderBoard = 18,
  GetLocalLeaderBoard = 19,
  RecordBattle = 20,
  CreateBattle = 21,
  BattleReady = 22,
  GetReplay = 23,
  ListReplays = 24,
  CreateAlliance = 25,
  JoinAlliance = 26,
  LeaveAlliance = 27,
  GetAlliance = 28,
  SearchAlliances = 29,
  RemoveAllianceMember = 30,
  PromoteAllianceMember = 31,
  DemoteAllianceMember = 32,
  TransferAllianceOwner = 33,
  JoinPrivateAlliance = 34,
  CancelJoinPrivateAllianceRequest = 35,
  AcceptJoinAllianceRequest = 36,
  VerifySinglePlayerBattleResult = 37,
  ChangePlayerName = 38,
  ProcessInAppPurchase = 39,
  SendGlobalChatMessage = 41,
  SendBattleChatMessage = 42,
  CompleteTutorialStage = 43,
  SendMessageToPlayer = 44,
  GetPlayerInfos = 45,
  ResetBattleMode = 47,
  SendAllianceMessage = 48,
  ChangeAllianceIcon = 49,
  GetGlobalBestTrophyLeaderBoard = 50,
  GetPlayerDetails = 51,
  BoostCurrency = 52,
  BuyRevive = 53,
  GetAlliancesLeaderBoard = 54,
  CompletePassiveTutorialStage = 55,
  ListAllRecentPlayersReplays = 56,
  UpdateAlliance = 57,
  CreatePrivateRoom = 58,
  JoinPrivateRoom = 59,
  KickPlayerFromPrivateRoom = 60,
  LeavePrivateRoom = 61,
  UpdatePrivateRoom = 62,
  GetLeagueLeaderboard = 63,
  GetFriendsInfo = 64,
  Login = 200,
  AttachFacebookLogin = 202,
  AttachGooglePlayLogin = 203,
  AttachGameCenterLogin = 204,
};

// The length is spelled out and matches the 59 enumerators: a new request type needs a row here
// and 60 as the length.
inline constexpr common::EnumNameTable<GameRequestType, 59> kGameRequestTypeNames{{
    {GameRequestType::Unknown, "Unknown"},
    {GameRequestType::Poll, "Poll"},
    {GameRequestType::Sync, "Sync"},
    {GameRequestType::JoinBattleLobby, "JoinBattleLobby"},
    {GameRequestType::GetBattle, "GetBattle"},
    {GameRequestType::VerifyBattleResult, "VerifyBattleResult"},
    {GameRequestType::UpdateLobby, "UpdateLobby"},
    {GameRequestType::LeaveBattleLobby, "LeaveBattleLobby"},
    {GameRequestType::PlayGatcha, "PlayGatcha"},
    {GameRequestType::GetHallOfFame, "GetHallOfFame"},
    {GameRequestType::GetGlobalLeaderBoard, "GetGlobalLeaderBoard"},
    {GameRequestType::GetLocalLeaderBoard, "GetLocalLeaderBoard"},
    {GameRequestType::RecordBattle, "RecordBattle"},
    {GameRequestType::CreateBattle, "CreateBattle"},
    {GameRequestType::BattleReady, "BattleReady"},
    {GameRequestType::GetReplay, "GetReplay"},
    {GameRequestType::ListReplays, "ListReplays"},
    {GameRequestType::CreateAlliance, "CreateAlliance"},
    {GameRequestType::JoinAlliance, "JoinAlliance"},
    {GameRequestType::LeaveAlliance, "LeaveAlliance"},
    {GameRequestType::GetAlliance, "GetAlliance"},
    {GameRequestType::SearchAlliances, "SearchAlliances"},
    {GameRequestType::RemoveAllianceMember, "RemoveAllianceMember"},
    {GameRequestType::PromoteAllianceMember, "PromoteAllianceMember"},
    {GameRequestType::DemoteAllianceMember, "DemoteAllianceMember"},
    {GameRequestType::TransferAllianceOwner, "TransferAllianceOwner"},
    {GameRequestType::JoinPrivateAlliance, "JoinPrivateAlliance"},
    {GameRequestType::CancelJoinPrivateAllianceRequest, "CancelJoinPrivateAllianceRequest"},
    {GameRequestType::AcceptJoinAllianceRequest, "AcceptJoinAllianceRequest"},
    {GameRequestType::VerifySinglePlayerBattleResult, "VerifySinglePlayerBattleResult"},
    {GameRequestType::ChangePlayerName, "ChangePlayerName"},
    {GameRequestType::ProcessInAppPurchase, "ProcessInAppPurchase"},
    {GameRequestType::SendGlobalChatMessage, "SendGlobalChatMessage"},
    {GameRequestType::SendBattleChatMessage, "SendBattleChatMessage"},
    {GameRequestType::CompleteTutorialStage, "CompleteTutorialStage"},
    {GameRequestType::SendMessageToPlayer, "SendMessageToPlayer"},
    {GameRequestType::GetPlayerInfos, "GetPlayerInfos"},
    {GameRequestType::ResetBattleMode, "ResetBattleMode"},
    {GameRequestType::SendAllianceMessage, "SendAllianceMessage"},
    {GameRequestType::ChangeAllianceIcon, "ChangeAllianceIcon"},
    {GameRequestType::GetGlobalBestTrophyLeaderBoard, "GetGlobalBestTrophyLeaderBoard"},
    {GameRequestType::GetPlayerDetails, "GetPlayerDetails"},
    {GameRequestType::BoostCurrency, "BoostCurrency"},
    {GameRequestType::BuyRevive, "BuyRevive"},
    {GameRequestType::GetAlliancesLeaderBoard, "GetAlliancesLeaderBoard"},
    {GameRequestType::CompletePassiveTutorialStage, "CompletePassiveTutorialStage"},
    {GameRequestType::ListAllRecentPlayersReplays, "ListAllRecentPlayersReplays"},
    {GameRequestType::UpdateAlliance, "UpdateAlliance"},
    {GameRequestType::CreatePrivateRoom, "CreatePrivateRoom"},
    {GameRequestType::JoinPrivateRoom, "JoinPrivateRoom"},
    {GameRequestType::KickPlayerFromPrivateRoom, "KickPlayerFromPrivateRoom"},
    {GameRequestType::LeavePrivateRoom, "LeavePrivateRoom"},
    {GameRequestType::UpdatePrivateRoom, "UpdatePrivateRoom"},
    {GameRequestType::GetLeagueLeaderboard, "GetLeagueLeaderboard"},
    {GameRequestType::GetFriendsInfo, "GetFriendsInfo"},
    {GameRequestType::Login, "Login"},
    {GameRequestType::AttachFacebookLogin, "AttachFacebookLogin"},
    {GameRequestType::AttachGooglePlayLogin, "AttachGooglePlayLogin"},
    {GameRequestType::AttachGameCenterLogin, "AttachGameCenterLogin"},
}};
// The argument only selects the overload by its type; its value is not read. Standing in the
// enum's namespace, the function can be found by argument-dependent lookup.
constexpr const auto& EnumNames(GameRequestType) { return kGameRequestTypeNames; }

// What each reply is to bring back; a copy rides in every request header.
class PullingFlags : public protobuf::Message<PullingFlags> {
 public:
  // The flags start out false, so a fresh object asks for none of these lists.
  bool pullPlayerNotification = false;
  bool pullAllianceNotification = false;
  bool pullAllianceChat = false;
  bool pullGlobalChat = false;
  std::optional<std::string> battleChatRoomId;

  // The numbers jump from 3 to 10. On the wire the number is part of the tag: pullGlobalChat, a
  // bool in field 10, is written with tag 80 (10 << 3).
  PB_FIELDS(PB_FIELD(1, pullPlayerNotification), PB_FIELD(2, pullAllianceNotification),
            PB_FIELD(3, pullAllianceChat), PB_FIELD(10, pullGlobalChat),
            PB_FIELD(11, battleChatRoomId))
};

// Built anew by PrepareRpcRequest on every send, so a command sent again carries the current
// language, configuration version and flags.
class ReqHeaders : public protobuf::Message<ReqHeaders> {
 public:
  std::optional<std::string> gameConfigVersion;
  // The localisation's language number; English (0) is never written.
  int32_t language = 0;
  // Filled with a copy from the pulling repository, so later changes to the flags there show only
  // from the next send.
  protobuf::Owned<PullingFlags> pullingFlags;
  std::optional<std::string> deviceId;

  PB_FIELDS(PB_FIELD(2, gameConfigVersion), PB_FIELD(3, language), PB_FIELD(4, pullingFlags),
            PB_FIELD(5, deviceId))
};

// Read in two ways: the generated reader fills the members, and ReadHeader scans the raw bytes by
// field number beforehand.
class RespHeaders : public protobuf::Message<RespHeaders> {
 public:
  // Only declared here; the definitions come from PB_DEFINE_SPECIAL_MEMBERS in the source file,
  // and the two macros have to stay paired.
  PB_SPECIAL_MEMBERS(RespHeaders);

  // Passed to the client's ServerTime together with the measured round trip.
  int64_t serverTime = 0;
  std::vector<model::NotificationTO> notifications;
  std::vector<model::AllianceNotificationTO> allianceNotifications;
  // Absent when there is no news; the matching callback runs only when the field is present and a
  // handler is set.
  protobuf::Owned<ConfigInfo> gameConfigInfo;
  protobuf::Owned<ConfigInfo> localisationInfo;
  // Both chat lists are moved into the context when applied, so they are not to be read from the
  // command's respHeaders afterwards.
  std::vector<model::ChatMessageTO> newGlobalChatMessages;
  std::vector<model::ChatMessageTO> newBattleChatMessages;
  // May hold just some parts of the player; the parts that are present are merged into the local
  // profile. The field is reset once applied, and whether coreInfo was among the parts is
  // remembered in replyHeldPlayerCore.
  protobuf::Owned<model::PlayerTO> player;
  // Names, not display texts: each is looked up as a translation key suffix before it is shown.
  std::vector<std::string> unappliedChanges;

  // ReadHeader's switch repeats the numbers 2, 3, 6, 7 and 9 to cap these lists, so renumbering
  // one here means changing it there too. An entry of unappliedChanges has tag 74, and 74 >> 3
  // gives 9.
  PB_FIELDS(PB_FIELD(1, serverTime), PB_FIELD(2, notifications),
            PB_FIELD(3, allianceNotifications), PB_FIELD(4, gameConfigInfo),
            PB_FIELD(5, localisationInfo), PB_FIELD(6, newGlobalChatMessages),
            PB_FIELD(7, newBattleChatMessages), PB_FIELD(8, player),
            PB_FIELD(9, unappliedChanges))
};

}  // namespace trelk::game::proto

// Each of these pairs with a PB_DEFINE_OWNED line in the source file; a message added here needs
// its line there.
PB_EXTERN_OWNED(trelk::game::proto::PullingFlags);
PB_EXTERN_OWNED(trelk::game::proto::ReqHeaders);
PB_EXTERN_OWNED(trelk::game::proto::RespHeaders);
