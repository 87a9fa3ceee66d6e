// Reads arbitrary bytes as a battle state from outside (a rejoin, a replay),
// builds a battle model over it on the rules fixture's configuration and,
// when the model accepts it, ticks it a few hundred times with the rules,
// one late event forcing a rollback on the way. Nothing may crash: a bad
// state is refused by the read or by the model's state check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "simulation/attacks.h"
#include "simulation/battle_model.h"
#include "simulation/collision_handlers.h"
#include "simulation/direction_service.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/local_simulator.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/trelk_service.h"
#include "wiring/client_types.h"

namespace {

using namespace trelk;
using namespace trelk::simulation;
using model::BattleOngoingTO;

// A few hundred ticks for a battle-sized state; a crowd of records gets
// fewer, so that every input stays within the fuzzer's time limit (a tick
// costs in proportion to the records).
constexpr int32_t kTicks = 300;
constexpr int32_t kMinTicks = 10;
constexpr size_t kRecordTicks = size_t{300} * 32;

int32_t TicksFor(const BattleOngoingTO& p) {
  const size_t records = 1 + p.trelks.size() + p.towers.size() + p.bases.size() +
                         p.projectiles.size() + p.items.size() + p.activeTiles.size() +
                         p.destructableObstacles.size() + p.activeSpells.size() +
                         p.periodicEffects.size() + p.scheduledActions.size();
  return static_cast<int32_t>(std::clamp<size_t>(kRecordTicks / records, kMinTicks, kTicks));
}

// The collision worlds of the state as the initialisation helpers build them.
class StateWorlds final : public CollisionWorldBuilder {
 public:
  explicit StateWorlds(BattleRepositoryFactory& factory_) : factory(&factory_) {}
  std::unique_ptr<CollisionRepository> CreateStaticCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity) override {
    return factory->battleInitializerHelper->CreateStaticCollisionRepository(map, capacity);
  }
  std::unique_ptr<NGCollisionRepository> CreateNonMovableCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler& config, BattleOngoingTO& progress,
      int32_t capacity) override {
    return BattleInitializerHelper::CreateNonMovableCollisionRepository(map, config, progress,
                                                                        capacity);
  }
  std::unique_ptr<NGCollisionRepository> CreateHeroesCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler& config, BattleOngoingTO& progress,
      int32_t capacity) override {
    return BattleInitializerHelper::CreateHeroesCollisionRepository(map, config, progress,
                                                                    capacity);
  }
  std::unique_ptr<NGCollisionRepository> CreateAttackBlockingCollisionRepository(
      const gameconfig::MapTemplate& map, BattleOngoingTO& progress, int32_t capacity) override {
    return BattleInitializerHelper::CreateAttackBlockingCollisionRepository(
        map, *factory->battleConfigHandler, progress, capacity);
  }
  BattleRepositoryFactory* factory;
};

// A tick of the rules this build has, in the tick loop's order: chains
// (behaviour, movement, static collisions, hero colliders), events,
// simulated players' requests, scheduled actions, projectiles, spells,
// tiles, chain collisions and bullets, tower fights, deaths and respawns.
class RulesTick final : public TickRunner {
 public:
  explicit RulesTick(BattleRepositoryFactory& factory_)
      : factory(&factory_), reactor(*factory_.battleModelHelper) {}

