// The shop page over the home screen's testing scene with 30 products (ten
// premium products, ten currency packs, five boosts, five bundle offers):
// building the page as the home screen does, the bundles' per-frame price,
// and a whole frame of the home screen with the page shown and every
// countdown running (an upper bound of what the page's timers cost).

#include <benchmark/benchmark.h>

#include <string>

#include "gameconfig/game_config.h"
#include "player/player_state.h"
#include "resources/templates/shop_templates.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_panel.h"
#include "shell/global_context.h"
#include "ui/dialogs/template_pool.h"

namespace {

namespace gc = trelk::gameconfig;
using home_testing::HomeScene;
using home_testing::HomeSceneOptions;
using trelk::game::model::Currency;

// The LL suffix makes the product 64-bit, as the millisecond times it is added to are.
constexpr int64_t kHourMs = 60LL * 60 * 1000;

// Adds to the home scene's own configuration instead of replacing it. Each id is a prefix plus the
// loop index, so the entries of one collection cannot collide.
gc::GameConfig ShopConfig() {
  gc::GameConfig config = home_testing::HomeConfig();
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    gc::iap::IAPProduct p;
    p.iapId = "gems" + n;
    p.usdPrice = 199 + 100 * i;
    p.name = *p.iapId;
    p.currency = Currency("Premium", 100 * (i + 1));
    config.products.Add(*p.iapId, p);
    gc::ShopCurrencyItem pack;
    pack.id = "coins" + n;
    pack.premiumCost = 20 * (i + 1);
    pack.name = *pack.id;
    pack.currency = Currency("Coins", 1000 * (i + 1));
    config.shopCurrencyItems.Add(*pack.id, pack);
  }
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    gc::CurrencyBoostTemplate boost;
    boost.id = "boost" + n;
    // Indexes 0, 2 and 4 boost coins, 1 and 3 player XP, so both kinds are on the page.
    boost.boostedCurrency = i % 2 == 0 ? gc::CurrencyType::Coins : gc::CurrencyType::PlayerXP;
    boost.boostPercentage = 50 * (i + 1);
    boost.boostDurationMins = 60;
    // The cost runs from 0 to 40, so boost0 is free.
    boost.costPremium = 10 * i;
    boost.displayInShop = true;
    boost.displayOrder = i;
    config.currencyBoost.Add(*boost.id, boost);
    gc::iap::BundleProduct bundle;
    bundle.iapId = "bundle" + n;
    bundle.usdPrice = 499 + 100 * i;
    // The five bundles share one gacha id, which is not added here and so has to come from the
    // home configuration.
    bundle.gachaId = "commonChest";
    bundle.valueFigure = 2 + i;
    bundle.currencies = {Currency("Coins", 5000), Currency("Premium", 100)};
    config.bundles.Add(*bundle.iapId, bundle);
  }
  return config;
}

// The home scene is initialised with the shop configuration before the constructor body runs. The
// body then leaves the shop page open, with dialog and page pointing into the scene. The page may
// be null, which each benchmark checks before its loop.
struct Rig {
  HomeScene home{HomeSceneOptions{.tutorialDialogs = false, .testShopPage = false}, ShopConfig()};
  MainDialog* dialog = nullptr;
  ShopPanel* page = nullptr;
  Rig() {
    // The templates have to be registered before the dialog opens, since the shop panel is made
    // from them.
    trelk::templates::shop::RegisterShopPageTemplates(home.scene.templates);
    trelk::templates::shop::RegisterGachaShopTemplates(home.scene.templates);
    // Offer ends are counted from the context's server time and not the machine's clock; they fall
    // one to five hours ahead.
    const int64_t now = home.scene.context->serverTime.NowMs();
    for (int i = 0; i < 5; ++i) {
      trelk::game::model::BundleInfoTO offer;
      // Repeats the ids from ShopConfig(), so that each offer has its product.
      offer.iapId = "bundle" + std::to_string(i);
      offer.state = trelk::game::model::BundleState::Available;
      // Below a day: the countdowns step every half second.
      offer.availableUntilTime = now + (i + 1) * kHourMs;
      home.Player().additionalCollectibles.GetOrCreate().bundles.Set(*offer.iapId, offer);
    }
    home.scene.SetBalance(gc::CurrencyType::Premium, 500);
    dialog = &home.Open();
    dialog->ToPanel(PanelType::Shop);
    // Gives the panel a second of frames to appear before it is fetched. The cast yields null if
    // the panel is missing or of another type.
    home.StepSeconds(1);
    page = dynamic_cast<ShopPanel*>(dialog->GetPanel(PanelType::Shop));
  }
};

// Times making one more shop page from its template and initialising it, beside the page the Rig
// already shows, which stays in place throughout.
void BM_ShopPageOpen(benchmark::State& state) {
  Rig r;
  TemplateRef t = r.home.scene.context->templatePool->LoadTemplate(MainDialog::kShopPanelPath);
  if (r.page == nullptr || t == nullptr) {
    state.SkipWithError("no shop page");
    return;
  }
  // New pages go under the same parent as the shown one, so they are built in the place the home
  // screen uses.
  platform::engine::GameObject* parent = r.page->Object().Parent();
  for (auto _ : state) {
    platform::engine::GameObject& o = t->Instantiate(parent);
    auto* fresh = o.GetComponent<ShopPanel>();
    fresh->InitDialogPanel(*r.home.scene.context, *r.dialog);
    benchmark::DoNotOptimize(fresh->productItems.size());
    state.PauseTiming();
    // Detached first, so the old page is no longer among the parent's children when the next is
    // made. The frame stepped afterwards lets the engine deal with the destruction while the timer
    // is paused.
    o.SetParent(nullptr);
    o.Destroy();
    r.home.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopPageOpen)->Unit(benchmark::kMillisecond);

void BM_ShopBundlePrices(benchmark::State& state) {
  Rig r;
  if (r.page == nullptr) {
    state.SkipWithError("no shop page");
    return;
  }
  for (auto _ : state) {
    for (auto& [id, ref] : r.page->bundleItems) {
      // An entry whose reference gives no item is skipped. One iteration covers the whole set of
      // bundles, so the time reported is for all of them together.
      if (ShopBundleItem* item = ref.Get()) item->UpdatePrice();
    }
  }
}
BENCHMARK(BM_ShopBundlePrices)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWithShop(benchmark::State& state) {
  Rig r;
  if (r.page == nullptr) {
    state.SkipWithError("no shop page");
    return;
  }
  // One frame per iteration, in contrast to the simulated second the Rig steps while setting up.
  for (auto _ : state) r.home.Step(1);
}
BENCHMARK(BM_HomeFrameWithShop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
