// The replay browser's pictures: the soft section behind each row.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

void Section(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 14); }, kNavy, 0.09);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 13); }, kNavy.Lighter(0.55), 1);
}

}  // namespace

void AddReplayArt(SheetArt& sheet) { sheet.Add("Progress_Section", 64, 64, Section, Borders{18, 18, 18, 18}); }

}  // namespace trelk::art::progress
