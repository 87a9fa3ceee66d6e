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
  ~EmptyCollisionWorlds() override;
  std::unique_ptr<CollisionRepository> CreateStaticCollisionRepository(
      const gameconfig::MapTemplate& map, int32_t capacity) override;
  std::unique_ptr<NGCollisionRepository> CreateNonMovableCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler&, model::BattleOngoingTO&,
      int32_t capacity) override;
  std::unique_ptr<NGCollisionRepository> CreateHeroesCollisionRepository(
      const gameconfig::MapTemplate& map, BattleConfigHandler&, model::BattleOngoingTO&,
      int32_t capacity) override;
  std::unique_ptr<NGCollisionRepository> CreateAttackBlockingCollisionRepository(
      const gameconfig::MapTemplate& map, model::BattleOngoingTO&, int32_t capacity) override;
  std::vector<std::string> calls;
};

struct ModelSettings {
  int32_t snapshotCacheCapacity = 0;
  int32_t snapshotBatchSize = 0;
  int32_t battleDurationInTicks = 5000;
  int32_t numberLastTicksBoost = 100;
  int32_t lagHistogramScaler = 10;
};

// The fixture's bodies are in model_fixture.cpp, compiled once for the test
// files that use them: they build whole configurations and battles.
std::shared_ptr<gameconfig::GameConfig> ModelConfig(const ModelSettings& s = {});

// Players "alice" (1, team 1), "bob" (2, team 2) and "carol" (3, team 2),
// one chain each.
model::BattleTO ThreePlayerBattle();

// Each applied event folds its key into modificationSeqId (so order
// matters) and a direction change turns its player's chain; each tick makes
// one recorded draw that moves the first chain.
class MixingTick final : public TickRunner {
 public:
  explicit MixingTick(int32_t seed);
  ~MixingTick() override;

  void RunTick(BattleModel& model, model::BattleOngoingTO& p, ActionEventQueue& queue) override;
  bool IsTickBlocked(BattleModel&, model::BattleOngoingTO& p, ActionEventQueue&) override;
  void OnSnapshotRestored(BattleModel&, model::BattleOngoingTO& p) override;
  // Stands for what the action would do: folds the tick it runs after into
  // modificationSeqId, and remembers that tick.
  void RunBetweenTicks(BattleModel&, model::BattleOngoingTO& p, ActionEventQueue&,
                       const BetweenTicksAction&) override;

  RandomNumberGenerator rng;
  int32_t restores = 0;
  const BattleOngoingTO* restored = nullptr;
  int32_t ticksRun = 0;
  int32_t blockFrom = INT32_MAX;
  std::vector<int32_t> betweenTicksRuns;
};

// Owns what a model refers to.
struct ModelFixture {
  explicit ModelFixture(const ModelSettings& s = {}, std::optional<std::string> local = "alice");
  ~ModelFixture();
  BattleOngoingTO& Progress() { return *model->battle.progress; }
  void Tick(int32_t n = 1) {
    for (int32_t i = 0; i < n; ++i) model->Tick(tick);
  }

  BattleConfigHandler config;
  EmptyCollisionWorlds worlds;
  std::unique_ptr<BattleModel> model;
  MixingTick tick{77};
};

BattleEventPtr Turn(int32_t player, int32_t seq, int32_t tick,
                    model::Direction d = model::Direction::N, bool rejected = false);

protobuf::Bytes StateBytes(const BattleOngoingTO& p);

}  // namespace trelk::simulation::testing
