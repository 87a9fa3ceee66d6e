// Which sheets exist and what each holds: the sprite names come from the
// content's records where the screens look them up by a record's field, and
// from fixed lists where the screens name them in code.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "gameconfig/map_levels.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/new_player.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/quest_templates.h"
#include "gameconfig/root_config.h"
#include "gameconfig/spell_templates.h"
#include "gameconfig/world_map.h"
#include "resources/art/art.h"
#include "resources/art/card_art.h"
#include "resources/art/figures.h"
#include "resources/art/hud_art.h"
#include "resources/art/match_art.h"
#include "resources/art/meta_art.h"
#include "resources/art/minimap_art.h"
#include "resources/art/progress_art.h"
#include "resources/art/shop_art.h"
#include "resources/art/social_art.h"
#include "resources/art/ui_art.h"

namespace trelk::art {

namespace {

using namespace palette;
using gameconfig::BattleModeType;
using gameconfig::CurrencyType;
using gameconfig::GameConfig;
using gameconfig::HeroTemplate;
using platform::render::Borders;

// Tile sizes in pixels, passed to SheetArt::Add as both width and height. The drawing functions
// scale from the size they are given, so most proportions follow when one of these changes.
constexpr int kIcon = 96;
constexpr int kSmall = 64;
constexpr int kFrame = 96;
// Tab_Glow_0 (dark) to Tab_Glow_6 (full), as the home screen's row names them.
constexpr int kTabGlowFrames = 7;
// The frames of a fallen figure's cloud, as the death effect names them.
constexpr int kPuffFrames = 6;

// Two uses depend on this list: each entry gets its icon in "CommonUI" and its offer pile in
// "HomeScreen", and KindOfCurrency tries the names in this order and takes the first that fits. A
// kind left out here gets neither fixed sprite and can't be recognised by its prefix.
constexpr CurrencyType kCurrencyTypes[] = {CurrencyType::Coins,    CurrencyType::Premium,
                                           CurrencyType::HeroPiece, CurrencyType::PlayerXP,
                                           CurrencyType::SkinPiece, CurrencyType::Keys,
                                           CurrencyType::Tickets};
// Each entry gets a "mode_" badge in AddCommonUi. A new mode needs an entry here and a case in
// both ModeGlyph and ModeColour, or it falls back to the star and the blue.
constexpr BattleModeType kModes[] = {BattleModeType::PvELevel,    BattleModeType::Tower,
                                     BattleModeType::Survive,     BattleModeType::EssenceMine,
                                     BattleModeType::Coop,        BattleModeType::Lives,
                                     BattleModeType::DeathMatch,  BattleModeType::KillZombies};

// Makes an absent field and a blank one look the same, so callers only need to test for an empty
// string.
std::string Str(const std::optional<std::string>& s) { return s.value_or(""); }

// The name every currency kind's icon has in "CommonUI".
std::string CurrencyIconName(CurrencyType type) {
  return "currency_" + std::string(gameconfig::CurrencyTypeName(type));
}

// The kind of a currency template id: the configured template's, else the
// kind whose name starts the id ("HeroPiecebrawler"), else coins.
CurrencyType KindOfCurrency(const GameConfig& config, const std::string& id) {
  // A configured template wins over the id's spelling, so a record may carry a kind that its id
  // does not hint at.
  if (const auto* t = config.currencies.Find(id)) return t->currencyType;
  for (CurrencyType type : kCurrencyTypes) {
    // The prefix test is case-sensitive. "HeroPiecebrawler" is compared by its first nine
    // characters with "HeroPiece" and matches; an id shorter than the name simply compares
    // unequal. The empty id that AddHomeScreen passes for a product without currency matches
    // nothing here and ends as coins, unless a template is configured under it.
    const std::string_view name = gameconfig::CurrencyTypeName(type);
    if (id.compare(0, name.size(), name) == 0) return type;
  }
  return CurrencyType::Coins;
}

// Player heroes are searched before the npcs, so an id present in both gives the player's hero.
// Returns null when neither has it, and callers then draw a stand-alone character instead. The
// pointer refers into the config.
const HeroTemplate* AnyHero(const GameConfig& config, const std::string& id) {
  if (const auto* h = config.heroes.Find(id)) return h;
  return config.npcs.Find(id);
}

// The hero of a hero level id ("mossjaw-1" is mossjaw's level 1).
const HeroTemplate* HeroOfLevel(const GameConfig& config, const std::string& levelId) {
  // The last dash is the one that counts, so a hero id may contain dashes itself: "a-b-3" gives
  // "a-b". An id with no dash is looked up whole.
  const size_t dash = levelId.rfind('-');
  return AnyHero(config, dash == std::string::npos ? levelId : levelId.substr(0, dash));
}

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// at a mode missing here. A value outside the cases gets the star.
Glyph ModeGlyph(BattleModeType mode) {
  switch (mode) {
    case BattleModeType::PvELevel: return Glyph::Target;
    case BattleModeType::Tower: return Glyph::Flag;
    case BattleModeType::Survive: return Glyph::Cloud;
    case BattleModeType::EssenceMine: return Glyph::Drop;
    case BattleModeType::Coop: return Glyph::Crown;
    case BattleModeType::Lives: return Glyph::Heart;
    case BattleModeType::DeathMatch: return Glyph::Sword;
    case BattleModeType::KillZombies: return Glyph::Skull;
  }
  return Glyph::Star;
}

// The one source of a mode's colour: it tints the mode's badges in "CommonUI" as well as the frame
// and corner badge of the map pictures, so a change here shows in both.
Rgb ModeColour(BattleModeType mode) {
  switch (mode) {
    case BattleModeType::PvELevel: return kTeal;
    case BattleModeType::Tower: return kBlue;
    case BattleModeType::Survive: return kGreen;
    case BattleModeType::EssenceMine: return kPurple;
    case BattleModeType::Coop: return kOrange;
    case BattleModeType::Lives: return kPink;
    case BattleModeType::DeathMatch: return kRed;
    case BattleModeType::KillZombies: return Rgb::Hex(0x6B8F5A);
  }
  return kBlue;
}

// Returns a closure that paints a badge with the character's head in it. The character is captured
// by value, because callers pass locals and temporaries that are gone once the sheet is filled.
DrawFn HeroIcon(const Character& c, bool hexagon) {
  return [c, hexagon](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // The strokes follow the shorter side but have a floor so that they stay visible on small
    // tiles. At 96 px the values are 4.32 and 3.36; the floors of 2.0 and 1.5 take over below
    // roughly 44 px.
    const Look look{std::max(2.0, s * 0.045), std::max(1.5, s * 0.035), false};
    if (hexagon) {
      Blob(cr, [&](cairo_t* k) { HexagonPath(k, w / 2, h / 2 - 1, s * 0.47); }, c.colour.Darker(0.15), look);
      // Cairo can only narrow a clip, so the state is saved first and the restore at the end is
      // what lifts it. The clip shape is a little smaller than the badge (0.44 against 0.47 of the
      // side), which keeps the disc and the head off the badge's outline.
      cairo_save(cr);
      HexagonPath(cr, w / 2, h / 2 - 1, s * 0.44);
      cairo_clip(cr);
    } else {
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 8, s * 0.2); }, c.colour.Darker(0.15), look);
      cairo_save(cr);
      RoundRectPath(cr, 5, 5, w - 10, h - 12, s * 0.18);
      cairo_clip(cr);
    }
    // A lighter disc behind the head, so it stands out of the badge.
    Flat(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h * 0.42, s * 0.36); }, c.colour.Lighter(0.35), 0.55);
    DrawHead(cr, w / 2, h * 0.52, s * 0.92, c);
    cairo_restore(cr);
  };
}

// One frame of an animation as a closure; the pose and frame number are fixed when it is made, so
// the loops in AddHeroSheets can reuse their variables.
DrawFn FigureFrame(const Character& c, Pose pose, int frame) {
  return [c, pose, frame](cairo_t* cr, double w, double h) { DrawFigure(cr, w, h, c, pose, frame); };
}

