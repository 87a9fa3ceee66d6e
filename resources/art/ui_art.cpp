/*
 * Builds the drawing routines for interface art: buttons, panels, bars, icons, badges and profile
 * pictures. Each factory captures its parameters by value and returns a closure that paints into a
 * box of w by h with its origin at the top left, so one closure can be called again at other
 * sizes. Shapes are layered back to front through shared helpers that take a path-building
 * callback, which makes the order of calls within a closure part of the picture. Icons mostly
 * scale by the shorter side, while frames such as buttons and panels use fixed insets. The
 * closures keep no state between calls, and wherever they rotate, scale or clip the context they
 * restore it afterwards.
 */
#include "resources/art/ui_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace trelk::art::ui {

using namespace palette;
using gameconfig::CurrencyType;

namespace {
Look Sized(double w, double h) {
  const double s = std::min(w, h);
  return {std::max(2.0, s * 0.05), std::max(1.5, s * 0.04), true};
}
}  // namespace

// Layers two rounded rectangles that share a top edge, the darker one 7 units taller, so its lower
// strip shows as a raised lip. With h = 80 the base runs from y = 3 to 76 and the face from 3 to
// 69.
DrawFn Button(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    const double r = 18;
    const double lip = 7;
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 7, r); }, colour.Darker(0.35),
         {3, 3, false});
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 7 - lip, r); }, colour,
         {0, 0, true});
    // Drops any path still on the context, so the stroke below follows only the outer rim. That
    // rim repeats the base's rectangle and encloses face and lip together.
    cairo_new_path(cr);
    RoundRectPath(cr, 3, 3, w - 6, h - 7, r);
    SetRgb(cr, colour.Darker(0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
}

// The edge shape lies under the fill, which is inset by 6 more on all four sides: for h = 100 the
// outer shape spans y = 3 to 95 and the inner one 9 to 89.
DrawFn Panel(Rgb fill, Rgb edge, double radius) {
  return [=](cairo_t* cr, double w, double h) {
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 8, radius); }, edge, {3, 4, false, 0.35});
    // Taking the 6 unit inset off the radius keeps both corners concentric, so the border has an
    // even width round the bend. A radius of 24 gives 18 inside; the caller's radius needs to
    // exceed 6 for the inner corner to stay round.
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 9, 9, w - 18, h - 20, radius - 6); }, fill,
         {2, 0, false, 0.15});
  };
}

// Only the top corners are rounded. The sides run down to y = h with no inset, so the tab meets
// whatever lies directly below it.
DrawFn Tab(bool active) {
  return [active](cairo_t* cr, double w, double h) {
    const Rgb c = active ? kYellow : kBlue.Darker(0.25);
    Blob(cr, [&](cairo_t* k) {
      const double r = 16;
      cairo_new_sub_path(k);
      cairo_move_to(k, 3, h);
      // cairo_arc first draws a line from the current point to the start of the arc, which
      // supplies the left side here and the top edge in the next call. Angles grow clockwise on
      // screen because y points down.
      cairo_arc(k, 3 + r, 3 + r, r, M_PI, 1.5 * M_PI);
      cairo_arc(k, w - 3 - r, 3 + r, r, 1.5 * M_PI, 2 * M_PI);
      cairo_line_to(k, w - 3, h);
      cairo_close_path(k);
    }, c, {3, 0, true});
  };
}

// The tails are painted first so that the front band, which starts 18 in from each side, hides
// their inner ends at 34.
DrawFn Ribbon(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    const Look look{3, 3, false};
    // The folded tails behind.
    for (int side : {-1, 1}) {
      Blob(cr, [&](cairo_t* k) {
        const double x0 = side < 0 ? 3 : w - 3;
        const double x1 = side < 0 ? 34 : w - 34;
        cairo_move_to(k, x0, h * 0.3);
        cairo_line_to(k, x1, h * 0.3);
        cairo_line_to(k, x1, h - 6);
        cairo_line_to(k, x0, h - 6);
        // The fifth point cuts the notch: side * -12 always points towards the middle, giving x =
        // 15 on the left and w - 15 on the right. Its y is halfway down the tail, so for h = 100
        // it is 62, between 30 and 94.
        cairo_line_to(k, x0 + side * -12, h * 0.3 + (h * 0.7 - 6) / 2);
        cairo_close_path(k);
      }, colour.Darker(0.3), look);
    }
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 18, 3, w - 36, h * 0.72, 6); }, colour, look);
  };
}

