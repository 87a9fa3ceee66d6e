/*
 * Checks lookups that build a text key from an id and numbers, such as knight-3, and then search
 * one or two collections in a fixed order. The first tests ask a configuration that remembers
 * nothing; the last one turns remembering on and changes the collections between questions, so an
 * outdated answer would show. Results are compared by pointer, which also tells which collection
 * gave the answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/tests/lookup_checks.h"

namespace trelk::gameconfig {
namespace {

using lookup_checks::Check;
using lookup_checks::Expect;
using lookup_checks::Is;
using lookup_checks::kNone;
using lookup_checks::kThrows;
using lookup_checks::LookupConfig;
using Id = std::optional<std::string>;

TEST(LevelKeyLookups, KeysAndCollectionOrder) {
  GameConfig c = LookupConfig();
  // knight-1 in both level collections, knight-3 only in the NPC levels.
  c.npcLevels.Add("knight-1", fixtures::HeroLevel("knight", 1, 7, 7));
  // Hero levels are searched first and NPC levels second, so knight-1 comes from the hero
  // collection and this entry is reached only by falling back.
  c.npcLevels.Add("knight-3", fixtures::HeroLevel("knight", 3, 7, 7));
  // An absent hero id builds the same key as an empty one, so asking for level 1 without an id
  // finds this entry.
  c.heroLevels.Add("-1", fixtures::HeroLevel("", 1, 7, 7));
  c.heroLevels.Add("knight--1", fixtures::HeroLevel("knight", -1, 7, 7));
  // Numbers are written into keys without padding: level 10 asks for knight-10, so this entry is
  // never found by number.
  c.heroLevels.Add("knight-010", fixtures::HeroLevel("knight", 10, 7, 7));
  c.heroStatsOverwriteMatrix.Add("knight-2", fixtures::StatsOverwrite("knight", 2));
  c.spellLevels.Add("-2", fixtures::FullUnknownSpellStats("-2"));
  // Only the hero matrix gets a row for rank -1, so the spell level-up query for the same numbers
  // must come back empty.
  c.heroRankLevelUpMatrix.Add("-1-2", fixtures::LevelUpCost(-1, 2, 5));

  struct Row {
    std::string what;
    std::function<const void*()> lookup;
    Expect expect;
  };
  // Spell stats sit in a holder, hence the get() to reach the object that the lookup returns. The
  // order of the numbers matters in level-up keys: 1 and 2 give 1-2, while the swapped call asks
  // for 2-1, which is not there.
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

// The search counts up from level 1 and stops at the first gap, so the result is one more than the
// last level reached: ten gives 11. For gap it is 3, and level 4 is not seen; for late it is 1, as
// level 1 itself is missing. NPC levels play no part, unlike in GetHeroLevelTemplate, so npc gives
// 1 as well.
TEST(LevelKeyLookups, MaxHeroLevelIsTheFirstMissingLevel) {
  GameConfig c;
  auto addLevels = [](protobuf::KeyedMap<std::string, HeroLevelTemplate>& levels,
                      const std::string& hero, std::vector<int32_t> numbers) {
    for (int32_t n : numbers) {
      HeroLevelTemplate l = fixtures::HeroLevel(hero, n, 1, 1);
      // The key is taken from the level's own id, so the entries match the keys that the queries
      // build.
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

// The lookups a battle repeats remember their answers; every change of a
// collection between two questions must show in the next answer.
TEST(LevelKeyLookups, RememberedAnswersFollowTheCollections) {
  GameConfig c;
  // From here on answers may come from memory, so each block below asks once to fill it, changes a
  // collection and asks again.
  c.RememberLookups();
  auto level = [&c](const std::string& hero, int32_t n) {
    HeroLevelTemplate l = fixtures::HeroLevel(hero, n, 1, 1);
    c.heroLevels.Add(*l.heroLevelId, l);
  };
  level("knight", 1);
  level("knight", 2);
  EXPECT_EQ(c.GetMaxHeroLevel("knight"), 3);
  level("knight", 3);
  EXPECT_EQ(c.GetMaxHeroLevel("knight"), 4);
  c.heroLevels.Remove("knight-2");
  // Level 3 is still there, but the gap at 2 now ends the count.
  EXPECT_EQ(c.GetMaxHeroLevel("knight"), 2);

  // Finding nothing is an answer too and must not stick: the spell added next has to be found.
  EXPECT_EQ(c.GetSpellTemplate("fire"), nullptr);
  c.autoAttackSpells.Add("fire", fixtures::FullUnknownSpellTemplate("fire", 1));
  EXPECT_EQ(c.GetSpellTemplate("fire"), c.autoAttackSpells.Find("fire")->get());
  c.spells.Add("fire", fixtures::FullUnknownSpellTemplate("fire", 2));
  // The spells collection comes before autoAttackSpells, so a later entry there has to replace a
  // remembered answer that still exists.
  EXPECT_EQ(c.GetSpellTemplate("fire"), c.spells.Find("fire")->get());
  // A template put in place of another under the same key.
  c.spells.Set("fire", fixtures::FullUnknownSpellTemplate("fire", 3));
  // The key and the number of entries are the same as before, so only tracking the change itself,
  // not the size of the collection, reveals it.
  EXPECT_EQ(c.GetSpellTemplate("fire"), c.spells.Find("fire")->get());

  EXPECT_EQ(c.GetSpellStats("fire", 1), nullptr);
  c.spellLevels.Add("fire-1", fixtures::FullUnknownSpellStats("fire-1"));
  EXPECT_EQ(c.GetSpellStats("fire", 1), c.spellLevels.Find("fire-1")->get());
  EXPECT_EQ(c.GetSpellStats("fire", 2), nullptr);

  EXPECT_EQ(c.HeroById("archer"), nullptr);
  c.npcs.Add("archer", fixtures::Hero("archer", "fire", false));
  // The hero is found among the NPCs first; once heroes has the same id, that collection wins.
  EXPECT_EQ(c.HeroById("archer"), c.npcs.Find("archer"));
  c.heroes.Add("archer", fixtures::Hero("archer", "fire"));
  EXPECT_EQ(c.HeroById("archer"), c.heroes.Find("archer"));

  c.projectiles.Add("arrow", fixtures::Projectile("arrow"));
  EXPECT_EQ(c.ProjectileById("arrow"), c.projectiles.Find("arrow"));
  c.projectiles.Remove("arrow");
  // The remembered pointer would now lead to a removed entry, so a stale answer here would be a
  // dangling pointer and not just a wrong one.
  EXPECT_EQ(c.ProjectileById("arrow"), nullptr);

  EXPECT_EQ(c.GetWorldMapNodeById("n"), nullptr);
  c.worldNodes.Add("n", fixtures::FullWorldNode("n"));
  EXPECT_EQ(c.GetWorldMapNodeById("n"), c.worldNodes.Find("n"));

  // A copy answers from its own collections, and without the promise a
  // removal is seen whatever follows it.
  GameConfig copy = c;
  // The source had already remembered these answers. If the copy took over the pointers, they
  // would lead into the collections of the source.
  EXPECT_EQ(copy.HeroById("archer"), copy.heroes.Find("archer"));
  EXPECT_EQ(copy.GetSpellTemplate("fire"), copy.spells.Find("fire")->get());
  EXPECT_EQ(copy.GetMaxHeroLevel("knight"), 2);
  copy.projectiles.Add("bolt", fixtures::Projectile("bolt"));
  EXPECT_EQ(copy.ProjectileById("bolt"), copy.projectiles.Find("bolt"));
  copy.projectiles.Remove("bolt");
  // Adding dart after removing bolt brings the collection back to its earlier size, so a
  // comparison of sizes alone would miss the removal.
  copy.projectiles.Add("dart", fixtures::Projectile("dart"));
  EXPECT_EQ(copy.ProjectileById("bolt"), nullptr);

  // More ids than are remembered still get their own answers.
  for (int32_t i = 0; i < 100; ++i) {
    const std::string id = "p" + std::to_string(i);
    c.projectiles.Add(id, fixtures::Projectile(id));
  }
  // The second round asks again for ids whose answers may have been pushed out by later ones in
  // the first, so both filling and replacing are covered.
  for (int32_t round = 0; round < 2; ++round) {
    for (int32_t i = 0; i < 100; ++i) {
      const std::string id = "p" + std::to_string(i);
      ASSERT_EQ(c.ProjectileById(id), c.projectiles.Find(id)) << id;
    }
  }
}

}  // namespace
}  // namespace trelk::gameconfig
