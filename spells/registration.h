// The spell kinds' registration groups, wired with the client's other groups.
#pragma once

#include "foundation/protobuf/trelk_poly_registry.h"

namespace trelk::spells {

// Templates and active spells of every kind.
void RegisterSpells(protobuf::TrelkPolyRegistry& r);
// Per-level stats of the kinds that have them.
void RegisterSpellStats(protobuf::TrelkPolyRegistry& r);

}  // namespace trelk::spells