// One function serves both layers of a progress bar, with identical outer rectangles so that the
// coloured part lies exactly over its trough. The colour is ignored when back is true.
DrawFn Bar(Rgb colour, bool back) {
  return [=](cairo_t* cr, double w, double h) {
    if (back) {
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, (h - 4) / 2); }, kNavy,
           {2, 0, false, 0.3});
      // A darker strip across the upper 45 percent of the trough makes it look sunken.
      Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 5, 5, w - 10, (h - 10) * 0.45, (h - 10) / 4); },
           kNavy.Darker(0.35), 0.6);
    } else {
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, (h - 4) / 2); }, colour,
           {2, 0, true, 0.35});
    }
  };
}

// Using half the body's height as the radius turns both ends into semicircles; the body is h - 7
// tall, so the radius has to follow that and not h.
DrawFn Pill(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 7, (h - 7) / 2); }, colour,
         {2.5, 2.5, true});
  };
}

// The white disc is 3 units larger in radius than the coloured one and shows as a rim. In a 40 by
// 40 box the radii are 16 and 13.
DrawFn Dot(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 4;
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, r); }, kWhite, {0, 2.5, false});
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, r - 3); }, colour, {1.5, 0, true});
  };
}

// Full and empty stars share one geometry and differ only in colour, so swapping one for the other
// in a row moves nothing.
DrawFn StarIcon(bool full) {
  return [full](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { StarPath(k, w / 2, h / 2 + s * 0.03, s * 0.45, s * 0.21, 5); },
         full ? kYellow : kNavy.Lighter(0.35), Sized(w, h));
  };
}

// The shackle goes first because its legs end at 0.5 h, below the top of the body at 0.45 h, and
// the body then covers their ends.
DrawFn Padlock() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Line(cr, [&](cairo_t* k) {
      // From pi to 2 pi is the upper half circle, left to right. The right leg continues from its
      // end, while the left leg needs its own move_to because the arc began there.
      cairo_arc(k, w / 2, h * 0.42, s * 0.2, M_PI, 2 * M_PI);
      cairo_line_to(k, w / 2 + s * 0.2, h * 0.5);
      cairo_move_to(k, w / 2 - s * 0.2, h * 0.5);
      cairo_line_to(k, w / 2 - s * 0.2, h * 0.42);
    }, kSilver, s * 0.09);
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w / 2 - s * 0.32, h * 0.45, s * 0.64, s * 0.45, s * 0.1); },
         kGold, Sized(w, h));
    Flat(cr, [&](cairo_t* k) {
      CirclePath(k, w / 2, h * 0.62, s * 0.07);
      RoundRectPath(k, w / 2 - s * 0.03, h * 0.62, s * 0.06, s * 0.15, s * 0.02);
    }, kBrown.Darker(0.4));
  };
}

DrawFn Checkmark() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, s * 0.44); }, kGreen, Sized(w, h));
    Line(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2 - s * 0.2, h / 2);
      cairo_line_to(k, w / 2 - s * 0.05, h / 2 + s * 0.15);
      cairo_line_to(k, w / 2 + s * 0.22, h / 2 - s * 0.15);
    }, kWhite, s * 0.1);
  };
}

// The arrow is built round the origin pointing right and then turned, so angle 0 points right and
// pi / 2 points down, clockwise on screen.
DrawFn ArrowIcon(double angle) {
  return [angle](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, angle);
    Blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, s * 0.42, 0);
      cairo_line_to(k, s * 0.02, -s * 0.36);
      cairo_line_to(k, s * 0.02, -s * 0.16);
      cairo_line_to(k, -s * 0.38, -s * 0.16);
      cairo_line_to(k, -s * 0.38, s * 0.16);
      cairo_line_to(k, s * 0.02, s * 0.16);
      cairo_line_to(k, s * 0.02, s * 0.36);
      cairo_close_path(k);
    }, kYellow, {std::max(2.0, s * 0.05), 0, true});
    // Undoes the translation and rotation, which would otherwise carry over into whatever is drawn
    // next on this context.
    cairo_restore(cr);
  };
}

DrawFn CloseButton() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, s * 0.44); }, kRed, Sized(w, h));
    Line(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2 - s * 0.16, h / 2 - s * 0.17);
      cairo_line_to(k, w / 2 + s * 0.16, h / 2 + s * 0.15);
      cairo_move_to(k, w / 2 + s * 0.16, h / 2 - s * 0.17);
      cairo_line_to(k, w / 2 - s * 0.16, h / 2 + s * 0.15);
    }, kWhite, s * 0.1);
  };
}

