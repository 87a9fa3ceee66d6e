// The archer's and Tavik's boss templates: their message operations, kept apart from the
// rules, since defining a message's operations costs more compile memory than a rule.
#include "modes/bosses/boss_nodes.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::BossArcherBehaviourTemplate);
PB_DEFINE_POLY(trelk::gameconfig::behaviours::BossTavikBehaviourTemplate);
