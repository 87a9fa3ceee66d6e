/*
 * Runs the home screen's top bar in a scene stepped frame by frame and checks what its currency
 * elements and buttons show and do. Most tests set the player's balances, open the dialog, then
 * step time and read the amounts back as text. Two sources feed a shown amount: the live balance,
 * and a count given to the bar as a currency with a first and a last amount, which holds the text
 * until it ends. Balances are therefore set to the count's last amount, so the text stays put when
 * the balance takes over again. The boost tests change the player's running boosts instead and
 * watch a marker come and go with no change of amount.
 */
#include "screens/home/top_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "player/player_state.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/media/audio_service.h"
#include "ui/widgets/bars/currency_fly_in.h"

namespace {

namespace ui = platform::ui;
using home_testing::HomeScene;
using trelk::gameconfig::CurrencyType;

// Element dereferences every pointer on its way unchecked, so call it only once the dialog is open
// and only for a currency that has an element. Where none may exist, as for Keys, the tests ask
// the bar's GetElement and compare with nullptr.
struct TopBarTest : ::testing::Test {
  TopBarElement& Element(CurrencyType type) { return *home.Home()->GetTopBar()->GetElement(type); }
  HomeScene home;
};

TEST_F(TopBarTest, PremiumThenCoinsFollowTheBalanceAndShowAReturnToTheFirstAmount) {
  home.scene.SetBalance(CurrencyType::Coins, 100);
  home.scene.SetBalance(CurrencyType::Premium, 7);
  MainDialog& dialog = home.Open();
  TopBarPanel& bar = *dialog.GetTopBar();
  // Premium first in the row; Keys and XP have no element.
  ui::RectTransform& row = *bar.currencyLayoutParent.Get();
  // Has to stop the test on failure, since both children are read by index next.
  ASSERT_EQ(row.Object().ChildCount(), 2u);
  EXPECT_EQ(row.Object().Child(0)->GetComponent<TopBarElement>(), bar.GetElement(CurrencyType::Premium));
  EXPECT_EQ(row.Object().Child(1)->GetComponent<TopBarElement>(), bar.GetElement(CurrencyType::Coins));
  EXPECT_EQ(bar.GetElement(CurrencyType::Keys), nullptr);
  EXPECT_EQ(Element(CurrencyType::Premium).AmountText(), "7");

  // From a start of 100 this covers a rise, the return to the first amount, a repeat that changes
  // nothing, and zero, which must show as "0" and not as an empty text.
  const int32_t amounts[] = {150, 100, 100, 0};
  for (int32_t amount : amounts) {
    SCOPED_TRACE(amount);
    home.scene.SetBalance(CurrencyType::Coins, amount);
    home.Step(1);
    EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), std::to_string(amount));
    EXPECT_EQ(Element(CurrencyType::Coins).currencyAmount(), amount);
  }
}

TEST_F(TopBarTest, ACurrencyWithoutItsTemplateGetsNoElement) {
  trelk::gameconfig::GameConfig config = home_testing::HomeConfig();
  // The currency is removed before the scene is built from this configuration; the fixture's own
  // scene keeps its full one and is not used here.
  config.currencies.Remove("Premium");
  HomeScene scene({}, config);
  MainDialog& dialog = scene.Open();
  EXPECT_EQ(dialog.GetTopBar()->GetElement(CurrencyType::Premium), nullptr);
  EXPECT_EQ(dialog.GetTopBar()->currencyLayoutParent.Get()->Object().ChildCount(), 1u);
  // Its changes are skipped; the others still count.
  scene.scene.SetBalance(CurrencyType::Coins, 30);
  // Premium stands first in the list, so a skip that gave up on the whole list would leave the
  // coins uncounted and the bar animating.
  dialog.GetTopBar()->ShowCurrencyChange({{CurrencyType::Premium, 1, 5}, {CurrencyType::Coins, 10, 30}});
  scene.StepSeconds(4);
  EXPECT_EQ(dialog.GetTopBar()->GetElement(CurrencyType::Coins)->AmountText(), "30");
  EXPECT_FALSE(dialog.GetTopBar()->IsAnimating());
}

TEST_F(TopBarTest, TheCommunityButtonIsHiddenWhereTheDeviceOpensNoAddress) {
  home.scene.Services().device.canOpenUrl = false;
  MainDialog& dialog = home.Open();
  TopBarPanel& bar = *dialog.GetTopBar();
  EXPECT_FALSE(bar.facebookButton.Get()->Object().ActiveInHierarchy());
  // The settings button proves the bar itself is active, so the other button is hidden on its own
  // account and not through a parent.
  EXPECT_TRUE(bar.settingsButton.Get()->Object().ActiveInHierarchy());
}

