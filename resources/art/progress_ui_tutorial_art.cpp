// The pictures of the UI tutorial dialog: the message bubble (a cream card
// with a navy rim, stretched by its corners) and the tap hint under it.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

void Bubble(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 18); }, kCream, 1);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 17); }, kNavy, 4);
}

// A small triangle pointing down: "tap to go on".
void Next(cairo_t* cr, double w, double h) {
  Flat(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, 4, 6);
        cairo_line_to(k, w - 4, 6);
        cairo_line_to(k, w / 2, h - 6);
        cairo_close_path(k);
      },
      kOrange, 1);
}

}  // namespace

void AddUITutorialArt(SheetArt& sheet) {
  sheet.Add("UITutorial_Bubble", 96, 96, Bubble, Borders{24, 24, 24, 24});
  sheet.Add("UITutorial_Next", 32, 32, Next);
}

}  // namespace trelk::art::progress
