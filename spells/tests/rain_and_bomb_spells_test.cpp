// The bomb drop: the drop interval, the bombs' aim that follows the caster
// and what an unusable configuration leaves; and what the rain and the drop
// write and show on their spell screens.
#include "spells/rain_and_bomb_spells.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "items/item_kinds.h"
#include "model/hero.h"
#include "spells/tests/field_numbers.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::BombermanSpellStats;
using gameconfig::spells::BombermanSpellTemplate;
using gameconfig::spells::MissileRainSpellStats;
using gameconfig::spells::MissileRainSpellTemplate;
using model::items::BombermanBombItemTO;
using model::spells::BombermanSpellTO;
using model::spells::MissileRainSpellTO;

// ---------------------------------------------------------------- bomb drop
struct BombBattle : SpellBattle {
  // The item's key, its own id and the spell's bombItemTemplateId are all "bomb"; a drop finds its
  // item through that name. Ticks start at 100, so a lastBombTick of 0 in the tests below means
  // that no interval was used.
  explicit BombBattle(int32_t bombs = 3, int32_t interval = 5) {
    BombermanSpellTemplate t;
    t.durationTicks = 60;
    t.bombItemTemplateId = "bomb";
    t.attackIntervalTicks = interval;
    t.manualAimExtraRange = 3000;
    AddSpell("drop", t);
    BombermanSpellStats s;
    s.bombsAmount = bombs;
    s.damage = 40;
    AddStats("drop", 1, s);
    gameconfig::items::BombermanBombItemTemplate bomb;
    bomb.id = "bomb";
    bomb.explodeDelayTicks = 100;
    Config().items.Set("bomb", bomb);
    progress.tickNum = 100;
  }
  // Other item kinds are skipped. The pointers lead into progress.items, so use them before the
  // battle changes its items again.
  std::vector<const BombermanBombItemTO*> Bombs() const {
    std::vector<const BombermanBombItemTO*> out;
    for (const auto& [id, item] : progress.items) {
      if (const auto* bomb = item.As<BombermanBombItemTO>()) out.push_back(bomb);
    }
    // Sorting by id puts the bombs in the order they were dropped, which the position lists in the
    // tests rely on.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id < b->id; });
    return out;
  }
  std::vector<LongPosition> BombPositions() const {
    std::vector<LongPosition> out;
    for (const BombermanBombItemTO* bomb : Bombs()) out.push_back(*bomb->position);
    return out;
  }
  // Ticks the spells, moving the caster to the next position before each tick.
  void RunMoving(int32_t trelkId, const std::vector<LongPosition>& path) {
    for (const LongPosition& at : path) {
      // The chain is looked up again on each step, and a missing chain or leader is skipped while
      // the spells still tick. The position at index i is the caster's at tick 100 + i.
      if (model::TrelkTO* t = progress.GetTrelk(trelkId); t && t->hero) t->hero->position = at;
      TickSpells();
    }
  }
};

TEST(BombDrop, UnaimedWithoutAnEnemyEachBombFallsUnderTheCasterOfItsDrop) {
  BombBattle b(3, 2);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  const int32_t id = chain.trelkId;
  b.Cast("drop", b.HeroOf(chain));
  std::vector<LongPosition> path;
  // The caster moves 100 per tick and drops at ticks 100, 102 and 104, so the bombs lie at x 0,
  // 200 and 400. The path goes on to 700; a fourth bomb would have fallen at 600, so the amount of
  // 3 is what ends the drop.
  for (int64_t i = 0; i < 8; ++i) path.emplace_back(i * 100, 0);
  b.RunMoving(id, path);
  EXPECT_EQ(b.BombPositions(), (std::vector<LongPosition>{{0, 0}, {200, 0}, {400, 0}}));
  for (const BombermanBombItemTO* bomb : b.Bombs()) {
    EXPECT_EQ(bomb->ownerPlayerId, 1);
    EXPECT_EQ(bomb->damage, 40);
  }
  EXPECT_EQ(b.progress.activeSpells[0].As<BombermanSpellTO>()->bombsDropped, 3);
}