// Paints a node's landscape in layers from back to front: frame, sky, hills, ground, props, then
// the outline again and the mode's badge. The mode picks colours and props, the id picks the
// terrain's shape. The id is copied into the closure although it arrives as a reference, so the
// picture does not depend on the caller's string.
DrawFn MapPicture(BattleModeType mode, const std::string& id, bool small) {
  return [mode, id, small](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look{std::max(2.0, s * 0.03), std::max(2.0, s * 0.03), false};
    const Rgb tint = ModeColour(mode);
    // Kept as a lambda because the same outline is needed twice: filled under the scenery, and
    // stroked over it at the end.
    auto frame = [&](cairo_t* k) {
      if (small) HexagonPath(k, w / 2, h / 2 - 1, s * 0.47);
      else RoundRectPath(k, 3, 3, w - 6, h - 8, 22);
    };
    Blob(cr, frame, tint.Darker(0.2), look);
    cairo_save(cr);
    // Clears whatever path earlier drawing left, since the clip takes the whole current path. The
    // clip lies inside the frame, so a rim of the tint stays visible around the scenery.
    cairo_new_path(cr);
    if (small) HexagonPath(cr, w / 2, h / 2 - 1, s * 0.43);
    else RoundRectPath(cr, 8, 8, w - 16, h - 18, 18);
    cairo_clip(cr);
    // Sky, far hills, the near ground.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.82, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.95, 1.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    const bool gloomy = mode == BattleModeType::KillZombies || mode == BattleModeType::Survive ||
                        mode == BattleModeType::Coop;
    // A node named for snow or peaks is drawn as a snowfield under jagged
    // mountains, with pines in place of round trees.
    const bool frosty = [&id] {
      // A word counts wherever it stands in the id, in lower case only: "frost-pass" is drawn
      // frosty, "Frost-pass" is not. The id is searched, not the sprite name.
      for (const char* word : {"peak", "frost", "snow", "ice"}) {
        if (id.find(word) != std::string::npos) return true;
      }
      return false;
    }();
    // The order of the tests decides: a frosty id beats the gloomy modes, and those beat the
    // mine's sand. A Survive node named for snow therefore gets snow under it, while the puddles
    // and clouds of its mode stay.
    const Rgb ground = frosty                                  ? Rgb::Hex(0xE4EEF6)
                       : gloomy                                ? Rgb::Hex(0x7FA35E)
                       : mode == BattleModeType::EssenceMine ? Rgb::Hex(0xD9B77A)
                                                               : Rgb::Hex(0x7ACB4F);
    // The terrain varies by id but not by size, so a node's large and small pictures take their
    // hills and prop offsets from the same seed.
    const uint32_t seed = HashOf(id);
    Flat(cr, [&](cairo_t* k) {
      cairo_move_to(k, 0, h * 0.6);
      for (int i = 0; i <= 8; ++i) {
        const double x = w * i / 8.0;
        // Nine points run from the left edge to the right. In frost, even points are valleys at
        // 0.52 of the height and odd ones peaks at 0.24, 0.28 or 0.32, chosen by the seed's bits;
        // at 160 px that is 83.2 against 38.4, 44.8 or 51.2. Otherwise a sine keeps the hills
        // between 0.37 and 0.53, with the seed shifting its phase.
        const double y = frosty ? h * (i % 2 == 0 ? 0.52 : 0.24 + 0.04 * ((seed >> i) % 3))
                                : h * (0.45 + 0.08 * std::sin(i * 1.7 + (seed % 7)));
        cairo_line_to(k, x, y);
      }
      cairo_line_to(k, w, h);
      cairo_line_to(k, 0, h);
      cairo_close_path(k);
    }, frosty ? Rgb::Hex(0x8EA4BD) : ground.Darker(0.2));
    // Painted over the hills, whose shape runs down to the bottom edge. The curve's control points
    // lie between 0.58 and 0.72 of the height, below the lowest hill point at 0.53, so a strip of
    // hills shows above the ground all the way across.
    Flat(cr, [&](cairo_t* k) {
      cairo_move_to(k, 0, h * 0.68);
      cairo_curve_to(k, w * 0.3, h * 0.58, w * 0.7, h * 0.72, w, h * 0.62);
      cairo_line_to(k, w, h);
      cairo_line_to(k, 0, h);
      cairo_close_path(k);
    }, ground);
    // Props by mode, in a row across the ground.
    const int n = small ? 2 : 3;
    for (int i = 0; i < n; ++i) {
      // Each prop stands in the middle of one of n equal columns, moved by -4 to 4 hundredths of
      // the shorter side. On the 256 x 160 picture the middles are 42.7, 128 and 213.3 and the
      // shift is at most 6.4 px. The 4.0 makes the subtraction floating point; with an unsigned 4
      // the small remainders would wrap round instead of going negative.
      const double x = w * (i + 0.5) / n + ((seed >> (i * 3)) % 9 - 4.0) * s * 0.01;
      const double y = h * (0.72 + 0.05 * (i % 2));
      const double r = s * (small ? 0.13 : 0.14);
      switch (mode) {
        // The loop index tells the pieces apart: a blue tower, a red base, then a red tower. The
        // small picture has two props, so it shows only the blue tower and the red base.
        case BattleModeType::Tower: {
          Character t;
          t.kind = i == 1 ? Kind::Base : Kind::Tower;
          t.colour = i == 0 ? kBlue : kRed;
          DrawHead(cr, x, y - r * 0.6, r * 2.6, t);
          break;
        }
        case BattleModeType::KillZombies:
          Blob(cr, [&](cairo_t* k) {
            cairo_new_sub_path(k);
            // With y pointing down, the arc from pi to 2 pi is the upper half of the circle, so
            // this is a rounded top; the lines below close it into a gravestone.
            cairo_arc(k, x, y - r * 0.5, r * 0.45, M_PI, 2 * M_PI);
            cairo_line_to(k, x + r * 0.45, y + r * 0.3);
            cairo_line_to(k, x - r * 0.45, y + r * 0.3);
            cairo_close_path(k);
          }, kGrey, look);
          break;
        case BattleModeType::EssenceMine:
          Blob(cr, [&](cairo_t* k) {
            cairo_move_to(k, x, y - r * 1.3);
            cairo_line_to(k, x + r * 0.45, y - r * 0.2);
            cairo_line_to(k, x, y + r * 0.3);
            cairo_line_to(k, x - r * 0.45, y - r * 0.2);
            cairo_close_path(k);
          }, kPurple.Lighter(0.2), look);
          break;
        case BattleModeType::Survive:
          Flat(cr, [&](cairo_t* k) {
            // The circle is squashed into a puddle while the path is being built. Cairo's restore
            // brings back the old scale but leaves the path alone, so the flattened shape is still
            // there when Flat fills it.
            cairo_save(k);
            cairo_translate(k, x, y + r * 0.2);
            cairo_scale(k, 1.6, 0.5);
            cairo_new_sub_path(k);
            cairo_arc(k, 0, 0, r * 0.6, 0, 2 * M_PI);
            cairo_restore(k);
          }, Rgb::Hex(0x9BE15D), 0.9);
          DrawGlyph(cr, Glyph::Cloud, x, y - r * 1.2, r * 0.6, kGreen);
          break;
        // Taken by PvELevel, Coop, Lives and DeathMatch. The trunk goes first so that the crown
        // covers its top end.
        default:
          Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, x - r * 0.1, y - r * 0.4, r * 0.2, r * 0.7); }, kBrown);
          if (frosty) {
            Blob(cr, [&](cairo_t* k) {
              cairo_move_to(k, x, y - r * 1.6);
              cairo_line_to(k, x + r * 0.55, y - r * 0.2);
              cairo_line_to(k, x - r * 0.55, y - r * 0.2);
              cairo_close_path(k);
            }, Rgb::Hex(0x2F7D5B), look);
          } else {
            // Round trees.
            Blob(cr, [&](cairo_t* k) { CirclePath(k, x, y - r * 0.8, r * 0.6); }, Rgb::Hex(0x3FAE49), look);
          }
          break;
      }
    }
    // Ends the clip before the frame is stroked; under it the outer part of the outline would be
    // cut away. The path is not part of cairo's saved state, hence the explicit new path before
    // the frame is laid again.
    cairo_restore(cr);
    cairo_new_path(cr);
    frame(cr);
    SetRgb(cr, tint.Darker(0.45));
    cairo_set_line_width(cr, look.outline);
    cairo_stroke(cr);
    // The mode's badge in the corner.
    const double br = s * (small ? 0.17 : 0.15);
    // The small hexagon has no free corner, so its badge sits in the middle near the top. On the
    // 256 x 160 picture the radius is 24, which puts the badge at (220, 36), 12 px in from the top
    // and right edges. It is drawn last so that no scenery covers it.
    const double bx = small ? w / 2 : w - br - 12;
    const double by = small ? h * 0.24 : br + 12;
    Blob(cr, [&](cairo_t* k) { CirclePath(k, bx, by, br); }, tint, look);
    DrawGlyph(cr, ModeGlyph(mode), bx, by, br * 0.65, tint);
  };
}