DrawFn HexagonTile() {
  // Tiles seamlessly: hexagons at the corners, the edge middles and the centre.
  return [](cairo_t* cr, double w, double h) {
    Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, 0, 0, w, h); }, Rgb::Hex(0x2B63B8));
    // Rows of upright hexagons lie 1.5 r apart and the pattern repeats after two rows, so h = 3 r
    // makes one tile hold exactly one vertical period.
    const double r = h / 3;
    cairo_save(cr);
    // The horizontal period is sqrt(3) * r, and this stretches it to fill w. With h = 120, r is 40
    // and the period about 69.3, so a tile about 69.3 wide keeps the hexagons regular, and other
    // widths stretch them and their outlines sideways.
    cairo_scale(cr, w / (std::sqrt(3.0) * r), 1);
    const double cw = std::sqrt(3.0) * r;
    // Four centres sit on the tile's corners and one in its middle. Each corner hexagon
    // contributes a quarter, and the neighbouring tiles supply the rest, so moving a centre breaks
    // the seam.
    const double centres[][2] = {{0, 0}, {cw, 0}, {cw / 2, 1.5 * r}, {0, 3 * r}, {cw, 3 * r}};
    for (const auto& c : centres) {
      cairo_new_path(cr);
      HexagonPath(cr, c[0], c[1], r * 0.9);
      SetRgb(cr, Rgb::Hex(0x3474CC));
      // Keeps the path after filling so the stroke below can use the same hexagon.
      cairo_fill_preserve(cr);
      SetRgb(cr, Rgb::Hex(0x4A8BDE));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  };
}

// Paints one fixed frame: eight dots clockwise from the top, growing in size and opacity. Any
// turning has to come from the caller, since the closure knows nothing of time.
DrawFn Spinner() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    for (int i = 0; i < 8; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 4;
      // Dividing by 7.0 keeps the fraction from being cut to an integer and makes the last dot
      // fully opaque: i = 0 gives 0.25 and i = 7 gives 1.
      const double alpha = 0.25 + 0.75 * (i / 7.0);
      const double dx = w / 2 + std::cos(a) * s * 0.34, dy = h / 2 + std::sin(a) * s * 0.34;
      const double dr = s * (0.05 + 0.05 * i / 7.0);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, dx, dy, dr + 1.5); }, kNavy, alpha);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, dx, dy, dr); }, kWhite, alpha);
    }
  };
}

DrawFn Chest(Rgb colour, Rgb trim) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    const double x = w / 2 - s * 0.4, width = s * 0.8;
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, x, h * 0.45, width, s * 0.42, s * 0.06); }, colour, look);
    Blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, x, h * 0.47);
      // A cubic curve does not reach its control points: with ends at 0.47 h and controls at 0.12
      // h the lid peaks at about 0.21 h.
      cairo_curve_to(k, x, h * 0.12, x + width, h * 0.12, x + width, h * 0.47);
      cairo_close_path(k);
    }, colour.Lighter(0.1), look);
    for (double bx : {x + width * 0.18, x + width * 0.82}) {
      // The straps are painted after body and lid so they cross both. They end level with the
      // body's bottom when h is the shorter side, as 0.2 + 0.67 and 0.45 + 0.42 both make 0.87.
      Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, bx - s * 0.04, h * 0.2, s * 0.08, s * 0.67); }, trim);
    }
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w / 2 - s * 0.09, h * 0.4, s * 0.18, s * 0.2, s * 0.04); },
         trim, {look.outline * 0.7, 0, true});
  };
}

DrawFn VideoCamera() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w * 0.12, h * 0.3, s * 0.52, s * 0.42, s * 0.1); }, kPurple, look);
    // The front piece widens away from the body. On a square canvas it starts at 0.62 w, just
    // inside the body's right edge at 0.64 w, so no gap shows.
    Blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, w * 0.62, h * 0.45);
      cairo_line_to(k, w * 0.9, h * 0.3);
      cairo_line_to(k, w * 0.9, h * 0.72);
      cairo_line_to(k, w * 0.62, h * 0.57);
      cairo_close_path(k);
    }, kPurple, look);
    Flat(cr, [&](cairo_t* k) { CirclePath(k, w * 0.38, h * 0.51, s * 0.1); }, kWhite, 0.8);
  };
}

DrawFn Trophy(Rgb metal) {
  return [metal](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    for (int side : {-1, 1}) {
      Line(cr, [&](cairo_t* k) {
        // Each handle is the outward half of a circle: the left one sweeps from 90 to 270 degrees,
        // the right one from -90 to 90.
        cairo_arc(k, w / 2 + side * s * 0.27, h * 0.35, s * 0.12, side < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                  side < 0 ? M_PI * 1.5 : M_PI * 0.5);
      }, metal, s * 0.06);
    }
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w / 2 - s * 0.26, h * 0.76, s * 0.52, s * 0.14, s * 0.04); },
         kBrown, look);
    Blob(cr, [&](cairo_t* k) { cairo_rectangle(k, w / 2 - s * 0.06, h * 0.55, s * 0.12, s * 0.22); }, metal, look);
    // The cup comes after handles and stem because it covers their joints; its bottom at 0.6 h
    // lies over the stem's top at 0.55 h.
    Blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2 - s * 0.3, h * 0.15);
      cairo_line_to(k, w / 2 + s * 0.3, h * 0.15);
      cairo_curve_to(k, w / 2 + s * 0.3, h * 0.5, w / 2 + s * 0.15, h * 0.6, w / 2, h * 0.6);
      cairo_curve_to(k, w / 2 - s * 0.15, h * 0.6, w / 2 - s * 0.3, h * 0.5, w / 2 - s * 0.3, h * 0.15);
      cairo_close_path(k);
    }, metal, look);
    Flat(cr, [&](cairo_t* k) { StarPath(k, w / 2, h * 0.35, s * 0.1, s * 0.045, 5); }, kWhite, 0.85);
  };
}

