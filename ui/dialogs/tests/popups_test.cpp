/*
 * Drives popups through RootUI and PopUpDialog in a scene that is stepped by hand, checking when a
 * popup opens, how its frame is sized and what closing does. Template builders registered by the
 * fixture make TestPopup components, which count the calls they receive. A popup is shown inside a
 * frame: the delayed calls open it once the frame is old enough, the immediate ones before they
 * return. Tests therefore either let time pass with Age or read the result at once. A destroyed
 * object stays among its parent's children until the scene steps, so child counts are mostly read
 * after a step.
 */
#include "ui/dialogs/popups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"

namespace {

using dialogs_testing::DialogScene;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::ui::RectTransform;
using platform::ui::Vector2;
namespace ui = platform::ui;

// Seconds of scene time per step. Age rounds to whole steps, so a delay that is not a multiple of
// this would be missed by part of a step.
constexpr double kStep = 0.05;

// Records calls in public fields for the tests to read. Its id is a field as well, so one class
// can stand for several different popups.
class TestPopup : public UIPopup {
 public:
  std::string id = "TestPopup";
  int inits = 0;
  int closes = 0;
  int backgroundClicks = 0;
  // Null until InitDependencies runs, so a test can tell whether the popup was given the scene's
  // context.
  GlobalContext* context = nullptr;

  void InitDependencies(GlobalContext& c) override {
    ++inits;
    context = &c;
  }
  // Counts calls, not completed closings: a repeated Close adds one even when the base has nothing
  // left to run. The base call has to stay, because the close actions and the frame's own closing
  // are checked through it.
  void Close() override {
    ++closes;
    UIPopup::Close();
  }
  void OnBackgroundClicked() override { ++backgroundClicks; }
  std::string GetPopupID() const override { return id; }
};

// Adds nothing but a distinct type: a TestPopup cannot be cast to it, while it can be cast to
// TestPopup.
class OtherPopup final : public TestPopup {};

// Registers a builder that makes a stretched object under the given parent, adds a T and then lets
// the caller adjust it. The builder is stored and may run more than once, so anything that "more"
// captures by reference must live as long as the scene's templates.
template <class T>
void RegisterPopup(DialogScene& s, const std::string& path, std::function<void(T&)> more = {}) {
  s.templates.Register(path, [more](Engine& e, GameObject* parent) -> GameObject& {
    RectTransform& rt = ui::CreateUiObject(e, "Popup", parent);
    rt.Stretch();
    T& p = rt.Object().AddComponent<T>();
    // Calling an empty std::function throws, and empty is the default here. The call comes after
    // AddComponent because it changes the finished component, for example its id.
    if (more) more(p);
    return rt.Object();
  });
}

struct PopupTest : ::testing::Test {
  PopupTest() {
    dialogs_testing::RegisterTestFrames(scene.templates);
    RegisterPopup<TestPopup>(scene, "UI/TestPopup");
    RegisterPopup<TestPopup>(scene, "UI/SecondPopup", [](TestPopup& p) { p.id = "SecondPopup"; });
    RegisterPopup<TestPopup>(scene, "UI/ThirdPopup", [](TestPopup& p) { p.id = "ThirdPopup"; });
    RegisterPopup<TestPopup>(scene, "UI/SizedPopup", [](TestPopup& p) {
      p.id = "SizedPopup";
      // The sizing test relies on these shares: 0.8 of the frame's width and 0.5 of its height.
      p.SetSize(0.8f, 0.5f);
    });
    RegisterPopup<TestPopup>(scene, "UI/TitledPopup", [](TestPopup& p) {
      p.id = "TitledPopup";
      RectTransform& t = ui::CreateUiObject(p.Object(), "TitleText");
      t.Object().AddComponent<ui::Label>().SetText("Title");
      // Starts inactive inside the popup, so a test can see whether a frame took the title over:
      // it then has a new parent and is active.
      t.Object().SetActive(false);
      p.titleObjects = &t;
    });
    RegisterPopup<OtherPopup>(scene, "UI/OtherPopup", [](OtherPopup& p) { p.id = "Other"; });
    // Builds an object without any UIPopup on it. That is a different failure from a path with no
    // template at all, and both are tested below.
    scene.templates.Register("UI/NotAPopup", [](Engine& e, GameObject* p) -> GameObject& {
      return ui::CreateUiObject(e, "Plain", p).Object();
    });
  }

