// The fixed pictures of the UI: buttons, frames, bars, badges, symbols.
#pragma once

#include <string_view>

#include "player/records/player_records.h"
#include "resources/art/art.h"
#include "resources/art/figures.h"

namespace trelk::art::ui {

DrawFn Button(Rgb colour);                 // nine-slice, a darker lip below
DrawFn Panel(Rgb fill, Rgb edge, double radius);
DrawFn Tab(bool active);
DrawFn Ribbon(Rgb colour);
DrawFn Bar(Rgb colour, bool back);
DrawFn Pill(Rgb colour);
DrawFn Dot(Rgb colour);
DrawFn StarIcon(bool full);
DrawFn Padlock();
DrawFn Checkmark();
DrawFn ArrowIcon(double angle);  // 0 points right
DrawFn CloseButton();
DrawFn HexagonTile();
DrawFn Spinner();
DrawFn Chest(Rgb colour, Rgb trim);
DrawFn VideoCamera();
DrawFn Trophy(Rgb metal);
DrawFn Medal(Rgb metal, Rgb band);
DrawFn LeagueShield(Rgb metal, int tier);
DrawFn ProfileStar(Rgb colour);
DrawFn EmptyPlayer();
// A player portrait read from its id's words ("FatCat_Profile",
// "Crown_Happy_Orange_Profile"): a cat, a crowned or a headband face, its
// expression (Angry, Close, Happy, Dead) and its colour; unknown words keep
// the defaults.
DrawFn ProfileFace(std::string_view id);
DrawFn SpeechBubble();
DrawFn PointingHand();
DrawFn HighlightRing();
// A gold light rising from the bottom edge, `strength` 0 (none) to 1 (full):
// the frames of a selected tab lighting up.
DrawFn TabGlow(double strength);
DrawFn Currency(gameconfig::CurrencyType type);
DrawFn CurrencyPile(gameconfig::CurrencyType type, int count);
DrawFn GlyphBadge(Glyph glyph, Rgb colour, bool hexagon);
DrawFn AttackAngleIcon(double from, double to);  // the arc covered, radians, 0 up
DrawFn QuestScroll(Rgb colour);

}  // namespace trelk::art::ui
