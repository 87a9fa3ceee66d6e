// The Aurex hunt bot's template: its message operations, in a unit of their own since its
// long field table costs more compile memory than the bot's rules.
#include "modes/mode_bot_aurex_hunt.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::behaviours::AurexHuntBehaviourTemplate);