  // Looks the frame up afresh, so after a replacement it gives the new frame, and null when none
  // is registered. Child frames are not found this way; they are reached through childPopup.
  PopUpDialog* Frame() { return dynamic_cast<PopUpDialog*>(root.FindDialog(PopUpDialog::kDialogId)); }
  // Steps until the frame is old enough for its popup to open.
  void Age(double seconds = PopUpDialog::kOpeningDelay) {
    // Rounds because the division can fall just short of a whole number: 0.3 / 0.05 comes out
    // slightly under 6, and a plain cast would then take 5 steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) scene.Step(1, kStep);
  }
  // Anchors are fractions of the parent's area, so expected values do not depend on the canvas
  // size.
  static Vector2 Min(PopUpDialog& f) { return f.popupFrame.Get()->AnchorMin(); }
  static Vector2 Max(PopUpDialog& f) { return f.popupFrame.Get()->AnchorMax(); }

  DialogScene scene;
  // Refers into scene, which must stay declared above it, since members are initialised in
  // declaration order.
  RootUI& root = *scene.root;
};

::testing::AssertionResult Near(Vector2 got, Vector2 want) {
  // The small tolerance absorbs float rounding in sums such as 0.1f + 0.8f. A NaN coordinate fails
  // the test, because comparisons with NaN are false.
  if (std::abs(got.x - want.x) < 1e-5f && std::abs(got.y - want.y) < 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                       << ")";
}

// The first frame is destroyed as soon as the second popup is asked for, yet its popup gets no
// Close call and its close actions do not run.
TEST_F(PopupTest, ASecondPopupDropsTheFirstFrameAndOpensItsDelayAfterItsOwnFrameWasMade) {
  std::vector<TestPopup*> opened;
  root.ShowPopup<TestPopup>("UI/TestPopup", [&](TestPopup* p) { opened.push_back(p); });
  PopUpDialog* first = Frame();
  ASSERT_NE(first, nullptr);
  Age();
  ASSERT_EQ(opened.size(), 1u);
  int firstActions = 0;
  opened[0]->AddCloseAction([&] { ++firstActions; });

  // By now the first frame is older than the delay. If the second popup's delay were counted from
  // the first frame, it would open at once and the checks below would fail.
  scene.Step(1, kStep);
  const double made = scene.Now();
  root.ShowPopup<TestPopup>("UI/SecondPopup", [&](TestPopup* p) { opened.push_back(p); });
  PopUpDialog* second = Frame();
  ASSERT_NE(second, first);
  EXPECT_DOUBLE_EQ(second->TimeDialogOpened(), made);
  EXPECT_TRUE(first->Object().IsDestroyed());
  EXPECT_EQ(opened[0]->closes, 0);
  // Stops one step short of the delay, where nothing may be open yet. The single step after it
  // completes the delay, so the two together pin down the moment of opening.
  Age(PopUpDialog::kOpeningDelay - kStep);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(second->GetCurrentPopup(), nullptr);
  scene.Step(1, kStep);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]->id, "SecondPopup");
  EXPECT_EQ(opened[1]->inits, 1);
  EXPECT_EQ(opened[1]->context, scene.context);
  EXPECT_EQ(second->GetCurrentPopup(), opened[1]);
  EXPECT_EQ(firstActions, 0);
  EXPECT_EQ(scene.dialogs->ChildCount(), 1u);
}

