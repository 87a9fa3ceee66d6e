// The PvE map page, its node selectors, the single-player map menu and the boss item over the home screen, in the built-in content and its English.
//
// A bronze player past the tutorial who has won the essence well: the wilds'
// easy level, their hard levels with the mossjaw on the boss display, and
// the peaks that wait for the silver league.
#include <filesystem>
#include <string>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "gameconfig/tutorial_stage.h"
#include "platform/present/frame.h"
#include "player/player_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/main_dialog.h"
#include "screens/progress/pve_map.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {

namespace {

using dialogs_testing::DialogScene;

// Each shot gets its own scene and player, opens the home screen, turns to the map panel and then
// makes one choice there, or none for the easy case. Every lookup on the way is checked, and if
// one fails the remaining choices are skipped and the picture is taken of whatever is showing. The
// steps between the stages let the home screen and the panel run before the next one looks for
// them.
constexpr int kW = 1280, kH = 720;

enum class Case { Easy, Hard, LockedNode };

struct Shot {
  const char* file;
  Case kind;
};

// The player must be complete before the home screen is shown, as the league, the token and the
// tutorial stage decide what the map offers.
void Write(TourContext& tour, const Shot& shot) {
  DialogScene scene(BuiltInSetup());
  templates::RegisterBuiltInTemplates(scene.templates);
  const gameconfig::GameConfig& config = *scene.context->GetGameConfig();
  const auto sheets = InstallScreenSheets(tour, scene);

  auto& player = *scene.player.player;
  player.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 3;
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 120;
  profile.mapTokens = {"wildsessence"};
  player.coreInfo.GetOrCreate();
  player.additionalInfo.GetOrCreate().lastCompletedTutorialStage = trelk::model::tutorial::TutorialStage::End;
  for (const char* id : {"ranger", "brawler"}) {
    // A hero the config does not have is passed over and not unlocked.
    if (const auto* hero = config.HeroById(id)) {
      player.heroes.GetOrCreate().unlockedHeroes.Set(id, hero->CreateNewPlayerHero(2));
    }
  }
  game::model::HeroDeck deck;
  deck.heroes = {"ranger", "brawler"};
  profile.decks.Set(0, deck);
  scene.SetBalance(gameconfig::CurrencyType::Coins, 2400);
  scene.SetBalance(gameconfig::CurrencyType::Premium, 85);

  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
  frame.Render();
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  scene.Step(30);
  if (home != nullptr) {
    // The switch comes first and then half a second of steps, so the panel is fetched only after
    // it has been turned to.
    home->ToPanel(PanelType::Map);
    scene.Step(30);
    if (auto* page = dynamic_cast<PVEMapPanel*>(home->GetPanel(PanelType::Map))) {
      if (shot.kind == Case::Hard) {
        if (SinglePlayerMapMenu* menu = page->singlePlayerMapMenu.Get()) {
          // Toggle 1 is the hard level. The easy case presses nothing and keeps the choice the
          // page opened with.
          if (ToggleButtonGroup* group = menu->difficultyButtonGroup.Get()) group->SetToggleOn(1, true);
        }
      } else if (shot.kind == Case::LockedNode) {
        auto it = page->pveNodeSelectors.find("peaks");
        if (it != page->pveNodeSelectors.end() && it->second.Get() != nullptr) {
          // The locked state is read from the selector itself, so the page gets the node's real
          // state and not one set by the shot.
          page->OnMapNodeChosen("peaks", it->second.Get()->locked());
        }
      }
    }
  }
  scene.Step(60);
  frame.Render();
  Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
  scene.root->CloseAll();
  scene.Step(1);
}

}  // namespace

// Creating the folder again does no harm when it already exists, so this also works when called by
// itself. The result is the number of shots run, 3 when nothing throws.
int WritePveScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "progress");
  int written = 0;
  for (const Shot& shot : {Shot{"PVEMapPanel", Case::Easy}, Shot{"PVEMapPanel-hard", Case::Hard},
                           Shot{"PVEMapPanel-locked-node", Case::LockedNode}}) {
    Write(tour, shot);
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
