#include "ai/testing/npc_battle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ai/behaviour_nodes.h"
#include "ai/behaviour_runtime.h"
#include "ai/leaves.h"
#include "gameconfig/editor_points.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "simulation/hero_service.h"
#include "simulation/loot_service.h"
#include "simulation/trelk_service.h"
#include "wiring/client_types.h"

namespace trelk::ai::testing {

namespace {

namespace bt = gameconfig::behaviours;
using common::LongPosition;
using model::Direction;
using TemplatePtr = protobuf::Poly<gameconfig::BehaviourTemplate>;

template <class T>
TemplatePtr P(T t) {
  return TemplatePtr(std::move(t));
}

TemplatePtr Always(std::vector<TemplatePtr> children) {
  bt::SequencialAlwaysBehaviour s;
  s.behaviour = std::move(children);
  return P(std::move(s));
}

TemplatePtr FirstOf(std::vector<TemplatePtr> children) {
  bt::SelectionBehaviour s;
  s.behaviour = std::move(children);
  return P(std::move(s));
}

}  // namespace

TemplatePtr HunterTree() {
  bt::FindPathToEnemyActionTemplate enemy;
  enemy.distanceToEnemy = 1500;
  return Always({FirstOf({P(enemy), P(bt::FindRandomPathActionTemplate())}),
                 P(bt::MobaNpcActionTemplate())});
}

TemplatePtr PatrolTree() {
  return FirstOf({P(bt::AttackEnemyTowerActionTemplate()), P(bt::FindRandomPathActionTemplate())});
}

TemplatePtr WandererTree() {
  bt::AvoidEnemyActionTemplate avoid;
  avoid.distanceToEnemy = 2500;
  bt::WalkRandomly walk;
  walk.intervalToChangeDiraction = 60;
  bt::MoveAwayActionTemplate away;
  away.distance = 3000;
  return FirstOf({P(avoid), Always({P(walk), P(bt::StationaryActionTemplate())}), P(away)});
}

TemplatePtr SimulatedPlayerTree() {
  bt::DashActionTemplate dash;
  dash.spellTemplateId = "bunny-spell";
  return Always({P(bt::PlayerSimulatorActionTemplate()), P(dash)});
}

void GiveTree(model::HeroTO& hero, const TemplatePtr& root) {
  std::unique_ptr<protobuf::IPolyMessage> made = root->CreateBehaviourTO();
  auto* node = dynamic_cast<model::BehaviourTO*>(made.get());
  made.release();
  hero.behaviourState.emplace().behaviour.reset(std::unique_ptr<model::BehaviourTO>(node));
}

namespace {

model::HeroTO Tower(int32_t heroId, int32_t player, LongPosition at, Direction facing) {
  model::HeroTO tower;
  tower.heroId = heroId;
  tower.mappedPlayerId = player;
  tower.templateId = "tower";
  tower.hp = 1000;
  tower.position = at;
  tower.direction = facing;
  return tower;
}

}  // namespace

void PathCounts::Count(int32_t tick) {
  ++requests;
  if (tick != lastTick) byTick[tick] = 0;
  lastTick = tick;
  ++byTick[tick];
}

int64_t PathCounts::MaxInATick() const {
  int64_t most = 0;
  for (const auto& [tick, n] : byTick) most = std::max(most, n);
  return most;
}

namespace {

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
    counts_->lastTick = -1;
    inner_.OnStateRestored();
  }

 private:
  std::shared_ptr<PathCounts> counts_;
  simulation::AStarPathFindingService inner_;
};

}  // namespace

void CountPathRequests(BattleRepositoryFactory& f, std::shared_ptr<PathCounts> counts) {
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
  if (counts) b.Factory([counts](BattleRepositoryFactory& f) { CountPathRequests(f, counts); });
  // The simulated players' people now and then take over for a turn, so
  // late arrivals roll the NPCs back too.
  b.RandomTurns(3, 10, 25, {2, 5, 6});
  return b.Build();
}

