/*
 * Sends calls from the game's flows to real popups in a test scene and counts the callbacks that
 * come back. The object under test wraps an offline recorder, which notes calls as text while
 * popups open under the root bound with SetRoot. A test starts a flow, steps frames until the
 * popup stands open, clicks its button and then checks what ran. Where a popup cannot open, the
 * tests expect waiting callbacks to run at once, so that no caller is left hanging.
 */
#include "ui/dialogs/popup_flows_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/flows/testing/offline_flows_ui.h"
#include "platform/ui/rect_transform.h"
#include "shell/global_context.h"
#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::gameconfig::CurrencyType;

// Empty overrides are enough, since the tests ask only whether a main dialog is present.
class Home final : public AbstractMainDialog {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  void ToPanel(PanelType) override {}
};

DialogSceneSetup CoinsSetup() {
  DialogSceneSetup s;
  // The {0} takes the translated currency name and not its id, so "Coins" appears to the player as
  // "Not enough Gold."
  s.translations = {{"Confirmation_OK", "Okay"},
                    {"Coins_CurrencyName", "Gold"},
                    {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."}};
  trelk::gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = CurrencyType::Coins;
  coins.spritesheetName = "CommonUI";
  coins.icon = "currency_Coins";
  s.config.currencies.Add("Coins", coins);
  return s;
}

class PopupFlowsUiTest : public ::testing::Test {
 protected:
  PopupFlowsUiTest() {
    // Frames and confirmations are both needed: the frame is the dialog that the root finds, and
    // the confirmation sits inside it.
    dialogs_testing::RegisterTestFrames(scene.templates);
    dialogs_testing::RegisterTestConfirmations(scene.templates);
    flows.SetRoot(scene.root);
  }
  // Null has two meanings here: no frame is open, or the open frame holds a popup of another type.
  template <class T>
  T* Shown() {
    auto* frame = dynamic_cast<PopUpDialog*>(scene.root->FindDialog(PopUpDialog::kDialogId));
    return frame != nullptr ? frame->Object().GetComponentInChildren<T>() : nullptr;
  }

  void OpenHome() {
    // The main dialog is registered here and not in the constructor, so the other tests run with
    // no home screen available.
    scene.templates.Register(AbstractMainDialog::kTemplatePath,
                             [](platform::engine::Engine& e,
                                platform::engine::GameObject* parent) -> platform::engine::GameObject& {
                               platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Main", parent);
                               rt.Object().AddComponent<Home>();
                               return rt.Object();
                             });
    scene.root->ShowMainDialog(false);
  }
  PopUpDialog* Frame() { return dynamic_cast<PopUpDialog*>(scene.root->FindDialog(PopUpDialog::kDialogId)); }
  void StepUntilClosed() {
    // The limit of 60 keeps a popup that never closes from hanging the run. A failed ASSERT leaves
    // only this helper, so the calling test carries on after it.
    ASSERT_TRUE(scene.M().loop.StepUntil([&] { return Frame() == nullptr; }, 60));
  }

  DialogScene scene{CoinsSetup()};
  // Declared before flows, which keeps passing calls to it, so it is built earlier and destroyed
  // later.
  OfflineFlowsUi offline;
  PopupFlowsUi flows{offline};
};

TEST_F(PopupFlowsUiTest, AnOkConfirmationIsAPopupAndStaysOnRecord) {
  flows.ShowOkConfirmation("Friends", "Anna is your friend now.");
  // Pressed once it stands open.
  scene.Step(20);
  EXPECT_EQ(offline.calls, std::vector<std::string>{"ShowOkConfirmation Friends Anna is your friend now."});
  ConfirmationPopup* p = Shown<ConfirmationPopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->titleText.Get()->Text(), "Friends");
  EXPECT_EQ(p->messageText.Get()->Text(), "Anna is your friend now.");
  scene.ui.driver.Click(p->okButton.Get()->Object());
  // The click only starts the closing. Waiting for the popup to go keeps the next dialog from
  // being mistaken for this one.
  ASSERT_TRUE(scene.M().loop.StepUntil([&] { return Shown<ConfirmationPopup>() == nullptr; }, 60));

  flows.ShowNativeDialog("Purchase failed", "Try again later.", "OK");
  scene.Step();
  ASSERT_NE(Shown<ConfirmationPopup>(), nullptr);
  EXPECT_EQ(Shown<ConfirmationPopup>()->titleText.Get()->Text(), "Purchase failed");
}

TEST_F(PopupFlowsUiTest, NotEnoughCurrencyShowsThePriceThePlayerCannotPay) {
  // 40 coins against a price of 100: the popup still opens, but its button stays off.
  scene.SetBalance(CurrencyType::Coins, 40);
  flows.ShowNotEnoughCurrency("Open the chest", CurrencyType::Coins, 100);
  scene.Step();
  ConfirmationPurchasePopup* p = Shown<ConfirmationPurchasePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->messageText.Get()->Text(), "Not enough Gold.");
  EXPECT_FALSE(p->okButton.Get()->Interactable());
  EXPECT_EQ(offline.calls.size(), 1u);
}

