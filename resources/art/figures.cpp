/*
 * Draws characters, buildings and small icons as cairo vector shapes, each laid out from a centre
 * and a radius so that it scales as a whole. CharacterOf turns a hero template into a kind and two
 * colours; DrawFigure and DrawHead switch on that kind and hand the parts to the helpers in the
 * unnamed namespaces. Later shapes cover earlier ones, so the order of the calls is the depth
 * order. Pose and frame reach the helpers as plain offsets and angles, and the functions share
 * nothing but the cairo context and the Character passed along. SpellGlyph separately maps a spell
 * id to an icon for DrawGlyph to paint.
 */
#include "resources/art/figures.h"

#include <cmath>
#include <map>

namespace trelk::art {

using namespace palette;

namespace {

// Shared by faces and icons: changing it recolours eyes, brows and mouths as well as the pupil of
// the Eye glyph and the sockets of the Skull.
constexpr Rgb kInk = Rgb::Hex(0x2A2238);

// Paints both eyes around (cx, cy), with s as the head radius that sets every size. Side is -1 for
// the left eye and 1 for the right, so one set of offsets is mirrored.
void Eyes(cairo_t* cr, double cx, double cy, double s, bool angry) {
  for (int side : {-1, 1}) {
    const double ex = cx + side * s * 0.34;
    cairo_save(cr);
    // The unit circle is stretched into an upright oval, 0.13 s by 0.17 s. Cairo transforms path
    // points as they are added, so the oval survives the restore and the fill then happens with
    // the caller's scale back in place.
    cairo_translate(cr, ex, cy);
    cairo_scale(cr, s * 0.13, s * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, kInk);
    cairo_fill(cr);
    // The highlight sits up and to the right on both eyes, not mirrored, as if lit from one side.
    Flat(cr, [&](cairo_t* c) { CirclePath(c, ex + s * 0.04, cy - s * 0.06, s * 0.05); }, kWhite);
    if (angry) {
      Line(cr, [&](cairo_t* c) {
        cairo_move_to(c, ex - side * s * 0.16, cy - s * 0.30);
        cairo_line_to(c, ex + side * s * 0.14, cy - s * 0.20);
      }, kInk, s * 0.06);
    }
  }
}

// Strokes an arc as the mouth. The save and restore keep the round line cap and the width from
// leaking into whatever is drawn next.
void Smile(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  // Y grows downwards here, so going from 0.2 pi to 0.8 pi passes through the bottom of the circle
  // and the curve turns up at both ends. The ends lie almost exactly at cy and the lowest point at
  // cy + 0.08 s.
  cairo_arc(cr, cx, cy - s * 0.12, s * 0.2, M_PI * 0.2, M_PI * 0.8);
  SetRgb(cr, kInk);
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A face: r is the head radius.
void Face(cairo_t* cr, double cx, double cy, double r, Rgb skin, bool angry) {
  // The skin goes down first, since the eyes, mouth and cheeks are painted on top of it.
  Blob(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, skin, {r * 0.08, r * 0.08, true});
  Eyes(cr, cx, cy + r * 0.05, r, angry);
  Smile(cr, cx, cy + r * 0.5, r);
  // Cheeks.
  for (int side : {-1, 1}) {
    Flat(cr, [&](cairo_t* c) { CirclePath(c, cx + side * r * 0.58, cy + r * 0.35, r * 0.12); },
         kPink, 0.45);
  }
}

// Paints what a kind wears on its head, given the same centre and radius as the face. Kinds
// without a case draw nothing. DrawHead decides whether this runs before or after Face, so a shape
// here may end up behind the skin or over it.
void Headgear(cairo_t* cr, double cx, double cy, double r, const Character& ch) {
  const Look look{r * 0.08, 0, true};
  switch (ch.kind) {
    case Kind::Archer:  // a pointed hood
      Blob(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - r * 1.05, cy + r * 0.15);
        cairo_curve_to(c, cx - r * 1.1, cy - r * 0.9, cx - r * 0.3, cy - r * 1.25, cx + r * 0.25, cy - r * 1.45);
        cairo_curve_to(c, cx + r * 0.2, cy - r * 1.1, cx + r * 1.1, cy - r * 0.9, cx + r * 1.05, cy + r * 0.15);
        // The last curve returns from right to left well above the face centre, which leaves an
        // arch open at the front instead of a flat lower edge.
        cairo_curve_to(c, cx + r * 0.7, cy - r * 0.5, cx - r * 0.7, cy - r * 0.5, cx - r * 1.05, cy + r * 0.15);
        cairo_close_path(c);
      }, ch.colour, look);
      break;
    case Kind::Gunner:  // a cap with goggles
      Blob(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // The arc runs clockwise over the top of the head, and closing the path adds the straight
        // edge across the brow. The new sub-path stops cairo from joining an earlier point to the
        // start of the arc.
        cairo_arc(c, cx, cy - r * 0.15, r * 0.98, M_PI * 1.05, M_PI * 1.95);
        cairo_close_path(c);
      }, ch.colour, look);
      for (int side : {-1, 1}) {
        Blob(cr, [&](cairo_t* c) { CirclePath(c, cx + side * r * 0.38, cy - r * 0.5, r * 0.26); },
             ch.accent, look);
      }
      break;
    case Kind::Fighter:  // spiky hair and a headband
      Blob(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.95, cy - r * 0.1);
        // Seven points, 30 degrees apart, go from the left side over the top to the right. Even
        // steps stay at r and odd steps reach 1.35 r, so i = 1, 3 and 5 become three spikes.
        for (int i = 0; i <= 6; ++i) {
          const double a = M_PI + i * M_PI / 6;
          const double rr = i % 2 == 0 ? r * 1.0 : r * 1.35;
          cairo_line_to(c, cx + rr * std::cos(a), cy - r * 0.15 + rr * std::sin(a));
        }
        cairo_close_path(c);
      }, ch.accent, look);
      // Painted after the hair so that the band covers the lower part of the spikes.
      Blob(cr, [&](cairo_t* c) { RoundRectPath(c, cx - r * 0.95, cy - r * 0.42, r * 1.9, r * 0.28, r * 0.12); },
           ch.colour, look);
      break;
    case Kind::Guard:  // a round helmet with a plume
      // The plume comes before the helmet, which then hides its lower end.
      Blob(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.2, cy - r * 0.95);
        cairo_curve_to(c, cx - r * 0.1, cy - r * 1.6, cx + r * 0.5, cy - r * 1.6, cx + r * 0.7, cy - r * 1.35);
        cairo_curve_to(c, cx + r * 0.4, cy - r * 1.25, cx + r * 0.2, cy - r * 1.1, cx + r * 0.2, cy - r * 0.9);
        cairo_close_path(c);
      }, ch.colour, look);
      Blob(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // Half a circle over the top, then the two lines below carry the sides down by another
        // 0.15 r to form the rim.
        cairo_arc(c, cx, cy - r * 0.05, r * 1.05, M_PI, 2 * M_PI);
        cairo_line_to(c, cx + r * 1.05, cy + r * 0.1);
        cairo_line_to(c, cx - r * 1.05, cy + r * 0.1);
        cairo_close_path(c);
      }, kSilver, look);
      Flat(cr, [&](cairo_t* c) { RoundRectPath(c, cx - r * 0.75, cy - r * 0.12, r * 1.5, r * 0.14, r * 0.07); },
           kNavy);
      break;
    case Kind::Healer:  // soft hair and a golden halo
      Blob(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy - r * 0.1, r * 1.02, M_PI * 0.95, M_PI * 2.05);
        cairo_curve_to(c, cx + r * 0.6, cy - r * 0.5, cx - r * 0.6, cy - r * 0.5, cx - r * 1.0, cy);
        cairo_close_path(c);
      }, ch.accent, look);
      // The halo is a circle flattened to 0.35 of its height. The scale is undone before stroking,
      // because cairo shapes the pen by the current matrix and the ring would otherwise be thinner
      // at the front and back than at the sides.
      cairo_save(cr);
      cairo_translate(cr, cx, cy - r * 1.25);
      cairo_scale(cr, 1, 0.35);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * M_PI);
      cairo_restore(cr);
      SetRgb(cr, kGold.Darker(0.3));
      cairo_set_line_width(cr, r * 0.22);
      // Keeping the path lets the same ring be stroked twice. The wide dark stroke of 0.22 r shows
      // 0.05 r on each side of the 0.12 r gold one, which gives the ring its outline.
      cairo_stroke_preserve(cr);
      SetRgb(cr, kGold);
      cairo_set_line_width(cr, r * 0.12);
      cairo_stroke(cr);
      break;
    case Kind::Scout:  // a wide-brimmed hat with a feather
      Blob(cr, [&](cairo_t* c) {
        // The brim is an ellipse 1.45 r wide and 0.35 r high to each side of its centre. Only the
        // path is built under the scale, so Blob works in the unscaled space.
        cairo_save(c);
        cairo_translate(c, cx, cy - r * 0.45);
        cairo_scale(c, 1.45, 0.35);
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(c);
      }, ch.colour, look);
      Blob(cr, [&](cairo_t* c) { RoundRectPath(c, cx - r * 0.6, cy - r * 1.25, r * 1.2, r * 0.85, r * 0.35); },
           ch.colour, look);
      Blob(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx + r * 0.4, cy - r * 0.8);
        cairo_curve_to(c, cx + r * 0.9, cy - r * 1.6, cx + r * 1.3, cy - r * 1.5, cx + r * 1.2, cy - r * 1.3);
        cairo_curve_to(c, cx + r * 1.0, cy - r * 1.1, cx + r * 0.7, cy - r * 0.9, cx + r * 0.4, cy - r * 0.8);
        cairo_close_path(c);
      }, ch.accent, look);
      break;
    default:
      break;
  }
}

