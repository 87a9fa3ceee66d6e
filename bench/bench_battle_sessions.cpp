// Whole online battle sessions: six players, each a full session (manager,
// tick driver, input, batching, the UDP transport), play a 3-minute battle
// over the loopback battle server on a manual clock, as fast as the main
// thread goes. Reports the main thread's CPU time per simulated tick of one
// player (simulation and client together) and the speed over real time; and
// a rejoin's catch-up of 30 seconds of battle in one frame. Also counts the
// main thread's heap allocations per simulated tick of one player.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battleclient/testing/session_net.h"
#include "foundation/common/logger.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace {
// Each thread's own count: the main thread's is read.
thread_local int64_t t_allocations = 0;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the global allocator for the whole program. The count goes up on the calling thread
// only, so what other threads allocate never shows in the main thread's figure. A request for zero
// bytes asks malloc for 1, because malloc(0) may return null, which would be taken here for a
// failure and thrown as bad_alloc.
void* operator new(std::size_t n) {
  ++t_allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

namespace sim = trelk::simulation;
namespace simtest = trelk::simulation::testing;
using battleclient::testing::RigTransport;
using battleclient::testing::SessionNet;
using battleclient::testing::SessionPlayer;

constexpr int32_t kPlayers = 6;
constexpr int32_t kTickMs = 16;
// 180,000 ms / 16 ms gives 11,250 ticks.
constexpr int32_t kBattleTicks = 180'000 / kTickMs;
// 30,000 ms / 16 ms gives 1,875 ticks.
constexpr int32_t kCatchUpTicks = 30'000 / kTickMs;

// Counts only the time the calling thread runs on a CPU: waiting and the work of other threads are
// left out.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The monotonic clock does not jump when the system's time is set, so differences between two
// reads hold.
double WallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::unique_ptr<simtest::DeterminismHarness> SixPlayers() {
  simtest::ScriptBuilder b;
  b.Map(simtest::OpenMap("open3", 3));
  for (int32_t p = 1; p <= kPlayers; ++p) {
    // Odd p get 2 and a knight, even p get 1 and an archer, which makes three of each.
    b.Player(simtest::Participant("p" + std::to_string(p), 1 + p % 2, {p % 2 ? "knight" : "archer"}));
  }
  b.Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; });
  b.Ticks(kBattleTicks);
  b.KeepStates(false);
  return std::make_unique<simtest::DeterminismHarness>(b.Build());
}

// Does nothing until the player's model is set up, nor once the battle has ended or while it is
// paused, so the frame loop can call it unconditionally.
void Input(SessionPlayer& p) {
  BattleManager* m = p.Manager();
  if (!m || !m->battleModelInitialized) return;
  sim::BattleModel& model = *m->battleModel;
  if (model.IsEnded() || model.battleStage == sim::BattleStage::Paused) return;
  const int32_t tick = model.GetCurrentTickNum();
  // Spreads the players' turns over a 30-tick window: id 1 has slot 5, id 2 slot 10, and id 6
  // wraps to slot 0. The direction also moves on by one per window: id 2 at tick 40 gets (1 + 2) %
  // 4 = 3.
  if (tick % 30 != p.mappedId * 5 % 30) return;
  BattleContext& ctx = *m->battleContext;
  ctx.trelkWorldService->ChangeTrelkDirection(model, ctx.battleView,
                                              static_cast<trelk::model::Direction>((tick / 30 + p.mappedId) % 4),
                                              ctx.battleEventBatcher);
}

struct Played {
  trelk::model::BattleRecordingTO recording;
  int64_t ticks = 0;
};

