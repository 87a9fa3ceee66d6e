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

// A white rim with a light fill: tinted, it reads as the rarity's colour
// without hiding the picture inside.
void Frame(cairo_t* cr, double w, double h, bool gems) {
  cairo_new_path(cr);
  RoundRectPath(cr, 4, 4, w - 8, h - 8, 14);
  SetRgb(cr, kWhite, 0.22);
  cairo_fill_preserve(cr);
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

}  // namespace

void AddGachaRevealArt(SheetArt& sheet) {
  sheet.Add("Reveal_Chest", 256, 192, ui::Chest(kPurple, kGold));
  sheet.Add("Reveal_Card", 96, 96, ui::Panel(kNavy, kGold, 18), Borders{30, 30, 30, 30});
  sheet.Add("Reveal_Shine", 128, 128, Shine);
  sheet.Add("Reveal_HeroFrame", 96, 96, [](cairo_t* cr, double w, double h) { Frame(cr, w, h, false); },
            Borders{24, 24, 24, 24});
  sheet.Add("Reveal_SkinFrame", 96, 96, [](cairo_t* cr, double w, double h) { Frame(cr, w, h, true); },
            Borders{28, 28, 28, 28});
}

}  // namespace trelk::art::shop
