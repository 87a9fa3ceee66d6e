// The scheduled actions' message operations, apart from their rules: the
// field walks and virtual tables cost as much to compile as the rules do.
#include "foundation/protobuf/operations.h"
#include "simulation/scheduled_actions.h"

PB_DEFINE_POLY(trelk::model::action::ScheduledProjectileTrelkDamageTO);
PB_DEFINE_POLY(trelk::model::action::ScheduledTileActionTO);
PB_DEFINE_POLY(trelk::model::action::ScheduledItemActionTO);
PB_DEFINE_POLY(trelk::model::action::CollideDizzyActionTO);
PB_DEFINE_POLY(trelk::model::action::ScheduledItemTriggerActionTO);
PB_DEFINE_POLY(trelk::model::action::RespawnInvincibleCancelActionTO);
PB_DEFINE_POLY(trelk::model::action::FreezeActionTO);
PB_DEFINE_POLY(trelk::model::action::RespawnDestroyedObstacleActionTO);
PB_DEFINE_POLY(trelk::model::action::DestroyItemActionTO);
PB_DEFINE_POLY(trelk::model::action::TickPeriodicEffectActionTO);
PB_DEFINE_POLY(trelk::model::action::CancelTrelkShieldActionTO);
PB_DEFINE_POLY(trelk::model::action::FreezeTowerActionTO);
PB_DEFINE_POLY(trelk::model::action::RollbackTheSpeedToRawActionTO);
PB_DEFINE_POLY(trelk::model::action::RespawnDestroyedTileActionTO);
