// The league overview over the home screen, in the built-in content and its
// English, for a player in each league, and the home screen's league button.
#include <string>
#include <utility>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "platform/present/frame.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/progress/league_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;

struct Shot {
  const char* file;
  const char* league;
  int32_t trophies;
  bool dialog;
};

}  // namespace

int WriteLeagueScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {{"LeagueDialog", "bronze", 250, true},
                                   {"LeagueDialog-silver", "silver", 620, true},
                                   {"LeagueDialog-gold", "gold", 1340, true},
                                   {"LeagueButton", "bronze", 250, false}};
  int written = 0;
  for (const Shot& shot : shots) {
    trelk::wiring::RegisterClientTypes();
    dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
    gameconfig::GameConfig& config = setup.config;
    // The badges the League sheet draws for each league.
    for (auto& [id, league] : config.leagues) league.icon = "league_" + id;
    // Something for the panels to show: a hero for silver, a map for gold,
    // and the reset inside silver.
    if (!config.heroes.empty()) config.heroes.begin()->second.requiredLeague = "silver";
    if (config.worldNodes.size() > 1) std::next(config.worldNodes.begin())->second.requiredLeague = "gold";
    config.root->maxTrophiesAtLeaderboardReset = 600;
    DialogScene scene(std::move(setup));
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);

    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    auto& profile = player.profile.GetOrCreate();
    profile.playerName = "Ada";
    profile.level = 4;
    profile.currentLeague = shot.league;
    profile.totalTrophyScore = shot.trophies;
    player.coreInfo.GetOrCreate();
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    scene.root->ShowMainDialog(false);
    scene.Step(10);
    if (shot.dialog) {
      scene.root->ShowDialogByDefault<LeagueDialog>(LeagueDialog::kTemplatePath);
      scene.Step(60);
    }
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
