// The computer-controlled battle's trees, its path request counts and its
// harness script; the battle class itself is in npc_battle.cpp.
#include "ai/testing/npc_battle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ai/behaviour_nodes.h"
#include "ai/leaves.h"
#include "gameconfig/editor_points.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/hero_service.h"
#include "simulation/loot_service.h"
#include "simulation/trelk_service.h"

namespace trelk::ai::testing {

namespace {

namespace bt = gameconfig::behaviours;
using common::LongPosition;
using model::Direction;
using TemplatePtr = protobuf::Poly<gameconfig::BehaviourTemplate>;

// Wraps a concrete template in the polymorphic holder. Passing a named template copies it, so the
// local one can still be used afterwards.
template <class T>
TemplatePtr P(T t) {
  return TemplatePtr(std::move(t));
}

// Runs its children in order whatever they answer; an error from one ends the round.
TemplatePtr Always(std::vector<TemplatePtr> children) {
  bt::SequencialAlwaysBehaviour s;
  s.behaviour = std::move(children);
  return P(std::move(s));
}

// Tries children in order of priority, moving on when one fails or raises an error, and resumes at
// a child that answered running.
TemplatePtr FirstOf(std::vector<TemplatePtr> children) {
  bt::SelectionBehaviour s;
  s.behaviour = std::move(children);
  return P(std::move(s));
}

}  // namespace

// The path choice is nested in a selection, so an error while looking for an enemy falls through
// to a random path instead of cutting off the NPC action that follows.
TemplatePtr HunterTree() {
  bt::FindPathToEnemyActionTemplate enemy;
  enemy.distanceToEnemy = 1500;
  return Always({FirstOf({P(enemy), P(bt::FindRandomPathActionTemplate())}),
                 P(bt::MobaNpcActionTemplate())});
}

// A random path is the fallback for ticks in which the tower attack fails.
TemplatePtr PatrolTree() {
  return FirstOf({P(bt::AttackEnemyTowerActionTemplate()), P(bt::FindRandomPathActionTemplate())});
}

// Order is priority: evading an enemy comes before strolling, and moving away comes last.
TemplatePtr WandererTree() {
  bt::AvoidEnemyActionTemplate avoid;
  avoid.distanceToEnemy = 2500;
  bt::WalkRandomly walk;
  walk.intervalToChangeDiraction = 60;
  bt::MoveAwayActionTemplate away;
  away.distance = 3000;
  return FirstOf({P(avoid), Always({P(walk), P(bt::StationaryActionTemplate())}), P(away)});
}

// The dash is tried whatever the simulator leaf answers, since the sequence does not stop at a
// failure.
TemplatePtr SimulatedPlayerTree() {
  bt::DashActionTemplate dash;
  dash.spellTemplateId = "bunny-spell";
  return Always({P(bt::PlayerSimulatorActionTemplate()), P(dash)});
}

// Builds the runtime tree and moves it into the hero. emplace replaces the whole behaviour state,
// so path progress from an earlier tree is dropped too. Ownership passes from made to the hero's
// holder; the release keeps two owners from deleting one node.
void GiveTree(model::HeroTO& hero, const TemplatePtr& root) {
  std::unique_ptr<protobuf::IPolyMessage> made = root->CreateBehaviourTO();
  auto* node = dynamic_cast<model::BehaviourTO*>(made.get());
  made.release();
  hero.behaviourState.emplace().behaviour.reset(std::unique_ptr<model::BehaviourTO>(node));
}

// A tick differing from the last one counted starts again at zero. Requests at ticks 5, 5, 6 and
// then 5 again after a rollback leave byTick[5] at 1, while requests, which is never reset, stands
// at 4.
void PathCounts::Count(int32_t tick) {
  ++requests;
  if (tick != lastTick) byTick[tick] = 0;
  lastTick = tick;
  ++byTick[tick];
}

// Gives 0 when nothing has been counted.
int64_t PathCounts::MaxInATick() const {
  int64_t most = 0;
  for (const auto& [tick, n] : byTick) most = std::max(most, n);
  return most;
}

namespace {

// Notes each request under the battle's current tick, then passes it on unchanged to the A*
// planner. The counts are shared, so the caller can read them while the factory owns the planner.
class TickCountingPlanner final : public simulation::PathfindingService {
 public:
  explicit TickCountingPlanner(std::shared_ptr<PathCounts> counts) : counts_(std::move(counts)) {}
  void RequestPath(std::vector<LongPosition>& pathPoints, model::BattleProcessContext& context,
                   const LongPosition& from, const LongPosition& to, int64_t boundingRadius,
                   bool haveNoCurrentPath) override {
    counts_->Count(context.GetProgress().tickNum);
    inner_.RequestPath(pathPoints, context, from, to, boundingRadius, haveNoCurrentPath);
  }
  void OnStateRestored() override {
    // Forgetting the last tick matters when a restore returns to that very tick: without it, the
    // second run's requests would be added to those of the first.
    counts_->lastTick = -1;
    inner_.OnStateRestored();
  }