TEST_F(PopupFlowsUiTest, TheObserverHearsTheCallsAndWithoutARootNothingOpens) {
  // Shares the fixture's recorder but gets no root, so its calls appear in the same list while
  // nothing opens.
  PopupFlowsUi unbound{offline};
  EXPECT_FALSE(unbound.HasHomeScreen());
  // 0 stands for no popup to wait for, so a real frame's id has to differ from it.
  EXPECT_EQ(unbound.OpenPopupNotClosing(), 0);
  unbound.UpdateAllianceTabs();
  unbound.ShowOkConfirmation("Title", "Text");
  scene.Step();
  EXPECT_EQ(offline.calls, (std::vector<std::string>{"UpdateAllianceTabs", "ShowOkConfirmation Title Text"}));
  EXPECT_EQ(Shown<ConfirmationPopup>(), nullptr);
}

TEST_F(PopupFlowsUiTest, TheHomeScreenIsTheRootsMainDialog) {
  EXPECT_FALSE(flows.HasHomeScreen());
  OpenHome();
  EXPECT_TRUE(flows.HasHomeScreen());
  // Closing the dialog is enough to change the answer, so the flows ask the root anew and keep no
  // copy of the state.
  scene.root->CloseDialog(AbstractMainDialog::kDialogId);
  EXPECT_FALSE(flows.HasHomeScreen());
}

// The listeners wait for the popup open at the moment they look: its close
// actions run as it closes, by its own button or by the flows.
TEST_F(PopupFlowsUiTest, TheOpenPopupIsTheRootsFrameAndItsCloseActionsRunWhenItCloses) {
  EXPECT_EQ(flows.OpenPopupNotClosing(), 0);
  int runs = 0;
  // No popup is open, so id 99 matches nothing and the action runs inside this very call.
  flows.AddPopupCloseAction(99, [&] { ++runs; });
  EXPECT_EQ(runs, 1) << "nothing to wait for";

  flows.ShowOkConfirmation("Friends", "Anna is your friend now.");
  const int32_t id = flows.OpenPopupNotClosing();
  ASSERT_NE(id, 0);
  EXPECT_EQ(flows.OpenPopupNotClosing(), id) << "the same frame keeps its id";
  flows.AddPopupCloseAction(id, [&] { ++runs; });
  scene.Step(20);
  EXPECT_EQ(runs, 1);
  scene.ui.driver.Click(Shown<ConfirmationPopup>()->okButton.Get()->Object());
  // No frame is stepped after the click: the actions run when closing begins, not when the frame
  // has finished animating out.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(flows.OpenPopupNotClosing(), 0) << "a closing frame is not waited for";
  // The id still names the old frame, but that one is already closing, so the action runs at once
  // like the one for id 99.
  flows.AddPopupCloseAction(id, [&] { ++runs; });
  EXPECT_EQ(runs, 3);
  StepUntilClosed();

  // Closing the frame from the flows runs them at once, then it animates out.
  flows.ShowNativeDialog("Purchase failed", "Try again later.", "OK");
  const int32_t next = flows.OpenPopupNotClosing();
  // A new frame gets a new id, so an action meant for the old popup cannot attach itself to this
  // one.
  EXPECT_NE(next, id);
  flows.AddPopupCloseAction(next, [&] { ++runs; });
  flows.ClosePopupFrame();
  EXPECT_EQ(runs, 4);
  StepUntilClosed();
  // The count stays at 4 once the frame is gone, so an action runs one time and not again at the
  // end of the animation.
  EXPECT_EQ(runs, 4);
}

