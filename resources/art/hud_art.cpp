#include "resources/art/hud_art.h"

#include "resources/art/figures.h"
#include "resources/art/paint.h"
#include "resources/art/ui_art.h"

namespace trelk::art::hud {

using namespace palette;

void AddHudFrameArt(SheetArt& sheet) {
  // The replay controls: round dark buttons with a white symbol.
  sheet.Add("Replay_Pause", 80, 80, ui::GlyphBadge(Glyph::Clock, kNavy, false));
  sheet.Add("Replay_Play", 80, 80, ui::GlyphBadge(Glyph::Arrows, kGreen, false));
  sheet.Add("Replay_FastForward", 80, 80, ui::GlyphBadge(Glyph::Bolt, kOrange, false));
  sheet.Add("Replay_Step", 80, 80, ui::GlyphBadge(Glyph::Boot, kBlue, false));
  sheet.Add("Replay_Exit", 80, 80, ui::GlyphBadge(Glyph::Cross, kRed, false));
}

}  // namespace trelk::art::hud