NpcBattle::NpcBattle(int32_t durationInTicks)
    : rules(simulation::testing::WalledMap()), duration(durationInTicks) {
  wiring::RegisterClientTypes();
  auto& f = rules.factory;
  f.trelkService = std::make_unique<simulation::BattleTrelkService>(
      *f.battleConfigHandler, *f.battleInitSettingsHelper,
      static_cast<simulation::BattleHeroService&>(*f.heroService), *f.battleModelHelper,
      *f.directionService, planner);
  f.npcService = std::make_shared<simulation::NPCService>(
      *f.battleConfigHandler, static_cast<simulation::BattleTrelkService*>(f.trelkService.get()),
      f.randomNumberGenerator.get(), f.lootService.get());
  npcReactor = std::make_unique<simulation::NPCReActor>(*f.trelkService);
  localReactor = std::make_unique<simulation::LocalSimulatorReActor>(*f.battleModelHelper);

  const LongPosition starts[] = {LongPosition(-8000, -4000), LongPosition(-8000, 0),
                                 LongPosition(-8000, 4000),  LongPosition(8000, -4000),
                                 LongPosition(8000, 0),      LongPosition(8000, 4000)};
  for (int32_t player = 1; player <= 6; ++player) {
    rules.AddPlayer(player, player <= 3 ? 1 : 2, {"bunny"});
  }
  for (int32_t player = 1; player <= 6; ++player) {
    rules.AddChain(player, starts[player - 1], player <= 3 ? Direction::E : Direction::W);
  }
  // Chains 1, 3, 4 are NPC chains; 2, 5, 6 simulated players.
  const TemplatePtr trees[] = {HunterTree(), SimulatedPlayerTree(), PatrolTree(),
                               WandererTree(), SimulatedPlayerTree(), SimulatedPlayerTree()};
  for (int32_t i = 0; i < 6; ++i) {
    model::TrelkTO& t = rules.progress.trelks[static_cast<size_t>(i)];
    GiveTree(*t.hero, trees[i]);
    t.hero->nextSpellAvailableTick = 0;
    if (i == 0 || i == 2 || i == 3) {
      t.isNpcTrelk = true;
    } else {
      rules.progress.playerProgress.Find(t.mappedPlayerId)->isSimulated = true;
    }
  }
  rules.progress.towers.push_back(Tower(900, 1, LongPosition(-5000, -3000), Direction::E));
  rules.progress.towers.push_back(Tower(901, 4, LongPosition(5000, -3000), Direction::W));
  for (const model::HeroTO& tower : rules.progress.towers) {
    rules.nonMovable->Add<simulation::TowerNGCollidable>(tower.heroId, *tower.position, 500);
  }
  rules.progress.randomSeed = 20261228;
  f.randomNumberGenerator->ReseedAndReplay(rules.progress);
}

void NpcBattle::RebuildHeroWorld() {
  rules.heroes->Clear();
  for (model::TrelkTO& t : rules.progress.trelks) {
    if (t.hero) rules.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
  }
  for (const model::HeroTO& tower : rules.progress.towers) {
    rules.heroes->Add<simulation::TowerNGCollidable>(tower.heroId, *tower.position, 500);
  }
}

void NpcBattle::Tick() {
  model::BattleOngoingTO& progress = rules.progress;
  auto& chains = static_cast<simulation::BattleTrelkService&>(*rules.factory.trelkService);
  const int64_t before = planner.requests;
  RebuildHeroWorld();
  model::BattleProcessContext& context = rules.Context();
  const int64_t halfW = 9500;
  const int64_t halfH = 5500;
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    if (!progress.trelks[i].hero || progress.trelks[i].respawnTick >= 1) continue;
    if (progress.trelks[i].isNpcTrelk) BehaveNpcTrelk(context, progress.trelks[i], *npcReactor);
    model::TrelkTO& t = progress.trelks[i];
    if (!t.hero) continue;
    chains.FollowScheduledPath(t);
    if (t.isStopped) continue;
    const LongPosition next = chains.MoveHeadCopy(t, progress.tickNum);
    // The collision step is not part of this battle: the map's edge turns a chain back.
    if (std::abs(next.x) > halfW || std::abs(next.y) > halfH) {
      chains.TurnOppositeDirection(t);
      t.pathPoints.clear();
      continue;
    }
    t.trelkPosition = next;
    chains.UpdateHeroesPosition(t, progress.tickNum);
  }
  rules.factory.playerSimulator->SimulateTick(context, *localReactor);
  maxRequestsInATick = std::max(maxRequestsInATick, planner.requests - before);
  progress.tickNum = progress.tickNum + 1;
}

protobuf::Bytes NpcBattle::StateBytes() const {
  return protobuf::MessageWriter::ToBytes(rules.progress);
}

void NpcBattle::Restore(const model::BattleOngoingTO& snapshot) {
  rules.progress = snapshot;
  rules.factory.randomNumberGenerator->ReseedAndReplay(rules.progress);
  rules.factory.OnStateRestored();
}

}  // namespace trelk::ai::testing
