// The battle client's per-tick main-thread work in a 6-player battle where
// every player makes an event every 6 ticks (one player acts each tick): the
// local player's events queued and sent in batches, the others' events taken
// in as push frames (read, confirmed once, decoded, filed in the model), over
// the offline transport so that no socket time is counted. The simulation's
// ticks are not run: the tick number is moved by hand. Also counts heap
// allocations per tick.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>

#include "battleclient/testing/battle_client_rig.h"
#include "foundation/common/logger.h"
#include "simulation/battle_events.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

// Counting every allocation of the process; the pair stays malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using trelk::proto::BattleEventPtr;
using trelk::proto::EventKey;
namespace simtest = trelk::simulation::testing;
using battleclient::testing::ClientRig;
using battleclient::testing::ClientRigOptions;
using battleclient::testing::RigClock;
using battleclient::testing::RigTransport;

constexpr int32_t kPlayers = 6;
constexpr int32_t kEvery = 6;

BattleEventPtr Turn(int32_t player, int32_t seq, int32_t tick) {
  trelk::model::events::ChangeDirectionEvent e;
  e.tickNum = tick;
  e.eventKey = EventKey(player, seq);
  e.direction = trelk::model::Direction::N;
  return BattleEventPtr(std::move(e));
}

// A push frame as the server sends it: one other player's event.
protobuf::Bytes PushOf(int32_t player, int32_t seq, int32_t tick) {
  trelk::proto::ReqApplyBattleEvent req;
  req.events.push_back(Turn(player, seq, tick));
  trelk::proto::RespApplyBattleEvent resp;
  resp.rejected.push_back(false);
  trelk::proto::BattleRemotePush push;
  push.fromPlayerId = player;
  push.reqType = trelk::proto::BattleRequestType::AppleBattleEvent;
  push.reqPayload = protobuf::MessageWriter::ToBytes(req);
  push.respPayload = protobuf::MessageWriter::ToBytes(resp);
  trelk::proto::BattleRpcResponse frame;
  frame.requestTime = 1'700'000'000'000;
  frame.remotePushes.push_back(push);
  return protobuf::MessageWriter::ToBytes(frame);
}

void BM_BatchingAndPushesPerTick(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});
  simtest::ScriptBuilder b;
  b.Map(simtest::OpenMap("bench", 3));
  for (int32_t p = 0; p < kPlayers; ++p) {
    b.Player(simtest::Participant("p" + std::to_string(p), p < 3 ? 1 : 2, {"knight"}));
  }
  b.Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; });
  simtest::DeterminismHarness harness(b.Build());
  const int32_t ticks = static_cast<int32_t>(state.range(0));

  // The local player acts at every 6th tick, the others, in turn, at the
  // ticks between.
  int32_t local = 0;
  std::vector<int32_t> others;
  for (const trelk::model::BattlePlayerInitTO& p : harness.Battle().initSettings->players) {
    if (p.id == "p0") {
      local = p.mappedPlayerId;
    } else {
      others.push_back(p.mappedPlayerId);
    }
  }
  if (others.size() != kEvery - 1) {
    state.SkipWithError("the battle does not have six players");
    return;
  }

  // Every push frame of the battle, made before the clock runs, held as the
  // transport hands them on (a plain byte list would be copied per call).
  std::vector<std::optional<protobuf::Bytes>> pushes(static_cast<size_t>(ticks));
  std::map<int32_t, int32_t> seqs;
  for (int32_t t = 0; t < ticks; ++t) {
    if (t % kEvery == 0) continue;
    const int32_t player = others[static_cast<size_t>(t % kEvery - 1)];
    pushes[static_cast<size_t>(t)] = PushOf(player, seqs[player]++, t + 6);
  }

  int64_t measuredTicks = 0;
  int64_t allocations = 0;
  // The second half of each battle, once the client's lists and caches have
  // grown: what each event costs for good.
  int64_t lateTicks = 0;
  int64_t lateAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    simtest::BattleRig rig(harness.Config(), harness.Battle(), "p0");
    RigClock clock;
    platform::engine::ManualEngine engine;
    ClientRigOptions options;
    options.transport = RigTransport::Offline;
    options.mappedPlayerId = local;
    auto client = std::make_unique<ClientRig>(engine, clock, options, rig.model.get());
    int32_t localSeq = 0;
    trelk::model::BattleOngoingTO& progress = *rig.model->battle.progress;
    engine.loop.Step();
    const int64_t before = g_allocations.load();
    int64_t halfway = before;
    state.ResumeTiming();

    for (int32_t t = 0; t < ticks; ++t) {
      if (t == ticks / 2) halfway = g_allocations.load();
      progress.tickNum = t;
      if (t % kEvery == 0) {
        // As the world service sends it: a copy to the batcher, the event to the model.
        BattleEventPtr e = Turn(local, localSeq++, t + 6);
        client->batcher->BatchEvent(e);
        rig.model->AddLocalBattleEvent(std::move(e));
      } else {
        client->manager->OnServerPush(100000 + t, 0, pushes[static_cast<size_t>(t)]);
      }
      if (client->batcher->HasQueuedEvents()) client->batcher->Send(options.mappedPlayerId);
      clock.AdvanceMs(16);
      engine.loop.Step(0.016);
    }

    state.PauseTiming();
    const int64_t after = g_allocations.load();
    allocations += after - before;
    lateAllocations += after - halfway;
    measuredTicks += ticks;
    lateTicks += ticks - ticks / 2;
    client.reset();
    engine.engine.Step(platform::engine::Nanos{0});
    state.ResumeTiming();
  }
  state.counters["per_tick"] = benchmark::Counter(static_cast<double>(measuredTicks),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_tick"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(measuredTicks));
  // One event per tick: 1 is the event's own message.
  state.counters["late_allocs_per_event"] =
      benchmark::Counter(static_cast<double>(lateAllocations) / static_cast<double>(lateTicks));
}
BENCHMARK(BM_BatchingAndPushesPerTick)->Arg(3600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
