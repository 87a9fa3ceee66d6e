// The feed's pictures: the speech bubbles of others' lines and of the
// player's own, the pale strip of join and leave notes (tinted by the
// layout), and the light well the lines scroll in.
#include "resources/art/paint.h"
#include "resources/art/social_art.h"

namespace trelk::art::social {

namespace {

using namespace palette;
using platform::render::Borders;

void Bubble(cairo_t* cr, double w, double h, Rgb fill) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 4, w - 4, h - 6, 16); }, kNavy, 0.18);
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 6, 16); }, fill);
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 2.5, 2.5, w - 5, h - 7, 15.5); }, kNavy.Lighter(0.6), 1);
}

void OthersBubble(cairo_t* cr, double w, double h) { Bubble(cr, w, h, kWhite); }
void OwnBubble(cairo_t* cr, double w, double h) { Bubble(cr, w, h, Rgb::Hex(0xD6EEFF)); }

// White so that the layout's colour shows as it is.
void Note(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 12); }, kWhite);
}

void Well(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, 1, 1, w - 2, h - 2, 14); }, Rgb::Hex(0xE9EEF6));
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 1.5, 1.5, w - 3, h - 3, 13.5); }, kNavy.Lighter(0.5), 1.5);
}

}  // namespace

void AddSocialFeedArt(SheetArt& sheet) {
  sheet.Add("Feed_Bubble", 64, 64, OthersBubble, Borders{20, 20, 20, 20});
  sheet.Add("Feed_BubbleOwn", 64, 64, OwnBubble, Borders{20, 20, 20, 20});
  sheet.Add("Feed_Note", 48, 48, Note, Borders{14, 14, 14, 14});
  sheet.Add("Feed_Well", 64, 64, Well, Borders{18, 18, 18, 18});
}

}  // namespace trelk::art::social
