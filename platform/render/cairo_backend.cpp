/*
 * Draws a DrawList into an image through cairo and counts what was drawn or missing. Draw skips
 * what a later full-screen opaque fill hides, then sends the remaining items in order to
 * DrawSprite, DrawMesh or DrawText, with clips kept as nested cairo saves. Sprite pixels pass
 * through caches: SpriteSurface holds tinted copies, ScaledSurface holds copies resized to whole
 * pixels, and Keep holds finished sprites cut from a scratch frame. The caches own their surfaces,
 * so a pointer taken from one lasts until that cache is dropped. Flat meshes are first reduced to
 * outlines, which OutlineRun leaves in shared buffers for TraceLoops.
 */
#include "platform/render/cairo_backend.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace platform::render {

// The surface is laid over the image's own pixels, so drawing lands there without a copy. The
// pixel memory must therefore stay put as long as the surface exists, with rows exactly width * 4
// bytes apart.
CairoBackend::CairoBackend(int width, int height, SheetRegistry& sheets, PangoText& text)
    : image_(width, height),
      surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_.Data()),
                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4)),
      cr_(cairo_create(surface_)),
      sheets_(sheets),
      text_(text) {}

// This runs before the members are destroyed, so the surface is gone before the image memory it
// points into.
CairoBackend::~CairoBackend() {
  DropSpriteCache();
  DropKept();
  if (scratch_ != nullptr) cairo_surface_destroy(scratch_);
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Surfaces handed out by SpriteSurface and ScaledSurface are invalid after this call.
void CairoBackend::DropSpriteCache() {
  // Safe mid-frame: each paint is done when PaintPart returns.
  for (auto& [key, c] : sprites_) cairo_surface_destroy(c.surface);
  sprites_.clear();
  for (auto& [key, surface] : scaled_) cairo_surface_destroy(surface);
  scaled_.clear();
}

void CairoBackend::DropKept() {
  for (auto& [key, surface] : stretched_) {
    // A null entry marks a sprite that was seen but has no copy.
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  stretched_.clear();
  keptPixels_ = 0;
}

cairo_surface_t* CairoBackend::ScaledSurface(const Key& key, cairo_surface_t* src, int w, int h,
                                             std::array<int8_t, 4> turn) {
  // Larger than any screen: not worth a copy.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  // The result belongs to the cache, and callers must not destroy it. Null means no copy was made
  // and the caller has to paint another way.
  const ScaledKey scaledKey{key, w, h, turn};
  if (auto it = scaled_.find(scaledKey); it != scaled_.end()) return it->second;
  // A full cache is emptied as a whole, which needs no record of use.
  if (scaled_.size() >= kScaledCacheCapacity) {
    for (auto& [k, surface] : scaled_) cairo_surface_destroy(surface);
    scaled_.clear();
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  // The sprite's pixel axes onto the box: along x and y, or turned a quarter.
  const bool straight = turn[0] != 0;
  // A quarter turn lays the sprite's width along the box's height. A 100 x 50 sprite turned into a
  // box 100 wide and 200 high gets kx = 200 / 100 = 2 and ky = 100 / 50 = 2.
  const double kx = straight ? static_cast<double>(w) / key.w : static_cast<double>(h) / key.w;
  const double ky = straight ? static_cast<double>(h) / key.h : static_cast<double>(w) / key.h;
  cairo_matrix_t m;
  // The first two turn values say where the sprite's x axis points, the last two its y axis. An
  // axis pointing backwards would leave the box, so the origin moves to the far edge: with turn
  // {-1, 0, 0, 1}, x 0 lands on w and x key.w on 0.
  cairo_matrix_init(&m, turn[0] * kx, turn[1] * kx, turn[2] * ky, turn[3] * ky,
                    (turn[0] < 0 || turn[2] < 0) ? w : 0, (turn[1] < 0 || turn[3] < 0) ? h : 0);
  cairo_transform(cr, &m);
  cairo_set_source_surface(cr, src, 0, 0);
  // Without padding the filter would mix transparent pixels into the edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  scaled_[scaledKey] = out;
  return out;
}

namespace {

// Joins several lambdas into one overload set for std::visit, which picks by the item's type. A
// variant type without a matching lambda does not compile.
template <class... F>
struct Visit : F... {
  using F::operator()...;
};
// clang 14 does not deduce an aggregate's arguments by itself.
template <class... F>
Visit(F...) -> Visit<F...>;

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Paints src (a surface of sw x sh pixels) over the part (px, py, pw, ph) of
// it into dest, stretched.
void PaintPart(cairo_t* cr, cairo_surface_t* src, Rect part, Rect dest, float alpha,
               cairo_extend_t extend) {
  // Empty parts occur with nine-slices, and a zero part size would divide by zero in the scale
  // below.
  if (dest.w <= 0 || dest.h <= 0 || part.w <= 0 || part.h <= 0) return;
  cairo_save(cr);
  // The clip is set in destination coordinates, so it has to come before the translation and
  // scaling.
  cairo_rectangle(cr, dest.x, dest.y, dest.w, dest.h);
  cairo_clip(cr);
  cairo_translate(cr, dest.x, dest.y);
  cairo_scale(cr, dest.w / part.w, dest.h / part.h);
  // A part of the surface is padded and filtered with its own edge pixels,
  // not blended with the pixels beside it (the border of a nine-slice).
  const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  const bool whole = part.x == 0 && part.y == 0 && part.w == static_cast<float>(w) &&
                     part.h == static_cast<float>(h);
  cairo_surface_t* sub = nullptr;
  // A sub-surface has to lie inside its source, and repeating needs the full surface to wrap
  // around, so other cases take the shifted source below.
  if (!whole && extend == CAIRO_EXTEND_PAD && part.x >= 0 && part.y >= 0 &&
      part.Right() <= static_cast<float>(w) && part.Bottom() <= static_cast<float>(h)) {
    sub = cairo_surface_create_for_rectangle(src, part.x, part.y, part.w, part.h);
    cairo_set_source_surface(cr, sub, 0, 0);
  } else {
    // Moves the part's corner to the origin, which the translation has put at the destination's
    // corner.
    cairo_set_source_surface(cr, src, -part.x, -part.y);
  }
  cairo_pattern_t* p = cairo_get_source(cr);
  // Extend and filter belong to the current source pattern and would be lost if the source were
  // set after them.
  cairo_pattern_set_extend(p, extend);
  cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  // The context held its own reference while painting; this gives up the one taken above.
  if (sub != nullptr) cairo_surface_destroy(sub);
}

// Rounds the two inner cuts of a nine-slice to whole pixels, keeping them in
// order and inside the outer edges.
void SnapInnerSeams(std::array<float, 4>& cuts) {
  // The second cut is clamped to the already rounded first one, so the middle can shrink to
  // nothing but not turn inside out. Cuts 10.2, 14.6, 14.8, 20.5 become 10.2, 15, 15, 20.5.
  cuts[1] = std::clamp(std::round(cuts[1]), cuts[0], cuts[3]);
  cuts[2] = std::clamp(std::round(cuts[2]), cuts[1], cuts[3]);
}

// Clips to the shown part of a filled image.
void ClipFill(cairo_t* cr, const Rect& d, FillMethod m, float amount) {
  switch (m) {
    // Returns before the clip at the end, since clipping to an empty path would hide the whole
    // image.
    case FillMethod::None: return;
    case FillMethod::Horizontal:
      cairo_rectangle(cr, d.x, d.y, d.w * amount, d.h);
      break;
    case FillMethod::Vertical:
      // Grows from the bottom: a box at y 100 and 80 high with amount 0.25 shows the strip from y
      // 160 to 180.
      cairo_rectangle(cr, d.x, d.Bottom() - d.h * amount, d.w, d.h * amount);
      break;
    case FillMethod::Radial360: {
      double cx = d.x + d.w / 2, cy = d.y + d.h / 2;
      // The full diagonal reaches well past the corners, so the arc itself does not cut into the
      // box.
      double r = std::hypot(d.w, d.h);
      // Straight up. With y running down, growing angles go clockwise, so an amount of 0.25 shows
      // the upper right quarter.
      double start = -std::numbers::pi / 2;
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, r, start, start + 2 * std::numbers::pi * amount);
      cairo_close_path(cr);
      break;
    }
  }
  cairo_clip(cr);
}

}  // namespace

void CairoBackend::Draw(const DrawList& list) {
  stats_ = {};
  // An opaque fill over the whole image, outside any clip, hides all listed
  // before it (a page stacked over another): drawing starts there.
  const std::vector<DrawItem>& items = list.Items();
  size_t start = 0;
  bool covered = false;
  {
    int open = 0;
    const float w = static_cast<float>(image_.Width()), h = static_cast<float>(image_.Height());
    // Runs through the whole list and keeps the last such fill, the one that hides most.
    for (size_t i = 0; i < items.size(); ++i) {
      if (std::holds_alternative<PushClip>(items[i]))
        ++open;
      else if (std::holds_alternative<PopClip>(items[i]))
        open = std::max(0, open - 1);
      else if (const auto* r = std::get_if<RectDraw>(&items[i]); r != nullptr && open == 0) {
        // A translucent or smaller fill would let earlier items show, so it does not count.
        if (r->color.a >= 1 && r->dest.x <= 0 && r->dest.y <= 0 && r->dest.Right() >= w &&
            r->dest.Bottom() >= h) {
          start = i;
          covered = true;
        }
      }
    }
  }
  // Hidden items are still counted, which keeps the numbers independent of the shortcut.
  for (size_t i = 0; i < start; ++i) Tally(items[i]);
  cairo_save(cr_);
  cairo_reset_clip(cr_);
  // Replacing instead of blending clears the previous frame's pixels even under a translucent
  // background. The covering fill makes this needless.
  if (!covered) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetColor(cr_, background_);
    cairo_paint(cr_);
  }
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  // Starting at zero holds after a skip too, because the covering fill was found with no clip
  // open.
  int depth = 0;
  clipFractional_.clear();
  fractionalClips_ = 0;
  for (size_t i = start; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    std::visit(Visit{
                   [&](const SpriteDraw& s) { DrawSprite(s); },
                   [&](const RectDraw& r) {
                     cairo_rectangle(cr_, r.dest.x, r.dest.y, r.dest.w, r.dest.h);
                     SetColor(cr_, r.color);
                     cairo_fill(cr_);
                     ++stats_.drawn;
                   },
                   [&](const MeshDraw& m) { DrawMesh(m); },
                   [&](const TextDraw& t) { DrawText(t); },
                   [&](const PushClip& c) {
                     // The save is what lets the matching pop undo the clip, since cairo clips can
                     // only be narrowed. Nested clips therefore intersect.
                     cairo_save(cr_);
                     // A negative size would make cairo cover the area on the other side of the
                     // corner; zero hides everything instead.
                     cairo_rectangle(cr_, c.rect.x, c.rect.y, std::max(0.0f, c.rect.w),
                                     std::max(0.0f, c.rect.h));
                     cairo_clip(cr_);
                     ++depth;
                     const Rect& r = c.rect;
                     // Edges between pixels leave partly covered pixels. The count of such open
                     // clips tells DrawSprite not to use kept copies; the stack remembers which
                     // pop lowers it.
                     const bool fractional = r.x != std::round(r.x) || r.y != std::round(r.y) ||
                                             r.w != std::round(r.w) || r.h != std::round(r.h);
                     clipFractional_.push_back(fractional);
                     fractionalClips_ += fractional ? 1 : 0;
                   },
                   [&](const PopClip&) {
                     // A pop without a push is ignored, as in the scan above; restoring here would
                     // undo the frame's own save.
                     if (depth == 0) return;
                     cairo_restore(cr_);
                     --depth;
                     fractionalClips_ -= clipFractional_.back() ? 1 : 0;
                     clipFractional_.pop_back();
                   },
               },
               item);
  }
  // Closes clips the list left open, so the last restore meets the save made at the start.
  for (; depth > 0; --depth) cairo_restore(cr_);
  cairo_restore(cr_);
  // Finishes pending drawing before the image's pixels are read directly.
  cairo_surface_flush(surface_);
}

// Names a tinted sprite by texture address and version, whole-pixel rectangle, and grey and tint
// packed into 32 bits. Alpha is left out because it is applied while painting, so a fading sprite
// keeps using one surface.
CairoBackend::Key CairoBackend::KeyOf(const Texture& tex, const Sprite& sprite, Color tint,
                                      float greyscale) {
  // Clamps, then rounds to a byte: 0.5 gives 128. Near-equal tints thus share an entry.
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {&tex,
          tex.Version(),
          static_cast<int>(sprite.rect.x),
          static_cast<int>(sprite.rect.y),
          static_cast<int>(sprite.rect.w),
          static_cast<int>(sprite.rect.h),
          q(greyscale) << 24 | q(tint.r) << 16 | q(tint.g) << 8 | q(tint.b)};
}

cairo_surface_t* CairoBackend::SpriteSurface(const std::shared_ptr<const SpriteSheet>& sheet,
                                             const Sprite& sprite, Color tint, float greyscale) {
  const Texture& tex = sheet->GetTexture();
  const Key key = KeyOf(tex, sprite, tint, greyscale);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.surface;
  // The scaled copies go too. It happens before the new surface is made, so that one survives.
  if (sprites_.size() >= kSpriteCacheCapacity) DropSpriteCache();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.w, key.h);
  cairo_surface_flush(s);
  auto* dst = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // In pixels rather than bytes, as dst points to whole pixels.
  int stride = cairo_image_surface_get_stride(s) / 4;
  // Premultiplied channels scale linearly, so tint and grey apply as they are.
  const float tr = static_cast<float>(key.tint >> 16 & 0xFF) / 255.0f;
  // The channels are read back from the key, not the tint, so the pixels depend on nothing the key
  // does not hold.
  const float tg = static_cast<float>(key.tint >> 8 & 0xFF) / 255.0f;
  const float tb = static_cast<float>(key.tint & 0xFF) / 255.0f;
  const float grey = static_cast<float>(key.tint >> 24) / 255.0f;
  // White without grey changes nothing, so the texture pixels are copied as they are.
  const bool plain = (key.tint & 0xFFFFFFu) == 0xFFFFFFu && grey == 0;
  for (int y = 0; y < key.h; ++y) {
    for (int x = 0; x < key.w; ++x) {
      uint32_t p = tex.At(key.x + x, key.y + y);
      if (!plain) {
        float r = static_cast<float>(p >> 16 & 0xFF), g = static_cast<float>(p >> 8 & 0xFF),
              b = static_cast<float>(p & 0xFF);
        // The brightness all three channels move towards: 200, 100, 50 gives about 124, which full
        // grey puts in each. The weights add up to one, so no channel rises above the pixel's
        // alpha and the result stays validly premultiplied.
        float l = 0.299f * r + 0.587f * g + 0.114f * b;
        r = (r + (l - r) * grey) * tr;
        g = (g + (l - g) * grey) * tg;
        b = (b + (l - b) * grey) * tb;
        auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
        p = (p & 0xFF000000u) | c(r) << 16 | c(g) << 8 | c(b);
      }
      dst[static_cast<size_t>(y) * stride + x] = p;
    }
  }
  // The pixels were written past cairo, which has to be told before it reads them.
  cairo_surface_mark_dirty(s);
  // Holding the sheet along with the surface keeps it alive while the key refers to its texture by
  // address.
  sprites_[key] = {sheet, s};
  return s;
}

