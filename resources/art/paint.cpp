/*
 * Paints shapes that callers hand over as path callbacks. The path helpers only add a closed
 * sub-path; Blob, Flat and Line clear the current path, run the callback, paint, and leave no path
 * behind. A callback must add the same geometry on every run, because Blob may call it three
 * times: for the shadow, the fill and the outline after the gloss. Blob and Line restore cairo's
 * state afterwards, while Flat leaves its colour set as the source.
 */
#include "resources/art/paint.h"

#include <algorithm>
#include <cmath>

namespace trelk::art {

// Bytes are read as unsigned char, so non-ASCII text hashes alike whether or not plain char is
// signed. The product wraps modulo 2^32 by design of the unsigned type.
uint32_t HashOf(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

namespace palette {
Rgb Pick(std::string_view key) {
  // The index is the hash modulo the list's length, so adding, removing or reordering entries
  // changes the colour of existing keys.
  static constexpr Rgb kChoices[] = {kBlue, kRed, kGreen, kYellow, kOrange, kPurple, kPink, kTeal};
  return kChoices[HashOf(key) % (sizeof kChoices / sizeof kChoices[0])];
}
}  // namespace palette

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side: a 28 x 60 box keeps at most 14, which makes its
  // short ends half circles.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  // With y pointing down, angles grow clockwise from the top right corner. cairo_arc joins itself
  // to the previous point with a line, which draws the sides; closing the path adds the top edge.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void HexagonPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 3;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, so 16 points make 32 corners, 11.25 degrees apart,
    // starting at the top.
    const double a = -M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void SetRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Blob(cairo_t* cr, const PathFn& path, Rgb fill, const Look& look) {
  cairo_save(cr);
  if (look.shadow > 0) {
    cairo_save(cr);
    cairo_translate(cr, 0, look.shadow);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.18, 0.28);
    cairo_fill_preserve(cr);
    // Stroking the shadow as well makes it as wide as the outlined shape above it.
    if (look.outline > 0) {
      cairo_set_line_width(cr, look.outline);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  // The gradient runs over the path's own height, wherever the shape sits in the picture.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  const Rgb top = fill.Lighter(0.22);
  const Rgb bottom = fill.Darker(0.08);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  if (look.gloss) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    const double w = x1 - x0, h = y1 - y0;
    cairo_save(cr);
    // The ellipse is centred 18% down with a half height of 30%, so on a shape 100 high the light
    // ends at 48. It is wider than the shape, and the clip trims it.
    cairo_translate(cr, x0 + w / 2, y0 + h * 0.18);
    cairo_scale(cr, w * 0.62, h * 0.30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Filling the gloss used up the path, so it is built again for the outline.
    path(cr);
  }
  if (look.outline > 0) {
    // The stroke is centred on the path: an outline of 3 reaches 1.5 pixels beyond the shape,
    // which callers must leave room for.
    SetRgb(cr, fill.Darker(look.outlineDark));
    cairo_set_line_width(cr, look.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Flat(cairo_t* cr, const PathFn& path, Rgb fill, double alpha) {
  cairo_new_path(cr);
  path(cr);
  SetRgb(cr, fill, alpha);
  cairo_fill(cr);
}

void Line(cairo_t* cr, const PathFn& path, Rgb colour, double width) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  path(cr);
  SetRgb(cr, colour.Darker(0.45));
  // Three pixels wider gives a dark rim of 1.5 on each side, so a width of 2 covers 5 pixels.
  cairo_set_line_width(cr, width + 3);
  cairo_stroke_preserve(cr);
  SetRgb(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PencilBadge(cairo_t* cr, double w, double h, Rgb disc, Rgb pencil, std::optional<Rgb> eraser) {
  const double r = std::min(w, h) / 2 - 3;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, disc, {2.5, 2, true, 0.5});
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Turns the pencil's x axis towards the top right, where its tip ends up.
  cairo_rotate(cr, -M_PI / 4);
  const double len = r * 1.25, thick = r * 0.36;
  // The body, the tip and the eraser.
  Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, -len / 2, -thick / 2, len * 0.78, thick); }, pencil);
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, len * 0.28, -thick / 2);
    cairo_line_to(k, len / 2 + thick * 0.2, 0);
    cairo_line_to(k, len * 0.28, thick / 2);
    cairo_close_path(k);
  }, palette::kCream);
  // Drawn after the body, since it covers the body's first stretch.
  if (eraser) Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, -len / 2, -thick / 2, len * 0.14, thick); }, *eraser);
  cairo_restore(cr);
}

}  // namespace trelk::art