// Paints a tile that can be laid edge to edge: a flat base with 14 flecks, or short wave lines,
// scattered by a small random generator. Everything is captured by value, and the generator starts
// afresh inside the closure, so painting twice gives the same tile.
DrawFn GroundTile(Rgb base, Rgb fleck, uint32_t seed, bool waves) {
  return [=](cairo_t* cr, double w, double h) {
    Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, 0, 0, w, h); }, base);
    // The generator works by shifts and exclusive-or, so a state of zero would produce zeros for
    // ever. Setting the lowest bit rules that out for any seed.
    uint32_t x = seed | 1;
    auto next = [&x] {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      return x;
    };
    for (int i = 0; i < 14; ++i) {
      // Each fleck takes three numbers in a fixed order: x, y and size. Adding or moving a call to
      // next changes the tile's whole pattern from there on. The size comes out as 3 to 7 px
      // whatever the tile's size.
      const double px = (next() % 1000) / 1000.0 * w;
      const double py = (next() % 1000) / 1000.0 * h;
      const double r = 3 + (next() % 5);
      // Drawn wrapped, so the tile repeats without seams.
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (waves) {
            Line(cr, [&](cairo_t* k) {
              cairo_move_to(k, px + dx * w - r * 2, py + dy * h);
              cairo_curve_to(k, px + dx * w - r, py + dy * h - r, px + dx * w + r, py + dy * h + r,
                             px + dx * w + r * 2, py + dy * h);
            }, fleck, 1.5);
          } else {
            // The scale is in force only while the path is built, which gives a flat ellipse 1.4 r
            // by 0.8 r. The restore comes before the fill and leaves the path as it is.
            Flat(cr, [&](cairo_t* k) {
              cairo_save(k);
              cairo_translate(k, px + dx * w, py + dy * h);
              cairo_scale(k, 1.4, 0.8);
              cairo_new_sub_path(k);
              cairo_arc(k, 0, 0, r, 0, 2 * M_PI);
              cairo_restore(k);
            }, fleck, 0.8);
          }
        }
      }
    }
  };
}

// Paints one scenery prop, chosen by number. The numbers are tied to the order of the names in
// AddBackgrounds, so a new prop has to go in at the same place in both. All props stand on the
// common line "base", at 0.88 of the height.
DrawFn Prop(int which) {
  return [which](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    const Look look{std::max(2.0, s * 0.04), std::max(2.0, s * 0.04), true};
    const double cx = w / 2, base = h * 0.88;
    // A soft ground shadow under every prop.
    Flat(cr, [&](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, cx, base);
      // A unit circle scaled into an ellipse, 38.4 px by 9 px in radius on a 128 px tile. It is
      // drawn before the switch so that the prop stands on top of it.
      cairo_scale(k, s * 0.3, s * 0.07);
      cairo_new_sub_path(k);
      cairo_arc(k, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(k);
    }, kNavy, 0.25);
    switch (which) {
      case 0:  // tree
        // From half the height, 0.38 of the side brings the trunk exactly to the ground line on a
        // square tile. The props mix fractions of h and of s, so they would leave that line on a
        // tile that is not square.
        Blob(cr, [&](cairo_t* k) { RoundRectPath(k, cx - s * 0.07, h * 0.5, s * 0.14, s * 0.38, s * 0.05); }, kBrown, look);
        // The three circles go into a single Blob call, so the crown is handled as one shape and
        // not as three separately painted ones.
        Blob(cr, [&](cairo_t* k) {
          CirclePath(k, cx, h * 0.35, s * 0.26);
          CirclePath(k, cx - s * 0.18, h * 0.48, s * 0.18);
          CirclePath(k, cx + s * 0.18, h * 0.48, s * 0.18);
        }, Rgb::Hex(0x3FAE49), look);
        break;
      case 1:  // pine
        // Starts at 0.7, just above the crown's lower edge at 0.72, so that no gap shows between
        // trunk and needles.
        Blob(cr, [&](cairo_t* k) { cairo_rectangle(k, cx - s * 0.06, h * 0.7, s * 0.12, s * 0.18); }, kBrown, look);
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx, h * 0.08);
          cairo_line_to(k, cx + s * 0.3, h * 0.72);
          cairo_line_to(k, cx - s * 0.3, h * 0.72);
          cairo_close_path(k);
        }, Rgb::Hex(0x2E8F4E), look);
        break;
      case 2:  // bush
        Blob(cr, [&](cairo_t* k) {
          CirclePath(k, cx - s * 0.16, h * 0.72, s * 0.17);
          CirclePath(k, cx + s * 0.16, h * 0.72, s * 0.17);
          CirclePath(k, cx, h * 0.62, s * 0.2);
        }, Rgb::Hex(0x5CC83B), look);
        break;
      case 3:  // rock
        DrawGlyph(cr, Glyph::Rock, cx, h * 0.66, s * 0.3, kGrey);
        break;
      case 4:  // flowers
        for (int i = 0; i < 3; ++i) {
          const double fx = cx + (i - 1) * s * 0.2, fy = h * (0.66 + 0.06 * (i % 2));
          Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, fx - 1.5, fy, 3, s * 0.18); }, kGreen.Darker(0.2));
          // The heads are only about 11 px in radius on a 128 px tile, so they get a thin fixed
          // look in place of the common one, which would be about 5 px there.
          Blob(cr, [&](cairo_t* k) { StarPath(k, fx, fy, s * 0.09, s * 0.05, 5); }, i == 1 ? kYellow : kPink,
               {2, 0, false});
        }
        break;
      case 5:  // grave
        Blob(cr, [&](cairo_t* k) {
          cairo_new_sub_path(k);
          cairo_arc(k, cx, h * 0.45, s * 0.22, M_PI, 2 * M_PI);
          cairo_line_to(k, cx + s * 0.22, base);
          cairo_line_to(k, cx - s * 0.22, base);
          cairo_close_path(k);
        }, kGrey, look);
        Flat(cr, [&](cairo_t* k) {
          cairo_rectangle(k, cx - s * 0.02, h * 0.42, s * 0.04, s * 0.2);
          cairo_rectangle(k, cx - s * 0.08, h * 0.48, s * 0.16, s * 0.04);
        }, kGrey.Darker(0.4));
        break;
      case 6:  // crystal
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx, h * 0.12);
          cairo_line_to(k, cx + s * 0.2, h * 0.55);
          cairo_line_to(k, cx, base);
          cairo_line_to(k, cx - s * 0.2, h * 0.55);
          cairo_close_path(k);
        }, kPurple.Lighter(0.2), look);
        break;
      // Number 7 lands here, and so would any number beyond the list. The posts are placed by the
      // width and drawn first, and the rail then runs across in front of them.
      default:  // fence
        for (double x : {0.2, 0.5, 0.8}) {
          Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w * x - s * 0.06, h * 0.4, s * 0.12, s * 0.48, s * 0.04); },
               kBrown.Lighter(0.15), look);
        }
        Blob(cr, [&](cairo_t* k) { cairo_rectangle(k, w * 0.1, h * 0.52, w * 0.8, s * 0.08); }, kBrown, look);
        break;
    }
  };
}