// A complete creature rather than a head: DrawHead and DrawFigure both call it and add no body,
// limbs or weapon. Feelers come first, then the body, then the face.
void Grub(cairo_t* cr, double cx, double cy, double r, const Character& ch, bool angry) {
  for (int side : {-1, 1}) {
    Line(cr, [&](cairo_t* c) {
      // The feelers start inside the body, whose top edge is about 0.68 r above the centre at this
      // x, so the body painted later hides their roots at 0.6 r.
      cairo_move_to(c, cx + side * r * 0.3, cy - r * 0.6);
      cairo_curve_to(c, cx + side * r * 0.4, cy - r * 1.1, cx + side * r * 0.7, cy - r * 1.2, cx + side * r * 0.75, cy - r * 1.15);
    }, ch.colour.Darker(0.2), r * 0.08);
    Blob(cr, [&](cairo_t* c) { CirclePath(c, cx + side * r * 0.75, cy - r * 1.15, r * 0.14); }, ch.accent,
         {r * 0.06, 0, true});
  }
  Blob(cr, [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, cx, cy + r * 0.05);
    cairo_scale(c, 1.15, 0.9);
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 0, r * 0.85, 0, 2 * M_PI);
    cairo_restore(c);
  }, ch.colour, {r * 0.08, r * 0.08, true});
  Eyes(cr, cx, cy - r * 0.05, r * 0.9, angry);
  Smile(cr, cx, cy + r * 0.45, r * 0.8);
}

// Draws count horns on each side, mirrored through side. The caller must paint the head afterwards
// so that it covers the roots.
void Horns(cairo_t* cr, double cx, double cy, double r, Rgb colour, int count) {
  for (int side : {-1, 1}) {
    for (int i = 0; i < count; ++i) {
      // Each further horn moves 0.25 r outwards: with count = 2 the offsets are 0.55 and 0.80. A
      // larger count keeps going outwards, since nothing here limits it to the width of the head.
      const double off = 0.55 + 0.25 * i;
      Blob(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx + side * r * (off - 0.18), cy - r * 0.75);
        cairo_curve_to(c, cx + side * r * (off + 0.1), cy - r * 1.3, cx + side * r * (off + 0.45), cy - r * 1.45,
                       cx + side * r * (off + 0.55), cy - r * 1.55);
        cairo_curve_to(c, cx + side * r * (off + 0.35), cy - r * 1.2, cx + side * r * (off + 0.3), cy - r * 0.9,
                       cx + side * r * (off + 0.2), cy - r * 0.55);
        cairo_close_path(c);
      }, colour, {r * 0.07, 0, false});
    }
  }
}