TEST_F(TopBarTest, ALockedBarRunsTheLockActionsInsteadOfItsButtons) {
  MainDialog& dialog = home.Open();
  TopBarPanel& bar = *dialog.GetTopBar();
  auto& opened = home.scene.Services().device.openedUrls;
  int locked = 0;
  // One counter serves the whole test: three taps and three direct calls bring it to 6, and it
  // must still be 6 after the bar is unlocked and its buttons work again.
  bar.AddNonInteractableClickListener([&] { ++locked; });
  dialog.DisableChangingPanel("Not now");
  EXPECT_FALSE(bar.interactable());

  // Presses anywhere on the bar land on the catcher.
  for (ui::Button* button : {bar.shopPanelButton.Get(), bar.settingsButton.Get(), bar.facebookButton.Get()}) {
    SCOPED_TRACE(button->Object().Name());
    // The tap goes to a place on the screen, not to the button, so whatever lies on top there
    // receives it.
    home.scene.ui.driver.Tap(home.scene.ui.driver.CenterOf(button->Object()));
  }
  EXPECT_EQ(locked, 3);
  // Called by other screens, the three still run the actions.
  bar.OnTopBarButtonClicked();
  bar.OnSettingsButtonClicked();
  bar.OnFacebookButtonClicked();
  EXPECT_EQ(locked, 6);
  // A second passes first, so a popup or a panel change that had wrongly begun would have time to
  // show.
  home.StepSeconds(1);
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Main);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(home.scene.root->GetTopLevelFrame(), nullptr);
  EXPECT_EQ(home.toast->messageText->Text(), "Not now");

  dialog.EnableChangingPanel();
  home.scene.ui.driver.Click(bar.facebookButton.Get()->Object());
  EXPECT_EQ(opened, (std::vector<std::string>{TopBarPanel::kSocialPageUrl}));
  home.scene.ui.driver.Click(bar.shopPanelButton.Get()->Object());
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Shop);
  int closed = 0;
  dialog.ClickSettingsButton([&] { ++closed; });
  home.StepSeconds(1);
  ASSERT_NE(home.scene.root->GetTopLevelFrame(), nullptr);
  auto* settings = home.scene.ui.canvas.Object().GetComponentInChildren<SettingsPopup>();
  ASSERT_NE(settings, nullptr);
  settings->Close();
  home.StepSeconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(locked, 6);
}

TEST_F(TopBarTest, ChangesWaitForTheBarsStartAndTheLiveAmountWaitsForThem) {
  home.scene.SetBalance(CurrencyType::Coins, 150);
  // The dialog is shown straight through the root so that no frame has run yet and the bar is
  // still before its start, which the assertion below confirms.
  auto& dialog = dynamic_cast<MainDialog&>(*home.scene.root->ShowMainDialog(false));
  TopBarPanel& bar = *dialog.GetTopBar();
  TopBarElement& coins = *bar.GetElement(CurrencyType::Coins);
  ASSERT_FALSE(bar.initialized());
  bar.ShowCurrencyChange({{CurrencyType::Coins, 100, 150}});
  // Nothing moves before the bar's start.
  EXPECT_EQ(coins.AmountText(), "150");
  EXPECT_TRUE(bar.IsAnimating());

  home.Step(1);
  EXPECT_TRUE(bar.initialized());
  // The first frame only starts the bar; the waiting change is seen to put its first amount, 100,
  // on the label by the next one.
  home.Step(1);
  EXPECT_EQ(coins.AmountText(), "100");
  // The live balance is 150, yet the count, not the balance, moves the
  // amount shown until it ends.
  for (int frame = 0; frame < 20; ++frame) {
    home.Step(1);
    ASSERT_LT(std::stoi(coins.AmountText()), 150) << frame;
  }
  home.StepSeconds(4);
  EXPECT_FALSE(bar.IsAnimating());
  EXPECT_EQ(coins.AmountText(), "150");
  home.scene.SetBalance(CurrencyType::Coins, 170);
  home.Step(1);
  // With the count over, the live balance drives the text again.
  EXPECT_EQ(coins.AmountText(), "170");

  // A new change replaces the running one.
  bar.ShowCurrencyChange({{CurrencyType::Coins, 10, 170}});
  home.Step(2);
  bar.ShowCurrencyChange({{CurrencyType::Coins, 60, 170}});
  home.Step(2);
  // The replaced count began at 10, so reading 60 shows that the new one alone writes the amount.
  EXPECT_EQ(coins.AmountText(), "60");
  // Counts run at 30 a second at least.
  home.StepSeconds(8);
  // From 60 to 170 is 110, less than four seconds at that slowest rate, so eight seconds are
  // ample.
  EXPECT_EQ(coins.AmountText(), "170");
}

