// The kinds the rollback test runs, each as the spell "kind" of a spell
// battle. Their set-up is compiled apart from the runs, in
// spell_rollback_kinds.cpp.
#pragma once

#include <functional>
#include <vector>

#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {

struct RollbackKind {
  const char* name;
  std::function<void(SpellBattle&)> configure;
};

// The projectile and swing-and-shot kinds, each lasting 6 ticks.
std::vector<RollbackKind> RollbackKinds();

}  // namespace trelk::spells::testing
