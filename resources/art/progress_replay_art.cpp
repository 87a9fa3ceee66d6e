// The replay browser's pictures: the dark rows (two shades, alternating) and the badge between two opposing teams.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

// Rows carry white text: dark enough under it on either shade.
void Row(cairo_t* cr, double w, double h, Rgb fill) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 14); }, fill, 0.92);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 13); }, fill.Lighter(0.35), 2);
}

void Vs(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 2); }, kRed, 1);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 3); }, kWhite, 3);
}

}  // namespace

void AddReplayArt(SheetArt& sheet) {
  sheet.Add("Progress_SectionRow", 64, 64, [](cairo_t* cr, double w, double h) { Row(cr, w, h, kNavy); },
            Borders{18, 18, 18, 18});
  sheet.Add("Progress_SectionAlt", 64, 64,
            [](cairo_t* cr, double w, double h) { Row(cr, w, h, kNavy.Lighter(0.18)); }, Borders{18, 18, 18, 18});
  sheet.Add("Progress_Vs", 64, 64, Vs);
}

}  // namespace trelk::art::progress
