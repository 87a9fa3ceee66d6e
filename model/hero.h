// A fighting unit: a chain's leading hero, a tower or a base.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "model/direction.h"
#include "model/families.h"

namespace trelk::model {

// Serves both as base stats and as the additive modifiers on top of them.
class HeroStatsTO : public protobuf::Message<HeroStatsTO> {
 public:
  int32_t health = 0;
  int32_t heroSpeed = 0;
  int32_t attackPower = 0;
  int32_t defencePercentage = 0;
  int64_t attackRange = 0;
  int32_t attackCooldownTicks = 0;
  int32_t shieldEndTick = 0;
  bool isStopped = false;
  bool isInvisible = false;
  bool isImmune = false;

  PB_FIELDS(PB_FIELD(1, health), PB_FIELD(2, heroSpeed), PB_FIELD(8, attackPower),
            PB_FIELD(9, defencePercentage), PB_FIELD(10, attackRange),
            PB_FIELD(12, attackCooldownTicks), PB_FIELD(13, shieldEndTick),
            PB_FIELD(14, isStopped), PB_FIELD(15, isInvisible), PB_FIELD(17, isImmune))
};

}  // namespace trelk::model

// Every hero holds two; snapshots copy them all.
template <>
struct protobuf::InlineOwned<trelk::model::HeroStatsTO> : std::true_type {};

namespace trelk::model {

enum class HeroMoveMode : int32_t { Lerp = 0, Instant = 1 };

// The attacker id that stands for no player.
inline constexpr int32_t kNoAttackerMappedPlayerId = -99999;

class HeroTO : public protobuf::Message<HeroTO> {
 public:
  PB_SPECIAL_MEMBERS(HeroTO);
  int32_t heroId = 0;
  std::optional<std::string> templateId;
  int32_t numAvailableBullets = 0;
  int32_t hp = 0;
  protobuf::Owned<LongPosition> position;
  int32_t actionAvailabeTick = 0;
  int32_t mappedPlayerId = 0;
  int32_t deathTick = 0;
  int32_t distanceToTrelkHead = 0;
  Direction direction = Direction::E;
  protobuf::Owned<BehaviourStateTO> behaviourState;
  std::optional<std::string> spellTemplateId;
  protobuf::Owned<HeroStatsTO> stats;
  protobuf::Owned<HeroStatsTO> combinedStats;
  int32_t heroLevel = 0;
  bool isMirror = false;
  HeroMoveMode moveMode = HeroMoveMode::Lerp;
  bool isSummon = false;
  int32_t belongsTOTrelkId = 0;
  int32_t spellLevel = 0;
  std::optional<std::string> skinId;
  int32_t lastAttackedFromMappedPlayerId = 0;
  int32_t poisonedEffectId = 0;
  bool isBossHero = false;
  int32_t nextSpellAvailableTick = 0;
  int32_t noAutoAttackUntilTick = 0;
  int32_t noCollisionUntilTick = 0;
  bool reducedSpeedDueToCollision = false;

  PB_FIELDS(PB_FIELD(1, heroId), PB_FIELD(2, templateId), PB_FIELD(3, numAvailableBullets),
            PB_FIELD(4, hp), PB_FIELD(6, position), PB_FIELD(7, actionAvailabeTick),
            PB_FIELD(8, mappedPlayerId), PB_FIELD(9, deathTick),
            PB_FIELD(10, distanceToTrelkHead), PB_FIELD(11, direction),
            PB_FIELD(12, behaviourState), PB_FIELD(13, spellTemplateId), PB_FIELD(14, stats),
            PB_FIELD(15, combinedStats), PB_FIELD(20, heroLevel), PB_FIELD(22, isMirror),
            PB_FIELD(23, moveMode), PB_FIELD(24, isSummon), PB_FIELD(25, belongsTOTrelkId),
            PB_FIELD(26, spellLevel), PB_FIELD(27, skinId),
            PB_FIELD(28, lastAttackedFromMappedPlayerId), PB_FIELD(30, poisonedEffectId),
            PB_FIELD(31, isBossHero), PB_FIELD(32, nextSpellAvailableTick),
            PB_FIELD(33, noAutoAttackUntilTick), PB_FIELD(34, noCollisionUntilTick),
            PB_FIELD(35, reducedSpeedDueToCollision))

  // Still alive before deathTick even with no hit points left.
  bool IsAlive(int32_t currentTick) const { return hp >= 1 || currentTick < deathTick; }
  bool IsLeader() const { return distanceToTrelkHead == 0; }
  bool HasShield(int32_t currentTick) const {
    return combinedStats && currentTick < combinedStats->shieldEndTick;
  }
  bool IsInvisible() const { return combinedStats && combinedStats->isInvisible; }
  bool IsImmune() const { return stats && stats->isImmune; }
  // The sum of both blocks' reload times; an absent block counts 0.
  int32_t GetAttackCooldownTicks() const;
  // Reloads one bullet per reload time; a full magazine keeps the timer one
  // reload ahead.
  void IncreaseBullet(int32_t currentTick);
};

}  // namespace trelk::model

PB_EXTERN_OWNED(trelk::model::HeroTO);
PB_EXTERN_VECTOR(trelk::model::HeroTO);
