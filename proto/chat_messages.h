/*
 * Gives the four ways of sending a chat text their own request and reply classes, and adds a
 * request and reply for a range of friends. The send replies return a timeOfSending, and the
 * alliance one a notificationId too; none of them has a status member. Field numbers in PB_FIELDS
 * are what the peer matches.
 */
#pragma once

// Sending chat texts (global, room, alliance, to one player) and fetching a
// page of the local player's friends. The chat line itself travels in the
// reply headers and the notifications.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "player/player_parts.h"

namespace trelk::game::proto {

class ReqSendGlobalChatMessage : public protobuf::Message<ReqSendGlobalChatMessage> {
 public:
  std::optional<std::string> message;
  PB_FIELDS(PB_FIELD(1, message))
};

class ReqSendBattleChatMessage : public protobuf::Message<ReqSendBattleChatMessage> {
 public:
  std::optional<std::string> message;
  std::optional<std::string> roomId;
  PB_FIELDS(PB_FIELD(1, message), PB_FIELD(2, roomId))
};

class ReqSendAllianceMessage : public protobuf::Message<ReqSendAllianceMessage> {
 public:
  std::optional<std::string> message;
  PB_FIELDS(PB_FIELD(1, message))
};

class ReqSendMessageToPlayer : public protobuf::Message<ReqSendMessageToPlayer> {
 public:
  std::optional<std::string> toPlayerId;
  std::optional<std::string> text;
  // The text is field 3, with 2 left unused; closing the gap would stop the peer from finding the
  // text.
  PB_FIELDS(PB_FIELD(1, toPlayerId), PB_FIELD(3, text))
};

class RespSendGlobalChatMessage : public protobuf::Message<RespSendGlobalChatMessage> {
 public:
  // A plain integer, so 0 also means that no time was received.
  int64_t timeOfSending = 0;
  PB_FIELDS(PB_FIELD(1, timeOfSending))
};

class RespSendBattleChatMessage : public protobuf::Message<RespSendBattleChatMessage> {
 public:
  int64_t timeOfSending = 0;
  PB_FIELDS(PB_FIELD(1, timeOfSending))
};

class RespSendMessageToPlayer : public protobuf::Message<RespSendMessageToPlayer> {
 public:
  int64_t timeOfSending = 0;
  PB_FIELDS(PB_FIELD(1, timeOfSending))
};

class RespSendAllianceMessage : public protobuf::Message<RespSendAllianceMessage> {
 public:
  int64_t timeOfSending = 0;
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, timeOfSending), PB_FIELD(2, notificationId))
};

class ReqGetFriendsInfo : public protobuf::Message<ReqGetFriendsInfo> {
 public:
  // Both values start at 0, so a caller has to set numOfFriends to ask for a page: 20 and 10 ask
  // for ten friends from index 20.
  int32_t startIndex = 0;
  int32_t numOfFriends = 0;
  PB_FIELDS(PB_FIELD(1, startIndex), PB_FIELD(2, numOfFriends))
};

class RespGetFriendsInfo : public protobuf::Message<RespGetFriendsInfo> {
 public:
  std::vector<model::PlayerInfoTO> friendsInfo;
  PB_FIELDS(PB_FIELD(1, friendsInfo))
};

}  // namespace trelk::game::proto
