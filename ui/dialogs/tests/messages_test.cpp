/*
 * Steps a scene frame by frame to check the small message pieces of the interface: a timed toast
 * line, a callout bubble with an animator, and buttons that open a dialog or a news page. The
 * toast tests measure against the scene's clock and use a recorder to see which animations were
 * asked for. The opener tests assign the button first, then call InitDependencies to attach the
 * handler, and press last. Callout and toast are wired by hand in the same way, with their
 * references set before the first frame.
 */
#include "ui/dialogs/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/services/web_view.h"
#include "platform/ui/rect_transform.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using platform::ui::Label;

// Moves nothing and keeps the requested names, so the number of entries tells how many shows were
// started, as opposed to how many messages were given.
class RecordedAnimation final : public INamedAnimationPlayer {
 public:
  void Play(const std::string& name) override { played.push_back(name); }
  std::vector<std::string> played;
};

struct ToastTest : ::testing::Test {
  // The toast's object is made inactive, as a template would be, and shown
  // by Wake; its first frame is the next step.
  ToastTest() {
    holder = &platform::ui::CreateUiObject(*scene.dialogs, "Toast").Object();
    holder->SetActive(false);
    label = &holder->AddComponent<Label>();
    // Shown reads this flag, so the label has to start disabled for a toast that has shown nothing
    // to report false.
    label->SetEnabled(false);
    toast = &holder->AddComponent<MessageDisplayer>();
    toast->messageText = label;
    toast->animationPlayer = &animation;
  }
  void Wake() {
    holder->SetActive(true);
    scene.Step();
  }
  bool Shown() const { return label->Enabled(); }
  // Steps to the frame that reaches `seconds` after `from`.
  void StepTo(double from, double seconds) {
    while (scene.Now() < from + seconds - 1e-9) scene.Step();
  }

  DialogScene scene;
  GameObject* holder = nullptr;
  Label* label = nullptr;
  MessageDisplayer* toast = nullptr;
  RecordedAnimation animation;
};

TEST_F(ToastTest, AMessageShowsForItsDurationWithTheAppearingAnimation) {
  Wake();
  EXPECT_FALSE(Shown());
  // Read before the call, with no step between, so the times below count from the frame in which
  // the message appears.
  const double start = scene.Now();
  toast->ShowMessage("Hello");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->Text(), "Hello");
  EXPECT_EQ(animation.played, std::vector<std::string>{"TextAppear"});
  // StepTo allows 1e-9 of slack, so rounding in the added frame times does not cost an extra
  // frame. 1.95 is just short of the default two seconds, and 2.0 is the frame that must hide the
  // line.
  StepTo(start, 1.95);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(toast->showingMessage());
  StepTo(start, 2.0);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(toast->showingMessage());
  EXPECT_EQ(toast->messageHideTime(), 0);
}

TEST_F(ToastTest, ASecondMessageReplacesTheTextButKeepsTheEndTime) {
  Wake();
  const double start = scene.Now();
  toast->ShowMessage("First", 2, "");
  StepTo(start, 1.0);
  // Five seconds asked for at 1.0 would last until 6.0, yet the line goes at 2.0: while a show is
  // running only the text changes, and no second animation is started.
  toast->ShowMessage("Second", 5, "");
  EXPECT_EQ(label->Text(), "Second");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(animation.played.size(), 1u);
  StepTo(start, 1.95);
  EXPECT_TRUE(Shown());
  StepTo(start, 2.0);
  EXPECT_FALSE(Shown());
}

TEST_F(ToastTest, AMessageBeforeTheFirstFrameWaitsForItAndGetsItsFullTime) {
  // The object has not woken yet, so the message is only queued. The ten frames stepped below use
  // up none of its three seconds.
  toast->ShowMessage("Early", 3, "");
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(toast->queuedMessagePresent());
  scene.Step(10);
  holder->SetActive(true);
  // Taken before the first frame. The line is still there 3.0 after this point and goes one frame
  // later, which shows that the time counts from that first frame and not from the activation.
  const double woke = scene.Now();
  scene.Step();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(toast->queuedMessagePresent());
  EXPECT_EQ(label->Text(), "Early");
  StepTo(woke, 3.0);
  EXPECT_TRUE(Shown());
  scene.Step();
  EXPECT_FALSE(Shown());
}

TEST_F(ToastTest, HideEndsAShowAndTheNextMessageStartsAFreshOne) {
  Wake();
  toast->ShowMessage("One", 2, "");
  scene.Step(30);
  toast->HideMessage();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(toast->showingMessage());
  // If the end time of the first show outlived HideMessage, the second message would vanish early.
  // Measuring two full seconds from here rules that out.
  const double again = scene.Now();
  toast->ShowMessage("Two", 2, "");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(animation.played.size(), 2u);
  StepTo(again, 1.95);
  EXPECT_TRUE(Shown());
  StepTo(again, 2.0);
  EXPECT_FALSE(Shown());
}

