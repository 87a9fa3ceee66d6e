#pragma once

// Drives a UI tree the way a person would (tests, and the client's scripted
// person): finds controls by path or label, presses them through the event
// system (refusing a control that something else covers), drags, types and
// reads labels.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

namespace platform::ui {

// A control was not found, or a press would not reach it.
class UiDriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UiDriver {
 public:
  // Frames are stepped between the moves of a drag when a loop is given.
  explicit UiDriver(UiSystem& ui, engine::SteppedLoop* loop = nullptr) : ui_(ui), loop_(loop) {}

  // An active object by names joined with "/" from a root object.
  engine::GameObject* Find(std::string_view path) const;
  engine::GameObject& Get(std::string_view path) const;
  // The first active, enabled button (in hierarchy order) with a label
  // below it whose text without markup is `text`.
  Button* FindButtonByLabel(std::string_view text) const;
  Button& GetButtonByLabel(std::string_view text) const;
  // The first component T on the object or below it.
  template <class T>
  T& Component(std::string_view path) const {
    T* t = Get(path).GetComponentInChildren<T>();
    if (t == nullptr) throw UiDriverError("no such component at \"" + std::string(path) + "\"");
    return *t;
  }

  // The centre of an element's rectangle on the screen.
  Vector2 CenterOf(const engine::GameObject& o) const;
  // A tap at the element's centre; fails when the topmost raycast target
  // there is neither the element nor below it.
  void Click(engine::GameObject& o, int32_t pointerId = 0);
  void Click(std::string_view path) { Click(Get(path)); }
  void ClickButton(std::string_view label) { Click(GetButtonByLabel(label).Object()); }
  void Tap(Vector2 screen, int32_t pointerId = 0);
  // Down at `from`, `steps` moves to `to` (a frame each when stepping), up.
  void Drag(Vector2 from, Vector2 to, int steps = 5, int32_t pointerId = 0);

  // Keys go to the focused input field; Press is a press and its release.
  void Type(std::string_view text);
  void Press(Key key);
  // Focuses the field with a tap, then types.
  void TypeInto(engine::GameObject& field, std::string_view text);

  // The text without markup of the first label on the object or below it.
  std::string LabelText(std::string_view path) const;
  // Every drawn label's text without markup, in drawing order.
  std::vector<std::string> DrawnLabels() const;

  void Frames(int n);
  UiSystem& System() const { return ui_; }

 private:
  UiSystem& ui_;
  engine::SteppedLoop* loop_;
};

}  // namespace platform::ui