// Shared by DrawSprite and Tally, so a hidden sprite and a painted one are counted by the same
// rule.
bool CairoBackend::Shows(const SpriteDraw& s, const MaterialEffect& fx) {
  if (fx.tint.a <= 0 || s.dest.w <= 0 || s.dest.h <= 0) return false;
  if (s.fill != FillMethod::None && s.fillAmount <= 0) return false;
  // Snapped to the grid it may cover no whole pixel.
  const bool plainStretch = !s.nineSlice && s.fill == FillMethod::None && fx.uvOffset == Vec2{0, 0} &&
                            fx.uvScale == Vec2{1, 1};
  // A box from 10.6 to 11.4 has both edges rounded to 11 and so no width left.
  return !(s.pixelSnap && plainStretch &&
           (std::round(s.dest.Right()) - std::round(s.dest.x) <= 0 ||
            std::round(s.dest.Bottom()) - std::round(s.dest.y) <= 0));
}

// Counts an item as drawing it would, without painting. A change to what DrawSprite, DrawMesh or
// DrawText counts has to be repeated here.
void CairoBackend::Tally(const DrawItem& item) {
  std::visit(Visit{
                 [&](const SpriteDraw& s) {
                   auto sheet = sheets_.Get(s.sheet);
                   if (sheet == nullptr || sheet->Find(s.sprite) == nullptr) {
                     ++stats_.missing;
                     return;
                   }
                   if (Shows(s, Resolve(s.material.get(), s.tint))) ++stats_.drawn;
                 },
                 [&](const RectDraw&) { ++stats_.drawn; },
                 [&](const MeshDraw& m) {
                   if (!m.mesh || !m.mesh->Check().empty()) {
                     ++stats_.missing;
                     return;
                   }
                   if (m.sheet.empty() || m.mesh->uvs.empty()) {
                     // A valid mesh without triangles counts as neither drawn nor missing.
                     if (!m.mesh->indices.empty()) ++stats_.drawn;
                     return;
                   }
                   auto sheet = sheets_.Get(m.sheet);
                   if (sheet == nullptr || sheet->Find(m.sprite) == nullptr)
                     ++stats_.missing;
                   else
                     ++stats_.drawn;
                 },
                 [&](const TextDraw& t) {
                   if (!t.text.empty() && t.style.color.a > 0) ++stats_.drawn;
                 },
                 [](const PushClip&) {},
                 [](const PopClip&) {},
             },
             item);
}