// Preparation and the counters' arithmetic run with the timer paused. The counters come from
// readings of their own, taken around the frame loop.
void BM_SixPlayerOnlineBattle(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});
  for (auto _ : state) {
    state.PauseTiming();
    auto harness = SixPlayers();
    trelk::model::BattleTO battle = harness->Battle();
    // The frame loop below runs until each model reports its end, so the battle's length is set to
    // the same tick count the script was built with.
    battle.initSettings->durationInTicks = kBattleTicks;
    std::vector<int32_t> ids;
    for (const auto& player : battle.initSettings->players) ids.push_back(player.mappedPlayerId);
    SessionNet net(battleclient::testing::BattleServerScript{}, ids);
    std::vector<SessionPlayer*> players;
    for (const auto& player : battle.initSettings->players) {
      players.push_back(&net.AddPlayer(RigTransport::Udp, player.mappedPlayerId, player.id.value_or(""),
                                       harness->Config(), false));
      players.back()->host->StartNewBattle(battle);
    }
    // Runs frames until every player's backend has recorded a ready. The limit of 200 keeps a
    // session that never gets there from hanging the benchmark.
    for (int i = 0; i < 200; ++i) {
      bool ready = true;
      for (SessionPlayer* p : players) ready = ready && !p->backend.readies.empty();
      if (ready) break;
      net.Frame();
      net.Settle();
    }
    // One start time, 100 ms ahead, is given to all six, so their battles begin at the same
    // moment.
    const int64_t start = players[0]->serverTime.NowMs() + 100;
    for (SessionPlayer* p : players) p->Manager()->StartPreparedBattle(start);
    state.ResumeTiming();

    // The starting values are read after the preparation, so that its allocations and CPU time
    // stay out of the differences.
    const int64_t allocations0 = t_allocations;
    const double cpu0 = ThreadCpuSeconds();
    const double wall0 = WallSeconds();
    const int64_t game0 = net.clock.UtcNowMs();
    int64_t frames = 0;
    // A player without a model counts as not ended, so the loop cannot stop before every battle
    // exists and is over.
    auto ended = [&] {
      for (SessionPlayer* p : players) {
        if (!p->Model() || !p->Model()->IsEnded()) return false;
      }
      return true;
    };
    // At 33 ms a frame, 180 s take about 5,455 frames. The limit of 20,000 only stops a battle
    // that does not end.
    while (!ended() && frames < 20'000) {
      for (SessionPlayer* p : players) Input(*p);
      net.Frame(33);
      net.Settle();
      ++frames;
    }
    const double cpu = ThreadCpuSeconds() - cpu0;
    const int64_t allocations = t_allocations - allocations0;
    const double wall = WallSeconds() - wall0;
    // Seconds passed on the simulated clock, not the real one. Divided by the wall time they give
    // the speed: 180 s played in 6 s is 30.
    const double game = static_cast<double>(net.clock.UtcNowMs() - game0) / 1000.0;

    state.PauseTiming();
    int64_t ticks = 0;
    // Sums the ticks of all the players' models: six full battles make 67,500. With 0.675 s of CPU
    // time that would be 10 microseconds per player tick.
    for (SessionPlayer* p : players) ticks += p->Model() ? p->Model()->GetCurrentTickNum() : 0;
    state.counters["us_per_player_tick"] = cpu * 1e6 / static_cast<double>(ticks);
    state.counters["allocs_per_player_tick"] =
        static_cast<double>(allocations) / static_cast<double>(ticks);
    state.counters["ticks_per_player"] = static_cast<double>(ticks) / kPlayers;
    state.counters["x_real_time"] = game / wall;
    state.counters["frames"] = static_cast<double>(frames);
    int64_t events = 0;
    for (SessionPlayer* p : players) events += p->Model() ? static_cast<int64_t>(p->Model()->receivedEvents.size()) : 0;
    state.counters["events_per_player"] = static_cast<double>(events) / kPlayers;
    state.ResumeTiming();
  }
}
// One iteration is a whole battle of six sessions, so the count is fixed rather than left to the
// library.
BENCHMARK(BM_SixPlayerOnlineBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

// A rejoin's catch-up: a new model of the battle 30 s in, with all of its
// events, ticked to now in one go on a session's tick driver.
void BM_RejoinCatchUp30s(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  auto harness = SixPlayers();
  // Each player turns every 30 ticks, as above.
  std::vector<trelk::proto::BattleEventPtr> events;
  {
    // Map, players and batch setting repeat those of SixPlayers, and the mapped ids come from the
    // first harness, so the events recorded here fit the battle replayed below.
    simtest::ScriptBuilder b;
    b.Map(simtest::OpenMap("open3", 3));
    for (int32_t p = 1; p <= kPlayers; ++p) {
      b.Player(simtest::Participant("p" + std::to_string(p), 1 + p % 2, {p % 2 ? "knight" : "archer"}));
    }
    b.Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; });
    std::vector<int32_t> mapped;
    for (const auto& player : harness->Battle().initSettings->players) mapped.push_back(player.mappedPlayerId);
    // 30 / 6 gives 5: a turn every 5 ticks among six players comes to one per player in 30.
    b.RandomTurns(11, 10, 30 / kPlayers, mapped);
    b.Ticks(kCatchUpTicks);
    b.KeepStates(false);
    simtest::DeterminismHarness h(b.Build());
    events = h.Events();
  }
  platform::engine::ManualEngine engine;
  int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto& object = engine.engine.CreateObject("BattleContext");
    BattleContext& ctx = object.AddComponent<BattleContext>();
    ctx.battleRepositoryFactory->battleConfigHandler->SetConfig(harness->Config());
    trelk::model::BattleTO battle = harness->Battle();
    battle.initSettings->startTime = 1'000'000;
    auto model = std::make_unique<sim::BattleModel>(battle, *ctx.battleRepositoryFactory->battleConfigHandler,
                                                    std::string("p1"), *ctx.collisionWorlds, 8);
    // All events go in before the ticking, because the single call below runs through every tick
    // they belong to.
    for (const auto& e : events) model->AddBattleEventBeforeRejoin(e);
    common::SimulatedTime clock;
    // 1,000,000 + 1,875 * 16 = 1,030,000, so exactly the catch-up's ticks are due.
    clock.time = battle.initSettings->startTime + int64_t{kCatchUpTicks} * kTickMs;
    BattleSimulator simulator(&clock, *ctx.battleRepositoryFactory, nullptr, nullptr);
    state.ResumeTiming();
    // The only work that is timed.
    simulator.TickToTime(clock.time, *model);
    state.PauseTiming();
    ticks += model->GetCurrentTickNum();
    // The model was built on the context's config handler and collision worlds, so it goes before
    // the object that holds them.
    model.reset();
    object.Destroy();
    // The engine is shared by all iterations; a step of no length lets it run once after the
    // Destroy without moving time.
    engine.engine.Step(platform::engine::Nanos{0});
    state.ResumeTiming();
  }
  state.counters["ticks"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RejoinCatchUp30s)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
