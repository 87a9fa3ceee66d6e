#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/errors.h"
#include "foundation/common/logger.h"
#include "foundation/common/random_helpers.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/testing/fixture_maps.h"

namespace trelk::gameconfig {
namespace {

using fixtures::MakePoint;
using T = EditorPointType;
using Id = std::optional<std::string>;

// What a lookup should give: a particular template, nothing, or an argument
// error.
struct Expect {
  enum Kind { Found, None, Throws } kind;
  const void* want = nullptr;
};
Expect Is(const void* want) {
  return {Expect::Found, want};
}
const Expect kNone{Expect::None};
const Expect kThrows{Expect::Throws};

void Check(const std::function<const void*()>& lookup, const Expect& expect,
           const std::string& what) {
  SCOPED_TRACE(what);
  switch (expect.kind) {
    case Expect::Throws:
      EXPECT_THROW(lookup(), std::invalid_argument);
      break;
    case Expect::None:
      EXPECT_EQ(lookup(), nullptr);
      break;
    case Expect::Found:
      ASSERT_NE(expect.want, nullptr) << "the fixture lacks the entry";
      EXPECT_EQ(lookup(), expect.want);
      break;
  }
}

template <class V>
const void* Entry(const protobuf::KeyedMap<std::string, V>& map, const std::string& key) {
  const V* v = map.Find(key);
  if constexpr (protobuf::detail::IsPoly<V>::value) {
    return v != nullptr ? static_cast<const void*>(v->get()) : nullptr;
  } else {
    return v;
  }
}

// The small configuration with the cases the lookups tell apart: ids in two
// collections, entries under the empty id, and one entry in each collection
// the small configuration leaves empty.
GameConfig LookupConfig() {
  GameConfig c = fixtures::SmallGameConfig();
  c.npcs.Add("knight", fixtures::Hero("knight", "slash", false));
  c.autoAttackSpells.Add("slash", fixtures::FullUnknownSpellTemplate("slash"));
  c.autoAttackSpells.Add("auto", fixtures::FullUnknownSpellTemplate("auto"));
  c.maps.Add("", fixtures::SmallMap(""));
  c.mapLevels.Add("", fixtures::SmallMapLevel(""));
  c.worldNodes.Add("", fixtures::FullWorldNode(""));
  c.leagues.Add("", fixtures::League("", 5));
  c.availableGatchas.Add("gacha-1", fixtures::FullGatcha("gacha-1"));
  c.availableGatchas.Add("", fixtures::FullGatcha(""));
  c.skins.Add("knight-gold", fixtures::Skin("knight-gold"));
  c.skins.Add("", fixtures::Skin(""));
  c.projectiles.Add("arrow", fixtures::Projectile("arrow"));
  c.definedBehaviours.Add("npc-basic", fixtures::FullPredefinedBehaviour("npc-basic"));
  c.items.Add("item-1", fixtures::FullUnknownItemTemplate("item-1"));
  c.tiles.Add("tile-1", fixtures::FullUnknownTileTemplate("tile-1"));
  c.playerIcons.Add("icon-1", fixtures::Icon("icon-1"));
  c.allianceIcons.Add("badge-1", fixtures::Icon("badge-1"));
  c.obstacles.Add("crate", fixtures::Obstacle("crate"));
  c.playerLevels.Add(0, fixtures::PlayerLevel(0, 0));
  c.powerUps.Add(0, fixtures::PowerUp(0));
  c.powerUps.Add(1, fixtures::PowerUp(1));
  return c;
}

TEST(IdLookups, PresentAbsentEmptyAndFallbacks) {
  const GameConfig c = LookupConfig();
  using Lookup = std::function<const void*(const GameConfig&, IdArg)>;
  struct Row {
    std::string what;
    Lookup lookup;
    Id id;
    Expect expect;
  };
  std::vector<Row> rows;

  // One lookup and an id it finds.
  struct Keyed {
    std::string what;
    Lookup lookup;
    std::string presentId;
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
  for (const auto& r : requiredIds) {
    rows.push_back({r.what + " present", r.lookup, r.presentId, Is(r.present)});
    rows.push_back({r.what + " missing", r.lookup, "missing", kNone});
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
  const Lookup spell = [](const GameConfig& g, IdArg id) -> const void* {
    return g.GetSpellTemplate(id);
  };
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
    Check([&] { return row.lookup(c, row.id); }, row.expect, row.what);
  }
}

TEST(IdLookups, IsHeroAndNumberedLookups) {
  const GameConfig c = LookupConfig();
  EXPECT_TRUE(c.IsHero("knight"));
  EXPECT_FALSE(c.IsHero("goblin"));  // an NPC only
  EXPECT_FALSE(c.IsHero("missing"));
  EXPECT_THROW(c.IsHero(std::nullopt), std::invalid_argument);

  struct Row {
    std::string what;
    std::function<const void*()> lookup;
    Expect expect;
  };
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

TEST(LevelKeyLookups, KeysAndCollectionOrder) {
  GameConfig c = LookupConfig();
  // knight-1 in both level collections, knight-3 only in the NPC levels.
  c.npcLevels.Add("knight-1", fixtures::HeroLevel("knight", 1, 7, 7));
  c.npcLevels.Add("knight-3", fixtures::HeroLevel("knight", 3, 7, 7));
  c.heroLevels.Add("-1", fixtures::HeroLevel("", 1, 7, 7));
  c.heroLevels.Add("knight--1", fixtures::HeroLevel("knight", -1, 7, 7));
  c.heroLevels.Add("knight-010", fixtures::HeroLevel("knight", 10, 7, 7));
  c.heroStatsOverwriteMatrix.Add("knight-2", fixtures::StatsOverwrite("knight", 2));
  c.spellLevels.Add("-2", fixtures::FullUnknownSpellStats("-2"));
  c.heroRankLevelUpMatrix.Add("-1-2", fixtures::LevelUpCost(-1, 2, 5));

  struct Row {
    std::string what;
    std::function<const void*()> lookup;
    Expect expect;
  };
  const std::vector<Row> rows = {
      {"hero level in both", [&] { return c.GetHeroLevelTemplate("knight", 1); },
       Is(c.heroLevels.Find("knight-1"))},
      {"hero level npc only", [&] { return c.GetHeroLevelTemplate("goblin", 2); },
       Is(c.npcLevels.Find("goblin-2"))},
      {"hero level falls back", [&] { return c.GetHeroLevelTemplate("knight", 3); },
       Is(c.npcLevels.Find("knight-3"))},
      {"hero level absent id", [&] { return c.GetHeroLevelTemplate(std::nullopt, 1); },
       Is(c.heroLevels.Find("-1"))},
      {"hero level negative", [&] { return c.GetHeroLevelTemplate("knight", -1); },
       Is(c.heroLevels.Find("knight--1"))},
      {"hero level no leading zeros", [&] { return c.GetHeroLevelTemplate("knight", 10); }, kNone},
      {"hero level missing", [&] { return c.GetHeroLevelTemplate("knight", 4); }, kNone},
      {"overwrite present", [&] { return c.GetHeroLevelOverwriteMatrix("knight", 2); },
       Is(c.heroStatsOverwriteMatrix.Find("knight-2"))},
      {"overwrite missing", [&] { return c.GetHeroLevelOverwriteMatrix("knight", 1); }, kNone},
      {"spell stats present", [&] { return c.GetSpellStats("slash", 1); },
       Is(c.spellLevels.Find("slash-1")->get())},
      {"spell stats absent id", [&] { return c.GetSpellStats(std::nullopt, 2); },
       Is(c.spellLevels.Find("-2")->get())},
      {"spell stats missing", [&] { return c.GetSpellStats("slash", 2); }, kNone},
      {"hero level-up present", [&] { return c.GetHeroLevelUpMatrix(1, 2); },
       Is(c.heroRankLevelUpMatrix.Find("1-2"))},
      {"hero level-up negative rank", [&] { return c.GetHeroLevelUpMatrix(-1, 2); },
       Is(c.heroRankLevelUpMatrix.Find("-1-2"))},
      {"hero level-up swapped", [&] { return c.GetHeroLevelUpMatrix(2, 1); }, kNone},
      {"spell level-up present", [&] { return c.GetSpellLevelUpMatrix(1, 2); },
       Is(c.spellLevelUpMatrix.Find("1-2"))},
      {"spell level-up not the hero's", [&] { return c.GetSpellLevelUpMatrix(-1, 2); }, kNone},
  };
  for (const auto& row : rows) Check(row.lookup, row.expect, row.what);

  // The availability queries follow the lookups.
  EXPECT_TRUE(c.IsHeroLevelAvailable("knight", 3));
  EXPECT_FALSE(c.IsHeroLevelAvailable("knight", 4));
  EXPECT_TRUE(c.IsHeroSpellLevelAvailable("slash", 1));
  EXPECT_FALSE(c.IsHeroSpellLevelAvailable("slash", 2));
}

TEST(LevelKeyLookups, MaxHeroLevelIsTheFirstMissingLevel) {
  GameConfig c;
  auto addLevels = [](protobuf::KeyedMap<std::string, HeroLevelTemplate>& levels,
                      const std::string& hero, std::vector<int32_t> numbers) {
    for (int32_t n : numbers) {
      HeroLevelTemplate l = fixtures::HeroLevel(hero, n, 1, 1);
      levels.Add(*l.heroLevelId, l);
    }
  };
  addLevels(c.heroLevels, "ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  addLevels(c.heroLevels, "gap", {1, 2, 4});
  addLevels(c.heroLevels, "late", {2, 3});
  addLevels(c.heroLevels, "", {1});
  addLevels(c.npcLevels, "npc", {1, 2});

  struct Row {
    Id hero;
    int32_t expected;
  };
  const std::vector<Row> rows = {
      {"ten", 11}, {"gap", 3}, {"late", 1}, {"npc", 1}, {std::nullopt, 2}, {"missing", 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(c.GetMaxHeroLevel(row.hero), row.expected) << row.hero.value_or("<absent>");
  }
}

// Leagues in map order D 300, B 100, A 0, C 100: the tie of B and C goes to
// B, which comes first, and the sorted list must reorder.
GameConfig LeagueConfig() {
  GameConfig c;
  for (auto [id, trophies] :
       std::vector<std::pair<std::string, int32_t>>{{"D", 300}, {"B", 100}, {"A", 0}, {"C", 100}}) {
    c.leagues.Add(id, fixtures::League(id, trophies));
  }
  return c;
}

TEST(LeagueQueries, NeighboursAndTrophyBands) {
  const GameConfig c = LeagueConfig();
  auto league = [&](const char* id) -> const void* { return c.leagues.Find(id); };
  struct Row {
    std::string what;
    std::function<const void*()> lookup;
    Expect expect;
  };
  const std::vector<Row> rows = {
      {"next of A", [&] { return c.GetNextLeague("A"); }, Is(league("B"))},
      {"next of B", [&] { return c.GetNextLeague("B"); }, Is(league("D"))},
      {"next of C", [&] { return c.GetNextLeague("C"); }, Is(league("D"))},
      {"next of D", [&] { return c.GetNextLeague("D"); }, kNone},
      {"next of missing", [&] { return c.GetNextLeague("missing"); }, kNone},
      {"next of absent", [&] { return c.GetNextLeague(std::nullopt); }, kThrows},
      {"previous of D", [&] { return c.GetPreviousLeague("D"); }, Is(league("B"))},
      {"previous of C", [&] { return c.GetPreviousLeague("C"); }, Is(league("A"))},
      {"previous of A", [&] { return c.GetPreviousLeague("A"); }, kNone},
      {"previous of missing", [&] { return c.GetPreviousLeague("missing"); }, kNone},
      {"previous of absent", [&] { return c.GetPreviousLeague(std::nullopt); }, kThrows},
      {"trophies INT32_MIN", [&] { return c.GetLeagueForTrophyNumber(INT32_MIN); }, kNone},
      {"trophies -1", [&] { return c.GetLeagueForTrophyNumber(-1); }, kNone},
      {"trophies 0", [&] { return c.GetLeagueForTrophyNumber(0); }, Is(league("A"))},
      {"trophies 99", [&] { return c.GetLeagueForTrophyNumber(99); }, Is(league("A"))},
      {"trophies 100", [&] { return c.GetLeagueForTrophyNumber(100); }, Is(league("B"))},
      {"trophies 150", [&] { return c.GetLeagueForTrophyNumber(150); }, Is(league("B"))},
      {"trophies 300", [&] { return c.GetLeagueForTrophyNumber(300); }, Is(league("D"))},
      {"trophies INT32_MAX", [&] { return c.GetLeagueForTrophyNumber(INT32_MAX); },
       Is(league("D"))},
  };
  for (const auto& row : rows) Check(row.lookup, row.expect, row.what);

  EXPECT_EQ(GameConfig{}.GetLeagueForTrophyNumber(0), nullptr);
}

TEST(LeagueQueries, ReachedAndSortedLists) {
  const GameConfig c = LeagueConfig();
  struct Row {
    int32_t trophies;
    std::vector<Id> expected;
  };
  const std::vector<Row> rows = {
      {-1, {}},
      {0, {"A"}},
      {100, {"B", "A", "C"}},
      {299, {"B", "A", "C"}},
      {300, {"D", "B", "A", "C"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(c.GetReachedLeagues(row.trophies), row.expected) << row.trophies;
  }

  std::vector<const LeagueTemplate*> expected;
  for (const char* id : {"A", "B", "C", "D"}) expected.push_back(c.leagues.Find(id));
  EXPECT_EQ(c.GetSortedLeagueTemplates(), expected);
  EXPECT_TRUE(GameConfig{}.GetSortedLeagueTemplates().empty());
}

}  // namespace
}  // namespace trelk::gameconfig
