/*
 * Defines the message code for the four gatcha types, plus the string-keyed template map and the
 * vectors of items and pools.
 */
#include "gameconfig/meta_templates.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaItem);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaItemPool);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaWeight);

PB_DEFINE_MAP(std::string, trelk::gameconfig::GatchaTemplate);
PB_DEFINE_VECTOR(trelk::gameconfig::GatchaItem);
PB_DEFINE_VECTOR(trelk::gameconfig::GatchaItemPool);
