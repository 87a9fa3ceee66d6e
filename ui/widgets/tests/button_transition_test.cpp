/*
 * Drives buttons with pointer events and hand-stepped frames, and checks the states they report,
 * which event counts as the game's last click and what a transition does to the look. A pointer
 * event or a change of interactability moves the button to a new state, and the transition on the
 * same object picks the look for it. Colour, sprite, material and text switch at once, while the
 * scale moves over the following frames. The order matters: build the button on a template, set
 * the transition up, show the template, then send events. Expected scales and positions depend on
 * the frames stepped since the last event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "shell/game.h"
#include "ui/widgets/button_transition.h"
#include "ui/widgets/tests/widget_scene.h"
#include "shell/testing/recording_shell.h"

namespace {

using namespace widgets_testing;
using platform::tween::Ease;
using S = ButtonSelectionState;
using Color = ui::Color;

constexpr int32_t kMouse = ui::EventSystem::kMousePointer;
constexpr double kFrame = 0.02;  // 0.08 s are four frames

// Compares whole sequences rather than final states, so a state that is skipped, reported twice or
// out of order fails as well.
TEST(CustomButton, ReportsItsStateThroughPointerAndInteractableChanges) {
  WidgetScene s;
  GameObject& t = s.Template();
  CustomButton& b = s.AddCustomButton("Play", &t, "Play", {0, 0});
  WidgetScene::Show(t);
  std::vector<S> seen;
  b.onStateChanged.AddListener([&](S st) { seen.push_back(st); });
  int toolkitChanges = 0;
  // CustomButton's own onStateChanged hides the base class's event of the same name, so the base
  // one has to be named with its class.
  b.Selectable::onStateChanged.AddListener([&](ui::SelectionState) { ++toolkitChanges; });

  ui::EventSystem& ev = s.ui.Events();
  const ui::Vector2 centre = s.driver.CenterOf(b.Object());
  ev.PointerMove(kMouse, centre);
  ev.PointerDown(kMouse, centre);
  ev.PointerUp(kMouse, centre);
  // Leaving the button is what turns highlighted into normal; the release before it only went back
  // from pressed to highlighted.
  ev.PointerMove(kMouse, {5, 5});
  b.SetInteractable(false);
  EXPECT_EQ(seen, (std::vector<S>{S::Highlighted, S::Pressed, S::Highlighted, S::Normal, S::Disabled}));
  // One toolkit report for each of the five steps: over, down, up, away and disabling.
  EXPECT_EQ(toolkitChanges, 5) << "the toolkit's own handling runs as well";

  seen.clear();
  s.driver.Click(b.Object());
  EXPECT_TRUE(seen.empty()) << "a disabled button is not pressed";
  b.SetInteractable(true);
  s.driver.Click(b.Object());  // a touch: it leaves the button on release
  // The first Normal comes from SetInteractable, the other four states from the touch.
  EXPECT_EQ(seen, (std::vector<S>{S::Normal, S::Highlighted, S::Pressed, S::Highlighted, S::Normal}));
}

// The run's Game, never started: only its last-click time is used.
struct GameStandIn {
  shell_testing::RecordingGameScreens screens;
  explicit GameStandIn(platform::engine::Engine& engine) {
    GameServices services(GlobalContextServices{resources, files, prefs, http, patcher, platform.Services(), clock});
    screens.Fill(services);
    GameObject& o = engine.CreateObject("Game");
    game = &o.AddComponent<Game>(services);
    game->SetEnabled(false);
  }
  // Has to come before `resources` and `files`, which are built from it, just as `files` has to
  // come before `prefs`. Members are built in the order they are declared and before the
  // constructor's body runs, so the services can be put together there although these members
  // stand below it.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "widgets_game";
  platform::resources::DirectoryResources resources{dir / "resources"};
  platform::storage::LocalFileSystem files{(dir / "data").string()};
  platform::storage::FilePreferences prefs{files};
  platform::testing::ScriptedHttpClient http;
  platform::patch::BsdiffPatchApplier patcher;
  platform::services::OfflinePlatformServices platform;
  common::ManualDeviceClock clock;
  Game* game = nullptr;
};

TEST(CustomButton, OnlyAPressCountsAsTheLastClick) {
  WidgetScene s;
  GameStandIn g(s.m.engine);
  GameObject& t = s.Template();
  CustomButton& b = s.AddCustomButton("Play", &t, "Play", {0, 0});
  WidgetScene::Show(t);
  ui::EventSystem& ev = s.ui.Events();
  const ui::Vector2 centre = s.driver.CenterOf(b.Object());
  const double start = g.game->LastClickTime();

  // Moves real time on, so that a highlight that recorded the current time would no longer match
  // `start`.
  s.m.clock.Advance(platform::engine::SecondsToNanos(5));
  ev.PointerMove(kMouse, centre);
  EXPECT_EQ(g.game->LastClickTime(), start) << "a highlight is no click";
  ev.PointerDown(kMouse, centre);
  const double pressed = g.game->LastClickTime();
  EXPECT_DOUBLE_EQ(pressed, s.m.engine.GetTime().RealTimeSinceStart());
  EXPECT_GT(pressed, start);
  // The same for the release: five seconds later, a newly recorded time could not equal `pressed`.
  s.m.clock.Advance(platform::engine::SecondsToNanos(5));
  ev.PointerUp(kMouse, centre);
  ev.PointerMove(kMouse, {5, 5});
  EXPECT_EQ(g.game->LastClickTime(), pressed) << "nor is a release";
}

// A button with a label, an own sprite and a transition whose pressed look
// differs in everything.
struct TransitionButton {
  // `asset` chooses which of the two transition components goes on the button. Only that
  // component's own pointer is set and the other stays null, so what both kinds share is reached
  // through `transition`.
  explicit TransitionButton(bool asset = false) {
    button = &s.AddCustomButton("Play", &t, "Play", {100, 50});
    image = button->Object().GetComponent<ui::Image>();
    label = button->Object().GetComponentInChildren<ui::Label>(true);
    image->SetSprite(own);
    // These values serve as the normal look: the transition is given none here, and the tests
    // expect them back after a release.
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    label->SetColor({0, 0, 0, 1});
    pressed.color = {0.5f, 0.5f, 0.5f, 1};
    pressed.textColor = {1, 1, 0, 1};
    pressed.sprite = pressedSprite;
    pressed.material = "_Greyscale";
    pressed.scaleFactor = 0.9f;
    // Belongs to leaving this look: it shapes the way back on release, while the press runs with
    // the ease of the normal look.
    pressed.easeFromScaleMode = Ease::InQuad;
    if (asset) {
      assetKind = &button->Object().AddComponent<ButtonTransitionAsset>();
      // The asset holds a copy of `pressed`, as the plain kind does below. Changing `pressed`
      // after construction changes what the tests compare with, not what the button shows.
      assetKind->pressedState = std::make_shared<ButtonTransitionStateAsset>(
          ButtonTransitionStateAsset{static_cast<const ButtonTransitionState&>(pressed)});
      transition = assetKind;
    } else {
      plain = &button->Object().AddComponent<ButtonTransition>();
      plain->pressedState = pressed;
      // Only the plain kind gets a disabled look; the test of a missing look relies on the asset
      // kind having none.
      plain->disabledState.color = {0.3f, 0.3f, 0.3f, 0.5f};
      transition = plain;
    }
  }
  // Separate from the constructor, so a test can still change offsets, ignore flags or
  // interactability before the template shows.
  void Show() {
    WidgetScene::Show(t);
    s.m.loop.Step(kFrame);  // the first frame fixes the resting position
  }
  float Scale() const { return button->Object().GetComponent<ui::RectTransform>()->LocalScale().x; }
  ui::Vector2 Position() const { return button->Object().GetComponent<ui::RectTransform>()->AnchoredPosition(); }
  // The centre is read anew on each call, here and in Press and Release, so the pointer follows a
  // button that has moved.
  void MouseOver() { s.ui.Events().PointerMove(kMouse, s.driver.CenterOf(button->Object())); }
  void Press() { s.ui.Events().PointerDown(kMouse, s.driver.CenterOf(button->Object())); }
  void Release() { s.ui.Events().PointerUp(kMouse, s.driver.CenterOf(button->Object())); }

  // Must stay ahead of `t`, a reference that is initialised from it.
  WidgetScene s;
  GameObject& t = s.Template();
  CustomButton* button = nullptr;
  ui::Image* image = nullptr;
  ui::Label* label = nullptr;
  ui::SpriteRef own = ui::MakeSprite("button", {32, 32});
  ui::SpriteRef pressedSprite = ui::MakeSprite("button_down", {32, 32});
  ButtonTransitionState pressed;
  ButtonTransition* plain = nullptr;
  ButtonTransitionAsset* assetKind = nullptr;
  ButtonTransitionBase* transition = nullptr;
};

TEST(ButtonTransition, APressSwitchesTheLookAtOnceAndEasesTheScaleOnTheClock) {
  TransitionButton b;
  b.Show();
  ASSERT_TRUE(b.transition->Initialised());
  EXPECT_EQ(b.button->GetTransition(), ui::Selectable::Transition::None) << "the toolkit's tint is off";
  b.MouseOver();
  b.Press();
  // No frame has run since the press, so all that is checked up to the label's colour was applied
  // within the event itself.
  EXPECT_EQ(b.image->GetColor(), b.pressed.color);
  EXPECT_EQ(b.image->ActiveSprite(), b.pressedSprite);
  // The pressed sprite lies over the image as an override and the own one stays in place, so going
  // back only takes dropping the override.
  EXPECT_EQ(b.image->GetSprite(), b.own);
  EXPECT_EQ(b.image->Material(), "_Greyscale");
  EXPECT_EQ(b.label->GetColor(), b.pressed.textColor);
  EXPECT_FLOAT_EQ(b.Scale(), 1) << "the tween moves from the next frame";

  // Leaving the normal look: its ease, linear.
  b.s.m.loop.Step(kFrame);
  // Two of the four frames are half of the time, and half of the way from 1 to 0.9 is 0.95.
  b.s.m.loop.Step(kFrame);
  EXPECT_NEAR(b.Scale(), 0.95f, 1e-5);
  b.s.m.loop.Frames(2, kFrame);
  EXPECT_FLOAT_EQ(b.Scale(), 0.9f);

  // Leaving the pressed look: its ease, in-quad (a quarter of the way at half time).
  b.Release();
  // The mouse is still over the button, so its state is now highlighted, not normal; the normal
  // look serves that state too.
  EXPECT_EQ(b.image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(b.image->OverrideSprite(), nullptr) << "the normal look shows the image's own sprite";
  EXPECT_EQ(b.image->ActiveSprite(), b.own);
  EXPECT_EQ(b.image->Material(), "");
  EXPECT_EQ(b.label->GetColor(), (Color{0, 0, 0, 1}));
  // Half time in-quad is 0.5 * 0.5 = 0.25 of the way from 0.9 to 1, hence 0.925. A linear ease
  // would read 0.95 here, so the two eases can be told apart.
  b.s.m.loop.Frames(2, kFrame);
  EXPECT_NEAR(b.Scale(), 0.925f, 1e-5);
  b.s.m.loop.Frames(2, kFrame);
  EXPECT_FLOAT_EQ(b.Scale(), 1);
}

TEST(ButtonTransition, OnlyADifferentPositionOffsetMovesTheButton) {
  // With 0 the button has to be at a height of 50 after press and release alike; with -6 it goes
  // to 44 and comes back to 50.
  for (const float offset : {0.0f, -6.0f}) {
    SCOPED_TRACE(offset);
    TransitionButton b;
    // Set on the component, since `pressed` was already copied into it.
    b.plain->pressedState.positionOffset = {0, offset};
    b.Show();
    EXPECT_EQ(b.transition->originalPosition, (ui::Vector2{100, 50}));
    b.MouseOver();
    b.Press();
    // Four frames let the move run out; fewer could catch the button on its way.
    b.s.m.loop.Frames(4, kFrame);
    EXPECT_EQ(b.Position(), (ui::Vector2{100, 50 + offset}));
    b.Release();
    b.s.m.loop.Frames(4, kFrame);
    EXPECT_EQ(b.Position(), (ui::Vector2{100, 50}));
  }
}

TEST(ButtonTransition, TheIgnoreFlagsLeaveTheirPartAlone) {
  struct Case {
    bool ignoreColor, ignoreMaterial, ignoreText;
  };
  // One flag at a time: each round checks that the flagged part kept its normal value and that the
  // other two did switch.
  for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.ignoreColor << c.ignoreMaterial << c.ignoreText);
    TransitionButton b;
    b.transition->ignoreColor = c.ignoreColor;
    b.transition->ignoreMaterial = c.ignoreMaterial;
    b.transition->ignoreText = c.ignoreText;
    b.Show();
    b.MouseOver();
    b.Press();
    // Both sides are booleans: with ignoreColor set the colour must differ from the pressed one,
    // otherwise it must match. This works only because the two looks differ in colour, material
    // and text.
    EXPECT_EQ(b.image->GetColor() == b.pressed.color, !c.ignoreColor);
    EXPECT_EQ(b.image->Material() == "_Greyscale", !c.ignoreMaterial);
    EXPECT_EQ(b.label->GetColor() == b.pressed.textColor, !c.ignoreText);
    // None of the three flags covers the sprite, so it switches in every round.
    EXPECT_EQ(b.image->ActiveSprite(), b.pressedSprite);
  }
}

TEST(ButtonTransition, ADisabledButtonShowsTheDisabledLookAndANewNormalLookShowsAtOnce) {
  TransitionButton b;
  b.Show();
  b.button->SetInteractable(false);
  EXPECT_EQ(b.image->GetColor(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
  ButtonTransitionState calm;
  calm.color = {0, 1, 0, 1};
  // Only stored for now, as the disabled look is on the image; it appears once the button is
  // interactable again.
  b.plain->SetNormalState(calm);
  EXPECT_EQ(b.image->GetColor(), (Color{0.3f, 0.3f, 0.3f, 0.5f})) << "not shown, so not applied";
  b.button->SetInteractable(true);
  EXPECT_EQ(b.image->GetColor(), (Color{0, 1, 0, 1}));
  calm.color = {0, 0, 1, 1};
  // Now the normal look is the one on the image, so replacing it has to repaint without any change
  // of state.
  b.plain->SetNormalState(calm);
  EXPECT_EQ(b.image->GetColor(), (Color{0, 0, 1, 1})) << "the look shown is applied again";
}

TEST(ButtonTransition, AButtonDisabledBeforeItsTemplateShowsStartsOnTheDisabledLook) {
  TransitionButton b;
  b.button->SetInteractable(false);
  b.Show();
  EXPECT_EQ(b.image->GetColor(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
  // The normal look must be taken from the image before the disabled colour is painted on it.
  // Taken afterwards, it would bring back the half-transparent grey here.
  b.button->SetInteractable(true);
  EXPECT_EQ(b.image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1})) << "the normal look is the template's";
}

TEST(ButtonTransitionAsset, AMissingLookLeavesTheButtonOnItsNormalLook) {
  TransitionButton b(/*asset=*/true);
  b.Show();
  // No normal asset was given, so this look was made from the template: its colour is the one the
  // image had.
  ASSERT_NE(b.assetKind->NormalState(), nullptr);
  EXPECT_EQ(b.assetKind->NormalState()->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // The look names no sprite, which leaves the image showing its own.
  EXPECT_EQ(b.assetKind->NormalState()->sprite, nullptr);
  b.button->SetInteractable(false);  // no disabled asset
  EXPECT_EQ(b.image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
  b.button->SetInteractable(true);
  b.MouseOver();
  b.Press();
  EXPECT_EQ(b.image->GetColor(), b.pressed.color);
  b.s.m.loop.Frames(4, kFrame);
  EXPECT_FLOAT_EQ(b.Scale(), 0.9f);
}

TEST(ButtonTransitionAsset, OneSharedLookServesManyButtonsAndTheIgnoredSpriteStays) {
  WidgetScene s;
  GameObject& t = s.Template();
  // One look object serves both buttons, so showing it on the first must not alter it: the second
  // round compares with the same values.
  auto shared = std::make_shared<ButtonTransitionStateAsset>();
  shared->color = {1, 0, 0, 1};
  shared->sprite = ui::MakeSprite("down", {8, 8});
  std::vector<ButtonTransitionAsset*> transitions;
  std::vector<CustomButton*> buttons;
  for (const char* name : {"A", "B"}) {
    CustomButton& b = s.AddCustomButton(name, &t, name, {name[0] == 'A' ? -200.0f : 200.0f, 0});
    auto& tr = b.Object().AddComponent<ButtonTransitionAsset>();
    tr.pressedState = shared;
    // Set for B alone: both buttons turn red, but B's override stays null and it keeps its own
    // sprite.
    tr.ignoreSprite = name[0] == 'B';
    transitions.push_back(&tr);
    buttons.push_back(&b);
  }
  WidgetScene::Show(t);
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    const ui::Vector2 c = s.driver.CenterOf(buttons[i]->Object());
    const ui::Image* image = buttons[i]->Object().GetComponent<ui::Image>();
    s.ui.Events().PointerMove(kMouse, c);
    s.ui.Events().PointerDown(kMouse, c);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image->OverrideSprite(), transitions[i]->ignoreSprite ? nullptr : shared->sprite);
    // The one mouse pointer serves both buttons, so it has to be up again before it presses the
    // next.
    s.ui.Events().PointerUp(kMouse, c);
  }
}

}  // namespace
