#include <algorithm>
#include <cmath>

#include "resources/art/meta_art.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::meta {

namespace {

using namespace palette;
using platform::render::Borders;

// A deck slot: a light plate with a navy rim, so the hero's model and the
// dark card read on it.
void Slot(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 18); }, kNavy.Lighter(0.2), {2.5, 3, false, 0.5});
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 7, 7, w - 14, h - 16, 13); }, kCream.Darker(0.04), {1.5, 0, true, 0.2});
}

// The place the model stands on: a soft oval floor.
void Stage(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2 - 2, h / 2 - 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetRgb(cr, kNavy, 0.18);
  cairo_fill(cr);
}

// An empty slot: a pale plate in a dashed frame, so its text reads on any
// background.
void EmptySlot(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 8, 8, w - 16, h - 18, 14); }, kCream, 0.6);
  cairo_new_path(cr);
  RoundRectPath(cr, 8, 8, w - 16, h - 18, 14);
  const double dash[] = {12, 8};
  cairo_set_dash(cr, dash, 2, 0);
  SetRgb(cr, kNavy, 0.45);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void PlusButton(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kGreen, {2.5, 3, false, 0.5});
  const double a = r * 0.55, t = r * 0.18;
  Flat(cr, [&](cairo_t* k) {
    cairo_rectangle(k, w / 2 - a, h / 2 - t, 2 * a, 2 * t);
    cairo_rectangle(k, w / 2 - t, h / 2 - a, 2 * t, 2 * a);
  }, kWhite);
}

// The slot number: a navy disc; the number is a label over it.
void NumberBadge(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 2;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kNavy, {2, 2, false, 0.4});
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 3); }, kGold, 2);
}

void Heart(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) {
    const double s = std::min(w, h);
    cairo_move_to(k, w / 2, h * 0.86);
    cairo_curve_to(k, w * 0.05, h * 0.52, w * 0.12, h * 0.1, w / 2, s * 0.3);
    cairo_curve_to(k, w * 0.88, h * 0.1, w * 0.95, h * 0.52, w / 2, h * 0.86);
    cairo_close_path(k);
  }, kRed, {2, 0, false, 0.4});
}

void Sword(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, M_PI / 4);
  const double l = std::min(w, h) * 0.42;
  Blob(cr, [&](cairo_t* k) {
    cairo_move_to(k, 0, -l);
    cairo_line_to(k, l * 0.16, -l * 0.75);
    cairo_line_to(k, l * 0.16, l * 0.35);
    cairo_line_to(k, -l * 0.16, l * 0.35);
    cairo_line_to(k, -l * 0.16, -l * 0.75);
    cairo_close_path(k);
  }, kSilver, {1.5, 0, false, 0.5});
  Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, -l * 0.42, l * 0.35, l * 0.84, l * 0.16); }, kGold);
  Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, -l * 0.1, l * 0.5, l * 0.2, l * 0.42); }, kBrown);
  cairo_restore(cr);
}

// The glow round a slot that waits for its replacement.
void ReplaceGlow(cairo_t* cr, double w, double h) {
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 10, 16); }, kYellow, 6);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 9, 9, w - 18, h - 20, 12); }, kWhite, 2);
}

// The frame round the chosen list card.
void Selected(cairo_t* cr, double w, double h) {
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 14); }, kYellow, 5);
}

// A locked card is dimmed under this veil and shows a padlock.
void LockVeil(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 16); }, kNavy.Darker(0.5), 0.55);
}

// The band over the list that asks for a hero while replacing.
void Banner(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 14); }, kOrange, {2, 3, false, 0.45});
}

}  // namespace

void AddDeckArt(SheetArt& sheet) {
  sheet.Add("Deck_Slot", 96, 96, Slot, Borders{28, 28, 28, 30});
  sheet.Add("Deck_Stage", 128, 48, Stage);
  sheet.Add("Deck_EmptySlot", 96, 96, EmptySlot, Borders{28, 28, 28, 30});
  sheet.Add("Deck_Plus", 96, 96, PlusButton);
  sheet.Add("Deck_Number", 48, 48, NumberBadge);
  sheet.Add("Deck_Health", 40, 40, Heart);
  sheet.Add("Deck_Power", 40, 40, Sword);
  sheet.Add("Deck_ReplaceGlow", 96, 96, ReplaceGlow, Borders{30, 30, 30, 32});
  sheet.Add("Deck_Selected", 96, 96, Selected, Borders{24, 24, 24, 24});
  sheet.Add("Deck_LockVeil", 96, 96, LockVeil, Borders{24, 24, 24, 26});
  sheet.Add("Deck_Padlock", 64, 64, ui::Padlock());
  sheet.Add("Deck_Banner", 96, 48, Banner, Borders{22, 18, 22, 20});
}

}  // namespace trelk::art::meta
