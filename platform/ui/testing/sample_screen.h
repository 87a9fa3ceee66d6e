#pragma once

// A 1280 x 720 screen of 300 widgets for benchmarks: a top bar of ten
// buttons, a scrolling list of 50 rows (image, hero icon, two labels) and a
// grid of 40 icons with counts, all placed by layout groups.

#include "platform/ui/testing/ui_scene.h"

namespace platform::ui::testing {

struct SampleScreen300 {
  UiScene s;
  RectTransform* root = nullptr;
  Label* firstRowTitle = nullptr;
  int graphics = 0;

  SampleScreen300();
};

}  // namespace platform::ui::testing
