// The search family's pictures: the name box, the rows of the member list
// and of the feed's rooms and replays, the padlock of a locked room and the
// ranked room's emblem.
#include <algorithm>
#include <cmath>

#include "resources/art/paint.h"
#include "resources/art/social_art.h"

namespace trelk::art::social {

namespace {

using namespace palette;
using platform::render::Borders;

// A white box with a navy rim: where the name is typed.
void Field(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 12); }, kWhite);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 11); }, kNavy.Lighter(0.35), 2.5);
}

// A deep navy card with a lighter top edge, for rows read in white.
void Row(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 12); }, kNavy);
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 3, w - 8, 6, 3); }, kNavy.Lighter(0.25));
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 1.5, 1.5, w - 3, h - 3, 11.5); }, kNavy.Lighter(0.4), 1.5);
}

// A grey padlock: the room's map level is not unlocked yet.
void Padlock(cairo_t* cr, double w, double h) {
  const double bw = w * 0.7, bh = h * 0.5, bx = (w - bw) / 2, by = h * 0.44;
  cairo_save(cr);
  SetRgb(cr, kSilver);
  cairo_set_line_width(cr, w * 0.11);
  cairo_arc(cr, w / 2, by, bw * 0.3, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, bx, by, bw, bh, w * 0.08); }, kGrey, {2, 2, true, 0.4});
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, by + bh * 0.45, w * 0.07); }, kNavy);
}

// A gold star on a red disc: the room plays for trophies.
void Ranked(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 2;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kRed, {2, 2, true, 0.4});
  Flat(cr, [&](cairo_t* k) { StarPath(k, w / 2, h / 2, r * 0.72, r * 0.32, 5); }, kGold);
}

}  // namespace

void AddAllianceSearchArt(SheetArt& sheet) {
  sheet.Add("Search_Field", 64, 48, Field, Borders{14, 14, 14, 14});
  sheet.Add("Search_Row", 64, 48, Row, Borders{14, 14, 14, 14});
  sheet.Add("Search_Lock", 64, 64, Padlock);
  sheet.Add("Search_Ranked", 48, 48, Ranked);
}

}  // namespace trelk::art::social