// Fills the three shared sheets and one sheet of animation frames per model. The frame sheets are
// gathered apart and appended after the shared ones. Heroes are visited before npcs, which matters
// wherever two of them share a model.
void AddHeroSheets(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt icons{"HeroIcons", "Sheets/HeroIcons", {}};
  SheetArt skins{"HeroSkinIcons", "Sheets/HeroSkinIcons", {}};
  SheetArt figures{"HeroFigures", "Sheets/HeroFigures", {}};
  std::vector<SheetArt> frames;
  std::set<std::string> framed;
  auto addFrames = [&](const std::string& model, const Character& c) {
    // The first character to bring a model decides how its frames look; a later hero, npc or skin
    // with the same model name adds nothing. The set's insert both tests and records the name in
    // one step.
    if (model.empty() || !framed.insert(model).second) return;
    SheetArt sheet{"Heroes/" + model, "Heroes/" + model, {}};
    const std::pair<Pose, const char*> poses[] = {
        {Pose::Idle, "idle"}, {Pose::Walk, "walk"}, {Pose::Attack, "attack"}};
    for (const auto& [pose, word] : poses) {
      for (int f = 0; f < kFramesPerPose; ++f) {
        // Builds names such as "mossjaw_walk_02". The zero is a fixed character, so the number has
        // two digits only while kFramesPerPose is at most 10.
        sheet.Add(model + "_" + word + "_0" + std::to_string(f), kFrame, kFrame, FigureFrame(c, pose, f));
      }
    }
    frames.push_back(std::move(sheet));
  };
  for (const auto* heroes : {&config.heroes, &config.npcs}) {
    for (const auto& [id, hero] : *heroes) {
      const Character c = CharacterOf(hero);
      const std::string icon = Str(hero.icon);
      icons.Add(icon, kIcon, kIcon, HeroIcon(c, false));
      // Without this test, a hero with no icon would produce a sprite called just "_hex".
      if (!icon.empty()) icons.Add(icon + "_hex", kIcon, kIcon, HeroIcon(c, true));
      figures.Add("figure_" + id, 160, 160, FigureFrame(c, Pose::Idle, 0));
      // A hero with no model of its own uses its id, so the frame sheet still gets a usable name.
      const std::string model = Str(hero.model).empty() ? id : Str(hero.model);
      addFrames(model, c);
      // Figures, icons and frames are made for everybody, skins only for those flagged as player
      // heroes. The flag decides, not the map the record came from.
      if (!hero.isPlayerHero) continue;
      // The default skin's icon has the hero's model name.
      skins.Add(model, kIcon, kIcon, HeroIcon(c, false));
      for (const std::string& skinId : hero.skinIds) {
        // A skin keeps the hero's shape and changes only the two colours, both picked from the
        // skin's id. The added "#accent" gives the second pick a key of its own, so it is not
        // bound to come out the same as the first.
        Character look = c;
        look.colour = Pick(skinId);
        look.accent = Pick(skinId + "#accent");
        const auto* skin = config.skins.Find(skinId);
        // A listed skin may have no record or a blank icon name; its id then serves as the name.
        const std::string name = skin && !Str(skin->iconName).empty() ? Str(skin->iconName) : skinId;
        skins.Add(name, kIcon, kIcon, HeroIcon(look, false));
        // Makes the icon reachable both by the skin's icon name and by its id. Where the fallback
        // above applied, the two are the same string.
        skins.Add(skinId, kIcon, kIcon, HeroIcon(look, false));
        // The name also keys the frames, so skins that share an icon name share one frame sheet,
        // in the colours of whichever came first.
        addFrames(name, look);
      }
    }
  }
  // Skins no hero lists still get an icon.
  for (const auto& [id, skin] : config.skins) {
    Character look = GuideCharacter(id);
    look.colour = Pick(id);
    const std::string name = Str(skin.iconName).empty() ? id : Str(skin.iconName);
    skins.Add(name, kIcon, kIcon, HeroIcon(look, false));
  }
  out.push_back(std::move(icons));
  out.push_back(std::move(skins));
  out.push_back(std::move(figures));
  // Iterates by non-const reference so that each sheet is moved rather than copied; "frames" holds
  // only emptied sheets afterwards.
  for (SheetArt& s : frames) out.push_back(std::move(s));
}

void AddSpellIcons(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"SpellIcons", "Sheets/SpellIcons", {}};
  for (const auto* spells : {&config.spells, &config.autoAttackSpells}) {
    for (const auto& [id, spell] : *spells) {
      // The map holds pointers, and an entry may be null. Entries without a sprite name are
      // skipped too, as they would otherwise leave a sprite called just "_hexagon".
      if (!spell.get()) continue;
      const std::string name = Str(spell->spritesheet);
      if (name.empty()) continue;
      const Glyph g = SpellGlyph(id);
      // The prefix keeps a spell's colour key apart from a hero or quest with the same id. The
      // glyph and the colour depend on the spell's id, so the square and the hexagon badge match.
      const Rgb colour = Pick("spell:" + id);
      sheet.Add(name, kIcon, kIcon, ui::GlyphBadge(g, colour, false));
      sheet.Add(name + "_hexagon", kIcon, kIcon, ui::GlyphBadge(g, colour, true));
    }
  }
  out.push_back(std::move(sheet));
}

// Buttons in every colour the screens use, and the other stretchable pieces.
void AddControls(SheetArt& sheet) {
  const std::pair<const char*, Rgb> buttons[] = {{"Blue", kBlue},     {"Green", kGreen},
                                                 {"Yellow", kYellow}, {"Orange", kOrange},
                                                 {"Red", kRed},       {"Purple", kPurple},
                                                 {"Grey", kGrey}};
  for (const auto& [name, colour] : buttons) {
    sheet.Add(std::string("Button_") + name, 128, 64, ui::Button(colour), Borders{24, 20, 24, 28});
  }
  sheet.Add("Panel", 96, 96, ui::Panel(kCream, kBrown.Lighter(0.2), 24), Borders{32, 32, 32, 34});
  sheet.Add("Panel_Dark", 96, 96, ui::Panel(kNavy.Lighter(0.15), kNavy.Darker(0.2), 24),
            Borders{32, 32, 32, 34});
  sheet.Add("Tab_Active", 120, 56, ui::Tab(true), Borders{22, 22, 22, 8});
  sheet.Add("Tab_Inactive", 120, 56, ui::Tab(false), Borders{22, 22, 22, 8});
  // The selected navigation tab's light, frame by frame.
  for (int f = 0; f < kTabGlowFrames; ++f) {
    // Spreads the frames evenly from 0 to 1: frame 0 gives 0, frame 3 gives 0.5 and frame 6 gives
    // 1. The conversion to double is needed, as whole-number division would give 0 for all but the
    // last frame.
    sheet.Add("Tab_Glow_" + std::to_string(f), 160, 112, ui::TabGlow(f / double(kTabGlowFrames - 1)));
  }
  sheet.Add("Badge_Red", 40, 40, ui::Dot(kRed));
  sheet.Add("Badge_Count", 64, 40, ui::Pill(kRed), Borders{18, 16, 18, 20});
  sheet.Add("Badge_New", 64, 40, ui::Pill(kGreen), Borders{18, 16, 18, 20});
  sheet.Add("Star_Full", kSmall, kSmall, ui::StarIcon(true));
  sheet.Add("Star_Empty", kSmall, kSmall, ui::StarIcon(false));
  sheet.Add("Graphic_Locked_Icon", kSmall, kSmall, ui::Padlock());
  sheet.Add("Lock", kSmall, kSmall, ui::Padlock());
  sheet.Add("Checkmark", kSmall, kSmall, ui::Checkmark());
  // Angles grow clockwise because cairo's y axis points down, so a quarter turn from the right
  // points down and a negative one points up.
  sheet.Add("Arrow_Right", kSmall, kSmall, ui::ArrowIcon(0));
  sheet.Add("Arrow_Down", kSmall, kSmall, ui::ArrowIcon(M_PI / 2));
  sheet.Add("Arrow_Left", kSmall, kSmall, ui::ArrowIcon(M_PI));
  sheet.Add("Arrow_Up", kSmall, kSmall, ui::ArrowIcon(-M_PI / 2));
  sheet.Add("Button_Close", kSmall, kSmall, ui::CloseButton());
  sheet.Add("ProgressBar_Back", 64, 28, ui::Bar(kNavy, true), Borders{14, 12, 14, 12});
  sheet.Add("ProgressBar_Fill", 64, 28, ui::Bar(kGreen, false), Borders{14, 12, 14, 12});
  sheet.Add("ProgressBar_Fill_Blue", 64, 28, ui::Bar(kBlue, false), Borders{14, 12, 14, 12});
  sheet.Add("ProgressBar_Fill_Yellow", 64, 28, ui::Bar(kYellow, false), Borders{14, 12, 14, 12});
  sheet.Add("ProgressBar_Fill_Red", 64, 28, ui::Bar(kRed, false), Borders{14, 12, 14, 12});
  sheet.Add("Hexagon_Tile", 56, 96, ui::HexagonTile());
  sheet.Add("Spinner", kSmall, kSmall, ui::Spinner());
  sheet.Add("Graphic_Video_Camera", kSmall, kSmall, ui::VideoCamera());
  sheet.Add("Trophy", kSmall, kSmall, ui::Trophy(kGold));
  sheet.Add("Chest_Common", kIcon, kIcon, ui::Chest(kBrown.Lighter(0.15), kSilver));
  sheet.Add("Chest_Rare", kIcon, kIcon, ui::Chest(kBlue, kGold));
  sheet.Add("Chest_Epic", kIcon, kIcon, ui::Chest(kPurple, kGold));
}

