/*
 * Draws the result dialog's sprites as cairo shapes. AddBattleResultArt hands each drawing
 * function to the sheet with a name and a pixel size, and the function derives its shapes from the
 * width and height it is called with. The stretchable pieces also pass borders wide enough to hold
 * their rounded corners.
 */
#include <algorithm>
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/match_art.h"
#include "resources/art/paint.h"

namespace trelk::art::match {

using namespace palette;

namespace {

// The outcome's band: deep navy with a light rim, nine-sliced.
void TitleBand(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 18); }, kNavy.Darker(0.3), 0.92);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 3, 3, w - 6, h - 6, 16); }, kGold, 2.5);
}

// Rays of light behind a won outcome.
void WinRays(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  for (int i = 0; i < 16; ++i) {
    // Steps of 22.5 degrees, so 16 rays close the circle; each spans 0.18 radians, about 10
    // degrees, leaving gaps of about 12.
    const double a = i * M_PI / 8;
    Flat(
        cr,
        [=](cairo_t* c) {
          // Starting at the centre makes cairo_arc add a line out to the rim, which gives a wedge.
          cairo_move_to(c, cx, cy);
          cairo_arc(c, cx, cy, r, a - 0.09, a + 0.09);
          cairo_close_path(c);
        },
        kYellow, 0.35);
  }
  Flat(cr, [=](cairo_t* c) { CirclePath(c, cx, cy, r * 0.35); }, kYellow, 0.25);
}

// The round stand a hero figure is shown on.
void HeroStand(cairo_t* cr, double w, double h) {
  Flat(
      cr,
      [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, w / 2, h / 2);
        cairo_scale(c, w / 2 - 2, h / 2 - 2);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
      },
      kNavy.Lighter(0.2), 0.9);
  Line(
      cr,
      [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, w / 2, h / 2);
        cairo_scale(c, w / 2 - 3, h / 2 - 3);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        // The path keeps its ellipse after the restore, while the stroke stays evenly 2 wide;
        // under the 77 by 21 scale it would be distorted.
        cairo_restore(c);
      },
      kBlue, 2);
}

// The MVP badge: a crown on a round medal.
DrawFn MvpBadge(Rgb metal) {
  // The colour is captured by value because the closure runs after this call has returned.
  return [metal](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [=](cairo_t* c) { CirclePath(c, w / 2, h / 2, s * 0.44); }, metal);
    DrawGlyph(cr, Glyph::Crown, w / 2, h / 2, s * 0.28, kWhite);
  };
}

// A reward's slot in the reward row, nine-sliced.
void RewardSlot(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 14); }, kNavy.Darker(0.15), 0.85);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 2, 2, w - 4, h - 4, 13); }, kNavy.Lighter(0.35), 1.5);
}

}  // namespace

void AddBattleResultArt(SheetArt& sheet) {
  sheet.Add("Result_TitleBand", 96, 96, TitleBand, {30, 30, 30, 30});
  sheet.Add("Result_WinRays", 256, 256, WinRays);
  sheet.Add("Result_HeroStand", 160, 48, HeroStand);
  sheet.Add("Result_MVP", 64, 64, MvpBadge(kGold));
  sheet.Add("Result_MVP_Grey", 64, 64, MvpBadge(kGrey));
  sheet.Add("Result_RewardSlot", 64, 64, RewardSlot, {20, 20, 20, 20});
}

}  // namespace trelk::art::match
