/*
 * Declares the session's requests and replies as plain data: a class derives from Message with
 * itself as the argument and lists its members under their wire numbers in PB_FIELDS. Apart from
 * RespLogin, the replies carry a verdict in an int32_t enum whose zero value is also the member's
 * default. An EnumNames overload leads from such an enum to its table of names. Text members are
 * optional, which keeps an unset string apart from an empty one.
 */
#pragma once

// One player's session: logging in to the identity service, syncing the
// whole player state, attaching a social account, renaming the player and
// completing tutorial stages.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "player/player_parts.h"
#include "player/player_state.h"

namespace trelk::game::proto {

// Field 1 is not used.
class ReqLogin : public protobuf::Message<ReqLogin> {
 public:
  // Identities of several kinds sit side by side, and the class neither demands one nor forbids a
  // mix; whoever fills it decides which to set.
  std::optional<std::string> guestUUID;
  std::optional<std::string> facebookId;
  std::optional<std::string> facebookToken;
  std::optional<std::string> lastTicket;
  std::optional<std::string> username;
  std::optional<std::string> googlePlayId;
  std::optional<std::string> gameCenterId;

  // On the protobuf wire a field is known by its number, so a member may be renamed freely, but a
  // number must not pass to another meaning.
  PB_FIELDS(PB_FIELD(2, guestUUID), PB_FIELD(3, facebookId), PB_FIELD(4, facebookToken),
            PB_FIELD(5, lastTicket), PB_FIELD(6, username), PB_FIELD(7, googlePlayId),
            PB_FIELD(8, gameCenterId))
};

class RespLogin : public protobuf::Message<RespLogin> {
 public:
  // A fresh reply has neither string, so test each before reading it; dereferencing an unset
  // std::optional is undefined behaviour.
  std::optional<std::string> ticket;
  std::optional<std::string> guestUUID;

  PB_FIELDS(PB_FIELD(1, ticket), PB_FIELD(2, guestUUID))
};

class ReqSync : public protobuf::Message<ReqSync> {
 public:
  // The empty list makes a request without payload. It names no player, so whose state is meant
  // has to come from outside the message.
  PB_FIELDS()
};

enum class SyncRespCode : int32_t { NoError = 0, DuplicateLogin = 1 };
// The 2 is the number of rows. A new enumerator needs a row and a higher count here, or it has no
// name.
inline constexpr common::EnumNameTable<SyncRespCode, 2> kSyncRespCodeNames{{
    {SyncRespCode::NoError, "NoError"},
    {SyncRespCode::DuplicateLogin, "DuplicateLogin"},
}};
// The argument serves for its type alone: overload resolution picks the table and the value is
// ignored. An unqualified call from elsewhere finds the function through the enum's namespace, so
// the two must stay together.
constexpr const auto& EnumNames(SyncRespCode) { return kSyncRespCodeNames; }

class RespSync : public protobuf::Message<RespSync> {
 public:
  // A fresh reply has no player while the code below already reads NoError, so check the pointer
  // as well as the code.
  protobuf::Owned<model::PlayerTO> player;
  SyncRespCode syncRespCode = SyncRespCode::NoError;

  PB_FIELDS(PB_FIELD(1, player), PB_FIELD(2, syncRespCode))
};

class ReqAttachFacebookLogin : public protobuf::Message<ReqAttachFacebookLogin> {
 public:
  std::optional<std::string> guestUUID;
  std::optional<std::string> facebookId;
  std::optional<std::string> facebookToken;

