#pragma once

// Heroes and NPC kinds with their progression: templates, per-level stats and
// their overrides, rank level-up prices, skins and the hero level key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/requirements_rewards.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig {

enum class HeroClass : int32_t {
  RANGE = 0,
  MELEE = 1,
  SUPPORT = 2,
  TANK = 3,
};

enum class AttackType : int32_t {
  MELEE = 0,
  RANGED = 2,
  HEAL_ALL = 5,
};

enum class AttackAngle : int32_t {
  FULL_360 = 0,
  SIDES = 2,
  FRONT_180 = 3,
  BACK = 6,
};

// The value names, which the hero screens use as text.
inline constexpr common::EnumNameTable<HeroClass, 4> kHeroClassNames{{
    {HeroClass::RANGE, "RANGE"},
    {HeroClass::MELEE, "MELEE"},
    {HeroClass::SUPPORT, "SUPPORT"},
    {HeroClass::TANK, "TANK"},
}};
constexpr const auto& EnumNames(HeroClass) { return kHeroClassNames; }
inline constexpr common::EnumNameTable<AttackType, 3> kAttackTypeNames{{
    {AttackType::MELEE, "MELEE"},
    {AttackType::RANGED, "RANGED"},
    {AttackType::HEAL_ALL, "HEAL_ALL"},
}};
constexpr const auto& EnumNames(AttackType) { return kAttackTypeNames; }
inline constexpr common::EnumNameTable<AttackAngle, 4> kAttackAngleNames{{
    {AttackAngle::FULL_360, "FULL_360"},
    {AttackAngle::SIDES, "SIDES"},
    {AttackAngle::FRONT_180, "FRONT_180"},
    {AttackAngle::BACK, "BACK"},
}};
constexpr const auto& EnumNames(AttackAngle) { return kAttackAngleNames; }

// Empty for a number that names no value.
constexpr std::string_view HeroClassName(HeroClass value) { return common::FindName(value); }
constexpr std::string_view AttackTypeName(AttackType value) { return common::FindName(value); }
constexpr std::string_view AttackAngleName(AttackAngle value) { return common::FindName(value); }

class HeroLevelIdHelper {
 public:
  // The hero and level key: hero id, "-", level in decimal (an absent id
  // counts as empty text).
  static std::string GetLevelId(const std::optional<std::string>& heroTemplateId, int32_t level);
};

class HeroTemplate : public protobuf::Message<HeroTemplate> {
 public:
  PB_SPECIAL_MEMBERS(HeroTemplate);
  std::optional<std::string> id;
  bool isPlayerHero = false;
  HeroClass heroClass = HeroClass::RANGE;
  AttackType attackType = AttackType::MELEE;
  AttackAngle attackAngle = AttackAngle::FULL_360;
  int64_t boundingRadius = 0;
  std::optional<std::string> projectileTemplateId;
  // The first is the spell a new player hero starts with.
  std::vector<std::string> spellsTemplateId;
  int32_t attackShakeDurationMS = 0;
  std::optional<std::string> model;
  std::optional<std::string> icon;
  float scaleFactor = 1.0f;
  std::optional<std::string> attackVFX;
  bool attackVFXFollowTarget = false;
  std::vector<std::string> skinIds;
  int32_t attackCooldownTicks = 0;
  int64_t attackRange = 0;
  int32_t heroSpeed = 0;
  std::optional<std::string> autoAttackSpellId;
  int32_t rank = 0;
  std::optional<std::string> requiredLeague;

  // A new owned hero of this template at `heroLevel` with its first spell
  // unlocked at level 1 and current. std::out_of_range when the template lists
  // no spell.
  game::model::PlayerHeroTO CreateNewPlayerHero(int32_t heroLevel) const;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, isPlayerHero), PB_FIELD(3, heroClass),
            PB_FIELD(4, attackType), PB_FIELD(5, attackAngle), PB_FIELD(8, boundingRadius),
            PB_FIELD(9, projectileTemplateId), PB_FIELD(10, spellsTemplateId),
            PB_FIELD(12, attackShakeDurationMS), PB_FIELD(13, model), PB_FIELD(14, icon),
            PB_FIELD(15, scaleFactor), PB_FIELD(18, attackVFX), PB_FIELD(19, attackVFXFollowTarget),
            PB_FIELD(22, skinIds), PB_FIELD(23, attackCooldownTicks), PB_FIELD(24, attackRange),
            PB_FIELD(25, heroSpeed), PB_FIELD(26, autoAttackSpellId), PB_FIELD(27, rank),
            PB_FIELD(28, requiredLeague))
};

// Base stats of one hero at one level. Health is field 4 here (3 in the
// override).
class HeroLevelTemplate : public protobuf::Message<HeroLevelTemplate> {
 public:
  std::optional<std::string> heroLevelId;
  int32_t attackPower = 0;
  int32_t health = 0;

  PB_FIELDS(PB_FIELD(1, heroLevelId), PB_FIELD(2, attackPower), PB_FIELD(4, health))
};

// An override of the base stats of one hero at one level.
class HeroLevelMatrix : public protobuf::Message<HeroLevelMatrix> {
 public:
  std::optional<std::string> heroLevelId;
  int32_t attackPower = 0;
  int32_t health = 0;

  PB_FIELDS(PB_FIELD(1, heroLevelId), PB_FIELD(2, attackPower), PB_FIELD(3, health))
};

// The price and yield of reaching a level, keyed by rank, "-", target level.
class RankLevelUpMatrix : public protobuf::Message<RankLevelUpMatrix> {
 public:
  std::optional<std::string> rankLevel;
  int32_t cost = 0;
  int32_t piecesRequired = 0;
  int32_t xpReward = 0;
  std::vector<protobuf::Poly<requirements::Requirement>> requirements;

  PB_FIELDS(PB_FIELD(1, rankLevel), PB_FIELD(2, cost), PB_FIELD(3, piecesRequired),
            PB_FIELD(4, xpReward), PB_FIELD(10, requirements))
};

class SkinTemplate : public protobuf::Message<SkinTemplate> {
 public:
  std::optional<std::string> id;
  std::optional<std::string> iconName;
  int32_t piecesRequired = 0;
  std::vector<protobuf::Poly<rewards::Reward>> rewards;
  std::vector<protobuf::Poly<requirements::Requirement>> requirements;
  game::model::CurrencyRarity rarity = game::model::CurrencyRarity::Common;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(3, iconName), PB_FIELD(6, piecesRequired),
            PB_FIELD(7, rewards), PB_FIELD(8, requirements), PB_FIELD(9, rarity))
};

}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::HeroLevelMatrix);
PB_EXTERN_MAP(std::string, trelk::gameconfig::HeroLevelTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::HeroTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::RankLevelUpMatrix);
PB_EXTERN_MAP(std::string, trelk::gameconfig::SkinTemplate);
PB_EXTERN_VECTOR(trelk::gameconfig::HeroLevelMatrix);
PB_EXTERN_VECTOR(trelk::gameconfig::HeroLevelTemplate);
PB_EXTERN_VECTOR(trelk::gameconfig::SkinTemplate);
