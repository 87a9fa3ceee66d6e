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
#include "wiring/client_types.h"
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

  BehaviourReturnCode Behave(model::BehaviourContext&, model::ReActor&) override {
    int32_t c =
        script.empty() ? 1 : script[std::min(static_cast<size_t>(calls), script.size() - 1)];
    ++calls;
    if (c == kThrow) throw model::BehaviourError("scripted");
    return static_cast<BehaviourReturnCode>(c);
  }
};

// 0 false, 1 true, kThrow raises.
class ScriptCondition : public protobuf::PolyMessage<ScriptCondition, model::BehaviourConditionTO> {
 public:
  int32_t answer = 1;
  int32_t calls = 0;
  PB_FIELDS(PB_FIELD(100, answer), PB_FIELD(101, calls))

  bool ConditionIsMet(model::BehaviourContext&) override {
    ++calls;
    if (answer == kThrow) throw model::BehaviourError("scripted");
    return answer == 1;
  }
};


inline protobuf::Poly<model::BehaviourTO> Leaf(std::vector<int32_t> script) {
  ScriptLeaf l;
  l.script = std::move(script);
  return protobuf::Poly<model::BehaviourTO>(std::move(l));
}

inline protobuf::Poly<model::BehaviourConditionTO> Cond(int32_t answer) {
  ScriptCondition c;
  c.answer = answer;
  return protobuf::Poly<model::BehaviourConditionTO>(std::move(c));
}

inline const ScriptLeaf& AsLeaf(const protobuf::Poly<model::BehaviourTO>& p) {
  return *p.As<ScriptLeaf>();
}

// A hero with an empty state on chain 1 of player 1, at the origin.
class TreeFixture {
 public:
  TreeFixture() {
    wiring::RegisterClientTypes();
    battle.SetTeam(1, 1);
    battle.SetTeam(2, 2);
    battle.progress.playerProgress.Set(1, PlayerProgress(1, 1));
    battle.progress.playerProgress.Set(2, PlayerProgress(2, 2));
    model::TrelkTO& t = battle.AddChain(1, 1, common::LongPosition(0, 0));
    t.isNpcTrelk = true;
    t.hero->stats.emplace().health = 100;
    t.hero->behaviourState.emplace();
    battle.progress.randomSeed = kSeed;
    battle.factory.randomNumberGenerator =
        std::make_unique<simulation::RandomNumberGenerator>(kSeed);
  }

  static model::BattlePlayerOngoingTO PlayerProgress(int32_t player, int32_t team) {
    model::BattlePlayerOngoingTO p;
    p.mappedPlayerId = player;
    p.teamId = team;
    return p;
  }

  model::TrelkTO& Self() { return battle.progress.trelks.front(); }
  model::HeroTO& Hero() { return *Self().hero; }
  model::BehaviourStateTO& State() { return *Hero().behaviourState; }

  // A context over the current progress (the chain list must not grow after).
  model::BehaviourContext& Context() {
    context.emplace(battle.Context(), Self(), common::LongPosition(0, 0), Hero());
    return *context;
  }

  BehaviourReturnCode Tick(model::BehaviourTO& node) { return node.Behave(Context(), reactor); }

  static constexpr int32_t kSeed = 1234;
  simulation::testing::BattleFixture battle;
  NullReActor reactor;
  std::optional<model::BehaviourContext> context;
};

}  // namespace trelk::ai::testing

PB_EXTERN_POLY(trelk::ai::testing::ScriptCondition);
PB_EXTERN_POLY(trelk::ai::testing::ScriptLeaf);
