#include <cmath>

#include "resources/art/hud_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::hud {

using namespace palette;

namespace {


// The joystick's ring: a dim disc with a light rim, seen over any ground.
void JoystickArea(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 4;
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kNavy, 0.35);
  cairo_new_path(cr);
  CirclePath(cr, w / 2, h / 2, r - 3);
  SetRgb(cr, kWhite, 0.85);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The knob under the finger.
void JoystickPad(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 5;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 + 1, r); }, kWhite, {3, 3, true});
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 + 1, r * 0.55); }, kBlue, {2, 0, true});
}

// The marker inside the ring that shows the way: round, as it is not
// turned itself but carried round.
void JoystickMarker(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 4;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kWhite, {0, 2, false});
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 4); }, kYellow, {2, 0, true});
}

// Bars of rising height, `lit` of them in the strength's colour.
DrawFn SignalBars(int lit, Rgb colour) {
  return [lit, colour](cairo_t* cr, double w, double h) {
    constexpr int kBars = 4;
    const double gap = w * 0.06;
    const double bw = (w - 8 - gap * (kBars - 1)) / kBars;
    for (int i = 0; i < kBars; ++i) {
      const double bh = (h - 10) * (i + 1) / kBars;
      const double x = 4 + i * (bw + gap);
      const double y = h - 5 - bh;
      if (i < lit) {
        Blob(cr, [&](cairo_t* k) { RoundRectPath(k, x, y, bw, bh, 2); }, colour, {2, 1.5, false});
      } else {
        Flat(cr, [&](cairo_t* k) { RoundRectPath(k, x, y, bw, bh, 2); }, kNavy, 0.55);
      }
    }
  };
}

// A warning triangle with an exclamation mark.
void SignalWarning(cairo_t* cr, double w, double h) {
  const double m = 5;
  Blob(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, w / 2, m);
        cairo_line_to(k, w - m, h - m - 2);
        cairo_line_to(k, m, h - m - 2);
        cairo_close_path(k);
      },
      kRed, {3, 3, true});
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, w / 2 - w * 0.05, h * 0.33, w * 0.1, h * 0.32, w * 0.04); }, kWhite);
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h * 0.75, w * 0.06); }, kWhite);
}

}  // namespace

void AddJoystickArt(SheetArt& sheet) {
  sheet.Add("Joystick_Area", 256, 256, JoystickArea);
  sheet.Add("Joystick_Pad", 112, 112, JoystickPad);
  sheet.Add("Joystick_Marker", 48, 48, JoystickMarker);
  // Worst first: one red bar up to four green ones.
  sheet.Add("Signal_0", 64, 48, SignalBars(1, kRed));
  sheet.Add("Signal_1", 64, 48, SignalBars(2, kOrange));
  sheet.Add("Signal_2", 64, 48, SignalBars(3, kYellow));
  sheet.Add("Signal_3", 64, 48, SignalBars(4, kGreen));
  sheet.Add("Signal_Warning", 80, 72, SignalWarning);
  sheet.Add("Tutorial_Hand", 96, 96, ui::PointingHand());
  sheet.Add("Tutorial_Ring", 160, 160, ui::HighlightRing());
}

}  // namespace trelk::art::hud
