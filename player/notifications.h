/*
 * Describes the messages by which the server tells the client about battles, rewards, chat,
 * quests, leagues and friends. NotificationTO is the envelope: a reader looks at its type first
 * and then at the payload field belonging to that type. The payloads are plain data, and the only
 * one with behaviour is the chat line, which builds its own key. Field numbers in PB_FIELDS
 * identify the fields in the encoded data, so a member may be renamed or moved, but its number has
 * to stay.
 */
#pragma once

// The server notifications: a numbered type, an id, an expiry and one
// optional payload field per type, with the lobby payloads and the chat line
// they carry.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "player/player_parts.h"

namespace trelk::game::model {

// The values travel in the encoded notification, so they are fixed by hand; 1 is not assigned.
// HeartBeat is 0 and also the initial value of notificationType, so a notification sent without a
// type reads as a heartbeat.
enum class NotificationType : int32_t {
  HeartBeat = 0,
  BattleLobby = 2,
  BattleCancelled = 3,
  BattleStarted = 4,
  BattleReady = 5,
  BattleRewards = 6,
  GatachReward = 7,
  Message = 8,
  UpdateQuestProgress = 9,
  KickedFromAlliance = 10,
  UnlockedBundle = 11,
  LeaderboardRewards = 12,
  LeagueChange = 13,
  FriendRequest = 14,
};

// The size is written by hand: 0 and 2 to 14 make 14 entries. A new enumerator needs an entry here
// and a larger size. The names repeat the enumerators' spelling exactly, GatachReward included.
inline constexpr common::EnumNameTable<NotificationType, 14> kNotificationTypeNames{{
    {NotificationType::HeartBeat, "HeartBeat"},
    {NotificationType::BattleLobby, "BattleLobby"},
    {NotificationType::BattleCancelled, "BattleCancelled"},
    {NotificationType::BattleStarted, "BattleStarted"},
    {NotificationType::BattleReady, "BattleReady"},
    {NotificationType::BattleRewards, "BattleRewards"},
    {NotificationType::GatachReward, "GatachReward"},
    {NotificationType::Message, "Message"},
    {NotificationType::UpdateQuestProgress, "UpdateQuestProgress"},
    {NotificationType::KickedFromAlliance, "KickedFromAlliance"},
    {NotificationType::UnlockedBundle, "UnlockedBundle"},
    {NotificationType::LeaderboardRewards, "LeaderboardRewards"},
    {NotificationType::LeagueChange, "LeagueChange"},
    {NotificationType::FriendRequest, "FriendRequest"},
}};
// The argument only selects the overload by its type; its value is ignored. Being in the enum's
// namespace, the function can be found by argument-dependent lookup, and it returns the table by
// reference without copying it.
constexpr const auto& EnumNames(NotificationType) { return kNotificationTypeNames; }

// One chat line.
class ChatMessageTO : public protobuf::Message<ChatMessageTO> {
 public:
  // Part of the key from GetId; a line without a sender contributes an empty string there.
  std::optional<std::string> senderId;
  std::optional<std::string> roomId;
  // The other part of the key: sender "ann" at 1700 gives "ann1700", and with no sender the key is
  // "1700". Changing either member changes the key, while marking the line as read does not.
  int64_t timeOfSending = 0;
  bool isRead = false;
  std::optional<std::string> text;

  PB_FIELDS(PB_FIELD(1, senderId), PB_FIELD(2, roomId), PB_FIELD(3, timeOfSending),
            PB_FIELD(4, isRead), PB_FIELD(5, text))

  // The line's key: the sender followed directly by the sending time in
  // decimal; computed anew at every call.
  std::string GetId() const { return senderId.value_or(std::string()) + std::to_string(timeOfSending); }
};

// Lobby payloads.

class BattleWaitingNotificationTO : public protobuf::Message<BattleWaitingNotificationTO> {
 public:
  // An empty list and a list that was not sent look the same to a reader, as with the other
  // vectors in these messages.
  std::vector<BattleParticipantTO> participants;
  std::optional<std::string> battleHost;
  // A plain number has no "not sent" state: 0 is also what remains when the field is absent. The
  // optional host next to it can tell the two apart.
  int32_t battlePort = 0;
  bool ready = false;
  // A nested message that may be empty, so test it before reading through it.
  protobuf::Owned<proto::ConfigInfo> configInfo;
  std::optional<std::string> battleId;
  int32_t battleSeed = 0;
  std::optional<std::string> kickedPlayerId;
  bool joinedBattleLobby = false;

