/*
 * Instantiates just the protobuf write side of the RootConfig message.
 */
#include "gameconfig/root_config.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE_WRITE(trelk::gameconfig::RootConfig);
