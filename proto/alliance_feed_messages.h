/*
 * Defines the feed entry, AllianceNotificationTO, and the payloads it can own. A reader starts
 * from the entry's type, or from one of the predicates that test type and payload together, and
 * then opens the one payload that belongs to it. Most payloads are flat records of ids and names;
 * the join, chat and replay ones own a further message that can itself be absent. The two
 * enumerations have name tables reached through EnumNames, and the extern lines at the end pair
 * with the definitions in the .cpp file.
 */
#pragma once

// The alliance feed: one entry per thing that happens in the player's
// alliance, with a numbered type and one optional payload field per type.
// Entries arrive only in the reply headers and are never acknowledged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "player/notifications.h"
#include "player/player_parts.h"
#include "proto/replay_messages.h"
#include "proto/room_messages.h"

namespace trelk::game::model {

// The numbers go over the wire and also fix where the payload sits: MessageAlliance is 9, so its
// payload is field 18. HeartBeat has no payload. By the same rule a type 12 would take field 21.
enum class AllianceNotificationType : int32_t {
  HeartBeat = 0,
  CreateAlliance = 1,
  JoinAlliance = 2,
  LeaveAlliance = 3,
  PromoteAllianceMember = 4,
  DemoteAllianceMember = 5,
  RemoveAllianceMember = 6,
  TransferAllianceOwner = 7,
  RequestJoinAlliance = 8,
  MessageAlliance = 9,
  PrivateBattleRequest = 10,
  AllianceReplay = 11,
};
// The count must equal the number of enumerators, so a new type changes the enumeration, this
// number and the rows together.
inline constexpr common::EnumNameTable<AllianceNotificationType, 12> kAllianceNotificationTypeNames{
    {
        {AllianceNotificationType::HeartBeat, "HeartBeat"},
        {AllianceNotificationType::CreateAlliance, "CreateAlliance"},
        {AllianceNotificationType::JoinAlliance, "JoinAlliance"},
        {AllianceNotificationType::LeaveAlliance, "LeaveAlliance"},
        {AllianceNotificationType::PromoteAllianceMember, "PromoteAllianceMember"},
        {AllianceNotificationType::DemoteAllianceMember, "DemoteAllianceMember"},
        {AllianceNotificationType::RemoveAllianceMember, "RemoveAllianceMember"},
        {AllianceNotificationType::TransferAllianceOwner, "TransferAllianceOwner"},
        {AllianceNotificationType::RequestJoinAlliance, "RequestJoinAlliance"},
        {AllianceNotificationType::MessageAlliance, "MessageAlliance"},
        {AllianceNotificationType::PrivateBattleRequest, "PrivateBattleRequest"},
        {AllianceNotificationType::AllianceReplay, "AllianceReplay"},
    }};
// Chosen by the type of the argument; the value passed makes no difference.
constexpr const auto& EnumNames(AllianceNotificationType) {
  return kAllianceNotificationTypeNames;
}

// Pending is both zero and the default of the payload's field, so a request entry without a status
// reads as still open.
enum class JoinAllianceRequestStatus : int32_t { Pending = 0, Accepted = 1, Cancelled = 2 };
inline constexpr common::EnumNameTable<JoinAllianceRequestStatus, 3>
    kJoinAllianceRequestStatusNames{{
        {JoinAllianceRequestStatus::Pending, "Pending"},
        {JoinAllianceRequestStatus::Accepted, "Accepted"},
        {JoinAllianceRequestStatus::Cancelled, "Cancelled"},
    }};
constexpr const auto& EnumNames(JoinAllianceRequestStatus) {
  return kJoinAllianceRequestStatusNames;
}

// The one payload that carries an id without a matching name.
class CreateAllianceMessageNotificationTO
    : public protobuf::Message<CreateAllianceMessageNotificationTO> {
 public:
  std::optional<std::string> leaderId;
  PB_FIELDS(PB_FIELD(1, leaderId))
};

class JoinAllianceMessageNotificationTO
    : public protobuf::Message<JoinAllianceMessageNotificationTO> {
 public:
  std::optional<std::string> playerId;
  // Joining brings the alliance along as an owned message, which may be absent; the leave payload
  // has no such field.
  protobuf::Owned<AllianceTO> alliance;
  // Added after the alliance as field 3, so the name has another number here than in the leave
  // payload, where it is field 2.
  std::optional<std::string> playerName;
  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, alliance), PB_FIELD(3, playerName))
};

class LeaveAllianceMessageNotificationTO
    : public protobuf::Message<LeaveAllianceMessageNotificationTO> {
 public:
  std::optional<std::string> playerId;
  std::optional<std::string> playerName;
  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, playerName))
};

