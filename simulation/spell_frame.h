// The frame every spell kind runs in: a cast fills the record's common fields
// and lists it, and once per tick the driver counts the record down, shows
// its cast and end and calls the kind's work. The kinds live above the
// simulation and take part only through the family virtuals.
#pragma once

#include <cstdint>

#include "foundation/protobuf/poly.h"
#include "gameconfig/spell_templates.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::simulation::spell_frame {

// A new record of the template's kind, filled and listed; a template of a
// kind this build does not know casts the family's fallback record.
model::spells::SpellTO* AddNewSpellTO(const gameconfig::SpellTemplate& spellTemplate,
                                      BattleProcessContext& context, const model::HeroTO& caster,
                                      const LongPosition* aimPosition);
// The pooled record reset by its kind, then filled and listed as a new one.
model::spells::SpellTO* ReuseSpellTO(const gameconfig::SpellTemplate& spellTemplate,
                                     BattleProcessContext& context, const model::HeroTO& caster,
                                     protobuf::Poly<model::spells::SpellTO> pooled,
                                     const LongPosition* aimPosition);
// Fills the common fields from the caster and the template, then lists it.
model::spells::SpellTO* AddSpellTO(const gameconfig::SpellTemplate& spellTemplate,
                                   BattleProcessContext& context, const model::HeroTO& caster,
                                   protobuf::Poly<model::spells::SpellTO> record);
// A record equal to a listed one is not listed twice: the listed one counts
// one tick down instead, and is returned.
model::spells::SpellTO* AddSpellToProgress(BattleProcessContext& context,
                                           protobuf::Poly<model::spells::SpellTO> record);

// One tick of the spell; false once it has ended and leaves the list.
bool ApplySpell(model::spells::SpellTO& spell, BattleProcessContext& context);
// The same with the configuration's answers for the spell's template id
// (its template, and its stats at the spell's level) already at hand.
bool ApplySpell(model::spells::SpellTO& spell, BattleProcessContext& context,
                const gameconfig::SpellTemplate* spellTemplate,
                const gameconfig::SpellStats* stats);

// After the views were rebuilt from the state: every listed record, in list
// order, shows again what it keeps on screen.
void ResyncCastedSpells(const model::BattleOngoingTO& progress, BattleRepositoryFactory& factory,
                        ActionEventQueue& actionEvents);

}  // namespace trelk::simulation::spell_frame