TEST_F(PopupTest, AFrameOlderThanTheDelayOpensAtOnce) {
  PopUpDialog* frame = root.ShowDialog<PopUpDialog>(PopUpDialog::kDefaultFrame);
  // ShowDialog does not initialise the dialog it makes, so the context is handed over here, ahead
  // of the first popup.
  frame->InitDependencies(*scene.context);
  Age();
  TestPopup* got = nullptr;
  // The frame's age already covers the delay, so the callback runs before OpenPopup returns and
  // got can be checked without another step.
  frame->OpenPopup<TestPopup>("UI/TestPopup", [&](TestPopup* p) { got = p; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(frame->GetCurrentPopup(), got);
  EXPECT_EQ(frame->currentPopupId(), "TestPopup");
}

TEST_F(PopupTest, WaitingActionsRunAfterTheOpeningCallbackOrAtOnceOnceOpen) {
  std::vector<std::string> order;
  root.ShowPopup<TestPopup>("UI/TestPopup", [&](TestPopup*) { order.push_back("opened"); });
  // The frame exists as soon as ShowPopup returns; only the popup comes later. An action added now
  // is kept until the popup opens and runs after ShowPopup's own callback.
  Frame()->GetPopupWhenOpened([&](UIPopup*) { order.push_back("waiting"); });
  EXPECT_TRUE(order.empty());
  Age();
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "waiting"}));
  Frame()->GetPopupWhenOpened([&](UIPopup* p) { order.push_back(dynamic_cast<TestPopup*>(p)->id); });
  EXPECT_EQ(order.back(), "TestPopup");
}

// Replacing differs from showing a second popup through the root. The frame is reused, and the old
// popup is properly closed: Close is called once, its actions run and its object is destroyed.
TEST_F(PopupTest, ReplacingAPopupClosesItButKeepsTheFrameOpen) {
  TestPopup* first = root.ShowPopupImmediate<TestPopup>("UI/TitledPopup", PopUpDialog::kDefaultFrame, false);
  ASSERT_NE(first, nullptr);
  PopUpDialog* frame = Frame();
  GameObject& title = frame->titleObjectParent.Get()->Object();
  // The title object has left the popup for the frame's title area and was switched on there,
  // although the template made it inactive.
  ASSERT_EQ(title.ChildCount(), 1u);
  EXPECT_TRUE(title.Child(0)->ActiveSelf());
  int actions = 0;
  first->AddCloseAction([&] { ++actions; });

  TestPopup* second = dynamic_cast<TestPopup*>(frame->OpenPopupImmediate("UI/SecondPopup", false));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->closes, 1);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(first->Object().IsDestroyed());
  EXPECT_TRUE(title.Child(0)->IsDestroyed());
  EXPECT_FALSE(frame->IsClosing());
  EXPECT_TRUE(frame->animator.Get()->GetBool("open"));
  EXPECT_EQ(frame->GetCurrentPopup(), second);
  // Destroyed objects leave their parents here. Before this step the old title is still a child,
  // only marked as destroyed.
  scene.Step();
  EXPECT_EQ(title.ChildCount(), 0u);
  EXPECT_EQ(frame->popupParent.Get()->Object().ChildCount(), 1u);

  // Closing the new popup from within closes the frame; the old one's
  // action is gone with it.
  second->Close();
  EXPECT_TRUE(frame->IsClosing());
  EXPECT_EQ(actions, 1);
}

