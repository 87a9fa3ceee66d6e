/*
 * Draws the attack bar's pictures: round buttons, rings, the aim marks and the bar pieces. The
 * factories return closures that hold copies of their arguments and get the canvas size only when
 * called, so most radii and line widths are fractions of the shorter side. AddAttackBarArt pairs
 * each closure with a name and a pixel size; the power-up panel and its icon come from the shared
 * ui helpers.
 */
#include <algorithm>
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/hud_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::hud {

using namespace palette;

namespace {

// Outline and shadow grow with the button: 170 px gives about 7.7 and 6. The floors take over
// below roughly 44 px, where the fractions would become too thin to see.
Look LookFor(double w, double h) {
  const double s = std::min(w, h);
  return {std::max(2.0, s * 0.045), std::max(1.5, s * 0.035), true};
}

// A round button face with a symbol; `ring` draws a light rim inside.
DrawFn RoundFace(Rgb colour, Glyph glyph, double glyphScale, bool ring) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    Blob(cr, [&](cairo_t* k) { CirclePath(k, cx, cy - 1, s * 0.45); }, colour, LookFor(w, h));
    if (ring) Line(cr, [&](cairo_t* k) { CirclePath(k, cx, cy - 1, s * 0.38); }, colour.Lighter(0.45), s * 0.025);
    DrawGlyph(cr, glyph, cx, cy - 1, s * glyphScale, colour);
  };
}

// The dark disc the spell's icon sits in.
DrawFn SpellFrame() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, s * 0.45); }, kNavy, LookFor(w, h));
  };
}

// The radius is pulled in by the full width to keep the stroke off the edge: 124 px with width 5
// gives radius 57, so a stroke centred there ends at 59.5 of 62.
DrawFn Ring(Rgb colour, double width) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, s * 0.5 - width); }, colour, width);
  };
}

// The aim circle: a faint disc with a white rim and a small centre mark
// showing where a release cancels.
DrawFn AimCircle() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.48); }, kWhite, 0.16);
    SetRgb(cr, kWhite, 0.85);
    cairo_set_line_width(cr, std::max(2.0, s * 0.015));
    CirclePath(cr, cx, cy, s * 0.48);
    cairo_stroke(cr);
    // cairo_stroke has cleared the rim's path, so the centre mark is stroked alone; the line width
    // set above still applies.
    SetRgb(cr, kWhite, 0.5);
    CirclePath(cr, cx, cy, s * 0.05);
    cairo_stroke(cr);
  };
}

DrawFn AimTarget() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.46); }, kWhite, 0.35);
    Blob(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.3); }, kWhite, {2, 0, false, 0.6});
  };
}

// Bars: a rounded track and fills that read well over the battle.
DrawFn BarPiece(Rgb colour, double alpha) {
  // A corner radius of half the height turns both ends into half circles.
  return [=](cairo_t* cr, double w, double h) {
    Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 0, 0, w, h, h / 2); }, colour, alpha);
  };
}

}  // namespace

void AddAttackBarArt(SheetArt& sheet) {
  // The attack button: red with a sword; the aimed kind carries a rim.
  sheet.Add("AttackBar_Attack", 170, 170, RoundFace(kRed, Glyph::Sword, 0.26, false));
  sheet.Add("AttackBar_AttackAim", 170, 170, RoundFace(kRed, Glyph::Sword, 0.26, true));
  sheet.Add("AttackBar_SpellFrame", 124, 124, SpellFrame());
  sheet.Add("AttackBar_ReadyRing", 124, 124, Ring(kYellow, 5));
  sheet.Add("AttackBar_Dash", 100, 100, RoundFace(kTeal, Glyph::Boot, 0.26, false));
  sheet.Add("AttackBar_PowerUp", 88, 88, ui::Panel(kNavy.Lighter(0.1), kNavy.Darker(0.3), 16));
  sheet.Add("AttackBar_PowerUpIcon", 52, 52, ui::GlyphBadge(Glyph::Fist, kOrange, false));
  sheet.Add("AttackBar_AimCircle", 200, 200, AimCircle());
  sheet.Add("AttackBar_AimTarget", 64, 64, AimTarget());
  // The borders leave a thin middle band: 16 - 7 - 7 = 2 px of height here, and 14 - 6 - 6 = 2 px
  // for the coin fill.
  sheet.Add("AttackBar_SliderBack", 96, 16, BarPiece(kNavy.Darker(0.35), 0.9), {7, 7, 7, 7});
  sheet.Add("AttackBar_SliderBackBoost", 96, 16, BarPiece(kOrange.Darker(0.55), 0.9), {7, 7, 7, 7});
  sheet.Add("AttackBar_SliderFill", 96, 16, BarPiece(kBlue, 1), {7, 7, 7, 7});
  sheet.Add("AttackBar_SliderFillBoost", 96, 16, BarPiece(kOrange, 1), {7, 7, 7, 7});
  sheet.Add("AttackBar_SliderFillHero", 96, 16, BarPiece(kGreen, 1), {7, 7, 7, 7});
  sheet.Add("AttackBar_CoinFill", 84, 14, BarPiece(kGold, 1), {6, 6, 6, 6});
}

}  // namespace trelk::art::hud