// The first drop fixes an offset of (1000, 500) from the caster, given by the aim or by the enemy
// found. Later bombs add it to the caster's position of that tick: (0, 300) gives (1000, 800) and
// (-200, 300) gives (800, 800). The enemy stands still, so a new aim at it would put all the bombs
// in one place.
TEST(BombDrop, LaterBombsKeepTheOffsetOfTheFirstAimFromTheCaster) {
  struct Case {
    const char* name;
    bool aimed;
  };
  for (const Case& c : {Case{"aimed", true}, Case{"enemy at the first drop", false}}) {
    // An interval of 1 drops a bomb in each of the three ticks, one per position of the path.
    BombBattle b(3, 1);
    b.AddChain(1, LongPosition(0, 0));
    b.AddChain(2, LongPosition(1000, 500));
    const int32_t id = b.progress.trelks[0].trelkId;
    const LongPosition aim(1000, 500);
    b.Cast("drop", b.HeroOf(b.progress.trelks[0]), c.aimed ? &aim : nullptr);
    b.RunMoving(id, {{0, 0}, {0, 300}, {-200, 300}});
    EXPECT_EQ(b.BombPositions(), (std::vector<LongPosition>{{1000, 500}, {1000, 800}, {800, 800}}))
        << c.name;
    const auto facings = b.EventsOf<simulation::ChangeHero3DViewFacingEvent>();
    ASSERT_FALSE(facings.empty()) << c.name;
    EXPECT_EQ(facings[0]->noChangeInTicks, 10);
  }
}

TEST(BombDrop, AChainWithoutItsLeaderOrWithAnotherHeroPlacesNothing) {
  BombBattle b(3, 1);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  const int32_t id = chain.trelkId;
  b.Cast("drop", b.HeroOf(chain));
  // The leader is copied before the reset destroys it, so that it can be put back under another
  // id.
  model::HeroTO hero = *chain.hero;
  chain.hero.reset();
  b.TickSpells();
  // Without a leader the tick leaves the interval unused, so the drop can go on as soon as a
  // leader is back.
  EXPECT_EQ(b.progress.activeSpells[0].As<BombermanSpellTO>()->lastBombTick, 0);
  // Respawned with another hero: the intervals are used, nothing is placed.
  hero.heroId = 777;
  b.progress.GetTrelk(id)->hero = hero;
  b.TickSpells();
  b.TickSpells();
  EXPECT_TRUE(b.Bombs().empty());
  const auto* record = b.progress.activeSpells[0].As<BombermanSpellTO>();
  // Tick 100 had no leader; 101 and 102 had the other hero. Both used their interval, and the
  // second left its tick here.
  EXPECT_EQ(record->lastBombTick, 102);
  // A used interval is not a dropped bomb: the count moves only when a bomb is placed.
  EXPECT_EQ(record->bombsDropped, 0);
}

TEST(BombDrop, WithoutABombTemplateOfTheKindTheTickIsLostAndNoIntervalUsed) {
  // An item of another kind under the right id must act the same as no item at all.
  for (bool wrongKind : {false, true}) {
    BombBattle b(3, 1);
    if (wrongKind) {
      gameconfig::items::HealingItem heal;
      heal.id = "bomb";
      b.Config().items.Set("bomb", heal);
    } else {
      b.Config().items.Remove("bomb");
    }
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    b.Cast("drop", b.HeroOf(chain));
    b.TickSpells();
    b.TickSpells();
    const auto* record = b.progress.activeSpells[0].As<BombermanSpellTO>();
    EXPECT_EQ(record->lastBombTick, 0);
    // The template is checked before the aim is settled, so a lost tick doesn't fix an offset that
    // later bombs would follow.
    EXPECT_FALSE(record->aimPosition);
    EXPECT_TRUE(b.progress.items.empty());
  }
}

// ---------------------------------------------------------------- both
TEST(RainAndBomb, OwnFieldsAreWrittenUnderTheirNumbersOnlyWhenSet) {
  using ::protobuf::MessageWriter;
  MissileRainSpellTemplate rain;
  EXPECT_TRUE(MessageWriter::ToBytes(rain).empty());
  rain.projectileId = "m";
  rain.numberOfMissiles = 1;
  rain.attackIntervalTicks = 1;
  MissileRainSpellStats rainStats;
  rainStats.damage = 1;
  MissileRainSpellTO rainTO;
  EXPECT_TRUE(MessageWriter::ToBytes(rainTO).empty());
  rainTO.numMisslesShot = 1;
  rainTO.lastShotTick = 1;
  // A position of (0, 0) is still a set field. Presence decides whether it is written, not its
  // value, so it must appear among the numbers below.
  rainTO.aimPosition = LongPosition(0, 0);
  BombermanSpellTemplate drop;
  drop.bombItemTemplateId = "b";
  drop.attackIntervalTicks = 1;
  BombermanSpellStats dropStats;
  dropStats.bombsAmount = 1;
  dropStats.damage = 1;
  BombermanSpellTO dropTO;
  dropTO.lastBombTick = 1;
  dropTO.bombsDropped = 1;
  dropTO.aimPosition = LongPosition(0, 0);
  dropTO.lastCasterPosition = LongPosition(0, 0);

  using N = std::vector<uint32_t>;
  // These numbers are the wire format. Bytes already written can be read back only while each
  // field keeps its number, so the gaps, such as 101 in this one, must not be closed up.
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(rain)), (N{100, 102, 103}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(rainStats)), (N{101}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(rainTO)), (N{101, 102, 104}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(drop)), (N{100, 102}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(dropStats)), (N{101, 103}));
  EXPECT_EQ(FieldNumbers(MessageWriter::ToBytes(dropTO)), (N{101, 102, 103, 104}));
}