  void RunTick(BattleModel& m, BattleOngoingTO& progress, ActionEventQueue& viewEvents) override {
    heroLookup.clear();
    trelkLookup.clear();
    obstacleLookup.clear();
    BattleModelHelper::RepopulateHeroLookup(heroLookup, trelkLookup, progress);
    BattleModelHelper::RepopulateObstaclesLookup(obstacleLookup, progress);
    BattleProcessContext context(*factory, *m.heroesCollisionRepository,
                                 *m.nonMovableCollisionRepository,
                                 *m.attackBlockingCollisionRepository, *m.tickConstants, progress,
                                 viewEvents, heroLookup, trelkLookup, obstacleLookup);
    auto& trelks = static_cast<BattleTrelkService&>(*factory->trelkService);
    const int32_t t = progress.tickNum;

    std::vector<std::string> colliders;
    std::vector<model::TrelkTO> kept;
    kept.reserve(progress.trelks.size());
    for (model::TrelkTO& trelk : progress.trelks) {
      if (!trelk.hero) {
        if (!trelk.IsDestroyable()) kept.push_back(std::move(trelk));
        continue;
      }
      if (trelk.isNpcTrelk) trelks.BehaveNpcTrelk(context, trelk, reactor);
      TickTrelk(context, trelks, trelk, t);
      kept.push_back(std::move(trelk));
    }
    progress.trelks = std::move(kept);
    heroLookup.clear();
    trelkLookup.clear();
    BattleModelHelper::RepopulateHeroLookup(heroLookup, trelkLookup, progress);
    for (model::TrelkTO& trelk : progress.trelks) {
      if (!trelk.hero || trelk.respawnTick != 0 || trelk.hero->hp <= 0) continue;
      const gameconfig::HeroTemplate* ht =
          factory->battleConfigHandler->config->HeroById(trelk.hero->templateId);
      const std::string id = HeroNGCollidable::GetNGItemIdByHeroId(trelk.hero->heroId);
      if (m.heroesCollisionRepository->Find(id) != nullptr) continue;
      m.heroesCollisionRepository->Add<HeroNGCollidable>(*trelk.hero, ht ? ht->boundingRadius : 0);
      colliders.push_back(id);
    }

    if (std::vector<BattleEventPtr>* list = m.EventsAtTick(t)) {
      SortEventsOfTick(*list);
      for (const BattleEventPtr& e : *list) {
        if (e && !e->rejected) e->ApplyEvent(context);
      }
    }
    reactor.Start(context);
    reactor.End(context);
    ApplyScheduledActions(context);
    factory->projectileService->ProcessProjectiles(context);
    for (auto& spell : progress.activeSpells) {
      if (spell) spell->UpdateSpell(context);
    }
    for (auto& tile : progress.activeTiles) {
      if (tile && tile->nextActiveTick <= t) tile->TickTile(context);
    }
    for (model::TrelkTO& trelk : progress.trelks) {
      if (!trelk.hero) continue;
      trelk.hero->IncreaseBullet(t);
      CollidableContext cc(&trelk, context);
      if (std::optional<model::BoundingBoxTO> box = trelks.GetTrelkLeaderBoundingBox(trelk)) {
        m.nonMovableCollisionRepository->ProcessCollisions<CollidableContext*>(
            *box, *factory->allCollisionHandler, &cc, false);
      }
    }
    AttackApproachContext fight(context);
    factory->attackerService->IterateAllAutoAttackers(*factory->attackFightApplier, fight);
    progress.tickNum = common::WrapAdd(t, 1);
    for (const std::string& id : colliders) m.heroesCollisionRepository->DestroyItem(id);

    for (model::TrelkTO& trelk : progress.trelks) {
      if (trelk.hero && !trelk.hero->IsAlive(progress.tickNum)) {
        static_cast<BattleHeroService&>(*factory->heroService).OnHeroKilled(context, *trelk.hero);
        trelk.hero = nullptr;
      }
    }
    for (model::TrelkTO& trelk : progress.trelks) {
      if (trelk.respawnTick < 1) {
        trelks.TryKillingTrelk(context, trelk);
      } else if (progress.tickNum >= trelk.respawnTick) {
        trelks.RespawnDeadTrelk(context, trelk);
      }
    }
    if (const auto* level = m.tickConstants->mapLevelTemplate; level && level->winCondition) {
      (void)level->winCondition->IsBattleEnded(context);
    }
  }