DrawFn Medal(Rgb metal, Rgb band) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    // The two strips slant across each other, and the right one is drawn second and darker so that
    // the crossing reads as a fold. The disc painted afterwards hides their lower ends.
    for (int side : {-1, 1}) {
      Blob(cr, [&](cairo_t* k) {
        cairo_move_to(k, w / 2 + side * s * 0.05, h * 0.5);
        cairo_line_to(k, w / 2 + side * s * 0.3, h * 0.06);
        cairo_line_to(k, w / 2 + side * s * 0.1, h * 0.06);
        cairo_line_to(k, w / 2 - side * s * 0.1, h * 0.5);
        cairo_close_path(k);
      }, side < 0 ? band : band.Darker(0.2), {look.outline, 0, false});
    }
    Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h * 0.64, s * 0.27); }, metal, look);
    Flat(cr, [&](cairo_t* k) { StarPath(k, w / 2, h * 0.65, s * 0.14, s * 0.065, 5); }, metal.Lighter(0.6));
  };
}

// The tier counts from zero: 0, 1 and 2 give one, two and three stars, and 3 or more keeps three
// stars and adds the crown. A negative tier leaves the shield without stars.
DrawFn LeagueShield(Rgb metal, int tier) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    Blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2, h * 0.05);
      cairo_line_to(k, w / 2 + s * 0.4, h * 0.18);
      cairo_curve_to(k, w / 2 + s * 0.4, h * 0.6, w / 2 + s * 0.25, h * 0.8, w / 2, h * 0.93);
      cairo_curve_to(k, w / 2 - s * 0.25, h * 0.8, w / 2 - s * 0.4, h * 0.6, w / 2 - s * 0.4, h * 0.18);
      cairo_close_path(k);
    }, metal, look);
    Blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2, h * 0.16);
      cairo_line_to(k, w / 2 + s * 0.29, h * 0.25);
      cairo_curve_to(k, w / 2 + s * 0.29, h * 0.58, w / 2 + s * 0.18, h * 0.72, w / 2, h * 0.82);
      cairo_curve_to(k, w / 2 - s * 0.18, h * 0.72, w / 2 - s * 0.29, h * 0.58, w / 2 - s * 0.29, h * 0.25);
      cairo_close_path(k);
    }, kNavy.Lighter(0.1), {look.outline * 0.6, 0, true});
    // One star a tier, up to three in a row, a crown above that.
    const int stars = std::min(3, tier + 1);
    for (int i = 0; i < stars; ++i) {
      // Centres the row on w / 2. Two stars land at -0.085 s and +0.085 s, three at -0.17 s, 0 and
      // +0.17 s; the division must stay in floating point or an even row would shift sideways.
      const double x = w / 2 + (i - (stars - 1) / 2.0) * s * 0.17;
      Blob(cr, [&](cairo_t* k) { StarPath(k, x, h * 0.5, s * 0.1, s * 0.045, 5); }, metal.Lighter(0.3),
           {look.outline * 0.5, 0, false});
    }
    if (tier >= 3) DrawGlyph(cr, Glyph::Crown, w / 2, h * 0.12, s * 0.14, kGold);
  };
}

DrawFn ProfileStar(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 10, s * 0.2); }, colour.Darker(0.25), Sized(w, h));
    Blob(cr, [&](cairo_t* k) { StarPath(k, w / 2, h / 2, s * 0.33, s * 0.15, 5); }, colour.Lighter(0.25),
         Sized(w, h));
  };
}

// Uses the same rounded tile as ProfileStar and ProfileFace, so an empty slot lines up with a
// filled one.
DrawFn EmptyPlayer() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 10, s * 0.2); }, kGrey.Darker(0.2), Sized(w, h));
    cairo_save(cr);
    RoundRectPath(cr, 4, 4, w - 8, h - 10, s * 0.2);
    // Confines the figure to the tile. The shoulders end at 0.95 h while the tile ends at h - 6,
    // so at h = 100 they would stick out by 1 without the clip, which the restore below lifts
    // again.
    cairo_clip(cr);
    Flat(cr, [&](cairo_t* k) {
      CirclePath(k, w / 2, h * 0.4, s * 0.18);
      // Separates the shoulders from the head; without it cairo_arc would join the two with a line
      // from the current point.
      cairo_new_sub_path(k);
      cairo_arc(k, w / 2, h * 0.95, s * 0.33, M_PI, 2 * M_PI);
      cairo_close_path(k);
    }, kGrey.Lighter(0.35));
    cairo_restore(cr);
  };
}