TEST_F(PopupTest, TheFrameTakesThePopupsShareOfItsArea) {
  struct Case {
    float width, height, centre;
    Vector2 min, max;
  };
  // NaN compares false with every number, so an ordinary range check may let it through. Here it
  // has to count as full size.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The width is centred: 0.8 leaves 0.2, split into anchors at 0.1 and 0.9. In height the rows
  // fit a lower anchor of centre * (1 - height): the first gives 0.4 * 0.5 = 0.2, and adding 0.5
  // gives 0.7. So the centre value divides the free space and is not the popup's middle, except at
  // 0.5. A height of -1 is held to 0, which puts both anchors at 0.4.
  const Case cases[] = {
      {0.8f, 0.5f, 0.4f, {0.1f, 0.2f}, {0.9f, 0.7f}},
      {1, 1, 0.4f, {0, 0}, {1, 1}},
      {0.5f, 0.5f, 0.5f, {0.25f, 0.25f}, {0.75f, 0.75f}},
      {0.6f, 0.2f, 0, {0.2f, 0}, {0.8f, 0.2f}},
      // Out of range is held to the area; no number fills it.
      {1.5f, -1, 0.4f, {0, 0.4f}, {1, 0.4f}},
      {nan, nan, 0.4f, {0, 0}, {1, 1}},
  };
  PopUpDialog* frame = root.ShowDialog<PopUpDialog>(PopUpDialog::kDefaultFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.centre);
    // Set before the size, because SetPopupSize uses it to place the anchors. One frame serves all
    // the rows, so each call must also replace whatever the row before left behind.
    frame->verticalPopupCenter = c.centre;
    frame->SetPopupSize(c.width, c.height);
    EXPECT_TRUE(Near(Min(*frame), c.min));
    EXPECT_TRUE(Near(Max(*frame), c.max));
  }
}

// The size comes from the popup's template and is applied to the frame while the popup is still
// waiting, so the frame does not change size when the popup appears.
TEST_F(PopupTest, TheDelayedOpeningSizesTheFrameBeforeItWaits) {
  bool opened = false;
  root.ShowPopup<TestPopup>("UI/SizedPopup", [&](TestPopup*) { opened = true; });
  PopUpDialog* frame = Frame();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(Near(Min(*frame), {0.1f, 0.2f}));
  EXPECT_TRUE(Near(Max(*frame), {0.9f, 0.7f}));
  scene.Step();
  // On the 1280 x 720 canvas the shares come to 0.8 * 1280 = 1024 and 0.5 * 720 = 360.
  EXPECT_FLOAT_EQ(frame->popupFrame.Get()->Size().x, 0.8f * 1280);
  EXPECT_FLOAT_EQ(frame->popupFrame.Get()->Size().y, 0.5f * 720);
}

TEST_F(PopupTest, TitleObjectsMoveOnlyWhereThereIsATitleArea) {
  // This frame has no title area, so the popup's title must stay where the template put it: under
  // the popup and inactive.
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TitledPopup", "UI/PopupDialogs/Untitled", false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetTitleObjects()->Object().Parent(), &p->Object());
  EXPECT_FALSE(p->GetTitleObjects()->Object().ActiveSelf());

  // A popup without title objects leaves the title area as the frame has it.
  root.CloseDialog(PopUpDialog::kDialogId);
  PopUpDialog* frame = root.ShowDialog<PopUpDialog>(PopUpDialog::kDefaultFrame);
  frame->InitDependencies(*scene.context);
  RectTransform& title = *frame->titleObjectParent.Get();
  // Stands for a title that belongs to the frame itself and was not moved in from a popup.
  ui::CreateUiObject(title.Object(), "FrameTitle");
  TestPopup* plain = dynamic_cast<TestPopup*>(frame->OpenPopupImmediate("UI/TestPopup", false));
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(title.Object().ChildCount(), 1u);
  EXPECT_FALSE(title.Object().Child(0)->IsDestroyed());
  // Replacing a popup clears the area.
  frame->OpenPopupImmediate("UI/SecondPopup", false);
  EXPECT_EQ(plain->closes, 1);
  // FrameTitle goes although no popup brought it. The clearing does not ask where a child came
  // from, so a frame's own title lasts only until its first popup is replaced.
  EXPECT_TRUE(title.Object().Child(0)->IsDestroyed());
}

