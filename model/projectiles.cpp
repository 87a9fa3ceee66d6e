/*
 * Supplies the message and vector definitions for the types declared in projectiles.h.
 */
#include "model/projectiles.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::model::ProjectileTO);
PB_DEFINE_MESSAGE(trelk::model::ObstacleTO);

PB_DEFINE_VECTOR(trelk::model::ObstacleTO);
PB_DEFINE_VECTOR(trelk::model::ProjectileTO);
