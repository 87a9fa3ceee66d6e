/*
 * Draws the replay control buttons and adds them to the sheet it is given. ReplayButton wraps a
 * symbol in a closure that paints the round face, then moves and scales the canvas so that symbols
 * are written in the same small units for any button size. The symbol functions only lay down a
 * path; the closure fills it in white and restores the canvas.
 */
#include "resources/art/hud_art.h"

#include <algorithm>

#include "resources/art/paint.h"

namespace trelk::art::hud {

namespace {

using namespace palette;

// A round dark button with a white symbol drawn by `symbol` in a unit box
// centred on the button (coordinates -1..1).
DrawFn ReplayButton(Rgb face, std::function<void(cairo_t*)> symbol) {
  return [face, symbol = std::move(symbol)](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, s * 0.44); }, face);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 - 1);
    cairo_scale(cr, s * 0.22, s * 0.22);
    Flat(cr, symbol, kWhite);
    cairo_restore(cr);
  };
}

// The centroid lies about 0.13 left of `x`, so Play passes 0.15 to look centred.
void Triangle(cairo_t* k, double x) {
  cairo_move_to(k, x - 0.6, -0.9);
  cairo_line_to(k, x + 0.8, 0);
  cairo_line_to(k, x - 0.6, 0.9);
  cairo_close_path(k);
}

}  // namespace

void AddHudFrameArt(SheetArt& sheet) {
  sheet.Add("Replay_Pause", 80, 80, ReplayButton(kNavy.Lighter(0.15), [](cairo_t* k) {
              cairo_rectangle(k, -0.75, -0.9, 0.5, 1.8);
              cairo_rectangle(k, 0.25, -0.9, 0.5, 1.8);
            }));
  sheet.Add("Replay_Play", 80, 80, ReplayButton(kGreen, [](cairo_t* k) { Triangle(k, 0.15); }));
  sheet.Add("Replay_FastForward", 80, 80, ReplayButton(kOrange, [](cairo_t* k) {
              Triangle(k, -0.45);
              Triangle(k, 0.65);
            }));
  sheet.Add("Replay_Step", 80, 80, ReplayButton(kBlue, [](cairo_t* k) {
              Triangle(k, -0.2);
              cairo_rectangle(k, 0.6, -0.9, 0.35, 1.8);
            }));
}

}  // namespace trelk::art::hud
