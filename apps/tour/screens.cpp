// The built-in screens as a player meets them, each on a 1280 x 720 screen
// after a second of frames (opening delays and animations have run): a
// bare template for whole screens, popups opened through the root UI in
// their frames with sample texts. Templates that no shot shows are listed.
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using gameconfig::CurrencyType;

struct Shot {
  std::string name;
  std::vector<std::string> shows;  // the template paths it draws
  std::function<void(DialogScene&)> open;
};

DialogSceneSetup Setup() {
  DialogSceneSetup s;
  s.translations = {
      {"Confirmation_Yes", "Yes"},
      {"Confirmation_Cancel", "No"},
      {"OK_Default", "OK"},
      {"Free", "Free"},
      {"Coins_CurrencyName", "Gold"},
      {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."},
  };
  gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = CurrencyType::Coins;
  coins.spritesheetName = "CommonUI";
  coins.icon = "currency_Coins";
  s.config.currencies.Add("Coins", coins);
  return s;
}

void Bare(DialogScene& scene, const std::string& path) {
  scene.templates.Load(path)->Instantiate(scene.M().engine, &scene.ui.canvas.Object());
}

// A confirmation shown in a frame of the given kind.
Shot InFrame(const std::string& frame) {
  const std::string name = frame.substr(frame.rfind('/') + 1);
  return {name, {frame, "UI/ConfirmationPopup"}, [frame](DialogScene& scene) {
            auto* p = scene.root->ShowPopupImmediate<ConfirmationPopup>("UI/ConfirmationPopup", frame, false);
            if (p != nullptr) {
              p->Init("Leave the alliance", "You can join again in a day.", [] {}, [] {});
            }
          }};
}

Shot Purchase(const std::string& name, int32_t balance) {
  return {name, {"UI/ConfirmationPurchasePopup", "UI/PopupDialogs/ConfirmationPopupDialog"},
          [balance](DialogScene& scene) {
            scene.SetBalance(CurrencyType::Coins, balance);
            if (auto* p = scene.root->ShowPurchaseConfirmationPopup()) {
              p->Init("Buy the skin", "Buy the knight's winter coat?", CurrencyType::Coins, [] {}, [] {}, 250,
                      false, {}, "");
            }
          }};
}

std::vector<Shot> Shots() {
  return {
      {"SampleScreen", {"UI/Tour/SampleScreen"}, [](DialogScene& s) { Bare(s, "UI/Tour/SampleScreen"); }},
      {"WidgetBoard", {"UI/Tour/WidgetBoard"}, [](DialogScene& s) { Bare(s, "UI/Tour/WidgetBoard"); }},
      {"ConfirmationPopup",
       {"UI/ConfirmationPopup", "UI/PopupDialogs/ConfirmationPopupDialog"},
       [](DialogScene& scene) {
         if (auto* p = scene.root->ShowConfirmationPopup()) {
           p->Init("Leave the battle?", "Your team will play on without you.", [] {}, [] {});
         }
       }},
      {"ConfirmationPopup_OneButton",
       {"UI/ConfirmationPopup", "UI/PopupDialogs/ConfirmationPopupDialog"},
       [](DialogScene& scene) {
         if (auto* p = scene.root->ShowConfirmationPopup()) {
           p->InitOKMessage("Battle not ready", "The battle could not start. Try again.", [] {}, "OK");
         }
       }},
      Purchase("ConfirmationPurchasePopup", 1000),
      Purchase("ConfirmationPurchasePopup_Short", 100),
      InFrame("UI/PopupDialogs/PopupDialog"),
      InFrame("UI/PopupDialogs/ColourChangingPopupDialog"),
      InFrame("UI/PopupDialogs/LeaguePopupDialog"),
  };
}

}  // namespace

int WriteScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::filesystem::path out = tour.out / "screens";
  std::filesystem::create_directories(out);
  std::set<std::string> shown;
  std::vector<std::string> paths;
  int written = 0;
  for (const Shot& shot : Shots()) {
    DialogScene scene(Setup());
    templates::RegisterBuiltInTemplates(scene.templates);
    if (paths.empty()) paths = scene.templates.Paths();
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    shot.open(scene);
    scene.Step(60);
    frame.Render();
    frame.WritePng((out / (shot.name + ".png")).string());
    shown.insert(shot.shows.begin(), shot.shows.end());
    ++written;
  }
  for (const std::string& path : paths) {
    if (path.starts_with("UI/") && !shown.contains(path)) std::cout << "\n  not in the tour: " << path;
  }
  return written;
}

}  // namespace trelk::tour
