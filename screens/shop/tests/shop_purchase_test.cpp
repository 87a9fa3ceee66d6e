// The shop page with its purchasers bound: boosts bought on the offline mock
// backend, store prices from the home screen's own store, and bundle draws
// that are never lost.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/mock/mock_game_rpc_service.h"
#include "devtools/mock/mock_random.h"
#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/storage/files.h"
#include "platform/tests/test_support.h"
#include "player/player_state.h"
#include "resources/templates/shop_templates.h"
#include "screens/home/testing/home_scene.h"
#include "screens/shop/bundles.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_panel.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/media/time_format.h"

namespace {

namespace gc = trelk::gameconfig;
namespace tproto = trelk::game::proto;
using gc::CurrencyType;
using trelk::game::model::BundleInfoTO;
using trelk::game::model::BundleState;
using trelk::game::model::Currency;

constexpr int64_t kHourMs = 60LL * 60 * 1000;

// Prices are in hundredths of a dollar, so 1000 shows as US$10.00. The contents are granted on top
// of the fixture's balances: 0 + 5 Coins and 100 + 50 Premium.
gc::iap::BundleProduct Bundle(const char* id, int32_t usdPrice) {
  gc::iap::BundleProduct bundle;
  bundle.iapId = id;
  bundle.usdPrice = usdPrice;
  bundle.gachaId = "commonChest";
  bundle.valueFigure = 3;
  bundle.currencies = {Currency("Coins", 5), Currency("Premium", 50)};
  return bundle;
}

// Extends the home screen's configuration with one of each thing on sale. Each entry's own id
// repeats its key, and the tests find the page's items by these same ids.
gc::GameConfig PurchaseConfig() {
  gc::GameConfig config = home_testing::HomeConfig();
  gc::ShopCurrencyItem pack;
  pack.id = "coins500";
  // Paid in Premium rather than in money, so its price label is the bare number.
  pack.premiumCost = 20;
  pack.currency = Currency("Coins", 500);
  config.shopCurrencyItems.Add("coins500", pack);
  gc::iap::IAPProduct gems;
  gems.iapId = "gems100";
  // A price whose cents need a leading zero: 1005 must read US$10.05.
  gems.usdPrice = 1005;
  gems.currency = Currency("Premium", 100);
  config.products.Add("gems100", gems);
  config.bundles.Add("starter", Bundle("starter", 1000));
  config.bundles.Add("second", Bundle("second", 500));
  gc::CurrencyBoostTemplate boost;
  boost.id = "coins50";
  boost.boostedCurrency = CurrencyType::Coins;
  // Shown as a multiplier: 50 percent more is 1 + 50 / 100, or x1.5.
  boost.boostPercentage = 50;
  boost.boostDurationMins = 60;
  boost.costPremium = 30;
  boost.displayInShop = true;
  config.currencyBoost.Add("coins50", boost);
  return config;
}

home_testing::HomeSceneOptions RealShop() {
  home_testing::HomeSceneOptions options;
  options.testShopPage = false;
  options.tutorialDialogs = false;
  return options;
}

// Validates every store purchase at once and keeps the gacha draws for the
// test to answer.
class StoreBackend final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  // Purchases are answered inside this call, so the purchase flow continues before ExecuteCmd
  // returns. Draws are recorded and left open, which lets a test look at the state between sending
  // a draw and its answer. Other commands get no reply.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override {
    if (auto* purchase = dynamic_cast<ProcessInAppPurchaseCommand*>(command.get())) {
      ++validations;
      tproto::RespProcessInAppPurchase reply;
      reply.status = tproto::ProcessInAppPurchaseRespStatus::NoError;
      if (purchase->OnResponded) purchase->OnResponded(reply);
      return;
    }
    // The shared pointer keeps the command, and with it the callback, alive until the test answers
    // it.
    if (auto draw = std::dynamic_pointer_cast<PlayGatchaCommand>(command)) draws.push_back(draw);
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  // The index counts draws in the order they were sent; at() throws if that draw was not sent.
  void AnswerDraw(size_t index) {
    tproto::RespPlayGatcha reply;
    reply.currencies = {Currency("Coins", 7)};
    draws.at(index)->OnResponded(reply);
  }
  std::string DrawnBundle(size_t index) const { return draws.at(index)->request.bundleIapId.value_or(""); }