// Paints the stone building for both building kinds: castle gives three towers, otherwise there is
// one. The wave value, from -1 to 1, bends the banner, and 0 is its rest shape.
void Building(cairo_t* cr, double cx, double cy, double r, const Character& ch, bool castle, double wave) {
  const Rgb stone = Rgb::Hex(0xB8B2C8);
  // Adds one tower centred on x. The top argument is an offset from cy, so a negative value is
  // above the centre; all towers share the same bottom line, whatever their height.
  auto tower = [&](double x, double w, double top) {
    Blob(cr, [&](cairo_t* c) {
      const double bottom = cy + r * 0.95;
      const double t = cy + top;
      const double merlon = w / 5;
      cairo_move_to(c, x - w / 2, bottom);
      cairo_line_to(c, x - w / 2, t);
      // Walks the battlement from left to right in five equal parts. Parts 0, 2 and 4 rise by one
      // merlon and parts 1 and 3 stay level, so the outline begins and ends with a tooth. An even
      // number of parts would lose that symmetry.
      for (int i = 0; i < 5; ++i) {
        const double mx = x - w / 2 + i * merlon;
        if (i % 2 == 0) {
          cairo_line_to(c, mx, t - merlon);
          cairo_line_to(c, mx + merlon, t - merlon);
        }
        cairo_line_to(c, mx + merlon, t);
      }
      cairo_line_to(c, x + w / 2, bottom);
      cairo_close_path(c);
    }, stone, {r * 0.07, r * 0.06, true});
  };
  if (castle) {
    // The side towers come first because the middle one overlaps them: their inner edges are 0.325
    // r from the centre, while the middle tower reaches 0.475 r.
    tower(cx - r * 0.6, r * 0.55, -r * 0.55);
    tower(cx + r * 0.6, r * 0.55, -r * 0.55);
    tower(cx, r * 0.95, -r * 0.2);
  } else {
    tower(cx, r * 0.85, -r * 0.55);
  }
  // The door or window, and the team banner.
  Flat(cr, [&](cairo_t* c) {
    RoundRectPath(c, cx - r * 0.17, cy + r * (castle ? 0.45 : 0.1), r * 0.34, r * (castle ? 0.5 : 0.38), r * 0.17);
  }, kNavy);
  const double poleX = castle ? cx : cx;
  // The pole stands on the middle tooth. For the castle that tooth ends at 0.2 r + 0.19 r = 0.39 r
  // above cy and the pole starts at 0.4 r; for the single tower the figures are 0.72 r and 0.75 r.
  const double poleTop = cy - r * (castle ? 0.95 : 1.35);
  Line(cr, [&](cairo_t* c) {
    cairo_move_to(c, poleX, cy - r * (castle ? 0.4 : 0.75));
    cairo_line_to(c, poleX, poleTop);
  }, kBrown, r * 0.06);
  Blob(cr, [&](cairo_t* c) {
    // The tip of the banner hangs 0.14 r below the pole top at rest, 0.30 r at wave = 1, and 0.02
    // r above it at wave = -1. The free end also draws in by up to 0.04 r at both extremes, so the
    // cloth does not seem to stretch.
    const double tipY = poleTop + r * (0.14 + 0.16 * wave);
    cairo_move_to(c, poleX, poleTop);
    cairo_curve_to(c, poleX + r * 0.2, poleTop - r * 0.12 * wave, poleX + r * 0.32, tipY - r * 0.1 * wave,
                   poleX + r * (0.5 - 0.04 * std::fabs(wave)), tipY);
    cairo_line_to(c, poleX, poleTop + r * 0.3);
    cairo_close_path(c);
  }, ch.colour, {r * 0.05, 0, false});
}

}  // namespace

// Derives the drawing data from the template alone. Templates that are not player heroes are
// matched by id and return early, so the class and attack rules further down apply to player
// heroes alone.
Character CharacterOf(const gameconfig::HeroTemplate& hero) {
  using gameconfig::AttackType;
  using gameconfig::HeroClass;
  Character c;
  // A template without an id is treated as having an empty one, so all such templates get the same
  // colours.
  c.id = hero.id.value_or("");
  c.colour = Pick(c.id);
  // The suffix gives Pick a different key, so the accent is chosen separately from the main
  // colour.
  c.accent = Pick(c.id + "#accent");
  // Two picks can still land on the same colour, which would make hair, goggles or feathers vanish
  // into the clothing. Red and green alone decide whether they match.
  if (c.accent.r == c.colour.r && c.accent.g == c.colour.g) c.accent = c.colour.Lighter(0.45);
  if (!hero.isPlayerHero) {
    if (c.id == "grub") {
      c.kind = Kind::Grub, c.colour = kGreen, c.accent = kYellow;
    } else if (c.id == "zombie") {
      c.kind = Kind::Zombie, c.colour = Rgb::Hex(0x8FBF7A), c.accent = kPurple;
    } else if (c.id == "tower") {
      // The accent stays as picked, since Building paints with the main colour and fixed ones and
      // does not read it.
      c.kind = Kind::Tower, c.colour = kRed;
    } else if (c.id == "base") {
      c.kind = Kind::Base, c.colour = kRed;
    } else {
      // Any other id becomes a boss and keeps its picked colours, so new enemies get a look
      // without an entry here.
      c.kind = Kind::Boss;
    }
    return c;
  }
  switch (hero.heroClass) {
    case HeroClass::TANK:
      c.kind = Kind::Guard;
      break;
    case HeroClass::SUPPORT:
      c.kind = Kind::Healer;
      break;
    case HeroClass::MELEE:
      c.kind = Kind::Fighter;
      break;
    case HeroClass::RANGE:
      // Ranged attackers are spread over three looks by the remainder of the id's hash: 0 is
      // Gunner, 1 is Archer, 2 is Scout. A hash of 7 leaves 1, so an Archer. Heroes of this class
      // with another attack type look like fighters.
      c.kind = hero.attackType == AttackType::RANGED
                   ? (HashOf(c.id) % 3 == 0 ? Kind::Gunner : HashOf(c.id) % 3 == 1 ? Kind::Archer : Kind::Scout)
                   : Kind::Fighter;
      break;
  }
  // Runs after the class switch on purpose: healing everyone outranks the class, so even a TANK
  // with this attack becomes a Healer.
  if (hero.attackType == AttackType::HEAL_ALL) c.kind = Kind::Healer;
  return c;
}

