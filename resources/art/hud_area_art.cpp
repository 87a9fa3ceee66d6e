// The player areas' pictures: the strip's panel, the clock frames, player
// badges, bars and cells (drawn white, tinted by the templates with each
// side's colour), the tower, loot, kill and survivor icons, the boss frame
// and the exit button.
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/hud_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::hud {

using namespace palette;
using platform::render::Borders;

namespace {

constexpr Rgb kInk = Rgb::Hex(0x151B2E);

// A dark see-through rounded plate with a light rim.
DrawFn Plate(Rgb rim, double alpha, double radius) {
  return [=](cairo_t* cr, double w, double h) {
    RoundRectPath(cr, 2, 2, w - 4, h - 4, radius);
    SetRgb(cr, kInk, alpha);
    cairo_fill_preserve(cr);
    SetRgb(cr, rim, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
}

// White, so that a tint gives the side's colour; a darker rim keeps its edge.
DrawFn WhiteRound(double radius) {
  return [=](cairo_t* cr, double w, double h) {
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 5, radius); }, kWhite, {2, 2, true, 0.3});
  };
}

DrawFn Badge(Rgb fill, bool skull) {
  return [=](cairo_t* cr, double w, double h) {
    const double r = std::fmin(w, h) / 2 - 3;
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, fill, {2.5, 2, true, 0.35});
    if (skull) DrawGlyph(cr, Glyph::Skull, w / 2, h / 2, r * 0.62, kGrey.Darker(0.2));
  };
}

DrawFn Icon(Glyph glyph, Rgb colour) {
  return [=](cairo_t* cr, double w, double h) { DrawGlyph(cr, glyph, w / 2, h / 2, std::fmin(w, h) / 2 - 3, colour); };
}

// A small keep: a body with three battlements and a door.
DrawFn Tower() {
  return [](cairo_t* cr, double w, double h) {
    Blob(
        cr,
        [&](cairo_t* k) {
          const double left = w * 0.2;
          const double right = w * 0.8;
          const double top = h * 0.18;
          const double step = (right - left) / 5;
          cairo_move_to(k, left, h - 3);
          cairo_line_to(k, left, top);
          for (int i = 0; i < 5; ++i) {
            const double x = left + step * (i + 1);
            const double y = i % 2 == 0 ? top : top + step * 0.9;
            cairo_line_to(k, left + step * i, y);
            cairo_line_to(k, x, y);
          }
          cairo_line_to(k, right, top);
          cairo_line_to(k, right, h - 3);
          cairo_close_path(k);
        },
        kWhite, {2, 1.5, false, 0.45});
    RoundRectPath(cr, w * 0.42, h * 0.62, w * 0.16, h * 0.34, 2);
    SetRgb(cr, kInk, 0.55);
    cairo_fill(cr);
  };
}

// A round frame with a gold rim for the boss's portrait.
DrawFn BossFrame() {
  return [](cairo_t* cr, double w, double h) {
    const double r = std::fmin(w, h) / 2 - 3;
    CirclePath(cr, w / 2, h / 2, r);
    SetRgb(cr, kInk, 0.85);
    cairo_fill(cr);
    CirclePath(cr, w / 2, h / 2, r - 2);
    SetRgb(cr, kGold, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  };
}

}  // namespace

void AddPlayerAreaArt(SheetArt& sheet) {
  sheet.Add("Area_Panel", 64, 64, Plate(kSilver.Darker(0.2), 0.72, 16), Borders{20, 20, 20, 20});
  sheet.Add("Area_ClockFrame", 96, 56, Plate(kSilver, 0.9, 14), Borders{18, 18, 18, 18});
  sheet.Add("Area_ClockFrame_Final", 96, 56, Plate(kRed, 0.9, 14), Borders{18, 18, 18, 18});
  sheet.Add("Area_Badge", 48, 48, Badge(kWhite, false));
  sheet.Add("Area_Badge_Dead", 48, 48, Badge(kGrey.Darker(0.45), true));
  sheet.Add("Area_OwnPlayer", 48, 48, [](cairo_t* cr, double w, double h) {
    Blob(cr, [&](cairo_t* k) { StarPath(k, w / 2, h / 2 + 1, w / 2 - 3, w / 4 - 1, 5); }, kGold, {2.5, 2, true, 0.4});
  });
  sheet.Add("Area_DeadMark", 48, 48, Icon(Glyph::Cross, kRed));
  // A life, white to take its side's colour.
  sheet.Add("Area_Life", 40, 40, Icon(Glyph::Heart, kWhite));
  sheet.Add("Area_Bar_Back", 48, 24, Plate(kNavy.Lighter(0.2), 0.85, 8), Borders{10, 10, 10, 10});
  sheet.Add("Area_Bar_Fill", 48, 24, WhiteRound(7), Borders{10, 10, 10, 10});
  sheet.Add("Area_Cell_Slot", 28, 28, [](cairo_t* cr, double w, double h) {
    RoundRectPath(cr, 2.5, 2.5, w - 5, h - 5, 6);
    SetRgb(cr, kSilver, 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  });
  sheet.Add("Area_Cell_Fill", 28, 28, WhiteRound(6));
  sheet.Add("Area_Tower", 32, 32, Tower());
  sheet.Add("Area_Kills", 40, 40, Icon(Glyph::Sword, kSilver));
  sheet.Add("Area_Loot", 40, 40, ui::Currency(gameconfig::CurrencyType::Coins));
  sheet.Add("Area_Survivor", 40, 40, Icon(Glyph::Heart, kGreen));
  sheet.Add("Area_Completed", 40, 40, ui::Checkmark());
  sheet.Add("Area_BossFrame", 80, 80, BossFrame());
  sheet.Add("Area_Boss", 64, 64, Icon(Glyph::Crown, kGold));
  sheet.Add("Area_ExitButton", 128, 64, ui::Button(kRed), Borders{24, 20, 24, 28});
}

}  // namespace trelk::art::hud
