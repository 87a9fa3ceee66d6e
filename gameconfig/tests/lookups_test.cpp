/*
 * Checks that lookups by id or number return the stored entry itself, nothing, or an error.
 * LookupConfig builds a configuration whose keys separate these outcomes, for instance an entry
 * under "" or the same id in two collections. The tests turn it into tables of calls and expected
 * results, and Check runs each call and compares addresses, so an equal copy would not pass. The
 * expected addresses point into the configuration being queried, which therefore has to stay alive
 * and unchanged until the last row has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/testing/fixture_maps.h"
#include "gameconfig/tests/lookup_checks.h"

namespace trelk::gameconfig {

namespace lookup_checks {

// Takes the lookup as a callable and not as a result, so that an exception is raised inside
// EXPECT_THROW. Each branch calls it once. The kind decides which check applies; want matters only
// for Found.
void Check(const std::function<const void*()>& lookup, const Expect& expect,
           const std::string& what) {
  // Adds the row's name to a failure, which would otherwise point only at the shared lines below.
  SCOPED_TRACE(what);
  switch (expect.kind) {
    case Expect::Throws:
      EXPECT_THROW(lookup(), std::invalid_argument);
      break;
    case Expect::None:
      EXPECT_EQ(lookup(), nullptr);
      break;
    case Expect::Found:
      // Without this, a missing fixture entry and a lookup that finds nothing would both be null
      // and compare equal. The assertion leaves only Check, so the caller's loop goes on with its
      // next row.
      ASSERT_NE(expect.want, nullptr) << "the fixture lacks the entry";
      EXPECT_EQ(lookup(), expect.want);
      break;
  }
}

// Extends the small fixture with entries that make the lookup rules visible. Ids that the tests
// find but that are not added here, such as "map-1", "silver" and "goblin", come from the small
// fixture. Removing or renaming an entry shows up in Check as a lacking fixture entry, or silently
// weakens a row that expects nothing.
GameConfig LookupConfig() {
  GameConfig c = fixtures::SmallGameConfig();
  // The tests also find "knight" among the heroes, so the two entries show which collection
  // HeroById prefers.
  c.npcs.Add("knight", fixtures::Hero("knight", "slash", false));
  // "slash" exists among the ordinary spells too, while "auto" is reached only through this
  // collection.
  c.autoAttackSpells.Add("slash", fixtures::FullUnknownSpellTemplate("slash"));
  c.autoAttackSpells.Add("auto", fixtures::FullUnknownSpellTemplate("auto"));
  // Entries under "" make the empty-id rows meaningful: a lookup that simply searched for "" would
  // find them, so finding nothing proves that the empty id is turned away first.
  c.maps.Add("", fixtures::SmallMap(""));
  c.mapLevels.Add("", fixtures::SmallMapLevel(""));
  c.worldNodes.Add("", fixtures::FullWorldNode(""));
  c.leagues.Add("", fixtures::League("", 5));
  c.availableGatchas.Add("gacha-1", fixtures::FullGatcha("gacha-1"));
  c.availableGatchas.Add("", fixtures::FullGatcha(""));
  c.skins.Add("knight-gold", fixtures::Skin("knight-gold"));
  // The counterpart to the empty keys above: SkinById does search for "" and must return this
  // entry.
  c.skins.Add("", fixtures::Skin(""));
  c.projectiles.Add("arrow", fixtures::Projectile("arrow"));
  c.definedBehaviours.Add("npc-basic", fixtures::FullPredefinedBehaviour("npc-basic"));
  c.items.Add("item-1", fixtures::FullUnknownItemTemplate("item-1"));
  c.tiles.Add("tile-1", fixtures::FullUnknownTileTemplate("tile-1"));
  c.playerIcons.Add("icon-1", fixtures::Icon("icon-1"));
  // Added to the alliance icons only, so that a player icon lookup for "badge-1" has to come back
  // empty.
  c.allianceIcons.Add("badge-1", fixtures::Icon("badge-1"));
  c.obstacles.Add("crate", fixtures::Obstacle("crate"));
  // Level 0 and power-up 0 are both stored, yet only the level can be looked up. Without these
  // entries, the difference between the two lookups would not show.
  c.playerLevels.Add(0, fixtures::PlayerLevel(0, 0));
  c.powerUps.Add(0, fixtures::PowerUp(0));
  c.powerUps.Add(1, fixtures::PowerUp(1));
  return c;
}

}  // namespace lookup_checks

namespace {

using lookup_checks::Check;
using lookup_checks::Expect;
using lookup_checks::Is;
using lookup_checks::kNone;
using lookup_checks::kThrows;
using lookup_checks::LookupConfig;
using Id = std::optional<std::string>;

// Gives the address that a lookup should return for a key. Collections of polymorphic values store
// a holder, whereas the lookups return the object inside, so the holder's own address would never
// match. An unknown key gives null, which Check rejects when the row expects an entry.
template <class V>
const void* Entry(const protobuf::KeyedMap<std::string, V>& map, const std::string& key) {
  const V* v = map.Find(key);
  // Has to be a compile-time choice: the untaken branch is not instantiated, so plain value types
  // need no get().
  if constexpr (protobuf::detail::IsPoly<V>::value) {
    return v != nullptr ? static_cast<const void*>(v->get()) : nullptr;
  } else {
    return v;
  }
}

// Builds one table from three groups of lookups and runs it at the end. The groups differ in how
// they treat an id that is absent or empty; an unknown id gives null in all of them.
TEST(IdLookups, PresentAbsentEmptyAndFallbacks) {
  const GameConfig c = LookupConfig();
  using Lookup = std::function<const void*(const GameConfig&, IdArg)>;
  struct Row {
    std::string what;
    Lookup lookup;
    // An unset value stands for an absent id and is a different case from the empty string.
    Id id;
    Expect expect;
  };
  std::vector<Row> rows;

  // One lookup and an id it finds.
  struct Keyed {
    std::string what;
    Lookup lookup;
    std::string presentId;
    // Taken from the same configuration that the lookup runs on; a null here makes the "present"
    // row fail.
    const void* present;
  };

  // Lookups where an absent or an empty id finds nothing, even with an entry
  // under "".
  const std::vector<Keyed> optionalIds = {
      {"MapById", [](const GameConfig& g, IdArg id) -> const void* { return g.MapById(id); },
       "map-1", Entry(c.maps, "map-1")},
      {"GetMapLevelById",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetMapLevelById(id); },
       "level-1", Entry(c.mapLevels, "level-1")},
      {"GetWorldMapNodeById",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetWorldMapNodeById(id); },
       "node-1", Entry(c.worldNodes, "node-1")},
      {"GetLeagueById",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetLeagueById(id); }, "silver",
       Entry(c.leagues, "silver")},
      {"GatchaById", [](const GameConfig& g, IdArg id) -> const void* { return g.GatchaById(id); },
       "gacha-1", Entry(c.availableGatchas, "gacha-1")},
  };
  // Turns each lookup into four rows, so the five lookups give twenty.
  for (const auto& o : optionalIds) {
    rows.push_back({o.what + " present", o.lookup, o.presentId, Is(o.present)});
    rows.push_back({o.what + " missing", o.lookup, "missing", kNone});
    rows.push_back({o.what + " empty", o.lookup, "", kNone});
    rows.push_back({o.what + " absent", o.lookup, std::nullopt, kNone});
  }

  // Lookups that require the id.
  const Lookup skin = [](const GameConfig& g, IdArg id) -> const void* { return g.SkinById(id); };
  const std::vector<Keyed> requiredIds = {
      {"SkinById", skin, "knight-gold", Entry(c.skins, "knight-gold")},
      {"ProjectileById",
       [](const GameConfig& g, IdArg id) -> const void* { return g.ProjectileById(id); }, "arrow",
       Entry(c.projectiles, "arrow")},
      {"GetPredefinedBehaviourTemplate",
       [](const GameConfig& g, IdArg id) -> const void* {
         return g.GetPredefinedBehaviourTemplate(id);
       },
       "npc-basic", Entry(c.definedBehaviours, "npc-basic")},
      {"GetItemTemplate",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetItemTemplate(id); }, "item-1",
       Entry(c.items, "item-1")},
      {"GetTileTemplate",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetTileTemplate(id); }, "tile-1",
       Entry(c.tiles, "tile-1")},
      {"GetPlayerIconTemplate",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetPlayerIconTemplate(id); },
       "icon-1", Entry(c.playerIcons, "icon-1")},
      {"GetAllianceIconTemplate",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetAllianceIconTemplate(id); },
       "badge-1", Entry(c.allianceIcons, "badge-1")},
      {"GetObstacleTemplate",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetObstacleTemplate(id); },
       "crate", Entry(c.obstacles, "crate")},
  };
  // Three rows for each lookup, without one for the empty id, which is tested for SkinById alone.
  for (const auto& r : requiredIds) {
    rows.push_back({r.what + " present", r.lookup, r.presentId, Is(r.present)});
    rows.push_back({r.what + " missing", r.lookup, "missing", kNone});
    // Here an absent id is a caller's error, unlike an unknown one, which gives null.
    rows.push_back({r.what + " absent", r.lookup, std::nullopt, kThrows});
  }
  // Here "" is an id like any other.
  rows.push_back({"SkinById empty", skin, "", Is(Entry(c.skins, ""))});
  // Player icons and alliance icons are separate collections.
  rows.push_back(
      {"GetPlayerIconTemplate of an alliance icon",
       [](const GameConfig& g, IdArg id) -> const void* { return g.GetPlayerIconTemplate(id); },
       "badge-1", kNone});

  // Two collections, the first holding the id wins.
  const Lookup hero = [](const GameConfig& g, IdArg id) -> const void* { return g.HeroById(id); };
  // Differs from HeroById in that an absent id gives null and does not throw.
  const Lookup spell = [](const GameConfig& g, IdArg id) -> const void* {
    return g.GetSpellTemplate(id);
  };
  // For "knight" and "slash" both collections hold an entry. The expected address shows the order:
  // heroes come before NPCs, and ordinary spells before auto attacks.
  rows.insert(rows.end(),
              {
                  {"HeroById in both", hero, "knight", Is(Entry(c.heroes, "knight"))},
                  {"HeroById npc only", hero, "goblin", Is(Entry(c.npcs, "goblin"))},
                  {"HeroById missing", hero, "missing", kNone},
                  {"HeroById absent", hero, std::nullopt, kThrows},
                  {"GetSpellTemplate in both", spell, "slash", Is(Entry(c.spells, "slash"))},
                  {"GetSpellTemplate auto attack only", spell, "auto",
                   Is(Entry(c.autoAttackSpells, "auto"))},
                  {"GetSpellTemplate missing", spell, "missing", kNone},
                  {"GetSpellTemplate absent", spell, std::nullopt, kNone},
              });

  for (const auto& row : rows) {
    // Capturing the row by reference is fine, because Check calls the lambda before it returns.
    Check([&] { return row.lookup(c, row.id); }, row.expect, row.what);
  }
}

// IsHero asks the heroes alone and does not fall back to the NPCs as HeroById does. "knight" is in
// both and counts as a hero, while "goblin", which HeroById finds, does not.
TEST(IdLookups, IsHeroAndNumberedLookups) {
  const GameConfig c = LookupConfig();
  EXPECT_TRUE(c.IsHero("knight"));
  EXPECT_FALSE(c.IsHero("goblin"));  // an NPC only
  EXPECT_FALSE(c.IsHero("missing"));
  EXPECT_THROW(c.IsHero(std::nullopt), std::invalid_argument);

  struct Row {
    std::string what;
    // The number is fixed inside the lambda, so lookups with different parameter types share one
    // table.
    std::function<const void*()> lookup;
    Expect expect;
  };
  // Power-up numbers of zero or less give null even when an entry exists, while power-up 2 and
  // level 3 give null because nothing is stored under them.
  const std::vector<Row> rows = {
      {"player level 2", [&] { return c.GetPlayerLevelTemplate(2); }, Is(c.playerLevels.Find(2))},
      // Unlike power-ups, a player level of 0 is looked up.
      {"player level 0", [&] { return c.GetPlayerLevelTemplate(0); }, Is(c.playerLevels.Find(0))},
      {"player level 3", [&] { return c.GetPlayerLevelTemplate(3); }, kNone},
      {"power-up 1", [&] { return c.GetPowerUpTemplate(1); }, Is(c.powerUps.Find(1))},
      {"power-up 0 though present", [&] { return c.GetPowerUpTemplate(0); }, kNone},
      {"power-up -1", [&] { return c.GetPowerUpTemplate(-1); }, kNone},
      {"power-up 2", [&] { return c.GetPowerUpTemplate(2); }, kNone},
  };
  for (const auto& row : rows) Check(row.lookup, row.expect, row.what);
}

}  // namespace
}  // namespace trelk::gameconfig
