#include "gameconfig/game_config.h"

#include "foundation/protobuf/operations.h"

// Writing and the value operations are in game_config_write.cpp and
// game_config_values.cpp: each part instantiates the code of some thirty
// keyed maps of templates.
PB_DEFINE_MESSAGE_READ(trelk::gameconfig::GameConfig);

PB_DEFINE_OWNED(trelk::gameconfig::GameConfig);
