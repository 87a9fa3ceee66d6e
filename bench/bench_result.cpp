// From a battle's end to its result dialog fully shown, over the built-in
// one-team battle (the scoreboard passes it by): the match over's zoom-out
// wait, its message and display wait, the result verified by a backend that
// answers at once, the outcome and the exit button. Reported beside the wall
// time: the simulated seconds it took, and how many of them go beyond the
// dialogs' own waits (2.5 s before the match over, 2 s of its message).
#include <benchmark/benchmark.h>

#include <memory>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/offline_ports.h"
#include "hud/battle_ui_service.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/root_battle_dialogs.h"
#include "hud/testing/hud_battle.h"
#include "ui/dialogs/root_ui.h"

namespace {

constexpr const char* kLevel = "training";
constexpr double kFrame = 1.0 / 60;
constexpr double kOwnWaits = 2.5 + 2.0;

// A session that keeps a recording, for the result to record into.
class RecordedSession final : public BattleSession {
 public:
  void StartPreparedBattle(int64_t) override {}
  void LeaveBattle(bool) override {}
  void EndBattle(int32_t) override {}
  const trelk::model::BattleRecordingTO* GetBattleRecording() override { return &recording.battleRecording; }
  BattleRecordingRepository* GetBattleRecordingRepository() override { return &recording; }
  BattleRpcService* GetBattleRpcService() override { return nullptr; }
  IBattleHudDialog* GetBattleHud() override { return nullptr; }
  BattleRecordingRepository recording;
};

struct EndedBattle {
  EndedBattle()
      : battle(kLevel, {.localPlayerPlays = false, .beforeBattle = [this](GlobalContext& global) {
                          dialogs = std::make_unique<RootBattleDialogs>(global);
                          battle.presentation.SetDialogs(dialogs.get());
                        }}) {
    BattleContext& ctx = battle.Scene().Context();
    backend.singleVerifyReplies.emplace_back(trelk::game::proto::RespVerifySinglePlayerBattleResult{});
    ctx.BindGameRpcService(&backend);
    ctx.BindBattleSession(&session);
    battle.Scene().Ticks(30);
  }
  BattleResultDialog* Result() {
    auto* dialog = battle.Scene().dialogs.root->FindDialog(BattleResultDialog::kDialogId);
    return dynamic_cast<BattleResultDialog*>(dialog);
  }

  std::unique_ptr<RootBattleDialogs> dialogs;
  hud_testing::HudBattle battle;
  RecordingBattleBackend backend;
  RecordedSession session;
};

void BM_BattleEndToResultShown(benchmark::State& state) {
  double simulated = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ended = std::make_unique<EndedBattle>();
    state.ResumeTiming();
    ended->battle.service->ShowMatchOver();
    int frames = 0;
    for (; frames < 1200; ++frames) {
      ended->battle.Scene().Frames(1);
      BattleResultDialog* result = ended->Result();
      if (result != nullptr && result->exitButtonShown) break;
    }
    state.PauseTiming();
    if (frames >= 1200) state.SkipWithError("the result dialog never finished");
    simulated += (frames + 1) * kFrame;
    ++runs;
    ended.reset();
    state.ResumeTiming();
  }
  const double perRun = runs > 0 ? simulated / static_cast<double>(runs) : 0;
  state.counters["simulated_s"] = perRun;
  state.counters["beyond_own_waits_s"] = perRun - kOwnWaits;
}
BENCHMARK(BM_BattleEndToResultShown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
