/*
 * Gathers the global settings under one root record, which owns its larger sections and stores the
 * simple limits directly. Small sections are declared here, the rest come from the included
 * headers. Several sections carry a rule beside the numbers it depends on, so callers ask the
 * section instead of repeating the comparison. The root's own queries work on names: request types
 * and battle modes are stored as text and translated when asked. Queries are const and leave the
 * settings unchanged.
 */
#pragma once

// The global settings of the configuration and their small sections.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/bot_settings.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/world_map.h"

namespace trelk::gameconfig {

// Stored by number in RootConfig's closedFeatures, so existing values must not be renumbered; a
// new feature takes the next free number.
enum class GameFeature : int32_t {
  Alliance = 0,
  AllianceDetails = 1,
  PlayerDetails = 2,
  IOSInAppPurchase = 3,
  AndroidInAppPurchase = 4,
  Tutorial = 5,
  Battle = 6,
  CoopBattle = 7,
  LeaderBoards = 8,
  Chat = 9,
  Messages = 10,
  Gatcha = 11,
};

// A four-part version, from the most to the least significant part. A comparison has to go in that
// order and move to the next part only on a tie.
class ClientVersion : public protobuf::Message<ClientVersion> {
 public:
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  int32_t buildVersion = 0;
  int32_t revisionVersion = 0;

  PB_FIELDS(PB_FIELD(1, majorVersion), PB_FIELD(2, minorVersion), PB_FIELD(3, buildVersion),
            PB_FIELD(4, revisionVersion))
};

class ChatConfig : public protobuf::Message<ChatConfig> {
 public:
  int32_t maxNumberOfGlobalChatMessagesToShow = 0;
  int32_t maxNumberOfBattleChatMessagesToShow = 0;
  // Separate from RootConfig's maxChatMessageLength, which is the limit that CutChatMessage
  // applies. Changing this value doesn't alter the cut.
  int32_t maxChatMessageSize = 0;

  PB_FIELDS(PB_FIELD(1, maxNumberOfGlobalChatMessagesToShow),
            PB_FIELD(2, maxNumberOfBattleChatMessagesToShow), PB_FIELD(4, maxChatMessageSize))
};

class FriendsConfig : public protobuf::Message<FriendsConfig> {
 public:
  int32_t maxFriendsToGetAtOnce = 0;
  int32_t minsSinceLastPollConsideredOnline = 0;
  int32_t secondsBetweenGetFriendsCheck = 0;

  PB_FIELDS(PB_FIELD(1, maxFriendsToGetAtOnce), PB_FIELD(2, minsSinceLastPollConsideredOnline),
            PB_FIELD(3, secondsBetweenGetFriendsCheck))

  // Online: a last poll above 0, and now before it plus the online window.
  bool IsOnline(int64_t lastPollTimeMs, int64_t serverNowMs) const {
    // With a window of 5 minutes and a last poll at 1,000,000 ms, the friend is online up to
    // 1,299,999 and offline from 1,300,000. A last poll of 0 or less counts as offline whatever
    // the time. The minutes are widened to 64 bits before the multiplication, since from 35,792
    // minutes on the product would no longer fit in 32 bits.
    return lastPollTimeMs > 0 &&
           serverNowMs < lastPollTimeMs + int64_t{minsSinceLastPollConsideredOnline} * 60000;
  }
};

class AllianceConfig : public protobuf::Message<AllianceConfig> {
 public:
  int32_t maxMembersPerAlliance = 0;
  int32_t allianceSearchPageSize = 0;
  int32_t maxAllianceMessages = 0;
  int32_t premiumCostOfCreatingAlliance = 0;
  int32_t maxAllianceDescriptionLength = 0;
  int32_t maxAllianceTrophyLimit = 0;
  int32_t expirationTimeDaysForStandardAllianceMessage = 0;
  int32_t expirationTimeHoursForBattleRequestMessage = 0;

  PB_FIELDS(PB_FIELD(1, maxMembersPerAlliance), PB_FIELD(2, allianceSearchPageSize),
            PB_FIELD(3, maxAllianceMessages), PB_FIELD(5, premiumCostOfCreatingAlliance),
            PB_FIELD(7, maxAllianceDescriptionLength), PB_FIELD(8, maxAllianceTrophyLimit),
            PB_FIELD(9, expirationTimeDaysForStandardAllianceMessage),
            PB_FIELD(10, expirationTimeHoursForBattleRequestMessage))

