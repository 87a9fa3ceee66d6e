// The login dialogs in a dialog scene: the bar the asset caching fills, the
// login with the stored identity or the buttons, the reload mode, the
// developer dialog's fields and buttons, and the configuration download.
// Presses and typing go through the event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "net/login/login_sequence.h"
#include "net/login/secure_storage.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/engine/templates.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_scene.h"
#include "platform/ui/widgets.h"
#include "screens/login/login_dialogs.h"
#include "screens/login/login_ui.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "shell/services/testing/log_recorder.h"
#include "shell/testing/recording_shell.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/shell_root_adapter.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

// Every login the dialogs start, as text.
class RecordingStarter final : public ILoginStarter {
 public:
  // The three digits stand for Game Center, Google Play and Facebook in that order, so Google Play
  // with Facebook reads "login 011" and a login with no sign-in reads "login 000".
  void LoginWithFlags(bool gameCenter, bool googlePlay, bool facebook) override {
    calls.push_back("login " + Flag(gameCenter) + Flag(googlePlay) + Flag(facebook));
  }
  // The first word tells which backend was chosen; any value other than Mock is written as
  // network.
  void LoginWithName(LoginBackend backend, const std::string& name) override {
    calls.push_back(std::string(backend == LoginBackend::Mock ? "mock" : "network") + " login " + name);
  }
  // A missing name is written as "-", which keeps it apart from an empty one: that would leave
  // nothing after "reload ".
  void ReloadPlayer(LoginBackend backend, const std::optional<std::string>& name) override {
    calls.push_back(std::string(backend == LoginBackend::Mock ? "mock" : "network") + " reload " +
                    name.value_or("-"));
  }
  // Kept in call order and compared as a whole by the tests, so a repeated or an extra login fails
  // a test just as a missing one does.
  std::vector<std::string> calls;

 private:
  static std::string Flag(bool on) { return on ? "1" : "0"; }
};

// The base of every other widget helper here: a plain object with a place and a size, and nothing
// to draw or press until the caller adds components to it.
ui::RectTransform& Box(GameObject& parent, const std::string& name, ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, name);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

// The text is kept out of pointer hits. Its box is 300 wide while a button is 200, so in the
// developer dialog's row, with centres 200 apart, a label reaches over the neighbouring buttons
// and could otherwise take their presses.
ui::Label& Label(GameObject& parent, const std::string& name, ui::Vector2 position) {
  ui::Label& l = Box(parent, name, position, {300, 40}).Object().AddComponent<ui::Label>();
  l.SetRaycastTarget(false);
  return l;
}

// The label comes back through a reference to a pointer, so a template can pass a field of the
// dialog and have it filled in place. The text starts as the object's name and stays so unless the
// dialog writes a translation over it.
ui::Button& Button(GameObject& parent, const std::string& name, ui::Vector2 position, ui::Label*& label) {
  ui::RectTransform& rt = Box(parent, name, position, {200, 60});
  ui::Button& b = rt.Object().AddComponent<ui::Button>();
  b.SetTargetGraphic(&rt.Object().AddComponent<ui::Image>());
  label = &Label(rt.Object(), "Label", {0, 0});
  label->SetText(name);
  return b;
}

// The image is what a press on the field hits, since the text inside it is made by Label and takes
// no hits.
ui::InputField& Field(GameObject& parent, const std::string& name, ui::Vector2 position) {
  ui::RectTransform& rt = Box(parent, name, position, {300, 50});
  ui::InputField& f = rt.Object().AddComponent<ui::InputField>();
  f.SetTargetGraphic(&rt.Object().AddComponent<ui::Image>());
  f.SetTextComponent(&Label(rt.Object(), "Text", {0, 0}));
  return f;
}

// Builds the dialog in code in place of a stored layout. The fields it assigns are what the dialog
// works through later, so a widget added here has no effect on the dialog until its pointer is set
// too.
GameObject& StandardTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LoginDialog", parent);
  top.Stretch();
  LoginDialog& d = top.Object().AddComponent<LoginDialog>();
  GameObject& buttons = Box(top.Object(), "Buttons", {0, -200}, {600, 100}).Object();
  d.buttonsParent = &buttons;
  d.btnGuestLogin = &Button(buttons, "Guest", {-150, 0}, d.btnGuestLoginLabel);
  d.btnFacebookLogin = &Button(buttons, "Facebook", {150, 0}, d.btnFacebookLoginLabel);
  d.btnFacebookLogin->Object().AddComponent<FacebookButton>();
  // The buttons start hidden, so a test that finds them shown knows that the dialog itself turned
  // them on.
  buttons.SetActive(false);
  GameObject& bar = Box(top.Object(), "Bar", {0, -300}, {600, 30}).Object();
  d.loadingBarParent = &bar;
  d.loadingBar = &bar.AddComponent<ui::Slider>();
  d.loadingBarLabel = &Label(top.Object(), "LoadingLabel", {0, -250});
  anim::Animator& a = top.Object().AddComponent<anim::Animator>();
  // One looping state is enough of a controller here: the tests read only the animator's speed,
  // which is 0 while the bar fills and 1 once it is full.
  anim::ControllerDescription idle;
  idle.states = {{.name = "Idle", .length = 1, .loop = true}};
  a.SetController(anim::Controller::Make(std::move(idle)));
  d.animator = &a;
  return top.Object();
}