  // Numbering starts at 2, so these three fields have the same numbers as in ReqLogin.
  PB_FIELDS(PB_FIELD(2, guestUUID), PB_FIELD(3, facebookId), PB_FIELD(4, facebookToken))
};

class ReqAttachGooglePlayLogin : public protobuf::Message<ReqAttachGooglePlayLogin> {
 public:
  std::optional<std::string> googlePlayId;
  // Number 1 here but 7 in ReqLogin: a number counts only within its own message.
  PB_FIELDS(PB_FIELD(1, googlePlayId))
};

class ReqAttachGameCenterLogin : public protobuf::Message<ReqAttachGameCenterLogin> {
 public:
  std::optional<std::string> gameCenterId;
  PB_FIELDS(PB_FIELD(1, gameCenterId))
};

enum class AttachFacebookStatus : int32_t { Attached = 0, FacebookAccountAlreadyUsed = 1, GameAccountAlreadyUsed = 2 };
inline constexpr common::EnumNameTable<AttachFacebookStatus, 3> kAttachFacebookStatusNames{{
    {AttachFacebookStatus::Attached, "Attached"},
    {AttachFacebookStatus::FacebookAccountAlreadyUsed, "FacebookAccountAlreadyUsed"},
    {AttachFacebookStatus::GameAccountAlreadyUsed, "GameAccountAlreadyUsed"},
}};
constexpr const auto& EnumNames(AttachFacebookStatus) { return kAttachFacebookStatusNames; }

// The values run parallel to the Facebook and Game Center enums, but 1 names a different account
// in each, and none converts to another without a cast.
enum class AttachGooglePlayStatus : int32_t {
  Attached = 0,
  GooglePlayAccountAlreadyUsed = 1,
  GameAccountAlreadyUsed = 2
};
inline constexpr common::EnumNameTable<AttachGooglePlayStatus, 3> kAttachGooglePlayStatusNames{{
    {AttachGooglePlayStatus::Attached, "Attached"},
    {AttachGooglePlayStatus::GooglePlayAccountAlreadyUsed, "GooglePlayAccountAlreadyUsed"},
    {AttachGooglePlayStatus::GameAccountAlreadyUsed, "GameAccountAlreadyUsed"},
}};
constexpr const auto& EnumNames(AttachGooglePlayStatus) { return kAttachGooglePlayStatusNames; }

enum class AttachGameCenterStatus : int32_t {
  Attached = 0,
  GameCenterAccountAlreadyUsed = 1,
  GameAccountAlreadyUsed = 2
};
inline constexpr common::EnumNameTable<AttachGameCenterStatus, 3> kAttachGameCenterStatusNames{{
    {AttachGameCenterStatus::Attached, "Attached"},
    {AttachGameCenterStatus::GameCenterAccountAlreadyUsed, "GameCenterAccountAlreadyUsed"},
    {AttachGameCenterStatus::GameAccountAlreadyUsed, "GameAccountAlreadyUsed"},
}};
constexpr const auto& EnumNames(AttachGameCenterStatus) { return kAttachGameCenterStatusNames; }

class RespAttachFacebookLogin : public protobuf::Message<RespAttachFacebookLogin> {
 public:
  // A reply that never sets this reads as Attached, so a refusal has to be written explicitly.
  AttachFacebookStatus attachStatus = AttachFacebookStatus::Attached;
  PB_FIELDS(PB_FIELD(1, attachStatus))
};

class RespAttachGooglePlayLogin : public protobuf::Message<RespAttachGooglePlayLogin> {
 public:
  AttachGooglePlayStatus attachStatus = AttachGooglePlayStatus::Attached;
  PB_FIELDS(PB_FIELD(1, attachStatus))
};

class RespAttachGameCenterLogin : public protobuf::Message<RespAttachGameCenterLogin> {
 public:
  AttachGameCenterStatus attachStatus = AttachGameCenterStatus::Attached;
  PB_FIELDS(PB_FIELD(1, attachStatus))
};

class ReqChangePlayerName : public protobuf::Message<ReqChangePlayerName> {
 public:
  std::optional<std::string> currentPlayerName;
  std::optional<std::string> newPlayerName;

  PB_FIELDS(PB_FIELD(1, currentPlayerName), PB_FIELD(2, newPlayerName))
};

enum class ChangePlayerNameRespStatus : int32_t { NoError = 0, InvalidName = 1, Failure = 2 };
inline constexpr common::EnumNameTable<ChangePlayerNameRespStatus, 3> kChangePlayerNameRespStatusNames{{
    {ChangePlayerNameRespStatus::NoError, "NoError"},
    {ChangePlayerNameRespStatus::InvalidName, "InvalidName"},
    {ChangePlayerNameRespStatus::Failure, "Failure"},
}};
constexpr const auto& EnumNames(ChangePlayerNameRespStatus) { return kChangePlayerNameRespStatusNames; }

class RespChangePlayerName : public protobuf::Message<RespChangePlayerName> {
 public:
  ChangePlayerNameRespStatus status = ChangePlayerNameRespStatus::NoError;
  // Read, not used.
  std::optional<std::string> newSeqId;

  PB_FIELDS(PB_FIELD(1, status), PB_FIELD(2, newSeqId))
};

class ReqCompleteTutorialStage : public protobuf::Message<ReqCompleteTutorialStage> {
 public:
  model::TutorialStage tutorialStage = model::TutorialStage::None;
  PB_FIELDS(PB_FIELD(1, tutorialStage))
};

class ReqCompletePassiveTutorialStage : public protobuf::Message<ReqCompletePassiveTutorialStage> {
 public:
  // Separate from the stage enum of the request above, so the compiler rejects a stage of the
  // wrong kind.
  model::PassiveTutorialStage passiveTutorialStage = model::PassiveTutorialStage::None;
  PB_FIELDS(PB_FIELD(1, passiveTutorialStage))
};

}  // namespace trelk::game::proto