  // The required trophies of a new alliance, clamped to 0 up to the limit.
  int32_t ClampRequiredTrophies(int32_t trophies) const {
    // The upper limit is applied first and the floor of 0 last, so the result is never negative,
    // even with a negative limit. With a limit of 5000, 7000 becomes 5000 and -3 becomes 0. A
    // limit left at 0 turns every input into 0.
    if (trophies > maxAllianceTrophyLimit) trophies = maxAllianceTrophyLimit;
    return trophies < 0 ? 0 : trophies;
  }
};

class NotificationConfig : public protobuf::Message<NotificationConfig> {
 public:
  int64_t playerNotificationLifetimeSeconds = 0;

  PB_FIELDS(PB_FIELD(1, playerNotificationLifetimeSeconds))
};

// The wait time of one request type. The type name doubles as the key of RootConfig's
// requestWaitTimes.
class RequestWaitTime : public protobuf::Message<RequestWaitTime> {
 public:
  std::optional<std::string> requestType;
  // A listed 0 is returned as 0 by GetRequestWaitTimeSecs; the -1 fallback applies to types that
  // have no entry.
  int64_t waitTimeSecs = 0;

  PB_FIELDS(PB_FIELD(1, requestType), PB_FIELD(2, waitTimeSecs))
};

class LeaderboardStorageConfig : public protobuf::Message<LeaderboardStorageConfig> {
 public:
  int32_t numberOfHallOfFameSeasonsToStore = 0;
  int32_t playersPerLeagueLeaderboard = 0;
  int32_t minPlayersRequiredForLeaderboardRewards = 0;

  PB_FIELDS(PB_FIELD(1, numberOfHallOfFameSeasonsToStore),
            PB_FIELD(2, playersPerLeagueLeaderboard),
            PB_FIELD(3, minPlayersRequiredForLeaderboardRewards))

  bool ShowsLeaderboardRewards(int32_t playerCount) const {
    // Inclusive: with a minimum of 10, ten players see the rewards and nine don't. The default
    // minimum of 0 shows them even for an empty leaderboard.
    return playerCount >= minPlayersRequiredForLeaderboardRewards;
  }
};

// The root of the global settings. Sections are held through Owned, while lists, limits and the
// wait-time map are direct members.
class RootConfig : public protobuf::Message<RootConfig> {
 public:
  PB_SPECIAL_MEMBERS(RootConfig);
  std::optional<std::string> version;
  protobuf::Owned<BattleConfig> battleConfig;
  protobuf::Owned<InitPlayerConfig> newPlayerConfig;
  int32_t maxLeaderBoardPositions = 0;
  int32_t ticketDurationMS = 0;
  protobuf::Owned<EloSystemConfig> eloSystemConfig;
  protobuf::Owned<AllianceConfig> allianceConfig;
  int32_t maxNumberOfDecks = 0;
  protobuf::Owned<InAppPurchaseConfig> inAppPurchaseConfig;
  protobuf::Owned<ChatConfig> chatConfig;
  int32_t maxNumOfNotifications = 0;
  // Defaults to 600,000 ms, which is 10 minutes, where most other numbers here start at zero.
  int64_t battleLengthBufferForBattleModeResetMS = 600000;
  // The default 0 makes CutChatMessage return an empty text; a negative value is what switches the
  // limit off. With a limit of 3, "ab" followed by an emoji of two code units is cut to "ab",
  // because the emoji would need 4 units in total.
  int32_t maxChatMessageLength = 0;
  protobuf::Owned<NotificationConfig> notificationConfig;
  protobuf::Owned<CoopConfig> coopConfig;
  // Lists what is closed, so an empty list closes nothing.
  std::vector<GameFeature> closedFeatures;
  protobuf::Owned<TutorialConfig> tutorialConfig;
  protobuf::Owned<BotsConfig> botsConfig;
  int32_t hoursBetweenLeaderboardResets = 0;
  int32_t maxTrophiesAtLeaderboardReset = 0;
  int32_t maxReplays = 0;
  protobuf::Owned<QuestsConfig> questsConfig;
  int32_t minSecondsBetweenFinishingSinglePlayerBattles = 0;
  protobuf::Owned<ClientVersion> minVersion;
  // Holds mode names, not numbers. GetBattleModesWithReplays parses them in list order, drops
  // names it can't parse and keeps duplicates.
  std::vector<std::string> battleModeIdsWithReplays;
  int32_t maxNameSize = 0;
  protobuf::Owned<BattleModeRotationConfig> battleModeRotationConfig;
  protobuf::Owned<LeaderboardStorageConfig> leaderboardStorageConfig;
  // Looked up by the request type's name. The query takes a string_view and builds a std::string
  // from it, since that is the key type.
  protobuf::KeyedMap<std::string, RequestWaitTime> requestWaitTimes;
  // Matched by exact comparison with the mode's name, so a different spelling simply doesn't
  // match. A mode value without a name yields false before the list is searched.
  std::vector<std::string> battleModesWithPlayerSpecificEnds;
  protobuf::Owned<MVPScores> mvpScores;
  int32_t battleReplayExpirationDays = 0;
  int32_t battleDataExpirationDays = 0;
  protobuf::Owned<FriendsConfig> friendsConfig;
  std::optional<std::string> mainPanelGatcha;
  std::vector<std::string> availableBackgrounds;
  protobuf::Owned<MaxPowerUpConfig> maxPowerUpConfig;

