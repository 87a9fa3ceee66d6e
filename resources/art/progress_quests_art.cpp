// The pictures of the quests button, the quest board and its rows: the
// pending mark (an hourglass) and the completed mark (a tick in a green
// disc). The quests' own icons are drawn on the home screen's sheet.
#include <cairo.h>

#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;

void Done(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 2); }, kGreen, 1);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, w / 2 - 3); }, kWhite, 3);
  Line(cr,
       [&](cairo_t* k) {
         cairo_move_to(k, w * 0.28, h * 0.52);
         cairo_line_to(k, w * 0.44, h * 0.68);
         cairo_line_to(k, w * 0.73, h * 0.34);
       },
       kWhite, w * 0.11);
}

void Pending(cairo_t* cr, double w, double h) {
  const auto glass = [&](cairo_t* k) {
    cairo_move_to(k, w * 0.25, h * 0.16);
    cairo_line_to(k, w * 0.75, h * 0.16);
    cairo_line_to(k, w * 0.54, h * 0.5);
    cairo_line_to(k, w * 0.75, h * 0.84);
    cairo_line_to(k, w * 0.25, h * 0.84);
    cairo_line_to(k, w * 0.46, h * 0.5);
    cairo_close_path(k);
  };
  Flat(cr, glass, kCream, 0.9);
  Flat(cr,
       [&](cairo_t* k) {
         cairo_move_to(k, w * 0.33, h * 0.8);
         cairo_line_to(k, w * 0.67, h * 0.8);
         cairo_line_to(k, w * 0.5, h * 0.6);
         cairo_close_path(k);
       },
       kGold, 1);
  Line(cr, glass, kNavy, 3);
  Line(cr,
       [&](cairo_t* k) {
         cairo_move_to(k, w * 0.18, h * 0.14);
         cairo_line_to(k, w * 0.82, h * 0.14);
         cairo_move_to(k, w * 0.18, h * 0.86);
         cairo_line_to(k, w * 0.82, h * 0.86);
       },
       kBrown, 5);
}

}  // namespace

void AddQuestArt(SheetArt& sheet) {
  sheet.Add("Quest_Done", 64, 64, Done);
  sheet.Add("Quest_Pending", 64, 64, Pending);
}

}  // namespace trelk::art::progress
