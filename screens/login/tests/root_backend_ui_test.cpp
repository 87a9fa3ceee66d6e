// The backend's dialogs over a root UI built from the built-in templates:
// confirmations on screen with their texts, pressed and closed through the
// event system, closed by the backend without their actions; native dialogs
// and URLs at the platform; the content loading on the open login dialog;
// and the global context's dialogs before the screens bind theirs.
#include "screens/login/root_backend_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/widgets.h"
#include "resources/templates/templates.h"
#include "screens/login/login_dialogs.h"
#include "screens/login/login_ui.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace ui = platform::ui;

// Gives the two loading texts different values, so the content loading test can tell the label set
// at the start ("Downloading") from the one set at the finish ("Downloaded").
dialogs_testing::DialogSceneSetup SceneSetup() {
  dialogs_testing::DialogSceneSetup s;
  s.translations = {{"DownloadConfig_Message", "Downloading"}, {"DownloadingNewConfig_Finished", "Downloaded"}};
  return s;
}

// Each test gets its own fixture, so `ran` starts empty and no dialog is left over from another
// test.
class RootBackendUiTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the templates are registered once `login` and
  // `backendUi` exist, but before the first line of a test.
  RootBackendUiTest() { trelk::templates::RegisterBuiltInTemplates(scene.templates); }

  // The spec of the reconnect prompt: one button, and a dismissal.
  DialogSpec Prompt() {
    // Both actions write to `ran`, so its contents show which of them ran, how often and in what
    // order.
    DialogSpec spec;
    spec.title = "No connection";
    spec.message = "Check the network.";
    spec.buttons.push_back({"Reconnect", [this] { ran.push_back("reconnect"); }});
    spec.dismissal = [this] { ran.push_back("dismissed"); };
    return spec;
  }
  PopUpDialog* Frame() { return scene.root->GetTopLevelFrame(); }
  // Null both without a top-level frame and when the frame's current popup is of another type, so
  // tests assert the result before they use it.
  ConfirmationPopup* Shown() {
    PopUpDialog* frame = Frame();
    return frame != nullptr ? dynamic_cast<ConfirmationPopup*>(frame->GetCurrentPopup()) : nullptr;
  }
  // Needs a label somewhere under the button: a button without one would be a null dereference
  // here, not a failed expectation.
  static std::string LabelOf(ui::Button* b) { return b->Object().GetComponentInChildren<ui::Label>(true)->Text(); }
  // Asks for the whole hierarchy, so an active button under a hidden parent counts as off screen.
  // A null button does too: an expected false covers both a missing and a hidden button.
  static bool OnScreen(ui::Button* b) { return b != nullptr && b->Object().ActiveInHierarchy(); }
  // Long enough for any frame's opening and closing to play.
  void Settle() { scene.Step(90); }
  bool FrameGone() { return scene.root->FindDialog(PopUpDialog::kDialogId) == nullptr; }

  // Declared before `login` and `backendUi`, which take its context when they are built. Members
  // are destroyed in reverse order, so the scene also outlives both.
  dialogs_testing::DialogScene scene{SceneSetup()};
  LoginUi login{*scene.context};
  RootBackendUi backendUi{*scene.context};
  std::vector<std::string> ran;
};

TEST_F(RootBackendUiTest, AConfirmationIsOnScreenWithItsTextsAndItsButtonRunsItsActionAndClosesIt) {
  EXPECT_TRUE(backendUi.HasRootUi());
  const int32_t id = backendUi.ShowConfirmation(Prompt());
  Settle();
  ConfirmationPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  // The id must lead to the very popup on screen, not merely to some open confirmation.
  EXPECT_EQ(backendUi.OpenConfirmation(id), popup);
  EXPECT_TRUE(popup->Object().ActiveInHierarchy());
  EXPECT_EQ(popup->titleText.Get()->Text(), "No connection");
  EXPECT_EQ(popup->messageText.Get()->Text(), "Check the network.");
  ASSERT_TRUE(OnScreen(popup->okButton.Get()));
  EXPECT_EQ(LabelOf(popup->okButton.Get()), "Reconnect");
  EXPECT_FALSE(OnScreen(popup->cancelButton.Get()));

  scene.ui.driver.Click(popup->okButton.Get()->Object());
  // Checked before the frames are stepped: the action runs with the click itself, while the frame
  // needs time to close.
  EXPECT_EQ(ran, std::vector<std::string>{"reconnect"});
  Settle();
  EXPECT_TRUE(FrameGone());
  EXPECT_EQ(backendUi.OpenConfirmation(id), nullptr);
  // Looked at again after the close, since a dismissal run by the closing frame would have added
  // "dismissed" to the list.
  EXPECT_EQ(ran, std::vector<std::string>{"reconnect"});
}