namespace {

// Compares whole, case-sensitive words between underscores, so "Cat" matches in "Cat_Blue" but not
// in "FatCat_Blue". When no underscore is left, find returns npos and the min turns that into the
// end of the id. The <= lets a last empty word be looked at, and substr stays legal there because
// its start may equal the size.
bool HasWord(std::string_view id, std::string_view word) {
  for (size_t at = 0; at <= id.size();) {
    const size_t end = std::min(id.find('_', at), id.size());
    if (id.substr(at, end - at) == word) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

// Composes a face from the words in the id: colour words choose the tile, and others choose
// species, eyes, mouth and headgear. Words it does not test for are ignored, so an unfamiliar id
// still yields a plain face on teal.
DrawFn ProfileFace(std::string_view idView) {
  // The closure outlives this call, so it needs an owned copy; a captured view could refer to
  // characters that are gone by the time it draws.
  const std::string id(idView);
  return [id](cairo_t* cr, double w, double h) {
    const std::pair<const char*, Rgb> colours[] = {{"Orange", kOrange}, {"Blue", kBlue},   {"Grey", kGrey},
                                                   {"Black", kNavy},    {"Red", kRed},     {"Green", kGreen},
                                                   {"Purple", kPurple}, {"Pink", kPink},   {"Gold", kGold}};
    const bool cat = HasWord(id, "FatCat") || HasWord(id, "Cat");
    Rgb fur = cat ? kOrange.Lighter(0.1) : kSkin;
    Rgb back = kTeal;
    for (const auto& [word, colour] : colours) {
      // The loop does not stop at a match, so with several colour words the last in the table
      // wins, whatever their order in the id: "Blue_Orange" comes out blue.
      if (!HasWord(id, word)) continue;
      back = colour;
      // A colour word also dyes a cat, lighter than the tile behind it so the head stands out;
      // other faces keep their skin tone.
      if (cat) fur = colour.Lighter(0.15);
    }
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h * 0.56, r = s * 0.3;
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 10, s * 0.2); }, back.Darker(0.2), Sized(w, h));
    if (cat) {
      // The ears go down before the head, which then covers their bases.
      for (int side : {-1, 1}) {
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx + side * r * 0.95, cy - r * 0.2);
          cairo_line_to(k, cx + side * r * 0.85, cy - r * 1.35);
          cairo_line_to(k, cx + side * r * 0.2, cy - r * 0.8);
          cairo_close_path(k);
        }, fur, Sized(w, h));
      }
    }
    // A fat cat is wider than it is tall.
    Blob(cr, [&](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, cx, cy);
      // The scale applies only while the path is being built. Restoring before the helper paints
      // keeps the outline equally thick all round, and cairo_restore leaves the path itself in
      // place. Every cat gets this width, not only a "FatCat".
      cairo_scale(k, cat ? 1.25 : 1.0, 1.0);
      cairo_arc(k, 0, 0, r, 0, 2 * M_PI);
      cairo_restore(k);
    }, fur, Sized(w, h));
    const Rgb ink = kNavy.Darker(0.3);
    const double eyeY = cy - r * 0.12, eyeX = r * 0.42, eye = r * 0.14;
    const double line = std::max(2.0, s * 0.035);
    for (int side : {-1, 1}) {
      const double ex = cx + side * eyeX;
      // The first match decides the eyes: "Dead" beats "Close" and "Happy", and open dots are the
      // fallback. Brows for "Angry" are a separate test and are added to any of them.
      if (HasWord(id, "Dead")) {
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, ex - eye, eyeY - eye);
          cairo_line_to(k, ex + eye, eyeY + eye);
          cairo_move_to(k, ex + eye, eyeY - eye);
          cairo_line_to(k, ex - eye, eyeY + eye);
        }, ink, line);
      } else if (HasWord(id, "Close") || HasWord(id, "Happy")) {
        // Shut eyes curve down, laughing ones up.
        const bool up = HasWord(id, "Happy");
        Line(cr, [&](cairo_t* k) {
          if (up) {
            // Going backwards from 0 to pi passes over the top and gives an arch, while the other
            // branch passes underneath. Each centre is shifted by half an eye so that both curves
            // straddle eyeY.
            cairo_arc_negative(k, ex, eyeY + eye * 0.5, eye, 0, M_PI);
          } else {
            cairo_arc(k, ex, eyeY - eye * 0.5, eye, 0, M_PI);
          }
        }, ink, line);
      } else {
        Flat(cr, [&](cairo_t* k) { CirclePath(k, ex, eyeY, eye); }, ink);
      }
      if (HasWord(id, "Angry")) {
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, ex - side * eye * 1.4, eyeY - eye * 2.6);
          cairo_line_to(k, ex + side * eye * 1.4, eyeY - eye * 1.5);
        }, ink, line);
      }
    }
    const double mouthY = cy + r * 0.42;
    Line(cr, [&](cairo_t* k) {
      if (HasWord(id, "Angry") || HasWord(id, "Dead")) {
        // The frown is the top of a circle centred below the mouth, the smile the bottom of one
        // centred above it. "Angry" and "Dead" frown, and every other id smiles, "Close" included.
        cairo_arc_negative(k, cx, mouthY + r * 0.22, r * 0.22, -M_PI * 0.2, -M_PI * 0.8);
      } else {
        cairo_arc(k, cx, mouthY - r * 0.15, r * 0.25, M_PI * 0.2, M_PI * 0.8);
      }
    }, ink, line);
    if (cat) {
      for (int side : {-1, 1}) {
        Line(cr, [&](cairo_t* k) {
          for (double dy : {-0.08, 0.08}) {
            cairo_move_to(k, cx + side * r * 0.55, mouthY - r * 0.15 + dy * r);
            // The factor 2.5 fans the whiskers out: they start 0.08 r above and below their middle
            // line and end 0.2 r from it.
            cairo_line_to(k, cx + side * r * 1.2, mouthY - r * 0.2 + dy * r * 2.5);
          }
        }, kWhite, std::max(1.5, line * 0.6));
      }
    }
    if (HasWord(id, "Crown")) {
      Blob(cr, [&](cairo_t* k) {
        const double top = cy - r * 1.45, base = cy - r * 0.78, half = r * 0.7;
        cairo_move_to(k, cx - half, base);
        cairo_line_to(k, cx - half, top + r * 0.2);
        cairo_line_to(k, cx - half * 0.5, top + r * 0.45);
        cairo_line_to(k, cx, top);
        cairo_line_to(k, cx + half * 0.5, top + r * 0.45);
        cairo_line_to(k, cx + half, top + r * 0.2);
        cairo_line_to(k, cx + half, base);
        cairo_close_path(k);
      }, kGold, Sized(w, h));
    } else if (HasWord(id, "Hero")) {
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, cx - r * 0.98, cy - r * 0.72, r * 1.96, r * 0.32, r * 0.12); },
           back.Lighter(0.2), Sized(w, h));
    }
  };
}