// Every guide looks the same. The id is stored but does not change the drawing, because the figure
// code reads it just for the number of a boss's horns.
Character GuideCharacter(const std::string& id) {
  Character c;
  c.id = id;
  c.kind = Kind::Scout;
  c.colour = kTeal;
  c.accent = kYellow;
  return c;
}

// Draws the head, or the whole shape for grubs and buildings, fitted to size. Kinds with their own
// design return from inside the switch; the rest leave it and share the human head below. The
// flagWave value matters for the two building kinds alone.
void DrawHead(cairo_t* cr, double cx, double cy, double size, const Character& c, double flagWave) {
  // Size is the extent of the head with its headgear, not the face radius. A size of 100 gives r =
  // 30, which leaves room for hats, horns and the halo.
  const double r = size * 0.3;
  switch (c.kind) {
    case Kind::Grub:
      Grub(cr, cx, cy + r * 0.25, r * 1.1, c, false);
      return;
    case Kind::Zombie:
      Face(cr, cx, cy + r * 0.15, r, c.colour, true);
      Line(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.6, cy - r * 0.55);
        cairo_line_to(k, cx - r * 0.1, cy - r * 0.45);
      }, c.accent, r * 0.06);
      Blob(cr, [&](cairo_t* k) {
        cairo_new_sub_path(k);
        // The hair runs from the left side to a little right of the top and is then cut back to
        // the brow, which makes a lopsided patch instead of a full cap.
        cairo_arc(k, cx, cy + r * 0.05, r * 1.02, M_PI * 1.1, M_PI * 1.6);
        cairo_line_to(k, cx - r * 0.2, cy - r * 0.5);
        cairo_close_path(k);
      }, kNavy, {r * 0.06, 0, false});
      return;
    case Kind::Tower:
      Building(cr, cx, cy, r * 1.1, c, false, flagWave);
      return;
    case Kind::Base:
      Building(cr, cx, cy, r * 1.15, c, true, flagWave);
      return;
    case Kind::Boss:
      // The horns are painted before the head so that it covers their roots. The hash of the id
      // gives one or two per side, so a given boss keeps its count from frame to frame.
      Horns(cr, cx, cy + r * 0.1, r * 1.1, c.accent.Lighter(0.5), 1 + static_cast<int>(HashOf(c.id) % 2));
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, cx - r * 1.1, cy - r * 0.85, r * 2.2, r * 2.0, r * 0.8); },
           c.colour, {r * 0.08, r * 0.08, true});
      Eyes(cr, cx, cy + r * 0.0, r * 1.05, true);
      // Fangs.
      for (int side : {-1, 1}) {
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx + side * r * 0.45, cy + r * 0.55);
          cairo_line_to(k, cx + side * r * 0.25, cy + r * 0.55);
          cairo_line_to(k, cx + side * r * 0.35, cy + r * 0.9);
          cairo_close_path(k);
        }, kWhite, {r * 0.04, 0, false});
      }
      return;
    default:
      break;
  }
  // A hood and long hair must surround the face, so they go behind it and a separate strip is
  // added over the forehead afterwards. All other headgear sits on top of the face.
  const bool back = c.kind == Kind::Archer || c.kind == Kind::Healer;
  if (back) Headgear(cr, cx, cy + r * 0.15, r, c);
  Face(cr, cx, cy + r * 0.15, r, kSkin, false);
  if (!back) {
    Headgear(cr, cx, cy + r * 0.15, r, c);
  } else if (c.kind == Kind::Archer) {
    // The hood's rim over the forehead.
    Blob(cr, [&](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_arc(k, cx, cy + r * 0.15, r * 1.0, M_PI * 1.08, M_PI * 1.92);
      cairo_curve_to(k, cx + r * 0.5, cy - r * 0.35, cx - r * 0.5, cy - r * 0.35, cx - r * 0.92, cy - r * 0.2);
      cairo_close_path(k);
    }, c.colour, {r * 0.08, 0, true});
  } else {
    // The Healer's fringe, in the same accent colour as the hair that was painted behind the face.
    // Without it the face disc would cover the hair right up to the crown.
    Blob(cr, [&](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_arc(k, cx, cy + r * 0.1, r * 1.02, M_PI * 1.05, M_PI * 1.95);
      cairo_curve_to(k, cx + r * 0.3, cy - r * 0.45, cx - r * 0.3, cy - r * 0.45, cx - r * 1.0, cy - r * 0.05);
      cairo_close_path(k);
    }, c.accent, {r * 0.08, 0, true});
  }
}