TEST_F(PopupTest, TheCloseButtonClosesThePopupThenTheFrameAfterItsAnimation) {
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* frame = Frame();
  int actions = 0;
  p->AddCloseAction([&] { ++actions; });
  // The button reaches the frame through the popup: the popup's Close runs its actions, and the
  // frame then starts to close.
  frame->closeButton.Get()->Press();
  EXPECT_EQ(p->closes, 1);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(frame->IsClosing());
  EXPECT_FALSE(frame->animator.Get()->GetBool("open"));
  // Still registered while the closing plays.
  EXPECT_EQ(Frame(), frame);
  // A closing frame can still be found by id but no longer counts as top level, so code that wants
  // a frame to build on must use this call.
  EXPECT_EQ(root.GetTopLevelFrame(), nullptr);
  // Steps until the frame is gone, so the test does not depend on how long the closing animation
  // lasts.
  ASSERT_TRUE(scene.M().loop.StepUntil([&] { return scene.dialogs->ChildCount() == 0; }, 20, kStep));
  EXPECT_EQ(Frame(), nullptr);
  // The end of the animation must not run the close actions a second time.
  EXPECT_EQ(actions, 1);
}

// With no closing animation to wait for, the frame is unregistered inside Close itself. Only the
// removal of its object is left to the next step.
TEST_F(PopupTest, AFrameWithoutAnimationClosesAtOnce) {
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", "UI/PopupDialogs/Still", false);
  p->Close();
  EXPECT_EQ(Frame(), nullptr);
  scene.Step();
  EXPECT_EQ(scene.dialogs->ChildCount(), 0u);
}

TEST_F(PopupTest, TheBehindAndBackgroundButtons) {
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* frame = Frame();
  // Only tells the popup about the click, and TestPopup just counts it. It is pressed first
  // because the button behind the popup closes everything.
  frame->popupBackground.Get()->Press();
  EXPECT_EQ(p->backgroundClicks, 1);
  EXPECT_FALSE(frame->IsClosing());
  frame->btnBehindPopup.Get()->Press();
  EXPECT_EQ(p->closes, 1);
  EXPECT_TRUE(frame->IsClosing());
}

// In a frame shown as a tutorial the close, behind and background buttons have no effect, so the
// popup's own code decides when it ends.
TEST_F(PopupTest, ATutorialFrameIgnoresItsControls) {
  TestPopup* p = root.ShowTutorialPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame);
  ASSERT_NE(p, nullptr);
  PopUpDialog* frame = Frame();
  EXPECT_TRUE(frame->bgDarker.Get()->ActiveSelf());
  frame->closeButton.Get()->Press();
  frame->btnBehindPopup.Get()->Press();
  frame->popupBackground.Get()->Press();
  EXPECT_EQ(p->closes, 0);
  EXPECT_EQ(p->backgroundClicks, 0);
  EXPECT_FALSE(frame->IsClosing());
  // Closing from code still works; only the buttons are cut off.
  p->Close();
  EXPECT_TRUE(frame->IsClosing());

  // The delayed kind as well.
  TestPopup* later = nullptr;
  root.ShowTutorialPopup<TestPopup>("UI/SecondPopup", [&](TestPopup* t) { later = t; });
  // Pressed while the popup is still waiting to open. The press must neither close the frame nor
  // stop the opening.
  Frame()->closeButton.Get()->Press();
  Age();
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(Frame()->IsClosing());
}

TEST_F(PopupTest, TheDimmingBackgroundFollowsTheFlag) {
  // True leaves the dimming off. The flag belongs to each opening and not to the frame, so the
  // next popup in the same frame can switch the dimming on.
  root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, true);
  EXPECT_FALSE(Frame()->bgDarker.Get()->ActiveSelf());
  Frame()->OpenPopupImmediate("UI/SecondPopup", false);
  EXPECT_TRUE(Frame()->bgDarker.Get()->ActiveSelf());
}

