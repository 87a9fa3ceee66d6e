/*
 * Runs Animator on small controllers in a hand-stepped engine and checks state names, clip times,
 * event calls and logged messages. The two shared descriptions are built anew on each call, so a
 * test can edit its own copy before World::Make compiles it and hands it to an animator on a new
 * object. A typical test then sets parameters or calls Play, steps frames of a fixed length and
 * reads the outcome, which makes the expected times exact multiples of the step. The last suite
 * needs no engine: it spoils a valid description in one place per case and expects the Controller
 * constructor to refuse it.
 */
#include "platform/animation/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"

namespace platform::animation {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A popup frame's animator: it starts open; "open" false plays the closing
// clip, whose end calls CloseImmediate and then rests in "closed".
ControllerDescription PopupFrame() {
  // The BadController cases reach into this description by index. states[1] has to stay the state
  // with the event, transitions[0] the one with a condition on "open", and transitions[1] the one
  // held up by its exit time alone.
  ControllerDescription d;
  d.parameters = {{.name = "open", .type = ParameterType::Bool, .defaultBool = true}};
  // No defaultState is given, so the first entry, "opened", is where the animator starts.
  d.states = {{.name = "opened", .length = 0.2},
              {.name = "closing", .length = 0.25, .events = {{1.0f, "CloseImmediate"}}},
              {.name = "closed", .length = 0}};
  // The second transition has no conditions, so its exit time is what makes it valid. That time is
  // also the moment of the clip's event, so one frame both calls CloseImmediate and leaves
  // "closing".
  d.transitions = {
      {.from = "opened", .to = "closing", .conditions = {{"open", ConditionMode::IfNot}}},
      {.from = "closing", .to = "closed", .hasExitTime = true, .exitTime = 1},
  };
  return d;
}

// A hero model's controller, cut down: "moving" switches idle and run, the
// "attack" trigger plays the attack from any state, whose end returns to idle.
ControllerDescription Hero() {
  // Tests change transitions[0] or erase it, relying on the any-state attack being first in the
  // list.
  ControllerDescription d;
  d.parameters = {{.name = "moving", .type = ParameterType::Bool},
                  {.name = "attack", .type = ParameterType::Trigger},
                  {.name = "speed", .type = ParameterType::Float, .defaultFloat = 1}};
  // "run" takes its speed from the "speed" parameter, whose default of 1 leaves the clip at its
  // plain 0.5 s.
  d.states = {{.name = "idle", .length = 1, .loop = true},
              {.name = "run", .length = 0.5, .speedParameter = "speed", .loop = true},
              {.name = "attack", .length = 0.4}};
  // The first entry leaves out `from`, which makes it an any-state transition. The last one leaves
  // out exitTime, so the default of 1 applies and the attack lasts its full 0.4 s.
  d.transitions = {
      {.to = "attack", .conditions = {{"attack", ConditionMode::If}}},
      {.from = "idle", .to = "run", .conditions = {{"moving", ConditionMode::If}}},
      {.from = "run", .to = "idle", .conditions = {{"moving", ConditionMode::IfNot}}},
      {.from = "attack", .to = "idle", .hasExitTime = true},
  };
  return d;
}

// An engine stepped by hand, with its warnings and exceptions collected in two lists. The log
// handler captures `this`, so a World has to stay where it was constructed.
struct World {
  engine::ManualEngine m;
  std::vector<std::string> warnings;
  std::vector<std::string> exceptions;

  World() {
    m.log.SetEcho(false);
    m.log.AddHandler(this, [this](const engine::LogMessage& msg) {
      if (msg.type == engine::LogType::Warning) warnings.push_back(msg.text);
      if (msg.type == engine::LogType::Exception) exceptions.push_back(msg.text);
    });
  }
  // The reference points at a component of an object in this world's engine, so it must not be
  // used after the World is gone.
  Animator& Make(ControllerDescription d) {
    Animator& a = m.engine.CreateObject("animated").AddComponent<Animator>();
    a.SetController(Controller::Make(std::move(d)));
    return a;
  }
  void Frames(int n, double seconds = 1.0 / 60) { m.loop.Frames(n, seconds); }
};

// Three more frames in "run" with "moving" still true show that the state holds while its only way
// out, the IfNot condition, fails.
TEST(Animator, ParametersDriveTransitions) {
  World w;
  Animator& a = w.Make(Hero());
  EXPECT_EQ(a.CurrentStateName(), "idle");
  a.SetBool("moving", true);
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "run");
  w.Frames(3);
  EXPECT_EQ(a.CurrentStateName(), "run");
  a.SetBool("moving", false);
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "idle");
  EXPECT_TRUE(w.warnings.empty());
}

