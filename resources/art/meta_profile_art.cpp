// The profile screens' pictures: the pencil badge of the edit buttons, the
// light inset that groups the profile popup's parts, and the burst behind the
// new level of the level-up dialog.
#include <cmath>

#include "resources/art/meta_art.h"
#include "resources/art/paint.h"

namespace trelk::art::meta {

namespace {

using namespace palette;
using platform::render::Borders;

// A blue disc with a white pencil across it.
void EditBadge(cairo_t* cr, double w, double h) { PencilBadge(cr, w, h, kBlue, kWhite, kPink); }

// A soft navy wash with a thin rim, for sections on the cream popup.
void Section(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 14); }, kNavy, 0.09);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 13); }, kNavy.Lighter(0.55), 1);
}

// Gold rays around a disc that carries the level.
void Burst(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, outer = std::min(w, h) / 2 - 2;
  Flat(cr, [&](cairo_t* k) { StarPath(k, cx, cy, outer, outer * 0.72, 16); }, kGold, 0.9);
  Blob(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, outer * 0.62); }, kOrange, {3, 2, true, 0.45});
}

}  // namespace

void AddProfileArt(SheetArt& sheet) {
  sheet.Add("Profile_Edit", 64, 64, EditBadge);
  sheet.Add("Profile_Section", 64, 64, Section, Borders{18, 18, 18, 18});
  sheet.Add("LevelUp_Burst", 128, 128, Burst);
}

}  // namespace trelk::art::meta
