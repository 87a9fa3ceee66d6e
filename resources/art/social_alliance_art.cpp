// The alliance tab's pictures: the soft section behind each of its parts.
#include "resources/art/paint.h"
#include "resources/art/social_art.h"

namespace trelk::art::social {

namespace {

using namespace palette;
using platform::render::Borders;

// A soft navy wash with a thin rim, for sections on the cream page.
void Section(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 14); }, kNavy, 0.09);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 13); }, kNavy.Lighter(0.55), 1);
}

}  // namespace

void AddAllianceTabArt(SheetArt& sheet) { sheet.Add("Social_Section", 64, 64, Section, Borders{18, 18, 18, 18}); }

}  // namespace trelk::art::social