// Picks one of three ways: a copy scaled to whole pixels, painting straight into the frame, or a
// kept copy of the finished pixels. Sprites that do not show return without counting.
void CairoBackend::DrawSprite(const SpriteDraw& s) {
  auto sheet = sheets_.Get(s.sheet);
  const Sprite* sprite = sheet ? sheet->Find(s.sprite) : nullptr;
  if (sprite == nullptr) {
    ++stats_.missing;
    return;
  }
  MaterialEffect fx = Resolve(s.material.get(), s.tint);
  if (!Shows(s, fx)) return;
  cairo_surface_t* src = SpriteSurface(sheet, *sprite, fx.tint, fx.greyscale);
  const bool plainStretch = !s.nineSlice && s.fill == FillMethod::None && fx.uvOffset == Vec2{0, 0} &&
                            fx.uvScale == Vec2{1, 1};
  if (s.pixelSnap && plainStretch) {
    // On the pixel grid, the edges of neighbours meeting on the same pixel.
    const float x0 = std::round(s.dest.x), y0 = std::round(s.dest.y);
    const int w = static_cast<int>(std::round(s.dest.Right()) - x0);
    const int h = static_cast<int>(std::round(s.dest.Bottom()) - y0);
    const Key key = KeyOf(sheet->GetTexture(), *sprite, fx.tint, fx.greyscale);
    // A box too large for a copy gives null and goes on to the general ways below.
    if (cairo_surface_t* scaled = ScaledSurface(key, src, w, h, s.turn)) {
      cairo_set_source_surface(cr_, scaled, x0, y0);
      // Colour is already in the surface, so just the alpha remains to be applied.
      cairo_paint_with_alpha(cr_, fx.tint.a);
      ++stats_.drawn;
      return;
    }
  }
  // A kept copy is painted back without alpha and must come out the same each time, so
  // translucent, partly filled or fractionally clipped sprites are left out. The finite checks
  // keep NaN out of the ordered key, and the limits keep the later casts to int in range.
  const bool keep = fx.tint.a >= 1 && (s.fill == FillMethod::None || s.fillAmount >= 1) &&
                    fractionalClips_ == 0 && std::isfinite(s.dest.x) && std::isfinite(s.dest.y) &&
                    std::isfinite(s.dest.w) && std::isfinite(s.dest.h) &&
                    std::abs(s.dest.x) <= 1e6f && std::abs(s.dest.y) <= 1e6f && s.dest.w <= 4096 &&
                    s.dest.h <= 4096 && std::isfinite(fx.uvOffset.x) &&
                    std::isfinite(fx.uvOffset.y) && std::isfinite(fx.uvScale.x) &&
                    std::isfinite(fx.uvScale.y) && std::isfinite(s.borderScale);
  if (!keep) {
    PaintSprite(cr_, src, s, *sprite, fx);
    ++stats_.drawn;
    return;
  }
  const Borders& b = sprite->borders;
  // Holds what shapes the finished pixels. Position is part of it, because filtering at a
  // fractional place gives different pixels.
  const StretchKey key{KeyOf(sheet->GetTexture(), *sprite, fx.tint, fx.greyscale),
                       s.nineSlice,
                       {b.left, b.top, b.right, b.bottom},
                       s.borderScale,
                       {s.dest.x, s.dest.y, s.dest.w, s.dest.h},
                       {fx.uvOffset.x, fx.uvOffset.y, fx.uvScale.x, fx.uvScale.y}};
  auto it = stretched_.find(key);
  // The first sighting just notes the key and paints directly; a copy is made on the second. A
  // sprite that moves with each frame thus has a new key each time and does not pay for copies.
  if (it == stretched_.end()) {
    if (stretched_.size() >= kKeptCapacity) DropKept();
    stretched_.emplace(key, nullptr);
    PaintSprite(cr_, src, s, *sprite, fx);
    ++stats_.drawn;
    return;
  }
  cairo_surface_t* kept = it->second;
  if (kept == nullptr) {
    // Rounding outwards takes in the pixels the edges cover only partly.
    kept = Keep(static_cast<int>(std::floor(s.dest.x)), static_cast<int>(std::floor(s.dest.y)),
                static_cast<int>(std::ceil(s.dest.Right())),
                static_cast<int>(std::ceil(s.dest.Bottom())),
                [&](cairo_t* cr) { PaintSprite(cr, src, s, *sprite, fx); });
    stretched_.insert_or_assign(key, kept);  // Keep may have dropped them all
    // The entry stays null, so the next draw with this key tries again.
    if (kept == nullptr) {
      ++stats_.drawn;  // off the frame
      return;
    }
  }
  // The copy carries its frame position as a device offset, so the origin is right for it.
  cairo_set_source_surface(cr_, kept, 0, 0);
  cairo_paint(cr_);
  ++stats_.drawn;
}

