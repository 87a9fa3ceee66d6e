// The gacha reveal over the home screen: the chest's intro while the draw is
// awaited, a hero-pieces card mid-way through the rewards, a newly unlocked
// hero, and the overview of the whole draw.
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "net/flows/flows_ui.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {

namespace {

using trelk::game::model::Currency;

// The time each reward stays, then a tap.
void Next(dialogs_testing::DialogScene& scene, int taps, double wait) {
  for (int i = 0; i < taps; ++i) {
    scene.Step(static_cast<int>(wait * 60), 1.0 / 60);
    scene.ui.driver.Tap({60, 360});
  }
}

}  // namespace

int WriteGachaRevealScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const char* const cases[] = {"intro", "reveal", "hero", "overview"};
  int written = 0;
  for (const std::string shot : cases) {
    dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
    trelk::gameconfig::IconTemplate star;
    star.name = "star";
    star.spriteName = "Star_Red_Profile";
    setup.config.playerIcons.Add("star", star);
    dialogs_testing::DialogScene scene(std::move(setup));
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    player.profile.GetOrCreate().playerName = "Ada";
    scene.root->ShowMainDialog(false);
    scene.Step(2);

    OfflineFlowsUi offline;
    PopupFlowsUi popups(offline);
    popups.SetRoot(scene.root);
    trelk::gameconfig::GatchaTemplate gacha;
    gacha.gatchaId = "hero-chest";
    popups.OpenGachaReveal(gacha, 0);
    if (scene.root->FindDialog(IGachaRevealDialog::kDialogId) == nullptr) {
      throw std::runtime_error("the gacha reveal did not open");
    }
    scene.Step(30);
    const std::vector<Currency> draw = {{"Coins", 250}, {"HeroPiecemender", 12}, {"Premium", 20}};
    if (shot == "reveal" || shot == "overview") popups.ShowGachaData(draw, {"star"}, {});
    if (shot == "hero") popups.ShowGachaData({{"HeroPiecesniper", 20}, {"Coins", 100}}, {}, {"sniper"});
    scene.Step(shot == "intro" ? 1 : 70);
    if (shot == "reveal") Next(scene, 1, 1.2);
    if (shot == "overview") Next(scene, 4, 1.2);
    if (shot == "intro") scene.Step(10);
    scene.Step(40);
    frame.Render();
    frame.WritePng((tour.out / "shop" / ("GachaRewardDialog-" + shot + ".png")).string());
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
