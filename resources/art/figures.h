// The characters and symbols the sheets are made of: hero and monster heads,
// full figures in poses, and the glyphs of spells, modes and stats.
#pragma once

#include <string>

#include "gameconfig/hero_templates.h"
#include "resources/art/paint.h"

namespace trelk::art {

enum class Kind { Archer, Gunner, Fighter, Guard, Healer, Scout, Grub, Zombie, Tower, Base, Boss };

struct Character {
  std::string id;
  Kind kind = Kind::Fighter;
  Rgb colour;  // clothes, badge
  Rgb accent;  // trims, plumes, horns
};

// The look of a hero or NPC, from its class, attack and id.
Character CharacterOf(const gameconfig::HeroTemplate& hero);
// A look for an id no template describes (a tutorial guide).
Character GuideCharacter(const std::string& id);

// A head (or the whole creature for grubs, towers and bases) centred at
// (cx, cy) inside a square of side `size`.
// `flagWave`, -1 to 1: how far a tower's or base's banner flutters up or down.
void DrawHead(cairo_t* cr, double cx, double cy, double size, const Character& c, double flagWave = 0);

enum class Pose { Idle, Walk, Attack };
inline constexpr int kFramesPerPose = 4;
// The whole figure seen from above-front in a w x h frame, feet near the bottom.
void DrawFigure(cairo_t* cr, double w, double h, const Character& c, Pose pose, int frame);

enum class Glyph {
  Arrows, Meteor, Cloud, Star, Bolt, Eye, Sword, Swirl, Rock, Snow, Shield, Drop, Flag, Heart,
  Fist, Bomb, Twin, Boot, Flame, Skull, Crown, Cross, Clock, Target
};
// A white-trimmed symbol centred at (cx, cy) with radius `r`.
void DrawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double r, Rgb colour);
// The symbol of a spell id: known ids by meaning, others by hash.
Glyph SpellGlyph(const std::string& spellId);

}  // namespace trelk::art
