#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "player/player_state.h"
#include "resources/templates/shop_templates.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_panel.h"
#include "shell/global_context.h"
#include "shell/screens/testing/home_scene.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/scroll_helpers.h"

namespace {

namespace gc = trelk::gameconfig;
namespace ui = platform::ui;
using gc::CurrencyType;
using trelk::game::model::BundleInfoTO;
using trelk::game::model::BundleState;
using trelk::game::model::Currency;

constexpr int64_t kHourMs = 60LL * 60 * 1000;

gc::GameConfig ShopConfig() {
  gc::GameConfig config = home_testing::HomeConfig();
  gc::ShopCurrencyItem pack;
  pack.id = "coins500";
  pack.premiumCost = 20;
  pack.currency = Currency("Coins", 500);
  pack.name = "coins500";
  config.shopCurrencyItems.Add("coins500", pack);
  gc::iap::IAPProduct gems;
  gems.iapId = "gems100";
  gems.usdPrice = 1005;
  gems.name = "gems100";
  gems.currency = Currency("Premium", 100);
  config.products.Add("gems100", gems);
  gc::iap::BundleProduct bundle;
  bundle.iapId = "starter";
  bundle.usdPrice = 1000;
  bundle.gachaId = "commonChest";
  bundle.valueFigure = 2;
  bundle.currencies = {Currency("Coins", 5), Currency("Premium", 50)};
  config.bundles.Add("starter", bundle);
  return config;
}

std::map<std::string, std::string> Texts() {
  return {{"PriceFormat", "${0}.{1}"},
          {"NoBundles_ShopPanel", "No offers"},
          {"PurchaseCurrencyConfirmation_ShopPanel", "Buy {0} {1} for {2}?"}};
}

home_testing::HomeSceneOptions RealShop() {
  home_testing::HomeSceneOptions options;
  options.testShopPage = false;
  options.tutorialDialogs = false;
  options.translations = Texts();
  return options;
}

struct ShopScene {
  ShopScene() {
    trelk::templates::shop::RegisterShopPageTemplates(home.scene.templates);
    trelk::templates::shop::RegisterGachaShopTemplates(home.scene.templates);
    home.scene.SetBalance(CurrencyType::Premium, 100);
    home.scene.SetBalance(CurrencyType::Coins, 0);
  }
  ShopPanel& Open() {
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Shop);
    home.StepSeconds(1);
    return dynamic_cast<ShopPanel&>(*dialog.GetPanel(PanelType::Shop));
  }
  int32_t Balance(const std::string& id) {
    const auto* c = home.Player().coreInfo->currencies.Find(id);
    return c != nullptr ? c->amount : 0;
  }
  home_testing::HomeScene home{RealShop(), ShopConfig()};
};

TEST(ShopPage, PacksAndProductsShowTheirPrices) {
  ShopScene s;
  ShopPanel& page = s.Open();
  ASSERT_EQ(page.productItems.count("coins500"), 1u);
  ASSERT_EQ(page.productItems.count("gems100"), 1u);
  ShopProductScrollItem& pack = *page.productItems["coins500"].Get();
  EXPECT_EQ(pack.priceText.Get()->Text(), "20");
  EXPECT_EQ(pack.productValueText.Get()->Text(), "500");
  ShopProductScrollItem& gems = *page.productItems["gems100"].Get();
  // The English "PriceFormat" is "${0}.{1}".
  EXPECT_EQ(gems.priceText.Get()->Text(), "$10.05");
  gems.UpdatePrice("");
  EXPECT_EQ(gems.priceText.Get()->Text(), "$10.05");
  gems.UpdatePrice("9,99 EUR");
  EXPECT_EQ(gems.priceText.Get()->Text(), "9,99 EUR");
}