// Every number a person can see in the bar's element, but its amount.
std::vector<std::string> OtherNumbersShown(const TopBarElement& element) {
  std::vector<std::string> shown;
  // The amount is left out by its label's identity, not by its text, so a second label showing the
  // very same number is still reported.
  const ui::Label* amount = element.currencyDisplay.Get()->amountText.Get();
  std::vector<const platform::engine::GameObject*> open = {&element.Object()};
  while (!open.empty()) {
    const platform::engine::GameObject* o = open.back();
    open.pop_back();
    // Children are queued before the object is judged, because an object without a label may still
    // hold labels further down.
    for (size_t i = 0; i < o->ChildCount(); ++i) open.push_back(o->Child(i));
    const auto* label = o->GetComponent<ui::Label>();
    if (label == nullptr || label == amount || !o->ActiveInHierarchy() || label->GetColor().a <= 0) continue;
    const auto rect = label->Rect().WorldRect();
    if (rect.width <= 0 || rect.height <= 0) continue;
    const std::string text = label->PlainText();
    if (text.find_first_of("0123456789") != std::string::npos) shown.push_back(text);
  }
  return shown;
}

TEST_F(TopBarTest, AGainCountsUpInTheAmountItselfWithNoSecondNumber) {
  home.scene.SetBalance(CurrencyType::Coins, 19330);
  MainDialog& dialog = home.Open();
  TopBarPanel& bar = *dialog.GetTopBar();
  TopBarElement& coins = Element(CurrencyType::Coins);
  bar.ShowCurrencyChange({{CurrencyType::Coins, 19130, 19330}});
  std::vector<int> amounts;
  // Samples until the count ends. The cap of 900 frames turns an endless count into a failure
  // below instead of a hang, and the first five frames are sampled whatever IsAnimating says.
  for (int frame = 0; frame < 900 && (bar.IsAnimating() || frame < 5); ++frame) {
    home.Step(1);
    ASSERT_EQ(OtherNumbersShown(coins), std::vector<std::string>()) << frame;
    amounts.push_back(std::stoi(coins.AmountText()));
  }
  EXPECT_FALSE(bar.IsAnimating());
  ASSERT_FALSE(amounts.empty());
  EXPECT_EQ(amounts.back(), 19330);
  // Equal neighbours pass, a drop does not: a frame showing the live 19330 before the count's
  // 19130 would fail here.
  EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
  // It counted: amounts between the two were shown.
  EXPECT_NE(std::find_if(amounts.begin(), amounts.end(), [](int a) { return a > 19130 && a < 19330; }),
            amounts.end());
}

TEST_F(TopBarTest, ACountAfterAHeaderReplacedTheSettingsHoldsTheHomeScreensSound) {
  home.scene.SetBalance(CurrencyType::Coins, 150);
  MainDialog& dialog = home.Open();
  // A reply's header carries the settings part: the one the bar saw is freed.
  trelk::game::model::PlayerTO header;
  header.additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
  home.Player().StoreHeaderParts(std::move(header));
  dialog.GetTopBar()->ShowCurrencyChange({{CurrencyType::Coins, 100, 150}});
  home.StepSeconds(1);
  // The sound's owner is read while the count runs, so a count already over would make the next
  // check meaningless.
  ASSERT_TRUE(dialog.GetTopBar()->IsAnimating());
  EXPECT_EQ(home.scene.context->audioService->RegisteredOwnerId(), dialog.GetDialogID());
  home.StepSeconds(5);
  EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), "150");
}

TEST_F(TopBarTest, ANewConfigurationDuringTheCountLeavesItToEndOnTheNewAmount) {
  home.scene.SetBalance(CurrencyType::Coins, 150);
  home.scene.SetBalance(CurrencyType::Premium, 9);
  MainDialog& dialog = home.Open();
  TopBarPanel& bar = *dialog.GetTopBar();
  bar.ShowCurrencyChange({{CurrencyType::Coins, 100, 150}, {CurrencyType::Premium, 4, 9}});
  home.StepSeconds(0.5);
  ASSERT_TRUE(bar.IsAnimating());
  // A reply brings a new configuration: the one the count began with is freed.
  auto& config = home.scene.context->gameConfigHandler->config;
  config = std::make_shared<trelk::gameconfig::GameConfig>(*config);
  home.StepSeconds(8);
  EXPECT_FALSE(bar.IsAnimating());
  EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), "150");
  EXPECT_EQ(Element(CurrencyType::Premium).AmountText(), "9");
}

