/*
 * Checks canvas panels, the navigation bar and toggle-driven tabs on a simulated UI, stepping
 * frames by hand and reading back alpha, pointer blocking and active state. The tests share one
 * scene fixture with a stub home screen, which records the page changes it is asked for instead of
 * making them; the navigation and tab fixtures extend it with their own widgets. Clicks go through
 * the scene's UI driver, which throws when the press cannot reach its target, so a throw is itself
 * an expected result in several tests.
 */
#include "ui/dialogs/dialog_panels.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "shell/global_context.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/toggle_button.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using platform::engine::GameObject;

// Frames of 1/64 s are exact on the clock, so no progress lands on 1 by
// rounding.
constexpr double kFrame = 1.0 / 64;

// The home screen as the panels see it.
class StubMainDialog final : public AbstractMainDialog {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  // Only notes the request, in call order. Nothing on screen changes, so a test sees what was
  // asked for and not its effect.
  void ToPanel(PanelType panel) override { visits.push_back(panel); }
  std::vector<PanelType> visits;
};

// Records the hooks the base class calls. The enabled states are kept in order, so a repeated or
// missing change shows up as a wrong sequence and not just a wrong count.
class TestPanel final : public UIDialogCanvasPanel {
 public:
  void UpdateNotifications() override { ++notificationUpdates; }
  int inits = 0;
  int notificationUpdates = 0;
  std::vector<bool> states;

 protected:
  void InitPanel() override { ++inits; }
  void OnEnabledStateChanged(bool enabled) override { states.push_back(enabled); }
};

