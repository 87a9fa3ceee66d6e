// The join, chain state, enemy and team condition templates' message operations, kept apart
// from the rules: defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_conditions.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::AndConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::OrConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::NotConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::BehaviourStageConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::TrelkDizzyConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::HeroHasLowHealthConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsTrelkSpellActiveConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsClosestEnemyWeakerConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsEnemyNearConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::IsEnemyTowerNearbyConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::ClosestEnemyTowerIsWeakConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::OwnTeamHasWinningAmountOfEssenceConditionTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::EnemyTeamHasWinningAmountOfEssenceConditionTemplate);