// This layout has no slider, so progress can be seen only in the text of loadingBarLabel. The
// tests of this dialog therefore read that label where those of LoginDialog read the bar.
GameObject& DeveloperTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "DevLoginDialog", parent);
  top.Stretch();
  DevLoginDialog& d = top.Object().AddComponent<DevLoginDialog>();
  // Button needs somewhere to put the label it makes. The three sign-in buttons have no label
  // field in the dialog, so they all write to this local and keep their object names as text.
  ui::Label* unused = nullptr;
  d.btnUsernameLogin = &Button(top.Object(), "UserName", {-300, -200}, d.btnLoginLabel);
  d.btnFacebookLogin = &Button(top.Object(), "Facebook", {-100, -200}, unused);
  d.btnGoogleLogin = &Button(top.Object(), "Google", {100, -200}, unused);
  d.btnGameCenterLogin = &Button(top.Object(), "GameCenter", {300, -200}, unused);
  d.usernameTxt = &Field(top.Object(), "UserNameField", {0, 100});
  d.hostTxt = &Field(top.Object(), "HostField", {0, 0});
  d.enterUsernameLabel = &Label(top.Object(), "UserNameCaption", {0, 150});
  d.enterHostLabel = &Label(top.Object(), "HostCaption", {0, 50});
  d.loadingBarLabel = &Label(top.Object(), "LoadingLabel", {0, -100});
  d.versionLbl = &Label(top.Object(), "Version", {0, -300});
  return top.Object();
}

// The texts the tests look for. StartUpScene writes the same table into its localisation file, so
// a key added here reaches both kinds of scene.
dialogs_testing::DialogSceneSetup Setup() {
  dialogs_testing::DialogSceneSetup s;
  s.translations = {{"login_guest", "Play as guest"},
                    {"login_facebook", "Facebook"},
                    {"login", "Log in"},
                    {"enter_username", "User name"},
                    {"enter_host", "Server"},
                    {"DownloadConfig_Message", "Downloading"},
                    {"DownloadingNewConfig_Finished", "Downloaded"},
                    {"StartInit", "Starting"}};
  return s;
}

// A login dialog made as the start-up makes it: from its template, under the
// canvas, given the context and bound by the root.
struct LoginScene {
  // Both members exist by the time this body runs, so the address of the starter is valid. The
  // templates have to be registered before Make asks the maker for a dialog.
  LoginScene() {
    scene.templates.Register(LoginDialog::kTemplatePath, StandardTemplate);
    scene.templates.Register(DevLoginDialog::kTemplatePath, DeveloperTemplate);
    scene.context->BindLoginStarter(&starter);
  }

  SecureStorage& Storage() { return *scene.context->secureStorage; }

  // The order follows the start-up: parent, reload mode, dependencies, binding. The reload mode
  // has to be known before the later calls, because LoginDialog has already started its reload
  // when Make returns. The cast to a reference throws if the maker built the other kind of dialog.
  template <class T>
  T& Make(bool reload = false) {
    ILoginDialog* made = LoginDialogMaker(scene.templates)(scene.M().engine, std::is_same_v<T, DevLoginDialog>);
    // Thrown because a fatal gtest assertion can only be used in a function that returns void, and
    // this one returns the dialog.
    if (made == nullptr) throw std::runtime_error("no login dialog made");
    made->Object().SetParent(&scene.ui.canvas.Object());
    if (reload) made->SetReloadMode();
    made->InitDependencies(*scene.context);
    scene.rootById->BindDialog(LoginDialogBase::kDialogId);
    return dynamic_cast<T&>(*made);
  }

  // The caching task on the dialog, and the bar's value at the end of each
  // frame it changed in, counted from the start.
  std::vector<std::pair<int, float>> FillBar(LoginDialogBase& dialog, ui::Slider* bar, int frames = 8) {
    // Frame 0 stands for what happens inside StartTask itself, before any step. The listener reads
    // the counter by reference, so each value is noted with the frame running at that moment.
    std::vector<std::pair<int, float>> seen;
    int frame = 0;
    if (bar != nullptr) bar->onValueChanged.AddListener([&](float v) { seen.emplace_back(frame, v); });
    dialog.StartTask(scene.context->CacheAssets(&dialog));
    // The bar needs four steps after the start to reach 1.0. The default of eight leaves frames in
    // which a late or repeated change would show up as an extra entry.
    for (frame = 1; frame <= frames; ++frame) scene.Step();
    return seen;
  }

  // Takes the parents into account: an active object below an inactive one counts as not shown,
  // and so does a null pointer.
  bool Shown(const GameObject* o) const { return o != nullptr && o->ActiveInHierarchy(); }

  dialogs_testing::DialogScene scene{Setup()};
  RecordingStarter starter;
};