// Collects the pieces many screens share: controls, card art, then the icons named by currency,
// mode, world node, boss and power-up records.
void AddCommonUi(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"CommonUI", "Sheets/CommonUI", {}};
  AddControls(sheet);
  AddCardArt(sheet);
  for (CurrencyType type : kCurrencyTypes) sheet.Add(CurrencyIconName(type), kSmall, kSmall, ui::Currency(type));
  sheet.Add("gold", kSmall, kSmall, ui::Currency(CurrencyType::Coins));
  sheet.Add("gems", kSmall, kSmall, ui::Currency(CurrencyType::Premium));
  for (const auto& [id, currency] : config.currencies) {
    const std::string sheetName = Str(currency.spritesheetName);
    // A currency that names another sheet has its icon there, so only those with no sheet name or
    // with this one are drawn here.
    if (sheetName.empty() || sheetName == "CommonUI") {
      sheet.Add(Str(currency.icon), kSmall, kSmall, ui::Currency(currency.currencyType));
    }
  }
  for (BattleModeType mode : kModes) {
    sheet.Add("mode_" + std::string(gameconfig::BattleModeTypeName(mode)), 80, 80,
              ui::GlyphBadge(ModeGlyph(mode), ModeColour(mode), false));
  }
  for (const auto& [id, node] : config.worldNodes) {
    sheet.Add(Str(node.battleModeSpriteName), 80, 80,
              ui::GlyphBadge(ModeGlyph(node.battleMode), ModeColour(node.battleMode), false));
  }
  for (const auto& [id, level] : config.mapLevels) {
    for (const auto& boss : level.bossTrelk) {
      const std::string icon = Str(boss.bossProfileIcon);
      // The check for heroes also protects the call to front below, which is undefined on an empty
      // list.
      if (icon.empty() || boss.heroes.empty()) continue;
      const HeroTemplate* hero = HeroOfLevel(config, Str(boss.heroes.front().npcHeroLevelTemplateId));
      // Second try, from the icon's own name: everything after the first underscore, so
      // "boss_mossjaw" looks up "mossjaw". With no underscore, find returns npos and adding 1
      // wraps to 0, which leaves the whole name. If this fails too, a character is made up from
      // the icon's name.
      if (!hero) hero = HeroOfLevel(config, icon.substr(icon.find('_') + 1));
      Character c = hero ? CharacterOf(*hero) : GuideCharacter(icon);
      sheet.Add(icon, kIcon, kIcon, HeroIcon(c, true));
    }
  }
  for (const auto& [id, power] : config.powerUps) {
    const gameconfig::PowerUpInfo* info = power.powerUpInfo.get();
    // The info may be missing, and both flags are then false. The choice below comes out as star
    // and purple for both bonuses, sword and orange for attack alone, and heart and green for
    // everything else, a power-up without info included.
    const bool attack = info && info->attackIncreasePercentage > 0;
    const bool health = info && info->healthIncreasePercentage > 0;
    const Glyph g = attack && health ? Glyph::Star : attack ? Glyph::Sword : Glyph::Heart;
    const Rgb colour = attack && health ? kPurple : attack ? kOrange : kGreen;
    // The id is a number here, so the fallback name for id 3 is "powerup_3".
    const std::string name = Str(power.imageName).empty() ? "powerup_" + std::to_string(id) : Str(power.imageName);
    sheet.Add(name, 80, 80, ui::GlyphBadge(g, colour, true));
  }
  out.push_back(std::move(sheet));
}

void AddPopups(std::vector<SheetArt>& out) {
  SheetArt sheet{"Popups", "Sheets/Popups", {}};
  sheet.Add("Popup_Frame", 160, 160, ui::Panel(kCream, kBlue.Darker(0.2), 30), Borders{48, 48, 48, 52});
  sheet.Add("Popup_Header", 200, 64, ui::Ribbon(kBlue), Borders{48, 20, 48, 24});
  // One even colour at 0.6 opacity, so 8 px are enough: stretching it over a whole screen changes
  // nothing in its look.
  sheet.Add("Popup_Dim", 8, 8, [](cairo_t* cr, double w, double h) {
    Flat(cr, [&](cairo_t* k) { cairo_rectangle(k, 0, 0, w, h); }, kNavy.Darker(0.6), 0.6);
  });
  sheet.Add("Graphic_Scroll_Item", 96, 96, ui::Panel(kWhite, kBlue.Lighter(0.3), 20), Borders{28, 28, 28, 30});
  sheet.Add("Graphic_Scroll_Item_Selected", 96, 96, ui::Panel(kCream, kYellow, 20), Borders{28, 28, 28, 30});
  sheet.Add("Button_Close", kSmall, kSmall, ui::CloseButton());
  sheet.Add("Checkmark", kSmall, kSmall, ui::Checkmark());
  out.push_back(std::move(sheet));
}

void AddLeague(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"League", "Sheets/League", {}};
  sheet.Add("Ribbon_1st", 160, 56, ui::Ribbon(kGold), Borders{40, 16, 40, 20});
  sheet.Add("Ribbon_2nd", 160, 56, ui::Ribbon(kSilver), Borders{40, 16, 40, 20});
  sheet.Add("Ribbon_3rd", 160, 56, ui::Ribbon(kBronze), Borders{40, 16, 40, 20});
  sheet.Add("Ribbon", 160, 56, ui::Ribbon(kBlue), Borders{40, 16, 40, 20});
  const std::pair<const char*, Rgb> places[] = {{"1st", kGold}, {"2nd", kSilver}, {"3rd", kBronze}};
  for (const auto& [place, metal] : places) {
    sheet.Add(std::string("TrophyIcon_") + place, kIcon, kIcon, ui::Trophy(metal));
    sheet.Add(std::string("MedalIcon_") + place, kIcon, kIcon, ui::Medal(metal, kRed));
  }
  // League badges, climbing in metal by required trophies.
  std::vector<const gameconfig::LeagueTemplate*> leagues;
  for (const auto& [id, league] : config.leagues) leagues.push_back(&league);
  // Leagues that need the same number of trophies keep the order they have in the config, so their
  // metals do not swap between runs.
  std::stable_sort(leagues.begin(), leagues.end(), [](const auto* a, const auto* b) {
    return a->requiredTrophies < b->requiredTrophies;
  });
  static constexpr Rgb kMetals[] = {kBronze, kSilver, kGold, kTeal, kPurple, kRed};
  for (size_t i = 0; i < leagues.size(); ++i) {
    // From the sixth league on, the last metal is used: index 6 is cut to 5 and gives red again.
    // The uncut index still goes to the shield, which can therefore tell such leagues apart.
    const Rgb metal = kMetals[std::min(i, sizeof kMetals / sizeof kMetals[0] - 1)];
    const std::string id = Str(leagues[i]->id);
    // The same shield under two names: the record's icon, and "league_" with the id for lookups
    // that know only the league.
    sheet.Add(Str(leagues[i]->icon), kIcon, kIcon, ui::LeagueShield(metal, static_cast<int>(i)));
    sheet.Add("league_" + id, kIcon, kIcon, ui::LeagueShield(metal, static_cast<int>(i)));
  }
  for (const auto& [id, gacha] : config.availableGatchas) {
    sheet.Add(Str(gacha.spriteName), kIcon, kIcon, ui::Chest(kPurple, kGold));
  }
  sheet.Add("Trophy", kSmall, kSmall, ui::Trophy(kGold));
  out.push_back(std::move(sheet));
}

