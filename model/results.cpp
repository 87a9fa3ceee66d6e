/*
 * Defines the protobuf operations of the battle result messages and of the map, owned and vector
 * types that the header declares extern.
 */
#include "model/results.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::model::BattlePlayerResultTO);
PB_DEFINE_MESSAGE(trelk::model::BattlePlayerRankTO);
PB_DEFINE_MESSAGE(trelk::model::BattleTeamScoreTO);
PB_DEFINE_MESSAGE(trelk::model::BattleResultTO);

PB_DEFINE_MAP(int32_t, trelk::model::BattleTeamScoreTO);
PB_DEFINE_OWNED(trelk::model::BattleResultTO);
PB_DEFINE_VECTOR(trelk::model::BattlePlayerRankTO);
PB_DEFINE_VECTOR(trelk::model::BattlePlayerResultTO);