// The frame that takes the transition leaves the attack at time 0, so the 12 frames after it give
// 12/60 = 0.2 s, and 12 more reach the 0.4 s exit.
TEST(Animator, ATriggerIsUsedUpByTheTransitionItFires) {
  World w;
  Animator& a = w.Make(Hero());
  w.Frames(5);
  a.SetTrigger("attack");
  EXPECT_TRUE(a.GetBool("attack"));
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "attack");
  EXPECT_FALSE(a.GetBool("attack"));
  // Not taken again: the attack plays on from its start.
  w.Frames(12);
  EXPECT_EQ(a.CurrentStateName(), "attack");
  EXPECT_NEAR(a.StateTime(), 0.2, 1e-7);
  // 0.4 s after it began it returns to idle.
  w.Frames(12);
  EXPECT_EQ(a.CurrentStateName(), "idle");
}

// The attack can now start from "run" only. The trigger therefore stays pending in "idle", and
// without the ResetTrigger call it would fire as soon as "moving" leads to "run".
TEST(Animator, ATriggerNoTransitionTakesStaysSetUntilReset) {
  ControllerDescription d = Hero();
  d.transitions.erase(d.transitions.begin());  // no attack from any state
  d.transitions.push_back(
      {.from = "run", .to = "attack", .conditions = {{"attack", ConditionMode::If}}});
  World w;
  Animator& a = w.Make(std::move(d));
  a.SetTrigger("attack");
  w.Frames(10);
  EXPECT_EQ(a.CurrentStateName(), "idle");
  EXPECT_TRUE(a.GetBool("attack"));
  a.ResetTrigger("attack");
  a.SetBool("moving", true);
  w.Frames(3);
  EXPECT_EQ(a.CurrentStateName(), "run");
}

TEST(Animator, AnyStateTransitionsMayRestartTheirStateUnlessTold) {
  // The first frame enters the attack and five more bring it to 5/60 s. On the seventh frame the
  // second trigger either restarts it at 0 or is refused, and the clip goes on to 6/60 s.
  for (const bool toSelf : {true, false}) {
    ControllerDescription d = Hero();
    d.transitions[0].canTransitionToSelf = toSelf;
    World w;
    Animator& a = w.Make(std::move(d));
    a.SetTrigger("attack");
    w.Frames(6);
    a.SetTrigger("attack");
    w.Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "attack");
    EXPECT_NEAR(a.StateTime(), toSelf ? 0 : 6.0 / 60, 1e-6) << toSelf;
  }
}

// `frames` is length / (clipSpeed x animatorSpeed) in steps of 1/60 s, rounded up, and at least 1.
// For length 0.5 at animator speed 20 that is 0.025 s, or 1.5 steps, so the event is due on frame
// 2.
struct EndCase {
  double length;
  float clipSpeed;
  float animatorSpeed;
  int frames;  // of 1/60 s until length / speed has passed
  friend void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "length " << c.length << ", clip speed " << c.clipSpeed << ", animator speed " << c.animatorSpeed;
  }
};

class ClipEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ClipEnd, FiresOncePerPlayAtItsLengthOverItsSpeed) {
  const EndCase& c = GetParam();
  ControllerDescription d;
  // "idle" comes first so that "closing" starts only through Play. With no transitions, the ended
  // clip stays current, and the 30 extra frames can show that its event does not repeat.
  d.states = {
      {.name = "idle", .length = 1},
      {.name = "closing", .length = c.length, .speed = c.clipSpeed, .events = {{1.0f, "end"}}}};
  World w;
  Animator& a = w.Make(std::move(d));
  a.SetSpeed(c.animatorSpeed);
  int ends = 0;
  a.SetEventHandler("end", [&] { ++ends; });
  // The second round calls Play on the state that is already current, which has to rewind it and
  // arm its event again.
  for (int play = 1; play <= 2; ++play) {
    a.Play("closing");
    // For the zero-length case this steps no frames at all, so the check after it proves that Play
    // by itself does not call the event.
    w.Frames(c.frames - 1);
    EXPECT_EQ(ends, play - 1) << "early, play " << play;
    w.Frames(1);
    EXPECT_EQ(ends, play) << "play " << play;
    w.Frames(30);
    EXPECT_EQ(ends, play) << "twice, play " << play;
  }
}