// The leader is the one who acted and the player the one whose rank changed. Ids and names are
// separate optional fields, so either can be present without the other.
class PromoteAllianceMemberMessageNotificationTO
    : public protobuf::Message<PromoteAllianceMemberMessageNotificationTO> {
 public:
  std::optional<std::string> leaderId;
  std::optional<std::string> playerId;
  // With nothing set this reads as Member, which cannot be told apart from a role that was really
  // sent as Member.
  AllianceRole newRole = AllianceRole::Member;
  std::optional<std::string> leaderName;
  std::optional<std::string> playerName;
  PB_FIELDS(PB_FIELD(1, leaderId), PB_FIELD(2, playerId), PB_FIELD(3, newRole),
            PB_FIELD(4, leaderName), PB_FIELD(5, playerName))
};

// Field for field the same as the promotion, down to the numbers. Once taken out of its entry, the
// class is all that tells the two apart.
class DemoteAllianceMemberMessageNotificationTO
    : public protobuf::Message<DemoteAllianceMemberMessageNotificationTO> {
 public:
  std::optional<std::string> leaderId;
  std::optional<std::string> playerId;
  AllianceRole newRole = AllianceRole::Member;
  std::optional<std::string> leaderName;
  std::optional<std::string> playerName;
  PB_FIELDS(PB_FIELD(1, leaderId), PB_FIELD(2, playerId), PB_FIELD(3, newRole),
            PB_FIELD(4, leaderName), PB_FIELD(5, playerName))
};

// The names differ by a few letters but are opposite sides: "removing" is the player who acted,
// "removed" the one who had to go. Fields 1 and 2 are their ids, 3 and 4 their names in the same
// order.
class RemoveAllianceMemberMessageNotificationTO
    : public protobuf::Message<RemoveAllianceMemberMessageNotificationTO> {
 public:
  std::optional<std::string> removingPlayerId;
  std::optional<std::string> removedPlayerId;
  std::optional<std::string> removingPlayerName;
  std::optional<std::string> removedPlayerName;
  PB_FIELDS(PB_FIELD(1, removingPlayerId), PB_FIELD(2, removedPlayerId),
            PB_FIELD(3, removingPlayerName), PB_FIELD(4, removedPlayerName))
};

// Old leader before new, first the ids and then the names.
class TransferAllianceOwnerMessageNotificationTO
    : public protobuf::Message<TransferAllianceOwnerMessageNotificationTO> {
 public:
  std::optional<std::string> oldLeaderId;
  std::optional<std::string> newLeaderId;
  std::optional<std::string> oldLeaderName;
  std::optional<std::string> newLeaderName;
  PB_FIELDS(PB_FIELD(1, oldLeaderId), PB_FIELD(2, newLeaderId), PB_FIELD(3, oldLeaderName),
            PB_FIELD(4, newLeaderName))
};

class RequestJoinAllianceMessageNotificationTO
    : public protobuf::Message<RequestJoinAllianceMessageNotificationTO> {
 public:
  std::optional<std::string> playerId;
  // Tells whether the ask still waits, was accepted or was cancelled; there is no value for a
  // refusal.
  JoinAllianceRequestStatus requestStatus = JoinAllianceRequestStatus::Pending;
  std::optional<std::string> playerName;
  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, requestStatus), PB_FIELD(3, playerName))
};

class MessageAllianceNotificationTO : public protobuf::Message<MessageAllianceNotificationTO> {
 public:
  // Can be empty even when the payload is there, which is why IsMessageNotification tests it as
  // well.
  protobuf::Owned<ChatMessageTO> message;
  PB_FIELDS(PB_FIELD(1, message))
};

// An invitation into a private room: who asks, which room and map, and how full the room is. It is
// a snapshot carried by the entry, so the counts and the open flag are as old as the entry itself.
class PrivateBattleRequestAllianceNotificationTO
    : public protobuf::Message<PrivateBattleRequestAllianceNotificationTO> {
 public:
  std::optional<std::string> playerId;
  std::optional<std::string> playerName;
  std::optional<std::string> worldMapNodeId;
  // The defaults make an entry without these fields look like a closed room with nobody in it and
  // no places.
  int32_t playersInLobby = 0;
  int32_t maxPlayers = 0;
  bool isOpen = false;
  std::optional<std::string> roomId;
  // Defaults to Friendly, so an unset type is not distinguishable from a friendly room.
  proto::PrivateRoomType privateRoomType = proto::PrivateRoomType::Friendly;
  std::optional<std::string> mapLevelId;
  PB_FIELDS(PB_FIELD(1, playerId), PB_FIELD(2, playerName), PB_FIELD(3, worldMapNodeId),
            PB_FIELD(4, playersInLobby), PB_FIELD(5, maxPlayers), PB_FIELD(6, isOpen),
            PB_FIELD(7, roomId), PB_FIELD(8, privateRoomType), PB_FIELD(9, mapLevelId))
};

class AllianceReplayNotificationTO : public protobuf::Message<AllianceReplayNotificationTO> {
 public:
  // IsReplayNotification does not look in here; check this before reading the replay.
  protobuf::Owned<BattleReplayInfo> replayInfo;
  PB_FIELDS(PB_FIELD(1, replayInfo))
};

