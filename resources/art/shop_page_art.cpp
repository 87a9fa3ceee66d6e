// The shop page's boost cards: a cool blue card while the boost can be
// bought, a deep brown one with a gold rim while it runs, and the glow
// behind a running boost's coin.
#include <algorithm>

#include "resources/art/paint.h"
#include "resources/art/shop_art.h"

namespace trelk::art::shop {

namespace {

using namespace palette;
using platform::render::Borders;

// A card with a lighter inner field, so the coin and texts sit on a face.
void Card(cairo_t* cr, double w, double h, Rgb body, Rgb rim) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 18); }, body, {3, 3, true, 0.5});
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 9, 9, w - 18, h - 20, 12); }, body.Lighter(0.18), 0.55);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 5, 5, w - 10, h - 12, 15); }, rim, 2);
}

void AvailableCard(cairo_t* cr, double w, double h) { Card(cr, w, h, kNavy.Mix(kBlue, 0.35), kBlue.Lighter(0.25)); }

void ActiveCard(cairo_t* cr, double w, double h) { Card(cr, w, h, kBrown.Darker(0.3), kGold); }

// Soft rays of light behind the coin of a running boost.
void Glow(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.93, 0.62, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.85, 0.35, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.35, 0);
  cairo_set_source(cr, p);
  StarPath(cr, cx, cy, r, r * 0.55, 12);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void AddShopPageArt(SheetArt& sheet) {
  sheet.Add("Boost_Card", 96, 96, AvailableCard, Borders{28, 28, 28, 28});
  sheet.Add("Boost_Card_Active", 96, 96, ActiveCard, Borders{28, 28, 28, 28});
  sheet.Add("Boost_Glow", 128, 128, Glow);
}

}  // namespace trelk::art::shop
