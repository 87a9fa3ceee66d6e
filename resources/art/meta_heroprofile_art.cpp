// The hero profile popup: the stage the model stands on, the dark boards
// behind the stat list and the skin row, the locked-skin badge and the
// level-up burst (a swirl, a ball of light and shard lights, two frames each).
#include <algorithm>
#include <cmath>
#include <string>

#include "resources/art/meta_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::meta {

namespace {

using namespace palette;
using platform::render::Borders;

// A lit floor ellipse under the model, fading out at its edge.
void Stage(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 6; ++i) {
    const double t = i / 6.0;
    Flat(cr, [&](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, w / 2, h * 0.72);
      cairo_scale(k, 1, 0.28);
      CirclePath(k, 0, 0, (w / 2 - 2) * (1 - t * 0.5));
      cairo_restore(k);
    }, kBlue.Lighter(0.25 + t * 0.5), 0.18 + t * 0.1);
  }
  // A soft beam from above.
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.38, 0);
    cairo_line_to(k, w * 0.62, 0);
    cairo_line_to(k, w * 0.9, h * 0.72);
    cairo_line_to(k, w * 0.1, h * 0.72);
    cairo_close_path(k);
  }, kWhite, 0.07);
}

// A navy board with a lighter rim: white text reads on it.
void Board(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 5, 14); }, kNavy.Lighter(0.3), {2, 2, false, 0.4});
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 5, 5, w - 10, h - 11, 11); }, kNavy, {1, 0, true, 0.25});
}

// A dark round badge holding the padlock.
void LockBadge(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 2;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kNavy.Darker(0.2), {2, 2, false, 0.5});
  cairo_save(cr);
  cairo_translate(cr, w * 0.2, h * 0.18);
  ui::Padlock()(cr, w * 0.6, h * 0.6);
  cairo_restore(cr);
}

void Swirl(cairo_t* cr, double w, double h, double turn) {
  const double r = std::min(w, h) / 2 - 3;
  for (int arm = 0; arm < 3; ++arm) {
    const double start = turn + arm * 2 * M_PI / 3;
    Line(cr, [&](cairo_t* k) {
      for (int s = 0; s <= 24; ++s) {
        const double a = start + s * 0.12;
        const double rr = r * (0.25 + 0.75 * s / 24.0);
        const double x = w / 2 + std::cos(a) * rr;
        const double y = h / 2 + std::sin(a) * rr;
        if (s == 0) {
          cairo_move_to(k, x, y);
        } else {
          cairo_line_to(k, x, y);
        }
      }
    }, kYellow.Lighter(0.3), std::max(2.0, r * 0.09));
  }
}

void Ball(cairo_t* cr, double w, double h, double size) {
  const double r = (std::min(w, h) / 2 - 2) * size;
  for (int i = 0; i < 5; ++i) {
    Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r * (1 - i * 0.18)); }, kYellow.Lighter(i * 0.18),
         0.25 + i * 0.15);
  }
}

void Shards(cairo_t* cr, double w, double h, double spread) {
  const double r = std::min(w, h) / 2 - 4;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + spread * 0.3;
    const double cx = w / 2 + std::cos(a) * r * spread;
    const double cy = h / 2 + std::sin(a) * r * spread;
    Flat(cr, [&](cairo_t* k) { StarPath(k, cx, cy, r * 0.16, r * 0.05, 4); }, i % 2 == 0 ? kWhite : kYellow, 0.95);
  }
}

}  // namespace

void AddHeroProfileArt(SheetArt& sheet) {
  sheet.Add("HeroProfile_Stage", 256, 256, Stage);
  sheet.Add("HeroProfile_Board", 96, 96, Board, Borders{20, 20, 20, 20});
  sheet.Add("HeroProfile_Lock", 64, 64, LockBadge);
  for (int f = 0; f < 2; ++f) {
    const std::string n = std::to_string(f);
    sheet.Add("HeroProfile_Swirl" + n, 128, 128, [f](cairo_t* cr, double w, double h) { Swirl(cr, w, h, f * 0.6); });
    sheet.Add("HeroProfile_Ball" + n, 128, 128, [f](cairo_t* cr, double w, double h) { Ball(cr, w, h, 0.6 + f * 0.4); });
    sheet.Add("HeroProfile_Shards" + n, 128, 128,
              [f](cairo_t* cr, double w, double h) { Shards(cr, w, h, 0.5 + f * 0.45); });
  }
}

}  // namespace trelk::art::meta
