// The two-team scoreboard: the player card's frame and side stripe, the
// counters' symbols, the MVP badge and glow, the score strip's halves.
#include <algorithm>
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/match_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::match {

using namespace palette;

namespace {

DrawFn GlyphIcon(Glyph glyph, Rgb colour) {
  return [glyph, colour](cairo_t* cr, double w, double h) {
    DrawGlyph(cr, glyph, w / 2, h / 2, std::min(w, h) * 0.42, colour);
  };
}

// The card: a dark frame with a light rim, stretched to any width.
void Card(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 14); }, kNavy.Darker(0.25), 0.94);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 2, 2, w - 4, h - 4, 13); }, kNavy.Lighter(0.35), 2);
}

// White, so that each side tints it with its colour.
void Stripe(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 0, 0, w, h, std::min(w, h) / 2); }, kWhite);
}

// A soft white halo round the MVP's card; the pulse tints and fades it.
void Glow(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 6; ++i) {
    const double inset = 2 + i * 3;
    Flat(cr, [=](cairo_t* c) { RoundRectPath(c, inset, inset, w - 2 * inset, h - 2 * inset, 18); }, kWhite,
         0.12);
  }
}

void Band(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 0, 0, w, h, h / 2); }, kNavy.Darker(0.4), 0.85);
}

}  // namespace

void AddBattleEndArt(SheetArt& sheet) {
  sheet.Add("BattleEnd_Card", 64, 64, Card, {18, 18, 18, 18});
  sheet.Add("BattleEnd_Stripe", 12, 40, Stripe, {5, 5, 5, 5});
  sheet.Add("BattleEnd_Glow", 64, 64, Glow, {24, 24, 24, 24});
  sheet.Add("BattleEnd_Band", 96, 48, Band, {24, 20, 24, 20});
  sheet.Add("BattleEnd_Kills", 40, 40, GlyphIcon(Glyph::Sword, kSilver));
  sheet.Add("BattleEnd_Deaths", 40, 40, GlyphIcon(Glyph::Skull, kGrey.Lighter(0.3)));
  sheet.Add("BattleEnd_MvpPoints", 40, 40, GlyphIcon(Glyph::Star, kYellow));
  sheet.Add("BattleEnd_Trophy", 40, 40, ui::Trophy(kGold));
  sheet.Add("BattleEnd_MvpBadge", 64, 32, ui::Pill(kGold), {14, 12, 14, 14});
  sheet.Add("BattleEnd_ScoreHalf", 64, 64, ui::Pill(kWhite), {20, 20, 20, 20});
}

}  // namespace trelk::art::match