TEST(LoginDialog, IsBoundInTheRootAndItsBarTakesTheCachingStepsInConsecutiveFrames) {
  LoginScene t;
  LoginDialog& d = t.Make<LoginDialog>();
  // Make puts the dialog under the canvas, so finding it under the dialogs' own parent shows that
  // it was moved there by the calls that followed, the last of which binds it.
  EXPECT_EQ(d.Object().Parent(), t.scene.dialogs);
  EXPECT_EQ(t.scene.root->FindDialog("LoginDialog"), &d);
  EXPECT_FALSE(t.Shown(d.buttonsParent));
  EXPECT_FLOAT_EQ(d.loadingBar->Value(), 0);
  EXPECT_FLOAT_EQ(d.animator->Speed(), 0);
  const auto seen = t.FillBar(d, d.loadingBar);
  // The task reports 0.1 as soon as it is started and one further step in each of the next four
  // frames. The pairs are compared exactly, so a step that is merged, skipped or delayed by one
  // frame fails the test.
  const std::vector<std::pair<int, float>> expected{{0, 0.1f}, {1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {4, 1.0f}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(d.loaded);
  EXPECT_FALSE(t.Shown(d.loadingBarParent));
  EXPECT_FLOAT_EQ(d.animator->Speed(), 1);
}

// At the full bar exactly one of two things happens: a stored identity starts a login, or the
// buttons appear. Each case checks both sides, so a dialog that did both would fail.
TEST(LoginDialog, AStoredIdentityLogsInAtTheFullBarWithTheSignInsItHas) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;  // key, value (an empty one in the preferences)
    const char* login;  // what starts at 1.0; empty: the buttons show
  };
  // Only Google Play and Facebook ids raise a digit. A guest id and a Game Center id are enough to
  // start the login but leave it at 000, and ids stored together add up: guest, Google Play and
  // Facebook give 011. An empty guest id counts as none.
  const Case cases[] = {
      {"guest only", {{SecureStorage::GuestKeychainId, "g-1"}}, "login 000"},
      {"facebook", {{SecureStorage::FacebookKeychainId, "fb-1"}}, "login 001"},
      {"google play", {{SecureStorage::GooglePlayKeychainId, "gp-1"}}, "login 010"},
      {"game center", {{SecureStorage::GameCenterKeychainId, "gc-1"}}, "login 000"},
      {"guest, google play and facebook",
       {{SecureStorage::GuestKeychainId, "g-1"},
        {SecureStorage::GooglePlayKeychainId, "gp-1"},
        {SecureStorage::FacebookKeychainId, "fb-1"}},
       "login 011"},
      {"nothing", {}, ""},
      {"an empty guest id", {{SecureStorage::GuestKeychainId, ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that neither stored ids nor recorded calls carry over from the
    // one before.
    LoginScene t;
    for (const auto& [key, value] : c.stored) {
      // An empty value only ever comes from the plain preferences of an
      // older client.
      if (*value == '\0') {
        t.scene.context->Preferences().SetString(key, value);
      } else {
        t.Storage().SetKeyValue(key, std::string(value));
      }
    }
    LoginDialog& d = t.Make<LoginDialog>();
    t.FillBar(d, d.loadingBar);
    const bool buttons = *c.login == '\0';
    EXPECT_EQ(d.loginStraightAway, !buttons);
    EXPECT_EQ(t.Shown(d.buttonsParent), buttons);
    EXPECT_EQ(t.starter.calls, buttons ? std::vector<std::string>{} : std::vector<std::string>{c.login});
  }
}

// Nothing is stored in these scenes, so the full bar shows the buttons and the recorded call can
// only come from the press.
TEST(LoginDialog, TheButtonsStartTheGuestAndFacebookLoginsOnce) {
  for (const bool guest : {true, false}) {
    SCOPED_TRACE(guest ? "guest" : "facebook");
    LoginScene t;
    LoginDialog& d = t.Make<LoginDialog>();
    // A pause before the bar is full resets nothing.
    t.scene.M().engine.SetApplicationPaused(true);
    t.FillBar(d, d.loadingBar);
    EXPECT_EQ(t.scene.ui.driver.LabelText("Canvas/Dialogs/LoginDialog/Buttons/Guest"), "Play as guest");
    // A pause and resume after the bar was full bind the buttons again.
    t.scene.M().engine.SetApplicationPaused(true);
    t.scene.M().engine.SetApplicationPaused(false);
    // The buttons have been bound more than once by now. If an earlier listener were left in
    // place, this one press would record two logins and the comparison below would fail.
    t.scene.ui.driver.ClickButton(guest ? "Play as guest" : "Facebook");
    // The guest button asks for the Google Play sign-in as well, hence 010, whereas a stored guest
    // id alone logs in with 000.
    EXPECT_EQ(t.starter.calls, std::vector<std::string>{guest ? "login 010" : "login 001"});
    EXPECT_FALSE(t.Shown(d.buttonsParent));
  }
}

// The stored guest id matters here: without the reload mode it would start "login 000" at the full
// bar. In reload mode the bar still runs to 1, but neither a login nor the buttons follow and
// loaded stays false.
TEST(LoginDialog, ReloadModeReloadsThePlayerAndTheFullBarStartsNoSecondLogin) {
  LoginScene t;
  t.Storage().SetGuestUserId("g-1");
  LoginDialog& d = t.Make<LoginDialog>(true);
  // Checked before any frame has run: this dialog starts its reload while Make is still setting it
  // up. No name is passed, which is recorded as "-".
  EXPECT_EQ(t.starter.calls, std::vector<std::string>{"network reload -"});
  t.FillBar(d, d.loadingBar);
  EXPECT_FLOAT_EQ(d.loadingBar->Value(), 1);
  EXPECT_FALSE(t.Shown(d.buttonsParent));
  EXPECT_FALSE(d.loaded);
  // With loaded still false, a change of the pause state must not start a login next to the
  // running reload.
  t.scene.M().engine.SetApplicationPaused(true);
  EXPECT_EQ(t.starter.calls, std::vector<std::string>{"network reload -"});
}

TEST(LoginDialog, ThePauseAfterTheFullBarLogsInAgainWithTheStoredIdentity) {
  LoginScene t;
  t.Storage().SetGuestUserId("g-1");
  LoginDialog& d = t.Make<LoginDialog>();
  t.FillBar(d, d.loadingBar);
  // The first "login 000" came from the full bar inside FillBar. Reporting that the application is
  // not paused is enough to bring the second, with no pause reported before it.
  t.scene.M().engine.SetApplicationPaused(false);
  EXPECT_EQ(t.starter.calls, (std::vector<std::string>{"login 000", "login 000"}));
}

// Once the download is finished, the dialog shows "Downloaded" for about 30 frames, then
// "Starting" for about as long, and only then runs the action it was given at the start.
TEST(LoginDialog, TheConfigurationDownloadShowsItsStepsThenRunsTheFinishOnce) {
  LoginScene t;
  LoginDialog& d = t.Make<LoginDialog>();
  int finished = 0;
  d.StartLoadingContent([&] { ++finished; });
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloading");
  // The bar runs by itself meanwhile.
  t.scene.Step(30);
  // Only a range is checked, since how fast the bar moves on its own is not what matters: it has
  // to have moved, and it must not look finished before the download is.
  EXPECT_GT(d.loadingBar->Value(), 0.1f);
  EXPECT_LT(d.loadingBar->Value(), 0.9f);
  d.FinishedContentLoading();
  EXPECT_FLOAT_EQ(d.loadingBar->Value(), 1);
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloaded");
  // 29 frames are just short of the change and 29 + 2 = 31 are just past it. Leaving a frame on
  // either side keeps rounding in the summed frame times from deciding the test.
  t.scene.Step(29);
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloaded");
  t.scene.Step(2);
  EXPECT_EQ(d.loadingBarLabel->Text(), "Starting");
  EXPECT_EQ(finished, 0);
  t.scene.Step(31);
  EXPECT_EQ(finished, 1);
  // Two seconds' worth of further frames, to show that the finish action is not run again.
  t.scene.Step(120);
  EXPECT_EQ(finished, 1);
}

// The action given to StartLoadingContent has to run once even when the waiting before it cannot
// take place, because the start-up goes on from there. Either failure is logged under the task's
// name.
TEST(LoginDialog, AFailingFinishStillRunsTheFinishOnceAndReportsIt) {
  struct Case {
    const char* name;
    bool inactive;  // the dialog cannot run the task
    bool finishThrows;
    int runs;
  };
  const Case cases[] = {{"the task cannot start", true, false, 1}, {"the finish action throws", false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginScene t;
    shell_testing::LogRecorder log;
    LoginDialog& d = t.Make<LoginDialog>();
    int runs = 0;
    d.StartLoadingContent([&] {
      // Counted before the throw, so a run that fails still counts and a retry after the exception
      // would show as 2.
      ++runs;
      if (c.finishThrows) throw std::runtime_error("no configuration");
    });
    // Switched off only after the download has begun, so that it is the finishing task alone that
    // meets an inactive object.
    if (c.inactive) d.Object().SetActive(false);
    d.FinishedContentLoading();
    // More than the 62 frames within which an undisturbed finish is done, so a second, delayed run
    // would have happened by the time of the check.
    t.scene.Step(90);
    EXPECT_EQ(runs, c.runs);
    EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "LoginDialog.FinishContentTask"));
  }
}

// The fields and buttons cannot be used until the progress reaches 100%, so no login can be
// started while the assets are still being cached.
TEST(DevLoginDialog, TheFieldsAndButtonsWakeAtTheFullBarWithThePercentShown) {
  LoginScene t;
  DevLoginDialog& d = t.Make<DevLoginDialog>();
  EXPECT_EQ(d.btnLoginLabel->Text(), "Log in");
  EXPECT_EQ(d.enterHostLabel->Text(), "Server");
  EXPECT_FALSE(d.btnUsernameLogin->IsInteractable());
  EXPECT_FALSE(d.usernameTxt->IsInteractable());
  std::vector<std::string> labels;
  // FillBar records the changes of a slider, which this dialog does not have. The label is read
  // instead, once right after the start for the 10% and then after each of four steps.
  d.StartTask(t.scene.context->CacheAssets(&d));
  labels.push_back(d.loadingBarLabel->Text());
  for (int i = 0; i < 4; ++i) {
    t.scene.Step();
    labels.push_back(d.loadingBarLabel->Text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"10%", "25%", "50%", "75%", "100%"}));
  EXPECT_TRUE(d.loaded);
  // The element type is spelled out because buttons and input fields are different classes, and
  // the list needs their common base.
  for (ui::Selectable* s : std::initializer_list<ui::Selectable*>{
           d.btnUsernameLogin, d.btnFacebookLogin, d.btnGoogleLogin, d.btnGameCenterLogin, d.usernameTxt, d.hostTxt})
    EXPECT_TRUE(s->IsInteractable()) << s->Object().Name();
}

// Whole percentages carry no decimals, while 0.125 keeps its half and reads "12.5%". 0.1f is not
// exactly a tenth, and that must not show in the text.
TEST(DevLoginDialog, PercentTextOfTheProgress) {
  EXPECT_EQ(DevLoginDialog::PercentText(0.1f), "10%");
  EXPECT_EQ(DevLoginDialog::PercentText(1.0f), "100%");
  EXPECT_EQ(DevLoginDialog::PercentText(0), "0%");
  EXPECT_EQ(DevLoginDialog::PercentText(0.125f), "12.5%");
}

TEST(DevLoginDialog, TheTypedUserNameChoosesTheLoginAndIsStored) {
  struct Case {
    const char* typed;
    std::vector<std::string> calls;
  };
  // Only the exact spelling "mock" selects the mock backend; "Mock" is an ordinary user name and
  // goes to the network. An empty name starts nothing.
  const Case cases[] = {
      {"mock", {"mock login mock"}},
      {"Mock", {"network login Mock"}},
      {"alice", {"network login alice"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LoginScene t;
    DevLoginDialog& d = t.Make<DevLoginDialog>();
    // Goes straight to the full progress, which makes the fields and buttons usable without
    // running the caching task.
    d.UpdateLoadingProgress(1);
    t.scene.ui.driver.TypeInto(d.hostTxt->Object(), "10.0.0.7");
    if (*c.typed != '\0') t.scene.ui.driver.TypeInto(d.usernameTxt->Object(), c.typed);
    t.scene.ui.driver.Click(d.btnUsernameLogin->Object());
    EXPECT_EQ(t.starter.calls, c.calls);
    const bool started = !c.calls.empty();
    // A started login turns the button off, while a refused empty name leaves it on so that the
    // user can try again.
    EXPECT_EQ(d.btnUsernameLogin->IsInteractable(), !started);
    EXPECT_EQ(t.scene.context->Preferences().GetString("username"), c.typed);
    // The host is stored only along with a started login. In the empty-name case it was typed just
    // the same, yet the preference stays empty.
    EXPECT_EQ(t.scene.context->Preferences().GetString("host"), started ? "10.0.0.7" : "");
  }
}

// After a login is given up, the dialog has to be usable from the keyboard at once: the field has
// the focus and the whole name is selected, so typing replaces it and a press without typing
// retries it.
TEST(DevLoginDialog, AGivenUpLoginLeavesTheButtonsOnAndTheTriedNameSelectedForRetyping) {
  struct Case {
    const char* name;
    const char* typed;  // after the give-up, with no click first
    bool pressReturn;   // else the user-name button
    const char* field;
    const char* call;
  };
  // The field is expected to hold the same bytes as were typed. With "bob" selected, typing "mock"
  // gives "mock" and not "bobmock"; with nothing typed, "bob" stays and is tried again.
  const Case cases[] = {
      {"typing replaces the name", "mock", false, "mock", "mock login mock"},
      {"typing replaces it in another script", "\xD8\xA8\xD9\x88", true, "\xD8\xA8\xD9\x88",
       "network login \xD8\xA8\xD9\x88"},
      {"the button retries it", "", false, "bob", "network login bob"},
      {"return retries it", "", true, "bob", "network login bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginScene t;
    LoginUi loginUi(*t.scene.context);
    DevLoginDialog& d = t.Make<DevLoginDialog>();
    d.UpdateLoadingProgress(1);
    t.scene.ui.driver.TypeInto(d.usernameTxt->Object(), "bob");
    t.scene.ui.driver.Click(d.btnUsernameLogin->Object());
    // Stops the case here if no login is running, since the checks after the give-up would then
    // hold without it having done anything.
    ASSERT_FALSE(d.btnUsernameLogin->IsInteractable());
    loginUi.ReturnToLoginDialog();
    EXPECT_TRUE(d.btnUsernameLogin->IsInteractable());
    EXPECT_TRUE(d.usernameTxt->IsFocused());
    EXPECT_EQ(d.usernameTxt->Text(), "bob");
    EXPECT_EQ(d.usernameTxt->SelectionStart(), 0);
    // The selection runs from 0 to 3, the full length of "bob".
    EXPECT_EQ(d.usernameTxt->SelectionEnd(), 3);
    t.scene.ui.driver.Type(c.typed);
    EXPECT_EQ(d.usernameTxt->Text(), c.field);
    if (c.pressReturn) {
      t.scene.ui.driver.Press(ui::Key::Return);
    } else {
      t.scene.ui.driver.Click(d.btnUsernameLogin->Object());
    }
    // The first entry is the login that was given up and the second is the retry, so the retry
    // must have started exactly one login.
    EXPECT_EQ(t.starter.calls, (std::vector<std::string>{"network login bob", c.call}));
  }
}

TEST(DevLoginDialog, ReturnInTheNameFieldStartsNoSecondLoginWhileOneRuns) {
  LoginScene t;
  DevLoginDialog& d = t.Make<DevLoginDialog>();
  d.UpdateLoadingProgress(1);
  t.scene.ui.driver.TypeInto(d.usernameTxt->Object(), "bob");
  t.scene.ui.driver.Press(ui::Key::Return);
  // The line break comes in as typed text, a second way of submitting the field besides the Return
  // key pressed above. The running login has to hold back both.
  t.scene.ui.driver.TypeInto(d.usernameTxt->Object(), "\n");
  EXPECT_EQ(t.starter.calls, (std::vector<std::string>{"network login bob"}));
}

// Each button raises just its own digit in the order Game Center, Google Play, Facebook. Any of
// them turns the other buttons off too, so two sign-ins cannot be started side by side.
TEST(DevLoginDialog, ThePlatformButtonsStartTheNetworkLoginWithTheirSignIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"Facebook", "login 001"}, {"Google", "login 010"}, {"GameCenter", "login 100"}};
  for (const auto& [button, call] : cases) {
    SCOPED_TRACE(button);
    LoginScene t;
    DevLoginDialog& d = t.Make<DevLoginDialog>();
    d.UpdateLoadingProgress(1);
    // Pressed by object path, because the path does not depend on what a button's label says.
    t.scene.ui.driver.Click("Canvas/Dialogs/DevLoginDialog/" + std::string(button));
    EXPECT_EQ(t.starter.calls, std::vector<std::string>{call});
    EXPECT_FALSE(d.btnFacebookLogin->IsInteractable());
    EXPECT_FALSE(d.btnGameCenterLogin->IsInteractable());
  }
}

TEST(DevLoginDialog, TheHostFieldSetsBothHostsByShortcutOrAsTyped) {
  struct Case {
    const char* name;
    bool shortcuts;
    const char* typed;
    const char* host;  // both hosts after the press
  };
  // A typed text that is a key of the shortcuts is replaced by its value, so "stage" becomes
  // "stage.example.net"; other text is taken as the host. An empty field changes nothing, and
  // without a table of shortcuts the field is ignored altogether.
  const Case cases[] = {
      {"a shortcut key", true, "stage", "stage.example.net"},
      {"a plain host", true, "10.1.2.3", "10.1.2.3"},
      {"an empty field", true, "", "keep"},
      {"no shortcuts", false, "10.1.2.3", "keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginScene t;
    EnvBuildConfig& build = t.scene.context->buildConfig;
    // The build settings are prepared before the dialog is made. The host "keep" marks an
    // unchanged value, and the port is there to show that replacing the host leaves the rest of
    // the entry alone.
    build.gameNetConfig.emplace().host = "keep";
    build.gameNetConfig->port = 9000;
    build.battleNetConfig.reset();
    if (c.shortcuts) build.hostShortCuts = std::map<std::string, std::string>{{"stage", "stage.example.net"}};
    DevLoginDialog& d = t.Make<DevLoginDialog>();
    d.UpdateLoadingProgress(1);
    if (*c.typed != '\0') t.scene.ui.driver.TypeInto(d.hostTxt->Object(), c.typed);
    // The host is applied by the press of a login button, not while typing. The Google button
    // serves here because it needs no user name.
    t.scene.ui.driver.Click(d.btnGoogleLogin->Object());
    EXPECT_EQ(build.gameNetConfig->host, c.host);
    EXPECT_EQ(build.gameNetConfig->port, 9000);
    const bool changed = std::string(c.host) != "keep";
    // A battle server the build left out is made so that the host holds.
    ASSERT_EQ(build.battleNetConfig.has_value(), changed);
    // The assertion above has already ended the test if the battle entry is not there when
    // expected, so it can be read here.
    if (changed) {
      EXPECT_EQ(build.battleNetConfig->host, c.host);
    }
  }
}

TEST(DevLoginDialog, TheStoredNameAndHostFillTheFieldsAndTheReloadUsesTheName) {
  struct Case {
    const char* stored;
    const char* reload;
  };
  // The reload chooses its backend by the stored name just as the login button does. An empty
  // stored name falls back to the name "mock" and so to the mock backend.
  const Case cases[] = {{"alice", "network reload alice"}, {"mock", "mock reload mock"}, {"", "mock reload mock"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    LoginScene t;
    t.scene.context->Preferences().SetString("username", c.stored);
    t.scene.context->Preferences().SetString("host", "10.9.9.9");
    DevLoginDialog& d = t.Make<DevLoginDialog>(true);
    EXPECT_EQ(d.usernameTxt->Text(), c.stored);
    EXPECT_EQ(d.hostTxt->Text(), "10.9.9.9");
    // One frame later.
    EXPECT_TRUE(t.starter.calls.empty());
    // Unlike LoginDialog, which reloads while it is being set up, this dialog waits a frame:
    // nothing is recorded before this step and one call after it.
    t.scene.Step();
    EXPECT_EQ(t.starter.calls, std::vector<std::string>{c.reload});
  }
}

TEST(DevLoginDialog, TheDownloadShowsItsStepsAndRunsTheFinishAfterASecond) {
  LoginScene t;
  DevLoginDialog& d = t.Make<DevLoginDialog>();
  int finished = 0;
  d.StartLoadingContent([&] { ++finished; });
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloading");
  d.FinishedContentLoading();
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloaded");
  // The action is still to come after 59 frames and has run after 59 + 2 = 61, which puts it at
  // about 60 frames.
  t.scene.Step(59);
  EXPECT_EQ(finished, 0);
  t.scene.Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(d.loadingBarLabel->Text(), "Starting");
}

TEST(LoginUi, ReachesTheOpenLoginDialogAndClosesIt) {
  LoginScene t;
  LoginUi loginUi(*t.scene.context);
  EXPECT_FALSE(loginUi.HasLoginDialog());
  LoginDialog& d = t.Make<LoginDialog>();
  EXPECT_TRUE(loginUi.HasLoginDialog());
  // The argument is a translation key and not the text to show: "StartInit" appears as "Starting".
  loginUi.UpdateLoadingLabel("StartInit");
  EXPECT_EQ(d.loadingBarLabel->Text(), "Starting");
  int finished = 0;
  loginUi.StartLoginContentLoading([&] { ++finished; });
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloading");
  loginUi.FinishLoginContentLoading();
  EXPECT_EQ(d.loadingBarLabel->Text(), "Downloaded");
  // Enough frames for both waits of the finish, which together end within 62.
  t.scene.Step(70);
  EXPECT_EQ(finished, 1);
  loginUi.CloseLoginDialog();
  // The dialog is looked for only after a further frame, so the closing has had one to take
  // effect.
  t.scene.Step();
  EXPECT_FALSE(loginUi.HasLoginDialog());
  EXPECT_EQ(t.scene.M().engine.FindComponent<LoginDialog>(), nullptr);
  // Without a home screen or tutorial template each call is an error.
  shell_testing::LogRecorder log;
  loginUi.ShowMainDialog();
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "The home screen could not be shown"));
  loginUi.StartUITutorial(trelk::model::tutorial::TutorialStage::End);
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "The UI tutorial could not be shown"));
}