INSTANTIATE_TEST_SUITE_P(Animator, ClipEnd,
                         ::testing::Values(EndCase{1, 1, 1, 60}, EndCase{1, 2, 1, 30},
                                           EndCase{1, 0.5f, 2, 60}, EndCase{0.3, 1, 1, 18},
                                           EndCase{0.5, 1, 20, 2}, EndCase{0, 1, 1, 1}),
                         [](const ::testing::TestParamInfo<EndCase>& p) {
                           // "Length0_3Clip1Animator2": the figures with '_' for the point.
                           auto figure = [](double v) {
                             // Test names may hold only letters, digits and underscores, so the
                             // point in 0.5 has to be replaced.
                             std::ostringstream out;
                             out << v;
                             std::string s = out.str();
                             for (char& ch : s) ch = ch == '.' ? '_' : ch;
                             return s;
                           };
                           return "Length" + figure(p.param.length) + "Clip" + figure(p.param.clipSpeed) +
                                  "Animator" + figure(p.param.animatorSpeed);
                         });

TEST(Animator, TheClosingClipCallsCloseImmediateAndThenRests) {
  World w;
  Animator& a = w.Make(PopupFrame());
  std::vector<std::string> calls;
  // Recording the state name inside the handler shows that the event is called before the exit
  // transition changes the state.
  a.SetEventHandler("CloseImmediate", [&] { calls.push_back(a.CurrentStateName()); });
  // Half a second is well past the 0.2 s of "opened", so a clip that has ended does not leave its
  // state without a transition that holds.
  w.Frames(30);
  EXPECT_EQ(a.CurrentStateName(), "opened");
  a.SetBool("open", false);
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "closing");
  // 14 frames make 0.233 s, just short of the 0.25 s length.
  w.Frames(14);  // 0.25 s at 1/60 s: the 15th frame
  EXPECT_TRUE(calls.empty());
  w.Frames(1);
  EXPECT_THAT(calls, ElementsAre("closing"));  // called while still closing
  EXPECT_EQ(a.CurrentStateName(), "closed");
  w.Frames(60);
  EXPECT_THAT(calls, ElementsAre("closing"));
}

TEST(Animator, LoopingClipsCallTheirEventsEveryPass) {
  ControllerDescription d;
  d.states = {
      {.name = "spin", .length = 0.5, .loop = true, .events = {{0.0f, "start"}, {1.0f, "end"}}}};
  World w;
  Animator& a = w.Make(std::move(d));
  std::vector<std::string> calls;
  a.SetEventHandler("start", [&] { calls.push_back("start"); });
  a.SetEventHandler("end", [&] { calls.push_back("end"); });
  w.Frames(1, 0.25);
  EXPECT_THAT(calls, ElementsAre("start"));
  // The clip reaches exactly 0.5 s here. The end of one pass and the start of the next fall on the
  // same point, and both are called, end first.
  w.Frames(1, 0.25);
  EXPECT_THAT(calls, ElementsAre("start", "end", "start"));
  // A frame several passes long calls each event once.
  calls.clear();
  // The clip goes from 0.5 s to 2.6 s, over the ends of four more passes, yet each event is called
  // once. The normalized time still counts the passes: 2.6 / 0.5 = 5.2.
  w.Frames(1, 2.1);
  EXPECT_THAT(calls, ElementsAre("end", "start"));
  EXPECT_NEAR(a.NormalizedTime(), 5.2, 1e-9);
}

TEST(Animator, AFloatParameterCanSetAStatesSpeed) {
  World w;
  Animator& a = w.Make(Hero());
  a.SetBool("moving", true);
  w.Frames(1);
  // Six frames are 0.1 s, which at speed 2 adds 0.2 s of clip time. At 0.5 the next six add 0.05
  // s, so a change of speed affects only the time that follows it.
  a.SetFloat("speed", 2);
  w.Frames(6);
  EXPECT_NEAR(a.StateTime(), 0.2, 1e-7);
  a.SetFloat("speed", 0.5f);
  w.Frames(6);
  EXPECT_NEAR(a.StateTime(), 0.25, 1e-7);
}

