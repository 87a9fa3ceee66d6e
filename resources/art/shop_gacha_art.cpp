// The gacha tiles' pictures: the tile's card with a light glow behind its
// chest, the band that carries the price or the video offer, the video
// symbol and the shade over a tile that is cooling down.
#include <algorithm>

#include "resources/art/paint.h"
#include "resources/art/shop_art.h"
#include "resources/art/ui_art.h"

namespace trelk::art::shop {

namespace {

using namespace palette;
using platform::render::Borders;

// A deep purple card with a gold rim and a soft glow near its top.
void TileCard(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 16); }, kPurple.Darker(0.35), {3, 2, true, 0.5});
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 8, 14); }, kGold, 2);
}

void Glow(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 1;
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0);
  cairo_set_source(cr, p);
  CirclePath(cr, w / 2, h / 2, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A dark band along a tile's foot.
void Band(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 12); }, kNavy, 0.85);
}

// The grey veil of a tile that cannot be opened yet.
void Veil(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 16); }, kNavy.Darker(0.4), 0.6);
}

}  // namespace

void AddGachaShopArt(SheetArt& sheet) {
  sheet.Add("Gacha_Tile", 96, 96, TileCard, Borders{24, 24, 24, 24});
  sheet.Add("Gacha_Glow", 128, 128, Glow);
  sheet.Add("Gacha_Band", 64, 48, Band, Borders{16, 16, 16, 16});
  sheet.Add("Gacha_Veil", 96, 96, Veil, Borders{24, 24, 24, 24});
  sheet.Add("Gacha_Video", 64, 64, ui::VideoCamera());
}

}  // namespace trelk::art::shop
