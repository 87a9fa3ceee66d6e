/*
 * Takes a spell from cast to end. A cast builds a record from its template or resets a pooled one,
 * AddSpellTO stamps it with the caster's data and duration, and AddSpellToProgress puts it among
 * the active spells. ApplySpell then advances a record by one tick per call and returns false once
 * it has ended. The remainingTicks counter drives all of this: it selects between announcing the
 * cast, updating and ending.
 */
#include "simulation/spell_frame.h"

#include <exception>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/view_events.h"

namespace trelk::simulation::spell_frame {

using model::spells::SpellTO;
using protobuf::Poly;

namespace {

// Ownership passes only after the cast has succeeded. A null or foreign object yields an empty
// handle, and the foreign one is destroyed with made.
Poly<SpellTO> Adopt(std::unique_ptr<protobuf::IPolyMessage> made) {
  auto* spell = dynamic_cast<SpellTO*>(made.get());
  if (!spell) return Poly<SpellTO>();
  made.release();
  return Poly<SpellTO>(std::unique_ptr<SpellTO>(spell));
}

}  // namespace

SpellTO* AddNewSpellTO(const gameconfig::SpellTemplate& spellTemplate,
                       BattleProcessContext& context, const model::HeroTO& caster,
                       const LongPosition* aimPosition) {
  Poly<SpellTO> made = Adopt(spellTemplate.CreateSpellTO(context, caster, aimPosition));
  // A configured kind this client does not know still casts: its record
  // counts down and shows its cast and end without acting.
  if (!made) {
    if (const auto* unknown =
            dynamic_cast<const gameconfig::UnknownSpellTemplate*>(&spellTemplate)) {
      auto record = std::make_unique<model::spells::UnknownSpellTO>();
      // The record takes over the template's type number, so it still names the kind it stands
      // for.
      record->_inheritanceType = unknown->_inheritanceType;
      made = Poly<SpellTO>(std::move(record));
    }
  }
  if (!made) return nullptr;
  return AddSpellTO(spellTemplate, context, caster, std::move(made));
}

SpellTO* ReuseSpellTO(const gameconfig::SpellTemplate& spellTemplate, BattleProcessContext& context,
                      const model::HeroTO& caster, Poly<SpellTO> pooled,
                      const LongPosition* aimPosition) {
  // With nothing in the pool this is an ordinary new cast.
  if (!pooled) return AddNewSpellTO(spellTemplate, context, caster, aimPosition);
  // The reset comes first, so the common fields that AddSpellTO writes afterwards have the last
  // word.
  spellTemplate.ResetSpellTO(context, caster, *pooled, aimPosition);
  return AddSpellTO(spellTemplate, context, caster, std::move(pooled));
}

SpellTO* AddSpellTO(const gameconfig::SpellTemplate& spellTemplate, BattleProcessContext& context,
                    const model::HeroTO& caster, Poly<SpellTO> record) {
  if (!record) return nullptr;
  const gameconfig::GameConfig& config = *context.GetBattleConfigHandler().config;
  const gameconfig::SpellStats* stats = config.GetSpellStats(spellTemplate.id, caster.spellLevel);
  // The full duration is set here, and ApplySpell recognises a fresh cast by comparing against the
  // same value.
  record->remainingTicks = spellTemplate.GetDuration(stats);
  record->templateId = spellTemplate.id;
  record->spellLevel = caster.spellLevel;
  record->spellCasterHeroId = caster.heroId;
  record->spellCasterTrelkId = caster.belongsTOTrelkId;
  record->spellCasterHeroTemplateId = caster.templateId;
  record->mappedOwnerPlayerId = caster.mappedPlayerId;
  record->spellTriggeredAtTick = context.GetProgress().tickNum;
  return AddSpellToProgress(context, std::move(record));
}

SpellTO* AddSpellToProgress(BattleProcessContext& context, Poly<SpellTO> record) {
  if (!record) return nullptr;
  auto& active = context.GetProgress().activeSpells;
  for (Poly<SpellTO>& listed : active) {
    if (listed && listed == record) {
      // A record that is already listed is not pushed again; it loses one tick, and the listed one
      // is returned.
      listed->remainingTicks = common::WrapSub(listed->remainingTicks, 1);
      return listed.get();
    }
  }
  active.push_back(std::move(record));
  return active.back().get();
}

bool ApplySpell(SpellTO& spell, BattleProcessContext& context) {
  // An expired spell needs neither template nor statistics, so the lookup is skipped and the call
  // goes straight to the ending branch.
  if (spell.remainingTicks < 1) return ApplySpell(spell, context, nullptr, nullptr);
  const gameconfig::GameConfig& config = *context.GetBattleConfigHandler().config;
  const gameconfig::SpellTemplate* spellTemplate = config.GetSpellTemplate(spell.templateId);
  return ApplySpell(spell, context, spellTemplate,
                    spellTemplate != nullptr
                        ? config.GetSpellStats(spell.templateId, spell.spellLevel)
                        : nullptr);
}

bool ApplySpell(SpellTO& spell, BattleProcessContext& context,
                const gameconfig::SpellTemplate* spellTemplate,
                const gameconfig::SpellStats* stats) {
  ActionEventQueue& events = *context.actionEvents;
  if (spell.remainingTicks < 1) {
    // The ending takes a call of its own. With a duration of 3 the calls see 3, 2 and 1 and
    // update, and the fourth sees 0, ends the spell and returns false.
    spell.EndSpell(context);
    events.Enqueue<HeroEndSpellEvent>(spell.templateId, spell.mappedOwnerPlayerId);
    return false;
  }
  // A record whose template this configuration lacks (a state from outside)
  // counts down and ends without acting.
  if (spellTemplate != nullptr) {
    const int32_t g = spellTemplate->GetDuration(stats);
    // Equality holds only on the first tick of the full duration, so the cast is announced once.
    if (spell.remainingTicks == g && spell.PlaysHeroCastSpellAnim()) {
      const model::TrelkTO* chain = context.LookupTrelkById(spell.spellCasterTrelkId);
      events.Enqueue<HeroCastSpellEvent>(spellTemplate->id, chain ? chain->trelkId : 0);
    }
    // A record with more ticks than its duration waits: with 5 left and a duration of 3, two calls
    // only count down.
    if (spell.remainingTicks <= g) {
      // A kind meeting configuration it cannot use loses the tick, not the battle.
      try {
        spell.UpdateSpell(context);
      } catch (const std::exception& e) {
        common::MWLogger::Error(0, "spell ", spell.templateId.value_or(""), " failed: ", e.what());
      }
    }
  }
  // Reached after a failed update too, so a spell that keeps throwing still runs out.
  spell.remainingTicks = common::WrapSub(spell.remainingTicks, 1);
  return true;
}

void ResyncCastedSpells(const model::BattleOngoingTO& progress, BattleRepositoryFactory& factory,
                        ActionEventQueue& actionEvents) {
  for (const auto& spell : progress.activeSpells) {
    // Empty slots are skipped; each spell queues its own view events from the state it holds.
    if (spell) spell->ResyncSpellView(factory, actionEvents);
  }
}

}  // namespace trelk::simulation::spell_frame