void AddHomeScreen(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"HomeScreen", "Sheets/HomeScreen", {}};
  for (const auto& [id, quest] : config.quests) {
    // Quest entries are pointers and may be null. The colour comes from the quest's id, so it does
    // not change with the icon's name.
    if (quest.get()) sheet.Add(Str(quest->iconName), kIcon, kIcon, ui::QuestScroll(Pick(id)));
  }
  for (const auto& [id, product] : config.products) {
    // A product need not hold a currency. It is then drawn as a single coin's worth: the empty id
    // leads KindOfCurrency to coins, and the amount is taken as 1.
    const auto* c = product.currency.get();
    const std::string currency = c ? c->currencyTemplateId.value_or("") : "";
    const int amount = c ? c->amount : 1;
    sheet.Add(Str(product.spriteName), 128, 128,
              ui::CurrencyPile(KindOfCurrency(config, currency), 1 + amount / 100));
  }
  for (const auto& [id, item] : config.shopCurrencyItems) {
    const auto* c = item.currency.get();
    const std::string currency = c ? c->currencyTemplateId.value_or("") : "";
    const int amount = c ? c->amount : 1;
    sheet.Add(Str(item.spriteName), 128, 128,
              ui::CurrencyPile(KindOfCurrency(config, currency), 1 + amount / 100));
  }
  for (const auto& [id, gacha] : config.availableGatchas) {
    sheet.Add(Str(gacha.spriteName), 128, 128, ui::Chest(kPurple, kGold));
  }
  // The offer pictures of each currency icon, larger piles.
  for (CurrencyType type : kCurrencyTypes) {
    // Prefixes the full icon name, so the sprite is called "offercurrency-currency_HeroPiece" and
    // a screen can build it from the icon's name alone.
    sheet.Add("offercurrency-" + CurrencyIconName(type), 128, 128, ui::CurrencyPile(type, 5));
  }
  for (const auto& [id, currency] : config.currencies) {
    // A blank icon would leave a sprite called just "offercurrency-".
    if (!Str(currency.icon).empty()) {
      sheet.Add("offercurrency-" + Str(currency.icon), 128, 128, ui::CurrencyPile(currency.currencyType, 5));
    }
  }
  const std::pair<const char*, int> sizes[] = {{"Small", 2}, {"Medium", 4}, {"Large", 8}};
  for (const auto& [size, count] : sizes) {
    sheet.Add(std::string("Shop_Coins_") + size, 128, 128, ui::CurrencyPile(CurrencyType::Coins, count));
    sheet.Add(std::string("Shop_Gems_") + size, 128, 128, ui::CurrencyPile(CurrencyType::Premium, count));
  }
  sheet.Add("Chest_Common", 128, 128, ui::Chest(kBrown.Lighter(0.15), kSilver));
  sheet.Add("Chest_Rare", 128, 128, ui::Chest(kBlue, kGold));
  sheet.Add("Chest_Epic", 128, 128, ui::Chest(kPurple, kGold));
  sheet.Add("Quest_Default", kIcon, kIcon, ui::QuestScroll(kBlue));
  out.push_back(std::move(sheet));
}

void AddWorldMap(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"WorldMapNodeImages", "Sheets/WorldMapNodeImages", {}};
  for (const auto& [id, node] : config.worldNodes) {
    const std::string name = Str(node.spriteName);
    if (name.empty()) continue;
    // The picture is drawn from the node's id while the sprite carries the configured name. Both
    // sizes get the same id, so they show the same terrain.
    sheet.Add(name, 256, 160, MapPicture(node.battleMode, id, false));
    sheet.Add(name + "_small", kIcon, kIcon, MapPicture(node.battleMode, id, true));
  }
  out.push_back(std::move(sheet));
}

void AddProfiles(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"AllianceAndPlayerIcons", "Sheets/AllianceAndPlayerIcons", {}};
  sheet.Add("emptyPlayer", kIcon, kIcon, ui::EmptyPlayer());
  const std::pair<const char*, Rgb> stars[] = {{"Red", kRed},     {"Blue", kBlue},   {"Green", kGreen},
                                               {"Gold", kYellow}, {"Purple", kPurple}};
  for (const auto& [name, colour] : stars) {
    sheet.Add(std::string("Star_") + name + "_Profile", kIcon, kIcon, ui::ProfileStar(colour));
  }
  // The default portrait, and one of each player hero.
  const HeroTemplate* first = nullptr;
  for (const auto& [id, hero] : config.heroes) {
    // Remembers the first hero in the config's order, which becomes the face of the default
    // portrait below. Reordering the heroes can therefore change that portrait.
    if (!first) first = &hero;
    sheet.Add("portrait_" + id, kIcon, kIcon, HeroIcon(CharacterOf(hero), false));
  }
  // A config without heroes still gets a default portrait, from a made-up character.
  const Character guide = first ? CharacterOf(*first) : GuideCharacter("default");
  if (config.root) {
    // Both the root and the new player's section may be missing. The picture is the same one as
    // "default", so a new player's profile id and the default show the same face.
    if (const auto* p = config.root->newPlayerConfig.get()) {
      sheet.Add(Str(p->initPlayerProfileId), kIcon, kIcon, HeroIcon(guide, false));
    }
  }
  sheet.Add("default", kIcon, kIcon, HeroIcon(guide, false));
  for (const auto& [id, icon] : config.playerIcons) {
    const HeroTemplate* hero = AnyHero(config, id);
    // An icon whose id is that of a hero or npc shows that character's head; others get a face
    // made from the sprite's name. The id is matched whole, with no level part cut off.
    sheet.Add(Str(icon.spriteName), kIcon, kIcon,
              hero ? HeroIcon(CharacterOf(*hero), false) : ui::ProfileFace(Str(icon.spriteName)));
  }
  for (const auto& [id, icon] : config.allianceIcons) {
    sheet.Add(Str(icon.spriteName), kIcon, kIcon, ui::ProfileStar(Pick(id)));
  }
  out.push_back(std::move(sheet));
}

