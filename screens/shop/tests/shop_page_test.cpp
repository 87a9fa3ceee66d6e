/*
 * Runs the shop page and its items in test scenes, with real templates and a small configuration.
 * ShopScene opens the whole page inside the home screen, so a click there goes through the
 * confirmation to the player's balances. BundleScene holds a lone bundle item on a hand-moved
 * clock, so countdowns can be stepped without waiting. Both are filled from ShopConfig and Texts,
 * whose prices, percentages and wording reappear in the expectations; a change there has to be
 * carried into the tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/ui/event_system.h"
#include "player/player_state.h"
#include "resources/templates/shop_templates.h"
#include "screens/home/testing/home_scene.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_panel.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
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

// Extends the home screen's test configuration with one currency pack, one real-money product, one
// bundle and two boosts. The ids given here are the keys under which the tests find the items on
// the page.
gc::GameConfig ShopConfig() {
  gc::GameConfig config = home_testing::HomeConfig();
  config.currencies.Find("PlayerXP")->spritesheetName = "CommonUI";
  gc::ShopCurrencyItem pack;
  pack.id = "coins500";
  pack.premiumCost = 20;
  pack.currency = Currency("Coins", 500);
  pack.name = "coins500";
  config.shopCurrencyItems.Add("coins500", pack);
  gc::iap::IAPProduct gems;
  gems.iapId = "gems100";
  // 1005 cents has a cents part below ten, so the shown "$10.05" also proves the zero padding.
  gems.usdPrice = 1005;
  gems.name = "gems100";
  gems.currency = Currency("Premium", 100);
  config.products.Add("gems100", gems);
  gc::iap::BundleProduct bundle;
  bundle.iapId = "starter";
  bundle.usdPrice = 1000;
  bundle.gachaId = "commonChest";
  bundle.valueFigure = 2;
  // The order matters: the bundle test expects the widget for 5 coins before the one for 50
  // premium.
  bundle.currencies = {Currency("Coins", 5), Currency("Premium", 50)};
  config.bundles.Add("starter", bundle);
  const struct {
    const char* id;
    CurrencyType currency;
    int32_t percent;
    int32_t gems;
  } boosts[] = {{"coins50", CurrencyType::Coins, 50, 30}, {"xpFree", CurrencyType::PlayerXP, 100, 0}};
  int32_t order = 0;
  for (const auto& b : boosts) {
    gc::CurrencyBoostTemplate boost;
    boost.id = b.id;
    boost.boostedCurrency = b.currency;
    boost.boostPercentage = b.percent;
    boost.boostDurationMins = 60;
    boost.costPremium = b.gems;
    boost.displayInShop = true;
    // Incremented before use, so the boosts get display orders 1 and 2 in the order of the table.
    boost.displayOrder = ++order;
    config.currencyBoost.Add(b.id, boost);
  }
  return config;
}

// Translations with their placeholders. "PriceFormat" takes dollars as {0} and cents as {1}, so
// 1000 cents reads "$10.00"; the boost texts take the currency's translated name, which is why
// "Coins" and "XP" are listed too.
std::map<std::string, std::string> Texts() {
  return {{"PriceFormat", "${0}.{1}"},
          {"NoBundles_ShopPanel", "No offers"},
          {"PurchaseCurrencyConfirmation_ShopPanel", "Buy {0} {1} for {2}?"},
          {"FreeBoost_ShopPanel", "Free"},
          {"doubleCurrencyBoost_ProductDesc", "{0} boost"},
          {"CurrencyBoostDescription_ShopPanel", "More {0} from battles"},
          {"BoostActive_ShopPanel", "Active"},
          {"Coins_CurrencyName", "Coins"},
          {"PlayerXP_CurrencyName", "XP"}};
}

home_testing::HomeSceneOptions RealShop() {
  home_testing::HomeSceneOptions options;
  options.testShopPage = false;
  options.tutorialDialogs = false;
  options.translations = Texts();
  return options;
}

// Sheets of the listed sprite names.
class ListLoader final : public ISpriteLoader {
 public:
  // Sprite names by sheet path; has to be filled before a pool asks for the sheet.
  std::map<std::string, std::vector<std::string>> sheets;

  // Makes an 8 by 8 sprite for each name listed under the path. An unlisted path gives an empty
  // result and no error, so a misspelt sheet shows up later as a missing sprite.
  std::vector<ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<ui::SpriteRef> out;
    if (auto it = sheets.find(path); it != sheets.end()) {
      for (const std::string& name : it->second) out.push_back(ui::MakeSprite(name, {8, 8}, path));
    }
    return out;
  }
  // Single sprites are never found; whatever a test wants to see must come from a listed sheet.
  ui::SpriteRef Load(const std::string&) override { return nullptr; }
  // The loader keeps no sprites of its own, so there is nothing to give back.
  void Release(const ui::SpriteRef&) override {}
};

// The whole home screen with the real shop page. The loader member stands before home, so it is
// built before the pools that use it and destroyed after home.
struct ShopScene {
  ShopScene() {
    // The sheet a free boost takes its video camera from.
    loader.sheets = {{ShopBoostCurrencyScrollItem::kVideoSheet,
                      {ShopBoostCurrencyScrollItem::kVideoSprite, "currency_PlayerXP"}}};
    auto sheets = std::make_shared<SpritesheetPool>(loader);
    // Caches the sheet up front, before the helper that hands out its sprites is put in the
    // context.
    sheets->RefreshCache({ShopBoostCurrencyScrollItem::kVideoSheet});
    // Replaces the context's helper while no page is open yet, so the shop items get their icons
    // from the list loader. The scene's own template pool is kept.
    home.scene.context->uiHelper =
        std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets, home.scene.context->templatePool);
    // The page and its gacha section are built from these templates, so they are registered before
    // Open can be called.
    trelk::templates::shop::RegisterShopPageTemplates(home.scene.templates);
    trelk::templates::shop::RegisterGachaShopTemplates(home.scene.templates);
    // 100 premium covers the 20 premium pack and leaves 80. Starting from 0 coins, a balance of
    // 500 means exactly one pack was delivered.
    home.scene.SetBalance(CurrencyType::Premium, 100);
    home.scene.SetBalance(CurrencyType::Coins, 0);
  }
  // Opens the home dialog, switches to the shop and gives it a second of frames to settle. The
  // cast is to a reference, so a page of another type throws std::bad_cast instead of returning
  // null.
  ShopPanel& Open() {
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Shop);
    home.StepSeconds(1);
    return dynamic_cast<ShopPanel&>(*dialog.GetPanel(PanelType::Shop));
  }
  // A currency the player has no entry for counts as 0, the same as an entry with nothing in it.
  int32_t Balance(const std::string& id) {
    const auto* c = home.Player().coreInfo->currencies.Find(id);
    return c != nullptr ? c->amount : 0;
  }
  ListLoader loader;
  home_testing::HomeScene home{RealShop(), ShopConfig()};
};

TEST(ShopPage, PacksAndProductsShowTheirPrices) {
  ShopScene s;
  ShopPanel& page = s.Open();
  // Checked before the lookups below, because operator[] on a map would add an empty reference for
  // a missing id.
  ASSERT_EQ(page.productItems.count("coins500"), 1u);
  ASSERT_EQ(page.productItems.count("gems100"), 1u);
  ShopProductScrollItem& pack = *page.productItems["coins500"].Get();
  EXPECT_EQ(pack.priceText.Get()->Text(), "20");
  EXPECT_EQ(pack.productValueText.Get()->Text(), "500");
  ShopProductScrollItem& gems = *page.productItems["gems100"].Get();
  // The English "PriceFormat" is "${0}.{1}".
  EXPECT_EQ(gems.priceText.Get()->Text(), "$10.05");
  // An empty store price must not wipe the fallback, while a non-empty one replaces it word for
  // word, whatever its currency or separators.
  gems.UpdatePrice("");
  EXPECT_EQ(gems.priceText.Get()->Text(), "$10.05");
  gems.UpdatePrice("9,99 EUR");
  EXPECT_EQ(gems.priceText.Get()->Text(), "9,99 EUR");
}

TEST(ShopPage, WithoutOffersTheBundleRowShowsThePlaceholder) {
  // The configuration does list the "starter" bundle, but the fixture gives the player no offer
  // for it, and a configured bundle alone must not fill the row.
  ShopScene s;
  ShopPanel& page = s.Open();
  EXPECT_TRUE(page.bundleItems.empty());
  ASSERT_NE(page.noBundleObject.Get(), nullptr);
  EXPECT_NE(page.noBundleObject.Get()->GetComponentInChildren<ui::Label>()->Text(), "");
}

// A priced and a free boost side by side, then the priced one running.
TEST(ShopPage, ABoostShowsItsPriceOrTheFreeVideoAndItsLookFollowsWhetherItRuns) {
  ShopScene s;
  ShopPanel& page = s.Open();
  ASSERT_EQ(page.boostCurrencyItems.size(), 2u);
  ShopBoostCurrencyScrollItem& priced = *page.boostCurrencyItems.at("coins50").Get();
  ShopBoostCurrencyScrollItem& free = *page.boostCurrencyItems.at("xpFree").Get();
  // Coins are compared by the colour of their material, so the check holds even if an item draws
  // with its own copy of the material.
  const auto coinTint = [](ShopBoostCurrencyScrollItem& item) {
    return item.coinGraphic.Get()->material()->GetColor("_Color");
  };
  // True when all the objects are switched on themselves, whatever their parents are. An empty
  // list counts as a failure, since a template that lost its objects would otherwise pass
  // unnoticed.
  const auto shown = [](const std::vector<platform::engine::WeakRef<platform::engine::GameObject>>& objects) {
    for (const auto& o : objects) {
      if (!o.Get()->ActiveSelf()) return false;
    }
    return !objects.empty();
  };
  // Not the opposite of shown: with some objects on and some off, both return false. An empty list
  // fails here too.
  const auto hidden = [](const std::vector<platform::engine::WeakRef<platform::engine::GameObject>>& objects) {
    for (const auto& o : objects) {
      if (o.Get()->ActiveSelf()) return false;
    }
    return !objects.empty();
  };

  const struct {
    ShopBoostCurrencyScrollItem* item;
    const char* price;
    const char* icon;
    std::shared_ptr<const platform::render::Material> coin;
    const char* name;
    const char* description;
  } cases[] = {
      {&priced, "30", "currency_Premium", priced.normalCoinMaterial, "Coins boost", "More Coins from battles"},
      {&free, "Free", "Graphic_Video_Camera", free.videoCoinMaterial, "XP boost", "More XP from battles"},
  };
  // If both materials had the same tint, the coin check in the loop could not tell the priced look
  // from the free one.
  ASSERT_NE(coinTint(priced), coinTint(free));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    ShopBoostCurrencyScrollItem& item = *c.item;
    EXPECT_EQ(item.priceText.Get()->Text(), c.price);
    EXPECT_EQ(item.costCurrencyImage.Get()->GetSprite()->name, c.icon);
    EXPECT_EQ(coinTint(item), c.coin->GetColor("_Color"));
    EXPECT_EQ(item.nameText.Get()->Text(), c.name);
    EXPECT_EQ(item.productDescriptionText.Get()->Text(), c.description);
    EXPECT_TRUE(item.button.Get()->Interactable());
    EXPECT_TRUE(item.animator.Get()->GetBool(ShopBoostCurrencyScrollItem::kAvailableParameter));
    EXPECT_TRUE(item.animator.Get()->IsInState("Available"));
    EXPECT_EQ(item.backgroundImage.Get()->GetSprite(), item.availableBgSprite);
    EXPECT_TRUE(shown(item.availableOnlyObjects));
    EXPECT_TRUE(hidden(item.activeOnlyObjects));
  }

  // The running boost is written straight into the player's state, without a purchase. It ends an
  // hour ahead on the context's server time, so it stays active for the rest of the test.
  trelk::game::model::BoostedCurrentyTO running;
  running.currencyType = CurrencyType::Coins;
  running.boostedPercentage = 50;
  running.endTimeMS = s.home.scene.context->serverTime.GetCurrentTimeLongMs() + kHourMs;
  s.home.Player().additionalInfo.GetOrCreate().currencyBoosts.push_back(running);
  // Nothing announced the change made above, so the page is asked to redraw; the half second after
  // it lets the animator reach its "Unavailable" state.
  page.RefreshAllBoosts();
  s.home.StepSeconds(0.5);
  EXPECT_TRUE(priced.IsActive());
  EXPECT_FALSE(priced.button.Get()->Interactable());
  EXPECT_FALSE(priced.animator.Get()->GetBool(ShopBoostCurrencyScrollItem::kAvailableParameter));
  EXPECT_TRUE(priced.animator.Get()->IsInState("Unavailable"));
  EXPECT_EQ(priced.backgroundImage.Get()->GetSprite(), priced.activeBgSprite);
  EXPECT_TRUE(shown(priced.activeOnlyObjects));
  EXPECT_TRUE(hidden(priced.availableOnlyObjects));
  EXPECT_EQ(priced.activeText.Get()->Text(), "Active");
  EXPECT_TRUE(priced.remainingTimeObject.Get()->ActiveSelf());
  EXPECT_FALSE(priced.priceObject.Get()->ActiveSelf());
  // Another currency's boost is untouched.
  EXPECT_FALSE(free.IsActive());
  EXPECT_TRUE(free.button.Get()->Interactable());
  EXPECT_EQ(free.backgroundImage.Get()->GetSprite(), free.availableBgSprite);
}

// A boost's picture is what it boosts: the coin boost's coin, the
// experience boost's experience icon in the coin's place.
TEST(ShopPage, AnExperienceBoostShowsTheExperienceIconWhereACoinBoostShowsItsCoin) {
  ShopScene s;
  ShopPanel& page = s.Open();
  ShopBoostCurrencyScrollItem& coins = *page.boostCurrencyItems.at("coins50").Get();
  ShopBoostCurrencyScrollItem& xp = *page.boostCurrencyItems.at("xpFree").Get();
  // A picture meant to be seen is checked through its parents as well, as a switched-off parent
  // would hide it; for a hidden one its own flag is enough.
  EXPECT_TRUE(coins.coinGraphic.Get()->Object().ActiveInHierarchy());
  EXPECT_FALSE(coins.boostedCurrencyImage.Get()->Object().ActiveSelf());
  EXPECT_FALSE(xp.coinGraphic.Get()->Object().ActiveSelf());
  ASSERT_TRUE(xp.boostedCurrencyImage.Get()->Object().ActiveInHierarchy());
  ASSERT_NE(xp.boostedCurrencyImage.Get()->GetSprite(), nullptr);
  // This name is listed in the sheet that ShopScene gives its loader; without that entry there
  // would be no sprite to find.
  EXPECT_EQ(xp.boostedCurrencyImage.Get()->GetSprite()->name, "currency_PlayerXP");
}

TEST(ShopPage, BuyingAPackThroughItsConfirmationChargesOnce) {
  ShopScene s;
  ShopPanel& page = s.Open();
  auto& driver = s.home.scene.ui.driver;
  ShopProductScrollItem& pack = *page.productItems["coins500"].Get();
  // The packs are the last row: the player scrolls down to them.
  page.autoScroller.Get()->SnapToElement(*pack.Object().GetComponent<ui::RectTransform>(), true);
  // Frames for the scroll position to take effect, so that the click lands on the button where it
  // now stands.
  s.home.Step(2);
  driver.Click(pack.button.Get()->Object());
  // The full second lets the confirmation finish opening. A tap that comes too early buys nothing,
  // as the double tap test below shows.
  s.home.StepSeconds(1);
  auto* popup = s.home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>();
  ASSERT_NE(popup, nullptr);
  // The message is "Buy {0} {1} for {2}?", and the pack's amount must be among the filled parts.
  EXPECT_NE(popup->messageText.Get()->Text().find("500"), std::string::npos);
  driver.Click(popup->okButton.Get()->Object());
  s.home.StepSeconds(2);
  // 100 premium less the pack's 20. A second charge would leave 60 and bring 1,000 coins.
  EXPECT_EQ(s.Balance("Premium"), 80);
  EXPECT_EQ(s.Balance("Coins"), 500);
  // The confirmation has to close itself after the purchase, leaving nothing to confirm twice.
  EXPECT_EQ(s.home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>(), nullptr);
}

// The second tap of a double tap on a pack comes while its confirmation
// opens, on the spot where the confirm button now stands: it buys nothing,
// and the page behind, whose card was in view, stays where it was.
TEST(ShopPage, ADoubleTapOnAPackOpensItsConfirmationWithoutBuying) {
  ShopScene s;
  ShopPanel& page = s.Open();
  auto& driver = s.home.scene.ui.driver;
  platform::ui::EventSystem& events = driver.System().Events();
  AutoScroller& scroller = *page.autoScroller.Get();
  ui::ScrollRect& scroll = *scroller.scrollRect.Get();
  ui::RectTransform& content = *scroll.Content();
  ShopProductScrollItem& pack = *page.productItems["coins500"].Get();
  const ui::RectTransform& card = *pack.Object().GetComponent<ui::RectTransform>();
  const ui::RectTransform& frame = *ui::RectTransform::Of(&scroll.Object());
  // World corners include the canvas scale but anchored positions do not, so the distance is
  // divided by it; without a root canvas it is taken as 1.
  const float scale = scroller.rootCanvas() != nullptr ? scroller.rootCanvas()->ScaleFactor() : 1.0f;
  // The card wholly in view, its lower edge a little above the frame's.
  const float lift = (frame.WorldCorners()[0].y + 40 * scale - card.WorldCorners()[0].y) / scale;
  // With scale 2, a frame bottom at 100 and a card bottom at 20, the lift is (100 + 80 - 20) / 2 =
  // 80. That moves the card 160 in world terms to 180, which is 40 canvas units above the frame's
  // edge.
  content.SetAnchoredPosition({content.AnchoredPosition().x, content.AnchoredPosition().y + lift});
  s.home.Step(2);
  // Read after the frames above, so any settling of the scroll view is already in the reference
  // value.
  const float before = content.AnchoredPosition().y;

  const ui::Vector2 price = driver.CenterOf(pack.button.Get()->Object());
  // The first tap is driven by hand, as press, four frames and release, to control how soon the
  // second one follows.
  events.PointerDown(0, price);
  s.home.Step(4);
  events.PointerUp(0, price);
  // Looked up with no frame in between: the release itself must have created the confirmation.
  auto* popup = s.home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>();
  ASSERT_NE(popup, nullptr);
  // Short on purpose. Waiting a full second, as the purchase test does, would let the popup finish
  // opening and turn the next tap into a real confirmation.
  s.home.Step(6);
  // The second tap goes down on the confirm button, wherever it stands.
  const ui::Vector2 confirm = driver.CenterOf(popup->okButton.Get()->Object());
  events.PointerDown(0, confirm);
  s.home.Step(4);
  events.PointerUp(0, confirm);
  // Long enough for a purchase wrongly started by the second tap to reach the balances checked
  // next.
  s.home.StepSeconds(2);
  EXPECT_EQ(s.Balance("Premium"), 100);
  EXPECT_EQ(s.Balance("Coins"), 0);
  // The early tap must be ignored, not taken as a dismissal: the popup is still there for the
  // deliberate tap.
  EXPECT_NE(s.home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>(), nullptr);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, before);

  // A deliberate tap once it stands open buys the pack.
  driver.Click(popup->okButton.Get()->Object());
  s.home.StepSeconds(2);
  // One charge in total, so the ignored tap was not kept and carried out later.
  EXPECT_EQ(s.Balance("Premium"), 80);
  EXPECT_EQ(s.Balance("Coins"), 500);
}

// The server clock the countdown reads, moved by the test.
class FakeClock final : public common::ClockTime {
 public:
  // Returns the stored value; time stands still until a test or BundleScene::Pass changes it.
  int64_t GetCurrentTimeLongMs() override { return now; }
  // The start value itself carries no meaning for the tests, since offers and boosts end at an
  // offset from it.
  int64_t now = 1'800'000'000'000;
};

// A single bundle item outside the shop page, with its clock and expiry callback in the test's
// hands. The boost test borrows the same scene and clock for its own item.
struct BundleScene {
  BundleScene() {
    // The scene is built from setup, so the configuration and translations have to be in place
    // first; that is why it is held by pointer and made in the body.
    setup.config = ShopConfig();
    setup.translations = Texts();
    scene = std::make_unique<dialogs_testing::DialogScene>(setup);
    trelk::templates::shop::RegisterShopPageTemplates(scene->templates);
    trelk::templates::shop::RegisterGachaShopTemplates(scene->templates);
    platform::engine::GameObject& o =
        scene->templates.Load(ShopPanel::kBundleItemPath)->Instantiate(scene->M().engine, scene->dialogs);
    item = o.GetComponent<ShopBundleItem>();
    item->InitDependencies(*scene->context);
    // Set after InitDependencies, so that call cannot put the context's clock back in place of the
    // fake one.
    item->clockTime = &clock;
  }
  // Fills the item with an offer ending endsInMs from the fake clock's present; a negative value
  // makes one that is already over. Expiry reports are collected in expired, so a test can see
  // both the id and how often it came. May be called again on the same item.
  void Init(int64_t endsInMs) {
    BundleInfoTO offer;
    offer.iapId = "starter";
    offer.state = BundleState::Available;
    offer.availableUntilTime = clock.now + endsInMs;
    item->Init(offer, {}, [this](const std::string& id) { expired.push_back(id); });
  }
  // Moves the server clock and the frames together.
  void Pass(double seconds) {
    // Ten frames to the second, with any remainder dropped: 0.5 gives 5 frames and 0.25 would give
    // 2.
    const int frames = static_cast<int>(seconds * 10);
    for (int i = 0; i < frames; ++i) {
      // Moved before the step, so the frame already sees the new server time. Moving just one of
      // the two would pull the item's waits and the remaining time apart.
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
  // The widgets show the plain number: GroupedAmount would have given "05".
  EXPECT_EQ(b.item->currencyWidgets[0].Get()->currencyDisplay.Get()->amountText.Get()->Text(), "5");
  EXPECT_EQ(b.item->currencyWidgets[1].Get()->currencyDisplay.Get()->amountText.Get()->Text(), "50");
  b.scene->Step(2);
  EXPECT_EQ(b.item->plusSignLayout.Get()->Object().ChildCount(), 2u);

  // A new configuration replaces the old one whole; the item reads the new one.
  auto one = std::make_shared<gc::GameConfig>(ShopConfig());
  // A value figure of 1 is the edge case, because ShowsValueFigure asks for more than 1.
  one->bundles.Find("starter")->valueFigure = 1;
  b.scene->context->gameConfigHandler->config = one;
  // The item is filled anew so that it picks up the swapped configuration.
  b.Init(kHourMs);
  EXPECT_FALSE(b.item->valueFigureObject.Get()->ActiveSelf());
  // Filled again: the widgets are replaced, not added to.
  b.scene->Step(2);
  EXPECT_EQ(b.item->currencyWidgets.size(), 2u);
  EXPECT_EQ(b.item->plusSignLayout.Get()->Object().ChildCount(), 2u);
}

TEST(ShopBundle, CountdownRunsToTheEndOfTheOfferFromTheServerTime) {
  BundleScene b;
  // 30 hours is above the one-day limit, where BundleCountdownWaitSeconds returns 10 seconds
  // instead of 0.5.
  b.Init(30 * kHourMs);
  const std::string first = b.Remaining();
  EXPECT_FALSE(first.empty());
  // More than a day left: the text waits ten seconds between steps.
  b.Pass(5);
  EXPECT_EQ(b.Remaining(), first);
  // Together with the 5 seconds before, 11 have passed, just beyond the ten-second wait.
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
  // Half of the last second is still left, so the offer must not be reported yet.
  b.Pass(0.5);
  EXPECT_TRUE(b.expired.empty());
  // Ends one second after the offer does, which leaves room for the last half-second wait.
  b.Pass(1.5);
  // Comparing the whole list proves the id was reported exactly once, although frames went on
  // after the end.
  EXPECT_EQ(b.expired, std::vector<std::string>{"starter"});
  EXPECT_EQ(b.Remaining(), "");
  EXPECT_FALSE(b.item->IsCountingDown());
}

TEST(ShopBundle, AnOfferAlreadyOverExpiresAtOnce) {
  BundleScene b;
  b.Init(-1);
  // Two frames, less than even the short half-second wait, so the expiry cannot have waited for a
  // countdown step.
  b.Pass(0.2);
  EXPECT_EQ(b.expired, std::vector<std::string>{"starter"});
}

TEST(ShopBoost, ShowsItsMultiplierAndTurnsOffWhileABoostOfItsCurrencyRuns) {
  BundleScene b;
  platform::engine::GameObject& o =
      b.scene->templates.Load(ShopPanel::kBoostItemPath)->Instantiate(b.scene->M().engine, b.scene->dialogs);
  auto& boost = *o.GetComponent<ShopBoostCurrencyScrollItem>();
  boost.InitDependencies(*b.scene->context);
  // As with the bundle item, the fake clock goes in after InitDependencies.
  boost.clockTime = &b.clock;
  gc::CurrencyBoostTemplate t;
  t.id = "coins50";
  t.boostedCurrency = CurrencyType::Coins;
  t.boostPercentage = 50;
  t.boostDurationMins = 60;
  t.costPremium = 30;
  // A player without additional info runs no boost.
  ASSERT_EQ(b.scene->player.player->additionalInfo.get(), nullptr);
  // Both callbacks are left empty because this test never clicks the button.
  boost.Init(t, {}, {});
  // 50 percent gives (50 + 100 + 5) / 10 = 15 tenths, shown as "x1.5".
  EXPECT_EQ(boost.productValueText.Get()->Text(), "x1.5");
  EXPECT_EQ(boost.priceText.Get()->Text(), "30");
  EXPECT_TRUE(boost.button.Get()->Interactable());
  EXPECT_FALSE(boost.IsActive());

  trelk::game::model::BoostedCurrentyTO running;
  running.currencyType = CurrencyType::Coins;
  running.boostedPercentage = 50;
  // Measured on the fake clock, which the item reads; nothing moves it afterwards, so the boost
  // cannot run out during the test.
  running.endTimeMS = b.clock.now + 60 * 1000;
  // GetOrCreate is needed because this player starts with no additional info to hold the list.
  b.scene->player.player->additionalInfo.GetOrCreate().currencyBoosts.push_back(running);
  // Called directly, as there is no page here to pass a refresh on to the item.
  boost.UpdateDisplay();
  EXPECT_FALSE(boost.button.Get()->Interactable());
  EXPECT_TRUE(boost.IsActive());
  EXPECT_TRUE(boost.remainingTimeObject.Get()->ActiveSelf());
}

}  // namespace