TEST_F(PopupFlowsUiTest, ARewardedVideoGoesToTheAdServiceAndOnlyAWatchedOneRewards) {
  auto& ads = scene.Services().rewardedVideos;
  scene.context->ironSourceComponent->InitWithUser("me");
  struct Case {
    const char* name;
    bool available;
    bool rewarded;
    int watched;
    int cancelled;
  };
  const Case cases[] = {
      {"watched to the end", true, true, 1, 0},
      {"closed early", true, false, 0, 1},
      {"no video to show", false, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.available = c.available;
    // The service's counter runs on through all the cases, so each case compares with the value it
    // started from.
    const int shows = ads.shows;
    int watched = 0, cancelled = 0;
    flows.ShowRewardedVideo([&] { ++watched; }, [&] { ++cancelled; });
    EXPECT_EQ(ads.shows, shows + (c.available ? 1 : 0));
    // The reward comes before the close, and the close settles the result: with a reward it counts
    // as watched, without one as cancelled, and never as both.
    if (c.rewarded) ads.Reward();
    if (c.available) ads.Close();
    EXPECT_EQ(watched, c.watched);
    EXPECT_EQ(cancelled, c.cancelled);
  }
  EXPECT_EQ(offline.calls.back(), "ShowRewardedVideo");
  EXPECT_FALSE(static_cast<bool>(offline.videoWatched)) << "the callbacks stay with the screens";

  // Without the context's ad component the watch is cancelled.
  PopupFlowsUi unbound;
  int cancelled = 0;
  unbound.ShowRewardedVideo([] { ADD_FAILURE() << "no video was shown"; }, [&] { ++cancelled; });
  EXPECT_EQ(cancelled, 1);
}

TEST_F(PopupFlowsUiTest, ALocalNotificationIsScheduledOnTheDevice) {
  flows.ScheduleLocalNotification(30, "A free chest is waiting.");
  const auto& scheduled = scene.Services().localNotifications.scheduled;
  ASSERT_EQ(scheduled.size(), 1u);
  // The flow takes minutes and the device takes seconds: 30 becomes 1800.
  EXPECT_EQ(scheduled[0].delaySeconds, 30 * 60);
  EXPECT_EQ(scheduled[0].body, "A free chest is waiting.");
  EXPECT_EQ(offline.calls.back(), "ScheduleLocalNotification 30 A free chest is waiting.");
}

// Without their screens (built above this layer) nothing opens, and nobody
// is left to wait on.
TEST_F(PopupFlowsUiTest, WithoutTheirTemplatesTheWaitingCallbacksRunAtOnce) {
  int oks = 0, cancels = 0, closed = 0;
  trelk::gameconfig::GatchaTemplate gacha;
  gacha.gatchaId = "keys";
  flows.ShowGachaPurchaseConfirmation(gacha, [&] { ++oks; }, [&] { ++cancels; });
  EXPECT_EQ(oks, 0);
  // A purchase that could not be shown must count as refused. Running the other callback would
  // confirm something the player never saw.
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(Frame(), nullptr) << "no empty frame";
  trelk::game::model::NotificationTO league;
  league.notificationId = "lc-1";
  flows.ShowLeagueChangePopup(league, [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(offline.calls, (std::vector<std::string>{"ShowGachaPurchaseConfirmation keys", "ShowLeagueChangePopup lc-1"}));
  // The cancel callback has already run once, so the recorder must not hold a copy that could run
  // it again.
  EXPECT_FALSE(static_cast<bool>(offline.confirmCancel));
}

}  // namespace