TEST(RainAndBomb, StatLinesAndDescriptions) {
  SpellBattle b;
  KeyLocalisation loc;
  // In both texts {0} is the count and {1} the damage. The rain takes its count from the template,
  // the drop from the stats of the level.
  loc.texts["rain_SpellDesc"] = "{0} missiles of {1}";
  loc.texts["drop_SpellDesc"] = "{0} bombs of {1}";
  MissileRainSpellTemplate rain;
  rain.numberOfMissiles = 5;
  rain.cooldownTicks = 300;
  b.AddSpell("rain", rain);
  BombermanSpellTemplate drop;
  drop.cooldownTicks = 300;
  b.AddSpell("drop", drop);
  MissileRainSpellStats r1, r2;
  r1.damage = 70;
  r2.damage = 90;
  b.AddStats("rain", 1, r1);
  b.AddStats("rain", 2, r2);
  BombermanSpellStats d1, d2;
  // The bomb count stays at 3 while the damage falls from 40 to 35, which gives both an unchanged
  // value and a negative upgrade.
  d1.bombsAmount = 3;
  d1.damage = 40;
  d2.bombsAmount = 3;
  d2.damage = 35;
  b.AddStats("drop", 1, d1);
  b.AddStats("drop", 2, d2);
  const gameconfig::GameConfig& config = b.Config();
  const auto& rainT = *config.GetSpellTemplate("rain");
  const auto& dropT = *config.GetSpellTemplate("drop");

  EXPECT_EQ(rainT.GetDescription(config, loc, 1), "5 missiles of 70");
  EXPECT_EQ(dropT.GetDescription(config, loc, 1), "3 bombs of 40");
  // There are no stats at level 9, and the result is an empty text, not one with open
  // placeholders.
  EXPECT_EQ(rainT.GetDescription(config, loc, 9), "");

  struct Line {
    std::string name, value;
    std::optional<std::string> upgrade;
  };
  // Flattens a stat to "name=value/upgrade", with "none" where there is no upgrade, so that one
  // comparison covers the order, the values and the upgrades.
  auto lines = [](const std::vector<SpellViewStat>& stats) {
    std::vector<std::string> out;
    for (const SpellViewStat& s : stats) {
      out.push_back(s.name + "=" + s.valueString + "/" + s.upgradeValue.value_or("none"));
    }
    return out;
  };
  // The cooldown of 300 ticks shows as 4.8, which is 0.016 per tick. The damage upgrade is the
  // next level minus this one, 90 - 70 = +20. The stat names have no text in loc, so they appear
  // as their keys in brackets.
  EXPECT_EQ(lines(rainT.GetStats(config, loc, 1)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none", "[Damage_SpellStat]=70/+20",
                                      "[NumMissiles_SpellStat]=5/none"}));
  // Level 2 is the last with stats, so there is no next level to compare with and the damage shows
  // no upgrade.
  EXPECT_EQ(lines(rainT.GetStats(config, loc, 2)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none", "[Damage_SpellStat]=90/none",
                                      "[NumMissiles_SpellStat]=5/none"}));
  // A lower next level gives a signed 35 - 40 = -5. The bomb count also belongs to the level, but
  // 3 to 3 is no change and shows as none.
  EXPECT_EQ(lines(dropT.GetStats(config, loc, 1)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none", "[Damage_SpellStat]=40/-5",
                                      "[BombNumber_SpellStat]=3/none"}));
  // Without stats at the level the lines drawn from them are left out; the cooldown remains
  // because it belongs to the template.
  EXPECT_EQ(lines(dropT.GetStats(config, loc, 7)),
            (std::vector<std::string>{"[Cooldown_SpellStat]=4.8/none"}));
}

}  // namespace
}  // namespace trelk::spells::testing