TEST_F(RootBackendUiTest, ClosingTheFrameRunsTheDismissalAndTheSecondButtonIsTheCancel) {
  backendUi.ShowConfirmation(Prompt());
  Settle();
  ASSERT_NE(Shown(), nullptr);
  ASSERT_NE(Frame()->closeButton.Get(), nullptr);
  scene.ui.driver.Click(Frame()->closeButton.Get()->Object());
  Settle();
  EXPECT_EQ(ran, std::vector<std::string>{"dismissed"});
  EXPECT_TRUE(FrameGone());

  // Two buttons: the second runs its own action, or the dismissal without one.
  for (const bool secondHasAction : {true, false}) {
    SCOPED_TRACE(secondHasAction ? "own action" : "dismissal");
    // Both passes share one fixture, so the entries of the pass before have to go first.
    ran.clear();
    DialogSpec spec = Prompt();
    // The empty action is what hands the press to the dismissal: the first pass then replaces it
    // and expects "later", the second leaves it and expects "dismissed".
    spec.buttons.push_back({"Later", {}});
    if (secondHasAction) spec.buttons[1].action = [this] { ran.push_back("later"); };
    backendUi.ShowConfirmation(std::move(spec));
    Settle();
    ConfirmationPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OnScreen(popup->cancelButton.Get()));
    EXPECT_EQ(LabelOf(popup->cancelButton.Get()), "Later");
    scene.ui.driver.Click(popup->cancelButton.Get()->Object());
    Settle();
    EXPECT_EQ(ran, std::vector<std::string>{secondHasAction ? "later" : "dismissed"});
    EXPECT_TRUE(FrameGone());
  }
}

TEST_F(RootBackendUiTest, TheBackendClosesConfirmationsWithoutTheirActions) {
  // A button-less notice, as during a configuration download, by its id.
  DialogSpec notice = Prompt();
  // Only the buttons go. The dismissal stays in the spec, so the empty `ran` at the end of the
  // test also proves that closing by id skips it.
  notice.buttons.clear();
  const int32_t id = backendUi.ShowConfirmation(std::move(notice));
  Settle();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(OnScreen(Shown()->okButton.Get()));
  backendUi.ClosePopup(id);
  Settle();
  EXPECT_TRUE(FrameGone());
  // The id is used up by now; closing it a second time has to pass without effect.
  backendUi.ClosePopup(id);

  // An id whose confirmation a newer one replaced closes nothing.
  const int32_t replaced = backendUi.ShowConfirmation(Prompt());
  Settle();
  const int32_t newer = backendUi.ShowConfirmation(Prompt());
  Settle();
  EXPECT_NE(replaced, newer);
  backendUi.ClosePopup(replaced);
  Settle();
  // Two null pointers would compare equal too, hence the null check that follows.
  EXPECT_EQ(Shown(), backendUi.OpenConfirmation(newer));
  ASSERT_NE(Shown(), nullptr);

  // CloseAll takes the open confirmation.
  backendUi.CloseAll();
  Settle();
  EXPECT_TRUE(FrameGone());
  EXPECT_EQ(backendUi.OpenConfirmation(newer), nullptr);
  // Covers the whole test: neither closing by id, nor being replaced, nor CloseAll may run a
  // button's action or a dismissal.
  EXPECT_EQ(ran, std::vector<std::string>{});
}

