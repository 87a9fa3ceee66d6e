/*
 * Defines the protobuf operations of periodic and stats effects and of containers that hold them.
 */
#include "model/families.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_FAMILY(trelk::model::effects::PeriodicEffect);
PB_DEFINE_MESSAGE(trelk::model::effects::StatsEffect);
PB_DEFINE_MESSAGE(trelk::model::effects::StatsEffects);

// The map type of BattleOngoingTO::periodicEffects.
PB_DEFINE_MAP(int32_t, ::protobuf::Poly<trelk::model::effects::PeriodicEffect>);
PB_DEFINE_VECTOR(trelk::model::effects::StatsEffect);
