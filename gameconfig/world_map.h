#pragma once

// The battle offers of the world map, with their opening times on the server
// clock, and the battle slots of the mode-selection screen.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/clocks.h"
#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig {

enum class BattleModeType : int32_t {
  PvELevel = 0,
  Tower = 1,
  Survive = 3,
  EssenceMine = 5,
  Coop = 6,
  Lives = 7,
  DeathMatch = 8,
  KillZombies = 9,
};

inline constexpr common::EnumNameTable<BattleModeType, 8> kBattleModeTypeNames{{
    {BattleModeType::PvELevel, "PvELevel"},
    {BattleModeType::Tower, "Tower"},
    {BattleModeType::Survive, "Survive"},
    {BattleModeType::EssenceMine, "EssenceMine"},
    {BattleModeType::Coop, "Coop"},
    {BattleModeType::Lives, "Lives"},
    {BattleModeType::DeathMatch, "DeathMatch"},
    {BattleModeType::KillZombies, "KillZombies"},
}};
constexpr const auto& EnumNames(BattleModeType) { return kBattleModeTypeNames; }

// Empty for a number that names no value.
constexpr std::string_view BattleModeTypeName(BattleModeType value) {
  return common::FindName(value);
}
// False when `name` is no value name (exact, case-sensitive).
constexpr bool TryParseBattleModeType(std::string_view name, BattleModeType& out) {
  return common::TryParse(name, out);
}

// A schedule date that does not match "dd/MM/yyyy" or names no day.
class ScheduleFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class WorldMapNode : public protobuf::Message<WorldMapNode> {
 public:
  PB_SPECIAL_MEMBERS(WorldMapNode);
  std::optional<std::string> id;
  std::optional<std::string> mapLevelTemplateId;
  int32_t sortingOrder = 0;
  std::optional<std::string> nameTxtId;
  std::vector<std::string> easyMapLevels;
  std::vector<std::string> hardMapLevels;
  std::vector<std::string> hellMapLevels;
  std::optional<std::string> spriteName;
  std::optional<std::string> color;
  std::optional<std::string> startTime;
  std::optional<std::string> endTime;
  int32_t prepareTimeMS = 0;
  int64_t resetPeriodMins = 0;
  std::optional<std::string> battleModeSpriteName;
  BattleModeType battleMode = BattleModeType::PvELevel;
  std::vector<game::model::Currency> rewardsForExpiry;
  std::vector<int32_t> availableDaysOfWeek;
  std::optional<std::string> requiredLeague;
  std::optional<std::string> graphicTemplate;
  std::vector<game::model::Currency> cost;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, mapLevelTemplateId), PB_FIELD(3, sortingOrder),
            PB_FIELD(4, nameTxtId), PB_FIELD(6, easyMapLevels), PB_FIELD(7, hardMapLevels),
            PB_FIELD(8, hellMapLevels), PB_FIELD(9, spriteName), PB_FIELD(10, color),
            PB_FIELD(11, startTime), PB_FIELD(12, endTime), PB_FIELD(13, prepareTimeMS),
            PB_FIELD(15, resetPeriodMins), PB_FIELD(16, battleModeSpriteName),
            PB_FIELD(18, battleMode), PB_FIELD(20, rewardsForExpiry),
            PB_FIELD(21, availableDaysOfWeek), PB_FIELD(22, requiredLeague),
            PB_FIELD(23, graphicTemplate), PB_FIELD(24, cost))

  // 00:00 of the opening (closing) day on the server clock. A malformed date
  // throws ScheduleFormatError.
  common::DateTime GetStartTime(const common::ServerTime& serverTime) const;
  common::DateTime GetEndTime(const common::ServerTime& serverTime) const;
  // Milliseconds from now until the opening (closing), truncated toward zero;
  // negative once it has passed.
  int64_t GetTimeUntilOpenMS(const common::ServerTime& serverTime) const;
  int64_t GetTimeUntilCloseMS(const common::ServerTime& serverTime) const;

  // The rules on a given server time.
  common::DateTime GetStartTimeAt(common::DateTime now) const;
  common::DateTime GetEndTimeAt(common::DateTime now) const;
};

class BattleSlotTemplate : public protobuf::Message<BattleSlotTemplate> {
 public:
  std::optional<std::string> battleSlotId;
  std::vector<std::string> rotationWorldMapNodes;
  std::vector<std::string> timeLimitedWorldMapNodes;
  int32_t requiredNumUnlockedHeroes = 0;
  std::optional<std::string> requiredLeague;
  int32_t sortOrder = 0;

  PB_FIELDS(PB_FIELD(1, battleSlotId), PB_FIELD(3, rotationWorldMapNodes),
            PB_FIELD(4, timeLimitedWorldMapNodes), PB_FIELD(5, requiredNumUnlockedHeroes),
            PB_FIELD(6, requiredLeague), PB_FIELD(7, sortOrder))
};

// Schedule arithmetic on the server clock.
struct ScheduleDates {
  // 00:00 of the day named by "dd/MM/yyyy"; throws ScheduleFormatError.
  static common::DateTime ParseDate(std::string_view text);
  // 1 (Monday) to 7 (Sunday).
  static int32_t Weekday(common::DateTime t);
  // 00:00 of the day of `t`.
  static common::DateTime Date(common::DateTime t);
};

}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::BattleSlotTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::WorldMapNode);
PB_EXTERN_VECTOR(trelk::gameconfig::WorldMapNode);