TEST_F(RootBackendUiTest, ContentLoadingReachesTheOpenLoginDialogAndCloseDialogClosesIt) {
  // The dialog is made directly from its template instead of being opened by the backend, so it
  // has to be put on the canvas, given its dependencies and bound under its id before `login` can
  // find it.
  LoginDialogBase* dialog = dynamic_cast<LoginDialogBase*>(
      LoginDialogMaker(scene.templates)(scene.M().engine, false));
  ASSERT_NE(dialog, nullptr);
  dialog->Object().SetParent(&scene.ui.canvas.Object());
  dialog->InitDependencies(*scene.context);
  scene.rootById->BindDialog(LoginDialogBase::kDialogId);
  ASSERT_TRUE(login.HasLoginDialog());

  backendUi.StartLoginContentLoading();
  // The loading label is read through the concrete dialog type.
  auto* standard = dynamic_cast<LoginDialog*>(dialog);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->loadingBarLabel->Text(), "Downloading");
  backendUi.FinishLoginContentLoading();
  EXPECT_EQ(standard->loadingBarLabel->Text(), "Downloaded");

  backendUi.CloseDialog(LoginDialogBase::kDialogId);
  scene.Step();
  EXPECT_FALSE(login.HasLoginDialog());
  // Without the dialog the loading has nothing to reach.
  backendUi.StartLoginContentLoading();
  backendUi.FinishLoginContentLoading();
}

TEST_F(RootBackendUiTest, NativeDialogsAndUrlsGoToThePlatform) {
  backendUi.ShowNativeDialog(Prompt());
  backendUi.OpenUrl("https://store.example/app");
  auto& shown = scene.Services().nativeDialogs.shown;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "No connection");
  EXPECT_EQ(shown[0].message, "Check the network.");
  ASSERT_EQ(shown[0].buttons.size(), 1u);
  EXPECT_EQ(shown[0].buttons[0].label, "Reconnect");
  // The platform double only records the spec. Nothing runs until the test presses button 0 and
  // then dismisses, which gives the two entries in that order.
  scene.Services().nativeDialogs.Press(0);
  scene.Services().nativeDialogs.Dismiss();
  EXPECT_EQ(ran, (std::vector<std::string>{"reconnect", "dismissed"}));
  EXPECT_EQ(scene.Services().device.openedUrls, std::vector<std::string>{"https://store.example/app"});
}

TEST_F(RootBackendUiTest, WithoutARootNothingIsShownAndIdsStayDistinct) {
  // Takes the root from the context only. `scene.root` itself lives on, which is why FrameGone can
  // still ask it below.
  scene.context->BindRootUI(nullptr, nullptr);
  EXPECT_FALSE(backendUi.HasRootUi());
  const int32_t first = backendUi.ShowConfirmation(Prompt());
  const int32_t second = backendUi.ShowConfirmation(Prompt());
  // Ids are handed out even when nothing is shown, so a caller can't confuse two requests.
  EXPECT_NE(first, second);
  EXPECT_EQ(backendUi.OpenConfirmation(first), nullptr);
  backendUi.ClosePopup(first);
  backendUi.CloseDialog("LoginDialog");
  backendUi.CloseAll();
  Settle();
  EXPECT_TRUE(FrameGone());
  EXPECT_TRUE(ran.empty());
}

TEST_F(RootBackendUiTest, TheGlobalContextUsesTheBoundScreensAndBeforeThemThePlatform) {
  GlobalBackendContext& backend = scene.context->GetGlobalBackendContext();
  // Unbound: the root by id answers and closes, native dialogs reach the
  // platform, and a confirmation has nothing to show it.
  EXPECT_TRUE(backend.GetUi().HasRootUi());
  backend.GetUi().ShowConfirmation(Prompt());
  Settle();
  EXPECT_EQ(Frame(), nullptr);
  backend.GetUi().ShowNativeDialog(Prompt());
  EXPECT_EQ(scene.Services().nativeDialogs.shown.size(), 1u);
  backend.GetUi().OpenUrl("https://store.example/app");
  EXPECT_EQ(scene.Services().device.openedUrls.size(), 1u);

  backend.BindUi(&backendUi);
  EXPECT_EQ(&backend.GetUi(), &backendUi);
  backend.GetUi().ShowConfirmation(Prompt());
  Settle();
  EXPECT_NE(Shown(), nullptr);
  // Unbound before closing: CloseAll then goes through the context's default, which still finds
  // the frame that the bound screens opened, as both work on the same root.
  backend.BindUi(nullptr);
  backend.GetUi().CloseAll();
  Settle();
  EXPECT_TRUE(FrameGone());
  EXPECT_TRUE(ran.empty());
}

}  // namespace