TEST_F(ToastTest, TheColourTextColoursTheLineAndEmptyIsWhite) {
  Wake();
  toast->ShowMessage("Red", 2, "FF0000FF");
  // Two hex digits per channel, in the order red, green, blue, alpha: FF is 255 of 255 and gives
  // 1, 00 gives 0.
  EXPECT_EQ(label->GetColor(), (platform::ui::Color{1, 0, 0, 1}));
  // Follows a red message on purpose: an empty colour text resets the line to white and does not
  // keep the last colour.
  toast->ShowMessage("Plain", 2, "");
  EXPECT_EQ(label->GetColor(), platform::ui::Color::White());
}

TEST_F(ToastTest, ThePopInGrowsTheLineToFullSizeAndStopsWithItsObject) {
  PopInAnimation& pop = holder->AddComponent<PopInAnimation>();
  // Replaces the recorder before the object wakes, so the shows in this test run the real
  // animation.
  toast->animationPlayer = &pop;
  auto* rect = holder->GetComponent<platform::ui::RectTransform>();
  Wake();
  toast->ShowMessage("Pop");
  // No frame has been stepped yet: the start scale is set within ShowMessage itself, so the line
  // does not flash at full size first.
  EXPECT_FLOAT_EQ(rect->LocalScale().x, pop.fromScale);
  scene.Step(30);
  EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);
  // Show, hide and show again within one frame must leave the growth at its beginning, not
  // somewhere along the earlier run.
  toast->ShowMessage("Again", 1, "");
  toast->HideMessage();
  toast->ShowMessage("Restart", 1, "");
  EXPECT_FLOAT_EQ(rect->LocalScale().x, pop.fromScale);
  scene.Step(3);
  // Three frames in, the growth is still under way. The thirty frames after this have no
  // expectation: getting through them is the check that the animation no longer touches the
  // destroyed object.
  holder->Destroy();
  scene.Step(30);
}

// One state without transitions is enough, since the tests read the "open" parameter back and do
// not look at any motion. Its default of false gives them a known start.
std::shared_ptr<const platform::animation::Controller> OpenController() {
  namespace anim = platform::animation;
  anim::ControllerDescription d;
  d.parameters = {{.name = "open", .type = anim::ParameterType::Bool, .defaultBool = false}};
  d.states = {{.name = "Idle", .length = 0.25}};
  d.defaultState = "Idle";
  return anim::Controller::Make(std::move(d));
}

TEST(CalloutTest, OpensThroughTheAnimatorOnlyWhileItsObjectIsActive) {
  DialogScene scene;
  GameObject& o = platform::ui::CreateUiObject(*scene.dialogs, "Callout").Object();
  Callout& callout = o.AddComponent<Callout>();
  callout.textDisplay = &o.AddComponent<Label>();
  // The animator sits on a child, so the bubble can be switched off while the callout's own object
  // stays active.
  GameObject& bubble = platform::ui::CreateUiObject(o, "Bubble").Object();
  auto& animator = bubble.AddComponent<platform::animation::Animator>();
  animator.SetController(OpenController());
  callout.animator = &animator;
  scene.Step();

  callout.Open("Tap here");
  EXPECT_TRUE(callout.isOpen());
  EXPECT_EQ(callout.textDisplay->Text(), "Tap here");
  EXPECT_TRUE(animator.GetBool("open"));
  callout.ToggleActiveState();
  EXPECT_FALSE(callout.isOpen());
  EXPECT_FALSE(animator.GetBool("open"));

  bubble.SetActive(false);
  // The callout counts as open although the parameter stays false, because an inactive bubble's
  // animator is not written to.
  callout.Open();
  EXPECT_TRUE(callout.isOpen());
  EXPECT_FALSE(animator.GetBool("open"));
  bubble.SetActive(true);
  // Two toggles are needed: the callout already counts as open, so the first closes it and the
  // second opens it, now with an active animator to write to.
  callout.ToggleActiveState();
  callout.ToggleActiveState();
  EXPECT_TRUE(animator.GetBool("open"));
}

// An opener of a plain meta-game dialog, as the home screen's shortcuts are.
class ShortcutDialog final : public GameUIDialog {
 public:
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return "ShortcutDialog"; }
  void InitDependencies(GlobalContext&) override { ++inits; }
  int inits = 0;
};

// Hands out the two services that its base received, so a test can compare them with the ones in
// the context.
class ShortcutOpener final : public DialogOpener {
 public:
  UIHelper* Helper() const { return uiHelper; }
  ClientLocalisationRepository* Localisation() const { return localisation; }

 protected:
  // Runs as part of InitDependencies and uses button at once, so button must be assigned before
  // that call.
  void InitDialogOpener() override {
    button->onClick.AddListener([this] { rootUI->ShowDialogByDefault<ShortcutDialog>("UI/Shortcut"); });
  }
};

