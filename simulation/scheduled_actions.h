// The delayed halves of battle effects: small messages filed under a future
// tick in the battle state, so snapshots, rollback and written states carry
// them. Everything an action needs is in its fields or looked up by id when
// it runs; a stale id makes it do nothing and end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "model/battle_state.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {

// The scheduled-action group of the type registry.
void RegisterScheduledActions(protobuf::TrelkPolyRegistry& registry);

// The scheduled-action step of a tick: runs every holder due by now, oldest
// tick first, and removes it. Actions filed for the current tick while the
// walk runs join this pass; a tick returned by Apply later than now files the
// same object again. A holder under an earlier tick (filed after that tick's
// step) runs here too instead of lingering in the state.
void ApplyScheduledActions(BattleProcessContext& context);

}  // namespace trelk::simulation

namespace trelk::model::action {

class ScheduledProjectileTrelkDamageTO
    : public protobuf::PolyMessage<ScheduledProjectileTrelkDamageTO, ScheduledActionTO> {
 public:
  int32_t targetTrelkId = 0;
  int32_t damage = 0;
  std::optional<std::string> projectileTemplateId;
  int32_t dizzyTicks = 0;
  int32_t fromMappedPlayerId = 0;
  int32_t damageRadius = 0;
  PB_FIELDS(PB_FIELD(100, targetTrelkId), PB_FIELD(101, damage), PB_FIELD(102, projectileTemplateId),
            PB_FIELD(103, dizzyTicks), PB_FIELD(104, fromMappedPlayerId),
            PB_FIELD(105, damageRadius))

  int32_t Apply(BattleProcessContext& context) override;
};

class ScheduledTileActionTO : public protobuf::PolyMessage<ScheduledTileActionTO, ScheduledActionTO> {
 public:
  protobuf::Poly<tiles::TileTO> tileTO;
  PB_FIELDS(PB_FIELD(100, tileTO))

  int32_t Apply(BattleProcessContext& context) override;
};

class ScheduledItemActionTO : public protobuf::PolyMessage<ScheduledItemActionTO, ScheduledActionTO> {
 public:
  protobuf::Poly<items::ItemTO> itemTO;
  PB_FIELDS(PB_FIELD(100, itemTO))

  int32_t Apply(BattleProcessContext& context) override;
};

class CollideDizzyActionTO : public protobuf::PolyMessage<CollideDizzyActionTO, ScheduledActionTO> {
 public:
  int32_t affectedTrelkId = 0;
  PB_FIELDS(PB_FIELD(101, affectedTrelkId))

  int32_t Apply(BattleProcessContext& context) override;
  static void DizzyTrelk(BattleProcessContext& context, TrelkTO& trelk);
};

class ScheduledItemTriggerActionTO
    : public protobuf::PolyMessage<ScheduledItemTriggerActionTO, ScheduledActionTO> {
 public:
  int32_t itemId = 0;
  PB_FIELDS(PB_FIELD(101, itemId))

  int32_t Apply(BattleProcessContext& context) override;
};

class RespawnInvincibleCancelActionTO
    : public protobuf::PolyMessage<RespawnInvincibleCancelActionTO, ScheduledActionTO> {
 public:
  int32_t trelkId = 0;
  PB_FIELDS(PB_FIELD(101, trelkId))

  int32_t Apply(BattleProcessContext& context) override;
  static void Invincible(BattleProcessContext& context, TrelkTO& trelk, int32_t endShieldTick);
};

class FreezeActionTO : public protobuf::PolyMessage<FreezeActionTO, ScheduledActionTO> {
 public:
  int32_t affectedTrelkId = 0;
  PB_FIELDS(PB_FIELD(101, affectedTrelkId))