 private:
  std::shared_ptr<PathCounts> counts_;
  simulation::AStarPathFindingService inner_;
};

}  // namespace

void CountPathRequests(BattleRepositoryFactory& f, std::shared_ptr<PathCounts> counts) {
  // The new planner goes in first because the chain service is built from it, and the NPC service
  // in turn is given a raw pointer to that chain service. Changing this order would tie a service
  // to an object that is then replaced.
  f.pathfindingService = std::make_unique<TickCountingPlanner>(std::move(counts));
  f.trelkService = std::make_unique<simulation::BattleTrelkService>(
      *f.battleConfigHandler, *f.battleInitSettingsHelper,
      static_cast<simulation::BattleHeroService&>(*f.heroService), *f.battleModelHelper,
      *f.directionService, *f.pathfindingService);
  f.npcService = std::make_shared<simulation::NPCService>(
      *f.battleConfigHandler, static_cast<simulation::BattleTrelkService*>(f.trelkService.get()),
      f.randomNumberGenerator.get(), f.lootService.get());
}

namespace {

// The walled map with three spawn points a side.
gameconfig::MapTemplate WalledForSix() {
  // Takes the walls from one fixture map and the spawn points from another. The player count is
  // copied along with the spawns so that the two agree.
  gameconfig::MapTemplate map = simulation::testing::WalledMap("walled6");
  const gameconfig::MapTemplate six = simulation::testing::OpenMap("walled6", 3);
  const std::string spawns(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::PlayerSpawn));
  map.elements.Set(spawns, *six.elements.Find(spawns));
  map.playerCount = six.playerCount;
  return map;
}

}  // namespace

simulation::testing::BattleScript ComputerControlledScript(int32_t ticks,
                                                           std::shared_ptr<PathCounts> counts) {
  simulation::testing::ScriptBuilder b;
  gameconfig::MapTemplate map = WalledForSix();
  // Keeps the battle from running out before the script does: with 600 ticks, a map lasting 500 is
  // stretched to 700, while one lasting 900 is left alone.
  map.battleDurationInTicks = std::max(map.battleDurationInTicks, ticks + 100);
  b.Seed(20261228).Map(std::move(map)).Ticks(ticks);
  for (int32_t p = 1; p <= 6; ++p) {
    b.Player(simulation::testing::Participant("p" + std::to_string(p), p <= 3 ? 1 : 2,
                                              {"bunny", "knight"}));
  }
  // Mapped players 1, 3, 4 lead NPC chains; 2, 5, 6 are simulated players.
  b.SetUp([](model::BattleTO& battle) {
    const TreeTemplate trees[] = {HunterTree(),  SimulatedPlayerTree(), PatrolTree(),
                                  WandererTree(), SimulatedPlayerTree(), SimulatedPlayerTree()};
    // Chains are matched by mapped player rather than by their place in the list, and the range
    // check keeps p - 1 inside the six trees.
    for (model::TrelkTO& t : battle.progress->trelks) {
      const int32_t p = t.mappedPlayerId;
      if (!t.hero || p < 1 || p > 6) continue;
      GiveTree(*t.hero, trees[p - 1]);
      t.hero->nextSpellAvailableTick = 0;
      t.isStopped = false;
      if (p == 1 || p == 3 || p == 4) {
        t.isNpcTrelk = true;
      } else if (auto* player = battle.progress->playerProgress.Find(p)) {
        player->isSimulated = true;
      }
    }
  });
  // Without counts the factory keeps its own services. The lambda holds a share of the counts, so
  // they live as long as the script's factory step does.
  if (counts) b.Factory([counts](BattleRepositoryFactory& f) { CountPathRequests(f, counts); });
  // The simulated players' people now and then take over for a turn, so
  // late arrivals roll the NPCs back too.
  b.RandomTurns(3, 10, 25, {2, 5, 6});
  return b.Build();
}

}  // namespace trelk::ai::testing