void AddTutorial(const GameConfig& config, std::vector<SheetArt>& out) {
  SheetArt sheet{"TutorialSheet", "Sheets/TutorialSheet", {}};
  const HeroTemplate* firstHero = nullptr;
  if (config.root) {
    if (const auto* p = config.root->newPlayerConfig.get(); p && !p->initHeroes.empty()) {
      // The new player's first hero, looked up among the player heroes only. It stays null when
      // the root, the section, the list or the hero is missing, and the portrait below copes with
      // that.
      firstHero = config.heroes.Find(p->initHeroes.front());
    }
  }
  // Adds a dialog portrait by working out from the sprite's name who is speaking. The sprite keeps
  // the full name; only the lookup uses the shortened one.
  auto portrait = [&](const std::string& name) {
    if (name.empty()) return;
    std::string who = name;
    // Takes each affix out once: "dialog_mossjaw" gives "mossjaw", and "zire_dialog" loses its
    // last seven characters and gives "zire". A name with neither is used as it stands.
    for (const char* affix : {"dialog_", "_dialog"}) {
      const size_t at = who.find(affix);
      if (at != std::string::npos) who.erase(at, std::strlen(affix));
    }
    // The word "hero" stands for whoever the new player starts with. If nobody is found, the
    // character is made up from the shortened name, so each non-empty name gets a portrait.
    const HeroTemplate* hero = who == "hero" ? firstHero : AnyHero(config, who);
    sheet.Add(name, 128, 128, HeroIcon(hero ? CharacterOf(*hero) : GuideCharacter(who), false));
  };
  for (const auto& [id, level] : config.mapLevels) {
    // Levels without a tutorial have a null section here. The three fields may be blank one by
    // one, which the portrait lambda skips.
    if (const auto* t = level.tutorialConfig.get()) {
      portrait(Str(t->defaultDialogIcon));
      portrait(Str(t->collectHeroDialogIcon));
      portrait(Str(t->bossNPCDialogIcon));
    }
  }
  // Named in code and not by a level, so it is added even when no level has a tutorial.
  portrait("zire_dialog");
  sheet.Add("Tutorial_Arrow", kIcon, kIcon, ui::ArrowIcon(M_PI / 2));
  sheet.Add("Tutorial_Hand", kIcon, kIcon, ui::PointingHand());
  sheet.Add("Tutorial_Bubble", 128, 96, ui::SpeechBubble(), Borders{36, 30, 36, 40});
  sheet.Add("Tutorial_Highlight", 128, 128, ui::HighlightRing());
  out.push_back(std::move(sheet));
}

void AddHeroStats(std::vector<SheetArt>& out) {
  SheetArt sheet{"HeroProfilePopup", "Sheets/HeroProfilePopup", {}};
  sheet.Add("health", kSmall, kSmall, ui::GlyphBadge(Glyph::Heart, kGreen, false));
  sheet.Add("damage", kSmall, kSmall, ui::GlyphBadge(Glyph::Sword, kOrange, false));
  sheet.Add("damagepersecond", kSmall, kSmall, ui::GlyphBadge(Glyph::Clock, kBlue, false));
  sheet.Add("speed", kSmall, kSmall, ui::GlyphBadge(Glyph::Boot, kTeal, false));
  sheet.Add("attackanglefull_360", kSmall, kSmall, ui::AttackAngleIcon(0, 2 * M_PI));
  sheet.Add("attackanglesides", kSmall, kSmall, [](cairo_t* cr, double w, double h) {
    ui::AttackAngleIcon(M_PI / 4, 3 * M_PI / 4)(cr, w, h);
    const double s = std::min(w, h);
    Flat(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2, h / 2);
      cairo_arc(k, w / 2, h / 2, s * 0.34, M_PI * 0.75, M_PI * 1.25);
      cairo_close_path(k);
    }, kYellow, 0.9);
  });
  // The front arcs are centred on angle 0. This one spans half a turn, from -90 to 90 degrees, and
  // the central point's below covers 45 degrees. The back's is a quarter turn, from 135 to 225
  // degrees, centred on the opposite direction.
  sheet.Add("attackanglefront_180", kSmall, kSmall, ui::AttackAngleIcon(-M_PI / 2, M_PI / 2));
  sheet.Add("attackangleback", kSmall, kSmall, ui::AttackAngleIcon(3 * M_PI / 4, 5 * M_PI / 4));
  sheet.Add("attackanglecode_front_central_point", kSmall, kSmall, ui::AttackAngleIcon(-M_PI / 8, M_PI / 8));
  out.push_back(std::move(sheet));
}

void AddBackgrounds(std::vector<SheetArt>& out) {
  SheetArt ground{"Background/Ground", "Background/Ground", {}};
  struct TileLook {
    const char* name;
    Rgb base, fleck;
    bool waves;
  };
  const TileLook tiles[] = {
      {"grass", Rgb::Hex(0x7ACB4F), Rgb::Hex(0x8FD95F), false},
      {"grass_dark", Rgb::Hex(0x5FAE45), Rgb::Hex(0x6EBE52), false},
      {"dirt", Rgb::Hex(0xC79A62), Rgb::Hex(0xB58752), false},
      {"sand", Rgb::Hex(0xEED79A), Rgb::Hex(0xE2C785), false},
      {"stone", Rgb::Hex(0xA9B0BC), Rgb::Hex(0x98A0AD), false},
      {"swamp", Rgb::Hex(0x6F8F4E), Rgb::Hex(0x8FAF5E), false},
      {"snow", Rgb::Hex(0xEEF6FF), Rgb::Hex(0xD9E8F8), false},
      {"water", Rgb::Hex(0x3FA9E8), Rgb::Hex(0x8ED3FF), true},
  };
  for (const TileLook& t : tiles) {
    // The name is the seed, so tiles of the same kind but different names, such as the two
    // grasses, have their flecks in different places. Renaming a tile rearranges it.
    ground.Add(t.name, 128, 128, GroundTile(t.base, t.fleck, HashOf(t.name), t.waves));
  }
  out.push_back(std::move(ground));
  SheetArt props{"Background/Props", "Background/Props", {}};
  const char* names[] = {"tree", "pine", "bush", "rock", "flowers", "grave", "crystal", "fence"};
  // The index joins each name to its case in Prop; "fence" is number 7 and reaches the default
  // there. The bound is written out, so it has to grow along with the list of names.
  for (int i = 0; i < 8; ++i) props.Add(names[i], 128, 128, Prop(i));
  out.push_back(std::move(props));
}