// The tail has fixed offsets near the left end, from x = 28 to 52, so a wider bubble does not move
// it. The body stops 19 above the bottom edge to leave room for the tip at h - 4.
DrawFn SpeechBubble() {
  return [](cairo_t* cr, double w, double h) {
    Blob(cr, [&](cairo_t* k) {
      RoundRectPath(k, 3, 3, w - 6, h - 22, 22);
      cairo_move_to(k, 30, h - 24);
      cairo_line_to(k, 28, h - 4);
      cairo_line_to(k, 52, h - 24);
      cairo_close_path(k);
    }, kWhite, {3, 3, false, 0.6});
  };
}

DrawFn PointingHand() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    Blob(cr, [&](cairo_t* k) {
      // A radius of half the finger's width rounds its tip fully. The finger reaches down to 0.56
      // h on a square canvas, well into the palm that starts at 0.42 h.
      RoundRectPath(k, w * 0.42, h * 0.06, s * 0.17, s * 0.5, s * 0.085);
      RoundRectPath(k, w * 0.26, h * 0.42, s * 0.5, s * 0.42, s * 0.16);
    }, kSkin, look);
    Flat(cr, [&](cairo_t* k) { RoundRectPath(k, w * 0.28, h * 0.82, s * 0.46, s * 0.12, s * 0.03); }, kBlue);
  };
}

DrawFn HighlightRing() {
  return [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // Three strokes step inwards while their opacity rises from 0.35 through 0.65 to 0.95, so the
    // ring fades outwards. The 0.025 s step is smaller than the 0.035 s line width, which makes
    // neighbours overlap without gaps.
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      CirclePath(cr, w / 2, h / 2, s * (0.44 - i * 0.025));
      SetRgb(cr, kYellow, 0.35 + i * 0.3);
      cairo_set_line_width(cr, s * 0.035);
      cairo_stroke(cr);
    }
  };
}

