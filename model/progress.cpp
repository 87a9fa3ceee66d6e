/*
 * Holds the definitions behind the progress records: the messages first, then the map and vector
 * types that progress.h declares extern, so both files must change together.
 */
#include "model/progress.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::model::BattlePlayerOngoingTO);
PB_DEFINE_MESSAGE(trelk::model::BattleTeamProgressTO);
PB_DEFINE_MESSAGE(trelk::model::ItemSpawnPointStateTO);
PB_DEFINE_MESSAGE(trelk::model::NPCSpawnStats);
PB_DEFINE_MESSAGE(trelk::model::RandomCallTO);

PB_DEFINE_MAP(int32_t, trelk::model::BattlePlayerOngoingTO);
PB_DEFINE_MAP(int32_t, trelk::model::BattleTeamProgressTO);
PB_DEFINE_MAP(std::string, trelk::model::ItemSpawnPointStateTO);
PB_DEFINE_MAP(std::string, trelk::model::NPCSpawnStats);
PB_DEFINE_VECTOR(trelk::model::RandomCallTO);
