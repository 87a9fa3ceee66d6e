// The stat lines, skin dots, spell card and spell panel: navy plates that
// white text reads on, the green of an upgrade, a white dot the pager tints.
#include <algorithm>
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/meta_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::meta {

namespace {

using namespace palette;
using platform::render::Borders;

// One line of a stat list: a flat rounded strip a shade lighter than the
// panel under it.
void StatRow(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 10); }, kNavy.Lighter(0.12));
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 1.5, 1.5, w - 3, h - 3, 9.5); }, kNavy.Lighter(0.3), 1);
}

// The disc behind a stat's icon; green when the next level raises it.
void StatIconBack(Rgb colour, cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.46;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, colour, {2, 0, false, 0.45});
}

// A pager dot: white, so the pager can tint it.
void SelectionDot(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.42;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kWhite, {2, 1.5, false, 0.35});
}

// The spell card: a navy plate with a violet rim, spells' own colour.
void SpellCard(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 16); }, kPurple.Darker(0.35),
       {2.5, 3, false, 0.5});
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 6, 6, w - 12, h - 14, 12); }, kNavy.Darker(0.1));
}

// The dark hexagon the spell's icon sits in.
void HexSlot(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.48;
  Blob(cr, [&](cairo_t* k) { HexagonPath(k, w / 2, h / 2, r); }, kNavy.Darker(0.45), {2.5, 0, false, 0.2});
  Line(cr, [&](cairo_t* k) { HexagonPath(k, w / 2, h / 2, r - 2); }, kPurple.Lighter(0.2), 2);
}

// The cooldown's clock.
void Cooldown(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.4;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kBlue, {2, 0, true, 0.45});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, w / 2, h / 2);
    cairo_line_to(k, w / 2, h / 2 - r * 0.62);
    cairo_move_to(k, w / 2, h / 2);
    cairo_line_to(k, w / 2 + r * 0.45, h / 2 + r * 0.2);
  }, kWhite, std::max(2.0, r * 0.18));
}

// A round "i" button for the description.
void InfoButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.44;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - 1, r); }, kBlue, {2.5, 2, true, 0.45});
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - r * 0.48, r * 0.14); }, kWhite);
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, w / 2 - r * 0.13, h / 2 - r * 0.22, r * 0.26, r * 0.78, r * 0.1); },
       kWhite);
}

// The description's bubble: cream, with its tail up to the info button.
void Bubble(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) {
    RoundRectPath(k, 3, 12, w - 6, h - 17, 14);
    cairo_move_to(k, w - 34, 13);
    cairo_line_to(k, w - 24, 2);
    cairo_line_to(k, w - 14, 13);
    cairo_close_path(k);
  }, kCream, {2, 3, false, 0.35});
}

// The spell panel's own plate, darker than its lines.
void PanelBack(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 18); }, kNavy.Darker(0.25));
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 17); }, kNavy.Lighter(0.25), 2);
}

// The bar of the player's level: a blue fill.
void XpFill(cairo_t* cr, double w, double h) { ui::Bar(kBlue, false)(cr, w, h); }

// The gate's padlock on a red disc.
void Gate(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.44;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kRed, {2, 0, false, 0.45});
  cairo_save(cr);
  cairo_translate(cr, w * 0.2, h * 0.2);
  ui::Padlock()(cr, w * 0.6, h * 0.6);
  cairo_restore(cr);
}

}  // namespace

void AddHeroWidgetArt(SheetArt& sheet) {
  sheet.Add("Widgets_StatRow", 64, 40, StatRow, Borders{14, 14, 14, 14});
  sheet.Add("Widgets_StatIconBack", 48, 48,
            [](cairo_t* cr, double w, double h) { StatIconBack(kNavy.Darker(0.35), cr, w, h); });
  sheet.Add("Widgets_StatIconBack_Up", 48, 48,
            [](cairo_t* cr, double w, double h) { StatIconBack(kGreen.Darker(0.25), cr, w, h); });
  sheet.Add("Widgets_SelectionDot", 32, 32, SelectionDot, Borders{15, 15, 15, 15});
  sheet.Add("Widgets_SpellCard", 96, 96, SpellCard, Borders{24, 24, 24, 26});
  sheet.Add("Widgets_HexSlot", 96, 96, HexSlot);
  sheet.Add("Widgets_Cooldown", 40, 40, Cooldown);
  sheet.Add("Widgets_InfoButton", 48, 48, InfoButton);
  sheet.Add("Widgets_Bubble", 128, 72, Bubble, Borders{24, 26, 40, 22});
  sheet.Add("Widgets_PanelBack", 96, 96, PanelBack, Borders{26, 26, 26, 26});
  sheet.Add("Widgets_XpFill", 64, 28, XpFill, Borders{14, 12, 14, 12});
  sheet.Add("Widgets_Gate", 40, 40, Gate);
}

}  // namespace trelk::art::meta
