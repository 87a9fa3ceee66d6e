// A battle with one NPC chain whose hero carries a behaviour state, scripted
// leaves and conditions, and a reactor that records nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

#include "ai/behaviour_conditions.h"
#include "ai/behaviour_nodes.h"
#include "ai/behaviour_runtime.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/random_number_generator.h"
#include "simulation/testing/battle_fixture.h"
#include "ai/testing/null_reactor.h"

namespace trelk::ai::testing {

using model::BehaviourReturnCode;
namespace bt = gameconfig::behaviours;

inline constexpr int32_t kThrow = 3;

// Answers its script in order (the last entry repeats); kThrow raises.
class ScriptLeaf : public protobuf::PolyMessage<ScriptLeaf, model::BehaviourTO> {
 public:
  std::vector<int32_t> script;
  int32_t calls = 0;
  PB_FIELDS(PB_FIELD(100, script), PB_FIELD(101, calls))

  BehaviourReturnCode Behave(model::BehaviourContext&, model::ReActor&) override;
};

// 0 false, 1 true, kThrow raises.
class ScriptCondition : public protobuf::PolyMessage<ScriptCondition, model::BehaviourConditionTO> {
 public:
  int32_t answer = 1;
  int32_t calls = 0;
  PB_FIELDS(PB_FIELD(100, answer), PB_FIELD(101, calls))

  bool ConditionIsMet(model::BehaviourContext&) override;
};

protobuf::Poly<model::BehaviourTO> Leaf(std::vector<int32_t> script);
protobuf::Poly<model::BehaviourConditionTO> Cond(int32_t answer);

// Every composite and decorator over leaves that need no battle around them.
protobuf::Poly<gameconfig::BehaviourTemplate> EveryComposite();
// `depth` nodes: inverters over a target-reached probe.
protobuf::Poly<model::BehaviourTO> Nested(int depth);

inline const ScriptLeaf& AsLeaf(const protobuf::Poly<model::BehaviourTO>& p) {
  return *p.As<ScriptLeaf>();
}

// A hero with an empty state on chain 1 of player 1, at the origin.
class TreeFixture {
 public:
  TreeFixture();
  ~TreeFixture();
  TreeFixture(const TreeFixture&) = delete;
  TreeFixture& operator=(const TreeFixture&) = delete;

  static model::BattlePlayerOngoingTO PlayerProgress(int32_t player, int32_t team);

  model::TrelkTO& Self() { return battle.progress.trelks.front(); }
  model::HeroTO& Hero() { return *Self().hero; }
  model::BehaviourStateTO& State() { return *Hero().behaviourState; }

  // A context over the current progress (the chain list must not grow after).
  model::BehaviourContext& Context();

  BehaviourReturnCode Tick(model::BehaviourTO& node);

  static constexpr int32_t kSeed = 1234;
  simulation::testing::BattleFixture battle;
  NullReActor reactor;
  std::optional<model::BehaviourContext> context;
};

}  // namespace trelk::ai::testing

PB_EXTERN_POLY(trelk::ai::testing::ScriptCondition);
PB_EXTERN_POLY(trelk::ai::testing::ScriptLeaf);