TEST(LoginUi, ShowingTheDialogAgainFillsItsBarToTheButtons) {
  LoginScene t;
  LoginUi loginUi(*t.scene.context);
  loginUi.ShowLoginDialog(false);
  auto* d = dynamic_cast<LoginDialog*>(loginUi.OpenLoginDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->globalContext, t.scene.context);
  // No caching task is started by the test: ShowLoginDialog has to have done it. The bar needs
  // four frames after its start, and six leave some room.
  t.scene.Step(6);
  EXPECT_TRUE(d->loaded);
  EXPECT_TRUE(t.Shown(d->buttonsParent));
}

}  // namespace

// ---- through the run's start-up ---------------------------------------------

class RecordingLogin final : public LoginSequence {
 public:
  void InitDependencies(LoginContext&) override {}
  // The name is missing when the login comes from a button or a stored id, and is then written as
  // "-". Only the developer dialog's typed name gives real text here.
  void Login(const std::optional<std::string>& name) override { calls.push_back("login " + name.value_or("-")); }
  void ReloadPlayer(const std::optional<std::string>& name) override {
    calls.push_back("reload " + name.value_or("-"));
  }
  // Does nothing, so during a recorded login a dialog stays open until the test or the game
  // removes it.
  void CloseLoginDialog() override {}
  std::vector<std::string> calls;
};

