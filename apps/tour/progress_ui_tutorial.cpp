// The UI tutorial dialog and its pointing arrow over the home screen, in the
// built-in content and its English: the name step with its popup, the claim
// step, the battle step's message and its lifted battle button.
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/home/main_dialog.h"
#include "screens/home/main_panel.h"
#include "screens/progress/quest_board.h"
#include "screens/progress/ui_tutorial.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using Stage = model::tutorial::TutorialStage;

// The stage picks what the dialog is made to show; it isn't always the step started, as the switch
// below sets up two shots by hand.
struct Shot {
  const char* file;
  Stage stage;
};

}  // namespace

int WriteUITutorialScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {{"UITutorial-20", Stage::EndBattleTutorial},
                                   {"UITutorial-21", Stage::ChangeName},
                                   {"UITutorial-22", Stage::ClaimQuestReward},
                                   {"UITutorial-100", Stage::End}};
  int written = 0;
  for (const Shot& shot : shots) {
    wiring::RegisterClientTypes();
    DialogScene scene(BuiltInSetup());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    // A new player as the mock makes one, just out of the battle tutorial.
    auto& player = *scene.player.player;
    player.playerId = "rookie";
    scene.player.playerId = "rookie";
    auto& profile = player.profile.GetOrCreate();
    profile.playerName = "Rookie";
    profile.level = 1;
    profile.totalTrophyScore = 100;
    const gameconfig::GameConfig& config = *scene.context->GetGameConfig();
    // Takes the first league in the configuration's order; with no leagues the player stays
    // without one.
    if (!config.leagues.empty()) profile.currentLeague = config.leagues.begin()->first;
    game::model::HeroDeck deck;
    for (const char* id : {"brawler", "ranger"}) {
      // A hero the configuration lacks is left out of both the deck and the unlocked heroes, so
      // the two agree.
      if (const auto* hero = config.HeroById(id)) {
        player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero->CreateNewPlayerHero(1));
        deck.heroes.push_back(id);
      }
    }
    profile.decks.Add(0, deck);
    for (const auto& [slotId, slot] : config.battleSlots) {
      // Slots without a rotation get no entry, since front() below needs a node.
      if (slot.rotationWorldMapNodes.empty()) continue;
      game::model::BattleSlotTO entry;
      entry.battleSlotId = slot.battleSlotId;
      entry.worldMapNodeId = slot.rotationWorldMapNodes.front();
      profile.battleSlots.Add(slotId, entry);
      // Holds only while nothing is stored, so the first slot with a rotation becomes the last
      // played one and later slots leave it alone.
      if (scene.context->Preferences().GetString("LastPlayedSlot", "").empty()) {
        scene.context->Preferences().SetString("LastPlayedSlot", slotId);
      }
    }
    scene.SetBalance(gameconfig::CurrencyType::Coins, 19000);
    scene.SetBalance(gameconfig::CurrencyType::Premium, 20000);
    scene.SetBalance(gameconfig::CurrencyType::Keys, 2000);
    // Set before the home screen and the dialog are shown, so both meet a player whose battle
    // tutorial is over.
    player.additionalInfo.GetOrCreate().lastCompletedTutorialStage = Stage::EndBattleTutorial;
    game::model::QuestsProgressTO quest;
    quest.amount = 1;
    // One done of one required: the quest is complete and waits to be claimed.
    quest.amountRequired = 1;
    player.questsProgress.GetOrCreate().questsProgress.Add(UITutorialDialog::kTutorialQuestId, quest);

    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    // A main dialog of another type, or none, leaves home null; the shot is still taken, without
    // the pointers that need it.
    auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
    scene.Step(30);
    auto* dialog = scene.root->ShowDialogByDefault<UITutorialDialog>(UITutorialDialog::kTemplatePath);
    auto* page = home != nullptr ? dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main)) : nullptr;
    if (dialog != nullptr) {
      // EndBattleTutorial and ClaimQuestReward run the tutorial itself from the given stage;
      // ChangeName and End place a message or an arrow directly, so these two shots don't go
      // through StartUITutorial.
      switch (shot.stage) {
        case Stage::EndBattleTutorial:
          dialog->StartUITutorial(shot.stage);
          break;
        case Stage::ChangeName: {
          // The claim step's message over the quests button it points at.
          dialog->ShowMessage("Claim_Quest", [] {});
          // The controller is searched for among the home screen's children; without it or its
          // button the message stands alone.
          QuestController* quests = home != nullptr ? home->Object().GetComponentInChildren<QuestController>() : nullptr;
          if (quests != nullptr && quests->GetQuestsButton() != nullptr) {
            // The callback does nothing, since no tap is sent in this shot.
            dialog->AddTargetPointer(&quests->GetQuestsButton()->Object(), [] {}, UITutorialDialog::kLiftedOrder, true);
          }
          break;
        }
        case Stage::ClaimQuestReward:
          dialog->StartUITutorial(shot.stage);
          break;
        default:
          // The last tap: the battle button lifted under its arrow.
          if (page != nullptr && page->GetBattleButton() != nullptr) {
            dialog->AddTargetPointer(&page->GetBattleButton()->Object(), [] {}, UITutorialDialog::kLiftedOrder, false);
          }
          break;
      }
    }
    // Another 60 frames pass after the dialog is set up, on top of the 30 the home screen had,
    // before the picture is drawn.
    scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
