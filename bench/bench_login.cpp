// The login from connecting "GameNet" to the home screen over the loopback
// gateway with TLS, with a late-game player in the sync reply. The frame
// loop runs as the client's does: each frame steps the engine by the
// measured time since the last one and sleeps to keep 60 frames a second.
// Reported: the frames and wall time the login takes, and the main thread's
// longest and mean frame (the engine step and the login call, sleep
// excluded), both in wall time and in the thread's own CPU time, which a
// busy machine's preemption does not inflate. Socket connects, TLS and
// frame decoding run on the transport's threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

#include "net/login/net_login_sequence.h"
#include "net/login/testing/login_fixture.h"
#include "player/testing/player_fixture.h"
#include "wiring/client_types.h"

namespace {

using Clock = std::chrono::steady_clock;
using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
namespace mp = trelk::game::proto;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct LoginRun {
  int64_t frames = 0;
  double wallMs = 0;
  double longestFrameMs = 0;
  double busyMs = 0;
  double longestCpuMs = 0;
  double cpuMs = 0;
  bool reachedHome = false;
};

LoginRun RunLogin() {
  BackendFixture f;
  net::login_testing::OfflineLoginContext ctx(f);
  trelk::gameconfig::GameConfig config = net::login_testing::LoginConfig({"hero-a"});
  f.context.client.SetGameConfig(&config);
  mp::RespLogin login;
  login.ticket = "ticket";
  login.guestUUID = "guest";
  f.backend.Script(mp::GameRequestType::Login, {ScriptedReply::AnswerWith(login)});
  mp::RespSync sync;
  sync.player = trelk::game::model::fixture::LateGamePlayer();
  sync.player->additionalInfo.GetOrCreate().lastCompletedTutorialStage = trelk::model::tutorial::TutorialStage::End;
  f.backend.Script(mp::GameRequestType::Sync, {ScriptedReply::AnswerWith(sync)});
  NetLoginSequence sequence;
  sequence.InitDependencies(ctx);

  constexpr auto kFrame = std::chrono::microseconds(16667);
  constexpr int64_t kMaxFrames = 60 * 30;
  LoginRun run;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  // The login's first steps run inside the call, on the main thread.
  const double cpuStart = ThreadCpuMs();
  sequence.Login(false, false, false);
  run.longestCpuMs = run.cpuMs = ThreadCpuMs() - cpuStart;
  run.longestFrameMs = run.busyMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  while (run.frames < kMaxFrames) {
    const Clock::time_point begin = Clock::now();
    const double cpuBegin = ThreadCpuMs();
    const auto dt = std::chrono::duration_cast<std::chrono::microseconds>(begin - last);
    last = begin;
    f.context.deviceClock.AdvanceMs(dt.count() / 1000);
    f.engine.loop.Step(static_cast<double>(dt.count()) / 1e6);
    const double busy = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    const double cpu = ThreadCpuMs() - cpuBegin;
    run.longestCpuMs = std::max(run.longestCpuMs, cpu);
    run.cpuMs += cpu;
    run.longestFrameMs = std::max(run.longestFrameMs, busy);
    run.busyMs += busy;
    ++run.frames;
    if (!sequence.isLogining) break;
    std::this_thread::sleep_until(begin + kFrame);
  }
  run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const auto& events = ctx.ui.events;
  run.reachedHome = std::find(events.begin(), events.end(), "home") != events.end();
  return run;
}

void BM_LoginToHomeOverTls(benchmark::State& state) {
  trelk::wiring::RegisterClientTypes();
  double longest = 0;
  double frames = 0;
  double wall = 0;
  double busy = 0;
  double longestCpu = 0;
  double cpu = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const LoginRun run = RunLogin();
    if (!run.reachedHome) {
      state.SkipWithError("the login did not reach the home screen");
      break;
    }
    state.SetIterationTime(run.wallMs / 1000);
    longest = std::max(longest, run.longestFrameMs);
    frames += static_cast<double>(run.frames);
    wall += run.wallMs;
    busy += run.busyMs;
    longestCpu = std::max(longestCpu, run.longestCpuMs);
    cpu += run.cpuMs;
    ++runs;
  }
  if (runs == 0) return;
  state.counters["frames"] = frames / static_cast<double>(runs);
  state.counters["wall_ms"] = wall / static_cast<double>(runs);
  state.counters["longest_frame_ms"] = longest;
  state.counters["mean_frame_ms"] = busy / frames;
  state.counters["longest_frame_cpu_ms"] = longestCpu;
  state.counters["mean_frame_cpu_ms"] = cpu / frames;
}
BENCHMARK(BM_LoginToHomeOverTls)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