TEST_F(TopBarTest, PiecesFlyToTheElementBeforeItCountsUp) {
  home.scene.SetBalance(CurrencyType::Coins, 90);
  MainDialog& dialog = home.Open();
  TopBarPanel& bar = *dialog.GetTopBar();
  ui::RectTransform& source = home.scene.ui.Add("Source", nullptr, {0, 0}, {50, 50});
  bool done = false;
  dialog.AnimateCurrencyPieces(&source, {CurrencyType::Coins, 40, 90}, [&] { done = true; });
  home.Step(2);
  EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), "40");
  // The count starts once the pieces have had their time to arrive.
  const double travel = home.particles->timeToReachDestination();
  home.StepSeconds(travel * 0.8);
  // The balance is already 90, yet at four fifths of the travel time the text still holds the
  // change's first amount.
  EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), "40");
  EXPECT_TRUE(bar.IsAnimating());
  home.StepSeconds(5);
  EXPECT_TRUE(done);
  EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), "90");
}

// ---------------------------------------------------------------- boosts

TEST_F(TopBarTest, ABoostMarkerShowsWhileTheCurrencyIsBoosted) {
  ui::RectTransform& top = home.scene.ui.Add("Display", nullptr, {0, 0}, {200, 60});
  ui::RectTransform& icon = home.scene.ui.Add("Icon", &top.Object(), {-70, 0}, {56, 56});
  ui::Image& image = icon.Object().AddComponent<ui::Image>();
  auto& display = top.Object().AddComponent<BoostableCurrencyDisplay>();
  display.currencyImage = &image;
  display.InitDependencies(*home.scene.context);

  const int64_t now = home.scene.context->serverTime.GetCurrentTimeLongMs();
  trelk::game::model::BoostedCurrentyTO boost;
  boost.currencyType = CurrencyType::Coins;
  // A minute ahead is far beyond the few frames stepped here; the test ends the boost by moving
  // this time into the past, not by waiting.
  boost.endTimeMS = now + 60000;
  home.Player().additionalInfo->currencyBoosts = {boost};

  display.ShowCurrency(trelk::game::model::Currency("Coins", 5));
  ASSERT_NE(display.currencyBoostObject(), nullptr);
  EXPECT_EQ(display.currencyBoostObject()->Parent(), &icon.Object());
  // Only the image component is switched off. The icon's object has to stay active, since the
  // marker is its child.
  EXPECT_FALSE(image.Enabled());
  // Shown again while boosted: still one marker.
  display.ShowCurrency(trelk::game::model::Currency("Coins", 6));
  EXPECT_EQ(icon.Object().ChildCount(), 1u);
  // Another currency is not boosted.
  display.ShowCurrency(trelk::game::model::Currency("Premium", 1));
  EXPECT_EQ(display.currencyBoostObject(), nullptr);
  EXPECT_TRUE(image.Enabled());
  display.ShowCurrency(trelk::game::model::Currency("Coins", 6));
  ASSERT_NE(display.currencyBoostObject(), nullptr);

  // The boost ends: the marker goes with it, though no amount changed.
  home.Player().additionalInfo->currencyBoosts[0].endTimeMS = now - 1;
  // ShowCurrency is not called again, so the display must notice the passed end time in its own
  // frames.
  home.Step(2);
  EXPECT_EQ(display.currencyBoostObject(), nullptr);
  EXPECT_TRUE(image.Enabled());
  // The marker has left the icon's children too, not just the display's pointer to it.
  EXPECT_EQ(icon.Object().ChildCount(), 0u);
}

TEST_F(TopBarTest, TheTopBarsCoinsShowABoostBoughtWhileTheBarIsOpenAndLoseItWhenItEnds) {
  home.scene.SetBalance(CurrencyType::Coins, 150);
  home.Open();
  home.Step(2);
  auto* display = dynamic_cast<BoostableCurrencyDisplay*>(Element(CurrencyType::Coins).currencyDisplay.Get());
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->currencyBoostObject(), nullptr);

  // The shop's purchase lands as the player's running boost; no coin moves.
  const int64_t now = home.scene.context->serverTime.GetCurrentTimeLongMs();
  trelk::game::model::BoostedCurrentyTO boost;
  boost.currencyType = CurrencyType::Coins;
  boost.boostedPercentage = 100;
  boost.endTimeMS = now + 60000;
  home.Player().additionalInfo->currencyBoosts = {boost};
  home.Step(2);
  ASSERT_NE(display->currencyBoostObject(), nullptr);
  EXPECT_FALSE(display->currencyImage.Get()->Enabled());
  EXPECT_EQ(Element(CurrencyType::Coins).AmountText(), "150");
  auto* premium = dynamic_cast<BoostableCurrencyDisplay*>(Element(CurrencyType::Premium).currencyDisplay.Get());
  ASSERT_NE(premium, nullptr);
  // A boost belongs to one currency: the premium display beside it stays unmarked.
  EXPECT_EQ(premium->currencyBoostObject(), nullptr);

  home.Player().additionalInfo->currencyBoosts[0].endTimeMS = now - 1;
  home.Step(2);
  EXPECT_EQ(display->currencyBoostObject(), nullptr);
  EXPECT_TRUE(display->currencyImage.Get()->Enabled());
}

}  // namespace
