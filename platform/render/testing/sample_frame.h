#pragma once

#include <array>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_sheet.h"

namespace platform::render::testing {

// Where the sample frame put what it drew, for tests to look at.
struct SampleLayout {
  std::array<Rect, 9> buttons;  // top left, top, top right, left, ... bottom right
  Color buttonFill;
  Color buttonBorder;
  Rect sprite;
  Rect clip;         // the clip rectangle
  Rect overflowBar;  // a bar drawn inside the clip, wider than it
  Color overflowColor;
  Rect latin, cyrillic, arabic, japanese, korean, chinese;
  Color background;
};

// Registers "tour" (an emblem and a nine-sliced button) with the registry.
void RegisterSampleSheets(SheetRegistry& sheets);

// A frame of width x height (at least 960 x 540): nine buttons at the nine
// anchor points, a sprite, labels in six scripts, a clipped panel, a mesh and
// a radial fill.
SampleLayout DrawSampleFrame(DrawList& list, float width, float height);

}  // namespace platform::render::testing
