/*
 * Lays out the request and reply of each alliance operation as protobuf messages, along with the
 * status enumerations that replies carry. A message is a class with public members, and its
 * PB_FIELDS list ties those members to field numbers; the numbers, not the declaration order, are
 * the contract with the peer. An enumeration comes with a constexpr table of names and an
 * EnumNames overload that hands out that table. Status members start at the value numbered 0,
 * which is left off the wire, so a status never set and a status of 0 read the same.
 */
#pragma once

// Creating, editing, fetching, searching, joining and leaving an alliance,
// and the icon change no screen sends. Like-named statuses of the alliance
// enumerations keep their own numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "player/player_parts.h"
#include "proto/leaderboard_messages.h"

namespace trelk::game::proto {

// A raw number means something only together with its message: 2 is FeatureDisabled here, while
// UpdateAllianceStatus gives FeatureDisabled the number 1. Casting one enumeration to the other
// would therefore change the reason shown.
enum class CreateAllianceStatus : int32_t {
  Success = 0,
  NoEnoughPremium = 1,
  FeatureDisabled = 2,
  InvalidName = 3,
  UnknownError = 10,
};
// The 5 is the number of rows and part of the table's type, so a value added to the enumeration
// needs both a row here and a larger count.
inline constexpr common::EnumNameTable<CreateAllianceStatus, 5> kCreateAllianceStatusNames{{
    {CreateAllianceStatus::Success, "Success"},
    {CreateAllianceStatus::NoEnoughPremium, "NoEnoughPremium"},
    {CreateAllianceStatus::FeatureDisabled, "FeatureDisabled"},
    {CreateAllianceStatus::InvalidName, "InvalidName"},
    {CreateAllianceStatus::UnknownError, "UnknownError"},
}};
// The parameter has no name because its value is not used: its type alone selects the overload.
// The returned reference stays valid for the whole run, since the table is a constant at namespace
// scope.
constexpr const auto& EnumNames(CreateAllianceStatus) {
  return kCreateAllianceStatusNames;
}

// No value has the number 2.
enum class UpdateAllianceStatus : int32_t {
  Success = 0,
  FeatureDisabled = 1,
  // Has the same number as InvalidName in CreateAllianceStatus. Closing the gap by renumbering
  // would make a peer with the old list misread the reply.
  InvalidName = 3,
  UnknownError = 10,
};
inline constexpr common::EnumNameTable<UpdateAllianceStatus, 4> kUpdateAllianceStatusNames{{
    {UpdateAllianceStatus::Success, "Success"},
    {UpdateAllianceStatus::FeatureDisabled, "FeatureDisabled"},
    {UpdateAllianceStatus::InvalidName, "InvalidName"},
    {UpdateAllianceStatus::UnknownError, "UnknownError"},
}};
constexpr const auto& EnumNames(UpdateAllianceStatus) {
  return kUpdateAllianceStatusNames;
}

// Its one value is the default: a reply carrying it is empty on the wire.
enum class ChangeAllianceIconErrorStatus : int32_t { NotTheAllianceLeader = 0 };
inline constexpr common::EnumNameTable<ChangeAllianceIconErrorStatus, 1>
    kChangeAllianceIconErrorStatusNames{{
        {ChangeAllianceIconErrorStatus::NotTheAllianceLeader, "NotTheAllianceLeader"},
    }};
constexpr const auto& EnumNames(ChangeAllianceIconErrorStatus) {
  return kChangeAllianceIconErrorStatusNames;
}

enum class GetAllianceRespStatus : int32_t { NoError = 0, PlayerNoLongerBelongsToAlliance = 1 };
inline constexpr common::EnumNameTable<GetAllianceRespStatus, 2> kGetAllianceRespStatusNames{{
    {GetAllianceRespStatus::NoError, "NoError"},
    {GetAllianceRespStatus::PlayerNoLongerBelongsToAlliance, "PlayerNoLongerBelongsToAlliance"},
}};
constexpr const auto& EnumNames(GetAllianceRespStatus) {
  return kGetAllianceRespStatusNames;
}

// A new result should take 7 or above; moving or reusing a number would make a peer with the older
// list report the wrong reason.
enum class JoinAllianceRespStatus : int32_t {
  NoError = 0,
  AllianceFull = 1,
  NotEnoughTrophies = 2,
  AllianceIsPrivate = 3,
  MultipleJoinsAtSameTime = 4,
  InAnotherAlliance = 5,
  AllianceIsClosed = 6,
};
inline constexpr common::EnumNameTable<JoinAllianceRespStatus, 7> kJoinAllianceRespStatusNames{{
    {JoinAllianceRespStatus::NoError, "NoError"},
    {JoinAllianceRespStatus::AllianceFull, "AllianceFull"},
    {JoinAllianceRespStatus::NotEnoughTrophies, "NotEnoughTrophies"},
    {JoinAllianceRespStatus::AllianceIsPrivate, "AllianceIsPrivate"},
    {JoinAllianceRespStatus::MultipleJoinsAtSameTime, "MultipleJoinsAtSameTime"},
    {JoinAllianceRespStatus::InAnotherAlliance, "InAnotherAlliance"},
    {JoinAllianceRespStatus::AllianceIsClosed, "AllianceIsClosed"},
}};
constexpr const auto& EnumNames(JoinAllianceRespStatus) {
  return kJoinAllianceRespStatusNames;
}

// Leaving, and every member-administration reply.
enum class EditAllianceMemberRespStatus : int32_t {
  NoError = 0,
  MemberBeingEdited = 1,
  InvalidRank = 2,
  InvalidMembership = 3,
};
inline constexpr common::EnumNameTable<EditAllianceMemberRespStatus, 4>
    kEditAllianceMemberRespStatusNames{{
        {EditAllianceMemberRespStatus::NoError, "NoError"},
        {EditAllianceMemberRespStatus::MemberBeingEdited, "MemberBeingEdited"},
        {EditAllianceMemberRespStatus::InvalidRank, "InvalidRank"},
        {EditAllianceMemberRespStatus::InvalidMembership, "InvalidMembership"},
    }};
constexpr const auto& EnumNames(EditAllianceMemberRespStatus) {
  return kEditAllianceMemberRespStatusNames;
}

// The strings are optional, so a name never set differs in memory from an empty one. The alliance
// type and the trophy requirement are plain values: leaving them alone is the same as asking for
// Open and 0.
class ReqCreateAlliance : public protobuf::Message<ReqCreateAlliance> {
 public:
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> location;
  model::AllianceType allianceType = model::AllianceType::Open;
  std::optional<std::string> badgeId;
  int32_t requiredTrophies = 0;
  // The two currency lists are what sets this request apart from ReqUpdateAlliance, whose six
  // fields have the same numbers and types as the first six here. Keep those six in step when one
  // of the classes changes.
  std::vector<model::Currency> currenciesBefore;
  std::vector<model::Currency> currenciesAfter;