TEST_F(PopupTest, ChildPopupsChainOnTheFrameThatShowsTheParent) {
  root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* top = Frame();
  // The first argument is the id of the popup that should become the parent, not a template path.
  // The frame showing that popup receives the new child frame.
  auto* second = root.ShowPopupAsChildImmediate<TestPopup>("TestPopup", "UI/SecondPopup");
  ASSERT_NE(second, nullptr);
  PopUpDialog* child = top->childPopup();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->IsChild());
  // The child sits inside its parent frame's object and not beside it, and looking up the frame by
  // id still gives the top one.
  EXPECT_EQ(child->Object().Parent(), &top->ChildFrameParent());
  EXPECT_EQ(child->GetCurrentPopup(), second);

  // No frame shows "Nobody": the delayed kind goes to the chain's end.
  TestPopup* third = nullptr;
  root.ShowPopupAsChild<TestPopup>("Nobody", "UI/ThirdPopup", false, [&](TestPopup* p) { third = p; });
  PopUpDialog* grandchild = child->childPopup();
  ASSERT_NE(grandchild, nullptr);
  Age();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(grandchild->GetCurrentPopup(), third);
  EXPECT_EQ(Frame(), top);

  // A child frame closing destroys only itself.
  third->Close();
  // The grandchild closes with its animation, so the link to it is cleared some steps after Close.
  ASSERT_TRUE(scene.M().loop.StepUntil([&] { return child->childPopup() == nullptr; }, 20, kStep));
  EXPECT_EQ(Frame(), top);
  EXPECT_FALSE(child->IsDestroyed());

  // The immediate kind with an id nobody shows replaces the whole chain with
  // a default frame, whatever frame was asked for.
  auto* fresh = root.ShowPopupAsChildImmediate<TestPopup>("Nobody", "UI/TestPopup", "UI/PopupDialogs/Untitled");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(top->IsDestroyed());
  ASSERT_NE(Frame(), nullptr);
  // The Untitled frame asked for has no title area, so finding one proves that the default frame
  // was used.
  EXPECT_NE(Frame()->titleObjectParent.Get(), nullptr);
  EXPECT_EQ(Frame()->childPopup(), nullptr);
}

// The id still matches the closing frame's popup, but a child there would vanish with it. The
// popup gets a new top-level frame instead, and the closing one is destroyed without finishing its
// animation.
TEST_F(PopupTest, AChildOfAClosingFrameBecomesANewTopLevelFrame) {
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* closing = Frame();
  p->Close();
  ASSERT_TRUE(closing->IsClosing());
  TestPopup* opened = nullptr;
  root.ShowPopupAsChild<TestPopup>("TestPopup", "UI/SecondPopup", true, [&](TestPopup* t) { opened = t; });
  PopUpDialog* replacement = Frame();
  ASSERT_NE(replacement, closing);
  EXPECT_FALSE(replacement->IsChild());
  EXPECT_TRUE(closing->Object().IsDestroyed());
  Age();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(replacement->GetCurrentPopup(), opened);
  // The old frame's closing never reaches the new one.
  scene.Step(10, kStep);
  EXPECT_EQ(Frame(), replacement);
}

// A frame links to one child at a time. The second child takes over the link while the first stays
// alive outside the chain, so CloseChildren does not reach it.
TEST_F(PopupTest, ANewChildReplacesTheFramesEarlierChildInTheChainOnly) {
  root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* top = Frame();
  root.ShowPopupAsChildImmediate<TestPopup>("TestPopup", "UI/SecondPopup");
  PopUpDialog* earlier = top->childPopup();
  root.ShowPopupAsChildImmediate<TestPopup>("TestPopup", "UI/ThirdPopup");
  PopUpDialog* later = top->childPopup();
  EXPECT_NE(later, earlier);
  EXPECT_FALSE(earlier->IsDestroyed());
  EXPECT_EQ(later->currentPopupId(), "ThirdPopup");
  top->CloseChildren();
  EXPECT_TRUE(later->IsDestroyed());
  EXPECT_FALSE(earlier->IsDestroyed());
  EXPECT_EQ(top->childPopup(), nullptr);
}