  int32_t Apply(BattleProcessContext& context) override;
  static void FreezeTrelk(BattleProcessContext& context, TrelkTO& trelk, int32_t freezeToTick);
};

class RespawnDestroyedObstacleActionTO
    : public protobuf::PolyMessage<RespawnDestroyedObstacleActionTO, ScheduledActionTO> {
 public:
  int32_t obstacleId = 0;
  PB_FIELDS(PB_FIELD(101, obstacleId))

  int32_t Apply(BattleProcessContext& context) override;
};

class DestroyItemActionTO : public protobuf::PolyMessage<DestroyItemActionTO, ScheduledActionTO> {
 public:
  int32_t itemId = 0;
  PB_FIELDS(PB_FIELD(101, itemId))

  int32_t Apply(BattleProcessContext& context) override;
};

class TickPeriodicEffectActionTO
    : public protobuf::PolyMessage<TickPeriodicEffectActionTO, ScheduledActionTO> {
 public:
  int32_t effectId = 0;
  PB_FIELDS(PB_FIELD(101, effectId))

  int32_t Apply(BattleProcessContext& context) override;
};

class CancelTrelkShieldActionTO
    : public protobuf::PolyMessage<CancelTrelkShieldActionTO, ScheduledActionTO> {
 public:
  int32_t affectedTrelkId = 0;
  PB_FIELDS(PB_FIELD(101, affectedTrelkId))

  int32_t Apply(BattleProcessContext& context) override;
  static void SetTrelkShield(BattleProcessContext& context, TrelkTO& trelk, int32_t endShieldTick);
};

class FreezeTowerActionTO : public protobuf::PolyMessage<FreezeTowerActionTO, ScheduledActionTO> {
 public:
  int32_t towerId = 0;
  // -1 once the freeze has started: the next run unfreezes.
  int32_t unfreezeTick = 0;
  PB_FIELDS(PB_FIELD(101, towerId), PB_FIELD(102, unfreezeTick))

  int32_t Apply(BattleProcessContext& context) override;
};

class RollbackTheSpeedToRawActionTO
    : public protobuf::PolyMessage<RollbackTheSpeedToRawActionTO, ScheduledActionTO> {
 public:
  int32_t heroId = 0;
  int32_t reducedSpeed = 0;
  int32_t trelkId = 0;
  PB_FIELDS(PB_FIELD(101, heroId), PB_FIELD(102, reducedSpeed), PB_FIELD(103, trelkId))

  int32_t Apply(BattleProcessContext& context) override;
};

class RespawnDestroyedTileActionTO
    : public protobuf::PolyMessage<RespawnDestroyedTileActionTO, ScheduledActionTO> {
 public:
  int32_t tileId = 0;
  PB_FIELDS(PB_FIELD(101, tileId))

  int32_t Apply(BattleProcessContext& context) override;
};

}  // namespace trelk::model::action

PB_EXTERN_POLY(trelk::model::action::CancelTrelkShieldActionTO);
PB_EXTERN_POLY(trelk::model::action::CollideDizzyActionTO);
PB_EXTERN_POLY(trelk::model::action::DestroyItemActionTO);
PB_EXTERN_POLY(trelk::model::action::FreezeActionTO);
PB_EXTERN_POLY(trelk::model::action::FreezeTowerActionTO);
PB_EXTERN_POLY(trelk::model::action::RespawnDestroyedObstacleActionTO);
PB_EXTERN_POLY(trelk::model::action::RespawnDestroyedTileActionTO);
PB_EXTERN_POLY(trelk::model::action::RespawnInvincibleCancelActionTO);
PB_EXTERN_POLY(trelk::model::action::RollbackTheSpeedToRawActionTO);
PB_EXTERN_POLY(trelk::model::action::ScheduledItemActionTO);
PB_EXTERN_POLY(trelk::model::action::ScheduledItemTriggerActionTO);
PB_EXTERN_POLY(trelk::model::action::ScheduledProjectileTrelkDamageTO);
PB_EXTERN_POLY(trelk::model::action::ScheduledTileActionTO);
PB_EXTERN_POLY(trelk::model::action::TickPeriodicEffectActionTO);
