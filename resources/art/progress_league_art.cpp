// The pictures of the league overview: the bar's league slots (not yet and
// already reached), the slider's track and fill, the player's marker, the
// league panels (locked, reached and the player's own frame) and the
// leaderboard reset ribbon.
#include <cmath>

#include "resources/art/paint.h"
#include "resources/art/progress_art.h"
#include "resources/art/ui_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

// The radius comes from the width alone, so the height must not be smaller. At 96 the disc's
// radius is 44 and the rim's 41; with its dark edge the rim is 6 wide and spans 38 to 44, ending
// right at the disc's edge.
void Slot(cairo_t* cr, double w, double h, Rgb fill, Rgb rim) {
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 4); }, fill, {3, 2, true, 0.5});
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 7); }, rim, 3);
}

void Track(cairo_t* cr, double w, double h, Rgb fill) {
  // The radius is half the inner width, which rounds both ends of an upright bar fully: 14 for a
  // width of 32.
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, (w - 4) / 2); }, fill, 1);
}

// A plate pointing left, toward the bar.
void Marker(cairo_t* cr, double w, double h) {
  auto path = [&](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 2, h / 2);
    // The slant has a fixed width, from the tip at 2 to the shoulders at 22, so it stays within
    // the border of 30 given when the marker is added.
    cairo_line_to(k, 22, 4);
    cairo_line_to(k, w - 4, 4);
    cairo_line_to(k, w - 4, h - 4);
    cairo_line_to(k, 22, h - 4);
    cairo_close_path(k);
  };
  Blob(cr, path, kCream, {3, 2, false, 0.45});
}

void Plate(cairo_t* cr, double w, double h, Rgb fill, double alpha) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 18); }, fill, alpha);
  // The rim is opaque even where the fill lets the background through, and it follows the fill's
  // colour. One pixel further in with a radius one smaller, its corners stay concentric with the
  // fill's.
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 17); }, fill.Lighter(0.3), 2);
}

void Frame(cairo_t* cr, double w, double h) {
  // Nothing is filled, so a panel underneath stays visible. Stroke and dark edge together are 8
  // wide around an inset of 4, which just reaches the picture's edge.
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 8, 18); }, kGold, 5);
}

}  // namespace

void AddLeagueArt(SheetArt& sheet) {
  sheet.Add("League_BarSlot", 96, 96, [](cairo_t* cr, double w, double h) { Slot(cr, w, h, kNavy, kGrey); });
  sheet.Add("League_BarSlotReached", 96, 96,
            [](cairo_t* cr, double w, double h) { Slot(cr, w, h, kNavy.Lighter(0.25), kGold); });
  // Track and fill share drawing, size and borders, so they differ in colour only and line up when
  // laid over each other.
  sheet.Add("League_Track", 32, 64, [](cairo_t* cr, double w, double h) { Track(cr, w, h, kNavy.Darker(0.3)); },
            Borders{14, 14, 14, 14});
  sheet.Add("League_Fill", 32, 64, [](cairo_t* cr, double w, double h) { Track(cr, w, h, kGold); },
            Borders{14, 14, 14, 14});
  sheet.Add("League_Marker", 160, 64, Marker, Borders{30, 20, 20, 20});
  sheet.Add("League_Panel", 96, 96, [](cairo_t* cr, double w, double h) { Plate(cr, w, h, kNavy, 0.94); },
            Borders{28, 28, 28, 28});
  sheet.Add("League_PanelLocked", 96, 96,
            [](cairo_t* cr, double w, double h) { Plate(cr, w, h, kNavy.Darker(0.45), 0.94); },
            Borders{28, 28, 28, 28});
  sheet.Add("League_PanelFrame", 96, 96, Frame, Borders{28, 28, 28, 28});
  // ui::Ribbon and ui::Padlock are called here and return the drawing function, whereas Marker and
  // Frame are passed as they are.
  sheet.Add("League_ResetRibbon", 160, 56, ui::Ribbon(kPurple), Borders{40, 16, 40, 20});
  sheet.Add("League_Padlock", 64, 64, ui::Padlock());
}

}  // namespace trelk::art::progress
