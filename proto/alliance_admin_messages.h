/*
 * Defines seven pairs of request and reply. A request names its subject by one optional id, or by
 * nothing when cancelling, and its reply carries one status. The four member changes share a
 * status type from the alliance messages, asking and accepting share another, and cancelling has
 * its own. Each class lists its fields with their wire numbers in PB_FIELDS, and each status
 * enumeration here comes with a name table reached through EnumNames.
 */
#pragma once

// Changing a member's rank, removing a member, handing the ownership on,
// and asking to join a private alliance, withdrawing and accepting the ask.
// Like-named statuses of the alliance enumerations keep their own numbers;
// the member changes answer with the status of leaving.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "proto/alliance_messages.h"

namespace trelk::game::proto {

// Answers both asking to join and accepting an ask. The values travel as numbers, so existing ones
// must not be renumbered.
enum class RequestJoinPrivateAllianceRespStatus : int32_t {
  NoError = 0,
  AllianceFull = 1,
  NotEnoughTrophies = 2,
  AllianceIsNotPrivate = 3,
  AllianceIsClosed = 4,
  InAnotherAlliance = 5,
  NoAllianceRequestPending = 6,
  MultipleJoinsAtSameTime = 7,
  InvalidRank = 8,
};
// The size is part of the type: a new status needs its enumerator, its row here and a higher
// count.
inline constexpr common::EnumNameTable<RequestJoinPrivateAllianceRespStatus, 9>
    kRequestJoinPrivateAllianceRespStatusNames{{
        {RequestJoinPrivateAllianceRespStatus::NoError, "NoError"},
        {RequestJoinPrivateAllianceRespStatus::AllianceFull, "AllianceFull"},
        {RequestJoinPrivateAllianceRespStatus::NotEnoughTrophies, "NotEnoughTrophies"},
        {RequestJoinPrivateAllianceRespStatus::AllianceIsNotPrivate, "AllianceIsNotPrivate"},
        {RequestJoinPrivateAllianceRespStatus::AllianceIsClosed, "AllianceIsClosed"},
        {RequestJoinPrivateAllianceRespStatus::InAnotherAlliance, "InAnotherAlliance"},
        {RequestJoinPrivateAllianceRespStatus::NoAllianceRequestPending,
         "NoAllianceRequestPending"},
        {RequestJoinPrivateAllianceRespStatus::MultipleJoinsAtSameTime, "MultipleJoinsAtSameTime"},
        {RequestJoinPrivateAllianceRespStatus::InvalidRank, "InvalidRank"},
    }};
// The argument's value is ignored; its type alone selects the table, and generic code finds the
// overload through the enumeration's namespace.
constexpr const auto& EnumNames(RequestJoinPrivateAllianceRespStatus) {
  return kRequestJoinPrivateAllianceRespStatusNames;
}

// Numbers do not carry over between the two enumerations: NoAllianceRequestPending is 1 here but 6
// above, so a raw number means nothing without its type.
enum class CancelJoinPrivateAllianceRequestRespStatus : int32_t {
  NoError = 0,
  NoAllianceRequestPending = 1,
};
inline constexpr common::EnumNameTable<CancelJoinPrivateAllianceRequestRespStatus, 2>
    kCancelJoinPrivateAllianceRequestRespStatusNames{{
        {CancelJoinPrivateAllianceRequestRespStatus::NoError, "NoError"},
        {CancelJoinPrivateAllianceRequestRespStatus::NoAllianceRequestPending,
         "NoAllianceRequestPending"},
    }};
constexpr const auto& EnumNames(CancelJoinPrivateAllianceRequestRespStatus) {
  return kCancelJoinPrivateAllianceRequestRespStatusNames;
}

class ReqRemoveAllianceMember : public protobuf::Message<ReqRemoveAllianceMember> {
 public:
  // Optional, so an id that was never set stays distinct from an empty one.
  std::optional<std::string> memberId;
  PB_FIELDS(PB_FIELD(1, memberId))
};

class RespRemoveAllianceMember : public protobuf::Message<RespRemoveAllianceMember> {
 public:
  // Starts as NoError, so a reply in which nothing sets the status reads as success.
  EditAllianceMemberRespStatus status = EditAllianceMemberRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

class ReqPromoteAllianceMember : public protobuf::Message<ReqPromoteAllianceMember> {
 public:
  std::optional<std::string> memberId;
  PB_FIELDS(PB_FIELD(1, memberId))
};

class RespPromoteAllianceMember : public protobuf::Message<RespPromoteAllianceMember> {
 public:
  EditAllianceMemberRespStatus status = EditAllianceMemberRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

// Same shape as a promotion; the message class alone tells the direction, and no target rank is
// sent.
class ReqDemoteAllianceMember : public protobuf::Message<ReqDemoteAllianceMember> {
 public:
  std::optional<std::string> memberId;
  PB_FIELDS(PB_FIELD(1, memberId))
};

class RespDemoteAllianceMember : public protobuf::Message<RespDemoteAllianceMember> {
 public:
  EditAllianceMemberRespStatus status = EditAllianceMemberRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

class ReqTransferAllianceOwnership : public protobuf::Message<ReqTransferAllianceOwnership> {
 public:
  // The member who is to receive the ownership; the present owner is not named in the request.
  std::optional<std::string> memberId;
  PB_FIELDS(PB_FIELD(1, memberId))
};

class RespTransferAllianceOwnership : public protobuf::Message<RespTransferAllianceOwnership> {
 public:
  EditAllianceMemberRespStatus status = EditAllianceMemberRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

class ReqRequestJoinPrivateAlliance : public protobuf::Message<ReqRequestJoinPrivateAlliance> {
 public:
  std::optional<std::string> id;
  PB_FIELDS(PB_FIELD(1, id))
};

class RespRequestJoinPrivateAlliance : public protobuf::Message<RespRequestJoinPrivateAlliance> {
 public:
  // Called respStatus here and status in the other replies. The wire carries just the number 1, so
  // the difference matters to code that uses the field, not to the encoding.
  RequestJoinPrivateAllianceRespStatus respStatus = RequestJoinPrivateAllianceRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, respStatus))
};

class ReqCancelRequestJoinPrivateAlliance
    : public protobuf::Message<ReqCancelRequestJoinPrivateAlliance> {
 public:
  // No fields: the request does not say which ask is withdrawn.
  PB_FIELDS()
};

class RespCancelRequestJoinPrivateAlliance
    : public protobuf::Message<RespCancelRequestJoinPrivateAlliance> {
 public:
  CancelJoinPrivateAllianceRequestRespStatus status =
      CancelJoinPrivateAllianceRequestRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

class ReqAcceptRequestJoinPrivateAlliance
    : public protobuf::Message<ReqAcceptRequestJoinPrivateAlliance> {
 public:
  // The ask is picked out by a notification's id, not by the id of a player or an alliance.
  std::optional<std::string> notificationId;
  PB_FIELDS(PB_FIELD(1, notificationId))
};

class RespAcceptRequestJoinPrivateAlliance
    : public protobuf::Message<RespAcceptRequestJoinPrivateAlliance> {
 public:
  // The same type as the reply to asking, so one mapping from status to text can serve both.
  RequestJoinPrivateAllianceRespStatus status = RequestJoinPrivateAllianceRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

}  // namespace trelk::game::proto