// The payload of type v sits at field v + 9. The eleven payload fields are
// independent: nothing ties the present ones to the type, so the predicates
// accept an entry only when its type and that type's payload agree.
class AllianceNotificationTO : public protobuf::Message<AllianceNotificationTO> {
 public:
  // Declares the special members here and leaves their definitions to PB_DEFINE_SPECIAL_MEMBERS in
  // the .cpp file; the other messages of this header do without.
  PB_SPECIAL_MEMBERS(AllianceNotificationTO);

  // A fresh entry is a HeartBeat with no payload, so all four predicates answer false for it.
  AllianceNotificationType notificationType = AllianceNotificationType::HeartBeat;
  std::optional<std::string> notificationId;
  int64_t timeSent = 0;
  // From here on one slot per type, in the order of the enumeration from CreateAlliance on. Each
  // is empty until its payload is set, and filling one neither clears the others nor changes the
  // type.
  protobuf::Owned<CreateAllianceMessageNotificationTO> createAllianceMessageNotificationTO;
  protobuf::Owned<JoinAllianceMessageNotificationTO> joinAllianceMessageNotificationTO;
  protobuf::Owned<LeaveAllianceMessageNotificationTO> leaveAllianceMessageNotificationTO;
  protobuf::Owned<PromoteAllianceMemberMessageNotificationTO>
      promoteAllianceMemberMessageNotificationTO;
  protobuf::Owned<DemoteAllianceMemberMessageNotificationTO>
      demoteAllianceMemberMessageNotificationTO;
  protobuf::Owned<RemoveAllianceMemberMessageNotificationTO>
      removeAllianceMemberMessageNotificationTO;
  protobuf::Owned<TransferAllianceOwnerMessageNotificationTO>
      transferAllianceOwnerMessageNotificationTO;
  protobuf::Owned<RequestJoinAllianceMessageNotificationTO>
      requestJoinAllianceMessageNotificationTO;
  protobuf::Owned<MessageAllianceNotificationTO> messageAllianceNotificationTO;
  protobuf::Owned<PrivateBattleRequestAllianceNotificationTO>
      privateBattleRequestAllianceNotificationTO;
  protobuf::Owned<AllianceReplayNotificationTO> allianceReplayNotificationTO;

  // Numbers 4 to 9 are not used; the payloads start at 10. For example DemoteAllianceMember is
  // type 5 and sits at 5 + 9 = 14. A payload given a number off this pattern would break the rule
  // stated above the class.
  PB_FIELDS(PB_FIELD(1, notificationType), PB_FIELD(2, notificationId), PB_FIELD(3, timeSent),
            PB_FIELD(10, createAllianceMessageNotificationTO),
            PB_FIELD(11, joinAllianceMessageNotificationTO),
            PB_FIELD(12, leaveAllianceMessageNotificationTO),
            PB_FIELD(13, promoteAllianceMemberMessageNotificationTO),
            PB_FIELD(14, demoteAllianceMemberMessageNotificationTO),
            PB_FIELD(15, removeAllianceMemberMessageNotificationTO),
            PB_FIELD(16, transferAllianceOwnerMessageNotificationTO),
            PB_FIELD(17, requestJoinAllianceMessageNotificationTO),
            PB_FIELD(18, messageAllianceNotificationTO),
            PB_FIELD(19, privateBattleRequestAllianceNotificationTO),
            PB_FIELD(20, allianceReplayNotificationTO))

  // A chat line: its payload and the line in it are present.
  bool IsMessageNotification() const;
  // True for either kind; read notificationType to know whether field 11 or field 12 holds the
  // payload.
  bool IsJoinOrLeaveNotification() const;
  // Whether the room is still open is the caller's to check.
  bool IsPrivateRoomNotification() const;
  // Promises the payload but not the replay information inside it.
  bool IsReplayNotification() const;
};

// A feed entry stored under an id; no request or reply carries it.
class AllianceMessageTO : public protobuf::Message<AllianceMessageTO> {
 public:
  std::optional<std::string> id;
  // Owned and possibly empty, so an id may be stored with no entry behind it.
  protobuf::Owned<AllianceNotificationTO> message;
  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, message))
};

}  // namespace trelk::game::model

// One line for each message type that this header holds in an Owned field and defines itself. Each
// needs its PB_DEFINE_OWNED in the .cpp file, so a new payload type is added in both places.
PB_EXTERN_OWNED(trelk::game::model::CreateAllianceMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::JoinAllianceMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::LeaveAllianceMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::PromoteAllianceMemberMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::DemoteAllianceMemberMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::RemoveAllianceMemberMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::TransferAllianceOwnerMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::RequestJoinAllianceMessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::MessageAllianceNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::PrivateBattleRequestAllianceNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::AllianceReplayNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::AllianceNotificationTO);
// The feed entry is the one type here that is also declared for use in a vector.
PB_EXTERN_VECTOR(trelk::game::model::AllianceNotificationTO);
