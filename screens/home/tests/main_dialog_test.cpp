/*
 * Runs the home screen's dialog in a HomeScene, by clicks on its buttons or by direct calls, and
 * reads back the selected page, the canvas groups, the toast and the dialogs that opened. Player
 * data, balances and offers are mostly set before Open, as the dialog and its after-opening check
 * work from them. The selected page changes within the call, whereas fades, scrolling, counters
 * and badge passes need the scene to be stepped, so many checks follow a StepSeconds. Tests that
 * need another configuration or a fresh player per case build their own HomeScene instead of using
 * the fixture's.
 */
#include "screens/home/main_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/rooms/testing/lobby_rig.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "screens/home/menu_bar.h"
#include "screens/home/testing/home_scene.h"
#include "screens/home/top_bar.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/ui_behaviour_event_trigger.h"

namespace {

namespace ui = platform::ui;
using home_testing::HomeScene;
using home_testing::TestBundleDialog;
using home_testing::TestTutorialDialog;
using trelk::game::model::BundleInfoTO;
using trelk::game::model::BundleState;
using trelk::game::model::PassiveTutorialStage;
using trelk::gameconfig::CurrencyType;

// The pages besides Main that the dialog holds, each with a button in the navigation row. The
// loops below rely on both.
constexpr PanelType kOtherPages[] = {PanelType::Shop, PanelType::Deck, PanelType::Friends, PanelType::Clan,
                                     PanelType::ModeSelector};

// A page that is not selected stays built; whether it shows and takes presses is read from this
// group's alpha and raycast blocking.
ui::CanvasGroup& GroupOf(const UIDialogCanvasPanel& page) { return *page.canvasGroup.Get(); }

// gtest makes a new fixture for each test, so the player, the offers already shown and the toast
// start afresh.
struct HomeTest : ::testing::Test {
  // What the toast shows, or "" when it is hidden.
  std::string Toast() const {
    return home.toast->showingMessage() ? home.toast->messageText->Text() : std::string();
  }
  // Seconds until the toast hides, on the scene's own clock; stepping the scene brings it down.
  double ToastLeft() const { return home.toast->messageHideTime() - home.scene.Now(); }

  HomeScene home;
};

// ---------------------------------------------------------------- opening and switching

TEST_F(HomeTest, OpeningSelectsTheMainPageWithTheRowShownAndTheOtherPagesHidden) {
  MainDialog& dialog = home.Open();
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
  NavigationArea& nav = *dialog.GetNavigationArea();
  // The row of page buttons and the back button take turns: one has alpha 1 and takes presses
  // while the other is at 0 and lets them through.
  EXPECT_EQ(nav.panelButtonsCanvas.Get()->Alpha(), 1);
  EXPECT_TRUE(nav.panelButtonsCanvas.Get()->BlocksRaycasts());
  EXPECT_EQ(nav.backButtonCanvas.Get()->Alpha(), 0);
  EXPECT_FALSE(nav.backButtonCanvas.Get()->BlocksRaycasts());
  EXPECT_EQ(GroupOf(*dialog.GetPanel(PanelType::Main)).Alpha(), 1);
  for (PanelType type : kOtherPages) {
    SCOPED_TRACE(static_cast<int>(type));
    UIDialogCanvasPanel* page = dialog.GetPanel(type);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GroupOf(*page).Alpha(), 0);
    EXPECT_FALSE(GroupOf(*page).BlocksRaycasts());
  }
  // Each page was set up once, with this dialog.
  EXPECT_EQ(home.MainPage()->inits, 1);
  EXPECT_EQ(home.MainPage()->mainDialog, &dialog);
  // A press where the back button lies reaches no back button.
  EXPECT_THROW(home.scene.ui.driver.Click(home.BackButton()), ui::testing::UiDriverError);
  // The squad button is the Main page's.
  EXPECT_EQ(dialog.GetSquadButton(), &home.MainPage()->squad.Get()->Object());
}

