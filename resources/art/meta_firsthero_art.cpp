// The first-hero choice: the glow around the chosen card, its tick, and the
// disc between the two cards.
#include <algorithm>

#include "resources/art/meta_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::meta {

namespace {

using namespace palette;
using platform::render::Borders;

// A gold frame with a soft glow outside it, sliced so it hugs any card.
void SelectedGlow(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 4; ++i) {
    const double in = 2 + i * 2.5;
    cairo_new_path(cr);
    RoundRectPath(cr, in, in, w - 2 * in, h - 2 * in, 22 - i * 2.5);
    SetRgb(cr, kGold, 0.12 + i * 0.12);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 12.5, 12.5, w - 25, h - 25, 12); }, kGold, 5);
}

// The round plate the "or" sits on: cream on the cream panel needs the rim.
void OrDisc(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.44;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, r); }, kOrange, {3, 3, true, 0.45});
}

}  // namespace

void AddFirstHeroArt(SheetArt& sheet) {
  sheet.Add("FirstHero_SelectedGlow", 96, 96, SelectedGlow, Borders{30, 30, 30, 30});
  sheet.Add("FirstHero_Tick", 64, 64, ui::Checkmark());
  sheet.Add("FirstHero_OrDisc", 80, 80, OrDisc);
}

}  // namespace trelk::art::meta
