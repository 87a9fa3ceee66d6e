/*
 * Sets up a battle with one chain whose leader casts the roll, and moves it along. The constructor
 * adds the spell, its level 1 stats and the chain. Cast must run before spell is read, and RunOut
 * then ticks the record to its end.
 */
#include "spells/tests/roll_test_support.h"

#include <utility>

#include "gameconfig/hero_templates.h"

namespace trelk::spells::testing {

using gameconfig::spells::RollAndBounceSpellStats;
using gameconfig::spells::RollAndBounceSpellTemplate;
using model::spells::RollAndBounceSpellTO;

RollAndBounceSpellTemplate Roll(int32_t duration, int32_t maxBounces) {
  RollAndBounceSpellTemplate t;
  t.durationTicks = duration;
  t.maxBounces = maxBounces;
  t.bounceIntervalTicks = 5;
  t.defencePercentage = 60;
  t.beginAnimationTicks = 2;
  t.heroReplaceAsset = "Ball";
  t.blickingBeforeEndDurationMS = 500;
  t.noCollisionTicksAfter = 10;
  t.spellVFX = "dust";
  return t;
}

RollAndBounceSpellStats RollStats(int32_t speedBoost, int32_t damage) {
  RollAndBounceSpellStats s;
  s.speedBoost = speedBoost;
  s.damageOnCollision = damage;
  return s;
}

Roller::Roller(RollAndBounceSpellTemplate t, RollAndBounceSpellStats s) {
  b.Config().heroes.Find("bunny")->model = "Bunny";
  b.Config().heroes.Find("bunny")->scaleFactor = 1.5f;
  b.AddSpell("roll", std::move(t));
  b.AddStats("roll", 1, std::move(s));
  trelkId = b.AddChain(1, LongPosition(0, 0), Direction::E).trelkId;
  b.progress.tickNum = 10;
}

void Roller::Cast() {
  spell = dynamic_cast<RollAndBounceSpellTO*>(b.Cast("roll", Hero()));
  // A failed assertion leaves just this function, so spell stays null and the calling test goes
  // on.
  ASSERT_NE(spell, nullptr);
}

void Roller::RunOut() {
  for (int i = 0; i < 200 && !b.progress.activeSpells.empty(); ++i) b.TickSpells();
}

const model::effects::StatsEffect* Roller::SpeedEffect() {
  // Null when the chain holds no such effect; otherwise the last one in the list, whether running
  // or ended.
  auto* entry = Chain().appliedEffects.Find(model::effects::EffectType::SpeedEffect);
  return entry && !entry->effect.empty() ? &entry->effect.back() : nullptr;
}

}  // namespace trelk::spells::testing