TEST_F(HomeTest, EveryPageIsReachedByItsButtonAndTheBackButtonReturnsToMain) {
  MainDialog& dialog = home.Open();
  UIDialogCanvasPanel& main = *dialog.GetPanel(PanelType::Main);
  NavigationArea& nav = *dialog.GetNavigationArea();
  // Each round has to end on Main, because the row used for the next click cannot be pressed while
  // another page is open.
  for (PanelType type : kOtherPages) {
    SCOPED_TRACE(static_cast<int>(type));
    home.scene.ui.driver.Click(home.NavButton(type));
    // The selection changes with the click itself; the fades of the pages and of the row are given
    // half a second before their alphas are read.
    EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), type);
    EXPECT_TRUE(home.Sounded());
    home.StepSeconds(0.5);
    EXPECT_EQ(GroupOf(*dialog.GetPanel(type)).Alpha(), 1);
    EXPECT_TRUE(GroupOf(*dialog.GetPanel(type)).BlocksRaycasts());
    EXPECT_EQ(GroupOf(main).Alpha(), 0);
    EXPECT_EQ(nav.panelButtonsCanvas.Get()->Alpha(), 0);
    EXPECT_EQ(nav.backButtonCanvas.Get()->Alpha(), 1);
    // The row is out of reach while the back button shows.
    EXPECT_THROW(home.scene.ui.driver.Click(home.NavButton(PanelType::Shop)), ui::testing::UiDriverError);

    home.scene.ui.driver.Click(home.BackButton());
    EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
    home.StepSeconds(0.5);
    EXPECT_EQ(GroupOf(main).Alpha(), 1);
    EXPECT_EQ(GroupOf(*dialog.GetPanel(type)).Alpha(), 0);
    EXPECT_EQ(nav.panelButtonsCanvas.Get()->Alpha(), 1);
    EXPECT_EQ(nav.backButtonCanvas.Get()->Alpha(), 0);
  }
}

// ToPanel is a no-op for the page already selected and for a type without a page: no fade, no
// badge update, no change in the navigation row.
TEST_F(HomeTest, SwitchingToTheSelectedPageOrOneNotHeldChangesNothing) {
  MainDialog& dialog = home.Open();
  home_testing::TestMainPage& main = *home.MainPage();
  // Opening may already have updated the badges, so later counts are compared with this one and
  // not with zero.
  const int updates = main.notificationUpdates;
  const PanelType cases[] = {PanelType::Main, PanelType::None, PanelType::Map, PanelType::Tournament,
                             PanelType::Gacha};
  for (PanelType type : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    dialog.ToPanel(type);
    EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
    EXPECT_FALSE(main.fadeRoutine.IsRunning());
    EXPECT_EQ(main.notificationUpdates, updates);
    EXPECT_EQ(GroupOf(main).Alpha(), 1);
    // Two frames let the navigation area react, so a row that wrongly began to change would show
    // it.
    home.Step(2);
    EXPECT_EQ(dialog.GetNavigationArea()->panelButtonsCanvas.Get()->Alpha(), 1);
  }
  // From another page, a type without a page keeps that page too.
  dialog.ToPanel(PanelType::Friends);
  dialog.ToPanel(PanelType::Map);
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Friends);
}