  void OnSnapshotRestored(BattleModel& m, BattleOngoingTO& progress) override {
    factory->randomNumberGenerator->ReseedAndReplay(progress);
    factory->OnStateRestored();
    StateWorlds worlds(*factory);
    m.heroesCollisionRepository = worlds.CreateHeroesCollisionRepository(
        *m.mapTemplate, *factory->battleConfigHandler, progress, 8);
    m.nonMovableCollisionRepository = worlds.CreateNonMovableCollisionRepository(
        *m.mapTemplate, *factory->battleConfigHandler, progress, 8);
    m.attackBlockingCollisionRepository =
        worlds.CreateAttackBlockingCollisionRepository(*m.mapTemplate, progress, 8);
  }

 private:
  void TickTrelk(BattleProcessContext& context, BattleTrelkService& trelks, model::TrelkTO& trelk,
                 int32_t t) {
    BattleTrelkService::TickTrelkEffects(trelk, t);
    if (trelk.teleportExpiryTick > 0) {
      --trelk.teleportExpiryTick;
    } else {
      trelk.teleportTileId.reset();
    }
    if (trelk.hero) {
      trelks.FollowScheduledPath(trelk);
      LongPosition moved = trelk.trelkPosition ? *trelk.trelkPosition : LongPosition();
      PointHelper::MovePosition(moved, trelk.facing, trelks.GetTrelkSpeed(trelk, t));
      if (trelk.IsTrelkMovable(t) && trelk.teleportExpiryTick != 5) trelk.trelkPosition = moved;
      trelks.UpdateHeroesPosition(trelk, t);
      const gameconfig::HeroTemplate* ht = trelks.GetTrelkLeaderHeroTemplate(trelk);
      CollidableContext cc(&trelk, context);
      for (Collidable* c : context.tickConstants->staticCollisionRepository->FindCollisions(
               model::BoundingBoxTO(moved, ht ? ht->boundingRadius : 0))) {
        c->HandleCollision(cc);
      }
    }
    trelks.UpdateTrelkBoundingBox(trelk);
  }

  BattleRepositoryFactory* factory;
  LocalSimulatorReActor reactor;
  HeroLookup heroLookup;
  TrelkLookup trelkLookup;
  ObstacleLookup obstacleLookup;
};

// The tick loop of the fuzzed battle.
using FuzzTickRunner = RulesTick;

struct Setup {
  Setup() : config(testing::FixtureConfig()) { wiring::RegisterClientTypes(); }
  std::shared_ptr<gameconfig::GameConfig> config;
  NoLocalisation localisation;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup* setup = new Setup();
  model::BattleTO battle;
  try {
    protobuf::MessageReader::MergeFrom(battle, std::span<const uint8_t>(data, size));
  } catch (const protobuf::InvalidMessageError&) {
    return 0;
  }
  // A fresh factory per input: services hold pools and scratch of the battle.
  BattleRepositoryFactory factory(setup->localisation, 8);
  factory.battleConfigHandler->SetConfig(setup->config);
  StateWorlds worlds(factory);
  std::unique_ptr<BattleModel> m;
  try {
    m = std::make_unique<BattleModel>(std::move(battle), *factory.battleConfigHandler,
                                      std::optional<std::string>("a"), worlds, 8);
  } catch (const BattleModelError&) {
    return 0;
  }
  factory.randomNumberGenerator->ReseedAndReplay(*m->battle.progress);
  FuzzTickRunner runner(factory);
  const int32_t ticks = TicksFor(*m->battle.progress);
  for (int32_t i = 0; i < ticks; ++i) {
    // Late by a quarter of the run: the model rolls back and re-simulates.
    if (i == ticks / 2 && !m->battle.progress->trelks.empty()) {
      model::events::ChangeDirectionEvent turn;
      turn.eventKey = model::events::EventKey(m->battle.progress->trelks[0].mappedPlayerId, 0);
      turn.tickNum = common::WrapSub(m->GetCurrentTickNum(), ticks / 4);
      turn.direction = model::Direction::N;
      (void)m->AddBattleEvent(BattleEventPtr(std::move(turn)));
    }
    m->Tick(runner);
    m->actionEvents.Clear();
  }
  return 0;
}
