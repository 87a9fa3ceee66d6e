// The joins' and the chain state conditions' message operations, kept apart from the rules and
// the other conditions': defining a message's operations costs more compile time than a rule.
#include "ai/behaviour_conditions.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::AndConditionTO);
PB_DEFINE_POLY(trelk::model::OrConditionTO);
PB_DEFINE_POLY(trelk::model::NotConditionTO);
PB_DEFINE_POLY(trelk::model::BehaviourStageConditionTO);
PB_DEFINE_POLY(trelk::model::TrelkDizzyConditionTO);
PB_DEFINE_POLY(trelk::model::HeroHasLowHealthConditionTO);
PB_DEFINE_POLY(trelk::model::IsTrelkSpellActiveConditionTO);
