/*
 * Pins down the order in which the engine calls component hooks, resumes coroutine tasks and
 * closes objects, along with its clocks, headless loop and log. Most tests step the loop by hand
 * while components and task guards write to a shared string journal, which is then compared entry
 * by entry. Take empties the journal at each check, so an expectation covers just what happened
 * since the last one. The journal has to be declared before the engine, because teardown still
 * runs hooks and task clean-ups that write to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"

namespace platform::engine {
namespace {

using ::testing::ElementsAre;

// Writes every hook it receives, prefixed by its label, to a shared journal.
class Recorder : public Component {
 public:
  // The journal is held by reference and must outlive the component.
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  // Runs inside Update, after the entry is noted, so whatever it triggers appears later in the
  // journal than that entry.
  std::function<void(Recorder&)> onUpdate;
  std::vector<std::string>& journal() { return journal_; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  // With an empty label the bare hook name is written, \"Update\"; with label \"a\" it becomes
  // \"a.Update\".
  void Note(const char* what) { journal_.push_back(label_.empty() ? what : label_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string label_;
};

// Returns the entries and leaves the journal empty. Calling it without using the result discards
// entries a test does not care about.
std::vector<std::string> Take(std::vector<std::string>& j) { return std::exchange(j, {}); }

TEST(EngineHooks, RunInOrderOverAnObjectsLife) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  o.AddComponent<Recorder>(j, "");
  // The object is active, so both hooks run inside AddComponent, whereas Start waits for the next
  // frame.
  EXPECT_THAT(Take(j), ElementsAre("Awake", "OnEnable"));

  m.loop.Step();
  EXPECT_THAT(Take(j), ElementsAre("Start", "Update", "LateUpdate"));
  m.loop.Step();
  EXPECT_THAT(Take(j), ElementsAre("Update", "LateUpdate"));

  o.SetActive(false);
  // This frame runs while the object is inactive and must add nothing to the journal. Start does
  // not run again after reactivation either, as the later checks show.
  m.loop.Step();
  o.SetActive(true);
  EXPECT_THAT(Take(j), ElementsAre("OnDisable", "OnEnable"));

  m.engine.SetApplicationFocus(false);
  m.engine.SetApplicationPaused(true);
  m.engine.DispatchQuit();
  m.engine.DispatchQuit();  // once only
  EXPECT_THAT(Take(j), ElementsAre("Unfocus", "Pause", "Quit"));

  o.Destroy();
  EXPECT_TRUE(Take(j).empty());  // deferred
  m.loop.Step();
  // The destroyed object gets no Update in the frame that closes it.
  EXPECT_THAT(Take(j), ElementsAre("OnDisable", "OnDestroy"));
  EXPECT_EQ(m.engine.RootCount(), 0u);
}

TEST(EngineHooks, AwakeWaitsForActivationAndStartForEnabling) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& parent = m.engine.CreateObject("p");
  parent.SetActive(false);
  GameObject& child = m.engine.CreateObject("c", &parent);
  auto& r = child.AddComponent<Recorder>(j, "");
  // Two separate obstacles are set up, an inactive parent and a disabled component, and then
  // lifted one at a time.
  r.SetEnabled(false);
  m.loop.Step();
  EXPECT_TRUE(Take(j).empty());

  parent.SetActive(true);
  EXPECT_THAT(Take(j), ElementsAre("Awake"));  // disabled: no OnEnable yet
  m.loop.Step();
  EXPECT_TRUE(Take(j).empty());  // no Start while disabled

  r.SetEnabled(true);
  m.loop.Step();
  // OnEnable comes from SetEnabled itself; the other three come from the step.
  EXPECT_THAT(Take(j), ElementsAre("OnEnable", "Start", "Update", "LateUpdate"));
}

TEST(EngineHooks, UpdatesFollowHierarchyAndSiblingOrder) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& a = m.engine.CreateObject("a");
  GameObject& b = m.engine.CreateObject("b");
  GameObject& a1 = m.engine.CreateObject("a1", &a);
  // Components are added in the order b, a1, a, which differs from the expected order, so the
  // result can come only from the tree.
  b.AddComponent<Recorder>(j, "b");
  a1.AddComponent<Recorder>(j, "a1");
  a.AddComponent<Recorder>(j, "a");
  b.SetAsFirstSibling();
  m.loop.Step();
  // Drops the first frame, whose entries include Start.
  Take(j);
  m.loop.Step();
  // Parents come before children, and the whole Update pass ends before the first LateUpdate.
  EXPECT_THAT(Take(j), ElementsAre("b.Update", "a.Update", "a1.Update", "b.LateUpdate", "a.LateUpdate",
                                   "a1.LateUpdate"));
}

// Types that override Update or LateUpdate in every way a subclass can: the
// frame may skip only the types that keep the empty ones.
class UpdateOnlyPrivate final : public Component {
 public:
  explicit UpdateOnlyPrivate(std::vector<std::string>& j) : j_(j) {}

 private:
  // A private override is still reached through the virtual call, so a check for overriding must
  // not depend on access.
  void Update() override { j_.push_back("private.Update"); }
  std::vector<std::string>& j_;
};
class LateOnly : public Component {
 public:
  explicit LateOnly(std::vector<std::string>& j) : j_(j) {}

 protected:
  void LateUpdate() override { j_.push_back(label + ".LateUpdate"); }
  std::vector<std::string>& j_;
  std::string label = "late";
};
// Inherits its LateUpdate from the class between.
class LateInherited final : public LateOnly {
 public:
  // Set in the body because the base class has already initialised label to \"late\" by then.
  explicit LateInherited(std::vector<std::string>& j) : LateOnly(j) { label = "inherited"; }
};
// Overrides nothing, so its presence must not show in any journal.
class Silent final : public Component {};

TEST(EngineHooks, EachOverriddenUpdateRunsInHierarchyOrderAndOnlyThose) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& a = m.engine.CreateObject("a");
  GameObject& a1 = m.engine.CreateObject("a1", &a);
  GameObject& b = m.engine.CreateObject("b");
  a.AddComponent<Silent>();
  a.AddComponent<LateInherited>(j);
  a1.AddComponent<UpdateOnlyPrivate>(j);
  a1.AddComponent<Recorder>(j, "a1");
  b.AddComponent<LateOnly>(j);
  b.AddComponent<Silent>();
  m.loop.Step();
  Take(j);
  m.loop.Step();
  // Object a contributes one late entry, a1 one of each kind and one more update, and b one late
  // entry. Within a1 the components run in the order they were added.
  EXPECT_THAT(Take(j), ElementsAre("private.Update", "a1.Update", "inherited.LateUpdate", "a1.LateUpdate",
                                   "late.LateUpdate"));

  // A silent component that joins, and one that leaves, change nothing else.
  a1.AddComponent<Silent>();
  // Destroying a component of a that has no hooks must leave LateInherited on the same object
  // running.
  a.GetComponent<Silent>()->Destroy();
  b.SetActive(false);
  m.loop.Step();
  EXPECT_THAT(Take(j), ElementsAre("private.Update", "a1.Update", "inherited.LateUpdate", "a1.LateUpdate"));
}

// A hook that sends a focus event in the middle of the update pass: both
// passes see every component (each pass walks its own list).
TEST(EngineHooks, AFocusEventSentFromAnUpdateLeavesTheUpdatePassWhole) {
  std::vector<std::string> j;
  ManualEngine m;
  auto& a = m.engine.CreateObject("a").AddComponent<Recorder>(j, "a");
  m.engine.CreateObject("b").AddComponent<Recorder>(j, "b");
  m.engine.CreateObject("c").AddComponent<Recorder>(j, "c");
  m.loop.Step();
  Take(j);
  // The event is delivered at once to all three components, in the middle of a's Update; b and c
  // must still get theirs afterwards.
  a.onUpdate = [&](Recorder&) { m.engine.SetApplicationFocus(false); };
  m.loop.Step();
  EXPECT_THAT(Take(j), ElementsAre("a.Update", "a.Unfocus", "b.Unfocus", "c.Unfocus", "b.Update",
                                   "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

// The list of live components is kept from frame to frame: whatever changes
// the tree between two frames, or during one, shows in the hooks called.
struct TreeChange {
  // Serves as the test name suffix as well, so it must be unique and made of letters and digits.
  const char* name;
  // Made between frames on a root "a" holding "a1" and a root "b".
  std::function<void(GameObject& a, GameObject& a1, GameObject& b, Recorder& ra1)> change;
  // Labels of the components expected to get an Update in the next frame, in order.
  std::vector<std::string> updates;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const TreeChange& c, std::ostream* os) { *os << c.name; }

class EngineLiveList : public ::testing::TestWithParam<TreeChange> {};

TEST_P(EngineLiveList, AChangeBetweenFramesShowsInTheNextOne) {
  std::vector<std::string> j;
  ManualEngine m;
  GameObject& a = m.engine.CreateObject("a");
  GameObject& a1 = m.engine.CreateObject("a1", &a);
  GameObject& b = m.engine.CreateObject("b");
  a.AddComponent<Recorder>(j, "a");
  auto& ra1 = a1.AddComponent<Recorder>(j, "a1");
  b.AddComponent<Recorder>(j, "b");
  for (int i = 0; i < 2; ++i) m.loop.Step();  // the list built and used again
  Take(j);
  GetParam().change(a, a1, b, ra1);
  // Discards the hooks that the change itself calls, such as OnDisable or Awake, so that just the
  // frame is judged.
  Take(j);
  m.loop.Step();
  std::vector<std::string> updates;
  for (const std::string& e : Take(j)) {
    // The suffix is seven characters long, so \"a1.Update\" gives \"a1\". \"a1.LateUpdate\" does
    // not match, because the character before its \"Update\" is an e and not a dot.
    if (e.ends_with(".Update")) updates.push_back(e.substr(0, e.size() - 7));
  }
  EXPECT_EQ(updates, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, EngineLiveList,
    ::testing::Values(
        TreeChange{"Reordered", [](GameObject&, GameObject&, GameObject& b, Recorder&) { b.SetAsFirstSibling(); },
                   {"b", "a", "a1"}},
        TreeChange{"Reparented", [](GameObject&, GameObject& a1, GameObject& b, Recorder&) { a1.SetParent(&b); },
                   {"a", "b", "a1"}},
        TreeChange{"Disabled", [](GameObject&, GameObject&, GameObject&, Recorder& ra1) { ra1.SetEnabled(false); },
                   {"a", "b"}},
        TreeChange{"ParentDeactivated", [](GameObject& a, GameObject&, GameObject&, Recorder&) { a.SetActive(false); },
                   {"b"}},
        TreeChange{"ComponentAdded",
                   [](GameObject& a, GameObject&, GameObject&, Recorder& ra1) {
                     // The journal is reached through ra1, since the lambda captures nothing.
                     a.AddComponent<Recorder>(ra1.journal(), "a+");
                   },
                   {"a", "a+", "a1", "b"}},
        TreeChange{"ObjectAdded",
                   [](GameObject& a, GameObject&, GameObject&, Recorder& ra1) {
                     a.GetEngine().CreateObject("a0", &a).AddComponent<Recorder>(ra1.journal(), "a0");
                     // The new child was appended behind a1 and so sits at index 1; moving it to
                     // the front makes the expected order a, a0, a1.
                     a.Child(1)->SetAsFirstSibling();
                   },
                   {"a", "a0", "a1", "b"}},
        TreeChange{"ParentDestroyed", [](GameObject& a, GameObject&, GameObject&, Recorder&) { a.Destroy(); },
                   {"b"}}),
    [](const ::testing::TestParamInfo<TreeChange>& c) { return std::string(c.param.name); });

// Within a frame: an object destroyed, or moved below a destroyed one, by an
// earlier Update gets no Update of its own in that frame.
TEST(EngineLiveList, AnAncestorDestroyedOrJoinedMidFrameStopsTheUpdatesBelow) {
  std::vector<std::string> j;
  ManualEngine m;
  GameObject& a = m.engine.CreateObject("a");
  GameObject& b = m.engine.CreateObject("b");
  GameObject& b1 = m.engine.CreateObject("b1", &b);
  GameObject& c = m.engine.CreateObject("c");
  auto& ra = a.AddComponent<Recorder>(j, "a");
  b1.AddComponent<Recorder>(j, "b1");
  c.AddComponent<Recorder>(j, "c");
  // After two frames the list is in use and Start is over, so the journal below holds nothing but
  // the effects of a's Update.
  for (int i = 0; i < 2; ++i) m.loop.Step();
  Take(j);
  ra.onUpdate = [&](Recorder&) {
    b.Destroy();
    // c is moved after b was already marked, so it must be treated as destroyed because of its new
    // parent.
    c.SetParent(&b);
  };
  m.loop.Step();
  // b has no component and leaves no entry. Its former child b1 closes before c, which joined
  // later.
  EXPECT_THAT(Take(j), ElementsAre("a.Update", "a.LateUpdate", "b1.OnDisable", "b1.OnDestroy", "c.OnDisable",
                                   "c.OnDestroy"));
}

TEST(EngineDestroy, IsDeferredHarmlessTwiceAndClosesParentsFirst) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& parent = m.engine.CreateObject("parent");
  GameObject& child = m.engine.CreateObject("child", &parent);
  auto& pr = parent.AddComponent<Recorder>(j, "parent");
  child.AddComponent<Recorder>(j, "child");
  m.loop.Step();
  Take(j);

  bool finishedStep = false;
  pr.onUpdate = [&](Recorder& self) {
    // The second call must not close the object twice; the journal below has a single OnDestroy
    // for it.
    self.Object().Destroy();
    self.Object().Destroy();
    // Still whole until the end of the frame.
    EXPECT_TRUE(self.Object().IsDestroyed());
    // The mark covers the whole subtree at once, although Destroy was called on the parent alone.
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_EQ(self.Object().FindChild("child"), &child);
    // Reached only if Destroy returned normally to the hook and left the component able to finish.
    finishedStep = true;
  };
  WeakRef<GameObject> weakChild(&child);
  m.loop.Step();
  EXPECT_TRUE(finishedStep);
  // The closing objects get no further hooks this frame, then close parent first.
  EXPECT_THAT(Take(j), ElementsAre("parent.Update", "parent.OnDisable", "parent.OnDestroy",
                                   "child.OnDisable", "child.OnDestroy"));
  // The weak reference turns null once the child has been closed, so it can be asked where a plain
  // pointer would dangle.
  EXPECT_EQ(weakChild.Get(), nullptr);
  EXPECT_EQ(m.engine.RootCount(), 0u);
}

TEST(EngineDestroy, ComponentAloneAndEngineTeardown) {
  std::vector<std::string> j;
  {
    ManualEngine m;
    GameObject& o = m.engine.CreateObject("o");
    auto& a = o.AddComponent<Recorder>(j, "a");
    o.AddComponent<Recorder>(j, "b");
    m.loop.Step();
    Take(j);
    a.Destroy();  // no further hooks once asked, then closed at the frame's end
    m.loop.Step();
    // Component a gets neither Update nor LateUpdate after Destroy, while b on the same object
    // carries on.
    EXPECT_THAT(Take(j), ElementsAre("b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(o.ComponentCount(), 1u);
  }
  // Leaving the scope destroys the engine, which closes what is left. Component a was closed
  // earlier and must not appear again.
  EXPECT_THAT(Take(j), ElementsAre("b.OnDisable", "b.OnDestroy"));
}

TEST(EngineDestroy, UnloadClosesTheSceneWhileItsOwnerLivesAndNotDuringAFrame) {
  std::vector<std::string> j;
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  auto& a = o.AddComponent<Recorder>(j, "a");
  // Unloading from a hook would free the object running it.
  a.onUpdate = [&m](Recorder&) { EXPECT_THROW(m.engine.Unload(), std::logic_error); };
  m.loop.Step();
  // Clears the hook that expects a throw before the scene is unloaded from outside a frame.
  a.onUpdate = {};
  Take(j);
  m.engine.Unload();
  // No step is needed here: Unload closes the objects before it returns, unlike Destroy.
  EXPECT_THAT(Take(j), ElementsAre("a.OnDisable", "a.OnDestroy"));
  EXPECT_EQ(m.engine.RootCount(), 0u);
  // The engine goes on afterwards and goes without closing anything twice.
  m.engine.CreateObject("later").AddComponent<Recorder>(j, "b");
  m.loop.Step();
  Take(j);
  m.engine.Unload();
  EXPECT_THAT(Take(j), ElementsAre("b.OnDisable", "b.OnDestroy"));
}

// Two distinct empty types, one attached and one never attached, so a lookup by type can be seen
// to hit and to miss.
struct Marker : Component {};
struct OtherMarker : Component {};

TEST(EngineObjects, HierarchyIdsAndLookups) {
  ManualEngine m;
  GameObject& root = m.engine.CreateObject("root");
  GameObject& a = m.engine.CreateObject("a", &root);
  GameObject& b = m.engine.CreateObject("b", &root);
  GameObject& deep = m.engine.CreateObject("deep", &b);
  auto& mk = deep.AddComponent<Marker>();

  EXPECT_NE(a.InstanceId(), b.InstanceId());
  // Components and objects draw on ids that must not collide with each other.
  EXPECT_NE(mk.InstanceId(), deep.InstanceId());
  EXPECT_EQ(root.FindChild("b/deep"), &deep);
  EXPECT_EQ(root.FindChild("b/nope"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &mk);
  EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(), nullptr);
  EXPECT_EQ(m.engine.FindComponent<Marker>(), &mk);

  b.SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), &b);
  // Moving b from index 1 to 0 pushes a from 0 to 1.
  EXPECT_EQ(a.SiblingIndex(), 1u);

  b.SetActive(false);
  // The object's own flag stays set; what counts for hooks and lookups is the flag combined with
  // those of its ancestors.
  EXPECT_FALSE(deep.ActiveInHierarchy());
  EXPECT_TRUE(deep.ActiveSelf());
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  // Passing true includes inactive objects, which the default leaves out.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &mk);
  EXPECT_EQ(m.engine.FindObject("deep"), nullptr);

  // deep lies below b, so this would make a cycle. The move must be refused and leave the tree as
  // it was.
  EXPECT_THROW(b.SetParent(&deep), std::invalid_argument);
  deep.SetParent(&a);
  // Active again without any call to SetActive: the new parent a is active, while b is still
  // inactive.
  EXPECT_TRUE(deep.ActiveInHierarchy());
  EXPECT_EQ(deep.Parent(), &a);
  EXPECT_EQ(b.ChildCount(), 0u);
  deep.SetParent(nullptr);
  // Without a parent the object becomes a root itself, next to \"root\".
  EXPECT_EQ(m.engine.RootCount(), 2u);
  EXPECT_EQ(m.engine.FindObject("deep"), &deep);
}

// --- tasks -----------------------------------------------------------------

struct Host : Component {
  using Component::SetStopTasksOnDisable;
};

// Counts destructions, standing in for a task's clean-up.
struct Guard {
  // Must outlive the coroutine frame holding the guard, as the destructor writes through it.
  std::vector<std::string>* journal;
  std::string name;
  ~Guard() { journal->push_back("~" + name); }
};

// Both references are kept in the coroutine frame and read after the wait, so the counter and the
// engine must outlive the task.
Task<> Sleep(double seconds, int64_t& resumedAtFrame, const Engine& e) {
  co_await WaitSeconds(seconds);
  resumedAtFrame = e.GetTime().FrameCount();
}

TEST(Tasks, WaitSecondsEndsOnTheRightFrame) {
  struct Case {
    double frameSeconds;
    // The first frame whose game time reaches 0.2 s. Frames of 0.03 s give 0.18 after six and 0.21
    // after seven. A 1/60 s frame rounds to 16,666,667 ns, and twelve make 200,000,004 ns, just
    // enough; rounded down it would take thirteen.
    int64_t expectedFrame;
  };
  // 0.2 s from game time 0; 1/60 s frames round to whole nanoseconds.
  for (const Case& c : {Case{0.05, 4}, Case{1.0 / 60, 12}, Case{0.03, 7}, Case{0.1, 2}, Case{0.5, 1}}) {
    ManualEngine m;
    auto& h = m.engine.CreateObject("h").AddComponent<Host>();
    int64_t at = -1;
    h.StartTask(Sleep(0.2, at, m.engine));
    // The loop stops when the task has resumed. The cap of 30 frames turns a wait that never ends
    // into a failed comparison, not a hang.
    for (int i = 0; i < 30 && at < 0; ++i) m.loop.Step(c.frameSeconds);
    EXPECT_EQ(at, c.expectedFrame) << "frame " << c.frameSeconds;
  }
}

TEST(Tasks, WaitSecondsCountsFromTheFrameItStarted) {
  ManualEngine m;
  auto& h = m.engine.CreateObject("h").AddComponent<Host>();
  m.loop.Frames(3, 0.05);
  int64_t at = -1;
  h.StartTask(Sleep(0.2, at, m.engine));  // game time 0.15
  m.loop.Frames(3, 0.05);
  // Game time is now 0.30 s and the wait ends at 0.15 + 0.2 = 0.35 s, which the seventh frame
  // reaches.
  EXPECT_EQ(at, -1);
  m.loop.Step(0.05);
  EXPECT_EQ(at, 7);
}

TEST(Tasks, FrameWaitsResumeBetweenUpdateAndLateUpdate) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(j, "");
  m.loop.Step();
  Take(j);
  auto task = [](std::vector<std::string>& jr) -> Task<> {
    jr.push_back("task begins");
    co_await NextFrame();
    jr.push_back("after NextFrame");
    co_await WaitForEndOfFrame();
    jr.push_back("after EndOfFrame");
    co_await WaitFrames(2);
    jr.push_back("after 2 frames");
  };
  r.StartTask(task(j));
  // StartTask runs the body at once up to its first wait, before any frame.
  EXPECT_THAT(Take(j), ElementsAre("task begins"));
  m.loop.Step();
  // Two waits end in one frame: NextFrame between the two passes, the end-of-frame wait after
  // LateUpdate.
  EXPECT_THAT(Take(j), ElementsAre("Update", "after NextFrame", "LateUpdate", "after EndOfFrame"));
  m.loop.Step();
  // WaitFrames(2) began at the end of the previous frame, so this one is the first of its two and
  // passes without an entry.
  EXPECT_THAT(Take(j), ElementsAre("Update", "LateUpdate"));
  m.loop.Step();
  EXPECT_THAT(Take(j), ElementsAre("Update", "after 2 frames", "LateUpdate"));
  EXPECT_EQ(r.RunningTaskCount(), 0u);
}

TEST(Tasks, WaitUntilChecksEachFrameAndNotWhenAlreadyTrue) {
  ManualEngine m;
  auto& h = m.engine.CreateObject("h").AddComponent<Host>();
  bool flag = false;
  int checks = 0;
  int stage = 0;
  // The coroutine reaches its captures through the closure object, so the lambda must be a named
  // variable that outlives the task; called as a temporary it would leave the body with dangling
  // captures.
  auto task = [&]() -> Task<> {
    co_await WaitUntil([&] {
      ++checks;
      return flag;
    });
    stage = 1;
    co_await WaitUntil([] { return true; });  // no frame spent
    stage = 2;
  };
  h.StartTask(task());
  m.loop.Frames(3);
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(checks, 4);  // once at the start, once per frame
  flag = true;
  m.loop.Step();
  // One step carries the task through both waits, since a condition that already holds does not
  // suspend it.
  EXPECT_EQ(stage, 2);
}

// name may refer to a temporary that dies with the calling statement. That works because StartTask
// runs the body at once and the guard copies the string before the first wait; nothing reads name
// after that.
Task<> Guarded(std::vector<std::string>& j, const std::string& name) {
  Guard g{&j, name};
  for (;;) co_await NextFrame();
}

Task<int> InnerGuarded(std::vector<std::string>& j) {
  Guard g{&j, "inner"};
  // Far longer than the tests run, so the task is still waiting here when it is stopped and the
  // lines after it are not reached.
  co_await WaitSeconds(100);
  co_return 1;
}

Task<> OuterGuarded(std::vector<std::string>& j) {
  Guard g{&j, "outer"};
  // While this waits, both frames are alive, the inner one nested in the outer.
  int v = co_await InnerGuarded(j);
  j.push_back("outer got " + std::to_string(v));
}

// Holds `id` in N slots of its own frame across every wait.
template <size_t N>
Task<> HoldsItsOwn(std::vector<int>& seen, int id) {
  // The array is used on both sides of a wait, so it lives in the coroutine frame and its size
  // sets the size of that frame.
  std::array<int, N> mine;
  mine.fill(id);
  for (;;) {
    co_await NextFrame();
    bool intact = true;
    for (int v : mine) intact = intact && v == id;
    // A negative entry reports that another task's frame overwrote this one.
    seen.push_back(intact ? id : -id);
  }
}

// Frames of ended tasks are used again: a new task never sees an old one's
// frame, nor a running one's, small frames or large.
TEST(Tasks, TasksStartedWhereOthersEndedKeepTheirOwnFrames) {
  std::vector<int> seen;
  ManualEngine m;
  auto& h = m.engine.CreateObject("h").AddComponent<Host>();
  std::vector<TaskHandle> running;
  // Ids start at 1 because 0 has no negative form and damage to it would go unseen.
  int next = 1;
  for (int round = 0; round < 4; ++round) {
    for (int k = 0; k < 3; ++k) {
      running.push_back(h.StartTask(HoldsItsOwn<4>(seen, next++)));
      running.push_back(h.StartTask(HoldsItsOwn<2000>(seen, next++)));
    }
    // Starting a task adds nothing to seen, as each body stops at its first wait; entries come
    // from the step below.
    seen.clear();
    m.loop.Step();
    size_t live = 0;
    for (const TaskHandle& t : running) live += t.IsRunning() ? 1 : 0;
    // Each live task reports once per frame: 6 in the first round, then 9, 12 and 15, as each
    // round adds six tasks and stops three.
    ASSERT_EQ(seen.size(), live);
    for (int v : seen) EXPECT_GT(v, 0);
    // Every other task ends; the next round starts new ones in their frames.
    for (size_t i = 0; i < running.size(); i += 2) running[i].Stop();
  }
  h.StopAllTasks();
  EXPECT_EQ(h.RunningTaskCount(), 0u);
}

TEST(Tasks, StoppingEndsTheTaskAndRunsItsCleanUpInnermostFirst) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  auto& h = m.engine.CreateObject("h").AddComponent<Host>();
  // The handle refers to the outer task alone; stopping it has to reach the inner task it is
  // waiting for.
  TaskHandle one = h.StartTask(OuterGuarded(j));
  TaskHandle two = h.StartTask(Guarded(j, "two"));
  m.loop.Step();
  EXPECT_TRUE(one.IsRunning());
  EXPECT_EQ(h.RunningTaskCount(), 2u);

  one.Stop();
  // The guards have run by the time Stop returns, with no frame in between. The \"outer got\" line
  // is absent, so the body was not resumed to clean up.
  EXPECT_THAT(Take(j), ElementsAre("~inner", "~outer"));
  EXPECT_FALSE(one.IsRunning());
  one.Stop();  // harmless

  TaskHandle three = h.StartTask(Guarded(j, "three"));
  h.StopAllTasks();
  // Tasks are ended in the order they were started.
  EXPECT_THAT(Take(j), ElementsAre("~two", "~three"));
  EXPECT_EQ(h.RunningTaskCount(), 0u);
  m.loop.Step();
  EXPECT_TRUE(j.empty());
}

TEST(Tasks, DestroyingTheHostEndsItsTasksAtTheEndOfTheFrame) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  auto& h = o.AddComponent<Host>();
  int steps = 0;
  auto counting = [&]() -> Task<> {
    Guard g{&j, "task"};
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  };
  h.StartTask(counting());
  m.loop.Step();
  // One step from StartTask itself and one from the frame.
  EXPECT_EQ(steps, 2);
  o.Destroy();
  // Destroy is deferred, so the task's guard has not run yet.
  EXPECT_TRUE(j.empty());
  m.loop.Step();
  EXPECT_EQ(steps, 2);  // not resumed once its host is closing
  EXPECT_THAT(Take(j), ElementsAre("~task"));
}

TEST(Tasks, ATaskThatDestroysItsHostFinishesItsStep) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  auto& h = o.AddComponent<Host>();
  auto selfDestroying = [&](GameObject& obj) -> Task<> {
    Guard g{&j, "task"};
    co_await NextFrame();
    // The object stays valid until the end of the frame, so the body may go on using its own
    // variables up to the next wait.
    obj.Destroy();
    j.push_back("step finished");
    co_await NextFrame();
    j.push_back("never");
  };
  h.StartTask(selfDestroying(o));
  m.loop.Step();
  // The frame that resumed the task also closes its host at its end, and the task with it, so
  // \"never\" is not written.
  EXPECT_THAT(Take(j), ElementsAre("step finished", "~task"));
  EXPECT_EQ(m.engine.RootCount(), 0u);
}

TEST(Tasks, ATaskStoppingItsOwnHostEndsAtItsNextWait) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  auto& h = m.engine.CreateObject("o").AddComponent<Host>();
  auto task = [&](TaskHost& host) -> Task<> {
    Guard g{&j, "task"};
    // The call comes from the very coroutine it stops. Destroying the frame here would pull it
    // from under the running body, so the end has to wait for the next suspension.
    host.StopAllTasks();
    j.push_back("still running");
    co_await NextFrame();
    j.push_back("never");
  };
  h.StartTask(task(h));
  // No step has run: all of this happens inside StartTask.
  EXPECT_THAT(Take(j), ElementsAre("still running", "~task"));
  EXPECT_EQ(h.RunningTaskCount(), 0u);
}

TEST(Tasks, DisablingEndsTasksOnlyWhenAskedDeactivatingAlways) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  // Two hosts on one object, differing just in the setting, so disabling can be compared with
  // deactivating.
  auto& keeps = o.AddComponent<Host>();
  auto& stops = o.AddComponent<Host>();
  stops.SetStopTasksOnDisable(true);
  keeps.StartTask(Guarded(j, "keeps"));
  stops.StartTask(Guarded(j, "stops"));
  keeps.SetEnabled(false);
  stops.SetEnabled(false);
  EXPECT_THAT(Take(j), ElementsAre("~stops"));
  // Without the setting a disabled host keeps its task waiting.
  EXPECT_EQ(keeps.RunningTaskCount(), 1u);
  // A disabled host that asked for it refuses new tasks; they never run.
  m.log.SetEcho(false);
  // The body never begins, so no guard is built and \"~refused\" does not turn up in the check
  // below.
  EXPECT_FALSE(stops.StartTask(Guarded(j, "refused")).IsRunning());
  EXPECT_EQ(stops.RunningTaskCount(), 0u);

  o.SetActive(false);
  EXPECT_THAT(Take(j), ElementsAre("~keeps"));
  // This host never asked for tasks to stop on disabling; being inactive is enough for it to
  // refuse.
  EXPECT_FALSE(keeps.StartTask(Guarded(j, "inactive")).IsRunning());
  EXPECT_TRUE(j.empty());
}

// The second type argument is the type of the values given to co_yield as progress; the first is
// the result.
Task<int, float> Download(std::vector<std::string>& j) {
  co_yield 0.25f;
  co_yield 0.5f;
  j.push_back("inner done");
  co_return 42;
}

Task<int, float> TwoDownloads(std::vector<std::string>& j) {
  // With no observer attached here, 0.25 and 0.5 pass through to whoever observes the calling
  // task.
  int a = co_await Download(j);  // progress handed on to our observer
  // An observer attached here receives the values itself, so they do not travel on to the outer
  // one.
  int b = co_await Download(j).OnProgress([&](const float& p) { j.push_back("own " + std::to_string(p)); });
  co_yield 1.0f;
  co_return a + b;
}

Task<int> Fails() {
  co_await NextFrame();
  // Thrown after a wait, so the exception has to cross from a later frame into the awaiting
  // coroutine.
  throw std::runtime_error("inner failure");
}

TEST(Tasks, NestedTasksHandOnProgressThenResult) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes
  ManualEngine m;
  auto& h = m.engine.CreateObject("o").AddComponent<Host>();
  std::vector<float> progress;
  int result = 0;
  auto top = [&]() -> Task<> {
    result = co_await TwoDownloads(j).OnProgress([&](const float& p) { progress.push_back(p); });
    // An inner task's exception reaches the awaiting task.
    try {
      co_await Fails();
    } catch (const std::runtime_error& e) {
      j.push_back(e.what());
    }
  };
  h.StartTask(top());
  EXPECT_THAT(progress, ElementsAre(0.25f));  // ran to its first yield at once
  m.loop.Frames(10);
  // 0.25 and 0.5 come from the first download and 1.0 from the task's own yield; the second
  // download's values went to its own observer.
  EXPECT_THAT(progress, ElementsAre(0.25f, 0.5f, 1.0f));
  // Both downloads return 42, and 42 + 42 = 84.
  EXPECT_EQ(result, 84);
  EXPECT_THAT(j, ElementsAre("inner done", "own 0.250000", "own 0.500000", "inner done", "inner failure"));
  EXPECT_EQ(h.RunningTaskCount(), 0u);
}

TEST(Tasks, FreeHostTasksOutliveObjectsThroughWeakRefs) {
  ManualEngine m;
  GameObject& o = m.engine.CreateObject("o");
  WeakRef<GameObject> weak(&o);
  std::vector<bool> seen;
  auto watch = [&]() -> Task<> {
    for (int i = 0; i < 3; ++i) {
      seen.push_back(weak.Get() != nullptr);
      co_await NextFrame();
    }
  };
  // This host belongs to the engine and not to an object, so destroying o does not stop the task.
  TaskHandle t = m.engine.FreeTasks().StartTask(watch());
  o.Destroy();  // gone at the end of the first frame
  m.loop.Frames(3);
  // First look inside StartTask, second in frame one before o is closed at its end, third in frame
  // two when it is gone.
  EXPECT_THAT(seen, ElementsAre(true, true, false));
  EXPECT_FALSE(t.IsRunning());
}

TEST(Tasks, AnEscapingExceptionIsLoggedAndEndsOnlyThatTask) {
  std::vector<std::string> j;
  ManualEngine m;
  std::vector<LogMessage> logged;
  m.log.SetEcho(false);
  m.log.AddHandler(&logged, [&](const LogMessage& msg) { logged.push_back(msg); });
  auto& h = m.engine.CreateObject("o").AddComponent<Host>();
  auto bad = [&]() -> Task<> {
    // The exception leaves through this guard, so \"~bad\" shows that the task was unwound.
    Guard g{&j, "bad"};
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  h.StartTask(bad());
  h.StartTask(Guarded(j, "good"));
  m.loop.Step();
  // The task \"good\" on the same host still waits, so its guard is silent.
  EXPECT_THAT(Take(j), ElementsAre("~bad"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].type, LogType::Exception);
  EXPECT_THAT(logged[0].text, ::testing::HasSubstr("boom"));
  EXPECT_EQ(h.RunningTaskCount(), 1u);
}

TEST(Tasks, AnExceptionFromAHookIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> j;
  ManualEngine m;
  m.log.SetEcho(false);
  std::vector<LogMessage> logged;
  m.log.AddHandler(&logged, [&](const LogMessage& msg) { logged.push_back(msg); });
  GameObject& o = m.engine.CreateObject("o");
  auto& bad = o.AddComponent<Recorder>(j, "bad");
  o.AddComponent<Recorder>(j, "next");
  // Thrown by the first of two components on one object, so the entry of the second shows that the
  // pass went on.
  bad.onUpdate = [](Recorder&) { throw std::runtime_error("hook failed"); };
  m.loop.Step();
  EXPECT_THAT(j, ::testing::Contains("next.Update"));
  ASSERT_EQ(logged.size(), 1u);
  // The log text names the hook as well as the exception's message.
  EXPECT_THAT(logged[0].text, ::testing::HasSubstr("Update failed: hook failed"));
}

// --- loops and clocks ------------------------------------------------------

class QuitAfter : public Component {
 public:
  QuitAfter(int frames, std::vector<double>& times) : frames_(frames), times_(times) {}
  // Public, so the test can read it after the loop has ended.
  bool quitSeen = false;

 protected:
  void Update() override {
    times_.push_back(GetEngine().GetTime().FrameTime());
    // The countdown reaches zero in the last wanted Update, so five frames mean five entries in
    // times_.
    if (--frames_ == 0) GetEngine().RequestQuit();
  }
  void OnApplicationQuit() override { quitSeen = true; }

 private:
  int frames_;
  std::vector<double>& times_;
};

TEST(HeadlessLoop, KeepsTheTargetFrameRateAndStopsOnQuit) {
  ManualClock clock;
  EngineLog log;
  // One clock fills both roles, so advancing it moves every time the engine reads.
  Engine engine(clock, clock, log);
  engine.GetTime().SetTargetFrameRate(20);
  std::vector<double> times;
  auto& q = engine.CreateObject("q").AddComponent<QuitAfter>(5, times);
  // Every frame takes 10 ms of work; the loop sleeps the rest of 50 ms.
  struct Work : Component {
    ManualClock* c;
    explicit Work(ManualClock* cl) : c(cl) {}
    void Update() override { c->Advance(std::chrono::milliseconds(10)); }
  };
  engine.CreateObject("w").AddComponent<Work>(&clock);
  std::vector<Nanos> sleeps;
  // Stands in for a real sleep: it notes the length and advances the clock, so the test takes no
  // real time and the figures are exact.
  HeadlessLoop loop(engine, clock, [&](Nanos d) {
    sleeps.push_back(d);
    clock.Advance(d);
  });
  EXPECT_EQ(loop.Run(), 5);
  EXPECT_TRUE(q.quitSeen);
  ASSERT_EQ(times.size(), 5u);
  // Starts at 1, leaving out the first frame, which has no earlier frame to measure from.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_DOUBLE_EQ(times[i], 0.05);
  for (Nanos s : sleeps) EXPECT_EQ(s, std::chrono::milliseconds(40));
  // Five frames of 10 ms work and 40 ms sleep make 250 ms.
  EXPECT_NEAR(engine.GetTime().RealTimeSinceStart(), 0.25, 1e-9);
}

TEST(Clocks, CivilTimeConversionsAndInjectedLocalZone) {
  EXPECT_EQ(CivilFromUnixMs(0), (CivilTime{1970, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(CivilFromUnixMs(951'782'400'123), (CivilTime{2000, 2, 29, 0, 0, 0, 123}));
  // One millisecond before the epoch must round down into the previous day; division that
  // truncates towards zero would give wrong fields.
  EXPECT_EQ(CivilFromUnixMs(-1), (CivilTime{1969, 12, 31, 23, 59, 59, 999}));
  // The round trip covers the epoch, a negative time, a leap day and the last millisecond of 2099.
  for (int64_t ms : {int64_t{0}, int64_t{-1}, int64_t{951'782'400'123}, int64_t{4'102'444'799'999}}) {
    EXPECT_EQ(UnixMsFromCivil(CivilFromUnixMs(ms)), ms);
  }
  // The zone offset is in seconds: 3600 turns 23:30 UTC on 1 March into 00:30 on 2 March, so the
  // date changes too.
  ManualClock c(UnixMsFromCivil({2024, 3, 1, 23, 30, 0, 0}), 3600);
  EXPECT_EQ(c.UtcNow().hour, 23);
  EXPECT_EQ(c.LocalNow(), (CivilTime{2024, 3, 2, 0, 30, 0, 0}));
  c.AdvanceSeconds(90);
  EXPECT_EQ(c.LocalNow().minute, 31);
  // 90 seconds after 00:30:00 is 00:31:30.
  EXPECT_EQ(c.LocalNow().second, 30);
}

TEST(EngineLogEvent, ReportsTextTraceAndTypeOncePerHandler) {
  EngineLog log;
  log.SetEcho(false);
  std::vector<LogMessage> got;
  // Its value is unused; its address identifies the handler for adding and removing.
  int key = 0;
  auto handler = [&](const LogMessage& m) { got.push_back(m); };
  log.AddHandler(&key, handler);
  log.AddHandler(&key, handler);  // registered once however often
  log.Info("hello");
  log.Warning("careful");
  log.Error("broken");
  log.Write(LogType::Exception, "thrown", "at somewhere");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].text, "hello");
  EXPECT_EQ(got[0].type, LogType::Log);
  EXPECT_TRUE(got[0].stackTrace.empty());
  EXPECT_EQ(got[1].type, LogType::Warning);
  EXPECT_EQ(got[2].type, LogType::Error);
  // An error arrives with a stack trace although the caller passed none, while a plain message has
  // an empty one.
  EXPECT_FALSE(got[2].stackTrace.empty());
  EXPECT_EQ(got[3].stackTrace, "at somewhere");

  // A handler that logs again does not loop.
  log.AddHandler(&key, [&](const LogMessage& m) {
    // Noted before logging again, so a message delivered back to the handler would leave a second
    // entry.
    got.push_back(m);
    log.Error("from handler: " + m.text);
  });
  got.clear();
  log.Info("x");
  ASSERT_EQ(got.size(), 1u);
  log.RemoveHandler(&key);
  log.Info("y");
  // Still one entry, so \"y\" did not reach the removed handler.
  EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace platform::engine
