// The login screens drawn from their built-in templates on a 1280 x 720
// screen: the bar filling, then the two buttons; the developer panel with
// its fields and buttons. Every text is on one line inside its box and on
// the screen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/login/login_dialogs.h"
#include "shell/global_context.h"

namespace {

namespace ui = platform::ui;
using drawn_scene::Box;
using drawn_scene::Count;
using drawn_scene::Rgb;
using platform::engine::GameObject;

// The scene is built at this size and ExpectTextsFit checks text boxes against the same two
// constants, so changing the screen changes both together.
constexpr int kW = 1280;
constexpr int kH = 720;

// The keys are text ids and the values are the words that get measured, so a longer value here can
// make ExpectTextsFit fail without any change to a template.
dialogs_testing::DialogSceneSetup LoginTexts() {
  dialogs_testing::DialogSceneSetup s = drawn_scene::Sized(kW, kH);
  s.translations = {{"login_guest", "Play as guest"},   {"login_facebook", "Log in with Facebook"},
                    {"login", "Log in"},                {"enter_username", "User name"},
                    {"enter_host", "Server"},           {"StartInit", "Starting..."},
                    {"Connecting", "Connecting..."}};
  return s;
}

class LoginTemplatesTest : public ::testing::Test, protected drawn_scene::DrawnScene {
 protected:
  LoginTemplatesTest() : DrawnScene(LoginTexts(), 0x000000) {
    // The fonts measure the labels from the first frame on.
    frame.Render();
  }

  // The channel must be bright and also lead both others by more than 40. For example (60, 200,
  // 90) counts, while white does not, because no channel leads there.
  static bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
  // Blue is compared with red only, so a blue with a lot of green in it, such as (30, 140, 240),
  // still counts.
  static bool Blue(Rgb c) { return c.b > 150 && c.b > c.r + 60; }
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 120; }

  // Every shown text: one line, as wide as its box at most, the box on the screen.
  void ExpectTextsFit(GameObject& top) {
    int checked = 0;
    for (ui::Label* l : top.GetComponentsInChildren<ui::Label>()) {
      // Hidden labels are passed over, so a caller has to bring the screen into the state it wants
      // to check before calling this.
      if (!l->Object().ActiveInHierarchy() || l->PlainText().empty()) continue;
      SCOPED_TRACE(l->Object().Name() + ": " + l->PlainText());
      const ui::RectTransform& rt = *l->Object().GetComponent<ui::RectTransform>();
      const ui::Rect r = rt.WorldRect();
      const std::vector<ui::TextLine>& lines = l->Lines();
      // This guards the reads of lines[0] below. A failure leaves this helper only, and the
      // calling test goes on with its next statement.
      ASSERT_EQ(lines.size(), 1u);
      // Half a unit of slack absorbs rounding in the measured text size.
      EXPECT_LE(lines[0].width, r.width + 0.5f);
      EXPECT_LE(lines[0].height, r.height + 0.5f);
      EXPECT_GE(r.XMin(), 0);
      EXPECT_GE(r.YMin(), 0);
      EXPECT_LE(r.XMax(), kW);
      EXPECT_LE(r.YMax(), kH);
      ++checked;
    }
    // Without this, a template whose labels were all hidden or empty would pass with nothing
    // checked. At least three texts must have been measured.
    EXPECT_GT(checked, 2);
  }
};

