// What the spin attack and assassin tests share: the spin's settings and a
// battle in which player 1 casts from the origin. Bodies in
// spin_test_support.cpp.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "spells/spin_and_assassin_spells.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {

// A spin of the 3000 x 2500 area "whirl".
gameconfig::spells::SpinAttackSpellTemplate Spin(int32_t duration, int32_t interval);

gameconfig::spells::SpinAttackSpellStats SpinStats(int32_t damage, int32_t duration = 0);

// Player 1 casts from (0, 0); player 2 stands next to it, in the box.
struct Box {
  SpellBattle b;
  int32_t casterTrelk = 0;
  Box();
  model::HeroTO& Caster();
  // A chain of the player at the place, its hero in the heroes world.
  model::HeroTO& Add(int32_t player, LongPosition at);
  // A tower of the player, in the heroes world.
  void AddTower(int32_t heroId, int32_t player, LongPosition at);
  // Damage events by tick, over the given number of ticks.
  std::vector<std::pair<int32_t, int32_t>> Hits(int32_t ticks);
};

}  // namespace trelk::spells::testing
