/*
 * Converts between a screen's safe-area rectangle and its distances from the four edges; y grows
 * upward, so the top inset is measured down from the height.
 */
#include "platform/ui/safe_insets.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

ScreenInsets InsetsOf(const Screen& screen) {
  const Rect& a = screen.safeArea;
  return {std::max(0.0f, a.XMin()), std::max(0.0f, screen.width - a.XMax()),
          std::max(0.0f, screen.height - a.YMax()), std::max(0.0f, a.YMin())};
}

void SetInsets(Screen& screen, const ScreenInsets& insets) {
  auto span = [](float low, float high) {
    // Insets of 1500 and 1500 on a width of 2340 give 1500 and 840, and both become 1170.
    if (high < low) low = high = (low + high) / 2;
    return std::pair{low, high};
  };
  const auto [x0, x1] = span(std::max(0.0f, insets.left), screen.width - std::max(0.0f, insets.right));
  const auto [y0, y1] = span(std::max(0.0f, insets.bottom), screen.height - std::max(0.0f, insets.top));
  screen.safeArea = Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace platform::ui