DrawFn TabGlow(double strength) {
  return [strength](cairo_t* cr, double w, double h) {
    const double p = std::clamp(strength, 0.0, 1.0);
    if (p <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h);
    // The glow is a unit half circle stretched into half an ellipse standing on the bottom edge.
    // The gradient is set as source under the same scale, so its fade follows the ellipse and
    // reaches zero at the rim.
    cairo_scale(cr, w * (0.3 + 0.2 * p), h * (0.4 + 0.6 * p));
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb core = kYellow.Lighter(0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, 0.8 * p);
    cairo_pattern_add_color_stop_rgba(g, 0.55, kYellow.r, kYellow.g, kYellow.b, 0.45 * p);
    cairo_pattern_add_color_stop_rgba(g, 1, kYellow.r, kYellow.g, kYellow.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The context holds its own reference after cairo_set_source, so this releases only the one
    // obtained at creation; leaving it out would leak a pattern on every draw.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  };
}

// The type is examined at draw time, and a value that matches no case paints nothing. All cases
// share one centre, raised by 0.02 s, and one size-dependent finish.
DrawFn Currency(CurrencyType type) {
  return [type](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    const double cx = w / 2, cy = h / 2 - s * 0.02;
    switch (type) {
      case CurrencyType::Coins:
        Blob(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.4); }, kGold, look);
        Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.28); }, kGold.Darker(0.12));
        Flat(cr, [&](cairo_t* k) { StarPath(k, cx, cy + s * 0.01, s * 0.17, s * 0.08, 5); }, kGold.Lighter(0.45));
        break;
      case CurrencyType::Premium:
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - s * 0.24, cy - s * 0.3);
          cairo_line_to(k, cx + s * 0.24, cy - s * 0.3);
          cairo_line_to(k, cx + s * 0.42, cy - s * 0.08);
          cairo_line_to(k, cx, cy + s * 0.4);
          cairo_line_to(k, cx - s * 0.42, cy - s * 0.08);
          cairo_close_path(k);
        }, kPink, look);
        Flat(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - s * 0.12, cy - s * 0.08);
          cairo_line_to(k, cx + s * 0.12, cy - s * 0.08);
          cairo_line_to(k, cx, cy + s * 0.3);
          cairo_close_path(k);
        }, kWhite, 0.35);
        break;
      case CurrencyType::HeroPiece:
        // The square and its two knobs form a single path and are painted in one call, so they
        // share fill and finish as one piece.
        Blob(cr, [&](cairo_t* k) {
          RoundRectPath(k, cx - s * 0.3, cy - s * 0.28, s * 0.6, s * 0.6, s * 0.08);
          CirclePath(k, cx, cy - s * 0.3, s * 0.12);
          CirclePath(k, cx + s * 0.3, cy + s * 0.02, s * 0.12);
        }, kOrange, look);
        break;
      case CurrencyType::PlayerXP:
        Blob(cr, [&](cairo_t* k) { HexagonPath(k, cx, cy, s * 0.42); }, kBlue, look);
        Blob(cr, [&](cairo_t* k) { StarPath(k, cx, cy + s * 0.02, s * 0.24, s * 0.11, 5); }, kYellow,
             {look.outline * 0.6, 0, false});
        break;
      case CurrencyType::SkinPiece:
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - s * 0.12, cy - s * 0.34);
          cairo_line_to(k, cx - s * 0.4, cy - s * 0.2);
          cairo_line_to(k, cx - s * 0.3, cy);
          cairo_line_to(k, cx - s * 0.22, cy - s * 0.04);
          cairo_line_to(k, cx - s * 0.22, cy + s * 0.36);
          cairo_line_to(k, cx + s * 0.22, cy + s * 0.36);
          cairo_line_to(k, cx + s * 0.22, cy - s * 0.04);
          cairo_line_to(k, cx + s * 0.3, cy);
          cairo_line_to(k, cx + s * 0.4, cy - s * 0.2);
          cairo_line_to(k, cx + s * 0.12, cy - s * 0.34);
          cairo_curve_to(k, cx + s * 0.08, cy - s * 0.22, cx - s * 0.08, cy - s * 0.22, cx - s * 0.12, cy - s * 0.34);
          cairo_close_path(k);
        }, kPurple, look);
        break;
      case CurrencyType::Keys:
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - s * 0.05, cy + s * 0.05);
          cairo_line_to(k, cx + s * 0.32, cy + s * 0.32);
          cairo_move_to(k, cx + s * 0.2, cy + s * 0.2);
          cairo_line_to(k, cx + s * 0.1, cy + s * 0.3);
          cairo_move_to(k, cx + s * 0.28, cy + s * 0.28);
          cairo_line_to(k, cx + s * 0.18, cy + s * 0.38);
        }, kGold, s * 0.09);
        Blob(cr, [&](cairo_t* k) { CirclePath(k, cx - s * 0.15, cy - s * 0.15, s * 0.22); }, kGold, look);
        Flat(cr, [&](cairo_t* k) { CirclePath(k, cx - s * 0.15, cy - s * 0.15, s * 0.08); }, kGold.Darker(0.5));
        break;
      case CurrencyType::Tickets:
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - s * 0.42, cy - s * 0.22);
          cairo_line_to(k, cx + s * 0.42, cy - s * 0.22);
          // Running backwards takes the half circle through the inside of the ticket, which bites
          // a notch out of the edge; cairo_arc with the same angles would make a bump. The left
          // side mirrors this.
          cairo_arc_negative(k, cx + s * 0.42, cy, s * 0.08, -M_PI / 2, M_PI / 2);
          cairo_line_to(k, cx + s * 0.42, cy + s * 0.22);
          cairo_line_to(k, cx - s * 0.42, cy + s * 0.22);
          cairo_arc_negative(k, cx - s * 0.42, cy, s * 0.08, M_PI / 2, 3 * M_PI / 2);
          cairo_close_path(k);
        }, kTeal, look);
        Flat(cr, [&](cairo_t* k) { StarPath(k, cx, cy, s * 0.12, s * 0.055, 5); }, kWhite, 0.85);
        break;
    }
  };
}