TEST(ShopPage, WithoutOffersTheBundleRowShowsThePlaceholder) {
  ShopScene s;
  ShopPanel& page = s.Open();
  EXPECT_TRUE(page.bundleItems.empty());
  ASSERT_NE(page.noBundleObject.Get(), nullptr);
  EXPECT_NE(page.noBundleObject.Get()->GetComponentInChildren<ui::Label>()->Text(), "");
}

TEST(ShopPage, BuyingAPackThroughItsConfirmationChargesOnce) {
  ShopScene s;
  ShopPanel& page = s.Open();
  auto& driver = s.home.scene.ui.driver;
  ShopProductScrollItem& pack = *page.productItems["coins500"].Get();
  // The packs are the last row: the player scrolls down to them.
  page.autoScroller.Get()->SnapToElement(*pack.Object().GetComponent<ui::RectTransform>(), true);
  s.home.Step(2);
  driver.Click(pack.button.Get()->Object());
  s.home.StepSeconds(1);
  auto* popup = s.home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->messageText.Get()->Text().find("500"), std::string::npos);
  driver.Click(popup->okButton.Get()->Object());
  s.home.StepSeconds(2);
  EXPECT_EQ(s.Balance("Premium"), 80);
  EXPECT_EQ(s.Balance("Coins"), 500);
  EXPECT_EQ(s.home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>(), nullptr);
}

// The server clock the countdown reads, moved by the test.
class FakeClock final : public common::ClockTime {
 public:
  int64_t GetCurrentTimeLongMs() override { return now; }
  int64_t now = 1'800'000'000'000;
};

struct BundleScene {
  BundleScene() {
    setup.config = ShopConfig();
    setup.translations = Texts();
    scene = std::make_unique<dialogs_testing::DialogScene>(setup);
    trelk::templates::shop::RegisterShopPageTemplates(scene->templates);
    trelk::templates::shop::RegisterGachaShopTemplates(scene->templates);
    platform::engine::GameObject& o =
        scene->templates.Load(ShopPanel::kBundleItemPath)->Instantiate(scene->M().engine, scene->dialogs);
    item = o.GetComponent<ShopBundleItem>();
    item->InitDependencies(*scene->context);
    item->clockTime = &clock;
  }
  void Init(int64_t endsInMs) {
    BundleInfoTO offer;
    offer.iapId = "starter";
    offer.state = BundleState::Available;
    offer.availableUntilTime = clock.now + endsInMs;
    item->Init(offer, {}, [this](const std::string& id) { expired.push_back(id); });
  }
  // Moves the server clock and the frames together.
  void Pass(double seconds) {
    const int frames = static_cast<int>(seconds * 10);
    for (int i = 0; i < frames; ++i) {
      clock.now += 100;
      scene->Step(1, 0.1);
    }
  }
  std::string Remaining() const { return item->remainingTimeText.Get()->Text(); }

  dialogs_testing::DialogSceneSetup setup;
  std::unique_ptr<dialogs_testing::DialogScene> scene;
  FakeClock clock;
  ShopBundleItem* item = nullptr;
  std::vector<std::string> expired;
};

TEST(ShopBundle, ValueFigureAndFallbackPrice) {
  BundleScene b;
  b.Init(kHourMs);
  EXPECT_TRUE(b.item->valueFigureObject.Get()->ActiveSelf());
  EXPECT_EQ(b.item->valueFigureText.Get()->Text(), "x2");
  EXPECT_EQ(b.item->priceText.Get()->Text(), "$10.00");
  // One widget per currency, in the bundle's order, and a plus sign before
  // each once the widgets are laid out.
  ASSERT_EQ(b.item->currencyWidgets.size(), 2u);
  EXPECT_EQ(b.item->currencyWidgets[0].Get()->currencyDisplay.Get()->amountText.Get()->Text(), "5");
  EXPECT_EQ(b.item->currencyWidgets[1].Get()->currencyDisplay.Get()->amountText.Get()->Text(), "50");
  b.scene->Step(2);
  EXPECT_EQ(b.item->plusSignLayout.Get()->Object().ChildCount(), 2u);

  // A new configuration replaces the old one whole; the item reads the new one.
  auto one = std::make_shared<gc::GameConfig>(ShopConfig());
  one->bundles.Find("starter")->valueFigure = 1;
  b.scene->context->gameConfigHandler->config = one;
  b.Init(kHourMs);
  EXPECT_FALSE(b.item->valueFigureObject.Get()->ActiveSelf());
  // Filled again: the widgets are replaced, not added to.
  b.scene->Step(2);
  EXPECT_EQ(b.item->currencyWidgets.size(), 2u);
  EXPECT_EQ(b.item->plusSignLayout.Get()->Object().ChildCount(), 2u);
}

