#pragma once

// The safe area of a screen as a phone reports it: how far notches and
// rounded corners reach in from each edge. Desktop windows have none.

#include "platform/ui/canvas.h"

namespace platform::ui {

// Distances in pixels from the left, right, top and bottom edges.
struct ScreenInsets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  friend constexpr bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

// The safe area's distances from the screen's edges; none is negative.
ScreenInsets InsetsOf(const Screen& screen);
// The safe area those insets leave on the screen's size. Negative insets are
// none; insets that cross meet halfway between their edges.
void SetInsets(Screen& screen, const ScreenInsets& insets);

}  // namespace platform::ui
