/*
 * Sends pointer and key input to small scenes and checks which handlers are called, and in what
 * order. Handler components append a line to a log owned by the test, and comparing the whole log
 * also catches calls that should not have happened. Objects placed at (0, 0) have their centre at
 * (640, 360) on screen, which is why most gestures start there. Gestures go either straight to the
 * event system, one call per step, or through the driver's Tap and Drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiScene;

// Writes every call it receives to a shared log as "<object> <event>".
class Recorder final : public engine::Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IDropHandler {
 public:
  // The log is held by reference, so several recorders in one test share a list whose order is the
  // order of the calls across all objects.
  explicit Recorder(std::vector<std::string>& log, bool drags = true) : log_(log), drags_(drags) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  // Any click count above one is written as "x2", so a third quick click would look the same as
  // the second.
  void OnPointerClick(PointerEventData& e) override { Log("click" + std::string(e.clickCount > 1 ? "x2" : "")); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData&) override {
    // The flag only silences the "drag" lines. The object still implements the drag interfaces, so
    // its drags begin and end as usual and are logged.
    if (drags_) Log("drag");
  }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  void OnDrop(PointerEventData& e) override {
    Log("drop from " + (e.pointerDrag != nullptr ? e.pointerDrag->Name() : std::string("?")));
  }

 private:
  void Log(const std::string& what) { log_.push_back(Object().Name() + " " + what); }
  std::vector<std::string>& log_;
  bool drags_;
};

struct DragCase {
  const char* name;
  Vector2 to;  // from the centre of A at (640, 360)
  std::vector<std::string> want;
};

TEST(EventSystem, ADragPastTheThresholdSendsBeginDragAndEndAShorterOneAClick) {
  // The press is at (640, 360) in each case. Moving to (646, 368) is 6 and 8 pixels along the
  // axes, a length of 10, and starts a drag although neither axis alone reaches the 9 pixels that
  // still make a click. A spans x 590 to 690, so 670 is still on A, while 740 is the centre of B.
  const DragCase cases[] = {
      {"no move", {640, 360}, {"A enter", "A down", "A up", "A click", "A exit"}},
      {"9 pixels", {649, 360}, {"A enter", "A down", "A up", "A click", "A exit"}},
      // A drag ends with a drop on whatever is under the pointer, the
      // dragged object included.
      {"10 pixels", {646, 368},
       {"A enter", "A down", "A begin", "A drag", "A up", "A drop from A", "A end", "A exit"}},
      {"30 pixels", {670, 360},
       {"A enter", "A down", "A begin", "A drag", "A up", "A drop from A", "A end", "A exit"}},
      // The hover moves before the drag does.
      {"onto B", {740, 360},
       {"A enter", "A down", "A exit", "B enter", "A begin", "A drag", "A up", "B drop from A", "A end", "B exit"}},
  };
  for (const DragCase& c : cases) {
    // A new scene for each case keeps hover, press and click state from carrying over.
    UiScene s;
    std::vector<std::string> log;
    s.AddImage("A", nullptr, {0, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
    s.AddImage("B", nullptr, {100, 0}, {100, 100}).Object().AddComponent<Recorder>(log, false);
    EventSystem& ev = s.ui.Events();
    ev.PointerDown(0, {640, 360});
    ev.PointerMove(0, c.to);
    // Pointer 0 does not go on hovering once it is released, so each log ends with an exit.
    ev.PointerUp(0, c.to);
    EXPECT_EQ(log, c.want) << c.name;
  }
}

TEST(EventSystem, TheDragThresholdIsSettable) {
  UiScene s;
  std::vector<std::string> log;
  s.AddImage("A", nullptr, {0, 0}, {100, 100}).Object().AddComponent<Recorder>(log, false);
  // The 30 pixel move below is a drag in the table above; under a threshold of 40 it stays a
  // click.
  s.ui.Events().SetDragThreshold(40);
  s.driver.Drag({640, 360}, {670, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "A up", "A click", "A exit"}));
}

TEST(EventSystem, AReleaseAwayFromThePressedObjectIsNoClick) {
  UiScene s;
  std::vector<std::string> log;
  // Neither handles drags, so moving away only changes the hover.
  struct Presser final : engine::Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    explicit Presser(std::vector<std::string>& l) : log(l) {}
    void OnPointerDown(PointerEventData&) override { log.push_back(Object().Name() + " down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back(Object().Name() + " up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back(Object().Name() + " click"); }
    std::vector<std::string>& log;
  };
  s.AddImage("A", nullptr, {0, 0}, {100, 100}).Object().AddComponent<Presser>(log);
  s.AddImage("B", nullptr, {200, 0}, {100, 100}).Object().AddComponent<Presser>(log);
  EventSystem& ev = s.ui.Events();
  ev.PointerDown(0, {640, 360});
  ev.PointerMove(0, {840, 360});
  ev.PointerUp(0, {840, 360});
  // The up goes to A, which took the press, even though the pointer is over B by then. B gets
  // nothing: it was not pressed, and a click needs press and release on the same object.
  EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up"}));
}

TEST(EventSystem, HandlersAreFoundUpTheHierarchyFromTheHit) {
  UiScene s;
  std::vector<std::string> log;
  RectTransform& card = s.Add("Card", nullptr, {0, 0}, {200, 200});
  card.Object().AddComponent<Recorder>(log, false);
  // The tap hits Icon, which has no handlers, so the events go to its parent, Card.
  Image& icon = s.AddImage("Icon", &card.Object(), {0, 0}, {50, 50});
  s.driver.Tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Card enter", "Card down", "Card up", "Card click", "Card exit"}));
  log.clear();
  icon.SetRaycastTarget(false);
  s.driver.Tap({640, 360});
  EXPECT_TRUE(log.empty()) << "the card has no graphic of its own to be hit";
}

TEST(EventSystem, TheMouseHoversAndLeavesThroughTheCommonParent) {
  UiScene s;
  std::vector<std::string> log;
  RectTransform& row = s.Add("Row", nullptr, {0, 0}, {400, 100});
  row.Object().AddComponent<Recorder>(log);
  s.AddImage("Left", &row.Object(), {-100, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
  s.AddImage("Right", &row.Object(), {100, 0}, {100, 100}).Object().AddComponent<Recorder>(log);
  EventSystem& ev = s.ui.Events();
  ev.PointerMove(EventSystem::kMousePointer, {540, 360});
  // This jumps straight from Left to Right. Row is a parent of both, so it is neither left nor
  // entered again. On the way in the parent is told first, on the way out the child is.
  ev.PointerMove(EventSystem::kMousePointer, {740, 360});
  ev.PointerMove(EventSystem::kMousePointer, {100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"Row enter", "Left enter", "Left exit", "Right enter", "Right exit",
                                           "Row exit"}));
}

TEST(EventSystem, AHoveredObjectMovedToAnotherParentLeavesAndEntersOnce) {
  UiScene s;
  std::vector<std::string> log;
  RectTransform& area = s.Add("Area", nullptr, {0, 0}, {300, 300});
  area.Object().AddComponent<Recorder>(log, false);
  // Back fills the area, so the pointer still hits something inside Area once the card is out of
  // the hit tests. Without it Area would be left on the first move.
  s.AddImage("Back", &area.Object(), {0, 0}, {300, 300}).SetRaycastTarget(true);
  Image& card = s.AddImage("Card", &area.Object(), {0, 0}, {100, 100});
  card.Object().AddComponent<Recorder>(log, false);
  EventSystem& ev = s.ui.Events();
  ev.PointerDown(0, {640, 360});
  // Lifted out of the area and out of the hit tests, as a dragged card is.
  card.Object().SetParent(&s.canvas.Object());
  card.SetRaycastTarget(false);
  // Ten pixels from the press is enough to begin the drag. The hover is settled first: Card is
  // left, but Area stays entered because Back is under the pointer.
  ev.PointerMove(0, {650, 360});
  ev.PointerMove(0, {1200, 700});
  EXPECT_EQ(log, (std::vector<std::string>{"Area enter", "Card enter", "Card down", "Card exit", "Card begin",
                                           "Area exit"}));
}

TEST(EventSystem, TwoQuickTapsCountAsADoubleClick) {
  UiScene s;
  std::vector<std::string> log;
  s.AddImage("A", nullptr, {0, 0}, {100, 100}).Object().AddComponent<Recorder>(log, false);
  s.driver.Tap({640, 360});
  // A gap of 0.1 makes the second tap a double click; the gap of 1.0 further down starts the count
  // again at one.
  s.m.loop.Step(0.1);
  s.driver.Tap({640, 360});
  s.m.loop.Step(1.0);
  s.driver.Tap({640, 360});
  std::vector<std::string> clicks;
  for (const std::string& l : log) {
    if (l.find("click") != std::string::npos) clicks.push_back(l);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"A click", "A clickx2", "A click"}));
}

TEST(EventSystem, ObjectsDestroyedDuringAGestureAreForgotten) {
  UiScene s;
  std::vector<std::string> log;
  Image& a = s.AddImage("A", nullptr, {0, 0}, {100, 100});
  a.Object().AddComponent<Recorder>(log);
  EventSystem& ev = s.ui.Events();
  ev.PointerDown(0, {640, 360});
  ev.PointerMove(0, {680, 360});
  a.Object().Destroy();
  s.m.loop.Step();
  ev.PointerMove(0, {700, 360});
  ev.PointerUp(0, {700, 360});
  // Nothing is logged after the destruction: no further drag, and no up, end or exit. The
  // pointer's record is still there, but no longer pressed.
  EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "A begin", "A drag"}));
  EXPECT_FALSE(ev.Pointer(0)->pressed);
}

TEST(EventSystem, CancelAllEndsDragsAndLeavesHoveredObjects) {
  UiScene s;
  std::vector<std::string> log;
  s.AddImage("A", nullptr, {0, 0}, {100, 100}).Object().AddComponent<Recorder>(log, false);
  EventSystem& ev = s.ui.Events();
  ev.PointerDown(3, {640, 360});
  ev.PointerMove(3, {680, 360});
  // Cancelling sends end, up and exit, with no drop and no click, and in another order than a
  // release, where up comes before end. The later PointerUp finds no gesture left and adds
  // nothing.
  ev.CancelAll();
  ev.PointerUp(3, {680, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "A begin", "A end", "A up", "A exit"}));
}

TEST(EventSystem, AHandlerThatThrowsIsLoggedAndTheGestureGoesOn) {
  UiScene s;
  struct Thrower final : engine::Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  std::vector<std::string> log;
  Image& a = s.AddImage("A", nullptr, {0, 0}, {100, 100});
  a.Object().AddComponent<Thrower>();
  // Both components sit on one object and handle the same press, so "A down" in the log shows that
  // the exception did not keep the event from the other handler.
  a.Object().AddComponent<Recorder>(log, false);
  s.driver.Tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "A up", "A click", "A exit"}));
}

// Takes keys while selected, as an input field does.
class KeyLog final : public engine::Component, public IKeyHandler {
 public:
  // Presses and releases are stored alike, so a key that is only released while the object is
  // selected appears here too.
  void OnKey(KeyEventData& e) override { keys.push_back(e.key); }
  std::vector<Key> keys;
};

TEST(EventSystem, KeyListenersHearKeysButNotTypingIntoAFocusedObject) {
  UiScene s;
  EventSystem& ev = s.ui.Events();
  std::vector<std::string> heard;
  // Characters are written as a single byte, which is enough for the ASCII letters used here;
  // other keys are written as their enum number.
  const int id = ev.KeyListeners().AddListener([&](const KeyEventData& e) {
    heard.push_back(std::string(e.down ? "down " : "up ") +
                    (e.key == Key::Character ? std::string(1, static_cast<char>(e.character))
                                             : std::to_string(static_cast<int>(e.key))));
  });
  const std::string up = std::to_string(static_cast<int>(Key::Up));
  const std::string down = std::to_string(static_cast<int>(Key::Down));
  ev.KeyDown(Key::Up);
  ev.KeyStroke(Key::Character, U'w', true);
  ev.KeyStroke(Key::Character, U'w', false);
  ev.KeyUp(Key::Up);
  // Typed text is for the focused object only.
  ev.Type("hi");
  EXPECT_EQ(heard, (std::vector<std::string>{"down " + up, "down w", "up w", "up " + up}));

  heard.clear();
  KeyLog& field = s.AddImage("Field", nullptr, {0, 0}, {100, 40}).Object().AddComponent<KeyLog>();
  // Down is pressed before anything is selected and released while the field has the focus, so the
  // listener hears both halves.
  ev.KeyDown(Key::Down);
  ev.SetSelected(&field.Object());
  ev.KeyDown(Key::Up);
  ev.KeyStroke(Key::Character, U'a', true);
  ev.Type("a");
  // Releases are heard whatever has the focus, so nothing stays held.
  ev.KeyUp(Key::Down);
  EXPECT_EQ(heard, (std::vector<std::string>{"down " + down, "up " + down}));
  // The stroke and the typing of "a" together leave a single Character entry. Down is there
  // because of its release.
  EXPECT_EQ(field.keys, (std::vector<Key>{Key::Up, Key::Character, Key::Down}));

  ev.KeyListeners().RemoveListener(id);
  // The selection is cleared as well, so the silence that follows comes from the removed listener
  // and not from the focus.
  ev.SetSelected(nullptr);
  ev.KeyDown(Key::Left);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace platform::ui
