// Popups over the root UI with the built-in templates and art, on a
// 1280 x 720 screen: opening one (instantiated from the template pool, laid
// out, its first frame drawn) and an idle frame with a dialog and three
// popups open.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "platform/present/frame.h"
#include "platform/resources/resources.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/templates.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using dialogs_testing::DialogScene;
namespace render = platform::render;

dialogs_testing::DialogSceneSetup Setup() {
  dialogs_testing::DialogSceneSetup s;
  s.translations = {
      {"Confirmation_Yes", "Yes"}, {"Confirmation_Cancel", "No"}, {"OK_Default", "OK"}};
  return s;
}

struct Rig {
  platform::resources::DirectoryResources files{TRELK_RESOURCES_DIR};
  render::SheetRegistry sheets;
  render::PangoText text;
  DialogScene scene{Setup()};
  platform::present::FrameRenderer frame{scene.M().engine, 1280, 720, sheets, text};
  Rig() {
    trelk::art::RegisterBuiltInSheets(sheets, files);
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    frame.SetBackground(render::Color::Rgb(0x3A86C8));
  }
  ConfirmationPopup* Open(int n) {
    auto* p = scene.root->ShowPopupImmediate<ConfirmationPopup>("UI/ConfirmationPopup",
                                                                PopUpDialog::kDefaultFrame, n > 0);
    if (p == nullptr) throw std::runtime_error("no confirmation popup");
    p->Init(
        "Leave the battle? " + std::to_string(n), "Your team plays on.", [] {}, [] {});
    return p;
  }
};

// One popup opened and drawn, then closed outside the timing; the pool keeps
// the template loaded, as it does in the game after the first popup.
void BM_PopupOpen(benchmark::State& state) {
  Rig r;
  r.Open(0)->Close();
  r.scene.Step();
  for (auto _ : state) {
    ConfirmationPopup* p = r.Open(0);
    r.scene.Step();
    r.frame.Render();
    state.PauseTiming();
    p->Close();
    r.scene.Step();
    r.frame.Render();
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(r.frame.LastList().Size());
}
BENCHMARK(BM_PopupOpen)->Unit(benchmark::kMillisecond);

// A full-screen background dialog and three stacked popups, their openings
// over: each frame runs the engine and finds the draw list unchanged.
void BM_DialogAndThreePopupsIdle(benchmark::State& state) {
  Rig r;
  r.scene.templates.Load("UI/Background/Background")
      ->Instantiate(r.scene.M().engine, r.scene.dialogs);
  for (int i = 0; i < 3; ++i) r.Open(i);
  r.scene.Step(60);
  r.frame.Render();
  for (auto _ : state) {
    r.scene.Step();
    benchmark::DoNotOptimize(r.frame.Render());
  }
  state.counters["items"] = static_cast<double>(r.frame.LastList().Size());
  state.counters["skipped"] = static_cast<double>(r.frame.FramesSkipped());
}
BENCHMARK(BM_DialogAndThreePopupsIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