// The first scene as the client holds it: the Game object with the root UI's
// canvas below it, the login dialogs made from their templates.
struct StartUpScene {
  shell_testing::RecordingGameScreens screens;
  // Writes everything the start-up reads from its resources before Start is called: the build
  // settings, the version, the game configuration and the English texts. The members are built
  // before this body runs, so the resources object is given its path before the directory exists.
  explicit StartUpScene(const std::string& buildConfig) {
    std::filesystem::create_directories(resourcesDir);
    Write("envBuildConfig.json", buildConfig);
    Write("version", "1.2.3");
    trelk::gameconfig::GameConfig config;
    config.root.GetOrCreate().version = "1";
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(config));
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    // The loop binds to a data member of the returned temporary, which keeps the whole temporary
    // alive until the loop ends.
    for (const auto& [key, text] : Setup().translations) {
      trelk::i18n::TranslationString s;
      s.id = key;
      s.translation = text;
      english.label.Add(key, s);
    }
    platform::testing::WriteFile(resourcesDir / "localisation-ENGLISH.bytes",
                                 protobuf::MessageWriter::ToBytes(english));
    templates.Register(LoginDialog::kTemplatePath, StandardTemplate);
    templates.Register(DevLoginDialog::kTemplatePath, DeveloperTemplate);
  }

  // Stores the characters as they are, with no terminating zero.
  void Write(const std::string& name, const std::string& text) {
    platform::testing::WriteFile(resourcesDir / name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // The first frame.
  Game& Start() {
    GameObject& object = ui.m.engine.CreateObject("Game");
    root = BuildRootScene(object, templates, {1280, 720});
    byId = std::make_unique<ShellRootUIAdapter>(*root.root);
    GameServices services(GlobalContextServices{resources, files, prefs, http, patcher, platform.Services(), clock});
    services.rootUI = byId.get();
    services.screensRootUI = root.root;
    // Called later with the context the game has made, so the lambda holds on to this scene, which
    // has to stay in place while the game runs.
    services.makeScreenServices = [this](GlobalContext& context) {
      context.templatePool = std::make_shared<TemplatePool>(ui.m.engine, source);
    };
    services.makeLoginDialog = LoginDialogMaker(templates);
    services.netLogin = &netLogin;
    services.mockLogin = &mockLogin;
    screens.Fill(services);
    Game& game = object.AddComponent<Game>(services);
    ui.m.loop.Step();
    return game;
  }

  // The order of the members matters from here on: the resource path is taken from this directory,
  // and the resources, files and preferences are each built from a member above them.
  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::storage::FilePreferences prefs{files};
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  // Two separate recorders of the same type, so a test can tell which backend was used by looking
  // at which one holds the call.
  RecordingLogin netLogin;
  RecordingLogin mockLogin;
  // Declared after the storage, the templates and the login recorders, so the engine and the
  // objects in it are destroyed before them.
  platform::ui::testing::UiScene ui;
  RootScene root;
  std::unique_ptr<ShellRootUIAdapter> byId;
};

// Follows the first frames one by one: after the first the dialog exists but still hangs directly
// under the canvas, and after the second it has its context and is bound under the dialogs. The
// bar fills after that.
TEST(LoginStartUp, TheStartUpsDialogIsBoundUnderTheRootsDialogsAndLogsInWhenItsBarIsFull) {
  StartUpScene t(R"({"envName": "dev", "devMode": false})");
  // An older client's guest id, moved to the protected store on its first read.
  t.prefs.SetString(SecureStorage::GuestKeychainId, "g-1");
  Game& game = t.Start();
  auto* dialog = dynamic_cast<LoginDialog*>(game.GetLoginDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Object().Parent(), &t.root.canvas->Object());
  std::vector<std::pair<int64_t, float>> bar;
  // Added between the first and the second frame. The first step of the bar, 0.1, must still be
  // caught, so the caching cannot have begun in the first frame.
  dialog->loadingBar->onValueChanged.AddListener(
      [&](float v) { bar.emplace_back(t.ui.m.engine.GetTime().FrameCount(), v); });

  t.ui.m.loop.Step();
  GlobalContext& context = *game.GetGlobalContext();
  EXPECT_EQ(dialog->globalContext, &context);
  EXPECT_EQ(context.GetLoginStarter(), &game.GetLoginStarter());
  EXPECT_EQ(dialog->Object().Parent(), t.root.dialogs);
  EXPECT_EQ(dialog->Object().SiblingIndex(), 0u);
  EXPECT_EQ(t.root.root->FindDialog(LoginDialogBase::kDialogId), dialog);
  EXPECT_TRUE(t.byId->IsDialogOpen(LoginDialogBase::kDialogId));

  t.ui.m.loop.Frames(8);
  // Ends the test on a wrong count, since the loop below uses the same index for the five expected
  // values.
  ASSERT_EQ(bar.size(), 5u);
  const float expected[] = {0.1f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (size_t i = 0; i < bar.size(); ++i) {
    EXPECT_FLOAT_EQ(bar[i].second, expected[i]);
    // If the first step comes in frame n, the last has to come in n + 4: one step in each frame
    // and none left out.
    EXPECT_EQ(bar[i].first, bar[0].first + static_cast<int64_t>(i));
  }
  // Here the game's own starter is at work instead of RecordingStarter. The login with the stored
  // id arrives at the network sequence once and without a name.
  EXPECT_EQ(t.netLogin.calls, std::vector<std::string>{"login -"});
  EXPECT_FALSE(dialog->buttonsParent->ActiveInHierarchy());
}

// Nothing is stored, so the first dialog shows its buttons and logs in through one. The login
// again then has to bring a new dialog, not the old one, already set to reload.
TEST(LoginStartUp, TheReLoginBringsTheDialogBackInReloadMode) {
  StartUpScene t(R"({"envName": "dev", "devMode": false})");
  Game& game = t.Start();
  t.ui.m.loop.Frames(8);
  GlobalContext& context = *game.GetGlobalContext();
  auto* first = dynamic_cast<LoginDialog*>(game.GetLoginDialog());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->buttonsParent->ActiveInHierarchy());
  t.ui.driver.ClickButton("Play as guest");
  EXPECT_EQ(t.netLogin.calls, std::vector<std::string>{"login -"});

  context.GetGameReloader()->ReLoginGame();
  t.ui.m.loop.Step();
  auto* second = dynamic_cast<LoginDialog*>(game.GetLoginDialog());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->reload);
  EXPECT_EQ(second->Object().Parent(), t.root.dialogs);
  // The reload is recorded after a single frame, long before the bar is full. The same list is
  // compared again after eight more frames to show that the full bar adds no login.
  EXPECT_EQ(t.netLogin.calls, (std::vector<std::string>{"login -", "reload -"}));
  t.ui.m.loop.Frames(8);
  EXPECT_FLOAT_EQ(second->loadingBar->Value(), 1);
  EXPECT_FALSE(second->buttonsParent->ActiveInHierarchy());
  EXPECT_EQ(t.netLogin.calls, (std::vector<std::string>{"login -", "reload -"}));
}