// Paints through the callback onto the scratch frame, copies out the box and returns a surface the
// caller must store or destroy. The box is first cut to the frame, and null means nothing of it is
// left.
cairo_surface_t* CairoBackend::Keep(int x0, int y0, int x1, int y1,
                                    const std::function<void(cairo_t*)>& paint) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(image_.Width(), x1);
  y1 = std::min(image_.Height(), y1);
  if (x1 <= x0 || y1 <= y0) return nullptr;
  const int w = x1 - x0, h = y1 - y0;
  // Going over the pixel budget clears the whole map, including the entry being filled, so the
  // caller's iterator is no longer valid afterwards.
  if (keptPixels_ + int64_t{w} * h > kKeptPixels) DropKept();
  // Drawn where it would be in the frame, on a scratch frame: the filter
  // then samples exactly as it would drawing straight into the frame.
  if (scratch_ == nullptr)
    scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image_.Width(), image_.Height());
  cairo_t* cr = cairo_create(scratch_);
  // The scratch frame is reused, so the box is wiped first. The clip limits both the wiping and
  // the painting to the part copied out.
  cairo_rectangle(cr, x0, y0, w, h);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(scratch_);
  const int from = cairo_image_surface_get_stride(scratch_);
  const unsigned char* in =
      cairo_image_surface_get_data(scratch_) + static_cast<size_t>(y0) * from + x0 * 4;
  // Opaque all over: kept without alpha, so it is copied rather than blended
  // (the same pixels, as opaque over anything is itself).
  bool opaque = true;
  // Stops at the first pixel that is not fully opaque.
  for (int y = 0; y < h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(y) * from);
    for (int x = 0; x < w && opaque; ++x) opaque = row[x] >> 24 == 0xFF;
  }
  cairo_surface_t* kept =
      cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(kept);
  const int to = cairo_image_surface_get_stride(kept);
  unsigned char* out = cairo_image_surface_get_data(kept);
  // Copied row by row because the two surfaces have different strides.
  for (int y = 0; y < h; ++y)
    std::memcpy(out + static_cast<size_t>(y) * to, in + static_cast<size_t>(y) * from, w * 4);
  cairo_surface_mark_dirty(kept);
  // Makes the copy's first pixel stand for frame position (x0, y0).
  cairo_surface_set_device_offset(kept, -x0, -y0);
  keptPixels_ += int64_t{w} * h;
  return kept;
}

