/*
 * Draws the player-count icon and a stretchable text plate, and adds both drawing functions to the
 * caller's sheet.
 */
#include <cmath>

#include "resources/art/figures.h"
#include "resources/art/match_art.h"
#include "resources/art/paint.h"

namespace trelk::art::match {

using namespace palette;

namespace {

// A person's bust, the lobby's player count icon.
void Players(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const auto bust = [&](double cx, double scale, Rgb colour) {
    Blob(cr, [=](cairo_t* c) { CirclePath(c, cx, h * 0.34, s * 0.16 * scale); }, colour);
    Blob(cr, [=](cairo_t* c) {
      cairo_new_sub_path(c);
      // Cairo's y axis points down, so pi to 2 pi is the upper half: the shoulders.
      cairo_arc(c, cx, h * 0.86, s * 0.30 * scale, M_PI, 2 * M_PI);
      cairo_close_path(c);
    }, colour);
  };
  // The side busts go first so that the larger gold one overlaps them.
  bust(w * 0.32, 0.8, kBlue.Darker(0.1));
  bust(w * 0.68, 0.8, kRed);
  bust(w * 0.5, 1.0, kGold);
}

// The dark plate the lobby's texts stand on.
void Plate(cairo_t* cr, double w, double h) {
  Flat(cr, [=](cairo_t* c) { RoundRectPath(c, 1, 1, w - 2, h - 2, 18); }, kNavy.Darker(0.3), 0.92);
  Line(cr, [=](cairo_t* c) { RoundRectPath(c, 3, 3, w - 6, h - 6, 16); }, kGold.Darker(0.1), 3);
}

}  // namespace

void AddLobbyArt(SheetArt& sheet) {
  sheet.Add("Lobby_Players", 96, 96, Players);
  // The rounded corners end 1 + 18 = 19 pixels in, inside the 24-pixel borders, so stretching
  // leaves them undistorted.
  sheet.Add("Lobby_Plate", 96, 96, Plate, platform::render::Borders{24, 24, 24, 24});
}

}  // namespace trelk::art::match