TEST_F(PopupTest, APopupOfAnotherKindOpensButIsNotReturned) {
  // The requested type affects only what is returned. The popup opens whatever its class, so a
  // null result does not mean that nothing is shown.
  EXPECT_EQ(root.ShowPopupImmediate<OtherPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false), nullptr);
  ASSERT_NE(Frame()->GetCurrentPopup(), nullptr);
  EXPECT_EQ(Frame()->currentPopupId(), "TestPopup");
  // The other direction works, because OtherPopup derives from TestPopup.
  EXPECT_NE(root.ShowPopupImmediate<TestPopup>("UI/OtherPopup", PopUpDialog::kDefaultFrame, false), nullptr);
}

TEST_F(PopupTest, ATemplateWithoutAPopupOpensNothing) {
  // Made before the first failure, so that it is listening when the errors are logged.
  shell_testing::LogRecorder log;
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* frame = Frame();
  // A failed opening must leave the present popup alone, so the old one may not be closed before
  // the new one is known to exist.
  for (const char* path : {"UI/NotAPopup", "UI/Nowhere"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(frame->OpenPopupImmediate(path, false), nullptr);
    EXPECT_EQ(frame->GetCurrentPopup(), p);
    EXPECT_EQ(p->closes, 0);
  }
  scene.Step();
  // The object built from UI/NotAPopup must be gone by now, leaving just the first popup.
  EXPECT_EQ(frame->popupParent.Get()->Object().ChildCount(), 1u);

  // The delayed opening stops at its first step: no size, no callback.
  int calls = 0;
  root.ShowPopup<TestPopup>("UI/NotAPopup", [&](TestPopup*) { ++calls; });
  PopUpDialog* fresh = Frame();
  fresh->GetPopupWhenOpened([&](UIPopup*) { ++calls; });
  // No task is waiting, so letting time pass afterwards cannot open anything, and the action added
  // above is not run.
  EXPECT_EQ(fresh->RunningTaskCount(), 0u);
  Age();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fresh->GetCurrentPopup(), nullptr);
  EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, "There is no popup template at UI/NotAPopup"));

  // A missing frame opens nothing either.
  root.ShowPopup<TestPopup>("UI/PopupDialogs/Nowhere", "UI/TestPopup", [&](TestPopup*) { ++calls; });
  EXPECT_EQ(root.ShowPopupImmediate<TestPopup>("UI/TestPopup", "UI/PopupDialogs/Nowhere", false), nullptr);
  Age();
  EXPECT_EQ(calls, 0);
  // The frame from the previous attempt is gone too, so asking for a missing frame does not bring
  // back or keep the one shown before.
  EXPECT_EQ(Frame(), nullptr);
}

// CloseAll destroys the frames without running the close actions of the popups inside, for parent
// and child alike. Work that must happen on this path cannot rely on a close action.
TEST_F(PopupTest, CloseAllDropsFramesWithoutThePopupsCloseActions) {
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  TestPopup* c = root.ShowPopupAsChildImmediate<TestPopup>("TestPopup", "UI/SecondPopup");
  int actions = 0;
  p->AddCloseAction([&] { ++actions; });
  c->AddCloseAction([&] { ++actions; });
  root.CloseAll();
  // The second call finds nothing left to close and must do no harm.
  root.CloseAll();
  scene.Step();
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(scene.dialogs->ChildCount(), 0u);
  EXPECT_EQ(Frame(), nullptr);
}

TEST_F(PopupTest, CloseActionsRunOnceInOrderAndRemoveByKey) {
  TestPopup* p = root.ShowPopupImmediate<TestPopup>("UI/TestPopup", PopUpDialog::kDefaultFrame, false);
  std::vector<std::string> ran;
  int owner = 0;
  p->AddCloseAction([&] { ran.push_back("a"); }, {&owner, "A"});
  // Added without a key, so it cannot be removed singly. It also calls Close while the actions are
  // running, which must neither start them over nor cut off those still to come.
  p->AddCloseAction([&] {
    ran.push_back("b");
    p->Close();  // closing again from an action runs nothing twice
  });
  p->AddCloseAction([&] { ran.push_back("c"); }, {&owner, "C"});
  p->AddCloseAction([&] { ran.push_back("c2"); }, {&owner, "C"});
  // Two actions share this key and one call removes just the first added, so "c2" still runs.
  EXPECT_TRUE(p->RemoveCloseAction({&owner, "C"}));
  EXPECT_FALSE(p->RemoveCloseAction({&owner, "Z"}));
  // An empty key matches nothing, not even the action that was added without one.
  EXPECT_FALSE(p->RemoveCloseAction({}));
  p->Close();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c2"}));
  p->Close();
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_EQ(p->CloseActionCount(), 0u);
}

