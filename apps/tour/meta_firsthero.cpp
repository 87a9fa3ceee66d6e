// The first-hero choice as a new player meets it after the login, over the
// home screen: nothing chosen yet, and the second hero chosen.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/heroes/choose_first_hero.h"
#include "screens/login/login_ui.h"
#include "shell/global_context.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {

int WriteFirstHeroScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  // The name selects both the state and the file: the empty one gives ChooseFirstHeroPopup.png,
  // the other ChooseFirstHeroPopup-chosen.png.
  const char* const cases[] = {"", "chosen"};
  int written = 0;
  // Each name is copied into a std::string, so the comparison with "chosen" below is by text and
  // not by pointer.
  for (const std::string shot : cases) {
    dialogs_testing::DialogScene scene(BuiltInSetup());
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

    LoginUi login(*scene.context);
    // The popup is opened through the login's own UI, with an empty callback because nothing has
    // to follow the choice here.
    login.ShowChooseFirstHeroPopup([] {});
    PopUpDialog* popupFrame = scene.root->GetTopLevelFrame();
    // The popup sits inside the root's top-level frame, so it is fetched in two stages. A missing
    // frame and a popup of another type both end as null and stop the tour.
    auto* popup = popupFrame != nullptr ? dynamic_cast<ChooseFirstHeroPopup*>(popupFrame->GetCurrentPopup()) : nullptr;
    if (popup == nullptr) throw std::runtime_error("no first-hero choice");
    // Two steps let the popup lay itself out before its second hero is looked up and clicked.
    scene.Step(2);
    if (shot == "chosen") {
      ChooseFirstHeroElement* second = popup->hero2Display.Get();
      if (second == nullptr) throw std::runtime_error("the first-hero choice has no second hero");
      // The click goes through the scene's UI driver to the element's object, so the choice is
      // made by the popup's own input handling. The 40 steps after it let the selection settle.
      scene.ui.driver.Click(second->Object());
    }
    scene.Step(40);
    frame.Render();
    const std::string file = std::string("ChooseFirstHeroPopup") + (shot.empty() ? "" : "-" + shot) + ".png";
    Save(tour, frame, tour.out / "meta" / file);
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