  // The numbering leaves out 2, so numbers do not match positions in the list.
  PB_FIELDS(PB_FIELD(1, participants), PB_FIELD(3, battleHost), PB_FIELD(4, battlePort),
            PB_FIELD(5, ready), PB_FIELD(6, configInfo), PB_FIELD(7, battleId),
            PB_FIELD(8, battleSeed), PB_FIELD(9, kickedPlayerId),
            PB_FIELD(10, joinedBattleLobby))
};

// The spelling "Notication" recurs in the envelope's field and in the macro lists of both files,
// so a rename has to cover them all.
class BattleReadyNoticationTO : public protobuf::Message<BattleReadyNoticationTO> {
 public:
  std::vector<BattleParticipantTO> participants;
  PB_FIELDS(PB_FIELD(1, participants))
};

// Carries only the id, so the receiver has to match it against the battle it knows, such as the
// battleId of the lobby payload.
class BattleCancelledNotificationTO : public protobuf::Message<BattleCancelledNotificationTO> {
 public:
  std::optional<std::string> battleId;
  PB_FIELDS(PB_FIELD(1, battleId))
};

class BattleStartNotificationTO : public protobuf::Message<BattleStartNotificationTO> {
 public:
  int64_t startTime = 0;
  std::vector<Currency> costs;
  // The numbers start at 2; 1 is not used here.
  PB_FIELDS(PB_FIELD(2, startTime), PB_FIELD(3, costs))
};

// The other payloads.

class BattleRewardsNotificationTO : public protobuf::Message<BattleRewardsNotificationTO> {
 public:
  std::optional<std::string> battleId;
  std::vector<Currency> rewardedCurrencies;
  // Signed, so it can express a loss as well as a gain.
  int32_t trophyChange = 0;
  // If the field is not sent, the result reads as Win, and battleModeType below likewise reads as
  // PvELevel.
  ResultType resultType = ResultType::Win;
  std::optional<std::string> mapLevelTemplateId;
  BattleModeType battleModeType = BattleModeType::PvELevel;

  // The numbers jump from 2 to 6.
  PB_FIELDS(PB_FIELD(1, battleId), PB_FIELD(2, rewardedCurrencies), PB_FIELD(6, trophyChange),
            PB_FIELD(7, resultType), PB_FIELD(8, mapLevelTemplateId),
            PB_FIELD(9, battleModeType))
};

class GatchaRewardNotificationTO : public protobuf::Message<GatchaRewardNotificationTO> {
 public:
  std::optional<std::string> gatchaId;
  PB_FIELDS(PB_FIELD(2, gatchaId))
};

class MessageNotificationTO : public protobuf::Message<MessageNotificationTO> {
 public:
  // Wrapped one level deep: the chat line may be empty even when this payload is present, so both
  // levels need a test.
  protobuf::Owned<ChatMessageTO> message;
  PB_FIELDS(PB_FIELD(1, message))
};

class UpdatedQuestsNotificationTO : public protobuf::Message<UpdatedQuestsNotificationTO> {
 public:
  // May be empty; test it before use.
  protobuf::Owned<PlayerQuestsProgressTO> questsProgress;
  PB_FIELDS(PB_FIELD(1, questsProgress))
};

class KickedFromAllianceNotificationTO
    : public protobuf::Message<KickedFromAllianceNotificationTO> {
 public:
  std::optional<std::string> kickedPlayerId;
  PB_FIELDS(PB_FIELD(1, kickedPlayerId))
};

class UnlockedBundleNotificationTO : public protobuf::Message<UnlockedBundleNotificationTO> {
 public:
  // One notification can report several bundles at once. The vector type is declared extern at the
  // end of this header.
  std::vector<BundleInfoTO> unlockedBundles;
  PB_FIELDS(PB_FIELD(1, unlockedBundles))
};

// Currencies, icon and gacha are independent of each other, so a reader has to check each one and
// not take one as a sign of the rest.
class LeaderboardRewardsNotificationTO
    : public protobuf::Message<LeaderboardRewardsNotificationTO> {
 public:
  std::vector<Currency> currencies;
  protobuf::Owned<SpecialIconInfo> iconInfo;
  std::optional<std::string> gachaId;
  // 0 is also the value when no position was sent.
  int32_t position = 0;

  PB_FIELDS(PB_FIELD(1, currencies), PB_FIELD(2, iconInfo), PB_FIELD(3, gachaId),
            PB_FIELD(4, position))
};

class LeagueChangeNotificationTO : public protobuf::Message<LeagueChangeNotificationTO> {
 public:
  std::optional<std::string> newLeagueId;
  // Stays false when the field is absent, so only an explicit true marks a first time.
  bool firstTime = false;
  std::optional<std::string> gachaId;

