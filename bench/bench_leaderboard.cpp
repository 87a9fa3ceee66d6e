// The leaderboard popup's league tab with 100 players: the popup made from
// its template, the tab's rows created and filled from the ranked view, and
// the frame that lays them out. Budget: 5 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "gameconfig/game_config.h"
#include "net/social/social_screens.h"
#include "resources/content/content.h"
#include "resources/templates/templates.h"
#include "screens/social/leaderboards.h"
#include "shell/global_context.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

// The scene runs on the built-in game config; the benchmark's run for each argument builds its own
// scene from this setup.
dialogs_testing::DialogSceneSetup Setup() {
  trelk::wiring::RegisterClientTypes();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = trelk::content::BuildGameConfig();
  return setup;
}

trelk::game::model::LeaderBoardTO Board(int rows) {
  trelk::game::model::LeaderBoardTO board;
  for (int i = 0; i < rows; ++i) {
    trelk::game::model::PlayerInfoTO p;
    p.playerId = "player-" + std::to_string(i);
    p.name = "League player name " + std::to_string(i + 1);
    // Integer division gives neighbours the same count, so the board has ties: players 0 and 1
    // have 5000, players 2 and 3 have 4990, and player 99 has 4510.
    p.trophyCount = 5000 - 10 * (i / 2);
    p.level = 1 + i % 30;
    board.players.push_back(p);
  }
  return board;
}

// The argument: the board's players (0: the popup alone).
void BM_LeaderboardTabOpens(benchmark::State& state) {
  dialogs_testing::DialogScene scene(Setup());
  trelk::templates::RegisterBuiltInTemplates(scene.templates);
  // "me" matches none of the board's "player-N" ids, so the local player is not one of the listed
  // rows.
  scene.player.playerId = "me";
  scene.player.player->playerId = "me";
  scene.player.player->profile.GetOrCreate().playerName = "Ada";
  // Built before the loop, so making the player records is not part of the measured time.
  const trelk::game::model::LeaderBoardTO board = Board(static_cast<int>(state.range(0)));
  TemplateRef popupTemplate = scene.context->templatePool->LoadTemplate(LeaderBoardPopup::kTemplatePath);
  if (popupTemplate == nullptr) {
    // SkipWithError only marks the run as failed; the return is what keeps the loop from using the
    // null template.
    state.SkipWithError("no leaderboard popup");
    return;
  }
  for (auto _ : state) {
    platform::engine::GameObject& o = popupTemplate->Instantiate(scene.dialogs);
    auto* popup = o.GetComponent<LeaderBoardPopup>();
    popup->InitDependencies(*scene.context);
    LeaderboardTabView* tab = popup->Tab(LeaderboardKind::League);
    tab->ShowPlayers(LeaderboardTabs::PlayerView(LeaderboardTab::League, board, 40, scene.player, nullptr));
    // This frame is still on the clock, since it lays out the rows just made.
    scene.Step(1);
    benchmark::DoNotOptimize(tab->PlayerRows().size());
    // The popup is taken down off the clock, so every iteration starts without the last one's
    // popup and its rows do not pile up under the dialogs.
    state.PauseTiming();
    o.Destroy();
    scene.Step(1);
    state.ResumeTiming();
  }
}
// The time with 100 players less the time with 0 is what the rows themselves cost.
BENCHMARK(BM_LeaderboardTabOpens)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
