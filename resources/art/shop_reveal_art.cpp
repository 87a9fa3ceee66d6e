// The gacha reveal: the chest on its stage, the card each reward is shown
// on, the glow behind it, and the white frames the overview tints with a
// reward's rarity.
#include <algorithm>

#include "resources/art/paint.h"
#include "resources/art/shop_art.h"
#include "resources/art/ui_art.h"

namespace trelk::art::shop {

namespace {

using namespace palette;
using platform::render::Borders;

// A soft round light; the reward sits in its middle.
void Shine(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.93, 0.6, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.8, 0.3, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// A white rim and nothing inside: tinted, it reads as the rarity's colour
// and leaves the picture's own colours alone.
void Frame(cairo_t* cr, double w, double h, bool gems) {
  cairo_new_path(cr);
  RoundRectPath(cr, 4, 4, w - 8, h - 8, 14);
  SetRgb(cr, kWhite, 1);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  if (!gems) return;
  for (const double x : {14.0, w - 14}) {
    for (const double y : {14.0, h - 14}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y - 8);
      cairo_line_to(cr, x + 8, y);
      cairo_line_to(cr, x, y + 8);
      cairo_line_to(cr, x - 8, y);
      cairo_close_path(cr);
      SetRgb(cr, kWhite, 1);
      cairo_fill(cr);
    }
  }
}

// The backdrop an overview element's picture is clipped to: rounded for a
// hero, corners cut for a skin.
void HeroMask(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  RoundRectPath(cr, 2, 2, w - 4, h - 4, 12);
  SetRgb(cr, kWhite, 1);
  cairo_fill(cr);
}

void SkinMask(cairo_t* cr, double w, double h) {
  const double c = std::min(w, h) * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, c, 2);
  cairo_line_to(cr, w - c, 2);
  cairo_line_to(cr, w - 2, c);
  cairo_line_to(cr, w - 2, h - c);
  cairo_line_to(cr, w - c, h - 2);
  cairo_line_to(cr, c, h - 2);
  cairo_line_to(cr, 2, h - c);
  cairo_line_to(cr, 2, c);
  cairo_close_path(cr);
  SetRgb(cr, kWhite, 1);
  cairo_fill(cr);
}

// An overview element's card: darker than the overview's panel, with a
// thin light rim so that neighbours read apart.
void Tile(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  RoundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 12);
  SetRgb(cr, kNavy.Darker(0.35), 0.95);
  cairo_fill_preserve(cr);
  SetRgb(cr, kSilver, 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The soft shadow a new hero stands on.
void Floor(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2 - 2, h / 2 - 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.55, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.55, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace

void AddGachaRevealArt(SheetArt& sheet) {
  sheet.Add("Reveal_Chest", 256, 192, ui::Chest(kPurple, kGold));
  sheet.Add("Reveal_Card", 96, 96, ui::Panel(kNavy, kGold, 18), Borders{30, 30, 30, 30});
  sheet.Add("Reveal_Shine", 128, 128, Shine);
  sheet.Add("Reveal_HeroFrame", 96, 96, [](cairo_t* cr, double w, double h) { Frame(cr, w, h, false); },
            Borders{24, 24, 24, 24});
  sheet.Add("Reveal_SkinFrame", 96, 96, [](cairo_t* cr, double w, double h) { Frame(cr, w, h, true); },
            Borders{28, 28, 28, 28});
  sheet.Add("Reveal_HeroMask", 64, 64, HeroMask, Borders{16, 16, 16, 16});
  sheet.Add("Reveal_SkinMask", 64, 64, SkinMask, Borders{18, 18, 18, 18});
  sheet.Add("Reveal_Tile", 64, 64, Tile, Borders{18, 18, 18, 18});
  sheet.Add("Reveal_Floor", 128, 48, Floor);
  // The reveal's large pictures of a currency won, named "alt-" and the
  // currency's icon.
  sheet.Add("alt-currency_Coins", 192, 192, ui::CurrencyPile(gameconfig::CurrencyType::Coins, 6));
  sheet.Add("alt-currency_Premium", 192, 192, ui::CurrencyPile(gameconfig::CurrencyType::Premium, 6));
}

}  // namespace trelk::art::shop