TEST(LoginStartUp, AReLoginDialogClosedBeforeTheCachingEndsIsToldNothingMore) {
  StartUpScene t(R"({"envName": "dev", "devMode": false})");
  Game& game = t.Start();
  t.ui.m.loop.Frames(8);
  GlobalContext& context = *game.GetGlobalContext();
  context.GetGameReloader()->ReLoginGame();
  ASSERT_NE(game.GetLoginDialog(), nullptr);
  // A reload that finishes at once closes the dialog while the bar is at 0.1.
  t.ui.m.loop.Step();
  // The dialog goes while the caching task is still running, so the frames that follow have to
  // finish the caching without reaching for it. Afterwards the game must report no dialog.
  game.GetLoginDialog()->Object().Destroy();
  t.ui.m.loop.Frames(8);
  EXPECT_EQ(game.GetLoginDialog(), nullptr);
}

// The build with devMode set gets the developer dialog, and its version line joins the version
// file and the environment name: "1.2.3" and "dev" give "Build: 1.2.3@dev".
TEST(LoginStartUp, TheDeveloperBuildsDialogShowsTheBuildAndLogsInByName) {
  const std::pair<const char*, const char*> cases[] = {{"mock", "mock"}, {"Mock", "network"}};
  for (const auto& [name, backend] : cases) {
    SCOPED_TRACE(name);
    StartUpScene t(R"({"envName": "dev", "devMode": true})");
    Game& game = t.Start();
    t.ui.m.loop.Frames(8);
    auto* dialog = dynamic_cast<DevLoginDialog*>(game.GetLoginDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->versionLbl->Text(), "Build: 1.2.3@dev");
    EXPECT_EQ(dialog->loadingBarLabel->Text(), "100%");
    t.ui.driver.TypeInto(dialog->usernameTxt->Object(), name);
    t.ui.driver.Click(dialog->btnUsernameLogin->Object());
    const std::vector<std::string> expected{std::string("login ") + name};
    // Both backends would record the same text, for example "login mock", so the test depends on
    // which recorder holds it and on the other one being empty.
    EXPECT_EQ(std::string(backend) == "mock" ? t.mockLogin.calls : t.netLogin.calls, expected);
    EXPECT_TRUE((std::string(backend) == "mock" ? t.netLogin.calls : t.mockLogin.calls).empty());
  }
}
