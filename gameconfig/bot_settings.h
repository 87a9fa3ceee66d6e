/*
 * Declares protobuf messages that carry settings and compute nothing: values start from the
 * in-class defaults and are tied to field numbers by PB_FIELDS. BotsConfig is the largest; it
 * gathers a win-streak list, one cooperative-bot record and three keyed maps of the smaller
 * messages. The rating, room and rotation settings stand beside it as messages of their own.
 */
#pragma once

// The bot, rating, cooperative-room and mode-rotation settings of the global
// configuration.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"

namespace trelk::gameconfig {

class WinStreakBotLevelInfo : public protobuf::Message<WinStreakBotLevelInfo> {
 public:
  int32_t winStreak = 0;
  int32_t maxBotLevelIncrease = 0;
  int32_t maxBotLevelDecrease = 0;
  int32_t maxBotRankIncrease = 0;
  int32_t maxBotRankDecrease = 0;
  int32_t maxBotPlayerLevelIncrease = 0;
  int32_t maxBotPlayerLevelDecrease = 0;
  int32_t maxBotSpellLevelIncrease = 0;
  int32_t maxBotSpellLevelDecrease = 0;

  // The number, not the name or the position, identifies a field in protobuf's binary encoding.
  // Renaming a member leaves stored data readable, while renumbering one would make old data miss
  // it or land in another member.
  PB_FIELDS(PB_FIELD(1, winStreak), PB_FIELD(2, maxBotLevelIncrease),
            PB_FIELD(3, maxBotLevelDecrease), PB_FIELD(4, maxBotRankIncrease),
            PB_FIELD(5, maxBotRankDecrease), PB_FIELD(6, maxBotPlayerLevelIncrease),
            PB_FIELD(7, maxBotPlayerLevelDecrease), PB_FIELD(8, maxBotSpellLevelIncrease),
            PB_FIELD(9, maxBotSpellLevelDecrease))
};

class LeaderSelectionLevelScores : public protobuf::Message<LeaderSelectionLevelScores> {
 public:
  // Serves as the map key in BotsConfig, so two entries with the same level compete for one key.
  int32_t level = 0;
  int32_t score = 0;

  PB_FIELDS(PB_FIELD(1, level), PB_FIELD(2, score))
};

class LeaderSelectionRankMultipliers : public protobuf::Message<LeaderSelectionRankMultipliers> {
 public:
  int32_t rank = 0;
  int32_t multiplierPercentage = 0;

  PB_FIELDS(PB_FIELD(1, rank), PB_FIELD(2, multiplierPercentage))
};

class LeagueMaxBotStats : public protobuf::Message<LeagueMaxBotStats> {
 public:
  // Key of the entry in leagueMaxBotStats. The member is optional while the map's key type is a
  // plain string, so an entry is meant to carry an id.
  std::optional<std::string> leagueId;
  int32_t maxLevel = 0;
  int32_t maxSpellLevel = 0;
  int32_t maxRank = 0;
  int32_t maxPlayerLevel = 0;

  PB_FIELDS(PB_FIELD(1, leagueId), PB_FIELD(2, maxLevel), PB_FIELD(3, maxSpellLevel),
            PB_FIELD(4, maxRank), PB_FIELD(5, maxPlayerLevel))
};

class BotsConfig : public protobuf::Message<BotsConfig> {
 public:
  int32_t secondsWaitTimeBeforeUsingBots = 0;
  int32_t secondsToWaitBeforeAddingSecondBot = 0;
  int32_t secondsToWaitBeforeAddingThirdBot = 0;
  int32_t maxBotTrophyIncrease = 0;
  int32_t maxBotTrophyDecrease = 0;
  int32_t maxRandomNumberSuffix = 0;
  int32_t percentageChanceOfAddingAdjectivePrefixToName = 0;
  int32_t percentageChanceOfAddingRandomNumberSuffixToName = 0;
  int32_t percentageChanceOfChangingCapitalisationOfName = 0;
  // A list, not a keyed map: the entries keep their order, and the same winStreak may occur more
  // than once.
  std::vector<WinStreakBotLevelInfo> winStreakBotLevelInfo;
  int32_t expirationTime = 0;
  // Same message type as the list elements above, but a single record kept apart from that list.
  protobuf::Owned<WinStreakBotLevelInfo> coopBotsLevelInfo;
  int32_t minTicksForAiming = 0;
  int32_t maxTicksForAiming = 0;
  int32_t ticksBetweenAttacksDeemedVisible = 0;
  protobuf::KeyedMap<int32_t, LeaderSelectionLevelScores> leaderSelectionLevelScores;
  protobuf::KeyedMap<int32_t, LeaderSelectionRankMultipliers> leaderSelectionRankMultipliers;
  protobuf::KeyedMap<std::string, LeagueMaxBotStats> leagueMaxBotStats;
  std::vector<std::string> invalidBotHeroes;
  int32_t ticksBetweenCheckingPowerUps = 0;
  int32_t minBuyPowerUpDelayTicks = 0;
  int32_t maxBuyPowerUpDelayTicks = 0;

