/*
 * Generates the code of the pending spell kinds from the single list TRELK_PENDING_SPELLS, then
 * registers them. One expansion defines each kind's template and record with their create and
 * reset methods, another registers both. The stats classes are written out by hand, in the
 * definitions and again in their own registration function, so a kind with stats must be added in
 * those places as well as to the list.
 */
#include "spells/pending_spells.h"

#include "foundation/protobuf/diagnostics.h"
#include "spells/spell_support.h"

// The names are fully qualified because the expansion happens at global scope. The number and
// stats arguments are unused here, but the parameters must stay, as the list passes three values.
#define TRELK_DEFINE_SPELL(Kind, number, stats)                                                    \
  TRELK_DEFINE_PENDING(trelk::gameconfig::spells::Kind##SpellTemplate);                            \
  TRELK_DEFINE_PENDING(trelk::model::spells::Kind##SpellTO);                                       \
  std::unique_ptr<protobuf::IPolyMessage>                                                          \
      trelk::gameconfig::spells::Kind##SpellTemplate::CreateSpellTO(                               \
          model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const { \
    return std::make_unique<trelk::model::spells::Kind##SpellTO>();                                \
  }                                                                                                \
  void trelk::gameconfig::spells::Kind##SpellTemplate::ResetSpellTO(                               \
      model::BattleProcessContext&, const model::HeroTO&, protobuf::IPolyMessage& record,          \
      const common::LongPosition*) const {                                                         \
    trelk::spells::ResetAsNew(record, trelk::model::spells::Kind##SpellTO());                      \
  }
// No semicolon follows, since each expansion ends with a function body.
TRELK_PENDING_SPELLS(TRELK_DEFINE_SPELL)
#undef TRELK_DEFINE_SPELL

TRELK_DEFINE_PENDING(trelk::gameconfig::spells::HealTeamSpellStats);
// Seven of the nine listed kinds have stats. ShieldTeam and Dash are marked 0 in the list and have
// no line here.
TRELK_DEFINE_PENDING(trelk::gameconfig::spells::SpeedBoostSpellStats);
TRELK_DEFINE_PENDING(trelk::gameconfig::spells::MirrorSpellStats);
TRELK_DEFINE_PENDING(trelk::gameconfig::spells::VampireSpellStats);
TRELK_DEFINE_PENDING(trelk::gameconfig::spells::AssassinSpellStats);
TRELK_DEFINE_PENDING(trelk::gameconfig::spells::RollAndBounceSpellStats);
TRELK_DEFINE_PENDING(trelk::gameconfig::spells::SpinAttackSpellStats);

namespace trelk::spells {

void RegisterPendingSpells(protobuf::TrelkPolyRegistry& r) {
// Template and record share a number without clashing, because each is registered under its own
// base class. Mirror, for example, is 108 in both.
#define TRELK_REGISTER(Kind, number, stats)                                               \
  r.Register<gameconfig::spells::Kind##SpellTemplate, gameconfig::SpellTemplate>(number); \
  r.Register<model::spells::Kind##SpellTO, model::spells::SpellTO>(number);
  TRELK_PENDING_SPELLS(TRELK_REGISTER)
#undef TRELK_REGISTER
}

void RegisterPendingSpellStats(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::spells;
  // These numbers repeat the ones in the list by hand, so a change there must be made here too.
  r.Register<HealTeamSpellStats, SpellStats>(100);
  r.Register<SpeedBoostSpellStats, SpellStats>(101);
  r.Register<MirrorSpellStats, SpellStats>(108);
  r.Register<VampireSpellStats, SpellStats>(113);
  r.Register<AssassinSpellStats, SpellStats>(117);
  r.Register<RollAndBounceSpellStats, SpellStats>(123);
  r.Register<SpinAttackSpellStats, SpellStats>(130);
}

}  // namespace trelk::spells