  PB_FIELDS(PB_FIELD(1, name), PB_FIELD(2, description), PB_FIELD(3, location),
            PB_FIELD(4, allianceType), PB_FIELD(5, badgeId), PB_FIELD(6, requiredTrophies),
            PB_FIELD(7, currenciesBefore), PB_FIELD(8, currenciesAfter))
};

class RespCreateAlliance : public protobuf::Message<RespCreateAlliance> {
 public:
  // The alliance is field 1 and the status field 2, as in RespUpdateAlliance but the reverse of
  // RespGetAlliance and RespJoinAlliance. A PB_FIELDS line copied between the two groups would
  // swap the numbers.
  protobuf::Owned<model::AllianceTO> alliance;
  CreateAllianceStatus status = CreateAllianceStatus::Success;
  PB_FIELDS(PB_FIELD(1, alliance), PB_FIELD(2, status))
};

// Always the sender's own alliance, so no alliance id.
class ReqUpdateAlliance : public protobuf::Message<ReqUpdateAlliance> {
 public:
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> location;
  // Not optional, like requiredTrophies below: the type has no way to say "leave this setting
  // alone", and an untouched request reads as Open with 0 trophies.
  model::AllianceType allianceType = model::AllianceType::Open;
  std::optional<std::string> badgeId;
  int32_t requiredTrophies = 0;