void CairoBackend::PaintSprite(cairo_t* cr, cairo_surface_t* src, const SpriteDraw& s,
                               const Sprite& sprite, const MaterialEffect& fx) {
  const float sw = sprite.rect.w, sh = sprite.rect.h;
  cairo_save(cr);
  // A full amount needs no clip. The clip is dropped again by the restore at the end.
  if (s.fillAmount < 1) ClipFill(cr, s.dest, s.fill, s.fillAmount);
  const Borders& b = sprite.borders;
  if (s.nineSlice && b.Any()) {
    // Borders keep their pixel size (times the border scale), shrunk together
    // when the box is smaller.
    const float bs = s.borderScale > 0 && std::isfinite(s.borderScale) ? s.borderScale : 1.0f;
    // With borders of 20 + 20, a scale of 2 and a box 60 wide, the factor is min(2, 60 / 40) =
    // 1.5: each border gets 30 pixels and the middle none. The floor of 1 avoids dividing by zero
    // when one direction has no borders.
    float kx = std::min(bs, s.dest.w / std::max(1.0f, b.left + b.right));
    float ky = std::min(bs, s.dest.h / std::max(1.0f, b.top + b.bottom));
    const std::array<float, 4> sx{0, b.left, sw - b.right, sw};
    const std::array<float, 4> sy{0, b.top, sh - b.bottom, sh};
    std::array<float, 4> dx{s.dest.x, s.dest.x + b.left * kx, s.dest.Right() - b.right * kx, s.dest.Right()};
    std::array<float, 4> dy{s.dest.y, s.dest.y + b.top * ky, s.dest.Bottom() - b.bottom * ky, s.dest.Bottom()};
    // Inner seams on whole pixels: two parts that each half-cover a seam
    // pixel leave it partly transparent, a visible line.
    SnapInnerSeams(dx);
    SnapInnerSeams(dy);
    // Source and destination cuts are paired by index, giving nine parts; PaintPart drops those
    // without area.
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        PaintPart(cr, src, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                  {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, fx.tint.a,
                  CAIRO_EXTEND_PAD);
      }
    }
  } else {
    bool moved = fx.uvOffset != Vec2{0, 0} || fx.uvScale != Vec2{1, 1};
    // The texture's v runs bottom to top, so a positive offset moves up.
    Rect part{fx.uvOffset.x * sw, -fx.uvOffset.y * sh, sw * fx.uvScale.x, sh * fx.uvScale.y};
    // A moved picture wraps around: with sh 64, an offset of 0.25 starts the part 16 pixels above
    // the top, where repeating shows the bottom rows. The surface holds this sprite alone, so its
    // neighbours on the sheet do not appear.
    PaintPart(cr, src, part, s.dest, fx.tint.a, moved ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  }
  cairo_restore(cr);
}