namespace {

// Draws the weapon in its own frame: the origin is the hand, x points forwards, and a positive
// angle turns the weapon downwards on screen. The final restore puts the caller's coordinates
// back, which the hands drawn next rely on.
void Weapon(cairo_t* cr, double hx, double hy, double r, const Character& c, double angle, bool flash) {
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, angle);
  switch (c.kind) {
    case Kind::Archer:
    case Kind::Scout:
      Line(cr, [&](cairo_t* k) {
        cairo_arc(k, -r * 0.2, 0, r * 0.9, -M_PI * 0.4, M_PI * 0.4);
      }, kBrown, r * 0.16);
      Line(cr, [&](cairo_t* k) {
        // The string joins the two ends of the bow, so centre, radius and angles must match those
        // of the arc above. The ends are at x of about 0.08 r and y of about 0.86 r either way.
        cairo_move_to(k, -r * 0.2 + r * 0.9 * std::cos(-M_PI * 0.4), r * 0.9 * std::sin(-M_PI * 0.4));
        cairo_line_to(k, -r * 0.2 + r * 0.9 * std::cos(M_PI * 0.4), r * 0.9 * std::sin(M_PI * 0.4));
      }, kCream, r * 0.04);
      break;
    case Kind::Gunner:
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, -r * 0.2, -r * 0.16, r * 1.5, r * 0.32, r * 0.12); },
           kNavy.Lighter(0.2), {r * 0.07, 0, true});
      break;
    case Kind::Fighter:
    case Kind::Zombie:
    case Kind::Boss:
      // The three kinds share a case because all strike at close range, but the Fighter alone
      // holds a sword; the other two get a large fist.
      if (c.kind == Kind::Fighter) {
        Blob(cr, [&](cairo_t* k) {
          cairo_move_to(k, 0, -r * 0.12);
          cairo_line_to(k, r * 1.3, -r * 0.12);
          cairo_line_to(k, r * 1.55, 0);
          cairo_line_to(k, r * 1.3, r * 0.12);
          cairo_line_to(k, 0, r * 0.12);
          cairo_close_path(k);
        }, kSilver, {r * 0.06, 0, true});
        Blob(cr, [&](cairo_t* k) { RoundRectPath(k, -r * 0.05, -r * 0.32, r * 0.16, r * 0.64, r * 0.08); },
             kGold, {r * 0.06, 0, false});
      } else {
        // The zombie's fist matches its skin, which is the main colour. The boss's is darkened so
        // that it stands out from a body of the same colour.
        Blob(cr, [&](cairo_t* k) { CirclePath(k, r * 0.3, 0, r * 0.3); },
             c.kind == Kind::Zombie ? c.colour : c.colour.Darker(0.15), {r * 0.07, 0, true});
      }
      break;
    case Kind::Guard:
      Blob(cr, [&](cairo_t* k) { RoundRectPath(k, -r * 0.1, -r * 0.75, r * 0.6, r * 1.5, r * 0.28); },
           c.colour, {r * 0.08, 0, true});
      Flat(cr, [&](cairo_t* k) { StarPath(k, r * 0.2, 0, r * 0.22, r * 0.1, 5); }, kGold);
      break;
    case Kind::Healer:
      Line(cr, [&](cairo_t* k) {
        cairo_move_to(k, 0, r * 0.1);
        cairo_line_to(k, r * 0.1, -r * 1.2);
      }, kBrown, r * 0.12);
      Blob(cr, [&](cairo_t* k) { CirclePath(k, r * 0.12, -r * 1.35, r * 0.26); }, kTeal.Lighter(0.3),
           {r * 0.06, 0, true});
      break;
    default:
      break;
  }
  if (flash) {
    // Drawn inside the rotated frame, so the burst stays in front of the weapon at any swing
    // angle. At 1.6 r it lies just past the sword point at 1.55 r.
    Flat(cr, [&](cairo_t* k) { StarPath(k, r * 1.6, 0, r * 0.45, r * 0.2, 8); }, kYellow, 0.9);
    Flat(cr, [&](cairo_t* k) { CirclePath(k, r * 1.6, 0, r * 0.16); }, kWhite);
  }
  cairo_restore(cr);
}

}  // namespace

// Paints one animation frame of a character standing in a w by h area. Buildings and grubs finish
// early with their own motion; the others are layered as feet, body, belt, head, weapon and hands.
void DrawFigure(cairo_t* cr, double w, double h, const Character& c, Pose pose, int frame) {
  // The smaller side sets the scale, so the figure keeps its proportions in an oblong area while
  // staying centred across and standing at 0.9 of the height.
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double ground = h * 0.9;
  // Four frames make a full cycle: the sine of phase is 0, 1, 0, -1 for frames 0 to 3, and frame 4
  // matches frame 0 again, so idle and walk loop without a jump.
  const double phase = frame * M_PI / 2;
  // The ground shadow.
  cairo_save(cr);
  // The shadow is placed from the ground line and takes no bob, so it stays still while the body
  // moves above it.
  cairo_translate(cr, cx, ground);
  cairo_scale(cr, s * 0.3, s * 0.07);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.05, 0.08, 0.18, 0.25);
  cairo_fill(cr);

  if (c.kind == Kind::Tower || c.kind == Kind::Base) {
    // The building jumps up by 0.02 s on frame 2 of an attack, while the burst below covers frames
    // 1 and 2.
    const double lift = pose == Pose::Attack && frame == 2 ? -s * 0.02 : 0;
    // Idle, the banner flutters up and down over the four frames.
    const double wave = pose == Pose::Idle ? std::sin(frame * M_PI / 2) : 0;
    DrawHead(cr, cx, ground - s * 0.38 + lift, s * 0.9, c, wave);
    if (pose == Pose::Attack && (frame == 1 || frame == 2)) {
      Flat(cr, [&](cairo_t* k) { StarPath(k, cx, ground - s * 0.75, s * 0.12, s * 0.05, 8); }, kYellow, 0.9);
    }
    return;
  }
  double bob = 0;
  double step = 0;
  double swing = 0;
  switch (pose) {
    case Pose::Idle:
      bob = std::sin(phase) * s * 0.015;
      break;
    case Pose::Walk:
      // The absolute value lifts the body on both frames 1 and 3, once for each foot, while step
      // changes sign between them.
      bob = std::fabs(std::sin(phase)) * -s * 0.03;
      step = std::sin(phase) * s * 0.07;
      break;
    case Pose::Attack:
      // Wind-up, pass, full strike, recovery. Any frame beyond 2 takes the recovery value, so a
      // longer attack holds that position.
      swing = frame == 0 ? -0.5 : frame == 1 ? 0.1 : frame == 2 ? 0.6 : 0.2;
      break;
  }
  const double r = s * 0.19;  // body radius
  // Follows bob, unlike the feet, so the body rises and sinks over planted feet. With s = 100 and
  // no bob, r is 19 and the body centre is 22.8 above the ground.
  const double bodyY = ground - r * 1.2 + bob;

  if (c.kind == Kind::Grub) {
    // A grub has no weapon to swing, so the swing moves the whole body: -0.5 sinks it by 0.02 s
    // and 0.6 lifts it by 0.024 s, a crouch and then a hop. It looks angry just while attacking.
    Grub(cr, cx, ground - s * 0.22 + bob + (pose == Pose::Attack ? -swing * s * 0.04 : 0), s * 0.24, c,
         pose == Pose::Attack);
    return;
  }
  // Feet.
  for (int side : {-1, 1}) {
    const double fx = cx + side * r * 0.5;
    // The feet move up and down in opposition. On walk frame 1 the left one is 0.028 s lower and
    // the right one as much higher; frame 3 swaps them.
    const double fy = ground - r * 0.12 + (side < 0 ? step : -step) * 0.4;
    Blob(cr, [&](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, fx, fy);
      cairo_scale(k, 1.3, 0.8);
      cairo_new_sub_path(k);
      cairo_arc(k, 0, 0, r * 0.3, 0, 2 * M_PI);
      cairo_restore(k);
    }, c.kind == Kind::Boss ? c.colour.Darker(0.25) : kNavy.Lighter(0.15), {s * 0.015, 0, false});
  }
  // Widens the body, belt and arm span of a boss. The hand and weapon sizes use plain r, so they
  // do not grow with it.
  const double bodyScale = c.kind == Kind::Boss ? 1.3 : 1.0;
  // Body.
  Blob(cr, [&](cairo_t* k) {
    RoundRectPath(k, cx - r * bodyScale, bodyY - r * 0.9 * bodyScale, 2 * r * bodyScale, r * 1.8 * bodyScale,
                  r * 0.8 * bodyScale);
  }, c.kind == Kind::Zombie ? Rgb::Hex(0x6B7FA8) : c.colour, {s * 0.018, s * 0.01, true});
  // A belt.
  Flat(cr, [&](cairo_t* k) {
    RoundRectPath(k, cx - r * bodyScale * 0.98, bodyY + r * 0.15, 2 * r * bodyScale * 0.98, r * 0.22, r * 0.1);
  }, kBrown.Darker(0.1));
  const double headSize = c.kind == Kind::Boss ? s * 0.58 : s * 0.56;
  // Measured from the top of the body, so a scaled boss body pushes the head up too. For a normal
  // figure the chin ends about 0.07 s below the top of the body, which is why the head has to be
  // painted after it.
  const double headY = bodyY - r * 0.9 * bodyScale - headSize * 0.22;
  // The weapon hand: in front, to the right.
  const double hx = cx + r * 1.0 * bodyScale;
  const double hy = bodyY + (pose == Pose::Walk ? -step * 0.3 : 0);
  // At rest the weapon points slightly upwards at -0.3, and the swing is added to that: an attack
  // runs through -0.8, -0.2, 0.3 and -0.1. The Healer starts at 0.2 because the staff is already
  // drawn upright in its own frame.
  const double angle = (pose == Pose::Attack ? swing : 0) + (c.kind == Kind::Healer ? 0.2 : -0.3);
  DrawHead(cr, cx, headY, headSize, c);
  // Frame 2 is the full strike, so the burst appears there. Guards are left out, since what they
  // hold is a shield.
  Weapon(cr, hx, hy, r, c, angle, pose == Pose::Attack && frame == 2 && c.kind != Kind::Guard);
  // Hands.
  for (int side : {-1, 1}) {
    Blob(cr, [&](cairo_t* k) {
      // The right hand reuses hy, so it stays on the weapon, while the left one swings the
      // opposite way. Both come after the weapon so that the right hand appears to grip it.
      CirclePath(k, cx + side * r * 1.0 * bodyScale, bodyY + (side > 0 ? (hy - bodyY) : step * 0.3), r * 0.26);
    }, c.kind == Kind::Zombie ? c.colour : c.kind == Kind::Boss ? c.colour : kSkin, {s * 0.012, 0, false});
  }
}

