// The spell kinds whose rules come later. Each is registered under its
// number so that the type table is complete and keeps the fields it was read
// with, writing them back unchanged; a cast of such a kind counts down and
// shows its cast and end, as an unknown kind does, without acting.
#pragma once

#include <memory>

#include "foundation/protobuf/operations.h"
#include "foundation/protobuf/pending_kind.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/spell_templates.h"
#include "model/families.h"
#include "spells/spell_support.h"

// Kind, with stats class (1) or without (0).
#define TRELK_PENDING_SPELLS(X) \
  X(HealTeam, 100, 1)           \
  X(SpeedBoost, 101, 1)         \
  X(ShieldTeam, 103, 0)         \
  X(Mirror, 108, 1)             \
  X(Vampire, 113, 1)            \
  X(Assassin, 117, 1)           \
  X(RollAndBounce, 123, 1)      \
  X(SpinAttack, 130, 1)         \
  X(Dash, 131, 0)

namespace trelk::gameconfig::spells {
#define TRELK_T(Kind, number, stats) \
  TRELK_PENDING_KIND(Kind##SpellTemplate, SpellTemplate, TRELK_SPELL_TEMPLATE_OPS;);
TRELK_PENDING_SPELLS(TRELK_T)
#undef TRELK_T
TRELK_PENDING_KIND(HealTeamSpellStats, SpellStats, );
TRELK_PENDING_KIND(SpeedBoostSpellStats, SpellStats, );
TRELK_PENDING_KIND(MirrorSpellStats, SpellStats, );
TRELK_PENDING_KIND(VampireSpellStats, SpellStats, );
TRELK_PENDING_KIND(AssassinSpellStats, SpellStats, );
TRELK_PENDING_KIND(RollAndBounceSpellStats, SpellStats, );
TRELK_PENDING_KIND(SpinAttackSpellStats, SpellStats, );
}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {
#define TRELK_N(Kind, number, stats) TRELK_PENDING_KIND(Kind##SpellTO, SpellTO, );
TRELK_PENDING_SPELLS(TRELK_N)
#undef TRELK_N
}  // namespace trelk::model::spells

namespace trelk::spells {
void RegisterPendingSpells(protobuf::TrelkPolyRegistry& r);
void RegisterPendingSpellStats(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::spells