  int validations = 0;
  std::vector<std::shared_ptr<PlayGatchaCommand>> draws;
};

// The home screen with its real shop page over a backend, the flows bound
// as the start-up binds them.
class ShopPurchaseTest : public ::testing::Test {
 protected:
  // Templates are registered and balances set before a test opens the home screen. The amounts
  // expected below start from 100 Premium and 0 Coins.
  ShopPurchaseTest() {
    trelk::templates::shop::RegisterShopPageTemplates(home.scene.templates);
    trelk::templates::shop::RegisterGachaShopTemplates(home.scene.templates);
    trelk::templates::shop::RegisterGachaRevealTemplates(home.scene.templates);
    home.scene.SetBalance(CurrencyType::Premium, 100);
    home.scene.SetBalance(CurrencyType::Coins, 0);
    popups.SetRoot(home.scene.root);
  }
  // The context holds a plain pointer to the flows, and they are destroyed before the home scene,
  // so the pointer is cleared first.
  ~ShopPurchaseTest() override { home.scene.context->BindFlowServices(nullptr); }

  // Each test calls this before Open(), so the page is built with its flows in place. The fixture
  // owns the flows; the context only borrows them.
  void Bind(GameRpcService& rpc) {
    flows = std::make_unique<FlowServices>(FlowServices{*home.scene.context, home.scene.context->GetBackendContext(),
                                                        rpc, popups, feed, analytics});
    home.scene.context->BindFlowServices(flows.get());
  }
  // Puts a bundle on offer to the player for five hours from the current server time. The id must
  // also be in the configuration's bundles, which hold the price and contents.
  void Offer(const char* id) {
    BundleInfoTO offer;
    offer.iapId = id;
    offer.gachaId = "commonChest";
    offer.state = BundleState::Available;
    offer.availableUntilTime = Now() + 5 * kHourMs;
    home.Player().additionalCollectibles.GetOrCreate().bundles.Add(id, offer);
  }
  // The second of stepping lets the panel switch settle before its items are used. The reference
  // cast throws if another kind of page was built.
  ShopPanel& Open() {
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Shop);
    home.StepSeconds(1);
    return dynamic_cast<ShopPanel&>(*dialog.GetPanel(PanelType::Shop));
  }
  int64_t Now() { return home.scene.context->serverTime.GetCurrentTimeLongMs(); }
  // A currency the player has no entry for counts as 0.
  int32_t Balance(const std::string& id) {
    const auto* c = home.Player().coreInfo->currencies.Find(id);
    return c != nullptr ? c->amount : 0;
  }
  // The bundle must have been offered before, as the result of Find is used unchecked.
  BundleState StateOf(const char* id) {
    return home.Player().additionalCollectibles->bundles.Find(id)->state;
  }
  bool RevealOpen() { return home.scene.root->FindDialog(IGachaRevealDialog::kDialogId) != nullptr; }
  // Clicks through the input driver, so the button must be reachable on screen; a covered item
  // needs OnPurchaseClicked() instead.
  void PressBuy(ShopBundleItem& item) {
    home.scene.ui.driver.Click(item.purchaseButton.Get()->Object());
    home.Step(2);
  }

  // Declaration order matters: popups is built from offline, and flows comes last so that it is
  // destroyed before the objects it was built from.
  home_testing::HomeScene home{RealShop(), PurchaseConfig()};
  OfflineFlowsUi offline;
  PopupFlowsUi popups{offline};
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  std::unique_ptr<FlowServices> flows;
};