  // The numbers have wide gaps, such as from 2 to 16, and identify the members in stored settings,
  // so a new section needs a number of its own. Entry 57 uses PB_MAP, which also names requestType
  // as the member that supplies the map key.
  PB_FIELDS(PB_FIELD(1, version), PB_FIELD(2, battleConfig), PB_FIELD(16, newPlayerConfig),
            PB_FIELD(17, maxLeaderBoardPositions), PB_FIELD(27, ticketDurationMS),
            PB_FIELD(28, eloSystemConfig), PB_FIELD(30, allianceConfig),
            PB_FIELD(31, maxNumberOfDecks), PB_FIELD(32, inAppPurchaseConfig),
            PB_FIELD(33, chatConfig), PB_FIELD(37, maxNumOfNotifications),
            PB_FIELD(38, battleLengthBufferForBattleModeResetMS),
            PB_FIELD(39, maxChatMessageLength), PB_FIELD(40, notificationConfig),
            PB_FIELD(41, coopConfig), PB_FIELD(42, closedFeatures), PB_FIELD(43, tutorialConfig),
            PB_FIELD(44, botsConfig), PB_FIELD(45, hoursBetweenLeaderboardResets),
            PB_FIELD(46, maxTrophiesAtLeaderboardReset), PB_FIELD(47, maxReplays),
            PB_FIELD(48, questsConfig),
            PB_FIELD(50, minSecondsBetweenFinishingSinglePlayerBattles),
            PB_FIELD(51, minVersion), PB_FIELD(52, battleModeIdsWithReplays),
            PB_FIELD(53, maxNameSize), PB_FIELD(54, battleModeRotationConfig),
            PB_FIELD(56, leaderboardStorageConfig), PB_MAP(57, requestWaitTimes, requestType),
            PB_FIELD(58, battleModesWithPlayerSpecificEnds), PB_FIELD(59, mvpScores),
            PB_FIELD(60, battleReplayExpirationDays), PB_FIELD(61, battleDataExpirationDays),
            PB_FIELD(62, friendsConfig), PB_FIELD(63, mainPanelGatcha),
            PB_FIELD(64, availableBackgrounds), PB_FIELD(65, maxPowerUpConfig))

  // The seconds to wait for the reply to a request type named as in the
  // request-type enumeration; -1 (the RPC layer's default) when not listed.
  int64_t GetRequestWaitTimeSecs(std::string_view requestType) const;
  // Whether battles of the mode end per player.
  bool HasPlayerSpecificEnd(BattleModeType mode) const;
  // The modes whose replays are offered; names that are no mode are left out.
  std::vector<BattleModeType> GetBattleModesWithReplays() const;
  // A chat text cut to `maxChatMessageLength` UTF-16 code units, never inside
  // a character; a negative limit cuts nothing.
  std::string CutChatMessage(std::string_view text) const;
};

}  // namespace trelk::gameconfig

// The one map declared here serves requestWaitTimes. The owned lines cover the sections defined in
// this header and the root itself; those from other headers are declared beside their own types.
PB_EXTERN_MAP(std::string, trelk::gameconfig::RequestWaitTime);
PB_EXTERN_OWNED(trelk::gameconfig::AllianceConfig);
PB_EXTERN_OWNED(trelk::gameconfig::ChatConfig);
PB_EXTERN_OWNED(trelk::gameconfig::ClientVersion);
PB_EXTERN_OWNED(trelk::gameconfig::FriendsConfig);
PB_EXTERN_OWNED(trelk::gameconfig::LeaderboardStorageConfig);
PB_EXTERN_OWNED(trelk::gameconfig::NotificationConfig);
PB_EXTERN_OWNED(trelk::gameconfig::RootConfig);
