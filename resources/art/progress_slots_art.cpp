// The battle slots' pictures: the rows of a slot (open, locked) and of the
// special event, the frame a node's colour tints, the dark pill behind a
// countdown, a clock and its ticking hand, the event's star and the hourglass of an event still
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

// A standing clock: the dial sits above two feet, centred where the ticking
// hand's element is (it leaves the bottom 8% to the feet), with a short
// hour hand painted on; the long hand is a picture of its own.
constexpr double kDialCentre = 0.46;
constexpr double kDialRadius = 0.4;

void Clock(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h * kDialCentre;
  const double r = w * kDialRadius;
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, cx - r * 0.55, cy + r * 0.7);
    cairo_line_to(k, cx - r * 0.8, h - 3);
    cairo_move_to(k, cx + r * 0.55, cy + r * 0.7);
    cairo_line_to(k, cx + r * 0.8, h - 3);
  }, kNavy, 4);
  Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r); }, kCream, 1);
  Line(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r); }, kNavy, 4);
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, cx, cy);
    cairo_line_to(k, cx + r * 0.45, cy);
  }, kNavy, 4);
}

// Drawn for the hand's element (the clock's width, 92% of its height), from
// the dial's centre straight up; the element turns it.
void ClockHand(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = w * kDialRadius;
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, cx, cy);
    cairo_line_to(k, cx, cy - r * 0.75);
  }, kRed, 3);
  Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, 3); }, kNavy, 1);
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
  sheet.Add("Slots_ClockHand", 48, 44, ClockHand);
  sheet.Add("Slots_Event", 64, 64, Star);
  sheet.Add("Slots_NoEvent", 64, 64, Hourglass);
}

}  // namespace trelk::art::progress
