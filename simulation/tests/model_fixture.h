// A battle model over a small two-team battle, with empty collision worlds
// and a fake tick whose outcome depends on every applied event, their order
// and a recorded random draw per tick.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/message.h"
#include "simulation/battle_model.h"
#include "simulation/random_number_generator.h"

namespace trelk::simulation::testing {

using model::BattleOngoingTO;

class EmptyCollisionWorlds final : public CollisionWorldBuilder {
 public:
  std::unique_ptr<CollisionRepository> CreateStaticCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity) override {
    calls.push_back("static");
    return std::make_unique<CollisionRepository>(BattleAreaOf(map), map.maxObjectsBeforeSplitting,
                                                 map.maxLevelsOfDepth, capacity);
  }
  std::unique_ptr<NGCollisionRepository> CreateNonMovableCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler&, model::BattleOngoingTO&,
      int32_t capacity) override {
    calls.push_back("nonMovable");
    return Dynamic(map, capacity);
  }
  std::unique_ptr<NGCollisionRepository> CreateHeroesCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler&, model::BattleOngoingTO&,
      int32_t capacity) override {
    calls.push_back("heroes");
    return Dynamic(map, capacity);
  }
  std::unique_ptr<NGCollisionRepository> CreateAttackBlockingCollisionRepository(
      const gameconfig::MapTemplate& map, model::BattleOngoingTO&, int32_t capacity) override {
    calls.push_back("attackBlocking");
    return Dynamic(map, capacity);
  }
  std::vector<std::string> calls;

 private:
  static std::unique_ptr<NGCollisionRepository> Dynamic(const gameconfig::MapTemplate& map,
                                                        int32_t capacity) {
    return std::make_unique<NGCollisionRepository>(BattleAreaOf(map), capacity,
                                                   map.maxLevelsOfDepth);
  }
};

struct ModelSettings {
  int32_t snapshotCacheCapacity = 0;
  int32_t snapshotBatchSize = 0;
  int32_t battleDurationInTicks = 5000;
  int32_t numberLastTicksBoost = 100;
};

inline std::shared_ptr<gameconfig::GameConfig> ModelConfig(const ModelSettings& s = {}) {
  auto config = std::make_shared<gameconfig::GameConfig>();
  auto& battle = config->root.emplace().battleConfig.emplace();
  battle.battleTickIntervalMs = 16;
  battle.lagHistogramScaler = 10;
  gameconfig::MapTemplate map;
  map.id = "map";
  map.width = 20000;
  map.height = 20000;
  map.playableArea = LongPosition(20000, 20000);
  map.maxLevelsOfDepth = 4;
  map.maxObjectsBeforeSplitting = 4;
  map.snapshotCacheCapacity = s.snapshotCacheCapacity;
  map.snapshotBatchSize = s.snapshotBatchSize;
  map.battleDurationInTicks = s.battleDurationInTicks;
  map.numberLastTicksBoost = s.numberLastTicksBoost;
  config->maps.Add("map", map);
  gameconfig::MapLevelTemplate level;
  level.levelId = "level";
  level.mapId = "map";
  config->mapLevels.Add("level", level);
  return config;
}

// Players "alice" (1, team 1), "bob" (2, team 2) and "carol" (3, team 2),
// one chain each.
inline model::BattleTO ThreePlayerBattle() {
  model::BattleTO battle;
  auto& init = battle.initSettings.emplace();
  init.battleId = "battle";
  init.mapLevelTemplateId = "level";
  init.durationInTicks = 5000;
  const char* names[] = {"alice", "bob", "carol"};
  auto& progress = battle.progress.emplace();
  progress.randomSeed = 77;
  progress.nextTrelkId = 3;
  for (int32_t p = 1; p <= 3; ++p) {
    model::BattlePlayerInitTO player;
    player.id = names[p - 1];
    player.playerName = std::string("Player ") + names[p - 1];
    player.mappedPlayerId = p;
    player.teamId = p == 1 ? 1 : 2;
    init.players.push_back(player);
    model::BattlePlayerOngoingTO entry;
    entry.mappedPlayerId = p;
    entry.teamId = player.teamId;
    progress.playerProgress.Set(p, entry);
    model::TrelkTO t;
    t.trelkId = p;
    t.mappedPlayerId = p;
    t.trelkPosition = LongPosition(0, 0);
    progress.trelks.push_back(std::move(t));
  }
  return battle;
}