TEST_F(HomeTest, ALockRefusesSwitchesWithItsMessageUntilItIsLifted) {
  MainDialog& dialog = home.Open();
  // The text given here is what every refused attempt below shows; only the time it stays differs,
  // 2 s for a switch and 1 s for a press on a bar.
  dialog.DisableChangingPanel("Finish your deck first");

  // The row's buttons: the message for 2 s, no switch, no sound.
  home.scene.ui.driver.Click(home.NavButton(PanelType::Deck));
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
  EXPECT_FALSE(home.Sounded());
  EXPECT_EQ(Toast(), "Finish your deck first");
  EXPECT_DOUBLE_EQ(ToastLeft(), MainDialog::kRefusedSwitchMessageSeconds);
  // 2.1 s is just past the 2 s of the message, so an empty toast here also proves that it was not
  // shown for longer.
  home.StepSeconds(2.1);
  EXPECT_EQ(Toast(), "");

  // A press on the locked top bar or profile area: the message for 1 s.
  for (platform::engine::GameObject* bar : {&dialog.GetTopBar()->Object(), &dialog.GetHeadersBar()->Object()}) {
    SCOPED_TRACE(bar->Name());
    // While locked, something over the bar takes the press and answers with the message; the end
    // of the test checks that it is gone again.
    home.scene.ui.driver.Click(*bar);
    EXPECT_EQ(Toast(), "Finish your deck first");
    EXPECT_DOUBLE_EQ(ToastLeft(), MainDialog::kLockedClickMessageSeconds);
    // The toast has to be gone before the next round, or the second bar's message could not be
    // told from the first one's.
    home.StepSeconds(1.1);
    EXPECT_EQ(Toast(), "");
  }
  // Another screen asking for a page gets the message too.
  dialog.ToPanel(PanelType::Shop);
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
  EXPECT_EQ(Toast(), "Finish your deck first");
  // Lets the last refusal run out; otherwise the empty toast expected after unlocking would still
  // hold the old message.
  home.StepSeconds(2.1);

  dialog.EnableChangingPanel();
  home.scene.ui.driver.Click(home.NavButton(PanelType::Deck));
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Deck);
  EXPECT_TRUE(home.Sounded());
  EXPECT_EQ(Toast(), "");
  // Unlocked, nothing lies over the bars to catch their presses.
  EXPECT_TRUE(dialog.GetHeadersBar()->interactable());
  EXPECT_FALSE(dialog.GetTopBar()->nonInteractableButton.Get()->Object().ActiveSelf());
}

// Badges are refreshed by a task that repeats every 2 s, and at once for a page being entered. The
// deck has news while an owned hero is missing from it; the mode selector's news is switched by
// hand.
TEST_F(HomeTest, TheBadgeTaskShowsEachPagesNewsEveryTwoSeconds) {
  // Two heroes owned, one in the deck: the deck page has news.
  auto& heroes = home.Player().heroes.GetOrCreate();
  for (const char* id : {"ranger", "knight"}) {
    trelk::game::model::PlayerHeroTO hero;
    hero.heroTemplateId = id;
    hero.level = 1;
    heroes.unlockedHeroes.Add(id, hero);
  }
  trelk::game::model::HeroDeck deck;
  deck.heroes = {"ranger"};
  home.Player().profile->decks.Add(0, deck);

  MainDialog& dialog = home.Open();
  // The badge is a separate object on the button that is active or not. The deck button and the
  // Main page's squad button both follow the deck's news.
  PanelButton& modes = *home.NavButton(PanelType::ModeSelector).GetComponent<PanelButton>();
  PanelButton& deckButton = *home.NavButton(PanelType::Deck).GetComponent<PanelButton>();
  PanelButton& squad = *home.MainPage()->squad.Get();
  // The first pass ran with the dialog's first frame.
  EXPECT_FALSE(modes.notificationObject.Get()->ActiveSelf());
  EXPECT_TRUE(deckButton.notificationObject.Get()->ActiveSelf());
  EXPECT_TRUE(squad.notificationObject.Get()->ActiveSelf());

  // Passes come 2 s apart: 0.5 s are gone since the first.
  home.ModeSelector()->notifications = true;
  // 0.5 + 1.4 = 1.9 s since the first pass, so the new flag has not been read yet; 0.2 s more
  // makes 2.1 s and the second pass has run.
  home.StepSeconds(1.4);
  EXPECT_FALSE(modes.notificationObject.Get()->ActiveSelf());
  home.StepSeconds(0.2);
  EXPECT_TRUE(modes.notificationObject.Get()->ActiveSelf());

  // With both owned heroes in the deck the news is gone. The local deck has to be put back under
  // its key for the player's data to change.
  deck.heroes = {"ranger", "knight"};
  home.Player().profile->decks.Set(0, deck);
  home.ModeSelector()->notifications = false;
  // The clock goes from 2.1 s to 4.1 s after the first pass, which takes in the third one at 4 s.
  home.StepSeconds(2);
  EXPECT_FALSE(modes.notificationObject.Get()->ActiveSelf());
  EXPECT_FALSE(deckButton.notificationObject.Get()->ActiveSelf());
  EXPECT_FALSE(squad.notificationObject.Get()->ActiveSelf());

  // Entering a page sets its badge at once.
  home.ModeSelector()->notifications = true;
  // No step follows this call, so the badge can only come from entering the page and not from a
  // pass of the task.
  dialog.ToPanel(PanelType::ModeSelector);
  EXPECT_TRUE(modes.notificationObject.Get()->ActiveSelf());
}

