// A trelk (chain): the moving unit a player, a bot or the battle steers, with
// the small records it owns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/int_math.h"
#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/progression_templates.h"
#include "model/direction.h"
#include "model/families.h"
#include "model/hero.h"
#include "model/shapes_to.h"

namespace trelk::model {

// The numbers go into the bytes as field 3 of TurningPoint, so a value keeps its number and a new
// one takes an unused number.
enum class TurningPointType : int32_t { Normal = 0, Teleporter = 1, TeleporterExit = 2, Reverse = 3 };

class TurningPoint : public protobuf::Message<TurningPoint> {
 public:
  protobuf::Owned<LongPosition> position;
  Direction direction = Direction::E;
  TurningPointType turnType = TurningPointType::Normal;

  PB_FIELDS(PB_FIELD(1, position), PB_FIELD(2, direction), PB_FIELD(3, turnType))
};

enum class MVPStat : int32_t {
  PlayerKill = 0,
  NPCKill = 1,
  Death = 2,
  Loot = 3,
  TowerKill = 4,
  BaseKill = 5,
};

class TrelkMVPStat : public protobuf::Message<TrelkMVPStat> {
 public:
  // Doubles as the key in statsMVP, so it must equal the key the entry is added under, as
  // IncrementMVPStat does.
  MVPStat statType = MVPStat::PlayerKill;
  int32_t count = 0;

  PB_FIELDS(PB_FIELD(1, statType), PB_FIELD(2, count))
};

// Power-up bonuses in whole percent.
// The bonus of an in-battle power-up belongs to the configuration file.
using gameconfig::PowerUpInfo;

// Scratch state of the brain of a computer-controlled chain.
class NpcAttributes : public protobuf::Message<NpcAttributes> {
 public:
  int32_t trelkStoppedUntilTick = 0;
  int32_t delayedActionTick = 0;
  std::optional<std::string> behaviourStage;
  int32_t nextStageChangeTick = 0;
  int32_t nextPotentialSpellMisfireTick = 0;
  int32_t nextCheckPowerUpTick = 0;

  PB_FIELDS(PB_FIELD(1, trelkStoppedUntilTick), PB_FIELD(2, delayedActionTick),
            PB_FIELD(3, behaviourStage), PB_FIELD(4, nextStageChangeTick),
            PB_FIELD(5, nextPotentialSpellMisfireTick), PB_FIELD(6, nextCheckPowerUpTick))
};

// The chain has at most one hero, and losing it is what makes the chain dead; there is no separate
// flag. The tick limits are absolute battle ticks compared with the current one, some inclusive
// and some exclusive, as the predicates below show. Copies are deep, so a snapshot keeps its hero
// when the live chain drops its own.
class TrelkTO : public protobuf::Message<TrelkTO> {
 public:
  PB_SPECIAL_MEMBERS(TrelkTO);
  int32_t trelkId = 0;
  int32_t mappedPlayerId = 0;
  Direction facing = Direction::E;
  int32_t actionSeqId = 0;
  int32_t speed = 0;
  protobuf::Owned<HeroTO> hero;
  std::vector<TurningPoint> turningPoints;
  protobuf::Owned<LongPosition> trelkPosition;
  // The upper edges of this box are neither copied nor written; Reset it before growing it.
  protobuf::Owned<BoundingBoxTO> bound;
  int32_t respawnTick = 0;
  int32_t coolDownTick = 0;
  int32_t nextSpellAvailableTick = 0;
  // The first tick on which a shot is allowed; moving it ahead holds fire, as the ninja cat boss
  // does for whole stages.
  int32_t nextAttackAvailableTick = 0;
  int32_t lootCollected = 0;
  bool isNpcTrelk = false;
  int32_t speedBoostReadonlyCache = 0;
  // True by default: written only when false.
  bool dynamicAutoCollision = true;
  bool isMirror = false;
  protobuf::KeyedMap<effects::EffectType, effects::StatsEffects> appliedEffects;
  // Empty when there is no path to follow; the archer boss takes that as having arrived.
  std::vector<LongPosition> pathPoints;
  int32_t currentPathPointIdx = 0;
  // True by default: a new chain stands still.
  bool isStopped = true;
  int32_t lastAttackedFromMappedPlayerId = 0;
  int32_t teleportExpiryTick = 0;
  std::optional<std::string> teleportTileId;
  int32_t killedTick = 0;
  int32_t frozenToTick = 0;
  bool isDizzy = false;
  bool isBossTrelk = false;
  int32_t lastBattleEngagingTick = 0;
  int32_t nextAutoHealingTick = 0;
  int32_t lastChangePathPointsTick = 0;
  protobuf::Owned<NpcAttributes> npcAttributes;
  int32_t lastSeenAtTick = 0;
  int32_t canChangeDirectionAfter = 0;
  protobuf::Owned<PowerUpInfo> powerUpStatus;
  int32_t battleCoins = 0;
  protobuf::KeyedMap<MVPStat, TrelkMVPStat> statsMVP;