// Turns the triangles between two index positions into closed outlines in loops_. The buffers are
// members reused between calls, so a result lasts until the next call. With sorted set, the
// axisAligned flags are made to agree within each connected piece.
void CairoBackend::OutlineRun(const Mesh& mesh, size_t first, size_t end, bool sorted) {
  // Every triangle wound the same way; an edge two triangles share then
  // comes once each way and drops out, so a fan of a disc is drawn as its
  // rim and a strip as its border: far fewer edges for the rasteriser.
  edges_.clear();
  for (size_t t = first; t < end && t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
    const Vec2 pa = mesh.positions[a], pb = mesh.positions[b], pd = mesh.positions[d];
    // The cross product gives the winding; swapping two corners reverses it. For (0,0), (0,1),
    // (1,0) it is -1, so the last two change places.
    if ((pb.x - pa.x) * (pd.y - pa.y) - (pb.y - pa.y) * (pd.x - pa.x) <= 0) std::swap(b, d);
    edges_.push_back({a, b, false});
    edges_.push_back({b, d, false});
    edges_.push_back({d, a, false});
  }
  // Sorted by both ends so that reverse edges can be found by binary search. Nothing is added
  // afterwards, so pointers into the list stay valid.
  std::sort(edges_.begin(), edges_.end(), [](const Edge& x, const Edge& y) {
    return x.from != y.from ? x.from < y.from : x.to < y.to;
  });
  auto find = [this](uint32_t from, uint32_t to) -> Edge* {
    auto it = std::lower_bound(edges_.begin(), edges_.end(), Edge{from, to, false}, [](const Edge& x, const Edge& y) {
      return x.from != y.from ? x.from < y.from : x.to < y.to;
    });
    // Passes over edges already spent, so repeated edges cancel one for one.
    for (; it != edges_.end() && it->from == from && it->to == to; ++it) {
      if (!it->used) return &*it;
    }
    return nullptr;
  };
  for (Edge& e : edges_) {
    if (e.used) continue;
    // In a quad of triangles 0-1-2 and 0-2-3 the edges 2 to 0 and 0 to 2 cancel, leaving the four
    // sides. Matching goes by vertex index, so two vertices at one position do not join.
    if (Edge* back = find(e.to, e.from)) {
      e.used = true;
      back->used = true;
    }
  }
  // What is left splits into closed loops: every vertex has as many edges
  // in as out.
  loops_.points.clear();
  loops_.ends.clear();
  loops_.axisAligned.clear();
  loops_.firstVertex.clear();
  for (Edge& start : edges_) {
    if (start.used) continue;
    start.used = true;
    const size_t begin = loops_.points.size();
    loops_.points.push_back(mesh.positions[start.from]);
    uint32_t at = start.to;
    // Follows unused edges from vertex to vertex until the start comes round again. The start is
    // already in the list and is not added twice.
    while (at != start.from) {
      loops_.points.push_back(mesh.positions[at]);
      // Compares the starting vertex alone, which finds the first edge leaving this one wherever
      // it leads.
      auto it = std::lower_bound(edges_.begin(), edges_.end(), Edge{at, 0, false},
                                 [](const Edge& x, const Edge& y) { return x.from < y.from; });
      while (it != edges_.end() && it->from == at && it->used) ++it;
      if (it == edges_.end() || it->from != at) break;  // not closed: the path closes it
      it->used = true;
      at = it->to;
    }
    bool aligned = true;
    for (size_t i = begin, n = loops_.points.size(); i < n && aligned; ++i) {
      // The last point is compared with the first, since closing the path draws that edge too.
      const Vec2 a = loops_.points[i], b = loops_.points[i + 1 < n ? i + 1 : begin];
      aligned = a.x == b.x || a.y == b.y;
    }
    loops_.ends.push_back(loops_.points.size());
    loops_.axisAligned.push_back(aligned);
    loops_.firstVertex.push_back(start.from);
  }
  // Callers that fill all loops in one path have no use for the grouping below.
  if (!sorted) return;
  // A hole must go with the loop around it, so pieces are sorted whole.
  piece_.resize(mesh.positions.size());
  pieceAligned_.resize(mesh.positions.size());
  // Finds the vertex that stands for a connected piece, shortening the chain on the way so later
  // lookups are quicker.
  auto root = [this](uint32_t v) {
    while (piece_[v] != v) v = piece_[v] = piece_[piece_[v]];
    return v;
  };
  // Leaves out a trailing incomplete triangle.
  const size_t stop = std::min(end, mesh.indices.size() / 3 * 3);
  // Resets just the vertices this run uses; other entries may hold leftovers from earlier runs and
  // are not read.
  for (size_t t = first; t < stop; ++t) piece_[mesh.indices[t]] = mesh.indices[t];
  for (size_t t = first; t < stop; t += 3) {
    const uint32_t a = root(mesh.indices[t]);
    piece_[root(mesh.indices[t + 1])] = a;
    piece_[root(mesh.indices[t + 2])] = a;
  }
  // Pieces start as aligned and a single slanted loop then clears the mark, so this pass has to
  // finish first. A square with a round hole ends up slanted as a whole.
  for (uint32_t v : loops_.firstVertex) pieceAligned_[root(v)] = 1;
  for (size_t k = 0; k < loops_.ends.size(); ++k) {
    if (!loops_.axisAligned[k]) pieceAligned_[root(loops_.firstVertex[k])] = 0;
  }
  for (size_t k = 0; k < loops_.ends.size(); ++k)
    loops_.axisAligned[k] = pieceAligned_[root(loops_.firstVertex[k])] != 0;
}