// The scene owns the objects and their components; main and the references the helpers return are
// valid only while those objects live.
struct PanelsTest : ::testing::Test {
  PanelsTest() { main = &scene.ui.Add("MainDialog", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                              .Object()
                              .AddComponent<StubMainDialog>(); }

  // Runs both set-up calls, the dialog's first and then the canvas's, so the panel comes back
  // hidden. Each call adds one more panel under the stub dialog.
  TestPanel& NewPanel() {
    TestPanel& p = scene.ui.Add("Panel", &main->Object(), {0, 0}, {400, 300}).Object().AddComponent<TestPanel>();
    p.InitDialogPanel(*scene.context, *main);
    p.InitCanvas();
    return p;
  }

  DialogScene scene;
  StubMainDialog* main = nullptr;
};

// ---------------------------------------------------------------- canvas panels

TEST_F(PanelsTest, APanelStartsHiddenAndClickThroughWithOneGroup) {
  TestPanel& p = NewPanel();
  EXPECT_EQ(p.inits, 1);
  EXPECT_EQ(p.globalContext, scene.context);
  EXPECT_EQ(p.mainDialog, main);
  ui::CanvasGroup* group = p.canvasGroup.Get();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(p.GetAlpha(), 0);
  EXPECT_FALSE(group->BlocksRaycasts());
  // Set up again, it keeps the group it has.
  group->SetAlpha(0.7f);
  p.InitCanvas();
  EXPECT_EQ(p.canvasGroup.Get(), group);
  // Counting the components catches a second group that was added but not used, which comparing
  // the pointers alone would miss.
  EXPECT_EQ(p.Object().GetComponents<ui::CanvasGroup>().size(), 1u);
  EXPECT_EQ(p.GetAlpha(), 0);
}

TEST_F(PanelsTest, EnablingFadesFromWhereTheGroupStandsInItsShareOfTheFullFade) {
  struct Case {
    float initial;
    // The frame time the fade starts with.
    double startFrame;
    // Frames after the call until the alpha is 1; the task ends one later.
    int framesToFull;
  };
  // The fade lasts 0.2 s times the alpha still to cover. From 0.5 that is 0.1 s, and a frame of
  // 1/64 s covers 0.015625 / 0.1 = 0.15625 of it. Six steps reach 0.9375 and the seventh passes 1;
  // the call takes the first step itself, so six frames remain.
  const Case cases[] = {
      // Half the range: 0.1 s; 7 steps of 0.15625 with the one in the call.
      {0.5f, kFrame, 6},
      // The whole range: 0.2 s, 13 steps of 0.078125.
      {0.0f, kFrame, 12},
      // Nothing to cover: at 1 from the call, done at the next frame.
      {1.0f, kFrame, 0},
      // ... also when the frame so far took no time (no 0 / 0).
      {1.0f, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.initial << ", frame " << c.startFrame);
    TestPanel& p = NewPanel();
    ui::CanvasGroup& group = *p.canvasGroup.Get();
    // Turned off by hand, so that the check at the end can tell an untouched flag from one the
    // fade has set.
    group.SetInteractable(false);
    group.SetAlpha(c.initial);
    // The step taken inside SetEnabled uses the length of the current frame, so that length has to
    // be in place before the call.
    scene.Step(1, c.startFrame);

    p.SetEnabled(true);
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_TRUE(p.fadeRoutine.IsRunning());
    float last = c.initial;
    // Each frame has to raise the alpha and still stay below 1, so both a stall and a jump to full
    // are caught. With framesToFull at 0 the loop is skipped, and the alpha must be 1 straight
    // after the call.
    for (int k = 0; k < c.framesToFull; ++k) {
      EXPECT_GT(p.GetAlpha(), last) << "frame " << k;
      EXPECT_LT(p.GetAlpha(), 1.0f) << "frame " << k;
      last = p.GetAlpha();
      scene.Step(1, kFrame);
    }
    EXPECT_EQ(p.GetAlpha(), 1.0f);
    // Full alpha and the end of the routine are one frame apart: it has to be resumed once more
    // before it counts as finished.
    EXPECT_TRUE(p.fadeRoutine.IsRunning());
    scene.Step(1, kFrame);
    EXPECT_FALSE(p.fadeRoutine.IsRunning());
    EXPECT_EQ(p.GetAlpha(), 1.0f);
    EXPECT_TRUE(group.BlocksRaycasts());
    // Only alpha and pointer blocking belong to the fade.
    EXPECT_FALSE(group.Interactable());
    // Removes this round's panel, so that the next round does not run with older ones beside it.
    p.Object().Destroy();
  }
}

TEST_F(PanelsTest, DisablingDuringTheFadeStopsItAndHidesAtOnce) {
  TestPanel& p = NewPanel();
  ui::CanvasGroup& group = *p.canvasGroup.Get();
  group.SetAlpha(0.5f);
  scene.Step(1, kFrame);
  p.SetEnabled(true);
  // With the step in the call this makes three steps of 0.15625, so the fade has covered 0.46875
  // of its way and is safely unfinished.
  scene.Step(2, kFrame);
  ASSERT_GT(p.GetAlpha(), 0.5f);
  ASSERT_LT(p.GetAlpha(), 1.0f);

  p.SetEnabled(false);
  EXPECT_EQ(p.GetAlpha(), 0);
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_FALSE(p.fadeRoutine.IsRunning());
  // The stopped fade had four steps to go, so ten frames are enough to expose one that is still
  // running.
  scene.Step(10, kFrame);
  EXPECT_EQ(p.GetAlpha(), 0);
  // Only the enabling refreshes the notifications, while the state hook hears both changes.
  EXPECT_EQ(p.notificationUpdates, 1);
  EXPECT_EQ(p.states, (std::vector<bool>{true, false}));

  // Enabled again, a new fade starts from 0.
  p.SetEnabled(true);
  // A fade from 0 needs twelve frames after the call, so twenty leave it finished.
  scene.Step(20, kFrame);
  EXPECT_EQ(p.GetAlpha(), 1.0f);
}

TEST_F(PanelsTest, AHiddenPanelLetsPressesThroughAndAShownOneTakesThem) {
  int under = 0, on = 0;
  // This button has the same place and size as the panel's Play button and is made first, so the
  // panel lies over it. Which of the two gets a press depends on the panel's pointer blocking
  // alone.
  scene.ui.AddButton("Under", &main->Object(), "Under", {0, 0}, {200, 100}).onClick.AddListener([&] { ++under; });
  TestPanel& p = NewPanel();
  ui::Button& button = scene.ui.AddButton("Play", &p.Object(), "Play", {0, 0}, {200, 100});
  button.onClick.AddListener([&] { ++on; });
  scene.Step(1, kFrame);
  scene.ui.driver.ClickButton("Under");
  EXPECT_THROW(scene.ui.driver.Click(button.Object()), ui::testing::UiDriverError);

  // Pointer blocking comes on with the fade's first step.
  p.SetEnabled(true);
  scene.ui.driver.Click(button.Object());
  EXPECT_THROW(scene.ui.driver.ClickButton("Under"), ui::testing::UiDriverError);
  p.SetEnabled(false);
  scene.ui.driver.ClickButton("Under");
  // Two and not three: the click that threw never reached the button.
  EXPECT_EQ(under, 2);
  EXPECT_EQ(on, 1);
}

// No frame is stepped here. An inactive object runs no frame-by-frame fade, so full alpha and
// pointer blocking have to be in place when SetEnabled returns.
TEST_F(PanelsTest, AnInactivePanelIsShownWithoutItsFade) {
  TestPanel& p = NewPanel();
  p.Object().SetActive(false);
  p.SetEnabled(true);
  EXPECT_EQ(p.GetAlpha(), 1.0f);
  EXPECT_TRUE(p.canvasGroup.Get()->BlocksRaycasts());
}

// ---------------------------------------------------------------- navigation

class NoClips final : public IAudioClipLoader {
 public:
  // Nothing can be loaded through the pool; the one clip these tests listen for is handed to the
  // sound controller directly.
  AudioClipRef Load(const std::string&) override { return nullptr; }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

struct NavigationTest : PanelsTest {
  NavigationTest() {
    // Set before InitDialogPanel runs below, because that call mutes or unmutes the source
    // according to this switch.
    scene.player.player->additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
    scene.context->audioService = std::make_shared<AudioService>(clips, *scene.context);

    GameObject& bar = scene.ui.Add("Navigation", &main->Object(), {0, -300}, {1280, 120}).Object();
    ui::RectTransform& row = scene.ui.Add("Row", &bar, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    row.Stretch();
    ui::CanvasGroup& rowGroup = row.Object().AddComponent<ui::CanvasGroup>();
    // Drawn over the row, where its first button is.
    ui::RectTransform& back = scene.ui.Add("Back", &bar, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back.Stretch();
    ui::CanvasGroup& backGroup = back.Object().AddComponent<ui::CanvasGroup>();

    source = &bar.AddComponent<SoundSource>();
    SoundEffectController& sound = bar.AddComponent<SoundEffectController>();
    sound.audioSource = source;
    sound.audioClipsToPlay = {click};

    nav = &bar.AddComponent<NavigationArea>();
    nav->panelButtonsCanvas = &rowGroup;
    nav->backButtonCanvas = &backGroup;
    nav->soundEffectController = &sound;
    // Shop is listed twice on purpose: a lookup by type has to give the first button, while a
    // click on either one has to switch the page.
    const std::pair<const char*, PanelType> pages[] = {
        {"Shop", PanelType::Shop}, {"Deck", PanelType::Deck}, {"Home", PanelType::Main}, {"Shop2", PanelType::Shop}};
    // The centres come out at -450, -150, 150 and 450. The back button is also placed at -450 with
    // the same size, so it covers Shop exactly.
    float x = -450;
    for (const auto& [name, type] : pages) {
      ui::Button& b = scene.ui.AddButton(name, &row.Object(), name, {x, 0}, {200, 100});
      x += 300;
      PanelButton& pb = b.Object().AddComponent<PanelButton>();
      pb.button = &b;
      pb.m_Type = type;
      nav->panelButtons.push_back(&pb);
      buttons[name] = &b.Object();
    }
    ui::Button& backButton = scene.ui.AddButton("BackButton", &back.Object(), "Back", {-450, 0}, {200, 100});
    nav->backButton = &backButton;
    buttons["Back"] = &backButton.Object();
    nav->InitDialogPanel(*scene.context, *main);
    scene.Step(1, kFrame);
  }

  void Click(const std::string& button) { scene.ui.driver.Click(*buttons.at(button)); }
  // Reading also resets: the clip is cleared, so the result covers only what played since the last
  // call. Tests call it once before a click to drop earlier sounds.
  bool Sounded() {
    const bool played = source->Clip() == click;
    source->SetClip(nullptr);
    return played;
  }
  // Hands over the list and leaves an empty one behind, so each check sees only the visits since
  // the previous check.
  std::vector<AbstractMainDialog::PanelType> Visits() {
    std::vector<AbstractMainDialog::PanelType> v;
    v.swap(main->visits);
    return v;
  }
  ui::CanvasGroup& Row() const { return *nav->panelButtonsCanvas.Get(); }
  ui::CanvasGroup& Back() const { return *nav->backButtonCanvas.Get(); }

  // Has to stay above clips, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse.
  NoClips loader;
  AudioClipPool clips{loader};
  AudioClipRef click = std::make_shared<SoundClip>("click", 0.2);
  SoundSource* source = nullptr;
  NavigationArea* nav = nullptr;
  std::map<std::string, GameObject*> buttons;
};

using Page = AbstractMainDialog::PanelType;

TEST_F(NavigationTest, TheRowShowsAndTheBackButtonIsHiddenAndClickThroughAtFirst) {
  EXPECT_EQ(Row().Alpha(), 1);
  EXPECT_TRUE(Row().Interactable());
  EXPECT_TRUE(Row().BlocksRaycasts());
  EXPECT_EQ(Back().Alpha(), 0);
  EXPECT_FALSE(Back().Interactable());
  EXPECT_FALSE(Back().BlocksRaycasts());
  // A press where the back button lies reaches the row's button under it.
  EXPECT_THROW(Click("Back"), ui::testing::UiDriverError);
  Click("Shop");
  EXPECT_EQ(Visits(), (std::vector<Page>{Page::Shop}));

  // One button per type, the first; a type not on the bar has none.
  ASSERT_NE(nav->GetButton(PanelType::Shop), nullptr);
  EXPECT_EQ(&nav->GetButton(PanelType::Shop)->Object(), buttons["Shop"]);
  EXPECT_EQ(nav->GetButton(PanelType::Friends), nullptr);

  // The click sound follows the player's sound switch.
  EXPECT_FALSE(source->Mute());
  scene.player.player->additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = false;
  nav->InitDialogPanel(*scene.context, *main);
  EXPECT_TRUE(source->Mute());
}

TEST_F(NavigationTest, AClickSwitchesThePageAndSoundsOnlyWhileInteractable) {
  struct Case {
    const char* button;
    bool interactable;
    Page page;
    bool sound;
  };
  const Case cases[] = {
      {"Shop", true, Page::Shop, true},
      {"Deck", false, Page::Deck, false},
      // A second button of a type still switches.
      {"Shop2", true, Page::Shop, true},
      {"Home", false, Page::Main, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The rounds alternate between the two states on the same bar, so each one also shows that the
    // state of the round before has been replaced.
    c.interactable ? nav->Enable() : nav->Disable();
    Sounded();
    Click(c.button);
    EXPECT_EQ(Visits(), (std::vector<Page>{c.page}));
    EXPECT_EQ(Sounded(), c.sound);
  }
}

TEST_F(NavigationTest, EnteringAPageSwapsInTheBackButtonWhichGoesToMain) {
  nav->EnterPanel();
  // Three frames, about 0.047 s, land inside the cross-fade. With the five that follow, 0.125 s in
  // all, it is over.
  scene.Step(3, kFrame);
  EXPECT_GT(Back().Alpha(), 0);
  EXPECT_LT(Back().Alpha(), 1);
  EXPECT_LT(Row().Alpha(), 1);
  // The pointer flags change only once the fade is over.
  EXPECT_FALSE(Back().BlocksRaycasts());
  EXPECT_TRUE(Row().BlocksRaycasts());
  scene.Step(5, kFrame);
  EXPECT_EQ(Row().Alpha(), 0);
  EXPECT_FALSE(Row().Interactable());
  EXPECT_FALSE(Row().BlocksRaycasts());
  EXPECT_EQ(Back().Alpha(), 1);
  EXPECT_TRUE(Back().Interactable());
  EXPECT_TRUE(Back().BlocksRaycasts());

  // Set up twice, one click is still one visit, with its sound.
  nav->InitDialogPanel(*scene.context, *main);
  nav->EnterPanel();
  scene.Step(8, kFrame);
  Sounded();
  Click("Back");
  EXPECT_EQ(Visits(), (std::vector<Page>{Page::Main}));
  EXPECT_TRUE(Sounded());
  // The row stopped blocking pointers when the page was entered, so its buttons are out of reach
  // until ExitPanel has faded it back in.
  EXPECT_THROW(Click("Deck"), ui::testing::UiDriverError);

  nav->ExitPanel();
  scene.Step(8, kFrame);
  EXPECT_EQ(Row().Alpha(), 1);
  EXPECT_TRUE(Row().Interactable());
  EXPECT_EQ(Back().Alpha(), 0);
  EXPECT_FALSE(Back().BlocksRaycasts());
  Click("Deck");
  EXPECT_EQ(Visits(), (std::vector<Page>{Page::Deck}));
}

// ---------------------------------------------------------------- tabs

struct TabTest : PanelsTest {
  // A toggle made the way its template makes it: buttons set while inactive.
  ToggleButton& NewToggle(bool on) {
    ui::RectTransform& t = scene.ui.Add("Toggle", nullptr, {0, 300}, {200, 80});
    t.Object().SetActive(false);
    ToggleButton& toggle = t.Object().AddComponent<ToggleButton>();
    toggle.selectedButton = &scene.ui.AddButton("On", &t.Object(), "On", {0, 0}, {200, 80});
    toggle.deselectedButton = &scene.ui.AddButton("Off", &t.Object(), "Off", {0, 0}, {200, 80});
    toggle.m_IsOn = on;
    t.Object().SetActive(true);
    return toggle;
  }
  // The toggle is assigned while the object is inactive, so it is in place when the tab first
  // becomes active. Null gives a tab that has no toggle.
  UITab& NewTab(ToggleButton* toggle) {
    ui::RectTransform& t = scene.ui.Add("Tab", nullptr, {0, 0}, {400, 300});
    t.Object().SetActive(false);
    UITab& tab = t.Object().AddComponent<UITab>();
    tab.m_openTabButton = toggle;
    t.Object().SetActive(true);
    return tab;
  }
};

TEST_F(TabTest, ATabFollowsItsToggleFromItsFirstFrame) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    ToggleButton& toggle = NewToggle(on);
    UITab& tab = NewTab(&toggle);
    scene.Step(1, kFrame);
    EXPECT_TRUE(tab.initialized);
    EXPECT_EQ(tab.Object().ActiveSelf(), on);

    toggle.SetIsOn(!on);
    // No frame is stepped between the switch and this check, so the tab has to react at once. When
    // the round starts with the toggle off, this also shows that a hidden tab still hears its
    // toggle.
    EXPECT_EQ(tab.Object().ActiveSelf(), !on);
    EXPECT_EQ(tab.ShouldBeActive(), !on);
    toggle.SetIsOn(on);
    EXPECT_EQ(tab.Object().ActiveSelf(), on);
  }
}

TEST_F(TabTest, AShownTabTakesItsTogglesStateWhenEnabledAgain) {
  ToggleButton& toggle = NewToggle(true);
  UITab& tab = NewTab(&toggle);
  scene.Step(1, kFrame);
  tab.Object().SetActive(false);
  toggle.Set(false, false);
  toggle.Set(true, false);
  tab.Object().SetActive(true);
  EXPECT_TRUE(tab.Object().ActiveSelf());
  toggle.Set(false, false);
  // The flag now says shown while the toggle is off. On being enabled the tab reads the toggle
  // again and the toggle wins, so the tab clears the flag and hides itself although
  // SetActive(true) was just called.
  tab.SetShouldBeActive(true);
  tab.Object().SetActive(false);
  tab.Object().SetActive(true);
  EXPECT_FALSE(tab.ShouldBeActive());
  EXPECT_FALSE(tab.Object().ActiveSelf());
}

TEST_F(TabTest, WritingTheToggleShowsItsStateAtTheEndOfTheFrameWithoutFollowingIt) {
  UITab& tab = NewTab(nullptr);
  scene.Step(1, kFrame);
  // Without a toggle it takes the state it was given, and shown again it
  // stays shown.
  EXPECT_FALSE(tab.Object().ActiveSelf());
  tab.SetShouldBeActive(true);
  tab.Object().SetActive(true);
  EXPECT_TRUE(tab.Object().ActiveSelf());

  ToggleButton& toggle = NewToggle(false);
  // The flag follows the new toggle immediately, but an active tab stays visible until the frame
  // ends, so the two disagree for the rest of this frame.
  tab.SetOpenTabButton(&toggle);
  EXPECT_EQ(tab.openTabButton(), &toggle);
  EXPECT_FALSE(tab.ShouldBeActive());
  EXPECT_TRUE(tab.Object().ActiveSelf());
  scene.Step(1, kFrame);
  EXPECT_FALSE(tab.Object().ActiveSelf());

  // Written, the toggle is not listened to.
  toggle.SetIsOn(true);
  EXPECT_FALSE(tab.Object().ActiveSelf());
  // An inactive page cannot wait for the frame's end: it takes the state now.
  tab.SetOpenTabButton(&toggle);
  EXPECT_TRUE(tab.Object().ActiveSelf());
}

}  // namespace