TEST(Animator, PlayStartsAStatePartWayAndPassesOverEarlierEvents) {
  ControllerDescription d;
  d.states = {{.name = "intro", .length = 1, .events = {{0.25f, "mapName"}, {0.75f, "players"}}}};
  World w;
  Animator& a = w.Make(std::move(d));
  std::vector<std::string> calls;
  a.SetEventHandler("mapName", [&] { calls.push_back("mapName"); });
  a.SetEventHandler("players", [&] { calls.push_back("players"); });
  // Starting at 0.5 and stepping 0.3 s covers the clip from 0.5 to 0.8. The event at 0.75 lies in
  // that stretch, while the one at 0.25 is behind the starting point and is not made up for.
  a.Play("intro", 0.5f);
  w.Frames(1, 0.3);
  EXPECT_THAT(calls, ElementsAre("players"));
  a.Play("nowhere");
  EXPECT_THAT(w.warnings, ElementsAre(HasSubstr("\"nowhere\" does not exist")));
  EXPECT_EQ(a.CurrentStateName(), "intro");
}

TEST(Animator, AHandlerThatChangesTheStateCutsTheRestOfThePass) {
  ControllerDescription d;
  d.states = {{.name = "a", .length = 1, .events = {{0.5f, "first"}, {0.6f, "second"}}},
              {.name = "b", .length = 1}};
  World w;
  Animator& a = w.Make(std::move(d));
  std::vector<std::string> calls;
  a.SetEventHandler("first", [&] {
    calls.push_back("first");
    a.Play("b");
  });
  a.SetEventHandler("second", [&] { calls.push_back("second"); });
  // One step of 0.7 s passes both events. The first handler moves to "b", so the second event,
  // which belongs to the state just left, must be dropped.
  w.Frames(1, 0.7);
  EXPECT_THAT(calls, ElementsAre("first"));
  EXPECT_EQ(a.CurrentStateName(), "b");
}

TEST(Animator, AFailingHandlerIsLoggedAndTheClipGoesOn) {
  ControllerDescription d;
  d.states = {{.name = "a", .length = 1, .events = {{0.5f, "bad"}, {0.6f, "good"}}}};
  World w;
  Animator& a = w.Make(std::move(d));
  bool good = false;
  // The exception must not escape the frame: it goes to the log as an Exception message, and the
  // later event of the same step is still called.
  a.SetEventHandler("bad", [] { throw std::runtime_error("no dialog"); });
  a.SetEventHandler("good", [&] { good = true; });
  w.Frames(1, 0.7);
  EXPECT_TRUE(good);
  EXPECT_THAT(w.exceptions, ElementsAre(HasSubstr("no dialog")));
}

TEST(Animator, EnabledAgainItStartsOverUnlessToldToKeepItsState) {
  for (const bool keep : {false, true}) {
    World w;
    Animator& a = w.Make(PopupFrame());
    a.SetKeepStateOnDisable(keep);
    a.SetBool("open", false);
    w.Frames(1);
    ASSERT_EQ(a.CurrentStateName(), "closing");
    a.Object().SetActive(false);
    w.Frames(5);
    a.Object().SetActive(true);
    // Read without stepping a frame, so the reset must be complete once SetActive(true) returns.
    // It covers the parameters as well as the state: "open" is back at its default of true unless
    // the state is kept.
    EXPECT_EQ(a.CurrentStateName(), keep ? "closing" : "opened") << keep;
    EXPECT_EQ(a.GetBool("open"), !keep) << keep;
  }
}

TEST(Animator, WrongNamesAndTypesChangeNothingAndAreReported) {
  World w;
  Animator& a = w.Make(Hero());
  // Each of these five calls must log one warning and leave its parameter alone, the last because
  // a NaN is refused.
  a.SetBool("selected", true);
  a.SetBool("attack", true);  // a trigger
  a.SetTrigger("moving");     // a bool
  a.SetInteger("speed", 3);   // a float
  a.SetFloat("speed", std::nanf(""));
  EXPECT_EQ(a.GetFloat("speed"), 1);
  EXPECT_FALSE(a.GetBool("attack"));
  EXPECT_FALSE(a.GetBool("moving"));
  EXPECT_EQ(w.warnings.size(), 5u);
  EXPECT_THAT(w.warnings[0], HasSubstr("\"selected\" does not exist"));
  EXPECT_THAT(w.warnings[1], HasSubstr("is a trigger, not a bool"));
  a.SetLogWarnings(false);
  a.SetBool("selected", true);
  EXPECT_EQ(w.warnings.size(), 5u);
}