// Adds the matching loops to the current path without filling it, and returns false if there were
// none, so the caller can skip the fill.
bool CairoBackend::TraceLoops(LoopFilter filter) {
  bool any = false;
  size_t begin = 0;
  // The start of the next loop is the end of this one, and it moves on even when a loop is passed
  // over.
  for (size_t k = 0; k < loops_.ends.size(); begin = loops_.ends[k++]) {
    if (filter != LoopFilter::All && loops_.axisAligned[k] != (filter == LoopFilter::AxisAligned))
      continue;
    any = true;
    cairo_move_to(cr_, loops_.points[begin].x, loops_.points[begin].y);
    for (size_t i = begin + 1; i < loops_.ends[k]; ++i)
      cairo_line_to(cr_, loops_.points[i].x, loops_.points[i].y);
    cairo_close_path(cr_);
  }
  return any;
}

void CairoBackend::DrawMesh(const MeshDraw& m) {
  // Past this check the code indexes positions, colours and texture coordinates without testing
  // again.
  if (!m.mesh || !m.mesh->Check().empty()) {
    ++stats_.missing;
    return;
  }
  const Mesh& mesh = *m.mesh;
  auto color = [&](uint32_t i) { return mesh.colors.empty() ? Color{} : mesh.colors[i]; };
  if (m.sheet.empty() || mesh.uvs.empty()) {
    if (mesh.indices.empty()) return;
    // Triangles of one colour each: every run of one colour as one path,
    // filled (their shared edges leave no seam), in the mesh's order; blended
    // corners: a mesh pattern, painted over the mesh's box only.
    bool flat = true;
    // A single triangle with differing corners sends the whole mesh to the blended way.
    for (size_t t = 0; t + 2 < mesh.indices.size() && flat; t += 3) {
      const Color c = color(mesh.indices[t]);
      flat = color(mesh.indices[t + 1]) == c && color(mesh.indices[t + 2]) == c;
    }
    float x0 = mesh.positions[mesh.indices[0]].x, x1 = x0;
    float y0 = mesh.positions[mesh.indices[0]].y, y1 = y0;
    // Goes through the indices, so unused vertices do not widen the box.
    for (uint32_t i : mesh.indices) {
      x0 = std::min(x0, mesh.positions[i].x);
      x1 = std::max(x1, mesh.positions[i].x);
      y0 = std::min(y0, mesh.positions[i].y);
      y1 = std::max(y1, mesh.positions[i].y);
    }
    if (flat) {
      cairo_save(cr_);
      // OutlineRun winds the triangles alike, so overlapping ones stay filled under this rule;
      // even-odd would punch holes where they overlap.
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
      // A coarser sampling of the slanted edges is much cheaper.
      if (m.quickEdges) cairo_set_antialias(cr_, CAIRO_ANTIALIAS_FAST);
      for (size_t t = 0; t + 2 < mesh.indices.size();) {
        const Color c = color(mesh.indices[t]);
        // The run starts here and the loop below moves t to its end, so the later continue
        // statements do not stall.
        const size_t first = t;
        while (t + 2 < mesh.indices.size() && color(mesh.indices[t]) == c) t += 3;
        if (!(c.a > 0)) continue;
        // Grouping into pieces is asked for just when the two kinds of loop will be filled apart.
        OutlineRun(mesh, first, t, m.quickEdges && c.a >= 1);
        SetColor(cr_, c);
        // Translucent pieces filled apart would blend twice where they meet.
        if (!m.quickEdges || c.a < 1) {
          TraceLoops(LoopFilter::All);
          cairo_fill(cr_);
          continue;
        }
        // A path of axis-aligned edges only is filled as boxes, far cheaper
        // than scan converting it with the rest.
        if (TraceLoops(LoopFilter::AxisAligned)) cairo_fill(cr_);
        // Filling clears the path, so the slanted loops start from an empty one.
        if (TraceLoops(LoopFilter::Slanted)) cairo_fill(cr_);
      }
      cairo_restore(cr_);
      ++stats_.drawn;
      return;
    }
    cairo_pattern_t* p = cairo_pattern_create_mesh();
    // Each triangle is one patch with three sides, and cairo blends the corner colours across it.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      cairo_mesh_pattern_begin_patch(p);
      for (int k = 0; k < 3; ++k) {
        Vec2 v = mesh.positions[mesh.indices[t + k]];
        if (k == 0) cairo_mesh_pattern_move_to(p, v.x, v.y);
        else cairo_mesh_pattern_line_to(p, v.x, v.y);
      }
      for (int k = 0; k < 3; ++k) {
        Color c = color(mesh.indices[t + k]);
        cairo_mesh_pattern_set_corner_color_rgba(p, k, c.r, c.g, c.b, c.a);
      }
      cairo_mesh_pattern_end_patch(p);
    }
    cairo_save(cr_);
    cairo_rectangle(cr_, std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0) + 1,
                    std::ceil(y1) - std::floor(y0) + 1);
    cairo_clip(cr_);
    cairo_set_source(cr_, p);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(p);
    ++stats_.drawn;
    return;
  }
  auto sheet = sheets_.Get(m.sheet);
  const Sprite* sprite = sheet ? sheet->Find(m.sprite) : nullptr;
  if (sprite == nullptr) {
    ++stats_.missing;
    return;
  }
  const float sw = sprite->rect.w, sh = sprite->rect.h;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    // Texture pixels (u, 1 - v) to destination: the affine map through the three corners.
    const Vec2 p0 = mesh.positions[i0], p1 = mesh.positions[i1], p2 = mesh.positions[i2];
    // Texture coordinates become sprite pixels. v runs upwards and pixel rows downwards, hence 1 -
    // v.
    const double u0 = mesh.uvs[i0].x * sw, v0 = (1 - mesh.uvs[i0].y) * sh;
    const double u1 = mesh.uvs[i1].x * sw, v1 = (1 - mesh.uvs[i1].y) * sh;
    const double u2 = mesh.uvs[i2].x * sw, v2 = (1 - mesh.uvs[i2].y) * sh;
    const double det = (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0);
    // The texture corners lie on one line, so no map can be derived; the triangle is skipped
    // before the divisions.
    if (std::abs(det) < 1e-9) continue;
    // The four factors say how far the screen position moves per texture pixel. Texture corners
    // (0,0), (64,0), (0,64) at screen (10,10), (138,10), (10,138) give det 4096, a and d 8192 /
    // 4096 = 2, and b and c 0, which is a plain doubling.
    const double a = ((p1.x - p0.x) * (v2 - v0) - (p2.x - p0.x) * (v1 - v0)) / det;
    const double c = ((p2.x - p0.x) * (u1 - u0) - (p1.x - p0.x) * (u2 - u0)) / det;
    const double b = ((p1.y - p0.y) * (v2 - v0) - (p2.y - p0.y) * (v1 - v0)) / det;
    const double d = ((p2.y - p0.y) * (u1 - u0) - (p1.y - p0.y) * (u2 - u0)) / det;
    cairo_matrix_t mat;
    // The translation is chosen so that the first corner's texture pixel lands exactly on p0.
    cairo_matrix_init(&mat, a, b, c, d, p0.x - a * u0 - c * v0, p0.y - b * u0 - d * v0);
    // One colour per triangle: its first corner's.
    Color tint = color(i0);
    cairo_surface_t* src = SpriteSurface(sheet, *sprite, tint, m.greyscale);
    cairo_save(cr_);
    // Whole pixels per triangle, so shared edges leave no seam.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    // The triangle is in frame coordinates, so it has to become the clip before the texture
    // transform is applied.
    cairo_move_to(cr_, p0.x, p0.y);
    cairo_line_to(cr_, p1.x, p1.y);
    cairo_line_to(cr_, p2.x, p2.y);
    cairo_close_path(cr_);
    cairo_clip(cr_);
    cairo_transform(cr_, &mat);
    cairo_set_source_surface(cr_, src, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr_, tint.a);
    cairo_restore(cr_);
  }
  // Counts the mesh once, however many triangles it has.
  ++stats_.drawn;
}

