// A battle of six computer-controlled chains on the fixture's walled map,
// for tests and benchmarks: three NPC chains hunting, patrolling and
// wandering, three simulated players, and the NPC-facing steps of a tick
// (trees, head moves, simulated players, spawning). The path planner is the
// real A* one, counted per tick.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/protobuf/message.h"
#include "model/battle_state.h"
#include "simulation/local_simulator.h"
#include "simulation/npc_service.h"
#include "simulation/path_finding.h"
#include "simulation/repository_factory.h"
#include "gameconfig/behaviour_templates.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::ai::testing {

// Counts the requests it hands on.
class CountingPlanner final : public simulation::PathfindingService {
 public:
  void RequestPath(std::vector<common::LongPosition>& pathPoints, model::BattleProcessContext& context,
                   const common::LongPosition& from, const common::LongPosition& to,
                   int64_t boundingRadius, bool haveNoCurrentPath) override {
    ++requests;
    const auto start = std::chrono::steady_clock::now();
    inner.RequestPath(pathPoints, context, from, to, boundingRadius, haveNoCurrentPath);
    nanos += std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now() - start)
                 .count();
  }
  void OnStateRestored() override { inner.OnStateRestored(); }
  simulation::AStarPathFindingService inner;
  int64_t requests = 0;
  // Time spent planning, for the benchmark's breakdown.
  int64_t nanos = 0;
};

// The path requests of a battle's runs, by tick; a tick simulated again
// counts its last run.
struct PathCounts {
  void Count(int32_t tick);
  int64_t MaxInATick() const;
  int64_t requests = 0;
  std::map<int32_t, int64_t> byTick;
  int32_t lastTick = -1;
};

// Puts a planner that counts into `counts` in the factory's path slot, with
// chain and NPC rules over it; for a factory no tick loop has taken yet.
void CountPathRequests(BattleRepositoryFactory& factory, std::shared_ptr<PathCounts> counts);

// The trees of the battle below: an NPC hunting, patrolling or wandering, and
// a simulated player that dashes.
using TreeTemplate = protobuf::Poly<gameconfig::BehaviourTemplate>;
TreeTemplate HunterTree();
TreeTemplate PatrolTree();
TreeTemplate WandererTree();
TreeTemplate SimulatedPlayerTree();
void GiveTree(model::HeroTO& hero, const TreeTemplate& root);

// The same six chains over the real tick loop, in a harness script on the
// walled map with three spawn points a side: mapped players 1, 3, 4 lead NPC
// chains, 2, 5, 6 are simulated players who now and then turn by hand. With
// `counts`, the path planner counts into it.
simulation::testing::BattleScript ComputerControlledScript(int32_t ticks,
                                                           std::shared_ptr<PathCounts> counts);

class NpcBattle {
 public:
  explicit NpcBattle(int32_t durationInTicks);

  // One tick of the NPC-facing steps; the tick number advances at its end.
  void Tick();
  bool Ended() const { return rules.progress.tickNum >= duration; }
  // The state written as bytes (what snapshots and recordings carry).
  protobuf::Bytes StateBytes() const;
  // Puts a copied state back and re-seeds the generator as a rollback does.
  void Restore(const model::BattleOngoingTO& snapshot);

  int64_t PathRequests() const { return planner.requests; }
  int64_t MaxPathRequestsInATick() const { return maxRequestsInATick; }

  CountingPlanner planner;
  simulation::testing::RulesFixture rules;
  std::unique_ptr<simulation::NPCReActor> npcReactor;
  std::unique_ptr<simulation::LocalSimulatorReActor> localReactor;

 private:
  void RebuildHeroWorld();
  int32_t duration;
  int64_t maxRequestsInATick = 0;
};

}  // namespace trelk::ai::testing