// The battle's effects: white shapes the effect templates tint, and the ice
// block in its own colours.
void AddEffects(std::vector<SheetArt>& out) {
  SheetArt fx{"Effects/Bursts", "Effects/Bursts", {}};
  fx.Add("burst", 128, 128, [](cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, s = std::min(w, h);
    // Three layers, each smaller and brighter: a slightly see-through star of nine points, a solid
    // one of seven, and a cream middle. The different point counts keep the two stars from lining
    // up.
    Flat(cr, [&](cairo_t* k) { StarPath(k, cx, cy, s * 0.48, s * 0.22, 9); }, kWhite, 0.85);
    Flat(cr, [&](cairo_t* k) { StarPath(k, cx, cy, s * 0.3, s * 0.16, 7); }, kWhite, 1);
    Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, s * 0.12); }, kCream, 1);
  });
  fx.Add("ring", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // The stroke is centred on its radius, so the ring reaches 0.44 of the side, about 56 of the
    // 64 px to the edge, and is not cut off.
    Line(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, s * 0.4); }, kWhite, s * 0.08);
  });
  fx.Add("puff", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // These four circles and the opacity of 0.9 are the same as in "puff_0" below. Change both
    // together if the still cloud is to match the first frame.
    Flat(cr, [&](cairo_t* k) {
      CirclePath(k, w * 0.5, h * 0.42, s * 0.24);
      CirclePath(k, w * 0.3, h * 0.58, s * 0.19);
      CirclePath(k, w * 0.7, h * 0.58, s * 0.19);
      CirclePath(k, w * 0.5, h * 0.64, s * 0.2);
    }, kWhite, 0.9);
  });
  fx.Add("spark", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Flat(cr, [&](cairo_t* k) { StarPath(k, w / 2, h / 2, s * 0.46, s * 0.1, 4); }, kWhite, 1);
  });
  fx.Add("cross", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h), t = s * 0.14;
    Blob(cr, [&](cairo_t* k) {
      RoundRectPath(k, w / 2 - t, h / 2 - s * 0.36, 2 * t, s * 0.72, t * 0.5);
      RoundRectPath(k, w / 2 - s * 0.36, h / 2 - t, s * 0.72, 2 * t, t * 0.5);
    }, kWhite, {std::max(2.0, s * 0.03), 0, false});
  });
  fx.Add("debris", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // Each row holds a piece's x, y and radius as fractions of the tile.
    const double at[][3] = {{0.3, 0.3, 0.14}, {0.68, 0.26, 0.11}, {0.5, 0.55, 0.16}, {0.24, 0.7, 0.1}, {0.74, 0.68, 0.13}};
    for (const auto& a : at) {
      Blob(cr, [&](cairo_t* k) { HexagonPath(k, w * a[0], h * a[1], s * a[2]); }, kWhite, {std::max(2.0, s * 0.025), 0, false});
    }
  });
  fx.Add("ice", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    Blob(cr, [&](cairo_t* k) { HexagonPath(k, w / 2, h / 2, s * 0.44); }, Rgb::Hex(0xBFEFFF), {std::max(2.0, s * 0.04), 0, true});
    Line(cr, [&](cairo_t* k) {
      cairo_move_to(k, w * 0.36, h * 0.3);
      cairo_line_to(k, w * 0.5, h * 0.5);
      cairo_line_to(k, w * 0.64, h * 0.34);
      cairo_move_to(k, w * 0.5, h * 0.5);
      cairo_line_to(k, w * 0.5, h * 0.74);
    }, kWhite, std::max(2.0, s * 0.03));
  });
  fx.Add("swirl", 128, 128, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    for (int i = 0; i < 3; ++i) {
      Line(cr, [&](cairo_t* k) {
        // Starts a fresh subpath, so no line is drawn from an earlier point to the start of the
        // arc. The three arcs have radii of 0.16, 0.28 and 0.4, and each sweeps 3.6 radians, a bit
        // over half a turn, starting 2.1 radians after the one before.
        cairo_new_sub_path(k);
        cairo_arc(k, w / 2, h / 2, s * (0.16 + 0.12 * i), i * 2.1, i * 2.1 + 3.6);
      }, kWhite, s * 0.05);
    }
  });
  // A fallen figure's cloud coming apart: puff_0 whole, puff_5 thin wisps.
  for (int f = 0; f < kPuffFrames; ++f) {
    fx.Add("puff_" + std::to_string(f), 128, 128, [f](cairo_t* cr, double w, double h) {
      // Runs from 0 to 1 in steps of 0.2. At the last frame the circles are down to 0.45 of their
      // size, have moved about 20 px apart on a 128 px tile, and the opacity has fallen from 0.9
      // to 0.225. The frame number is captured by value, as the loop's variable goes on changing.
      const double t = f / double(kPuffFrames - 1), s = std::min(w, h);
      const double drift = s * 0.16 * t, shrink = 1 - 0.55 * t;
      Flat(cr, [&](cairo_t* k) {
        CirclePath(k, w * 0.5, h * 0.42 - drift, s * 0.24 * shrink);
        CirclePath(k, w * 0.3 - drift, h * 0.58, s * 0.19 * shrink);
        CirclePath(k, w * 0.7 + drift, h * 0.58, s * 0.19 * shrink);
        CirclePath(k, w * 0.5, h * 0.64 + drift, s * 0.2 * shrink);
      }, kWhite, 0.9 * (1 - 0.75 * t));
    });
  }
  // A spring's ripples, 4 x 4 frames of 128 px from the top left: three
  // rings widen from the middle and fade, so that the last frame leads into
  // the first.
  fx.Add("ripples", 4 * 128, 4 * 128, [](cairo_t* cr, double w, double h) {
    const double cw = w / 4, ch = h / 4;
    for (int f = 0; f < 16; ++f) {
      // Fills the grid row by row: frame 6 is in column 2 of row 1, with its corner at (256, 128).
      // The division f / 4 has to stay a whole-number one, or the rows would run diagonally.
      const double x = (f % 4) * cw, y = (f / 4) * ch;
      cairo_save(cr);
      // Keeps each frame's drawing inside its own cell, so that nothing shows up in a neighbour
      // when a single frame is cut out.
      cairo_rectangle(cr, x, y, cw, ch);
      cairo_clip(cr);
      for (int k = 0; k < 3; ++k) {
        // The rings are a third of a cycle apart, and fmod starts one anew when it has run its
        // course. Frame 0 has ages 0, 0.33 and 0.67; frame 15 has 0.94, 0.27 and 0.6, and one step
        // more gives frame 0 again. The ring about to start over has an opacity of only 0.05, so
        // its jump to the middle hardly shows.
        const double age = std::fmod(f / 16.0 + k / 3.0, 1.0);
        cairo_new_path(cr);
        // The radius runs from 4 px towards 60 px in a 128 px cell. With half the line's width,
        // about 2 px, even the widest ring stays inside the cell.
        cairo_arc(cr, x + cw / 2, y + ch / 2, 4 + age * (cw / 2 - 8), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85 * (1 - age));
        cairo_set_line_width(cr, cw * 0.035);
        cairo_stroke(cr);
      }
      cairo_restore(cr);
    }
  });
  out.push_back(std::move(fx));
}

}  // namespace

// Builds all sheets in a fixed order from the config, which is only read. Each helper either
// appends finished sheets to "out" or, for the screen groups further down, adds sprites to a sheet
// made here.
std::vector<SheetArt> BuildCatalog(const GameConfig& config) {
  std::vector<SheetArt> out;
  AddHeroSheets(config, out);
  AddSpellIcons(config, out);
  AddCommonUi(config, out);
  AddPopups(out);
  AddLeague(config, out);
  AddHomeScreen(config, out);
  AddWorldMap(config, out);
  AddProfiles(config, out);
  AddTutorial(config, out);
  AddHeroStats(out);
  AddBackgrounds(out);
  AddEffects(out);
  // The sheet's name comes from the constant in its own header, and the path is made from the same
  // constant, so the two can't drift apart. Several helpers share the sheet, so their sprite names
  // have to differ from one another.
  SheetArt battleHud{hud::kSheet, std::string("Sheets/") + hud::kSheet, {}};
  hud::AddHudFrameArt(battleHud);
  hud::AddAttackBarArt(battleHud);
  hud::AddJoystickArt(battleHud);
  hud::AddPlayerAreaArt(battleHud);
  hud::AddFeedArt(battleHud);
  // Moved only after the last helper has added its sprites; the local sheet is empty for practical
  // purposes from here on. The groups below follow the same pattern.
  out.push_back(std::move(battleHud));
  SheetArt matchmaking{match::kSheet, std::string("Sheets/") + match::kSheet, {}};
  match::AddInBattleDialogArt(matchmaking);
  match::AddBattleEndArt(matchmaking);
  match::AddBattleResultArt(matchmaking);
  match::AddLobbyArt(matchmaking);
  match::AddRoomArt(matchmaking);
  out.push_back(std::move(matchmaking));
  SheetArt metaScreens{meta::kSheet, std::string("Sheets/") + meta::kSheet, {}};
  meta::AddHeroWidgetArt(metaScreens);
  meta::AddHeroProfileArt(metaScreens);
  meta::AddDeckArt(metaScreens);
  meta::AddFirstHeroArt(metaScreens);
  meta::AddProfileArt(metaScreens);
  out.push_back(std::move(metaScreens));
  SheetArt shopScreens{shop::kSheet, std::string("Sheets/") + shop::kSheet, {}};
  shop::AddShopPageArt(shopScreens);
  shop::AddGachaShopArt(shopScreens);
  shop::AddGachaRevealArt(shopScreens);
  out.push_back(std::move(shopScreens));
  // Takes the whole list rather than a sheet, unlike the helpers around it, so it appends for
  // itself and needs no push_back here.
  AddMinimapArt(out);
  SheetArt socialScreens{social::kSheet, std::string("Sheets/") + social::kSheet, {}};
  social::AddAllianceTabArt(socialScreens);
  social::AddAllianceSearchArt(socialScreens);
  social::AddSocialFeedArt(socialScreens);
  social::AddInboxArt(socialScreens);
  social::AddLeaderboardArt(socialScreens);
  out.push_back(std::move(socialScreens));
  SheetArt progressScreens{progress::kSheet, std::string("Sheets/") + progress::kSheet, {}};
  progress::AddReplayArt(progressScreens);
  progress::AddLeagueArt(progressScreens);
  progress::AddLeagueChangeArt(progressScreens);
  progress::AddSlotArt(progressScreens);
  progress::AddPveArt(progressScreens);
  progress::AddQuestArt(progressScreens);
  progress::AddTutorialHudArt(progressScreens);
  progress::AddUITutorialArt(progressScreens);
  out.push_back(std::move(progressScreens));
  return out;
}

}  // namespace trelk::art