void CairoBackend::DrawText(const TextDraw& t) {
  if (t.text.empty() || t.style.color.a <= 0) return;
  PangoLayout* layout = text_.Layout(t.text, t.style, t.dest.w);
  PangoRectangle logical, exact;
  // Whole-pixel extents serve the vertical placing, the exact ones the horizontal.
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  pango_layout_get_extents(layout, nullptr, &exact);
  double x = t.dest.x;
  // Pango reports a negative width when none was set. With a width set it has aligned the lines
  // itself, and x stays at the box's edge.
  if (pango_layout_get_width(layout) < 0) {
    // One line: aligned here, since pango aligns only within a set width;
    // by the width to the fraction, as the UI measured it.
    const double left = static_cast<double>(exact.x) / PANGO_SCALE;
    const double width = static_cast<double>(exact.width) / PANGO_SCALE;
    switch (EffectiveAlign(t.style)) {
      case HAlign::Left: x -= left; break;
      case HAlign::Center: x += (t.dest.w - width) / 2 - left; break;
      case HAlign::Right: x += t.dest.w - width - left; break;
    }
  }
  double y = t.dest.y;
  switch (t.style.valign) {
    case VAlign::Top: break;
    // Text taller than its box gets a negative shift and sticks out evenly above and below.
    case VAlign::Middle: y += (t.dest.h - logical.height) / 2.0; break;
    case VAlign::Bottom: y += t.dest.h - logical.height; break;
  }
  // The starting point is put on a whole pixel after all the fractional sums, so rounding happens
  // once.
  cairo_move_to(cr_, std::round(x), std::round(y));
  SetColor(cr_, t.style.color);
  pango_cairo_show_layout(cr_, layout);
  ++stats_.drawn;
}

}  // namespace platform::render
