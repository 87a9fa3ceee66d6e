// The quest board's per-frame look at the player's quests with 50 quests on
// the board: the deep comparison of the whole progress with what is shown,
// alone (nothing changed) and with one entry moved on, which refreshes its
// row. Budget: 0.2 ms a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "gameconfig/game_config.h"
#include "gameconfig/quest_templates.h"
#include "player/meta_kinds.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/templates/templates.h"
#include "screens/progress/quest_board.h"
#include "shell/global_context.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

constexpr int kQuests = 50;

// Starts from the built-in configuration but swaps its quests for a generated set, so the board's
// load depends on kQuests and not on the shipped content.
dialogs_testing::DialogSceneSetup Setup() {
  trelk::wiring::RegisterClientTypes();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = trelk::content::BuildGameConfig();
  // A default-constructed value of the field's own type clears out the built-in quests before the
  // loop adds its own.
  decltype(setup.config.quests) none;
  setup.config.quests = none;
  for (int i = 0; i < kQuests; ++i) {
    trelk::gameconfig::quests::WinPvPBattlesQuestTemplate quest;
    quest.id = "quest-" + std::to_string(i);
    quest.questType = trelk::gameconfig::quests::QuestType::WinPVPBattles;
    quest.amountRequired = 10;
    quest.rewards = {trelk::game::model::Currency("Coins", 10 + i), trelk::game::model::Currency("Premium", 1)};
    // Odd numbers become one-time quests, so the board holds 25 of each sort.
    quest.isOneTimeQuest = i % 2 == 1;
    setup.config.quests.Add(*quest.id, quest);
  }
  return setup;
}

// The popup pointer refers to an object living in the scene, so it is good for as long as this
// Board is. The scene is built from Setup() before the constructor body runs.
struct Board {
  Board() : scene(Setup()) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    auto& quests = scene.player.player->questsProgress.emplace();
    for (int i = 0; i < kQuests; ++i) {
      trelk::game::model::QuestsProgressTO p;
      // The id has to match the one Setup() gave the template, as it ties the progress to its
      // quest.
      p.questId = "quest-" + std::to_string(i);
      // Amounts run from 0 to 9 against a required 10, so no quest starts out complete.
      p.amount = i % 10;
      p.amountRequired = 10;
      quests.questsProgress.Set(*p.questId, p);
    }
    TemplateRef made = scene.context->templatePool->LoadTemplate(QuestBoardPopup::kTemplatePath);
    popup = made->Instantiate(scene.dialogs).GetComponent<QuestBoardPopup>();
    popup->InitDependencies(*scene.context);
    popup->Init();
    // One step before any timing keeps the first frame's work out of the measurement.
    scene.Step(1);
  }
  dialogs_testing::DialogScene scene;
  QuestBoardPopup* popup = nullptr;
};

void BM_QuestBoardFrameUnchanged(benchmark::State& state) {
  Board board;
  for (auto _ : state) board.popup->UpdateFromPlayer();
}
BENCHMARK(BM_QuestBoardFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_QuestBoardFrameOneEntryMoves(benchmark::State& state) {
  Board board;
  // The entry is looked up once, outside the timed loop. quest-4 starts at 4 % 10 = 4, so the
  // first pass writes 5, the next 4, and each update finds a value different from the one before.
  auto& entry = board.scene.player.player->questsProgress->questsProgress.At("quest-4");
  for (auto _ : state) {
    entry.amount = entry.amount == 4 ? 5 : 4;
    board.popup->UpdateFromPlayer();
  }
}
BENCHMARK(BM_QuestBoardFrameOneEntryMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