  // The numbers identify the members in the bytes, so they must not be changed or swapped; they
  // are not consecutive, and a new member needs one not in use here. PB_MAP also names the member
  // of the value that holds the key.
  PB_FIELDS(PB_FIELD(1, trelkId), PB_FIELD(2, mappedPlayerId), PB_FIELD(3, facing),
            PB_FIELD(4, actionSeqId), PB_FIELD(5, speed), PB_FIELD(6, hero),
            PB_FIELD(7, turningPoints), PB_FIELD(8, trelkPosition), PB_FIELD(9, bound),
            PB_FIELD(10, respawnTick), PB_FIELD(12, coolDownTick),
            PB_FIELD(13, nextSpellAvailableTick), PB_FIELD(14, nextAttackAvailableTick),
            PB_FIELD(20, lootCollected), PB_FIELD(22, isNpcTrelk),
            PB_FIELD(24, speedBoostReadonlyCache), PB_FIELD(26, dynamicAutoCollision),
            PB_FIELD(27, isMirror), PB_MAP(29, appliedEffects, effectType),
            PB_FIELD(30, pathPoints), PB_FIELD(31, currentPathPointIdx),
            PB_FIELD(32, isStopped), PB_FIELD(33, lastAttackedFromMappedPlayerId),
            PB_FIELD(34, teleportExpiryTick), PB_FIELD(35, teleportTileId),
            PB_FIELD(36, killedTick), PB_FIELD(37, frozenToTick), PB_FIELD(38, isDizzy),
            PB_FIELD(39, isBossTrelk), PB_FIELD(40, lastBattleEngagingTick),
            PB_FIELD(41, nextAutoHealingTick), PB_FIELD(42, lastChangePathPointsTick),
            PB_FIELD(45, npcAttributes), PB_FIELD(46, lastSeenAtTick),
            PB_FIELD(49, canChangeDirectionAfter), PB_FIELD(50, powerUpStatus),
            PB_FIELD(51, battleCoins), PB_MAP(52, statsMVP, statType))

  bool IsDead() const { return !hero; }
  // Being frozen ends on frozenToTick itself: with 10, tick 9 is refused and tick 10 allowed.
  bool IsTrelkMovable(int32_t currentTick) const {
    return !isStopped && currentTick >= frozenToTick;
  }
  // Does not look at isStopped, so a chain that stands still can fire; a frozen or dizzy one
  // cannot.
  bool IsAllowedToFireBullet(int32_t currentTick) const {
    return currentTick >= nextAttackAvailableTick && currentTick >= frozenToTick && !isDizzy;
  }
  // Exclusive, unlike the limits above: with 20, the first tick allowed is 21.
  bool CanChangeDirection(int32_t currentTick) const {
    return canChangeDirectionAfter < currentTick;
  }
  // NPC and mirror chains leave the battle once dead.
  bool IsDestroyable() const { return isNpcTrelk || isMirror; }
  // The exact opposite of IsDestroyable, so a chain with either flag is never taken for a
  // player's.
  bool IsPlayerTrelk() const { return !isMirror && !isNpcTrelk; }
  bool IsInvisible() const { return hero && hero->IsInvisible(); }
  // The leading hero when it is of that template, else null.
  HeroTO* GetHeroById(const std::optional<std::string>& heroTemplateId) const;
  void IncrementMVPStat(MVPStat stat, int32_t count);
  int32_t GetStat(MVPStat stat) const;
  int32_t GetDeaths() const { return GetStat(MVPStat::Death); }
};

// The battle state's chains: a chain keeps its address while others join or leave.
using TrelkList = protobuf::StableList<TrelkTO>;

}  // namespace trelk::model

// Each line here pairs with a PB_DEFINE line at the end of trelk.cpp; a container added to one
// list belongs in the other too.
PB_EXTERN_MAP(trelk::model::MVPStat, trelk::model::TrelkMVPStat);
PB_EXTERN_MAP(trelk::model::effects::EffectType, trelk::model::effects::StatsEffects);
PB_EXTERN_OWNED(trelk::model::NpcAttributes);
PB_EXTERN_STABLE_LIST(trelk::model::TrelkTO);
PB_EXTERN_VECTOR(trelk::model::TurningPoint);
