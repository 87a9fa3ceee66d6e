/*
 * Declares battle tuning values as plain data that protobuf code reads and writes. Each message
 * pairs its members with a PB_FIELDS list, which ties them to their field numbers. Numbers start
 * at zero and flags at false, and no range is checked here, so code using a value must cope with
 * zero or negative settings.
 */
#pragma once

// The battle settings of the global configuration.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"

namespace trelk::gameconfig {

class TrelkCollisionConfig : public protobuf::Message<TrelkCollisionConfig> {
 public:
  int32_t trelkCollisionDamagePercentage = 0;
  int32_t durationInTick = 0;
  int32_t collisionReducedSpeed = 0;
  int32_t bounceFactor = 0;
  bool enable = false;

  // Number 4 is skipped. Field numbers, not member names or order, identify values in serialised
  // bytes, so renumbering makes existing data land in the wrong member or go unread.
  PB_FIELDS(PB_FIELD(1, trelkCollisionDamagePercentage), PB_FIELD(2, durationInTick),
            PB_FIELD(3, collisionReducedSpeed), PB_FIELD(5, bounceFactor), PB_FIELD(6, enable))
};

class BeginnerDamageTakenInfo : public protobuf::Message<BeginnerDamageTakenInfo> {
 public:
  int32_t maxBattlesCompleted = 0;
  int32_t damagePercentageTaken = 0;

  PB_FIELDS(PB_FIELD(1, maxBattlesCompleted), PB_FIELD(2, damagePercentageTaken))
};

class BattleConfig : public protobuf::Message<BattleConfig> {
 public:
  int32_t newNpcNoCollisionTicks = 0;
  int32_t battleTickIntervalMs = 0;
  int32_t battleTicksPerBatch = 0;
  int32_t lagHistogramScaler = 0;
  int32_t heroRunThreshold = 0;
  int32_t minimumAttackCooldownTicks = 0;
  protobuf::Owned<TrelkCollisionConfig> trelkCollision;
  int32_t trelkRespawnInvincibleDurationTicks = 0;
  // Unset stays distinct from an empty string, so test for a value before dereferencing.
  std::optional<std::string> defaultTrelkSpellId;
  int32_t ticksBetweenJoystickChangeDirection = 0;
  int32_t ticksVisibleAfterAttack = 0;
  int32_t maxNumberHeroesPerDeck = 0;
  std::optional<std::string> initTrelkRespawnShieldItemTemplateId;
  int32_t outBattleAfterTicks = 0;
  int32_t outBattleHealingPercentage = 0;
  int32_t outBattleHealingInterval = 0;
  int32_t battleWarmUpTimeSeconds = 0;
  int32_t revivePremiumCost = 0;
  // Held in 64 bits, unlike the other numbers here; narrowing it would lose values above
  // 2147483647.
  int64_t collisionWarningBoundBoxBuffer = 0;
  int32_t maxCoinsThatCanBeCollected = 0;
  // Entries are neither sorted nor checked for duplicate maxBattlesCompleted values here.
  std::vector<BeginnerDamageTakenInfo> beginnerDamageTakenInfos;
  int32_t rejoinTimeoutSeconds = 0;

  // A new member needs an entry here with an unused number. From 16 up a field's key takes two
  // bytes: 17 << 3 is 136, past the 127 that fits in one.
  PB_FIELDS(PB_FIELD(10, newNpcNoCollisionTicks), PB_FIELD(14, battleTickIntervalMs),
            PB_FIELD(15, battleTicksPerBatch), PB_FIELD(17, lagHistogramScaler),
            PB_FIELD(21, heroRunThreshold), PB_FIELD(22, minimumAttackCooldownTicks),
            PB_FIELD(23, trelkCollision), PB_FIELD(24, trelkRespawnInvincibleDurationTicks),
            PB_FIELD(25, defaultTrelkSpellId), PB_FIELD(26, ticksBetweenJoystickChangeDirection),
            PB_FIELD(27, ticksVisibleAfterAttack), PB_FIELD(29, maxNumberHeroesPerDeck),
            PB_FIELD(36, initTrelkRespawnShieldItemTemplateId), PB_FIELD(39, outBattleAfterTicks),
            PB_FIELD(40, outBattleHealingPercentage), PB_FIELD(41, outBattleHealingInterval),
            PB_FIELD(42, battleWarmUpTimeSeconds), PB_FIELD(43, revivePremiumCost),
            PB_FIELD(46, collisionWarningBoundBoxBuffer),
            PB_FIELD(47, maxCoinsThatCanBeCollected), PB_FIELD(49, beginnerDamageTakenInfos),
            PB_FIELD(53, rejoinTimeoutSeconds))
};

class MaxPowerUpConfig : public protobuf::Message<MaxPowerUpConfig> {
 public:
  int32_t maxAttackIncreasePercentage = 0;
  int32_t maxHealthIncreasePercentage = 0;

  // Numbers are scoped to their message, so 1 and 2 can recur here.
  PB_FIELDS(PB_FIELD(1, maxAttackIncreasePercentage), PB_FIELD(2, maxHealthIncreasePercentage))
};

}  // namespace trelk::gameconfig

// Keep these in step with the PB_DEFINE lines in battle_settings.cpp. The last is the vector form
// because BattleConfig holds that type in a vector.
PB_EXTERN_OWNED(trelk::gameconfig::BattleConfig);
PB_EXTERN_OWNED(trelk::gameconfig::MaxPowerUpConfig);
PB_EXTERN_OWNED(trelk::gameconfig::TrelkCollisionConfig);
PB_EXTERN_VECTOR(trelk::gameconfig::BeginnerDamageTakenInfo);
