#pragma once

// Pointer and key events. A window, a script or a test feeds pointer
// positions (screen pixels, y up) and keys; the event system hit-tests them
// against the UI in drawing order and sends the handler calls below to the
// first component up the hierarchy from the hit object that handles each.
//
// A press sends down (and marks the potential drag); moving past the drag
// threshold sends begin-drag, then drag on every move; the release sends up,
// then click when it lands on the object that took the press and no drag
// began, else drop on the object under it and end-drag. Enter and exit follow
// the object under the pointer; a touch leaves everything on release, the
// mouse (pointer id -1) keeps hovering.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

class UiSystem;

struct PointerEventData {
  int32_t pointerId = 0;
  Vector2 position;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  engine::GameObject* pointerEnter = nullptr;
  // The object that took the press (its down or click handler).
  engine::GameObject* pointerPress = nullptr;
  // The object hit by the press.
  engine::GameObject* rawPointerPress = nullptr;
  // The object whose drag handler follows this pointer.
  engine::GameObject* pointerDrag = nullptr;
  // The object under the pointer now.
  engine::GameObject* currentTarget = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int32_t clickCount = 0;
  double clickTime = 0;
  bool pressed = false;
  // A wheel's turn in notches: y > 0 away from the user (up), x > 0 right.
  Vector2 scrollDelta;
  // A handler may mark the event used. Only a wheel's turn looks at it: it
  // goes on up the hierarchy until a handler uses it.
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
// Focus: the selected object takes the keys.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

enum class Key : int32_t {
  Character,  // a typed character, given with the event
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Return,
  Escape,
  Tab,
  SelectAll,  // the whole text of the focused field
  Paste,      // text put in as typed, given with the event
};

struct KeyEventData {
  Key key = Key::Character;
  char32_t character = 0;
  bool down = true;
  // UTF-8, for Paste; valid during the call only.
  std::string_view text{};
};

// Every key pressed and released, whoever has the focus: for steering with
// the keyboard. Typed text is not among them.
using KeyListener = Event<const KeyEventData&>;

class IKeyHandler {
 public:
  virtual ~IKeyHandler() = default;
  virtual void OnKey(KeyEventData& e) = 0;
};

class EventSystem {
 public:
  static constexpr int32_t kMousePointer = -1;

  explicit EventSystem(UiSystem& system) : system_(system) {}

  // Pixels a pressed pointer must move before a drag begins (10 by default).
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float px) { dragThreshold_ = px; }

  void PointerDown(int32_t pointerId, Vector2 position);
  void PointerMove(int32_t pointerId, Vector2 position);
  void PointerUp(int32_t pointerId, Vector2 position);
  // Down and up at one point.
  void Tap(Vector2 position, int32_t pointerId = 0);
  // A wheel turned over `position`: to the scroll handlers up from the hit
  // object, the first that uses it keeps it.
  void Scroll(int32_t pointerId, Vector2 position, Vector2 notches);
  // Forgets every pointer (a lost focus): drags end, entered objects exit.
  void CancelAll();
  const PointerEventData* Pointer(int32_t pointerId) const;

  // A key to the selected object; the key listeners hear it too, except a
  // press while the selected object takes keys (typing into a field does
  // not steer). Releases always reach them, so no key stays held.
  void KeyDown(Key key, char32_t character = 0);
  void KeyUp(Key key, char32_t character = 0);
  // A key whose text comes separately (a window's letter keys, whose
  // characters arrive as typed text): the key listeners alone hear it, by the
  // same rule.
  void KeyStroke(Key key, char32_t character, bool down);
  // Each character of UTF-8 text as a key press, to the selected object only.
  void Type(std::string_view utf8);
  // Text pasted at once (newlines and all), to the selected object only.
  void Paste(std::string_view utf8);
  KeyListener& KeyListeners() { return keyListeners_; }
  // Whether the selected object takes keys.
  bool KeysFocused() const;

  engine::GameObject* Selected() const { return selected_.Get(); }
  // Deselects the previous object, then selects this one (nullptr clears).
  void SetSelected(engine::GameObject* o);

  // The first object at or above `o` with a component of handler kind H.
  template <class H>
  static engine::GameObject* HandlerFor(engine::GameObject* o) {
    for (; o != nullptr; o = o->Parent()) {
      if (o->ActiveInHierarchy() && FirstHandler<H>(*o) != nullptr) return o;
    }
    return nullptr;
  }
  template <class H>
  static H* FirstHandler(const engine::GameObject& o) {
    for (H* h : o.GetComponents<H>()) {
      auto* c = dynamic_cast<engine::Component*>(h);
      if (c == nullptr || c->IsActiveAndEnabled()) return h;
    }
    return nullptr;
  }
  // Calls `f` on every enabled handler of kind H on `o`; false when none.
  template <class H, class F>
  bool Execute(engine::GameObject* o, F&& f);

 private:
  void ReportError(const char* what) noexcept;
  double Now() const;
  void Hear(const KeyEventData& e);
  void TypeKey(Key key, char32_t character = 0);

  // Objects may go between events: the state holds weak handles and the
  // event's pointers are refreshed from them before each use.
  struct PointerState {
    PointerEventData data;
    engine::WeakRef<engine::GameObject> enter, press, rawPress, drag;
    // The object the previous press went to, for multi-clicks.
    engine::WeakRef<engine::GameObject> lastPress;
    std::vector<engine::WeakRef<engine::GameObject>> hovered;
  };
  PointerState& State(int32_t pointerId, Vector2 position);
  void Refresh(PointerState& s);
  void Store(PointerState& s);
  void UpdateHover(PointerState& s, engine::GameObject* target);
  void ProcessDrag(PointerState& s);

  UiSystem& system_;
  float dragThreshold_ = 10;
  std::unordered_map<int32_t, PointerState> pointers_;
  engine::WeakRef<engine::GameObject> selected_;
  KeyListener keyListeners_;
};

template <class H, class F>
bool EventSystem::Execute(engine::GameObject* o, F&& f) {
  if (o == nullptr || !o->ActiveInHierarchy()) return false;
  bool any = false;
  for (H* h : o->GetComponents<H>()) {
    auto* c = dynamic_cast<engine::Component*>(h);
    if (c != nullptr && !c->IsActiveAndEnabled()) continue;
    any = true;
    try {
      f(*h);
    } catch (...) {
      ReportError("UI event handler");
    }
  }
  return any;
}

}  // namespace platform::ui