TEST(Animator, WithoutAControllerItDoesNothing) {
  World w;
  Animator& a = w.m.engine.CreateObject("bare").AddComponent<Animator>();
  // This call accounts for the single warning expected below; the three frames without a
  // controller add none.
  a.SetBool("open", false);
  w.Frames(3);
  EXPECT_FALSE(a.HasState());
  EXPECT_EQ(a.CurrentStateName(), "");
  EXPECT_EQ(w.warnings.size(), 1u);
}

TEST(Animator, IntAndFloatConditions) {
  ControllerDescription d;
  d.parameters = {{.name = "mode", .type = ParameterType::Int},
                  {.name = "power", .type = ParameterType::Float}};
  d.states = {{.name = "a", .length = 1}, {.name = "b", .length = 1}};
  d.transitions = {
      {.from = "a",
       .to = "b",
       .conditions = {{"mode", ConditionMode::Equals, 2}, {"power", ConditionMode::Greater, 0.5f}}},
      {.from = "b", .to = "a", .conditions = {{"mode", ConditionMode::NotEqual, 2}}}};
  World w;
  Animator& a = w.Make(std::move(d));
  // "mode" matches, but "power" is still 0 and not above 0.5. The state stays "a" because
  // conditions are joined by and.
  a.SetInteger("mode", 2);
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "a");
  a.SetFloat("power", 0.75f);
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "b");
  a.SetInteger("mode", 1);
  w.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "a");
}

// `spoil` breaks one thing in a valid PopupFrame, and `message` is a part of the error text that
// fault must produce. `name` becomes part of the test's name, so it must be unique and free of
// spaces and punctuation.
struct BadCase {
  const char* name;
  std::function<void(ControllerDescription&)> spoil;
  const char* message;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadController : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadController, IsRefusedWithTheReason) {
  ControllerDescription d = PopupFrame();
  GetParam().spoil(d);
  try {
    // Only std::invalid_argument is caught, so an exception of another type fails the test too.
    Controller c(std::move(d));
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Animator, BadController,
    ::testing::Values(
        BadCase{"NoStates", [](auto& d) { d.states.clear(); }, "no states"},
        BadCase{"TwoStatesOfOneName", [](auto& d) { d.states[1].name = "opened"; },
                "two states named"},
        BadCase{"UnnamedParameter", [](auto& d) { d.parameters[0].name = ""; }, "without a name"},
        BadCase{"TwoParametersOfOneName", [](auto& d) { d.parameters.push_back(d.parameters[0]); },
                "two parameters"},
        BadCase{"NegativeLength", [](auto& d) { d.states[0].length = -1; }, "finite length"},
        BadCase{"EndlessLength",
                [](auto& d) { d.states[0].length = std::numeric_limits<double>::infinity(); },
                "finite length"},
        BadCase{"EventOutsideItsClip", [](auto& d) { d.states[1].events[0].time = 1.5f; },
                "outside its clip"},
        BadCase{"UnknownDefault", [](auto& d) { d.defaultState = "shut"; }, "default state"},
        BadCase{"UnknownTarget", [](auto& d) { d.transitions[0].to = "gone"; }, "no such state"},
        BadCase{"UnknownSource", [](auto& d) { d.transitions[0].from = "gone"; },
                "which is no state"},
        BadCase{"UnknownParameter",
                [](auto& d) { d.transitions[0].conditions[0].parameter = "shut"; },
                "which is no parameter"},
        BadCase{"ConditionOfTheWrongType",
                [](auto& d) { d.transitions[0].conditions[0].mode = ConditionMode::Greater; },
                "its type does not allow"},
        BadCase{"NeverTaken", [](auto& d) { d.transitions[1].hasExitTime = false; },
                "neither conditions nor an exit time"},
        BadCase{"SpeedFromABool", [](auto& d) { d.states[0].speedParameter = "open"; },
                "no float parameter"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace platform::animation