TEST_F(LoginTemplatesTest, TheLoginScreenFillsItsBarThenShowsTheTwoButtons) {
  GameObject& o = Make(LoginDialog::kTemplatePath, *scene.dialogs);
  auto* d = o.GetComponent<LoginDialog>();
  ASSERT_NE(d, nullptr);
  d->InitDependencies(*scene.context);
  d->UpdateLoadingProgress(0.5f);
  d->UpdateLoadingLabel("Connecting");
  scene.Step();
  const Box bar = BoxOf(d->loadingBar->Object(), 6);
  // At a progress of 0.5 the fill should end here. The two counts below stay clear of this edge,
  // by 10 pixels on the left and 20 on the right, so its exact position does not matter.
  const int mid = (bar.x0 + bar.x1) / 2;
  const platform::render::Texture loading = Draw("login_loading");
  // More than half of the left part must be green. With a bar from x 100 to 500, mid is 300 and
  // the part counted runs from 100 to 290.
  EXPECT_GT(Count(loading, {bar.x0, bar.y0, mid - 10, bar.y1}, Green), (mid - 10 - bar.x0) * (bar.y1 - bar.y0) / 2);
  EXPECT_LT(Count(loading, {mid + 20, bar.y0, bar.x1, bar.y1}, Green), 20);
  EXPECT_GT(Count(loading, BoxOf(*o.FindChild("Logo/Title"), 20), Gold), 500);
  ExpectTextsFit(o);

  // Full progress is what swaps the bar for the buttons, and the step lets the scene take that in
  // before the states are read and the second picture is drawn.
  d->UpdateLoadingProgress(1);
  scene.Step();
  ASSERT_TRUE(d->buttonsParent->ActiveInHierarchy());
  EXPECT_FALSE(d->loadingBarParent->ActiveInHierarchy());
  const platform::render::Texture buttons = Draw("login_buttons");
  const Box guest = BoxOf(d->btnGuestLogin->Object(), 12);
  const Box facebook = BoxOf(d->btnFacebookLogin->Object(), 12);
  // A third of the box is enough, which leaves room for the label drawn over the button's colour.
  EXPECT_GT(Count(buttons, guest, Green), guest.Area() / 3);
  EXPECT_GT(Count(buttons, facebook, Blue), facebook.Area() / 3);
  EXPECT_EQ(scene.ui.driver.LabelText("Canvas/Dialogs/LoginDialog/Buttons/GuestLoginButton"), "Play as guest");
  // This second pass measures the button labels. The bar's parent is inactive by now, so its texts
  // are skipped.
  ExpectTextsFit(o);
}

TEST_F(LoginTemplatesTest, TheDeveloperScreenShowsItsFieldsAndFourButtonsOnThePanel) {
  GameObject& o = Make(DevLoginDialog::kTemplatePath, *scene.dialogs);
  auto* d = o.GetComponent<DevLoginDialog>();
  ASSERT_NE(d, nullptr);
  d->InitDependencies(*scene.context);
  d->UpdateLoadingProgress(1);
  // Empty labels are skipped by ExpectTextsFit, so the field and the version label get text here
  // in order to be measured too.
  d->usernameTxt->SetText("alice");
  d->versionLbl->SetText("Build: 1.1.12.2@dev");
  scene.Step();
  Draw("dev_login");
  const ui::Rect panel = o.FindChild("Panel")->GetComponent<ui::RectTransform>()->WorldRect();
  // The list names its element type because it mixes fields and buttons, which are handled here
  // through their common Selectable base.
  for (const ui::Selectable* s : std::initializer_list<const ui::Selectable*>{
           d->usernameTxt, d->hostTxt, d->btnUsernameLogin, d->btnFacebookLogin, d->btnGoogleLogin,
           d->btnGameCenterLogin}) {
    SCOPED_TRACE(s->Object().Name());
    EXPECT_TRUE(s->Object().ActiveInHierarchy());
    const ui::Rect r = s->Object().GetComponent<ui::RectTransform>()->WorldRect();
    // Touching the panel's edge is allowed; only crossing it fails.
    EXPECT_GE(r.XMin(), panel.XMin());
    EXPECT_LE(r.XMax(), panel.XMax());
    EXPECT_GE(r.YMin(), panel.YMin());
    EXPECT_LE(r.YMax(), panel.YMax());
  }
  EXPECT_EQ(d->loadingBarLabel->Text(), "100%");
  ExpectTextsFit(o);
}

}  // namespace