struct OpenerTest : ::testing::Test {
  static DialogSceneSetup NewsTexts() {
    DialogSceneSetup s;
    s.translations = {{"Title_News", "News"}, {"Exit_News", "Back"}};
    return s;
  }
  OpenerTest() {
    // Put into the context before any opener is initialised, because openers take their helper
    // from there.
    scene.context->uiHelper = std::make_shared<UIHelper>(nullptr, nullptr, scene.context->templatePool);
    buttonObject = &platform::ui::CreateUiObject(*scene.dialogs, "Shortcut").Object();
    button = &buttonObject->AddComponent<platform::ui::Button>();
  }

  DialogScene scene{NewsTexts()};
  GameObject* buttonObject = nullptr;
  platform::ui::Button* button = nullptr;
};

TEST_F(OpenerTest, AShortcutOpensItsDialogThroughTheRoot) {
  scene.templates.Register("UI/Shortcut", [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
    platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Shortcut", p);
    rt.Object().AddComponent<ShortcutDialog>();
    return rt.Object();
  });
  ShortcutOpener& opener = buttonObject->AddComponent<ShortcutOpener>();
  opener.button = button;
  opener.InitDependencies(*scene.context);
  EXPECT_EQ(opener.Helper(), scene.context->uiHelper.get());
  EXPECT_EQ(opener.Localisation(), scene.context->localisationRepository.get());

  button->Press();
  auto* dialog = dynamic_cast<ShortcutDialog*>(scene.root->FindDialog("ShortcutDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->inits, 1);
  // The dialog belongs under the scene's dialog layer and not under the button that opened it.
  EXPECT_EQ(dialog->Object().Parent(), scene.dialogs);
}

TEST_F(OpenerTest, TheNewsButtonOpensTheEnglishPageOnceWhileTheBrowserIsOpen) {
  platform::services::OfflineInAppBrowser browser;
  NewsDialogOpener& news = buttonObject->AddComponent<NewsDialogOpener>();
  news.button = button;
  news.browser = &browser;
  button->onClick.AddListener([] { FAIL() << "an earlier handler stayed"; });
  news.InitDependencies(*scene.context);
  // Called twice on purpose: the second call must replace the handler and not add another. The
  // count of one also shows that the failing listener above is gone.
  news.InitDependencies(*scene.context);
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);

  button->Press();
  // This press comes while the page is still open and must not open a second one.
  button->Press();
  ASSERT_EQ(browser.opened.size(), 1u);
  const platform::services::WebPage& page = browser.opened[0];
  EXPECT_EQ(page.pageTitle, "News");
  EXPECT_EQ(page.backButtonText, "Back");
  // Guards the next line: for a shorter text, size() - 8 would wrap around and substr would throw.
  ASSERT_GE(page.url.size(), 8u);
  EXPECT_EQ(page.url.substr(page.url.size() - 8), "?lang=en");
  EXPECT_FALSE(page.hidesTopBar);
  EXPECT_TRUE(page.barColor.empty());

  browser.Close();
  // The whole query is dropped, not just its language: "?lang=de&x=1" becomes "?lang=en", and x is
  // gone.
  news.newsUrl = "https://news.example.invalid/feed?lang=de&x=1";
  button->Press();
  ASSERT_EQ(browser.opened.size(), 2u);
  EXPECT_EQ(browser.opened[1].url, "https://news.example.invalid/feed?lang=en");
}

// A device with no browser: the news button is not shown, rather than
// pressable and dead; with the device's browser, a press opens the page.
TEST_F(OpenerTest, TheNewsButtonIsHiddenWithoutABrowserAndUsesTheDevicesOwn) {
  struct NoBrowser final : platform::services::IInAppBrowser {
    bool Available() const override { return false; }
    bool IsOpen() const override { return false; }
    void Open(const platform::services::WebPage&) override { ++opens; }
    void Close() override {}
    int opens = 0;
  } none;
  NewsDialogOpener& news = buttonObject->AddComponent<NewsDialogOpener>();
  news.button = button;
  news.browser = &none;
  news.InitDependencies(*scene.context);
  EXPECT_FALSE(buttonObject->ActiveSelf());
  EXPECT_EQ(none.opens, 0);

  // The first initialisation hid the button, so it is shown again by hand. The expectation below
  // then tells that the second one leaves it visible.
  buttonObject->SetActive(true);
  news.browser = nullptr;
  news.InitDependencies(*scene.context);
  EXPECT_TRUE(buttonObject->ActiveSelf());
  ASSERT_NE(news.browser, nullptr);
  // With no browser assigned, the opener takes the platform's from the context and stores it in
  // its own field.
  EXPECT_EQ(news.browser, scene.context->Platform().browser);
}

}  // namespace