// Paints one icon around (cx, cy), roughly within r. The colour tints some icons; others, such as
// the flame, heart and crown, keep fixed colours so that they stay recognisable. A value without a
// case draws nothing.
void DrawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double r, Rgb colour) {
  // The floors keep these sizes from fading away on small icons. With r = 10 the values 0.9 and
  // 0.6 are raised to 2 and 1; with r = 40 they are 3.6 and 2.4 and the floors have no effect.
  const Look look{std::max(2.0, r * 0.09), std::max(1.0, r * 0.06), true};
  auto blob = [&](const PathFn& p, Rgb col) { Blob(cr, p, col, look); };
  switch (g) {
    case Glyph::Arrows:
    case Glyph::Twin: {
      const int n = g == Glyph::Twin ? 2 : 3;
      for (int i = 0; i < n; ++i) {
        // Centres the row for either count: three arrows are shifted by -0.45 r, 0 and 0.45 r, two
        // by -0.225 r and 0.225 r.
        const double off = (i - (n - 1) / 2.0) * r * 0.45;
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - r * 0.7 + off, cy + r * 0.7);
          cairo_line_to(k, cx + r * 0.4 + off, cy - r * 0.4);
        }, kBrown.Lighter(0.2), r * 0.1);
        blob([&](cairo_t* k) {
          cairo_move_to(k, cx + r * 0.65 + off, cy - r * 0.65);
          cairo_line_to(k, cx + r * 0.15 + off, cy - r * 0.5);
          cairo_line_to(k, cx + r * 0.5 + off, cy - r * 0.15);
          cairo_close_path(k);
        }, kSilver);
      }
      break;
    }
    case Glyph::Meteor:
    case Glyph::Flame:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx, cy - r);
        cairo_curve_to(k, cx + r * 0.3, cy - r * 0.4, cx + r * 0.85, cy - r * 0.1, cx + r * 0.7, cy + r * 0.4);
        cairo_curve_to(k, cx + r * 0.6, cy + r * 0.9, cx - r * 0.6, cy + r * 0.9, cx - r * 0.7, cy + r * 0.4);
        cairo_curve_to(k, cx - r * 0.8, cy, cx - r * 0.3, cy - r * 0.3, cx, cy - r);
        cairo_close_path(k);
      }, kOrange);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy + r * 0.35, r * 0.35); }, kYellow);
      // The meteor is the flame with a rock painted over most of its yellow core, so a change to
      // the flame alters both icons.
      if (g == Glyph::Meteor) {
        blob([&](cairo_t* k) { CirclePath(k, cx, cy + r * 0.3, r * 0.3); }, kBrown);
      }
      break;
    case Glyph::Cloud:
      blob([&](cairo_t* k) {
        CirclePath(k, cx - r * 0.4, cy + r * 0.1, r * 0.4);
        CirclePath(k, cx + r * 0.1, cy - r * 0.2, r * 0.5);
        CirclePath(k, cx + r * 0.5, cy + r * 0.15, r * 0.38);
        RoundRectPath(k, cx - r * 0.8, cy + r * 0.05, r * 1.65, r * 0.45, r * 0.22);
      }, colour.Lighter(0.8));
      break;
    case Glyph::Star:
      blob([&](cairo_t* k) { StarPath(k, cx, cy + r * 0.05, r * 0.95, r * 0.42, 5); }, kYellow);
      break;
    case Glyph::Bolt:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx + r * 0.15, cy - r);
        cairo_line_to(k, cx - r * 0.55, cy + r * 0.15);
        cairo_line_to(k, cx - r * 0.05, cy + r * 0.15);
        cairo_line_to(k, cx - r * 0.25, cy + r);
        cairo_line_to(k, cx + r * 0.6, cy - r * 0.2);
        cairo_line_to(k, cx + r * 0.1, cy - r * 0.2);
        cairo_close_path(k);
      }, kYellow);
      break;
    case Glyph::Eye:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx - r, cy);
        cairo_curve_to(k, cx - r * 0.4, cy - r * 0.75, cx + r * 0.4, cy - r * 0.75, cx + r, cy);
        cairo_curve_to(k, cx + r * 0.4, cy + r * 0.75, cx - r * 0.4, cy + r * 0.75, cx - r, cy);
        cairo_close_path(k);
      }, kWhite);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.35); }, colour.Darker(0.2));
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.15); }, kInk);
      break;
    case Glyph::Sword:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx + r * 0.8, cy - r * 0.8);
        cairo_line_to(k, cx + r * 0.6, cy - r * 0.35);
        cairo_line_to(k, cx - r * 0.3, cy + r * 0.55);
        cairo_line_to(k, cx - r * 0.55, cy + r * 0.3);
        cairo_line_to(k, cx + r * 0.35, cy - r * 0.6);
        cairo_close_path(k);
      }, kSilver);
      Line(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.65, cy + r * 0.15);
        cairo_line_to(k, cx - r * 0.15, cy + r * 0.65);
      }, kGold, r * 0.14);
      Line(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.45, cy + r * 0.45);
        cairo_line_to(k, cx - r * 0.75, cy + r * 0.75);
      }, kBrown, r * 0.14);
      break;
    case Glyph::Swirl:
      Line(cr, [&](cairo_t* k) {
        // A spiral of 41 points, 0.3 radians apart, which makes nearly two turns while the radius
        // grows from 0.1 r to 0.95 r. The first point has to be a move so that no line leads in
        // from elsewhere.
        for (int i = 0; i <= 40; ++i) {
          const double a = i * 0.3;
          const double rr = r * (0.1 + 0.85 * i / 40.0);
          if (i == 0) cairo_move_to(k, cx + rr * std::cos(a), cy + rr * std::sin(a));
          else cairo_line_to(k, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
      }, colour.Lighter(0.5), r * 0.16);
      break;
    case Glyph::Rock:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.8, cy + r * 0.6);
        cairo_line_to(k, cx - r * 0.7, cy - r * 0.2);
        cairo_line_to(k, cx - r * 0.2, cy - r * 0.7);
        cairo_line_to(k, cx + r * 0.5, cy - r * 0.55);
        cairo_line_to(k, cx + r * 0.85, cy + r * 0.1);
        cairo_line_to(k, cx + r * 0.6, cy + r * 0.65);
        cairo_close_path(k);
      }, kGrey);
      break;
    case Glyph::Snow:
      // Each line runs right through the centre, so three lines at 60 degrees give six arms. The
      // white disc afterwards hides the crossing.
      for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - r * 0.85 * std::cos(a), cy - r * 0.85 * std::sin(a));
          cairo_line_to(k, cx + r * 0.85 * std::cos(a), cy + r * 0.85 * std::sin(a));
        }, Rgb::Hex(0xBFEFFF), r * 0.14);
      }
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.2); }, kWhite);
      break;
    case Glyph::Shield:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx, cy - r * 0.9);
        cairo_curve_to(k, cx + r * 0.4, cy - r * 0.7, cx + r * 0.8, cy - r * 0.7, cx + r * 0.8, cy - r * 0.7);
        cairo_curve_to(k, cx + r * 0.8, cy + r * 0.2, cx + r * 0.4, cy + r * 0.7, cx, cy + r * 0.95);
        cairo_curve_to(k, cx - r * 0.4, cy + r * 0.7, cx - r * 0.8, cy + r * 0.2, cx - r * 0.8, cy - r * 0.7);
        cairo_curve_to(k, cx - r * 0.8, cy - r * 0.7, cx - r * 0.4, cy - r * 0.7, cx, cy - r * 0.9);
        cairo_close_path(k);
      }, kSilver);
      blob([&](cairo_t* k) { StarPath(k, cx, cy, r * 0.38, r * 0.17, 5); }, colour);
      break;
    case Glyph::Drop:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx, cy - r * 0.95);
        cairo_curve_to(k, cx + r * 0.3, cy - r * 0.4, cx + r * 0.7, cy, cx + r * 0.7, cy + r * 0.3);
        // The curve before ends at 0.7 r to the right and 0.3 r down, exactly where this arc
        // begins. The arc passes through the bottom and ends where the next curve starts, so the
        // three pieces must change together.
        cairo_arc(k, cx, cy + r * 0.3, r * 0.7, 0, M_PI);
        cairo_curve_to(k, cx - r * 0.7, cy, cx - r * 0.3, cy - r * 0.4, cx, cy - r * 0.95);
        cairo_close_path(k);
      }, colour.Lighter(0.2));
      break;
    case Glyph::Flag:
      Line(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.5, cy + r * 0.9);
        cairo_line_to(k, cx - r * 0.5, cy - r * 0.9);
      }, kBrown, r * 0.12);
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.45, cy - r * 0.85);
        cairo_curve_to(k, cx, cy - r * 1.0, cx + r * 0.3, cy - r * 0.6, cx + r * 0.8, cy - r * 0.75);
        cairo_line_to(k, cx + r * 0.8, cy);
        cairo_curve_to(k, cx + r * 0.3, cy + r * 0.15, cx, cy - r * 0.25, cx - r * 0.45, cy - r * 0.1);
        cairo_close_path(k);
      }, colour);
      break;
    case Glyph::Heart:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx, cy + r * 0.85);
        cairo_curve_to(k, cx - r * 1.1, cy + r * 0.05, cx - r * 0.8, cy - r * 0.95, cx, cy - r * 0.4);
        cairo_curve_to(k, cx + r * 0.8, cy - r * 0.95, cx + r * 1.1, cy + r * 0.05, cx, cy + r * 0.85);
        cairo_close_path(k);
      }, kRed);
      break;
    case Glyph::Fist:
      blob([&](cairo_t* k) { RoundRectPath(k, cx - r * 0.65, cy - r * 0.55, r * 1.3, r * 1.1, r * 0.4); }, kSkin);
      // Three short lines split the upper edge of the fist into four fingers.
      for (int i = 0; i < 3; ++i) {
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - r * 0.3 + i * r * 0.3, cy - r * 0.5);
          cairo_line_to(k, cx - r * 0.3 + i * r * 0.3, cy - r * 0.1);
        }, kSkin.Darker(0.2), r * 0.04);
      }
      break;
    case Glyph::Bomb:
      blob([&](cairo_t* k) { CirclePath(k, cx - r * 0.1, cy + r * 0.15, r * 0.7); }, kNavy.Lighter(0.1));
      Line(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx + r * 0.3, cy - r * 0.4);
        cairo_curve_to(k, cx + r * 0.5, cy - r * 0.8, cx + r * 0.7, cy - r * 0.6, cx + r * 0.75, cy - r * 0.8);
      }, kBrown, r * 0.1);
      Flat(cr, [&](cairo_t* k) { StarPath(k, cx + r * 0.78, cy - r * 0.85, r * 0.25, r * 0.1, 6); }, kYellow);
      break;
    case Glyph::Boot:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.4, cy - r * 0.85);
        cairo_line_to(k, cx + r * 0.2, cy - r * 0.85);
        cairo_line_to(k, cx + r * 0.2, cy + r * 0.15);
        cairo_curve_to(k, cx + r * 0.8, cy + r * 0.2, cx + r * 0.9, cy + r * 0.5, cx + r * 0.85, cy + r * 0.7);
        cairo_line_to(k, cx - r * 0.4, cy + r * 0.7);
        cairo_close_path(k);
      }, kBrown.Lighter(0.2));
      // Speed lines behind the heel, to the left of the boot, because the toe points right.
      for (int i = 0; i < 3; ++i) {
        Line(cr, [&](cairo_t* k) {
          cairo_move_to(k, cx - r * 0.6, cy - r * 0.5 + i * r * 0.35);
          cairo_line_to(k, cx - r * 0.95, cy - r * 0.5 + i * r * 0.35);
        }, kWhite, r * 0.07);
      }
      break;
    case Glyph::Skull:
      blob([&](cairo_t* k) {
        RoundRectPath(k, cx - r * 0.7, cy - r * 0.8, r * 1.4, r * 1.2, r * 0.6);
        RoundRectPath(k, cx - r * 0.4, cy + r * 0.1, r * 0.8, r * 0.65, r * 0.15);
      }, kCream);
      for (int side : {-1, 1}) {
        Flat(cr, [&](cairo_t* k) { CirclePath(k, cx + side * r * 0.3, cy - r * 0.2, r * 0.18); }, kInk);
      }
      break;
    case Glyph::Crown:
      blob([&](cairo_t* k) {
        cairo_move_to(k, cx - r * 0.8, cy + r * 0.6);
        cairo_line_to(k, cx - r * 0.85, cy - r * 0.5);
        cairo_line_to(k, cx - r * 0.4, cy - r * 0.05);
        cairo_line_to(k, cx, cy - r * 0.7);
        cairo_line_to(k, cx + r * 0.4, cy - r * 0.05);
        cairo_line_to(k, cx + r * 0.85, cy - r * 0.5);
        cairo_line_to(k, cx + r * 0.8, cy + r * 0.6);
        cairo_close_path(k);
      }, kGold);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy + r * 0.25, r * 0.14); }, kRed);
      break;
    case Glyph::Cross:
      blob([&](cairo_t* k) {
        RoundRectPath(k, cx - r * 0.25, cy - r * 0.8, r * 0.5, r * 1.6, r * 0.12);
        RoundRectPath(k, cx - r * 0.8, cy - r * 0.25, r * 1.6, r * 0.5, r * 0.12);
      }, kWhite);
      break;
    case Glyph::Clock:
      blob([&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.85); }, kWhite);
      Line(cr, [&](cairo_t* k) {
        // Both hands are one bent line through the centre, so they meet without a gap.
        cairo_move_to(k, cx, cy - r * 0.55);
        cairo_line_to(k, cx, cy);
        cairo_line_to(k, cx + r * 0.4, cy + r * 0.2);
      }, colour, r * 0.1);
      break;
    case Glyph::Target:
      // Discs go from largest to smallest, and what each one leaves uncovered becomes a ring; in
      // another order the larger ones would hide the rest.
      blob([&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.85); }, kWhite);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.6); }, kRed);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.38); }, kWhite);
      Flat(cr, [&](cairo_t* k) { CirclePath(k, cx, cy, r * 0.17); }, kRed);
      break;
  }
}