// Follows a boost from press to running: confirmation, charge, the player's boost entry, and then
// the item's changed look.
TEST_F(ShopPurchaseTest, ABoostBoughtThroughItsConfirmationRunsOnTheMockBackend) {
  SeededMockRandom random(7);
  platform::testing::TempDir dir;
  platform::storage::LocalFileSystem files{dir.Path().string()};
  auto& mock = home.scene.M().engine.CreateObject("GameNet").AddComponent<MockGameRpcService>(
      MockServices{&files, &random, nullptr});
  // The mock gets its backend context before it is bound, so it is ready for the first command.
  mock.InitDependencies(home.scene.context->GetBackendContext());
  Bind(mock);
  ShopPanel& page = Open();
  ShopBoostCurrencyScrollItem& boost = *page.boostCurrencyItems.at("coins50").Get();
  EXPECT_EQ(boost.productValueText.Get()->Text(), "x1.5");
  EXPECT_FALSE(boost.IsActive());

  auto& driver = home.scene.ui.driver;
  driver.Click(boost.button.Get()->Object());
  home.StepSeconds(1);
  // The press on the item leads to a confirmation; the purchase goes on from its OK button.
  auto* popup = home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>();
  ASSERT_NE(popup, nullptr);
  driver.Click(popup->okButton.Get()->Object());
  home.StepSeconds(1);

  // 100 Premium less the boost's cost of 30.
  EXPECT_EQ(Balance("Premium"), 70);
  ASSERT_EQ(home.Player().additionalInfo->currencyBoosts.size(), 1u);
  const int64_t end = home.Player().additionalInfo->currencyBoosts[0].endTimeMS;
  // The boost lasts 60 minutes, and the seconds stepped since the purchase have used up a little
  // of it, hence the margin of one minute.
  EXPECT_GT(end, Now() + 59 * 60 * 1000);
  EXPECT_TRUE(boost.IsActive());
  EXPECT_EQ(boost.productValueText.Get()->Text(), "x1.5");
  EXPECT_FALSE(boost.button.Get()->Interactable());
  EXPECT_TRUE(boost.remainingTimeObject.Get()->ActiveInHierarchy());
  // The expected text is formatted from the same end time and server clock, with no scene step in
  // between, so it can be compared exactly.
  EXPECT_EQ(boost.remainingTimeText.Get()->Text(),
            TimeFormatHelper::FormatTimeSpanText(end, home.scene.context->serverTime,
                                                 *home.scene.context->localisationRepository, true, false));

  // The running boost turns the item off: a second press charges nothing.
  driver.Click(boost.button.Get()->Object());
  home.StepSeconds(1);
  EXPECT_EQ(home.scene.dialogs->GetComponentInChildren<ConfirmationPurchasePopup>(), nullptr);
  EXPECT_EQ(Balance("Premium"), 70);
}

// A money purchase passes through the store and then the backend's validation before the gems
// arrive.
TEST_F(ShopPurchaseTest, AProductBoughtOfflineIsValidatedByTheMockAndGranted) {
  SeededMockRandom random(7);
  platform::testing::TempDir dir;
  platform::storage::LocalFileSystem files{dir.Path().string()};
  auto& mock = home.scene.M().engine.CreateObject("GameNet").AddComponent<MockGameRpcService>(
      MockServices{&files, &random, nullptr});
  mock.InitDependencies(home.scene.context->GetBackendContext());
  Bind(mock);
  ShopPanel& page = Open();
  PremiumShopScrollItem& gems = dynamic_cast<PremiumShopScrollItem&>(*page.productItems.at("gems100").Get());
  home.scene.ui.driver.Click(gems.button.Get()->Object());
  // Delivery and validation take several frames; afterwards the balance is 100 + 100.
  home.StepSeconds(2);
  // The home screen's own store delivers, the mock accepts the receipt.
  EXPECT_EQ(Balance("Premium"), 200);
  // More time passes to show that the same purchase is not granted twice.
  home.StepSeconds(2);
  EXPECT_EQ(Balance("Premium"), 200);
}

// Money prices come from the store as formatted text, while an item bought with Premium shows its
// configured cost.
TEST_F(ShopPurchaseTest, ProductsAndBundlesShowTheStorePrices) {
  StoreBackend backend;
  Bind(backend);
  Offer("starter");
  ShopPanel& page = Open();
  // The home screen's own store lists the configured products.
  EXPECT_EQ(page.productItems.at("gems100").Get()->priceText.Get()->Text(), "US$10.05");
  EXPECT_EQ(page.productItems.at("coins500").Get()->priceText.Get()->Text(), "20");
  EXPECT_EQ(page.bundleItems.at("starter").Get()->priceText.Get()->Text(), "US$10.00");
}

