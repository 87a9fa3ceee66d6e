// The house style of the built-in art: flat rounded shapes with a soft
// darker outline, a light top gloss and a small drop shadow, drawn with cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace trelk::art {

struct Rgb {
  double r = 1, g = 1, b = 1;
  static constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
  }
  Rgb Mix(Rgb o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
  Rgb Darker(double t = 0.4) const { return Mix({0, 0, 0}, t); }
  Rgb Lighter(double t = 0.3) const { return Mix({1, 1, 1}, t); }
};

// The palette every sheet draws from.
namespace palette {
inline constexpr Rgb kBlue = Rgb::Hex(0x29ABE2);
inline constexpr Rgb kRed = Rgb::Hex(0xE2413B);
inline constexpr Rgb kGreen = Rgb::Hex(0x5CC83B);
inline constexpr Rgb kYellow = Rgb::Hex(0xFFC21F);
inline constexpr Rgb kOrange = Rgb::Hex(0xFF8A1F);
inline constexpr Rgb kPurple = Rgb::Hex(0x9B5DE5);
inline constexpr Rgb kPink = Rgb::Hex(0xFF6FAE);
inline constexpr Rgb kTeal = Rgb::Hex(0x1FC8B0);
inline constexpr Rgb kGrey = Rgb::Hex(0x9AA5B1);
inline constexpr Rgb kNavy = Rgb::Hex(0x2E3A59);
inline constexpr Rgb kCream = Rgb::Hex(0xFFF4DC);
inline constexpr Rgb kSkin = Rgb::Hex(0xFFD1A6);
inline constexpr Rgb kWhite = Rgb::Hex(0xFFFFFF);
inline constexpr Rgb kGold = Rgb::Hex(0xFFC93C);
inline constexpr Rgb kSilver = Rgb::Hex(0xC9D3DD);
inline constexpr Rgb kBronze = Rgb::Hex(0xD98A4E);
inline constexpr Rgb kBrown = Rgb::Hex(0x9C6B43);
// A bright colour picked from the text, the same for the same text.
Rgb Pick(std::string_view key);
}  // namespace palette

// A stable hash of a text (FNV-1a), for picking looks from ids.
uint32_t HashOf(std::string_view text);

using PathFn = std::function<void(cairo_t*)>;

// Paths (they start a new sub-path; the caller fills or strokes).
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void HexagonPath(cairo_t* cr, double cx, double cy, double r);  // pointy top
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void CirclePath(cairo_t* cr, double cx, double cy, double r);

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1);

struct Look {
  double outline = 3;    // outline width in pixels, 0 for none
  double shadow = 3;     // drop shadow offset in pixels, 0 for none
  bool gloss = true;     // a light band over the top half
  double outlineDark = 0.45;
};

// Draws a shape in the house style: shadow, vertical gradient fill, gloss, outline.
void Blob(cairo_t* cr, const PathFn& path, Rgb fill, const Look& look = {});
// A flat fill of a path, no shadow or outline.
void Flat(cairo_t* cr, const PathFn& path, Rgb fill, double alpha = 1);
// An outlined stroke of a path (a line drawn twice: dark wide under, colour above).
void Line(cairo_t* cr, const PathFn& path, Rgb colour, double width);

// The edit badge: a disc with a pencil across it, its tip cream; an eraser
// colour of none leaves the pencil's end plain.
void PencilBadge(cairo_t* cr, double w, double h, Rgb disc, Rgb pencil, std::optional<Rgb> eraser);

}  // namespace trelk::art