TEST(ShopBundle, CountdownRunsToTheEndOfTheOfferFromTheServerTime) {
  BundleScene b;
  b.Init(30 * kHourMs);
  const std::string first = b.Remaining();
  EXPECT_FALSE(first.empty());
  // More than a day left: the text waits ten seconds between steps.
  b.Pass(5);
  EXPECT_EQ(b.Remaining(), first);
  b.Pass(6);
  EXPECT_NE(b.Remaining(), first);

  // Below a day the countdown follows the seconds.
  b.clock.now = b.item->bundleInfoTO.availableUntilTime - kHourMs;
  b.Pass(10);
  const std::string lastHour = b.Remaining();
  b.Pass(1);
  EXPECT_NE(b.Remaining(), lastHour);
  EXPECT_TRUE(b.expired.empty());

  b.clock.now = b.item->bundleInfoTO.availableUntilTime - 1000;
  b.Pass(0.5);
  EXPECT_TRUE(b.expired.empty());
  b.Pass(1.5);
  EXPECT_EQ(b.expired, std::vector<std::string>{"starter"});
  EXPECT_EQ(b.Remaining(), "");
  EXPECT_FALSE(b.item->IsCountingDown());
}

TEST(ShopBundle, AnOfferAlreadyOverExpiresAtOnce) {
  BundleScene b;
  b.Init(-1);
  b.Pass(0.2);
  EXPECT_EQ(b.expired, std::vector<std::string>{"starter"});
}

TEST(ShopBoost, ShowsItsMultiplierAndTurnsOffWhileABoostOfItsCurrencyRuns) {
  BundleScene b;
  platform::engine::GameObject& o =
      b.scene->templates.Load(ShopPanel::kBoostItemPath)->Instantiate(b.scene->M().engine, b.scene->dialogs);
  auto& boost = *o.GetComponent<ShopBoostCurrencyScrollItem>();
  boost.InitDependencies(*b.scene->context);
  boost.clockTime = &b.clock;
  gc::CurrencyBoostTemplate t;
  t.id = "coins50";
  t.boostedCurrency = CurrencyType::Coins;
  t.boostPercentage = 50;
  t.boostDurationMins = 60;
  t.costPremium = 30;
  // A player without additional info runs no boost.
  ASSERT_EQ(b.scene->player.player->additionalInfo.get(), nullptr);
  boost.Init(t, {}, {});
  EXPECT_EQ(boost.productValueText.Get()->Text(), "x1.5");
  EXPECT_EQ(boost.priceText.Get()->Text(), "30");
  EXPECT_TRUE(boost.button.Get()->Interactable());
  EXPECT_FALSE(boost.IsActive());

  trelk::game::model::BoostedCurrentyTO running;
  running.currencyType = CurrencyType::Coins;
  running.boostedPercentage = 50;
  running.endTimeMS = b.clock.now + 60 * 1000;
  b.scene->player.player->additionalInfo.GetOrCreate().currencyBoosts.push_back(running);
  boost.UpdateDisplay();
  EXPECT_FALSE(boost.button.Get()->Interactable());
  EXPECT_TRUE(boost.IsActive());
  EXPECT_TRUE(boost.remainingTimeObject.Get()->ActiveSelf());
}

}  // namespace
