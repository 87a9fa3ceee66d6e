#include <algorithm>

#include "resources/art/figures.h"
#include "resources/art/match_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::match {

using namespace palette;

namespace {

// A member's card: a dark rounded plate with a lighter rim, so names and the
// ready text read in white on it.
void CardPlate(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 12); }, kNavy, 0.95);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 2.5, 2.5, w - 5, h - 5, 11); }, kNavy.Lighter(0.35), 2);
}

// The column a team's cards sit in, a shade lighter than the room's panel.
void ColumnPlate(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 14); }, kNavy.Darker(0.3), 0.75);
}

void LeaderCrown(cairo_t* cr, double w, double h) {
  DrawGlyph(cr, Glyph::Crown, w / 2, h / 2, std::min(w, h) * 0.42, kGold);
}

// The ranked room's emblem: a gold shield with a star.
void RankedEmblem(cairo_t* cr, double w, double h) {
  DrawGlyph(cr, Glyph::Shield, w / 2, h / 2, std::min(w, h) * 0.44, kGold);
  DrawGlyph(cr, Glyph::Star, w / 2, h / 2, std::min(w, h) * 0.2, kYellow);
}

}  // namespace

void AddRoomArt(SheetArt& sheet) {
  sheet.Add("Room_Card", 48, 48, CardPlate, {16, 16, 16, 16});
  sheet.Add("Room_Column", 48, 48, ColumnPlate, {18, 18, 18, 18});
  sheet.Add("Room_LeaderCrown", 48, 48, LeaderCrown);
  sheet.Add("Room_RankedEmblem", 64, 64, RankedEmblem);
}

}  // namespace trelk::art::match
