/*
 * Operates number and text spinners through simulated taps and holds and checks the value, the
 * label, the arrows and the callbacks together. One scene template builds the spinner with its two
 * buttons and a label, and collects every raised value in `heard`. Most tests send pointer events
 * or call a setter, step the loop where time matters, and read the results back. Frame counts
 * stand for time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/spinners.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;

// A spinner "<" value ">" built from a template; taps and holds go through
// the event system.
template <class S = IntSpinner>
struct SpinnerScene {
  // The fields are written directly and before the template is shown, so the spinner meets them as
  // its starting state, even a value outside the range. The listener is attached before that too,
  // so `heard` would include a callback raised while starting.
  SpinnerScene(int32_t min, int32_t max, int32_t value, int32_t increment = 1, bool loop = false) {
    GameObject& t = s.Template("Spinner");
    GameObject& root = s.Add("Root", &t, {0, 0}, {400, 80}).Object();
    spinner = &root.AddComponent<S>();
    spinner->reduceValueButton = &s.AddButton("Reduce", &root, "<", {-150, 0}, {80, 80});
    spinner->increaseValueButton = &s.AddButton("Increase", &root, ">", {150, 0}, {80, 80});
    ui::RectTransform& label = s.Add("Value", &root, {0, 0}, {200, 80});
    spinner->valueDisplay = &label.Object().AddComponent<ui::Label>();
    spinner->m_MinValue = min;
    spinner->m_MaxValue = max;
    spinner->m_Value = value;
    spinner->increment = increment;
    spinner->loop = loop;
    spinner->onValueChanged.AddListener([this](int32_t v) { heard.push_back(v); });
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  void Tap(bool increase) { s.driver.Click(increase ? Increase().Object() : Reduce().Object()); }
  ui::Button& Reduce() const { return *spinner->reduceValueButton.Get(); }
  ui::Button& Increase() const { return *spinner->increaseValueButton.Get(); }
  // The path follows the names given in the constructor, so renaming an object there breaks this
  // lookup.
  std::string Shown() const { return s.driver.LabelText("Canvas/Spinner/Root/Value"); }
  ui::Vector2 Centre(const ui::Button& b) const { return s.driver.CenterOf(b.Object()); }

  WidgetScene s;
  S* spinner = nullptr;
  std::vector<int32_t> heard;
};

// A step beyond the range is not carried over or cut short. When looping, 9 + 3 = 12 lands on 0
// and not on 1; otherwise 1 - 2 = -1 is refused and the value stays 1 instead of going to 0.
TEST(IntSpinner, TapsStepByTheIncrementAndWrapOnlyWhenLooping) {
  struct Case {
    int32_t value, increment;
    bool loop, increase;
    int32_t after;
  };
  const Case cases[] = {
      {10, 1, false, true, 10},  // at the top: nothing
      {10, 1, true, true, 0},    // wraps to the other end
      {1, 2, true, false, 10},   // the other end, not 9
      {1, 2, false, false, 1},   // would leave the range: nothing
      {4, 3, false, true, 7},
      {4, 3, false, false, 1},
      {9, 3, true, true, 0},
  };
  for (const Case& c : cases) {
    SpinnerScene<> sp(0, 10, c.value, c.increment, c.loop);
    EXPECT_EQ(sp.Shown(), std::to_string(c.value));
    sp.Tap(c.increase);
    EXPECT_EQ(sp.spinner->value(), c.after) << c.value << (c.increase ? " +" : " -") << c.increment;
    EXPECT_EQ(sp.Shown(), std::to_string(c.after));
    // A tap that changes the value is reported exactly once, and one that changes nothing is not
    // reported at all.
    const std::vector<int32_t> heard = c.after == c.value ? std::vector<int32_t>{} : std::vector<int32_t>{c.after};
    EXPECT_EQ(sp.heard, heard);
  }
}

TEST(IntSpinner, ALoopingSpinnerReducedFromOneByTwoGoesToTen) {
  SpinnerScene<> sp(0, 10, 1, 2, true);
  sp.Tap(false);
  EXPECT_EQ(sp.spinner->value(), 10);
  EXPECT_EQ(sp.Shown(), "10");
  EXPECT_EQ(sp.heard, (std::vector<int32_t>{10}));
}

TEST(IntSpinner, TheArrowsFollowTheEndsOfTheRange) {
  SpinnerScene<> sp(0, 10, 10);
  EXPECT_FALSE(sp.Increase().IsInteractable());
  EXPECT_TRUE(sp.Reduce().IsInteractable());
  // The arrows are updated even though no callback is asked for.
  sp.spinner->SetValue(0, false);
  EXPECT_TRUE(sp.Increase().IsInteractable());
  EXPECT_FALSE(sp.Reduce().IsInteractable());
  // A looping spinner keeps both arrows.
  SpinnerScene<> looping(0, 10, 10, 1, true);
  EXPECT_TRUE(looping.Increase().IsInteractable());
  EXPECT_TRUE(looping.Reduce().IsInteractable());
  // But a range of one value has nowhere to go, looping or not.
  for (const bool loop : {false, true}) {
    SpinnerScene<> single(0, 0, 0, 1, loop);
    EXPECT_FALSE(single.Increase().IsInteractable()) << loop;
    EXPECT_FALSE(single.Reduce().IsInteractable()) << loop;
  }
}

// Repeats go by 1 even though the increment is 2, so a hold passes through every value from 4 to
// 10.
TEST(IntSpinner, HoldingAnArrowRepeatsSingleStepsAfterASecondUntilTheEnd) {
  SpinnerScene<> sp(0, 10, 3, 2);
  ui::EventSystem& ev = sp.s.ui.Events();
  ev.PointerDown(0, sp.Centre(sp.Increase()));
  // One frame short of a second, so the hold has not begun to repeat; the two frames after it
  // cross that limit.
  sp.s.m.loop.Frames(59);
  EXPECT_EQ(sp.spinner->value(), 3);
  EXPECT_FALSE(sp.spinner->isScrolling());
  sp.s.m.loop.Frames(2);
  EXPECT_EQ(sp.spinner->value(), 4);
  EXPECT_TRUE(sp.spinner->isScrolling());
  // Nine steps a second: the next one within 7 frames at 60 per second.
  sp.s.m.loop.Frames(7);
  EXPECT_EQ(sp.spinner->value(), 5);
  // Time for about nine more steps, of which five are needed to reach 10; the repeat stops there.
  sp.s.m.loop.Frames(60);
  EXPECT_EQ(sp.spinner->value(), 10);
  ev.PointerUp(0, sp.Centre(sp.Increase()));
  EXPECT_EQ(sp.spinner->value(), 10);
  EXPECT_FALSE(sp.spinner->isScrolling());
  EXPECT_EQ(sp.heard, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10}));
}

// Half a second is too short to repeat, so the release counts as a tap with the full increment: 3
// - 2 = 1. The looping spinner is held for three seconds without moving and then also takes one
// tap step, 3 + 2 = 5.
TEST(IntSpinner, AReleaseBeforeTheRepeatIsOneTapStepAndALoopingSpinnerNeverRepeats) {
  SpinnerScene<> sp(0, 10, 3, 2);
  ui::EventSystem& ev = sp.s.ui.Events();
  ev.PointerDown(0, sp.Centre(sp.Reduce()));
  sp.s.m.loop.Frames(30);
  ev.PointerUp(0, sp.Centre(sp.Reduce()));
  EXPECT_EQ(sp.spinner->value(), 1);

  SpinnerScene<> looping(0, 10, 3, 2, true);
  ui::EventSystem& lev = looping.s.ui.Events();
  lev.PointerDown(0, looping.Centre(looping.Increase()));
  looping.s.m.loop.Frames(180);
  EXPECT_EQ(looping.spinner->value(), 3);
  lev.PointerUp(0, looping.Centre(looping.Increase()));
  EXPECT_EQ(looping.spinner->value(), 5);
}

// The result tells whether the value changed. Setting the same value again, or one outside the
// range, returns false and raises nothing even when callbacks are asked for; 11 is refused, not
// clamped to 10.
TEST(IntSpinner, SetValueReportsAChangeAndRaisesOnlyWhenAsked) {
  SpinnerScene<> sp(0, 10, 0);
  EXPECT_TRUE(sp.spinner->SetValue(5, false));
  EXPECT_EQ(sp.Shown(), "5");
  EXPECT_TRUE(sp.heard.empty());
  EXPECT_FALSE(sp.spinner->SetValue(5, true));
  EXPECT_FALSE(sp.spinner->SetValue(11, true));
  EXPECT_FALSE(sp.spinner->SetValue(-1, true));
  EXPECT_TRUE(sp.heard.empty());
  EXPECT_EQ(sp.spinner->value(), 5);
}

TEST(IntSpinner, ASpinnerSwitchedOffHasItsArrowsOffUntilTheNextValueOrSwitchedOn) {
  SpinnerScene<> sp(0, 10, 5);
  sp.spinner->SetInteractable(false);
  EXPECT_FALSE(sp.Reduce().IsInteractable());
  EXPECT_FALSE(sp.Increase().IsInteractable());
  // Presses on the switched-off arrows do nothing, held or tapped.
  ui::EventSystem& ev = sp.s.ui.Events();
  ev.PointerDown(0, sp.Centre(sp.Increase()));
  // Two seconds, long enough for a hold on a working arrow to repeat.
  sp.s.m.loop.Frames(120);
  ev.PointerUp(0, sp.Centre(sp.Increase()));
  ev.Tap(sp.Centre(sp.Reduce()));
  EXPECT_EQ(sp.spinner->value(), 5);
  // A value set by code judges the arrows by the range alone.
  EXPECT_TRUE(sp.spinner->SetValue(6, true));
  EXPECT_TRUE(sp.Reduce().IsInteractable());
  EXPECT_TRUE(sp.Increase().IsInteractable());
  EXPECT_FALSE(sp.spinner->interactable());

  // Needed once more because SetValue has just switched the arrows on; without it the next call
  // would have nothing to bring back.
  sp.spinner->SetInteractable(false);
  sp.spinner->SetInteractable(true);
  EXPECT_TRUE(sp.Reduce().IsInteractable());
  EXPECT_TRUE(sp.Increase().IsInteractable());
  sp.Tap(true);
  EXPECT_EQ(sp.spinner->value(), 7);
}

// Toggling touches the arrows until the next value change, which judges them afresh by the range:
// 4 lies inside 0 to 10, so both return.
TEST(IntSpinner, ArrowsSwitchedOffByToggleComeBackWithTheNextValue) {
  SpinnerScene<> sp(0, 10, 5);
  sp.spinner->ToggleInteractable(false);
  EXPECT_FALSE(sp.Increase().IsInteractable());
  sp.spinner->SetValue(4, false);
  EXPECT_TRUE(sp.Increase().IsInteractable());
  EXPECT_TRUE(sp.Reduce().IsInteractable());
}

TEST(IntSpinner, NarrowingTheRangeMovesTheValueWithCallbacks) {
  SpinnerScene<> sp(0, 10, 8);
  // The value 8 no longer fits, so it is moved to the new maximum and reported.
  sp.spinner->SetMaxValue(6);
  EXPECT_EQ(sp.spinner->value(), 6);
  sp.spinner->SetMinValue(7);  // tested against the old maximum: refused
  EXPECT_EQ(sp.spinner->value(), 6);
  EXPECT_EQ(sp.spinner->minValue(), 7);
  // The value 6 lies within 2 to 6, so it stays and no second callback follows.
  sp.spinner->SetMinValue(2);
  EXPECT_EQ(sp.heard, (std::vector<int32_t>{6}));
}

// The value 42 was written straight into the field, so it is the spinner's start that brings it
// down to 10 and switches the upper arrow off.
TEST(IntSpinner, TheStartingValueIsClampedIntoTheRange) {
  SpinnerScene<> sp(0, 10, 42);
  EXPECT_EQ(sp.spinner->value(), 10);
  EXPECT_EQ(sp.Shown(), "10");
  EXPECT_FALSE(sp.Increase().IsInteractable());
}

TEST(TextSpinner, ShowsTheTextOfTheValueAndFollowsANewList) {
  SpinnerScene<TextSpinner> sp(0, 10, 7);
  // No texts are set yet, so there is nothing to show for 7 and the label stays empty.
  EXPECT_EQ(sp.Shown(), "");
  // Three texts make the range 0 to 2. The value 7 is pulled down to 2, the last index, and the
  // move is reported like any other change.
  sp.spinner->SetStringValues({"Solo", "Duo", "Squad"});
  EXPECT_EQ(sp.spinner->value(), 2);
  EXPECT_EQ(sp.heard, (std::vector<int32_t>{2}));
  EXPECT_EQ(sp.Shown(), "Squad");
  EXPECT_EQ(sp.spinner->stringValue(), "Squad");
  sp.Tap(false);
  EXPECT_EQ(sp.Shown(), "Duo");
  EXPECT_TRUE(sp.Increase().IsInteractable());
  // An empty list leaves no valid index, and the text must then read as empty.
  sp.spinner->SetStringValues({});
  EXPECT_EQ(sp.spinner->stringValue(), "");
}

}  // namespace
