// The quest board over the home screen, in the built-in content and its
// English, with the quest progress the offline backend gives a new player:
// the board as it opens, the achievements after the tutorial's is claimed
// (the achievement waiting for it shows up), and a claimed daily quest in its
// completed look.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/tour/tour.h"
#include "devtools/mock/mock_player.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/progress/quest_board.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;


// As the offline backend fills a new player's quests, with the daily reset
// a little under a day away.
void GiveMockProgress(trelk::game::model::PlayerTO& player, const gameconfig::GameConfig& config, int64_t nowMs) {
  MockPlayer::MockQuestsProgress(player, config, nowMs);
  player.coreInfo->nextQuestsResetTime = nowMs + 86'400'000 - 2 * 3'600'000 - 25 * 60'000;
}

enum class Case { Opened, Achievements, Claimed };

struct Shot {
  const char* file;
  Case kind;
};

QuestBoardPopup* Board(DialogScene& scene) {
  PopUpDialog* top = scene.root->GetTopLevelFrame();
  return top != nullptr ? dynamic_cast<QuestBoardPopup*>(top->GetCurrentPopup()) : nullptr;
}

void Claim(DialogScene& scene, const std::string& questId) {
  QuestBoardPopup* board = Board(scene);
  QuestElement* row = board != nullptr ? board->GetQuestElementById(questId) : nullptr;
  if (row != nullptr) row->OnClaimQuestRewards();
}

}  // namespace

int WriteQuestScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {{"QuestsBoardPopup", Case::Opened},
                                   {"QuestsBoardPopup-achievements", Case::Achievements},
                                   {"QuestsBoardPopup-claimed", Case::Claimed}};
  int written = 0;
  for (const Shot& shot : shots) {
    trelk::wiring::RegisterClientTypes();
    DialogScene scene(BuiltInSetup());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    QuietRpc rpc;
    scene.context->BindGameRpcService(&rpc);
    common::ServerTime& clock = scene.context->serverTime;
    clock.serverTimeMsOffset += 1780272000000 - clock.NowMs();

    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    player.profile.GetOrCreate().playerName = "Ada";
    auto& balances = player.coreInfo.GetOrCreate().currencies;
    for (const char* id : {"Coins", "Premium", "Keys", "PlayerXP", "Tickets"}) {
      balances.Set(id, trelk::game::model::Currency(id, 500));
    }
    GiveMockProgress(player, *scene.context->GetGameConfig(), clock.NowMs());

    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    scene.root->ShowMainDialog(false);
    scene.root->ShowPopup<QuestBoardPopup>(QuestBoardPopup::kFramePath, QuestBoardPopup::kTemplatePath,
                                           [](QuestBoardPopup* p) {
                                             if (p != nullptr) p->Init();
                                           });
    scene.Step(60);
    if (shot.kind == Case::Achievements) {
      Claim(scene, "CompleteTutorial");
      scene.Step(150);
    } else if (shot.kind == Case::Claimed) {
      Claim(scene, "DailyAdventure");
      Claim(scene, "PvPVeteran");
      scene.Step(150);
    }
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
    scene.context->UnbindGameRpcService();
  }
  return written;
}

}  // namespace trelk::tour
