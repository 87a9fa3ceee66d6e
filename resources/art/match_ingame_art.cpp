#include <algorithm>
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/match_art.h"
#include "resources/art/paint.h"

namespace trelk::art::match {

using namespace palette;

namespace {

// A dark band with a lighter rim: the countdown's and the cover's panels.
void Band(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 16); }, kNavy.Darker(0.35), 0.92);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 2.5, 2.5, w - 5, h - 5, 14); }, kNavy.Lighter(0.35), 2);
}

// A round frame a portrait sits in; `colour` marks its place.
DrawFn Ring(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 3;
    Flat(cr, [=](cairo_t* c) { CirclePath(c, w / 2, h / 2, r); }, kNavy.Darker(0.2), 0.9);
    Line(cr, [=](cairo_t* c) { CirclePath(c, w / 2, h / 2, r - 2); }, colour, 5);
  };
}

// A team column's header strip.
DrawFn Strip(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    Blob(cr, [=](cairo_t* c) { RoundRectPath(c, 2, 2, w - 4, h - 4, h / 2 - 2); }, colour,
         {.outline = 2, .shadow = 0, .gloss = true, .outlineDark = 0.35});
  };
}

// Two crossed swords on a disc: the two sides meet.
void Versus(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Blob(cr, [=](cairo_t* c) { CirclePath(c, w / 2, h / 2, s * 0.46); }, kGold);
  DrawGlyph(cr, Glyph::Sword, w / 2, h / 2, s * 0.3, kNavy);
}

// The broken link of a lost connection.
void Disconnected(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Blob(cr, [=](cairo_t* c) { CirclePath(c, w / 2, h / 2, s * 0.44); }, kRed);
  DrawGlyph(cr, Glyph::Bolt, w / 2, h / 2, s * 0.3, kWhite);
}

}  // namespace

void AddInBattleDialogArt(SheetArt& sheet) {
  sheet.Add("Ingame_Band", 64, 64, Band, {20, 20, 20, 20});
  sheet.Add("Ingame_Ring_Next", 96, 96, Ring(kGold));
  sheet.Add("Ingame_Ring", 96, 96, Ring(kNavy.Lighter(0.5)));
  sheet.Add("Ingame_Strip_Ally", 96, 40, Strip(kBlue), {20, 18, 20, 18});
  sheet.Add("Ingame_Strip_Enemy", 96, 40, Strip(kRed), {20, 18, 20, 18});
  sheet.Add("Ingame_Versus", 96, 96, Versus);
  sheet.Add("Ingame_Disconnected", 64, 64, Disconnected);
}

}  // namespace trelk::art::match