// ---------------------------------------------------------------- after opening

struct CheckCase {
  // One player state and what the check makes of it. The first heroesInDeck of the heroesOwned
  // heroes are put in the deck. The result leaves out the offer, which the test accounts for
  // separately.
  const char* name;
  int32_t tutorialStage;
  std::vector<PassiveTutorialStage> passiveDone;
  int32_t keys;
  size_t heroesInDeck;
  size_t heroesOwned;
  bool result;
  std::vector<std::string> tutorials;
};

TEST_F(HomeTest, TheAfterOpeningCheckStartsTheTutorialThatIsDue) {
  const std::vector<PassiveTutorialStage> none;
  const std::vector<PassiveTutorialStage> keysDone{PassiveTutorialStage::FirstTime10KeysCollected};
  const std::vector<PassiveTutorialStage> both{PassiveTutorialStage::FirstTime10KeysCollected,
                                               PassiveTutorialStage::FirstTimeAddHeroToDeck};
  // The order of the rules shows in the cases: an unfinished guided tutorial stops everything
  // else; 10 keys start the keys tutorial even though the deck is short too; with 9 keys, or with
  // that tutorial done, a deck of fewer heroes than are owned starts addHero. A tutorial marked as
  // done is not started again.
  const CheckCase cases[] = {
      {"guided tutorial unfinished", 22, none, 50, 0, 3, true, {}},
      {"enough keys", 100, none, 10, 0, 3, true, {"keys"}},
      {"too few keys, deck short", 100, none, 9, 1, 3, true, {"addHero"}},
      {"keys tutorial done, deck short", 100, keysDone, 50, 2, 3, true, {"addHero"}},
      {"deck as full as the heroes owned", 100, keysDone, 50, 3, 3, false, {}},
      {"both done", 100, both, 50, 0, 3, false, {}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A scene for each case, so that completed tutorials, open dialogs and offers already shown do
    // not carry over.
    HomeScene scene;
    auto& info = *scene.Player().additionalInfo;
    info.lastCompletedTutorialStage = static_cast<trelk::model::tutorial::TutorialStage>(c.tutorialStage);
    info.completedPassiveTutorialStages = c.passiveDone;
    scene.scene.SetBalance(CurrencyType::Keys, c.keys);
    auto& heroes = scene.Player().heroes.GetOrCreate();
    trelk::game::model::HeroDeck deck;
    for (size_t i = 0; i < c.heroesOwned; ++i) {
      const std::string id = "hero" + std::to_string(i);
      trelk::game::model::PlayerHeroTO hero;
      hero.heroTemplateId = id;
      heroes.unlockedHeroes.Add(id, hero);
      // With 1 in the deck of 3 owned, hero0 goes in while hero1 and hero2 are left out, which is
      // what makes the deck short.
      if (i < c.heroesInDeck) deck.heroes.push_back(id);
    }
    scene.Player().profile->decks.Add(0, deck);
    // An offer waits: it is made only when no tutorial is.
    BundleInfoTO offer;
    offer.iapId = "starter";
    offer.state = BundleState::Available;
    // The end is counted from the server's clock, a minute ahead, so the offer cannot expire
    // during the case.
    offer.availableUntilTime = scene.scene.context->serverTime.GetCurrentTimeLongMs() + 60000;
    scene.Player().additionalCollectibles.GetOrCreate().bundles.Add("starter", offer);

    MainDialog& dialog = scene.Open();
    const bool shown = dialog.CheckTutorialAndBundleShown();
    auto* tutorial = dynamic_cast<TestTutorialDialog*>(scene.scene.root->FindDialog("UITutorial"));
    // No tutorial dialog counts as nothing started: the cast of a null pointer gives null and an
    // empty list is compared.
    EXPECT_EQ(tutorial != nullptr ? tutorial->started : std::vector<std::string>{}, c.tutorials);
    const bool offered = scene.scene.root->FindDialog("BundlePurchaseDialog") != nullptr;
    // The offer needs the guided tutorial finished and no other tutorial started, as in the last
    // two cases.
    EXPECT_EQ(offered, c.tutorialStage >= 100 && c.tutorials.empty());
    // The check reports true for an offer as well: with a full deck the case's result is false,
    // but the offer is made and true comes back.
    EXPECT_EQ(shown, c.result || offered);
  }
}

TEST_F(HomeTest, ATutorialWithoutItsDialogIsLoggedAndStillCounts) {
  // The scene is built without the tutorial dialogs, so the tutorial that is due finds nothing to
  // open.
  HomeScene scene({.tutorialDialogs = false});
  scene.Player().additionalInfo->completedPassiveTutorialStages.clear();
  // 12 keys are enough for the keys tutorial, which starts from 10.
  scene.scene.SetBalance(CurrencyType::Keys, 12);
  MainDialog& dialog = scene.Open();
  // The return value tells that a tutorial was due, not that a dialog opened; the next line finds
  // none.
  EXPECT_TRUE(dialog.CheckTutorialAndBundleShown());
  EXPECT_EQ(scene.scene.root->FindDialog("UITutorial"), nullptr);
}

// One offer is made per opening of the home screen. The list of shown ids is kept with the player
// and not in the dialog, so closing and rebuilding the screen does not bring an offer back.
TEST_F(HomeTest, OffersAreMadeOncePerRunInTheOrderTheyCame) {
  const int64_t now = home.scene.context->serverTime.GetCurrentTimeLongMs();
  auto& bundles = home.Player().additionalCollectibles.GetOrCreate().bundles;
  struct Offer {
    const char* id;
    BundleState state;
    int64_t until;
  };
  // The first two must be passed over, one a millisecond past its end and one not available. That
  // leaves two offers for three openings, and the third opening has to come up empty.
  const Offer offers[] = {{"expired", BundleState::Available, now - 1},
                          {"gone", BundleState::Unavailable, now + 60000},
                          {"first", BundleState::Available, now + 60000},
                          {"second", BundleState::Available, now + 60000}};
  for (const Offer& o : offers) {
    BundleInfoTO b;
    b.iapId = o.id;
    b.state = o.state;
    b.availableUntilTime = o.until;
    bundles.Add(o.id, b);
  }
  std::vector<std::string> offered;
  for (int opening = 0; opening < 3; ++opening) {
    MainDialog& dialog = home.Open();
    const bool shown = dialog.CheckTutorialAndBundleShown();
    auto* offer = dynamic_cast<TestBundleDialog*>(home.scene.root->FindDialog("BundlePurchaseDialog"));
    // Nothing else is due for this player, so the check's answer has to match the presence of the
    // offer dialog.
    EXPECT_EQ(shown, offer != nullptr) << opening;
    if (offer != nullptr) offered.insert(offered.end(), offer->offered.begin(), offer->offered.end());
    home.scene.root->CloseDialog("BundlePurchaseDialog");
    // The home dialog is closed too, so that the next Open builds a new one; the two steps let the
    // closing finish first.
    home.scene.root->CloseDialog(AbstractMainDialog::kDialogId);
    home.Step(2);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(home.scene.player.shownBundleIds, (std::vector<std::string>{"first", "second"}));
}

// The check answers true for a purchased bundle either way; the difference is whether the popup
// that asks to open the gacha appears, which takes a product in the configuration.
TEST_F(HomeTest, APurchasedBundleAsksToOpenItsGachaOnlyWhenTheConfigurationHasIt) {
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    trelk::gameconfig::GameConfig config = home_testing::HomeConfig();
    // The product carries the same iapId and gachaId as the player's bundle below; without it the
    // configuration does not know the purchase.
    if (configured) {
      trelk::gameconfig::iap::BundleProduct product;
      product.iapId = "bought";
      product.gachaId = "commonChest";
      config.bundles.Add("bought", product);
    }
    HomeScene scene({}, config);
    BundleInfoTO b;
    b.iapId = "bought";
    b.gachaId = "commonChest";
    b.state = BundleState::Purchased;
    scene.Player().additionalCollectibles.GetOrCreate().bundles.Add("bought", b);
    MainDialog& dialog = scene.Open();
    EXPECT_TRUE(dialog.CheckTutorialAndBundleShown());
    scene.StepSeconds(1);
    PopUpDialog* frame = scene.scene.root->GetTopLevelFrame();
    EXPECT_EQ(frame != nullptr, configured);
    // Without the product no popup came up, so there is no OK to press.
    if (frame == nullptr) continue;
    std::vector<std::string> labels = scene.scene.ui.driver.DrawnLabels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Open your chest"), labels.end());
    // Without the purchase flows the gacha cannot be asked for: the bundle
    // stays purchased, to be offered again.
    scene.scene.ui.driver.ClickButton("OK");
    scene.StepSeconds(1);
    EXPECT_EQ(scene.Player().additionalCollectibles->bundles.Find("bought")->state, BundleState::Purchased);
  }
}

// ---------------------------------------------------------------- store

// The store and its purchaser are the run's: a purchase the backend left
// pending is delivered again on a rebuilt home screen.
TEST(HomeStoreTest, APurchaseLeftPendingComesBackToTheNextHomeScreen) {
  trelk::gameconfig::GameConfig config = home_testing::HomeConfig();
  trelk::gameconfig::iap::IAPProduct premium;
  premium.iapId = "premium100";
  premium.isConsumable = true;
  premium.currency = trelk::game::model::Currency("Premium", 100);
  config.products.Add("premium100", premium);
  HomeScene home({}, config);
  GlobalContext& context = *home.scene.context;
  // The service records the commands and answers nothing by itself; the test plays the backend by
  // calling OnResponded, which lets it choose each verdict and its moment.
  rooms::testing::RecordingGameRpcService rpc;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  FlowServices flows{context, context.GetBackendContext(), rpc, flowsUi, feed, analytics};
  // From here the context points at a local object, which is destroyed before the scene; the
  // binding has to be taken off at the end of the test.
  context.BindFlowServices(&flows);
  // Looks the balance up anew at each call and counts a currency the player has no entry for as 0.
  const auto premiumHeld = [&] {
    const auto* c = home.Player().coreInfo->currencies.Find("Premium");
    return c != nullptr ? c->amount : 0;
  };
  const int32_t before = premiumHeld();

  Purchaser* purchaser = home.Open().purchaser();
  ASSERT_NE(purchaser, nullptr);
  // As the shop page does whenever it is built.
  purchaser->InitializePurchasing(config, {});
  purchaser->BuyProductID("premium100", {});
  auto checks = rpc.Of<ProcessInAppPurchaseCommand>();
  // Exactly one check must have gone out, and the index below relies on it.
  ASSERT_EQ(checks.size(), 1u);
  trelk::game::proto::RespProcessInAppPurchase verdict;
  // This verdict leaves the purchase pending: nothing is credited, yet it is not dropped, which is
  // what lets it come back later.
  verdict.status = trelk::game::proto::ProcessInAppPurchaseRespStatus::UnknownStore;
  checks[0]->OnResponded(verdict);
  EXPECT_EQ(premiumHeld(), before);

  // The old dialog has to be gone before Open, or the purchaser would not be fetched through a
  // rebuilt screen.
  home.scene.root->CloseDialog(AbstractMainDialog::kDialogId);
  home.Step(2);
  Purchaser* again = home.Open().purchaser();
  ASSERT_NE(again, nullptr);
  again->InitializePurchasing(config, {});
  // Restoring sends the pending purchase to the backend a second time, without another buy.
  again->RestorePurchases();
  checks = rpc.Of<ProcessInAppPurchaseCommand>();
  // The recorded commands add up over the test: entry 0 is the first attempt, entry 1 the repeated
  // delivery.
  ASSERT_EQ(checks.size(), 2u);
  verdict.status = trelk::game::proto::ProcessInAppPurchaseRespStatus::NoError;
  checks[1]->OnResponded(verdict);
  // The 100 are credited once in total, with the accepting verdict and not with the first one.
  EXPECT_EQ(premiumHeld(), before + 100);
  // Settled: a further restore brings nothing.
  again->RestorePurchases();
  EXPECT_EQ(rpc.Of<ProcessInAppPurchaseCommand>().size(), 2u);
  context.BindFlowServices(nullptr);
}

// ---------------------------------------------------------------- rewards

TEST_F(HomeTest, ABattleRewardGoesToTheMainPageEvenWhileLocked) {
  MainDialog& dialog = home.Open();
  // Starting from a locked Shop page shows that the reward moves to Main past a lock that refuses
  // ToPanel.
  dialog.ToPanel(PanelType::Shop);
  dialog.DisableChangingPanel("locked");
  // The balance is already the final 150; the reward carries the 100 to count up from.
  home.scene.SetBalance(CurrencyType::Coins, 150);
  dialog.ShowCurrencyBattleReward({{CurrencyType::Coins, 100, 150}, {CurrencyType::Keys, 2, 5}}, "level1", 10, 18);
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
  ASSERT_EQ(home.MainPage()->rewards.size(), 1u);
  EXPECT_EQ(home.MainPage()->rewards[0].changes, 2u);
  EXPECT_EQ(home.MainPage()->rewards[0].previousTrophies, 10);
  EXPECT_EQ(home.MainPage()->rewards[0].newTrophies, 18);
  // The top bar counts the coins up from where they were.
  TopBarElement& coins = *dialog.GetTopBar()->GetElement(CurrencyType::Coins);
  // One frame in, the bar shows the old 100 in spite of the balance of 150; after 4 s it has
  // counted up to it.
  home.Step(1);
  EXPECT_EQ(coins.AmountText(), "100");
  home.StepSeconds(4);
  EXPECT_EQ(coins.AmountText(), "150");
}

TEST_F(HomeTest, ALeagueChangeFromTheFlowsReachesTheMainPage) {
  // Stands behind PopupFlowsUi and records what is passed on to it, so both the home screen's and
  // the fallback's share of a call can be checked.
  OfflineFlowsUi rest;
  PopupFlowsUi flows{rest};
  flows.SetRoot(home.scene.root);
  // No home screen yet: only the rest hears of it.
  flows.ShowLeagueChangeOnHome("silver");
  home.Open();
  flows.ShowLeagueChangeOnHome("gold");
  // The change to silver came before the screen existed and is not kept for it, so only gold
  // arrives; the calls passed on to the rest include both.
  EXPECT_EQ(home.MainPage()->leagueChanges, std::vector<std::string>{"gold"});
  EXPECT_EQ(rest.calls, (std::vector<std::string>{"ShowLeagueChangeOnHome silver", "ShowLeagueChangeOnHome gold"}));
}

TEST_F(HomeTest, CurrencyPiecesFlyWhereTheirCurrencyIsShown) {
  MainDialog& dialog = home.Open();
  ui::RectTransform& source = home.scene.ui.Add("Source", nullptr, {0, 0}, {50, 50});
  struct Case {
    CurrencyType type;
    PanelType page;
    // Frames until the completion runs: at once for the gacha's keys.
    bool atOnce;
  };
  const Case cases[] = {
      {CurrencyType::Keys, PanelType::Main, true},
      {CurrencyType::Coins, PanelType::Main, false},
      {CurrencyType::PlayerXP, PanelType::Main, false},
      // Keys away from the Main page have nowhere to go.
      {CurrencyType::Keys, PanelType::Shop, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    dialog.ToPanel(c.page);
    // 40 is the amount after the change; the change passed below runs from 20 to 40.
    home.scene.SetBalance(c.type, 40);
    int done = 0;
    dialog.AnimateCurrencyPieces(&source, {c.type, 20, 40}, [&] { ++done; });
    // No frame has run yet: a completion counted here was called from within AnimateCurrencyPieces
    // itself.
    EXPECT_EQ(done, c.atOnce ? 1 : 0);
    // 6 s outlast the flight. The count must be 1 in both kinds of case, so a completion that ran
    // at once is not run again later.
    home.StepSeconds(6);
    EXPECT_EQ(done, 1);
    dialog.ToPanel(PanelType::Main);
  }
  TopBarElement& coins = *dialog.GetTopBar()->GetElement(CurrencyType::Coins);
  EXPECT_EQ(coins.AmountText(), "40");
}

// ---------------------------------------------------------------- stand-ins

TEST_F(HomeTest, PlayersTextShowsAsTypedOnTheProfileAndThePages) {
  // Typed markup in a name must stay text: the label's plain text keeps the tags, and none of its
  // runs turns bold.
  home.Player().profile->playerName = "<b>Ada</b>";
  MainDialog& dialog = home.Open();
  // The profile area's card shows the name on one of its labels.
  const ui::Label* name = nullptr;
  // The flag takes in labels on inactive objects as well, so the name is found even if its part of
  // the card is off.
  for (const ui::Label* label : dialog.GetHeadersBar()->Object().GetComponentsInChildren<ui::Label>(true)) {
    if (label->PlainText() == "<b>Ada</b>") name = label;
  }
  ASSERT_NE(name, nullptr);
  for (const ui::TextRun& run : name->Runs()) EXPECT_FALSE(run.bold);

  // The shop page is its own screen now; the home screen only builds it.
  EXPECT_NE(dialog.GetPanel(PanelType::Shop), nullptr);
}


// ---------------------------------------------------------------- the row of pages

// The window changes width while a page to the side is selected: the row
// is placed again by the new width and keeps its selected page.
TEST_F(HomeTest, AResizedWindowPlacesTheRowAgainByTheNewWidth) {
  MainDialog& dialog = home.Open();
  dialog.ToPanel(PanelType::Friends);
  // Lets the scroll to the Friends page come to rest, so the positions read later are due to the
  // resizing alone.
  home.StepSeconds(1.5);
  const PageScrollHandler& row = *dialog.pageScroll.Get();
  ASSERT_EQ(row.Object().GetComponents<UIBehaviourEventTrigger>().size(), 1u);
  const int32_t index = row.selectedPanelIndex();
  // At index 0 the row's offset would be 0 for any width and the checks below could not fail.
  ASSERT_GT(index, 0);

  // The width grows and then shrinks, without a new page selection in between.
  for (const float width : {1600.0f, 1000.0f}) {
    SCOPED_TRACE(width);
    home.scene.ui.ui.SetScreenSize(width, 720);
    home.Step(2);
    // The row itself must have taken the new width first, since the expected offset is worked out
    // from it.
    ASSERT_NEAR(ui::RectTransform::Of(&row.Object())->WorldRect().width, width, 0.5f);
    // The row lies one screen width to the left per page: at index 2 that would be -3200 for a
    // width of 1600 and -2000 for 1000. An offset kept from the old width would show a piece of
    // two pages.
    EXPECT_NEAR(dialog.panelParent.Get()->AnchoredPosition().x, -static_cast<float>(index) * width, 0.5f);
    EXPECT_EQ(row.selectedPanelIndex(), index);
    EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Friends);
  }
}

}  // namespace
