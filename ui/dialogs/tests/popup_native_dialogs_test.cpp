/*
 * Shows native-style dialogs as popups in a test scene and checks which button action runs.
 * Requests go either through a static helper, which passes them to the service bound to it, or
 * straight to the service, which opens a confirmation under its root. Binding and root are set in
 * the fixture's constructor, before any dialog is requested. The tests then press a button or
 * close the popup and read the recorded actions.
 */
#include "ui/dialogs/popup_native_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"

namespace {

using dialogs_testing::DialogScene;
namespace ui = platform::ui;

class PopupNativeDialogTest : public ::testing::Test {
 protected:
  PopupNativeDialogTest() {
    dialogs_testing::RegisterTestFrames(scene.templates);
    dialogs_testing::RegisterTestConfirmations(scene.templates);
    service.SetRoot(scene.root);
    NativePopupHelper::Bind(&service);
  }
  // The helper is static and outlives the fixture. Unbinding here, before the members are
  // destroyed, keeps it from pointing at a service that is gone.
  ~PopupNativeDialogTest() override { NativePopupHelper::Bind(nullptr); }

  // Looks inside the root's frame only. A popup opened as a child of that frame is reached through
  // childPopup instead, as in the last test.
  ConfirmationPopup* Shown() {
    auto* frame = dynamic_cast<PopUpDialog*>(scene.root->FindDialog(PopUpDialog::kDialogId));
    return frame != nullptr ? frame->Object().GetComponentInChildren<ConfirmationPopup>() : nullptr;
  }
  static std::string LabelOf(ui::Button* b) { return b->Object().GetComponentInChildren<ui::Label>(true)->Text(); }

  DialogScene scene;
  PopupNativeDialogService service;
  std::vector<std::string> ran;
};

TEST_F(PopupNativeDialogTest, AOneButtonDialogIsAPopupWhosePressOrDismissalRunsTheAction) {
  for (const bool press : {true, false}) {
    SCOPED_TRACE(press ? "pressed" : "dismissed");
    ran.clear();
    NativePopupHelper::ShowNativeDialog("Battle not ready", "Try again.", "OK", [this] { ran.push_back("action"); });
    // Pressed once it stands open.
    scene.Step(20);
    ConfirmationPopup* p = Shown();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->titleText.Get()->Text(), "Battle not ready");
    EXPECT_EQ(p->messageText.Get()->Text(), "Try again.");
    EXPECT_EQ(LabelOf(p->okButton.Get()), "OK");
    EXPECT_FALSE(p->cancelButton.Get()->Object().ActiveSelf());
    if (press) {
      scene.ui.driver.Click(p->okButton.Get()->Object());
    } else {
      // With a single button there is nothing to choose, so closing without a press has to run the
      // same action.
      p->Close();
    }
    // Exactly one entry: a press also closes the popup, and that closing must not run the action a
    // second time.
    EXPECT_EQ(ran, std::vector<std::string>{"action"});
    // Clears the popup away before the next round, so that Shown cannot return the one from this
    // round.
    scene.root->CloseAll();
    scene.Step();
  }
}

TEST_F(PopupNativeDialogTest, TwoButtonsConfirmOrCancelAndWithoutARootNothingIsShown) {
  platform::services::NativeDialog d;
  d.title = "Rejoin?";
  d.message = "The battle goes on.";
  // Order decides the roles: the first button becomes the popup's OK and the second its cancel.
  d.buttons = {{"Rejoin", [this] { ran.push_back("rejoin"); }}, {"Leave", [this] { ran.push_back("leave"); }}};
  EXPECT_EQ(service.Show(d), 1);
  scene.Step(20);
  ConfirmationPopup* p = Shown();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(LabelOf(p->okButton.Get()), "Rejoin");
  EXPECT_EQ(LabelOf(p->cancelButton.Get()), "Leave");
  scene.ui.driver.Click(p->cancelButton.Get()->Object());
  EXPECT_EQ(ran, std::vector<std::string>{"leave"});
  scene.root->CloseAll();
  scene.Step();

  PopupNativeDialogService unbound;
  // The result is 1 here as well, although no root is bound and nothing opens, so a caller cannot
  // tell from it whether the dialog was shown.
  EXPECT_EQ(unbound.Show(d), 1);
  scene.Step();
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(PopupNativeDialogTest, ADialogOpensAboveTheOpenPopupAndLeavesIt) {
  // A popup with an id of its own stands for any choice the player has open when a message
  // arrives.
  struct Choice final : UIPopup {
    void InitDependencies(GlobalContext&) override {}
    std::string GetPopupID() const override { return "IconChoice"; }
  };
  scene.templates.Register("UI/IconChoice", [](platform::engine::Engine& e,
                                               platform::engine::GameObject* p) -> platform::engine::GameObject& {
    platform::engine::GameObject& o = ui::CreateUiObject(e, "IconChoice", p).Object();
    o.AddComponent<Choice>();
    return o;
  });
  auto* choice = scene.root->ShowPopupImmediate<UIPopup>("UI/IconChoice", PopUpDialog::kDefaultFrame, false);
  ASSERT_NE(choice, nullptr);
  auto* frame = dynamic_cast<PopUpDialog*>(scene.root->FindDialog(PopUpDialog::kDialogId));
  ASSERT_NE(frame, nullptr);
  NativePopupHelper::ShowNativeDialog("Connection lost", "Reconnecting.", "OK", [] {});
  scene.Step(30);
  // The message must go into a child popup of the open frame. Were it to replace the current
  // popup, the player would lose the choice under way.
  EXPECT_FALSE(frame->IsClosing());
  EXPECT_EQ(frame->GetCurrentPopup(), choice);
  ASSERT_NE(frame->childPopup(), nullptr);
  auto* message = dynamic_cast<ConfirmationPopup*>(frame->childPopup()->GetCurrentPopup());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->titleText.Get()->Text(), "Connection lost");
}

}  // namespace