  // Numbers 4, 5, 13 and 14 are not assigned, so numbers and positions differ: the fourth member
  // has number 6. PB_MAP also names the member of the value that holds its key, such as level for
  // leaderSelectionLevelScores; that member has to fit the map's key type.
  PB_FIELDS(PB_FIELD(1, secondsWaitTimeBeforeUsingBots),
            PB_FIELD(2, secondsToWaitBeforeAddingSecondBot),
            PB_FIELD(3, secondsToWaitBeforeAddingThirdBot), PB_FIELD(6, maxBotTrophyIncrease),
            PB_FIELD(7, maxBotTrophyDecrease), PB_FIELD(8, maxRandomNumberSuffix),
            PB_FIELD(9, percentageChanceOfAddingAdjectivePrefixToName),
            PB_FIELD(10, percentageChanceOfAddingRandomNumberSuffixToName),
            PB_FIELD(11, percentageChanceOfChangingCapitalisationOfName),
            PB_FIELD(12, winStreakBotLevelInfo), PB_FIELD(15, expirationTime),
            PB_FIELD(16, coopBotsLevelInfo), PB_FIELD(17, minTicksForAiming),
            PB_FIELD(18, maxTicksForAiming), PB_FIELD(19, ticksBetweenAttacksDeemedVisible),
            PB_MAP(20, leaderSelectionLevelScores, level),
            PB_MAP(21, leaderSelectionRankMultipliers, rank),
            PB_MAP(22, leagueMaxBotStats, leagueId), PB_FIELD(23, invalidBotHeroes),
            PB_FIELD(24, ticksBetweenCheckingPowerUps), PB_FIELD(25, minBuyPowerUpDelayTicks),
            PB_FIELD(26, maxBuyPowerUpDelayTicks))
};

class EloSystemConfig : public protobuf::Message<EloSystemConfig> {
 public:
  // A fresh object starts with 40 here and 400 below, where the other numbers in this header start
  // at 0.
  int32_t PvPKScore = 40;
  int32_t scoreWeight = 400;

  PB_FIELDS(PB_FIELD(1, PvPKScore), PB_FIELD(2, scoreWeight))
};

class CoopConfig : public protobuf::Message<CoopConfig> {
 public:
  int32_t maxRoomNameSize = 0;

  PB_FIELDS(PB_FIELD(1, maxRoomNameSize))
};

class BattleModeRotationConfig : public protobuf::Message<BattleModeRotationConfig> {
 public:
  int32_t rotationTimeMins = 0;

  PB_FIELDS(PB_FIELD(1, rotationTimeMins))
};

}  // namespace trelk::gameconfig

// Each form announced here has its PB_DEFINE counterpart in bot_settings.cpp, so keep the two
// lists in step.
PB_EXTERN_MAP(int32_t, trelk::gameconfig::LeaderSelectionLevelScores);
PB_EXTERN_MAP(int32_t, trelk::gameconfig::LeaderSelectionRankMultipliers);
PB_EXTERN_MAP(std::string, trelk::gameconfig::LeagueMaxBotStats);
PB_EXTERN_OWNED(trelk::gameconfig::BattleModeRotationConfig);
PB_EXTERN_OWNED(trelk::gameconfig::BotsConfig);
PB_EXTERN_OWNED(trelk::gameconfig::CoopConfig);
PB_EXTERN_OWNED(trelk::gameconfig::EloSystemConfig);
PB_EXTERN_OWNED(trelk::gameconfig::WinStreakBotLevelInfo);
PB_EXTERN_VECTOR(trelk::gameconfig::WinStreakBotLevelInfo);
