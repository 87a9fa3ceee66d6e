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
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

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

// A pooled instance of a template under the dialogs, placed at (x, y) from
// the middle of the screen.
platform::engine::GameObject& Placed(DialogScene& scene, const std::string& path, float x, float y) {
  platform::engine::GameObject& o = scene.context->templatePool->LoadTemplate(path)->Instantiate(scene.dialogs);
  o.GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition({x, y});
  return o;
}

// Three bars and a counted amount, a second into their animations.
void BarsCounting(DialogScene& scene) {
  scene.templates.Load("UI/Tour/SampleScreen")->Instantiate(scene.M().engine, scene.dialogs);
  UpgradeBar* rising = Placed(scene, templates::kUpgradeBarPath, 0, 150).GetComponent<UpgradeBar>();
  rising->InitDependencies(scene.context->templatePool.get());
  rising->Init(1000, 100, false);
  rising->AnimateToValue(900, 0.5f, {});
  UpgradeBar* full = Placed(scene, templates::kUpgradeBarPath, 0, 90).GetComponent<UpgradeBar>();
  full->InitDependencies(scene.context->templatePool.get());
  full->Init(10, 10, true);
  UpgradeBar* lap = Placed(scene, templates::kUpgradeBarPath, 0, 30).GetComponent<UpgradeBar>();
  lap->InitDependencies(scene.context->templatePool.get());
  lap->wrapValue = true;
  lap->Init(5, 12, false);
  auto* display = Placed(scene, templates::kCurrencyDisplayPath, -40, -40).GetComponent<CurrencyDisplay>();
  display->InitDependencies(*scene.context);
  display->ShowCurrency(CurrencyType::Coins, 1250);
  auto* amount = Placed(scene, templates::kCurrencyAnimatorPath, 0, -120).GetComponent<CurrencyAnimator>();
  amount->BeginAnimation(100, 1300);
}

// Coins from the battle button to the top bar's gold, half a second after
// the pull began.
void CoinsFlying(DialogScene& scene) {
  platform::engine::GameObject& screen =
      scene.templates.Load("UI/Tour/SampleScreen")->Instantiate(scene.M().engine, scene.dialogs);
  auto* flyIn = Placed(scene, templates::kParticleCurrencyAnimatorPath, 0, 0).GetComponent<ParticleCurrencyAnimator>();
  scene.Step();
  const auto* source = screen.FindChild("Battle")->GetComponent<platform::ui::RectTransform>();
  const auto* target = screen.FindChild("TopBar/Gold/Icon")->GetComponent<platform::ui::RectTransform>();
  flyIn->AddCurrency(*source, *target, CurrencyChange(CurrencyType::Coins, 19000, 19500));
  scene.Step(30);
}

std::vector<Shot> Shots() {
  return {
      {"SampleScreen", {"UI/Tour/SampleScreen"}, [](DialogScene& s) { Bare(s, "UI/Tour/SampleScreen"); }},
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
      {"UpgradeBar_Counting",
       {templates::kUpgradeBarPath, UpgradeBar::kUpgradableOverlayPath, templates::kCurrencyDisplayPath,
        templates::kCurrencyAnimatorPath},
       BarsCounting},
      {"CurrencyFlyIn", {templates::kParticleCurrencyAnimatorPath, templates::kCurrencyParticleCloudPath}, CoinsFlying},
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
