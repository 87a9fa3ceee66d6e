/*
 * Sets up and steps a small battle in which six chains are driven by behaviour trees or by the
 * player simulator. The constructor fills a rules fixture with players, chains, trees and towers,
 * and replaces its chain and NPC services so that path requests go through the counting planner.
 * Each tick rebuilds the hero collision world, runs the NPC trees, moves the heads and then lets
 * the simulated players act. All battle state lives in rules.progress, which is what gets written
 * to bytes and restored; the request counts stay outside it.
 */
#include "ai/testing/npc_battle.h"

#include <algorithm>
#include <utility>

#include "ai/behaviour_runtime.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "simulation/hero_service.h"
#include "simulation/loot_service.h"
#include "simulation/trelk_service.h"
#include "wiring/client_types.h"

namespace trelk::ai::testing {

namespace {

using common::LongPosition;
using model::Direction;

// A tower is an ordinary hero record with a position and an owner but no chain, which is why it is
// kept in progress.towers.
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

NpcBattle::NpcBattle(int32_t durationInTicks)
    : rules(simulation::testing::WalledMap()), duration(durationInTicks) {
  wiring::RegisterClientTypes();
  auto& f = rules.factory;
  // The chain service is built on this battle's own planner. The planner member is declared before
  // rules, so it is constructed earlier and destroyed later than the services that use it.
  f.trelkService = std::make_unique<simulation::BattleTrelkService>(
      *f.battleConfigHandler, *f.battleInitSettingsHelper,
      static_cast<simulation::BattleHeroService&>(*f.heroService), *f.battleModelHelper,
      *f.directionService, planner);
  // Built after the chain service because it receives a raw pointer to it; replacing one means
  // rebuilding the other. The reactor below depends on the same service.
  f.npcService = std::make_shared<simulation::NPCService>(
      *f.battleConfigHandler, static_cast<simulation::BattleTrelkService*>(f.trelkService.get()),
      f.randomNumberGenerator.get(), f.lootService.get());
  npcReactor = std::make_unique<simulation::NPCReActor>(*f.trelkService);
  localReactor = std::make_unique<simulation::LocalSimulatorReActor>(*f.battleModelHelper);

  // Indexed by player number less one: players 1 to 3 start on the left facing east, 4 to 6 on the
  // right facing west.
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
  const TreeTemplate trees[] = {HunterTree(), SimulatedPlayerTree(), PatrolTree(),
                                WandererTree(), SimulatedPlayerTree(), SimulatedPlayerTree()};
  for (int32_t i = 0; i < 6; ++i) {
    // Relies on the chains standing in the order they were added, so that index 0 is player 1's
    // chain and takes the hunter tree.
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
  // Towers stay put, so they enter the non-movable world once, here. They also join the hero
  // world, but that one is cleared every tick and refilled by RebuildHeroWorld.
  for (const model::HeroTO& tower : rules.progress.towers) {
    rules.nonMovable->Add<simulation::TowerNGCollidable>(tower.heroId, *tower.position, 500);
  }
  // The seed has to be in the state before the generator is re-seeded from that state.
  rules.progress.randomSeed = 20261228;
  f.randomNumberGenerator->ReseedAndReplay(rules.progress);
}

// Chains without a hero are left out, so nothing can collide with them this tick.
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
  // Must come before the trees run, so that they see the heroes where the last tick left them.
  RebuildHeroWorld();
  model::BattleProcessContext& context = rules.Context();
  const int64_t halfW = 9500;
  const int64_t halfH = 5500;
  for (size_t i = 0; i < progress.trelks.size(); ++i) {
    if (!progress.trelks[i].hero || progress.trelks[i].respawnTick >= 1) continue;
    if (progress.trelks[i].isNpcTrelk) BehaveNpcTrelk(context, progress.trelks[i], *npcReactor);
    // The chain is fetched by index again and its hero tested again, so nothing is assumed to have
    // survived the tree's actions.
    model::TrelkTO& t = progress.trelks[i];
    if (!t.hero) continue;
    chains.FollowScheduledPath(t);
    if (t.isStopped) continue;
    const LongPosition next = chains.MoveHeadCopy(t, progress.tickNum);
    // The collision step is not part of this battle: the map's edge turns a chain back.
    if (std::abs(next.x) > halfW || std::abs(next.y) > halfH) {
      // The head keeps its old position for this tick, as the new one is not stored. A next.x of
      // 9501 turns the chain, 9500 does not. Clearing the path keeps it from being led straight
      // back over the edge.
      chains.TurnOppositeDirection(t);
      t.pathPoints.clear();
      continue;
    }
    t.trelkPosition = next;
    chains.UpdateHeroesPosition(t, progress.tickNum);
  }
  // Runs after the loop, so simulated players decide on the positions all chains have reached this
  // tick.
  rules.factory.playerSimulator->SimulateTick(context, *localReactor);
  // Covers requests from both the trees and the simulator: a counter going from 40 to 47 makes
  // this tick's figure 7.
  maxRequestsInATick = std::max(maxRequestsInATick, planner.requests - before);
  progress.tickNum = progress.tickNum + 1;
}

protobuf::Bytes NpcBattle::StateBytes() const {
  return protobuf::MessageWriter::ToBytes(rules.progress);
}

// The state goes in first because the generator is re-seeded from it. Request totals and the
// per-tick maximum are not rolled back; they go on counting across a restore.
void NpcBattle::Restore(const model::BattleOngoingTO& snapshot) {
  rules.progress = snapshot;
  rules.factory.randomNumberGenerator->ReseedAndReplay(rules.progress);
  rules.factory.OnStateRestored();
}

}  // namespace trelk::ai::testing