// The payment is validated and the bundle's currencies are granted even though the gacha can no
// longer be drawn.
TEST_F(ShopPurchaseTest, ABundleWhoseGachaIsGoneStaysPurchasedAndIsPaidOnce) {
  StoreBackend backend;
  Bind(backend);
  Offer("starter");
  ShopPanel& page = Open();
  ShopBundleItem& item = *page.bundleItems.at("starter").Get();
  // The configuration changed after the page was built.
  home.scene.context->gameConfigHandler->config->availableGatchas.Remove(std::string("commonChest"));
  PressBuy(item);

  EXPECT_EQ(backend.validations, 1);
  EXPECT_TRUE(backend.draws.empty());
  // Purchased means paid but not drawn. Complete would need a draw to have been sent, and none
  // was.
  EXPECT_EQ(StateOf("starter"), BundleState::Purchased);
  EXPECT_EQ(Balance("Coins"), 5);
  EXPECT_EQ(Balance("Premium"), 150);
  // The paid bundle leaves the page, so it cannot be bought again from there.
  EXPECT_EQ(page.bundleItems.count("starter"), 0u);
  // Later refreshes must neither validate nor grant the purchase again.
  home.StepSeconds(2);
  EXPECT_EQ(backend.validations, 1);
  EXPECT_EQ(Balance("Premium"), 150);
}

// One reveal is open at a time. A bundle paid for meanwhile waits in the purchaser's queue, and
// its draw is sent when the open reveal closes.
TEST_F(ShopPurchaseTest, ASecondBundleDrawOpensItsRevealAfterTheFirstCloses) {
  StoreBackend backend;
  Bind(backend);
  Offer("starter");
  Offer("second");
  ShopPanel& page = Open();
  // Taken before the first purchase, while both items are on the page.
  ShopBundleItem& second = *page.bundleItems.at("second").Get();
  PressBuy(*page.bundleItems.at("starter").Get());
  ASSERT_EQ(backend.draws.size(), 1u);
  EXPECT_EQ(backend.DrawnBundle(0), "starter");
  // The offer is complete once its draw is sent; the backend has not answered yet.
  EXPECT_EQ(StateOf("starter"), BundleState::Complete);
  EXPECT_TRUE(RevealOpen());

  // The reveal covers the page; the second offer is bought from its item.
  second.OnPurchaseClicked();
  home.Step(2);
  MainDialog& dialog = *home.Home();
  // The second bundle is paid for, but its draw is held back, so it stays Purchased.
  EXPECT_EQ(dialog.gachaPurchaser()->QueuedBundleDraws(), 1u);
  EXPECT_EQ(StateOf("second"), BundleState::Purchased);

  // Answered, the first reveal shows its rewards; the second waits for it.
  backend.AnswerDraw(0);
  home.StepSeconds(1);
  // The answer alone does not release the queue, because the first reveal is still open.
  EXPECT_EQ(backend.draws.size(), 1u);
  EXPECT_EQ(StateOf("second"), BundleState::Purchased);

  // Closing the reveal is what lets the queued draw go out.
  home.scene.root->CloseDialog(IGachaRevealDialog::kDialogId);
  home.StepSeconds(1);
  ASSERT_EQ(backend.draws.size(), 2u);
  EXPECT_EQ(backend.DrawnBundle(1), "second");
  EXPECT_EQ(StateOf("second"), BundleState::Complete);
  EXPECT_TRUE(RevealOpen());
  // One validation for each bundle: waiting in the queue did not repeat the payment.
  EXPECT_EQ(backend.validations, 2);
}

// The queue goes with the home screen, so what survives is the offer's state. That state must
// still tell a paid bundle from a drawn one.
TEST_F(ShopPurchaseTest, ADrawStillQueuedWhenTheHomeScreenGoesLeavesItsOfferPurchased) {
  StoreBackend backend;
  Bind(backend);
  Offer("starter");
  Offer("second");
  ShopPanel& page = Open();
  ShopBundleItem& second = *page.bundleItems.at("second").Get();
  PressBuy(*page.bundleItems.at("starter").Get());
  second.OnPurchaseClicked();
  home.Step(2);
  ASSERT_EQ(home.Home()->gachaPurchaser()->QueuedBundleDraws(), 1u);

  // Closes the whole home screen while the first draw is unanswered and the second is still
  // queued.
  home.scene.root->CloseDialog(MainDialog::kDialogId);
  home.StepSeconds(1);
  // Its draw had already been sent, so closing the screen does not take it back.
  EXPECT_EQ(StateOf("starter"), BundleState::Complete);
  // Still paid and undrawn: the next home screen offers the missed gacha.
  EXPECT_EQ(StateOf("second"), BundleState::Purchased);
  // Closing must not flush the queue: the second draw was never sent.
  EXPECT_EQ(backend.draws.size(), 1u);
}

}  // namespace
