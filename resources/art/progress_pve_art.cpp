// The pictures of the PvE map page, its node selectors, the single-player map menu and the boss item.
#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

// A rounded card; the border tells a chosen node from the others.
void Card(cairo_t* cr, double w, double h, Rgb fill, Rgb border, double width) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 14); }, fill, 0.95);
  // Insetting by half the width plus 1 puts the coloured stroke's outer edge on the fill's edge at
  // 1, whatever the width: a width of 5 gives an inset of 3.5 and covers 1 to 6.
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, width / 2 + 1, width / 2 + 1, w - width - 2, h - width - 2, 13); },
       border, width);
}

// A difficulty tab: bright while chosen, dark while not, grey while locked.
void Tab(cairo_t* cr, double w, double h, Rgb fill, Rgb edge) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 16); }, fill, 1);
  // With its dark edge the stroke is 6 wide around an inset of 3, so it starts exactly at the
  // picture's edge.
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 15); }, edge, 3);
}

// The navigation row's icon: a folded map with a dotted trail to a cross.
void MapIcon(cairo_t* cr, double w, double h) {
  const double x0 = w * 0.12;
  const double x1 = w * 0.88;
  const double y0 = h * 0.2;
  const double y1 = h * 0.8;
  const double third = (x1 - x0) / 3;
  const Rgb folds[] = {kCream, kCream.Darker(0.12), kCream};
  for (int i = 0; i < 3; ++i) {
    const double a = x0 + third * i;
    // The lift alternates so that neighbouring panels share an edge. At a height of 128 the first
    // panel drops 7.68 from left to right, the second starts at that drop and rises back to 0, and
    // the third drops again.
    const double lift = i % 2 == 0 ? 0 : h * 0.06;
    Flat(cr,
         [&](cairo_t* k) {
           cairo_move_to(k, a, y0 + lift);
           cairo_line_to(k, a + third, y0 + (h * 0.06 - lift));
           cairo_line_to(k, a + third, y1 + (h * 0.06 - lift));
           cairo_line_to(k, a, y1 + lift);
           cairo_close_path(k);
         },
         folds[i], 1);
  }
  // The trail and cross are stroked directly, without the dark edge Line would add. Nothing saves
  // the state here, so the colour and line width remain set on cr afterwards.
  SetRgb(cr, kBrown, 1);
  cairo_set_line_width(cr, w * 0.045);
  const double dash[] = {w * 0.06, w * 0.05};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, w * 0.22, h * 0.7);
  cairo_curve_to(cr, w * 0.4, h * 0.45, w * 0.5, h * 0.75, w * 0.68, h * 0.42);
  cairo_stroke(cr);
  // Dashing is turned off again, or the cross would be broken up like the trail.
  cairo_set_dash(cr, nullptr, 0, 0);
  SetRgb(cr, kRed, 1);
  cairo_set_line_width(cr, w * 0.07);
  // The cross sits just past the trail's end at (0.68, 0.42) of the size. Both its bars go into
  // one path and are stroked together.
  const double cx = w * 0.72;
  const double cy = h * 0.36;
  const double r = w * 0.08;
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  cairo_stroke(cr);
}

}  // namespace

void AddPveArt(SheetArt& sheet) {
  // The borders must enclose the rounded corners. A card's corner ends at 15, its inset of 1 plus
  // the radius of 14, inside 20; a tab's ends at 18, inside 22. Check these when changing a radius
  // in Card or Tab.
  const Borders card{20, 20, 20, 20};
  sheet.Add("Pve_Node", 64, 64, [](cairo_t* cr, double w, double h) { Card(cr, w, h, kNavy, kNavy.Lighter(0.3), 2); },
            card);
  sheet.Add("Pve_NodeSelected", 64, 64,
            [](cairo_t* cr, double w, double h) { Card(cr, w, h, kNavy.Lighter(0.12), kGold, 5); }, card);
  sheet.Add("Pve_Board", 64, 64,
            [](cairo_t* cr, double w, double h) { Card(cr, w, h, kNavy.Darker(0.25), kNavy.Lighter(0.25), 2); }, card);
  const Borders tab{22, 22, 22, 22};
  // The three tab states share size, shape and borders, so switching between them changes only the
  // colours.
  sheet.Add("Pve_TabOn", 64, 64, [](cairo_t* cr, double w, double h) { Tab(cr, w, h, kYellow, kOrange); }, tab);
  sheet.Add("Pve_TabOff", 64, 64, [](cairo_t* cr, double w, double h) { Tab(cr, w, h, kBlue.Darker(0.3), kBlue); },
            tab);
  sheet.Add("Pve_TabLocked", 64, 64, [](cairo_t* cr, double w, double h) { Tab(cr, w, h, kGrey.Darker(0.35), kGrey); },
            tab);
  sheet.Add("Pve_NavMap", 128, 128, MapIcon);
}

}  // namespace trelk::art::progress
