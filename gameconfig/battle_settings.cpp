/*
 * Supplies the definitions behind the header's four messages and its extern lines; a message added
 * there needs its matching lines here, with its fully qualified name.
 */
#include "gameconfig/battle_settings.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::TrelkCollisionConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::BeginnerDamageTakenInfo);
PB_DEFINE_MESSAGE(trelk::gameconfig::BattleConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::MaxPowerUpConfig);

PB_DEFINE_OWNED(trelk::gameconfig::BattleConfig);
PB_DEFINE_OWNED(trelk::gameconfig::MaxPowerUpConfig);
PB_DEFINE_OWNED(trelk::gameconfig::TrelkCollisionConfig);
PB_DEFINE_VECTOR(trelk::gameconfig::BeginnerDamageTakenInfo);
