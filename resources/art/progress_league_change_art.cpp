// The pictures of the league change dialog and the season reward popup: the
// burst of light behind the new league or the prize, and the laurel wreath
// that marks a place in the hall of fame.
#include <algorithm>
#include <cmath>

#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;

constexpr double kPi = 3.14159265358979323846;

// Pale rays around a soft disc; light enough for the badge drawn over it.
void Burst(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
  constexpr int kRays = 16;
  for (int i = 0; i < kRays; ++i) {
    const double a = 2 * kPi * i / kRays;
    const double half = kPi / kRays * 0.55;
    Flat(cr,
         [&](cairo_t* k) {
           cairo_move_to(k, cx, cy);
           cairo_line_to(k, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
           cairo_line_to(k, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
           cairo_close_path(k);
         },
         kGold.Lighter(0.4), 0.45);
  }
  Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.55); }, kCream, 0.55);
}

// Two rising branches of leaves, open at the top.
void Laurel(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h * 0.52, r = std::min(w, h) * 0.42;
  constexpr int kLeaves = 9;
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < kLeaves; ++i) {
      // From the bottom up the side, leaves tilted outwards.
      const double a = kPi / 2 + side * (0.12 + 0.72 * i / (kLeaves - 1)) * kPi;
      const double lx = cx + r * std::cos(a), ly = cy + r * std::sin(a);
      const double size = r * (0.2 - 0.07 * i / (kLeaves - 1));
      Flat(cr,
           [&](cairo_t* k) {
             cairo_save(k);
             cairo_translate(k, lx, ly);
             cairo_rotate(k, a + side * kPi * 0.35);
             cairo_scale(k, size, size * 0.45);
             cairo_arc(k, 0, 0, 1, 0, 2 * kPi);
             cairo_restore(k);
           },
           i % 2 == 0 ? kGreen : kGreen.Darker(0.15), 1);
    }
  }
  // A red bow where the branches meet.
  Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy + r, r * 0.09); }, kRed, 1);
}

}  // namespace

void AddLeagueChangeArt(SheetArt& sheet) {
  sheet.Add("LeagueChange_Burst", 256, 256, Burst);
  sheet.Add("LeagueChange_Laurel", 256, 256, Laurel);
}

}  // namespace trelk::art::progress
