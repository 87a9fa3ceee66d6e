/*
 * Declares the data exchanged over a private room's life. The roomId from the create reply is what
 * the join, update, kick and leave requests carry to name the room. Joining and updating answer
 * with a lobby notification and share one reject enum, so a caller can treat a refusal the same
 * way in both. The proto namespace is opened twice because PrivateRoomTO, in model, needs
 * PrivateRoomType to be complete before it.
 */
#pragma once

// Private rooms: creating, joining, refreshing and starting, removing a
// player and leaving. The room's lobby state is the lobby notification.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "player/notifications.h"

namespace trelk::game::proto {

// Friendly is 0 and the default wherever this type is a member, so a ranked room has to be asked
// for explicitly.
enum class PrivateRoomType : int32_t { Friendly = 0, Ranked = 1 };
inline constexpr common::EnumNameTable<PrivateRoomType, 2> kPrivateRoomTypeNames{{
    {PrivateRoomType::Friendly, "Friendly"},
    {PrivateRoomType::Ranked, "Ranked"},
}};
// Picks the table by the argument's type and ignores its value, so a number without a name, such
// as 9, still yields the same table.
constexpr const auto& EnumNames(PrivateRoomType) {
  return kPrivateRoomTypeNames;
}

// Serves both the join and the update reply, so a new reason has to make sense to callers of
// either.
enum class JoinPrivateRoomRejectCode : int32_t {
  NotRejected = 0,
  Full = 1,
  NotFound = 2,
  KickedOut = 3,
  InvalidPrivateRoom = 4,
  NotUnlocked = 5,
};
// The 6 counts the rows below and has to rise along with a new reject code.
inline constexpr common::EnumNameTable<JoinPrivateRoomRejectCode, 6>
    kJoinPrivateRoomRejectCodeNames{{
        {JoinPrivateRoomRejectCode::NotRejected, "NotRejected"},
        {JoinPrivateRoomRejectCode::Full, "Full"},
        {JoinPrivateRoomRejectCode::NotFound, "NotFound"},
        {JoinPrivateRoomRejectCode::KickedOut, "KickedOut"},
        {JoinPrivateRoomRejectCode::InvalidPrivateRoom, "InvalidPrivateRoom"},
        {JoinPrivateRoomRejectCode::NotUnlocked, "NotUnlocked"},
    }};
constexpr const auto& EnumNames(JoinPrivateRoomRejectCode) {
  return kJoinPrivateRoomRejectCodeNames;
}

}  // namespace trelk::game::proto

namespace trelk::game::model {

class PrivateRoomTO : public protobuf::Message<PrivateRoomTO> {
 public:
  std::optional<std::string> leadPlayerId;
  // Kept apart from leadPlayerId; the class does not check that the two are disjoint or that they
  // fit maxPlayersForRoom.
  std::vector<std::string> fellowPlayerIds;
  bool hasChanged = false;
  std::optional<std::string> roomId;
  std::optional<std::string> mapLevelId;
  // 0 means only that nothing was set; code that compares a head count with it must allow for
  // that.
  int32_t maxPlayersForRoom = 0;
  std::optional<std::string> worldMapNodeId;
  // The proto:: prefix is needed, as the enum lives in the sibling namespace.
  proto::PrivateRoomType privateRoomType = proto::PrivateRoomType::Friendly;
  std::optional<std::string> notificationId;
  std::optional<std::string> allianceId;
  std::optional<std::string> battleSlotId;

  // Eleven members under eleven numbers; a member left out of this list would not be part of the
  // message.
  PB_FIELDS(PB_FIELD(1, leadPlayerId), PB_FIELD(2, fellowPlayerIds), PB_FIELD(3, hasChanged),
            PB_FIELD(4, roomId), PB_FIELD(5, mapLevelId), PB_FIELD(6, maxPlayersForRoom),
            PB_FIELD(7, worldMapNodeId), PB_FIELD(8, privateRoomType), PB_FIELD(9, notificationId),
            PB_FIELD(10, allianceId), PB_FIELD(11, battleSlotId))
};

}  // namespace trelk::game::model

namespace trelk::game::proto {

class ReqCreatePrivateRoom : public protobuf::Message<ReqCreatePrivateRoom> {
 public:
  std::optional<std::string> worldMapNodeId;
  // Named roomType here but privateRoomType in PrivateRoomTO, so a copy between the two has to be
  // written by hand.
  PrivateRoomType roomType = PrivateRoomType::Friendly;
  std::optional<std::string> mapLevelId;
  PB_FIELDS(PB_FIELD(1, worldMapNodeId), PB_FIELD(2, roomType), PB_FIELD(3, mapLevelId))
};

class RespCreatePrivateRoom : public protobuf::Message<RespCreatePrivateRoom> {
 public:
  std::optional<std::string> roomId;
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, roomId), PB_FIELD(2, notificationId))
};

class ReqJoinPrivateRoom : public protobuf::Message<ReqJoinPrivateRoom> {
 public:
  std::optional<std::string> roomId;
  PB_FIELDS(PB_FIELD(1, roomId))
};

class RespJoinPrivateRoom : public protobuf::Message<RespJoinPrivateRoom> {
 public:
  protobuf::Owned<model::BattleWaitingNotificationTO> notification;
  // Decide by this code, not by rejectMessage, which is optional and may be unset on a refusal
  // too.
  JoinPrivateRoomRejectCode rejectCode = JoinPrivateRoomRejectCode::NotRejected;
  std::optional<std::string> rejectMessage;
  std::optional<std::string> notificationId;
  // Holds the room by itself, beside the lobby notification; either may be absent, so test each
  // before use.
  protobuf::Owned<model::PrivateRoomTO> privateRoomTO;
  PB_FIELDS(PB_FIELD(1, notification), PB_FIELD(2, rejectCode), PB_FIELD(3, rejectMessage),
            PB_FIELD(4, notificationId), PB_FIELD(5, privateRoomTO))
};

class ReqUpdatePrivateRoom : public protobuf::Message<ReqUpdatePrivateRoom> {
 public:
  std::optional<std::string> roomId;
  // One request does two jobs: false only refreshes the room, true also asks for the battle to
  // start.
  bool startBattle = false;
  PB_FIELDS(PB_FIELD(1, roomId), PB_FIELD(2, startBattle))
};

class RespUpdatePrivateRoom : public protobuf::Message<RespUpdatePrivateRoom> {
 public:
  protobuf::Owned<model::BattleWaitingNotificationTO> notification;
  JoinPrivateRoomRejectCode rejectCode = JoinPrivateRoomRejectCode::NotRejected;
  std::optional<std::string> rejectMessage;
  // The first three fields match RespJoinPrivateRoom in number and type, but this reply has no
  // notificationId and no room.
  PB_FIELDS(PB_FIELD(1, notification), PB_FIELD(2, rejectCode), PB_FIELD(3, rejectMessage))
};

class ReqKickPlayerFromPrivateRoom : public protobuf::Message<ReqKickPlayerFromPrivateRoom> {
 public:
  std::optional<std::string> roomId;
  std::optional<std::string> playerIdToBeKicked;
  PB_FIELDS(PB_FIELD(1, roomId), PB_FIELD(2, playerIdToBeKicked))
};

class ReqLeavePrivateRoom : public protobuf::Message<ReqLeavePrivateRoom> {
 public:
  // The leader is named along with the room; the request has no member for the player who leaves.
  std::optional<std::string> leadPlayerId;
  std::optional<std::string> roomId;
  PB_FIELDS(PB_FIELD(1, leadPlayerId), PB_FIELD(2, roomId))
};

}  // namespace trelk::game::proto
