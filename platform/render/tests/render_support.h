#pragma once

#include <cstdint>

#include "platform/render/cairo_backend.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text.h"

namespace platform::render::testing {

// A straight colour read back from a premultiplied ARGB32 pixel.
struct Rgba {
  int r, g, b, a;
};

inline Rgba Unpack(uint32_t p) {
  int a = static_cast<int>(p >> 24);
  auto ch = [a](uint32_t v) { return a == 0 ? 0 : static_cast<int>((v * 255 + a / 2) / a); };
  return {ch(p >> 16 & 0xFF), ch(p >> 8 & 0xFF), ch(p & 0xFF), a};
}

// Pixels in the region that differ from the background.
inline int CountInk(const Texture& img, Rect r, uint32_t background) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) {
      if (img.At(x, y) != background) ++n;
    }
  }
  return n;
}

// A texture of one opaque colour.
inline Texture Solid(int w, int h, uint32_t rgb) {
  Texture t(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t.Set(x, y, 0xFF000000u | rgb);
  }
  return t;
}

}  // namespace platform::render::testing
