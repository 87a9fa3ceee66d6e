// What the roll-and-bounce tests share: the spell's settings and a battle
// with one chain that rolls. Bodies in roll_test_support.cpp.
#pragma once

#include <cstdint>

#include "model/trelk.h"
#include "spells/roll_spell.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {

// A roll of five-tick bounces that defends 60% and swaps the model to "Ball".
gameconfig::spells::RollAndBounceSpellTemplate Roll(int32_t duration, int32_t maxBounces);

gameconfig::spells::RollAndBounceSpellStats RollStats(int32_t speedBoost = 33, int32_t damage = 40);

// Player 1's chain of a "Bunny" bunny at the origin facing east, with the
// roll as "roll"; the battle starts at tick 10.
struct Roller {
  SpellBattle b;
  int32_t trelkId = 0;
  model::spells::RollAndBounceSpellTO* spell = nullptr;

  explicit Roller(gameconfig::spells::RollAndBounceSpellTemplate t,
                  gameconfig::spells::RollAndBounceSpellStats s = RollStats());
  model::TrelkTO& Chain() { return *b.progress.GetTrelk(trelkId); }
  model::HeroTO& Hero() { return *Chain().hero; }
  void Cast();
  // Ticks until the record has left the active spells.
  void RunOut();
  const model::effects::StatsEffect* SpeedEffect();
};

}  // namespace trelk::spells::testing
