// The boss tests' brains: each boss's template with short timers and goblin
// minions, and the fixture of a boss battle that logs the ticks of its casts.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modes/bosses/boss_nodes.h"
#include "modes/testing/mode_fixture.h"
#include "simulation/testing/spell_fakes.h"

namespace trelk::modes::testing {

// Every boss spawns goblins of level template "goblin-1" with behaviour "npc".
gameconfig::behaviours::BossSamsaBehaviourTemplate SpellCaster();
gameconfig::behaviours::BossArcherBehaviourTemplate Archer();
gameconfig::behaviours::BossNinjaCatBehaviourTemplate NinjaCat();
gameconfig::behaviours::BossTavikBehaviourTemplate Lightning();

// The chains of player 8 other than the boss.
size_t Minions(const ModeBattle& b);

class BossesTest : public ::testing::Test {
 protected:
  BossesTest();
  ~BossesTest() override;

  ModeBattle b;
  simulation::testing::RecordingSpellCaster* caster = nullptr;
  std::vector<int32_t> castTicks;
};

}  // namespace trelk::modes::testing
