#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simulation/testing/battle_fixture.h"
#include "simulation/tick_loop.h"
#include "simulation/view_events.h"

namespace trelk::simulation {
namespace {

// A spell shows its cast in the tick its count-down equals its duration,
// which its template and its stats at the spell's level give.
void AddPulse(gameconfig::GameConfig& config, int32_t templateTicks, int32_t level1Ticks,
              int32_t level2Ticks) {
  gameconfig::UnknownSpellTemplate pulse;
  pulse.id = "pulse";
  pulse.durationTicks = templateTicks;
  config.spells.Set("pulse", pulse);
  for (const auto& [level, ticks] : {std::pair{1, level1Ticks}, std::pair{2, level2Ticks}}) {
    gameconfig::UnknownSpellStats stats;
    stats.id = "pulse-" + std::to_string(level);
    stats.level = level;
    stats.durationTicks = ticks;
    config.spellLevels.Set(*stats.id, stats);
  }
}

// Whether a pulse at `level` with `remaining` ticks shows its cast this tick.
bool ShowsCast(testing::RulesFixture& f, BattleLogicService& logic, int32_t level,
               int32_t remaining) {
  f.progress.activeSpells.clear();
  model::spells::UnknownSpellTO pulse;
  pulse.templateId = "pulse";
  pulse.spellLevel = level;
  pulse.remainingTicks = remaining;
  f.progress.activeSpells.emplace_back(pulse);
  f.events.Clear();
  logic.TickSpells(f.Context());
  return f.events.CountOf<HeroCastSpellEvent>() == 1;
}

TEST(SpellPass, EachTickReadsTheTemplateAndStatsOfTheSpellsIdAndLevelInTheConfigurationHeld) {
  testing::RulesFixture f;
  AddPulse(*f.factory.battleConfigHandler->config, 20, 9, 4);
  BattleLogicService logic(f.factory);
  // Level 1 lasts 10 ticks, level 2 five.
  EXPECT_TRUE(ShowsCast(f, logic, 1, 10));
  EXPECT_FALSE(ShowsCast(f, logic, 2, 10));
  EXPECT_TRUE(ShowsCast(f, logic, 2, 5));
  EXPECT_TRUE(ShowsCast(f, logic, 1, 10));

  // Another configuration, where the pulse lasts otherwise.
  std::shared_ptr<gameconfig::GameConfig> other = testing::FixtureConfig();
  AddPulse(*other, 20, 6, 2);
  f.factory.battleConfigHandler->SetConfig(other);
  EXPECT_FALSE(ShowsCast(f, logic, 1, 10));
  EXPECT_TRUE(ShowsCast(f, logic, 1, 7));
  EXPECT_TRUE(ShowsCast(f, logic, 2, 3));

  // The level's stats gone from the same configuration: the template's own
  // duration counts.
  other->spellLevels.Remove(std::string("pulse-1"));
  EXPECT_FALSE(ShowsCast(f, logic, 1, 7));
  EXPECT_TRUE(ShowsCast(f, logic, 1, 21));
}

}  // namespace
}  // namespace trelk::simulation
