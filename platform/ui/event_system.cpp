/*
 * Turns pointer, scroll and key input into calls on the handlers of scene objects. Pointer state
 * is kept per pointer id: an event starts with State, works on the raw object pointers in its data
 * and ends with Store, which keeps them as handles for the next event. A press picks the objects
 * to be pressed and dragged, moves update hover and drag, and the release decides between click
 * and drop before clearing the press. Keys go to the selected object, to the key listeners or to
 * both, depending on the entry point.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace platform::ui {

using engine::GameObject;

namespace {
// Presses of one object closer together than this count as a multi-click.
constexpr double kMultiClickSeconds = 0.3;
}  // namespace

void EventSystem::ReportError(const char* what) noexcept {
  engine::detail::ReportHookError(system_.GetEngine(), what);
}

double EventSystem::Now() const { return system_.GetEngine().GetTime().RealTimeSinceStart(); }

// A new pointer takes the given position first, so its first delta is zero. After that delta is
// the step since the last event: from (10,10) to (14,13) it is (4,3).
EventSystem::PointerState& EventSystem::State(int32_t pointerId, Vector2 position) {
  auto [it, fresh] = pointers_.try_emplace(pointerId);
  PointerState& s = it->second;
  if (fresh) {
    s.data.pointerId = pointerId;
    s.data.position = position;
  }
  s.data.delta = position - s.data.position;
  s.data.position = position;
  s.data.used = false;
  Refresh(s);
  return s;
}

// Resolves the handles again before handlers run, since an object may have gone since the last
// event; its pointer then reads null here.
void EventSystem::Refresh(PointerState& s) {
  s.data.pointerEnter = s.enter.Get();
  s.data.pointerPress = s.press.Get();
  s.data.rawPointerPress = s.rawPress.Get();
  s.data.pointerDrag = s.drag.Get();
}

void EventSystem::Store(PointerState& s) {
  s.enter = s.data.pointerEnter;
  s.press = s.data.pointerPress;
  s.rawPress = s.data.rawPointerPress;
  s.drag = s.data.pointerDrag;
}

// Null for an id with no entry, as after CancelAll. The object pointers in the result date from
// the last event and are not resolved again here.
const PointerEventData* EventSystem::Pointer(int32_t pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Keeps s.hovered as the target and its ancestors, outermost first, and tells only the difference.
// Moving from button A to button B in one panel, A exits and B enters, while the panel hears
// nothing. pointerEnter keeps its previous value until the handlers have run.
void EventSystem::UpdateHover(PointerState& s, GameObject* target) {
  PointerEventData& e = s.data;
  if (target == nullptr || e.pointerEnter == nullptr) {
    // The list is taken out before handlers run, and walked backwards so that children exit before
    // their parents.
    std::vector<engine::WeakRef<GameObject>> hovered = std::move(s.hovered);
    s.hovered.clear();
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
      Execute<IPointerExitHandler>(it->Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    e.pointerEnter = nullptr;
    if (target == nullptr) return;
  }
  if (e.pointerEnter == target) return;
  // Against what is hovered rather than the old target's parents now: a
  // hovered object may have moved to another parent since.
  std::vector<GameObject*> chain;
  for (GameObject* t = target; t != nullptr; t = t->Parent()) chain.push_back(t);
  const auto inChain = [&chain](const GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  std::vector<GameObject*> leaving;
  for (auto it = s.hovered.rbegin(); it != s.hovered.rend(); ++it) {
    if (GameObject* o = it->Get(); o != nullptr && !inChain(o)) leaving.push_back(o);
  }
  // Trimmed before the exit calls, so the list no longer holds the leaving objects while their
  // handlers run.
  std::erase_if(s.hovered, [&inChain](const auto& w) { return w.Get() == nullptr || !inChain(w.Get()); });
  for (GameObject* o : leaving) Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  const auto hovered = [&s](const GameObject* o) {
    return std::any_of(s.hovered.begin(), s.hovered.end(), [o](const auto& w) { return w.Get() == o; });
  };
  std::vector<GameObject*> entering;
  for (GameObject* t : chain) {
    if (!hovered(t)) entering.push_back(t);
  }
  // Outermost first, as the hovered list keeps them.
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    s.hovered.emplace_back(*it);
    Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
  e.pointerEnter = target;
}

void EventSystem::PointerDown(int32_t pointerId, Vector2 position) {
  PointerState& s = State(pointerId, position);
  PointerEventData& e = s.data;
  GameObject* target = system_.Raycast(position);
  e.currentTarget = target;
  UpdateHover(s, target);
  e.pressed = true;
  e.eligibleForClick = true;
  e.delta = {};
  e.pressPosition = position;
  e.dragging = false;
  e.useDragThreshold = true;

  // Pressing anything but the selected object drops the focus.
  if (GameObject* sel = Selected(); sel != nullptr && HandlerFor<ISelectHandler>(target) != sel) SetSelected(nullptr);

  // Without a down handler the click handler is recorded as pressed, though nothing is called on
  // it yet, so the release can still click it.
  GameObject* pressed = HandlerFor<IPointerDownHandler>(target);
  if (pressed != nullptr) {
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  } else {
    pressed = HandlerFor<IPointerClickHandler>(target);
  }
  const double now = Now();
  // The gap is measured from the previous press, not the first of the series. Presses of one
  // object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as 0.2 is below the limit and 0.4 is not.
  e.clickCount = pressed != nullptr && pressed == s.lastPress.Get() && now - e.clickTime < kMultiClickSeconds
                     ? e.clickCount + 1
                     : 1;
  e.clickTime = now;
  s.lastPress = pressed;
  e.pointerPress = pressed;
  e.rawPointerPress = target;
  // Looked up apart from the pressed object, so the two may differ, as with a button inside a
  // draggable list.
  e.pointerDrag = HandlerFor<IDragHandler>(target);
  if (e.pointerDrag != nullptr) {
    Execute<IInitializePotentialDragHandler>(
        e.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
  Store(s);
}

void EventSystem::Scroll(int32_t pointerId, Vector2 position, Vector2 notches) {
  PointerState& s = State(pointerId, position);
  PointerEventData& e = s.data;
  GameObject* target = system_.Raycast(position);
  e.currentTarget = target;
  UpdateHover(s, target);
  e.scrollDelta = notches;
  // Cleared again because the hover handlers above received the same event data.
  e.used = false;
  engine::WeakRef<GameObject> next(HandlerFor<IScrollHandler>(target));
  while (GameObject* o = next.Get()) {
    Execute<IScrollHandler>(o, [&](IScrollHandler& h) { h.OnScroll(e); });
    if (e.used) break;
    // The handler may have destroyed its own object: start from a live one.
    GameObject* up = next.Get() != nullptr ? next.Get()->Parent() : nullptr;
    next = HandlerFor<IScrollHandler>(up);
  }
  e.scrollDelta = {};
  Store(s);
}

void EventSystem::ProcessDrag(PointerState& s) {
  PointerEventData& e = s.data;
  if (!e.pressed || e.pointerDrag == nullptr) return;
  if (!e.dragging) {
    // Squared lengths, measured from the press point, so slow movement adds up. With a threshold
    // of 10, a move of (6,7) gives 85 and waits; (6,8) gives 100 and starts the drag.
    const float moved = (e.position - e.pressPosition).SqrMagnitude();
    if (e.useDragThreshold && moved < dragThreshold_ * dragThreshold_) return;
    Execute<IBeginDragHandler>(e.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    // A drag is no click, whoever handles it.
    e.eligibleForClick = false;
    // A separate pressed object gets its up call now and is forgotten, so the release does not
    // send it a second one. When one object is both, it stays pressed until the release.
    if (e.pointerPress != e.pointerDrag && e.pointerPress != nullptr) {
      Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
    }
  }
  Execute<IDragHandler>(e.pointerDrag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerMove(int32_t pointerId, Vector2 position) {
  if (pointerId != kMousePointer) {
    // A finger that is not down is nowhere.
    const auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.data.pressed) return;
  }
  PointerState& s = State(pointerId, position);
  PointerEventData& e = s.data;
  GameObject* target = system_.Raycast(position);
  e.currentTarget = target;
  UpdateHover(s, target);
  ProcessDrag(s);
  Store(s);
}

void EventSystem::PointerUp(int32_t pointerId, Vector2 position) {
  if (pointers_.find(pointerId) == pointers_.end()) return;
  PointerState& s = State(pointerId, position);
  PointerEventData& e = s.data;
  if (!e.pressed) return;
  GameObject* target = system_.Raycast(position);
  e.currentTarget = target;
  // Movement that arrives with the release still counts as drag, and may start one, which rules
  // out the click below.
  if (e.delta.x != 0 || e.delta.y != 0) ProcessDrag(s);

  Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickHandler = HandlerFor<IPointerClickHandler>(target);
  // A click needs the release to find the same object the press recorded; sliding off before
  // release gives only the up call. Drop is tried only when there is no click, and comes before
  // the end of the drag.
  if (e.pointerPress != nullptr && e.pointerPress == clickHandler && e.eligibleForClick) {
    Execute<IPointerClickHandler>(e.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (e.pointerDrag != nullptr && e.dragging) {
    if (GameObject* drop = HandlerFor<IDropHandler>(target)) {
      Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(e); });
    }
  }
  if (e.pointerDrag != nullptr && e.dragging) {
    Execute<IEndDragHandler>(e.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
  e.pressed = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.dragging = false;
  if (pointerId == kMousePointer) {
    UpdateHover(s, target);
    Store(s);
    return;
  }
  // A finger leaves everything it was over when it lifts.
  UpdateHover(s, nullptr);
  // The click count and time outlive the reset, so a second tap of the same finger can count as a
  // double click.
  const int32_t clicks = e.clickCount;
  const double clickTime = e.clickTime;
  // Stores the cleared pointers before the data is reset; otherwise the next Refresh would bring
  // the old objects back.
  Store(s);
  s.data = {};
  s.data.pointerId = pointerId;
  s.data.position = position;
  s.data.clickCount = clicks;
  s.data.clickTime = clickTime;
}

void EventSystem::Tap(Vector2 position, int32_t pointerId) {
  PointerDown(pointerId, position);
  PointerUp(pointerId, position);
}

// Ends drags, presses and hovers without any click or drop. Dropping the entries also forgets
// click counts, so the next press counts 1.
void EventSystem::CancelAll() {
  for (auto& [id, s] : pointers_) {
    Refresh(s);
    PointerEventData& e = s.data;
    if (e.pointerDrag != nullptr && e.dragging) {
      Execute<IEndDragHandler>(e.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    if (e.pointerPress != nullptr) {
      Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    e.pressed = false;
    UpdateHover(s, nullptr);
  }
  pointers_.clear();
}

void EventSystem::SetSelected(GameObject* o) {
  GameObject* old = Selected();
  if (old == o) return;
  // Set before the handlers run, so OnDeselect already sees the new selection. If it selects
  // something else, the check below keeps OnSelect from reaching an object that has lost the
  // focus.
  selected_ = o;
  if (old != nullptr) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (o != nullptr && Selected() == o) Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::KeysFocused() const {
  GameObject* o = Selected();
  return o != nullptr && o->ActiveInHierarchy() && FirstHandler<IKeyHandler>(*o) != nullptr;
}

void EventSystem::KeyDown(Key key, char32_t character) {
  // Read before the handler runs, since the handler may change the selection. Listeners hear a key
  // down only when no key handler had the focus, but hear each key up.
  const bool focused = KeysFocused();
  KeyEventData e{key, character, true};
  Execute<IKeyHandler>(Selected(), [&](IKeyHandler& h) { h.OnKey(e); });
  if (!focused) Hear(KeyEventData{key, character, true});
}

void EventSystem::KeyUp(Key key, char32_t character) {
  KeyEventData e{key, character, false};
  Execute<IKeyHandler>(Selected(), [&](IKeyHandler& h) { h.OnKey(e); });
  Hear(KeyEventData{key, character, false});
}

// Reaches only the listeners, never the selected object, with the same rule: downs are held back
// while keys are focused, ups pass.
void EventSystem::KeyStroke(Key key, char32_t character, bool down) {
  if (down && KeysFocused()) return;
  Hear(KeyEventData{key, character, down});
}

void EventSystem::Hear(const KeyEventData& e) {
  try {
    keyListeners_.Invoke(e);
  } catch (...) {
    ReportError("key listener");
  }
}

void EventSystem::TypeKey(Key key, char32_t character) {
  KeyEventData e{key, character, true};
  Execute<IKeyHandler>(Selected(), [&](IKeyHandler& h) { h.OnKey(e); });
}

// Hands over the whole text in one event, where Type sends one per character.
void EventSystem::Paste(std::string_view utf8) {
  KeyEventData e{Key::Paste, 0, true, utf8};
  Execute<IKeyHandler>(Selected(), [&](IKeyHandler& h) { h.OnKey(e); });
}

// "a\nb" sends Character a, Return, Character b, all as key downs without key ups. The selection
// is read anew for each, so if Return moves the focus, b goes to the newly selected object.
void EventSystem::Type(std::string_view utf8) {
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n' || c == U'\r') {
      TypeKey(Key::Return);
    } else if (c == U'\b') {
      TypeKey(Key::Backspace);
    } else {
      TypeKey(Key::Character, c);
    }
  }
}

}  // namespace platform::ui
