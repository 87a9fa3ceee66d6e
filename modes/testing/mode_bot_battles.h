// The battles of the mode bots over the real tick loop, for the harness
// tests and the benchmarks: four chains led by one mode's bot, two a side,
// on that mode's map.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gameconfig/behaviour_templates.h"
#include "gameconfig/map_templates.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::modes::testing {

struct ModeBotCase {
  const char* name;
  std::function<gameconfig::MapTemplate()> map;
  std::function<std::shared_ptr<gameconfig::BehaviourTemplate>()> bot;
};

// The seven bots, each tuned as a person might.
const std::vector<ModeBotCase>& ModeBotCases();

// Players 1 and 3 also send turns of their own now and then (a person
// taking over), so late arrivals roll the bots back.
simulation::testing::BattleScript ModeBotScript(const ModeBotCase& mode, int32_t ticks);

}  // namespace trelk::modes::testing
