#include "resources/art/card_art.h"

#include <algorithm>
#include <cmath>

#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art {

namespace {

using namespace palette;
using platform::render::Borders;

// The card: a deep navy plate with a lighter rim, so white text reads on it
// and the rarity rim of the icon stands out.
void CardFrame(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 16); }, kNavy.Lighter(0.35),
       {2.5, 3, false, 0.5});
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 6, 6, w - 12, h - 14, 12); }, kNavy, {1.5, 0, true, 0.3});
}

// A row behind the player card: flatter and lighter than the hero card.
void RowBack(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 14); }, kNavy.Lighter(0.12),
       {2.5, 3, true, 0.45});
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 5, 5, w - 10, h - 12, 11); }, kNavy.Lighter(0.35), 1.5);
}

// The dark inset the hero's icon sits in.
void IconSlot(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 12); }, kNavy.Darker(0.45));
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, (h - 2) * 0.5, 12); }, kWhite, 0.05);
}

// A white ring around the icon; the card tints it with the rarity colour.
void IconRim(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  RoundRectPath(cr, 1, 1, w - 2, h - 2, 13);
  RoundRectPath(cr, 6, 6, w - 12, h - 12, 9);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetRgb(cr, kWhite);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 6.5, 6.5, w - 13, h - 13, 8.5); }, kWhite.Darker(0.25), 1);
}

void DiamondPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - ry);
  cairo_line_to(cr, cx + rx, cy);
  cairo_line_to(cr, cx, cy + ry);
  cairo_line_to(cr, cx - rx, cy);
  cairo_close_path(cr);
}

// An empty place in the rarity row.
void PipSocket(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.46;
  Blob(cr, [&](cairo_t* k) { DiamondPath(k, w / 2, h / 2, r, r); }, kNavy.Darker(0.5), {2, 0, false, 0.2});
}

// A lit rarity gem, white so the card can tint it; its facets stay visible
// through the tint.
void Pip(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.46;
  Blob(cr, [&](cairo_t* k) { DiamondPath(k, w / 2, h / 2, r, r); }, kWhite, {2, 0, false, 0.55});
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w / 2, h / 2 - r * 0.8);
    cairo_line_to(k, w / 2 + r * 0.8, h / 2);
    cairo_line_to(k, w / 2, h / 2);
    cairo_close_path(k);
  }, kWhite.Darker(0.18));
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w / 2, h / 2 + r * 0.8);
    cairo_line_to(k, w / 2 - r * 0.8, h / 2);
    cairo_line_to(k, w / 2, h / 2);
    cairo_close_path(k);
  }, kWhite.Darker(0.3));
}

void LevelPill(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 5, (h - 5) / 2); }, kNavy.Darker(0.2),
       {2, 2, true, 0.5});
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 4.5, 4.5, w - 9, h - 10, (h - 10) / 2); }, kYellow, 1.5);
}

// A green disc with a white up arrow: something of the hero can be upgraded.
void UpgradeMarker(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, s * 0.42); }, kGreen, {std::max(2.0, s * 0.06), 2, true});
  Blob(cr, [&](cairo_t* k) {
    const double cx = w / 2, cy = h / 2 - 1;
    cairo_move_to(k, cx, cy - s * 0.28);
    cairo_line_to(k, cx + s * 0.24, cy);
    cairo_line_to(k, cx + s * 0.1, cy);
    cairo_line_to(k, cx + s * 0.1, cy + s * 0.24);
    cairo_line_to(k, cx - s * 0.1, cy + s * 0.24);
    cairo_line_to(k, cx - s * 0.1, cy);
    cairo_line_to(k, cx - s * 0.24, cy);
    cairo_close_path(k);
  }, kWhite, {std::max(1.5, s * 0.04), 0, false, 0.5});
}

// The ring around a profile picture, gold like the trophies.
void ProfileFrame(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  RoundRectPath(cr, 1, 1, w - 2, h - 2, 12);
  RoundRectPath(cr, 6, 6, w - 12, h - 12, 8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetRgb(cr, kGold);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 1.5, 1.5, w - 3, h - 3, 11.5); }, kGold.Darker(0.35), 1.2);
}

}  // namespace

void AddCardArt(SheetArt& sheet) {
  sheet.Add("Card_Frame", 96, 96, CardFrame, Borders{24, 24, 24, 26});
  sheet.Add("Card_RowBack", 96, 64, RowBack, Borders{22, 20, 22, 22});
  sheet.Add("Card_IconSlot", 64, 64, IconSlot, Borders{16, 16, 16, 16});
  sheet.Add("Card_IconRim", 64, 64, IconRim, Borders{18, 18, 18, 18});
  sheet.Add("Card_PipSocket", 32, 32, PipSocket);
  sheet.Add("Card_Pip", 32, 32, Pip);
  sheet.Add("Card_LevelPill", 64, 32, LevelPill, Borders{14, 12, 14, 14});
  sheet.Add("Card_UpgradeMarker", 48, 48, UpgradeMarker);
  sheet.Add("Card_Trophy", 64, 64, ui::Trophy(kGold));
  sheet.Add("Card_ProfileFrame", 64, 64, ProfileFrame, Borders{16, 16, 16, 16});
}

}  // namespace trelk::art