// Finds an icon for any spell id, so callers need not handle unknown ones. Ids must match exactly,
// including case.
Glyph SpellGlyph(const std::string& id) {
  // Built once, on the first call, and only read afterwards.
  static const std::map<std::string, Glyph> kKnown = {
      {"volley", Glyph::Arrows},  {"shot", Glyph::Arrows},   {"fan", Glyph::Arrows},
      {"meteors", Glyph::Meteor}, {"miasma", Glyph::Cloud},  {"daze", Glyph::Star},
      {"thunder", Glyph::Bolt},   {"ambush", Glyph::Eye},    {"cleave", Glyph::Sword},
      {"strike", Glyph::Sword},   {"whirl", Glyph::Swirl},   {"boulder", Glyph::Rock},
      {"hailstorm", Glyph::Snow}, {"aegis", Glyph::Shield},  {"mire", Glyph::Drop},
      {"rally", Glyph::Flag},     {"leech", Glyph::Heart},   {"frenzy", Glyph::Fist},
      {"bombard", Glyph::Bomb},   {"mortar", Glyph::Bomb},   {"twin", Glyph::Twin},
      {"sprint", Glyph::Boot},
  };
  if (auto it = kKnown.find(id); it != kKnown.end()) return it->second;
  // Icons for ids not in the table. Adding, removing or reordering entries changes which icon
  // those ids get, since the hash is reduced by the length of this list.
  static constexpr Glyph kAny[] = {Glyph::Star, Glyph::Bolt, Glyph::Flame, Glyph::Swirl,
                                   Glyph::Drop, Glyph::Shield, Glyph::Sword, Glyph::Target};
  // The count comes from the array itself, so the index stays in range when the list changes. With
  // eight entries a hash of 13 leaves 5, which is Shield.
  return kAny[HashOf(id) % (sizeof kAny / sizeof kAny[0])];
}

}  // namespace trelk::art
