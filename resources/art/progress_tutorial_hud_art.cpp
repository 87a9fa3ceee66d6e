// The pictures of the battle tutorial's overlay: the rings of a double tap,
// the joystick's base and knob for the steering hint, and the dark pill under
// the tap-to-continue line.
#include <algorithm>

#include "resources/art/paint.h"
#include "resources/art/progress_art.h"

namespace trelk::art::progress {

namespace {

using namespace palette;
using platform::render::Borders;

void TapRings(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 4); }, kWhite, 5);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r * 0.62); }, kYellow, 5);
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r * 0.28); }, kYellow, 0.85);
}

void JoystickBase(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 2); }, kNavy, 0.55);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 4); }, kWhite, 4);
}

void JoystickKnob(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 2); }, kBlue, 1);
  Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r - 3); }, kWhite, 4);
}

void Pill(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, h / 2 - 1); }, kNavy, 0.85);
}

}  // namespace

void AddTutorialHudArt(SheetArt& sheet) {
  sheet.Add("TutorialHud_TapRings", 128, 128, TapRings);
  sheet.Add("TutorialHud_JoystickBase", 160, 160, JoystickBase);
  sheet.Add("TutorialHud_JoystickKnob", 80, 80, JoystickKnob);
  sheet.Add("TutorialHud_Pill", 64, 64, Pill, Borders{30, 30, 30, 30});
}

}  // namespace trelk::art::progress
