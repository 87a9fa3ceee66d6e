#pragma once

// Window input into the UI's event system: the mouse as the mouse pointer
// (window pixels, y down, become UI points, y up), keys that edit text as
// the UI's keys, letter keys to the key listeners (W, A, S, D steer), typed
// text as characters; Ctrl+A selects all and Ctrl+V pastes in a focused field.

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/ui/event_system.h"
#include "platform/window/input.h"

namespace platform::present {

struct InputResult {
  int delivered = 0;
  bool quit = false;
  // The window's new size, in pixels.
  std::optional<std::pair<int, int>> resized;
  // The window gained (true) or lost its focus.
  std::optional<bool> focused;
};

// Delivers every queued event; a quit is reported, not delivered. A resize
// or a change of focus is reported and ends the call, the events behind it
// left queued for a call made once the caller has dealt with it.
InputResult DeliverInput(window::InputQueue& queue, ui::EventSystem& events, float screenHeight);

// The UI key for a window key code, or false for a key the UI ignores.
bool ToUiKey(int32_t keyCode, ui::Key& out);

}  // namespace platform::present
