#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace platform::window {

// Resize carries the window's new size in pixels as x and y; Wheel the
// pointer's position as x and y, and the turn in wheelX and wheelY; Focus
// the window's keyboard focus gained or lost, as focused.
enum class InputType { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text, Quit, Resize, Wheel, Focus };

struct InputEvent {
  InputType type = InputType::PointerMove;
  float x = 0, y = 0;  // pointer position in window pixels
  int button = 0;      // 0 left, 1 middle, 2 right
  int32_t key = 0;     // the key's code (SDL keycode values)
  bool repeat = false; // a key held down
  bool ctrl = false;   // Ctrl held, for KeyDown and KeyUp
  std::string text{};  // UTF-8, for Text, and the clipboard's for a press of Ctrl+V
  // Notches, y > 0 away from the user, x > 0 to the right, for Wheel.
  float wheelX = 0, wheelY = 0;
  bool focused = false;  // for Focus
};

// Input events in arrival order, filled by a window or by a script and read
// by the UI's event system.
class InputQueue {
 public:
  // Beyond this many unread events the oldest are dropped, so a reader that
  // stalls cannot grow the queue without bound.
  static constexpr size_t kCapacity = 4096;

  void Push(InputEvent e);
  std::optional<InputEvent> Pop();
  bool Empty() const { return events_.empty(); }
  size_t Size() const { return events_.size(); }
  uint64_t Dropped() const { return dropped_; }

 private:
  std::deque<InputEvent> events_;
  uint64_t dropped_ = 0;
};

}  // namespace platform::window
