#include "model/results.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::model::BattlePlayerResultTO);
PB_DEFINE_MESSAGE(trelk::model::BattlePlayerRankTO);
PB_DEFINE_MESSAGE(trelk::model::BattleTeamScoreTO);
PB_DEFINE_MESSAGE(trelk::model::BattleResultTO);
