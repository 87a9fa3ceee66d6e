/*
 * Declares records for player progression and for the things that appear in battle, nearly all of
 * them plain data. The exception is the power-up bonus, which can add two bonuses under a
 * configured cap. An in-battle power-up wraps such a bonus together with its price and image. The
 * player levels and in-battle power-ups are kept in maps with integer keys, the icons, projectiles
 * and obstacles in maps with string keys.
 */
#pragma once

// The player's level ladder, profile icons, projectile, obstacle and in-battle
// power-up kinds.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/int_math.h"
#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig {

// Power-up bonuses in whole percent; the battle state holds the same record.
class PowerUpInfo : public protobuf::Message<PowerUpInfo> {
 public:
  int32_t attackIncreasePercentage = 0;
  int32_t healthIncreasePercentage = 0;

  // Has to be spelled out, because the two-argument constructor below suppresses the implicit
  // default one.
  PowerUpInfo() = default;
  PowerUpInfo(int32_t attack, int32_t health)
      : attackIncreasePercentage(attack), healthIncreasePercentage(health) {}

  // Each percentage summed in 32 bits and capped by the configuration
  // (anything with maxAttackIncreasePercentage and maxHealthIncreasePercentage).
  template <class MaxConfig>
  static PowerUpInfo SumWithMax(const PowerUpInfo& a, const PowerUpInfo& b, const MaxConfig& max) {
    // Attack and health are capped independently, after the addition. With caps of 50, attack 30 +
    // 40 gives 50 while health 10 + 15 gives 25. There is no lower bound, so a negative sum passes
    // through, and a cap of 0 turns a positive sum into 0. The casts give std::min two arguments
    // of the same type, whatever integer type the configuration uses.
    return PowerUpInfo(
        std::min(common::WrapAdd(a.attackIncreasePercentage, b.attackIncreasePercentage),
                 static_cast<int32_t>(max.maxAttackIncreasePercentage)),
        std::min(common::WrapAdd(a.healthIncreasePercentage, b.healthIncreasePercentage),
                 static_cast<int32_t>(max.maxHealthIncreasePercentage)));
  }

  PB_FIELDS(PB_FIELD(1, attackIncreasePercentage), PB_FIELD(2, healthIncreasePercentage))
};

// One step of the level ladder. Besides the experience it requires, it sets the minion and tower
// levels that go with the player level.
class PlayerLevelTemplate : public protobuf::Message<PlayerLevelTemplate> {
 public:
  int32_t playerLevel = 0;
  int32_t requiredXp = 0;
  int32_t minionLevel = 0;
  int32_t towerLevel = 0;

  PB_FIELDS(PB_FIELD(1, playerLevel), PB_FIELD(2, requiredXp), PB_FIELD(3, minionLevel),
            PB_FIELD(4, towerLevel))
};

class IconTemplate : public protobuf::Message<IconTemplate> {
 public:
  std::optional<std::string> name;
  std::optional<std::string> spriteName;
  // Common unless the configuration says otherwise, so an icon without a stated rarity reads as
  // Common.
  game::model::CurrencyRarity rarity = game::model::CurrencyRarity::Common;
  int64_t newUntil = 0;
  std::optional<std::string> requiredLeague;

  PB_FIELDS(PB_FIELD(1, name), PB_FIELD(2, spriteName), PB_FIELD(3, rarity),
            PB_FIELD(4, newUntil), PB_FIELD(5, requiredLeague))
};

// The numbers are what a stored projectile holds, so existing values must keep theirs and a new
// kind needs a new number.
enum class ProjectileType : int32_t {
  NORMAL = 0,
  SPLASH = 1,
  AREA = 2,
  SPELL = 3,
  EFFECT = 4,
};

