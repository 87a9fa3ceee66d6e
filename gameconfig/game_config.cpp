#include "gameconfig/game_config.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::GameConfig);

PB_DEFINE_OWNED(trelk::gameconfig::GameConfig);
