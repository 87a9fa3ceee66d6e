// Reads arbitrary bytes as a battle state from outside (a rejoin, a replay),
// builds a battle model over it on the rules fixture's configuration and,
// when the model accepts it, ticks it a few hundred times with the tick loop,
// one late event forcing a rollback on the way. Nothing may crash: a bad
// state is refused by the read or by the model's state check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "simulation/battle_model.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/tick_loop.h"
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
  InitializerCollisionWorlds worlds(*factory.battleInitializerHelper, *factory.battleConfigHandler);
  std::unique_ptr<BattleModel> m;
  try {
    m = std::make_unique<BattleModel>(std::move(battle), *factory.battleConfigHandler,
                                      std::optional<std::string>("a"), worlds, 8);
  } catch (const BattleModelError&) {
    return 0;
  }
  m->tutorialService = factory.tutorialService;
  BattleLogicService runner(factory);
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
