// The shop page over the home screen with bundles, boosts, premium products
// and packs; the bundle offer dialog; the page with a pack's purchase
// confirmation open; and the page while the coins boost runs.
#include <filesystem>
#include <memory>
#include <string>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/home/main_dialog.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_panel.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::tour {

namespace {

using dialogs_testing::DialogScene;
using game::model::Currency;
using gameconfig::CurrencyType;

constexpr int kW = 1280, kH = 720;
// The 60LL makes the product 64-bit, so it and sums built on it, such as the offer's end time, are
// not computed in int.
constexpr int64_t kHourMs = 60LL * 60 * 1000;

// BoostRunning changes the player before a screen exists. BundleDialog and PackPurchase act on the
// opened shop page, and Page takes none of the branches in Write.
enum class Shot { Page, BundleDialog, PackPurchase, BoostRunning };

// The built-in content sells the gems, coin packs and boosts; the tour adds
// a bundle offer, which it does not.
void AddProducts(gameconfig::GameConfig& config) {
  gameconfig::iap::BundleProduct bundle;
  bundle.iapId = "starter_bundle";
  bundle.name = "starter_bundle";
  bundle.usdPrice = 499;
  bundle.gachaId = "hero-chest";
  bundle.valueFigure = 3;
  bundle.currencies = {Currency("Coins", 5000), Currency("Premium", 250)};
  // The same key ties three places together: this configuration entry, the iapId of the player's
  // offer, and the offer's key in the player's bundles. Change one and the offer no longer names
  // this product.
  config.bundles.Add("starter_bundle", bundle);
  // Content without this chest is left as it is; the sprite is only set on a chest that was found.
  if (auto* chest = config.availableGatchas.Find("hero-chest")) chest->spriteName = "Chest_Epic";
}

// Draws one picture in a scene of its own, so a boost or an open dialog cannot carry over into the
// next shot. The order is content, player state, home screen, shop tab, then the shot's own
// action.
void Write(TourContext& tour, Shot shot, const std::string& name) {
  dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
  // The bundle has to be in the configuration before the scene is built from the setup.
  AddProducts(setup.config);
  DialogScene scene(setup);
  templates::RegisterBuiltInTemplates(scene.templates);
  // Held until the function returns. Being declared after the scene, it is destroyed before it.
  const auto sheets = InstallScreenSheets(tour, scene);

  auto& player = *scene.player.player;
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 4;
  scene.SetBalance(CurrencyType::Coins, 12500);
  scene.SetBalance(CurrencyType::Premium, 340);
  game::model::BundleInfoTO offer;
  offer.iapId = "starter_bundle";
  offer.state = game::model::BundleState::Available;
  // Both parts are in milliseconds: 30 * 3,600,000 + 12 * 60,000 = 108,720,000, so the offer has
  // 30 hours and 12 minutes left on the scene's own server time.
  offer.availableUntilTime = scene.context->serverTime.NowMs() + 30 * kHourMs + 12 * 60 * 1000;
  player.additionalCollectibles.GetOrCreate().bundles.Set("starter_bundle", offer);
  if (shot == Shot::BoostRunning) {
    // The coins boost bought 73 minutes ago: its item counts down.
    game::model::BoostedCurrentyTO running;
    running.currencyType = CurrencyType::Coins;
    running.boostedPercentage = 100;
    // 47 * 60 * 1000 = 2,820,000 ms from the scene's current time. The boost is stored before the
    // home screen is shown, so the shop finds it already running.
    running.endTimeMS = scene.context->serverTime.NowMs() + 47 * 60 * 1000;
    player.additionalInfo.GetOrCreate().currencyBoosts.push_back(running);
  }

  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
  frame.Render();
  // The cast gives null when the dialog shown is not a MainDialog. The steps that need the shop
  // are then skipped, yet a picture is still saved.
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  scene.Step(30);
  if (home != nullptr) {
    home->ToPanel(PanelType::Shop);
    scene.Step(30);
    auto* page = dynamic_cast<ShopPanel*>(home->GetPanel(PanelType::Shop));
    if (shot == Shot::BundleDialog) {
      // As the home screen opens its offer.
      auto* dialog = dynamic_cast<BundlePurchaseDialog*>(
          scene.root->ShowDialogByDefault<GameUIDialog>(BundlePurchaseDialog::kTemplatePath));
      // The dialog gets the same offer that was stored with the player, so both carry the same end
      // time.
      if (dialog != nullptr) dialog->Init(offer);
    } else if (shot == Shot::PackPurchase && page != nullptr) {
      ShopProductScrollItem* pack = page->productItems["coins_sack"].Get();
      // Calls the page's click handler directly, with the id read from the item itself, in place
      // of a simulated tap.
      if (pack != nullptr) page->OnCurrencyPurchaseProductClicked(pack->productId());
    }
  }
  // These steps run for every shot, after its action, so that whatever was opened has time to
  // settle before the frame that is saved.
  scene.Step(60);
  frame.Render();
  Save(tour, frame, tour.out / "shop" / (name + ".png"));
  scene.root->CloseAll();
  scene.Step(1);
}

}  // namespace

// The returned 4 is the number of Write calls above it, kept by hand: a new shot needs both a call
// and a higher count. The directory is made first, and one that already exists is no error.
int WriteShopPageScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "shop");
  Write(tour, Shot::Page, "ShopPanel");
  Write(tour, Shot::BundleDialog, "BundlePurchaseDialog");
  Write(tour, Shot::PackPurchase, "ShopPanel-purchase");
  Write(tour, Shot::BoostRunning, "ShopPanel-boost");
  return 4;
}

}  // namespace trelk::tour
