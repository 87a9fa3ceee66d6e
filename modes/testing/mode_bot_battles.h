// The battles of the mode bots over the real tick loop, for the harness
// tests and the benchmarks: four chains led by one mode's bot, two a side,
// on that mode's map.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "gameconfig/behaviour_templates.h"
#include "gameconfig/map_templates.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::modes::testing {

// Settings a person might tune a bot with; every field a template has.
template <class T>
T Tuned() {
  T t;
  if constexpr (requires { t.chanceToStopOnSpell; }) {
    t.chanceToStopOnSpell = 30;
    t.minSpellStopDuration = 5;
    t.maxSpellStopDuration = 20;
    t.chanceToStopOnAttack = 30;
    t.minAttackStopDuration = 5;
    t.maxAttackStopDuration = 20;
    t.distanceToCastSpellAgainstEnemy = 6000;
    t.healthPercentageToCastHealSpell = 40;
    t.chanceToCastSpellIncorrectly = 10;
    t.ticksBetweenPotentialSpellMisfires = 40;
    t.enRouteItemsDistance = 2000;
    t.percentageChanceToChooseWrongStage = 25;
    t.distanceAroundTrelksToConsiderForTeamScores = 5000;
    t.distanceToSearchWhenHiding = 4000;
  }
  if constexpr (requires { t.initialStageLengthTicks; }) {
    t.initialStageLengthTicks = 30;
    t.distanceFromEdgeConsideredBlocking = 1500;
    t.distanceEnemyTrelksConsideredBlocking = 4000;
    t.runFromEnemiesDistance = 4000;
  }
  t.minTicksBetweenChangePath = 20;
  t.minDistanceToPathEnd = 1000;
  t.gapToEnemyMelee = 800;
  t.gapToEnemyRange = 3000;
  t.minTicksBetweenStageChanges = 45;
  return t;
}

struct ModeBotCase {
  const char* name;
  std::function<gameconfig::MapTemplate()> map;
  std::function<std::shared_ptr<gameconfig::BehaviourTemplate>()> bot;

  friend void PrintTo(const ModeBotCase& mode, std::ostream* os) { *os << mode.name; }
};

// The seven bots, each tuned as a person might.
const std::vector<ModeBotCase>& ModeBotCases();

// Players 1 and 3 also send turns of their own now and then (a person
// taking over), so late arrivals roll the bots back.
simulation::testing::BattleScript ModeBotScript(const ModeBotCase& mode, int32_t ticks);

}  // namespace trelk::modes::testing