// Creates the single-item drawing once and replays it at half the shorter side, so the outlines
// shrink with the items.
DrawFn CurrencyPile(CurrencyType type, int count) {
  const DrawFn one = Currency(type);
  return [one, count](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const double item = s * 0.5;
    struct Place { double x, y; };
    static const Place kPlaces[] = {{0.5, 0.5}, {0.32, 0.6}, {0.68, 0.6}, {0.5, 0.66}, {0.22, 0.72},
                                    {0.78, 0.72}, {0.38, 0.4}, {0.62, 0.4}};
    // At least one item is always drawn, even for a count of zero or less. The upper limit equals
    // the length of kPlaces and must change with it, or the loop would index past the table.
    const int n = std::max(1, std::min(count, 8));
    // Counts down so that place 0, the middle one, is painted last and lies on top; a count of 3
    // draws places 2, 1 and 0.
    for (int i = n - 1; i >= 0; --i) {
      cairo_save(cr);
      cairo_translate(cr, kPlaces[i].x * w - item / 2, kPlaces[i].y * h - item / 2);
      one(cr, item, item);
      cairo_restore(cr);
    }
  };
}

DrawFn GlyphBadge(Glyph glyph, Rgb colour, bool hexagon) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    if (hexagon) {
      // The hexagon is sized by the shorter side and keeps its shape in any box, whereas the
      // rounded tile stretches with w and h.
      Blob(cr, [&](cairo_t* k) { HexagonPath(k, w / 2, h / 2 - 1, s * 0.46); }, colour, look);
    } else {
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 10, s * 0.22); }, colour, look);
    }
    DrawGlyph(cr, glyph, w / 2, h / 2 - 2, s * 0.3, colour);
  };
}

// Angles are in radians, clockwise with zero pointing up; taking off pi / 2 converts them from
// cairo's zero, which points right. From -pi / 4 to pi / 4 gives a quarter wedge facing up.
DrawFn AttackAngleIcon(double from, double to) {
  return [=](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    Blob(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.42); }, kNavy.Lighter(0.25), Sized(w, h));
    const double a0 = from - M_PI / 2, a1 = to - M_PI / 2;
    Flat(cr, [&](cairo_t* k) {
      // A full turn is drawn as a plain disc, with a small tolerance because a computed 2 pi may
      // fall slightly short. If to is smaller than from, cairo_arc adds full turns, and the wedge
      // runs clockwise through the wrap.
      if (to - from >= 2 * M_PI - 1e-6) {
        CirclePath(k, cx, cy, s * 0.34);
      } else {
        cairo_move_to(k, cx, cy);
        cairo_arc(k, cx, cy, s * 0.34, a0, a1);
        cairo_close_path(k);
      }
    }, kYellow, 0.9);
    Blob(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.08); }, kWhite, {1.5, 0, false});
  };
}

DrawFn QuestScroll(Rgb colour) {
  return [colour](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look = Sized(w, h);
    Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w * 0.2, h * 0.15, s * 0.6, s * 0.7, s * 0.06); }, kCream, look);
    // The rollers sit on the paper's top and bottom edges, 0.15 h and 0.85 h, and are painted
    // later to cover them.
    for (double y : {0.15, 0.85}) {
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w * 0.14, h * y - s * 0.06, s * 0.72, s * 0.12, s * 0.06); },
           kBrown, look);
    }
    for (int i = 0; i < 3; ++i) {
      Flat(cr, [&](cairo_t* k) { RoundRectPath(k, w * 0.3, h * (0.33 + i * 0.14), s * 0.4, s * 0.05, s * 0.02); },
           colour);
    }
  };
}

}  // namespace trelk::art::ui