TEST_F(PopupTest, AColourChangingPopupCallsItsActionsInOrder) {
  struct Shaded final : ColorChangingUIPopup {
    void InitDependencies(GlobalContext&) override {}
  };
  // Made on a bare object with no frame, since the actions belong to the popup itself.
  GameObject& o = scene.ui.m.engine.CreateObject("Shaded");
  Shaded& p = o.AddComponent<Shaded>();
  std::vector<std::string> seen;
  int owner = 0;
  p.AddColorChangeAction([&](bool on) { seen.push_back(on ? "1 on" : "1 off"); }, {&owner, "one"});
  p.AddColorChangeAction([&](bool on) { seen.push_back(on ? "2 on" : "2 off"); }, {&owner, "two"});
  p.SetAlternateColor(true);
  EXPECT_TRUE(p.RemoveColorChangeAction({&owner, "one"}));
  p.SetAlternateColor(false);
  // The first change reaches both actions. Before the second, "one" has been removed, so only "2
  // off" follows.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 on", "2 on", "2 off"}));
}

// The colour changer on the frame links the popup's flag to the panel's picture: true puts the
// dark sprite over it and false takes it away again.
TEST_F(PopupTest, AColourChangingPopupSwitchesTheLookOfAFrameWithAColourChanger) {
  struct Shaded final : ColorChangingUIPopup {
    void InitDependencies(GlobalContext&) override {}
  };
  RegisterPopup<Shaded>(scene, "UI/ShadedPopup");
  const ui::SpriteRef dark = ui::MakeSprite("Panel_Dark", {96, 96}, "CommonUI");
  scene.templates.Register("UI/PopupDialogs/Shaded", [dark](Engine& e, GameObject* p) -> GameObject& {
    GameObject& top = dialogs_testing::BuildTestFrame(e, p);
    PopUpDialog* frame = top.GetComponent<PopUpDialog>();
    ui::Image* panel = frame->popupFrame.Get()->Object().GetComponent<ui::Image>();
    SpriteOverrider& overrider = panel->Object().AddComponent<SpriteOverrider>();
    // Wired by hand: the overrider needs the image and the replacement sprite, and the changer
    // needs the frame and the overrider. These are plain pointers between components of one frame.
    overrider.image = panel;
    overrider.overrideSprite = dark;
    PopupDialogColorChanger& changer = top.AddComponent<PopupDialogColorChanger>();
    changer.popUpDialog = frame;
    changer.spriteOverrider = &overrider;
    return top;
  });
  Shaded* shaded = nullptr;
  root.ShowPopup<Shaded>("UI/PopupDialogs/Shaded", "UI/ShadedPopup", [&](Shaded* p) { shaded = p; });
  Age();
  ASSERT_NE(shaded, nullptr);
  ui::Image* panel = Frame()->popupFrame.Get()->Object().GetComponent<ui::Image>();
  // Opening the popup does not change the look; that waits for SetAlternateColor.
  EXPECT_EQ(panel->OverrideSprite(), nullptr);
  shaded->SetAlternateColor(true);
  EXPECT_EQ(panel->OverrideSprite(), dark);
  shaded->SetAlternateColor(false);
  EXPECT_EQ(panel->OverrideSprite(), nullptr);

  // A plain popup in that frame is left as it is.
  TestPopup* plain = dynamic_cast<TestPopup*>(Frame()->OpenPopupImmediate("UI/TestPopup", false));
  EXPECT_NE(plain, nullptr);
  EXPECT_EQ(panel->OverrideSprite(), nullptr);
}

}  // namespace
