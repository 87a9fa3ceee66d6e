/*
 * Implements the battle in which the spell tests cast and tick. The constructor registers the
 * client types first and then adds two players on opposing sides. Cast puts a spell into the
 * battle, and TickSpells applies the active ones, returns ended records to the pool and moves the
 * tick on.
 */
#include "spells/tests/spell_test_support.h"

#include <cmath>

namespace trelk::spells::testing {

std::string KeyLocalisation::GetTranslation(const std::optional<std::string>& key) const {
  // No key gives the invalid text, while a key without an entry gives the key itself in brackets:
  // "a" becomes "[a]".
  if (!key) return kInvalidText;
  auto it = texts.find(*key);
  return it == texts.end() ? "[" + *key + "]" : it->second;
}

SpellBattle::SpellBattle() {
  wiring::RegisterClientTypes();
  AddPlayer(1, 1, {"bunny"});
  AddPlayer(2, 2, {"archer"});
}

gameconfig::ProjectileTemplate& SpellBattle::AddProjectile(const std::string& id, int32_t speed,
                                                           int32_t travelDistance) {
  gameconfig::ProjectileTemplate p;
  p.id = id;
  p.speed = speed;
  p.travelDistance = travelDistance;
  Config().projectiles.Set(id, p);
  return *Config().projectiles.Find(id);
}

model::spells::SpellTO* SpellBattle::Cast(const std::string& spellId, model::HeroTO& caster,
                                          const LongPosition* aim) {
  // The template is dereferenced unchecked, so the spell must have been added before it is cast.
  return factory.spellCaster->CastSpell(Context(), *Config().GetSpellTemplate(spellId), caster,
                                        aim);
}

void SpellBattle::TickSpells() {
  model::BattleProcessContext& tick = Context();
  auto& active = progress.activeSpells;
  // The verdicts are gathered first, so no record goes back to the pool while others are still
  // being applied.
  std::vector<bool> keep;
  for (size_t i = 0; i < active.size(); ++i) {
    keep.push_back(simulation::spell_frame::ApplySpell(*active[i], tick));
  }
  std::vector<protobuf::Poly<model::spells::SpellTO>> kept;
  for (size_t i = 0; i < active.size(); ++i) {
    if (i < keep.size() && !keep[i]) {
      factory.spellRepository->RecycleSpell(std::move(active[i]));
    } else {
      kept.push_back(std::move(active[i]));
    }
  }
  active = std::move(kept);
  progress.tickNum += 1;
}

int32_t AngleOf(const LongPosition& v) {
  double a = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 180.0 / M_PI;
  // atan2 gives negative angles below the x axis: (0, -1) is -90 and becomes 270.
  if (a < 0) a += 360.0;
  return static_cast<int32_t>(std::lround(a));
}

}  // namespace trelk::spells::testing
