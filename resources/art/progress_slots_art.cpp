// The battle slots' pictures: the rows of a slot (open, locked) and of the
// special event, the frame a node's colour tints, the dark pill behind a
// countdown, a clock, the event's star and the hourglass of an event still
// to come.
#include <cmath>

#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

// Rows carry white text: dark enough under it.
void Row(cairo_t* cr, double w, double h, Rgb fill) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 16); }, fill, 1);
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 4, h * 0.55, w - 8, h * 0.45 - 4, 12); }, fill.Darker(0.18), 1);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 15); }, fill.Lighter(0.4), 3);
}

// White, so that a node's colour tints it; open in the middle for the picture.
void Frame(cairo_t* cr, double w, double h) {
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 12); }, kWhite, 5);
}

void Pill(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, h / 2 - 1); }, kNavy.Darker(0.35), 0.95);
}

void Clock(cairo_t* cr, double w, double h) {
  const double r = w / 2 - 3;
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kCream, 1);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kNavy, 4);
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, w / 2, h / 2);
    cairo_line_to(k, w / 2, h / 2 - r * 0.7);
    cairo_move_to(k, w / 2, h / 2);
    cairo_line_to(k, w / 2 + r * 0.5, h / 2);
  }, kNavy, 4);
}

void Star(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 2); }, kPurple.Darker(0.3), 1);
  Flat(cr, [&](cairo_t* k) { StarPath(k, w / 2, h / 2, w * 0.38, w * 0.17, 5); }, kGold, 1);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 3); }, kGold, 3);
}

void Hourglass(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 2); }, kNavy, 1);
  const double x0 = w * 0.3;
  const double x1 = w * 0.7;
  const double y0 = h * 0.24;
  const double y1 = h * 0.76;
  auto glass = [&](cairo_t* k) {
    cairo_move_to(k, x0, y0);
    cairo_line_to(k, x1, y0);
    cairo_line_to(k, w / 2 + 3, h / 2);
    cairo_line_to(k, x1, y1);
    cairo_line_to(k, x0, y1);
    cairo_line_to(k, w / 2 - 3, h / 2);
    cairo_close_path(k);
  };
  Flat(cr, glass, kCream, 1);
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w / 2 - 10, y1 - 1);
    cairo_line_to(k, w / 2 + 10, y1 - 1);
    cairo_line_to(k, w / 2, y1 - 12);
    cairo_close_path(k);
  }, kGold, 1);
  Line(cr, glass, kWhite, 3);
}

}  // namespace

void AddSlotArt(SheetArt& sheet) {
  const Borders row{22, 22, 22, 22};
  sheet.Add("Slots_Row", 96, 96, [](cairo_t* cr, double w, double h) { Row(cr, w, h, kBlue.Darker(0.25)); }, row);
  sheet.Add("Slots_RowLocked", 96, 96, [](cairo_t* cr, double w, double h) { Row(cr, w, h, kGrey.Darker(0.35)); }, row);
  sheet.Add("Slots_EventRow", 96, 96, [](cairo_t* cr, double w, double h) { Row(cr, w, h, kPurple.Darker(0.2)); }, row);
  sheet.Add("Slots_Frame", 64, 64, Frame, Borders{18, 18, 18, 18});
  sheet.Add("Slots_TimePill", 64, 32, Pill, Borders{15, 15, 15, 15});
  sheet.Add("Slots_Clock", 48, 48, Clock);
  sheet.Add("Slots_Event", 64, 64, Star);
  sheet.Add("Slots_NoEvent", 64, 64, Hourglass);
}

}  // namespace trelk::art::progress
