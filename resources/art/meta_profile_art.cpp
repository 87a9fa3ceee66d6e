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
void EditBadge(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kBlue, {2.5, 2, true, 0.5});
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -M_PI / 4);
  const double len = r * 1.25, thick = r * 0.36;
  // The body, the tip and the eraser.
  Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, -len / 2, -thick / 2, len * 0.78, thick); }, kWhite);
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, len * 0.28, -thick / 2);
    cairo_line_to(k, len / 2 + thick * 0.2, 0);
    cairo_line_to(k, len * 0.28, thick / 2);
    cairo_close_path(k);
  }, kCream);
  Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, -len / 2, -thick / 2, len * 0.14, thick); }, kPink);
  cairo_restore(cr);
}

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