  PB_FIELDS(PB_FIELD(1, name), PB_FIELD(2, description), PB_FIELD(3, location),
            PB_FIELD(4, allianceType), PB_FIELD(5, badgeId), PB_FIELD(6, requiredTrophies))
};

class RespUpdateAlliance : public protobuf::Message<RespUpdateAlliance> {
 public:
  protobuf::Owned<model::AllianceTO> alliance;
  UpdateAllianceStatus status = UpdateAllianceStatus::Success;
  PB_FIELDS(PB_FIELD(1, alliance), PB_FIELD(2, status))
};

class ReqChangeAllianceIcon : public protobuf::Message<ReqChangeAllianceIcon> {
 public:
  std::optional<std::string> currentIconId;
  std::optional<std::string> newIconId;
  PB_FIELDS(PB_FIELD(1, currentIconId), PB_FIELD(2, newIconId))
};

class RespChangeAllianceIcon : public protobuf::Message<RespChangeAllianceIcon> {
 public:
  ChangeAllianceIconErrorStatus errorStatus = ChangeAllianceIconErrorStatus::NotTheAllianceLeader;
  PB_FIELDS(PB_FIELD(1, errorStatus))
};

class ReqGetAlliance : public protobuf::Message<ReqGetAlliance> {
 public:
  std::optional<std::string> id;
  // False unless set, so a caller that wants the online count has to ask for it.
  bool withNumberOfOnlineMembers = false;
  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, withNumberOfOnlineMembers))
};

class RespGetAlliance : public protobuf::Message<RespGetAlliance> {
 public:
  GetAllianceRespStatus respStatus = GetAllianceRespStatus::NoError;
  protobuf::Owned<model::AllianceTO> alliance;
  // A plain integer, so 0 stands both for nobody online and for no count sent. Read it together
  // with the flag in the request.
  int32_t numberOfOnlineMembers = 0;
  PB_FIELDS(PB_FIELD(1, respStatus), PB_FIELD(2, alliance), PB_FIELD(3, numberOfOnlineMembers))
};

// The client sends -1 for each bound, which is no default: they are always
// written.
class ReqSearchAlliances : public protobuf::Message<ReqSearchAlliances> {
 public:
  std::optional<std::string> name;
  std::optional<std::string> location;
  // The three bounds start at 0, not -1, so whoever builds the request has to assign them. A bound
  // left at 0 is a default, is not written and arrives as 0.
  int32_t minMembers = 0;
  int32_t maxMembers = 0;
  int32_t maxTrophyPoints = 0;

  PB_FIELDS(PB_FIELD(1, name), PB_FIELD(2, location), PB_FIELD(3, minMembers),
            PB_FIELD(4, maxMembers), PB_FIELD(5, maxTrophyPoints))
};

class RespSearchAlliances : public protobuf::Message<RespSearchAlliances> {
 public:
  // There is no status to check; a search that finds nothing is simply an empty vector. The
  // PB_DEFINE_MESSAGE line for AllianceSearchInfo stands in leaderboard_messages.cpp.
  std::vector<model::AllianceSearchInfo> alliances;
  PB_FIELDS(PB_FIELD(1, alliances))
};

class ReqJoinAlliance : public protobuf::Message<ReqJoinAlliance> {
 public:
  std::optional<std::string> id;
  PB_FIELDS(PB_FIELD(1, id))
};

class RespJoinAlliance : public protobuf::Message<RespJoinAlliance> {
 public:
  // A default-built reply already says NoError, and nothing in the type ties the status to the
  // alliance being present, so look at both before using the alliance.
  JoinAllianceRespStatus respStatus = JoinAllianceRespStatus::NoError;
  protobuf::Owned<model::AllianceTO> alliance;
  PB_FIELDS(PB_FIELD(1, respStatus), PB_FIELD(2, alliance))
};

class ReqLeaveAlliance : public protobuf::Message<ReqLeaveAlliance> {
 public:
  std::optional<std::string> id;
  PB_FIELDS(PB_FIELD(1, id))
};

class RespLeaveAlliance : public protobuf::Message<RespLeaveAlliance> {
 public:
  // The enumeration is shared with member administration, so changing one of its numbers for the
  // sake of leaving would change those replies too.
  EditAllianceMemberRespStatus status = EditAllianceMemberRespStatus::NoError;
  PB_FIELDS(PB_FIELD(1, status))
};

}  // namespace trelk::game::proto