// A projectile kind: its movement, collision size, effects on impact and look. The behaviour flags
// default to false and the sizes to zero, so a special behaviour has to be switched on in the
// configuration.
class ProjectileTemplate : public protobuf::Message<ProjectileTemplate> {
 public:
  PB_SPECIAL_MEMBERS(ProjectileTemplate);
  std::optional<std::string> id;
  int32_t speed = 0;
  int32_t collisionWidth = 0;
  int32_t collisionHeight = 0;
  std::optional<std::string> viewName;
  ProjectileType projectileType = ProjectileType::NORMAL;
  int32_t travelDistance = 0;
  std::optional<std::string> explosionEffect;
  int32_t damageRadius = 0;
  int32_t projectileScaleFactor = 0;
  bool followStartPosition = false;
  bool backToAttacker = false;
  bool canDestroyObstacle = false;
  std::optional<std::string> spellTemplateId;
  bool continueAfterCollision = false;
  // Counted in ticks, whereas the shake duration below is in milliseconds; the two can't be
  // compared without a conversion.
  int32_t continueCollisionCooldownTicks = 0;
  int32_t explosionShakeDurationMS = 0;
  bool ignoreDirection = false;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, speed), PB_FIELD(3, collisionWidth),
            PB_FIELD(4, collisionHeight), PB_FIELD(5, viewName), PB_FIELD(6, projectileType),
            PB_FIELD(7, travelDistance), PB_FIELD(8, explosionEffect), PB_FIELD(9, damageRadius),
            PB_FIELD(10, projectileScaleFactor), PB_FIELD(11, followStartPosition),
            PB_FIELD(12, backToAttacker), PB_FIELD(13, canDestroyObstacle),
            PB_FIELD(14, spellTemplateId), PB_FIELD(15, continueAfterCollision),
            PB_FIELD(16, continueCollisionCooldownTicks), PB_FIELD(17, explosionShakeDurationMS),
            PB_FIELD(18, ignoreDirection))
};

// An obstacle kind. It is indestructible unless the configuration sets isDestroyable.
class ObstacleTemplate : public protobuf::Message<ObstacleTemplate> {
 public:
  std::optional<std::string> id;
  std::optional<std::string> viewName;
  int32_t respawnTicks = 0;
  bool isDestroyable = false;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, viewName), PB_FIELD(3, respawnTicks),
            PB_FIELD(4, isDestroyable))
};

class InBattlePowerUpTemplate : public protobuf::Message<InBattlePowerUpTemplate> {
 public:
  // An integer, matching the int32_t key of this record's map, where projectiles and obstacles use
  // text ids.
  int32_t id = 0;
  // The bonus is a nested message and not two plain numbers, so the same record type and its
  // SumWithMax serve here and in the battle state.
  protobuf::Owned<PowerUpInfo> powerUpInfo;
  std::optional<std::string> imageName;
  int32_t cost = 0;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, powerUpInfo), PB_FIELD(3, imageName),
            PB_FIELD(4, cost))
};

// Held by no record of the configuration.
class ProjectileOriginOffset : public protobuf::Message<ProjectileOriginOffset> {
 public:
  protobuf::Owned<common::LongPosition> eastOffset;
  protobuf::Owned<common::LongPosition> southOffset;
  protobuf::Owned<common::LongPosition> westOffset;
  protobuf::Owned<common::LongPosition> northOffset;

  // The directions run east, south, west, north, so number 1 is east and number 4 is north.
  // Reordering the numbers would swap the offsets of stored data.
  PB_FIELDS(PB_FIELD(1, eastOffset), PB_FIELD(2, southOffset), PB_FIELD(3, westOffset),
            PB_FIELD(4, northOffset))
};

}  // namespace trelk::gameconfig

// These lines pair with the PB_DEFINE lines of progression_templates.cpp; a change of key type or
// a new container has to be made in both places.
PB_EXTERN_MAP(int32_t, trelk::gameconfig::InBattlePowerUpTemplate);
PB_EXTERN_MAP(int32_t, trelk::gameconfig::PlayerLevelTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::IconTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::ObstacleTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::ProjectileTemplate);
PB_EXTERN_OWNED(trelk::gameconfig::PowerUpInfo);
