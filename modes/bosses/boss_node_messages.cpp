// The boss nodes' message operations, kept apart from the rules: defining a message's
// operations costs more compile memory than a rule.
#include "modes/bosses/boss_nodes.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::BossSamsaBehaviourTO);
PB_DEFINE_POLY(trelk::model::BossNinjaCatBehaviourTO);
PB_DEFINE_POLY(trelk::model::BossArcherBehaviourTO);
PB_DEFINE_POLY(trelk::model::BossTavikBehaviourTO);
