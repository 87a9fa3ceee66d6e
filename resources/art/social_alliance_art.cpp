// The alliance tab's pictures: the round info button of the alliance card
// and the pencil on its badge.
#include <algorithm>
#include <cmath>

#include "resources/art/paint.h"
#include "resources/art/social_art.h"

namespace trelk::art::social {

namespace {

using namespace palette;
// A blue disc with a white "i".
void Info(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, r); }, kBlue, {2.5, 2, true, 0.5});
  Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2 - r * 0.45, r * 0.14); }, kWhite);
  Flat(cr, [&](cairo_t* k) { RoundRectPath(k, w / 2 - r * 0.13, h / 2 - r * 0.18, r * 0.26, r * 0.75, r * 0.08); },
       kWhite);
}

// A yellow disc with a navy pencil across it.
void Edit(cairo_t* cr, double w, double h) { PencilBadge(cr, w, h, kYellow, kNavy, std::nullopt); }

}  // namespace

void AddAllianceTabArt(SheetArt& sheet) {
  sheet.Add("Social_Info", 64, 64, Info);
  sheet.Add("Social_Edit", 64, 64, Edit);
}

}  // namespace trelk::art::social
