#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/hud_art.h"
#include "resources/art/paint.h"

namespace trelk::art::hud {

using namespace palette;

namespace {

// White shapes: the HUD tints them with each side's or kind's colour.
DrawFn WhiteGlyph(Glyph glyph) {
  return [glyph](cairo_t* cr, double w, double h) {
    DrawGlyph(cr, glyph, w / 2, h / 2, std::min(w, h) * 0.42, kWhite);
  };
}

// A round marker with its tip at the bottom: the marker's up axis faces
// away from the target, so the tip points at it. The disc is centred, so
// the upright icon stays on it however the marker turns.
void PointerShape(cairo_t* cr, double w, double h) {
  const double cx = w / 2, r = w * 0.33, cy = h / 2;
  const PathFn drop = [=](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, cx, cy, r, M_PI * 0.80, M_PI * 0.20 + 2 * M_PI);
    cairo_line_to(c, cx, h - 2);
    cairo_close_path(c);
  };
  Blob(cr, drop, kWhite, {.outline = 3, .shadow = 0, .gloss = false, .outlineDark = 0.35});
  // The icon sits on a dark disc inside, readable on any map.
  Flat(cr, [=](cairo_t* c) { CirclePath(c, cx, cy, r - 6); }, kNavy, 0.85);
}

void MysteryBox(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double x = (w - s * 0.76) / 2, y = (h - s * 0.7) / 2 + s * 0.04;
  Blob(cr, [=](cairo_t* c) { RoundRectPath(c, x, y, s * 0.76, s * 0.66, s * 0.08); }, kPurple);
  Flat(cr, [=](cairo_t* c) { cairo_rectangle(c, w / 2 - s * 0.07, y, s * 0.14, s * 0.66); }, kGold);
  Flat(cr, [=](cairo_t* c) { cairo_rectangle(c, x, y + s * 0.22, s * 0.76, s * 0.12); }, kGold);
  // A star on the lid: what is inside is a surprise.
  DrawGlyph(cr, Glyph::Star, w / 2, y + s * 0.36, s * 0.2, kYellow);
}

void Banner(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 10); }, kNavy.Darker(0.35), 0.88);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 2, 2, w - 4, h - 4, 9); }, kNavy.Lighter(0.25), 1.5);
}

void Stripe(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 0, 0, w, h, std::min(w, h) / 2); }, kWhite);
}

}  // namespace

void AddFeedArt(SheetArt& sheet) {
  sheet.Add("Indicator_Pointer", 80, 80, PointerShape);
  sheet.Add("Indicator_MysteryBox", 48, 48, MysteryBox);
  sheet.Add("Indicator_Boss", 48, 48, [](cairo_t* cr, double w, double h) {
    DrawGlyph(cr, Glyph::Skull, w / 2, h / 2 + 3, std::min(w, h) * 0.36, kRed);
    DrawGlyph(cr, Glyph::Crown, w / 2, h * 0.2, std::min(w, h) * 0.2, kGold);
  });
  sheet.Add("Indicator_Ally", 48, 48, [](cairo_t* cr, double w, double h) {
    DrawGlyph(cr, Glyph::Shield, w / 2, h / 2, std::min(w, h) * 0.4, kBlue);
  });
  sheet.Add("Indicator_Enemy", 48, 48, [](cairo_t* cr, double w, double h) {
    DrawGlyph(cr, Glyph::Sword, w / 2, h / 2, std::min(w, h) * 0.4, kRed);
  });
  sheet.Add("KillFeed_Banner", 48, 48, Banner, {14, 14, 14, 14});
  sheet.Add("KillFeed_Stripe", 12, 40, Stripe, {5, 5, 5, 5});
  sheet.Add("KillFeed_Skull", 48, 48, WhiteGlyph(Glyph::Skull));
  sheet.Add("KillFeed_Sword", 32, 32, WhiteGlyph(Glyph::Sword));
}

}  // namespace trelk::art::hud
