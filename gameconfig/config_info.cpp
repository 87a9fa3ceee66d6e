/*
 * Places the protobuf code of ConfigInfo and its owned form.
 */
#include "gameconfig/config_info.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::game::proto::ConfigInfo);

PB_DEFINE_OWNED(trelk::game::proto::ConfigInfo);