// Each applied event folds its key into modificationSeqId (so order
// matters) and a direction change turns its player's chain; each tick makes
// one recorded draw that moves the first chain.
class MixingTick final : public TickRunner {
 public:
  explicit MixingTick(int32_t seed) : rng(seed) {}

  void RunTick(BattleModel& model, model::BattleOngoingTO& p, ActionEventQueue& queue) override {
    if (std::vector<BattleEventPtr>* list = model.EventsAtTick(p.tickNum)) {
      SortEventsOfTick(*list);
      for (const BattleEventPtr& e : *list) {
        if (e->rejected) continue;
        const model::events::EventKey& k = *e->eventKey;
        p.modificationSeqId = common::WrapAdd(common::WrapMul(p.modificationSeqId, 31),
                                              k.mappedPlayerId * 1000 + k.seqId + 1);
        if (const auto* d = e.As<model::events::ChangeDirectionEvent>()) {
          for (model::TrelkTO& t : p.trelks) {
            if (t.mappedPlayerId == k.mappedPlayerId) t.facing = d->direction;
          }
        }
      }
    }
    const int32_t r = rng.GetInRangeWithRecord(p, 0, 1000);
    p.trelks[0].trelkPosition->x =
        common::WrapAdd(p.trelks[0].trelkPosition->x, r ^ (p.modificationSeqId & 0xff));
    queue.Enqueue<BattleCountDownEvent>();
    ++ticksRun;
    p.tickNum = common::WrapAdd(p.tickNum, 1);
  }
  bool IsTickBlocked(BattleModel&, model::BattleOngoingTO& p, ActionEventQueue&) override {
    return p.tickNum >= blockFrom;
  }
  void OnSnapshotRestored(BattleModel&, model::BattleOngoingTO& p) override {
    rng.ReseedAndReplay(p);
    restored = &p;
    ++restores;
  }
  // Stands for what the action would do: folds the tick it runs after into
  // modificationSeqId, and remembers that tick.
  void RunBetweenTicks(BattleModel&, model::BattleOngoingTO& p, ActionEventQueue&,
                       const BetweenTicksAction&) override {
    p.modificationSeqId = common::WrapAdd(common::WrapMul(p.modificationSeqId, 7), p.tickNum + 1);
    betweenTicksRuns.push_back(p.tickNum);
  }

  RandomNumberGenerator rng;
  int32_t restores = 0;
  const BattleOngoingTO* restored = nullptr;
  int32_t ticksRun = 0;
  int32_t blockFrom = INT32_MAX;
  std::vector<int32_t> betweenTicksRuns;
};

// Owns what a model refers to.
struct ModelFixture {
  explicit ModelFixture(const ModelSettings& s = {}, std::optional<std::string> local = "alice") {
    config.SetConfig(ModelConfig(s));
    model = std::make_unique<BattleModel>(ThreePlayerBattle(), config, local, worlds, 8);
  }
  BattleOngoingTO& Progress() { return *model->battle.progress; }
  void Tick(int32_t n = 1) {
    for (int32_t i = 0; i < n; ++i) model->Tick(tick);
  }

  BattleConfigHandler config;
  EmptyCollisionWorlds worlds;
  std::unique_ptr<BattleModel> model;
  MixingTick tick{77};
};

inline BattleEventPtr Turn(int32_t player, int32_t seq, int32_t tick,
                                model::Direction d = model::Direction::N, bool rejected = false) {
  model::events::ChangeDirectionEvent e;
  e.eventKey = model::events::EventKey(player, seq);
  e.tickNum = tick;
  e.direction = d;
  e.rejected = rejected;
  return BattleEventPtr(std::move(e));
}

inline protobuf::Bytes StateBytes(const BattleOngoingTO& p) {
  return protobuf::MessageWriter::ToBytes(p);
}

}  // namespace trelk::simulation::testing