  PB_FIELDS(PB_FIELD(1, newLeagueId), PB_FIELD(2, firstTime), PB_FIELD(3, gachaId))
};

class FriendRequestNotificationTO : public protobuf::Message<FriendRequestNotificationTO> {
 public:
  protobuf::Owned<PlayerInfoTO> requestFromPlayerInfo;
  PB_FIELDS(PB_FIELD(1, requestFromPlayerInfo))
};

// Thirteen independent payload fields: any number may be present; the
// handler of a type reads only its own.
class NotificationTO : public protobuf::Message<NotificationTO> {
 public:
  // Only declares the special members; their definitions come from PB_DEFINE_SPECIAL_MEMBERS in
  // the source file.
  PB_SPECIAL_MEMBERS(NotificationTO);

  NotificationType notificationType = NotificationType::HeartBeat;
  std::optional<std::string> notificationId;
  // 0 when not sent. The class only stores the value and does not check it against any clock.
  int64_t expirationDate = 0;
  // The type does not guarantee that its payload is present: nothing here ties the two together,
  // so a handler must test the field before reading it.
  protobuf::Owned<BattleWaitingNotificationTO> battleWaitingNotificationTO;
  protobuf::Owned<BattleReadyNoticationTO> battleReadyNoticationTO;
  protobuf::Owned<BattleCancelledNotificationTO> battleCancelledNotificationTO;
  protobuf::Owned<BattleStartNotificationTO> battleStartNotificationTO;
  protobuf::Owned<BattleRewardsNotificationTO> battleRewardsNotificationTO;
  protobuf::Owned<GatchaRewardNotificationTO> gatchaRewardNotificationTO;
  protobuf::Owned<MessageNotificationTO> messageNotificationTO;
  protobuf::Owned<UpdatedQuestsNotificationTO> updatedQuestsNotificationTO;
  protobuf::Owned<KickedFromAllianceNotificationTO> kickedFromAllianceNotificationTO;
  protobuf::Owned<UnlockedBundleNotificationTO> unlockedBundleNotificationTO;
  protobuf::Owned<LeaderboardRewardsNotificationTO> leaderboardRewardsNotificationTO;
  protobuf::Owned<LeagueChangeNotificationTO> leagueChangeNotificationTO;
  protobuf::Owned<FriendRequestNotificationTO> friendRequestNotificationTO;

  // Numbers 1 to 3 are the header and 10 to 22 the payloads. A payload number cannot be computed
  // from the type: BattleRewards is type 6 with payload 14, a distance of 8, but BattleReady is
  // type 5 with payload 11.
  PB_FIELDS(PB_FIELD(1, notificationType), PB_FIELD(2, notificationId),
            PB_FIELD(3, expirationDate), PB_FIELD(10, battleWaitingNotificationTO),
            PB_FIELD(11, battleReadyNoticationTO), PB_FIELD(12, battleCancelledNotificationTO),
            PB_FIELD(13, battleStartNotificationTO), PB_FIELD(14, battleRewardsNotificationTO),
            PB_FIELD(15, gatchaRewardNotificationTO), PB_FIELD(16, messageNotificationTO),
            PB_FIELD(17, updatedQuestsNotificationTO),
            PB_FIELD(18, kickedFromAllianceNotificationTO),
            PB_FIELD(19, unlockedBundleNotificationTO),
            PB_FIELD(20, leaderboardRewardsNotificationTO),
            PB_FIELD(21, leagueChangeNotificationTO), PB_FIELD(22, friendRequestNotificationTO))
};

// A notification header without payload; no part of the client uses it.
class TemporaryNotificationTO : public protobuf::Message<TemporaryNotificationTO> {
 public:
  NotificationType notificationType = NotificationType::HeartBeat;
  std::optional<std::string> notificationId;

  // The same numbers and types as the first two fields of NotificationTO.
  PB_FIELDS(PB_FIELD(1, notificationType), PB_FIELD(2, notificationId))
};

}  // namespace trelk::game::model

// Matches the PB_DEFINE_OWNED list in the source file; a new payload type needs a line in both.
PB_EXTERN_OWNED(trelk::game::model::ChatMessageTO);
PB_EXTERN_OWNED(trelk::game::model::BattleWaitingNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::BattleReadyNoticationTO);
PB_EXTERN_OWNED(trelk::game::model::BattleCancelledNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::BattleStartNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::BattleRewardsNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::GatchaRewardNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::MessageNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::UpdatedQuestsNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::KickedFromAllianceNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::UnlockedBundleNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::LeaderboardRewardsNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::LeagueChangeNotificationTO);
PB_EXTERN_OWNED(trelk::game::model::FriendRequestNotificationTO);
PB_EXTERN_VECTOR(trelk::game::model::BundleInfoTO);
// Notifications are declared for use in lists, whereas the payloads above are declared for single
// ownership.
PB_EXTERN_VECTOR(trelk::game::model::NotificationTO);
