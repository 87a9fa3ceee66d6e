// The assassin: whom it hits, when the hit is shown and dealt, and what its
// screen shows; and what the spin and the assassin write and do without a
// caster.
#include "spells/spin_and_assassin_spells.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/protobuf/message.h"
#include "model/hero.h"
#include "model/projectiles.h"
#include "model/trelk.h"
#include "spells/tests/spell_test_support.h"
#include "spells/tests/spin_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AssassinSpellStats;
using gameconfig::spells::AssassinSpellTemplate;
using gameconfig::spells::SpinAttackSpellStats;
using gameconfig::spells::SpinAttackSpellTemplate;
using simulation::DamageHeroesEvent;

// Each message is written, read into a fresh object and compared. A field that is missing on
// either side, or read under another number, shows up as a difference.
TEST(SpinAndAssassin, TheMessagesKeepTheirFieldsThroughTheirBytes) {
  SpinAttackSpellTemplate spin = Spin(10, 4);
  SpinAttackSpellStats spinStats = SpinStats(9, 3);
  model::spells::SpinAttackSpellTO spinRecord;
  spinRecord.nextAttackTick = 77;
  AssassinSpellTemplate assassin;
  assassin.projectileId = "knife";
  AssassinSpellStats assassinStats;
  assassinStats.damage = 5;
  // Works for each message kind: the argument's type without const and reference gives the empty
  // object to read into, and the first differing field is named when the comparison fails.
  auto roundTrip = [](const auto& m) {
    std::decay_t<decltype(m)> back;
    protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(m));
    EXPECT_EQ(back, m) << protobuf::FirstDifference(back, m).value_or("");
  };
  roundTrip(spin);
  roundTrip(spinStats);
  roundTrip(spinRecord);
  roundTrip(assassin);
  roundTrip(assassinStats);
  // A default assassin record adds no field of its own and no base field, so nothing is written.
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(model::spells::AssassinSpellTO()).empty());
  // One own field each: its tag is the number x 8 plus the wire type.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(spinRecord)[0], (100 << 3) % 128 + 128);
  AssassinSpellTemplate onlyId;
  onlyId.projectileId = "k";
  const auto bytes = protobuf::MessageWriter::ToBytes(onlyId);
  // Two bytes of tag, one of length and one for the letter.
  ASSERT_EQ(bytes.size(), 4u);
  // 101 x 8 + 2 = 810, where 2 is the wire type of strings. 810 % 128 = 42, and the continuation
  // bit makes it 170.
  EXPECT_EQ(bytes[0], ((101 << 3) | 2) % 128 + 128);
}

// Both spells go through the same steps, and just the number still listed afterwards differs: the
// spin is taken off the list when its chain is killed, the assassin stays until it runs out.
TEST(SpinAndAssassin, AKilledCasterDropsTheSpinSilentlyAndKeepsTheAssassin) {
  struct Case {
    const char* name;
    bool spin;
    size_t activeAfter;
  };
  for (const Case& c : {Case{"spin", true, 0}, Case{"assassin", false, 1}}) {
    Box x;
    if (c.spin) {
      x.b.AddSpell("s", Spin(10, 4));
      x.b.AddStats("s", 1, SpinStats(9));
    } else {
      AssassinSpellTemplate t;
      // Long enough for the assassin to be still active through all the ticks below.
      t.durationTicks = 10;
      t.projectileId = "knife";
      x.b.AddSpell("s", t);
      x.b.AddStats("s", 1, AssassinSpellStats());
      x.b.AddProjectile("knife");
    }
    x.b.Cast("s", x.Caster());
    x.b.TickSpells();
    // The chain is looked up by its id in the state, and removing its hero is what makes it a
    // killed one here.
    model::TrelkTO& chain = *x.b.progress.GetTrelk(x.casterTrelk);
    chain.hero.reset();
    // Called by hand after the hero is gone, since this is the step that decides which of the
    // chain's spells are dropped.
    x.b.factory.spellService->EndKilledTrelkSpells(x.b.Context(), chain);
    EXPECT_EQ(x.b.progress.activeSpells.size(), c.activeAfter) << c.name;
    for (int i = 0; i < 3; ++i) x.b.TickSpells();  // the assassin idles without its caster
    // Neither case sends a removal of a view. The spin's removal is silent, and the assassin is
    // still running.
    EXPECT_TRUE(x.b.EventsOf<simulation::RemoveSpellViewFromHero>().empty()) << c.name;
  }
}

// ---------------------------------------------------------------- assassin
struct Assassin : Box {
  // The projectile speed is a parameter because the flight time shown depends on it.
  explicit Assassin(int32_t projectileSpeed = 100) {
    AssassinSpellTemplate t;
    // A duration of 3 gives four hits, one on the cast tick and one on each of the three ticks
    // after it.
    t.durationTicks = 3;
    t.projectileId = "knife";
    t.affectAreaWidth = 6000;
    t.affectAreaHeight = 6000;
    b.AddSpell("assassin", t);
    AssassinSpellStats s;
    s.damage = 25;
    b.AddStats("assassin", 1, s);
    b.AddProjectile("knife", projectileSpeed);
  }
};

// The target is the hero with the lowest health that does not belong to the caster's player. Team
// membership does not protect a hero, as the ally case shows.
TEST(AssassinSpell, HitsTheWeakestHeroOfAnotherPlayerOnEveryTick) {
  struct Case {
    const char* name;
    std::vector<int32_t> hps;       // of players 2, 3 (ally), 2, in the order added
    std::vector<int32_t> hitIndex;  // per tick
  };
  for (const Case& c : {
           Case{"the weakest", {500, 900, 300}, {2, 2, 2, 2}},
           Case{"an ally of another player", {500, 200, 900}, {1, 1, 1, 1}},
           Case{"equals: the first found stays", {300, 300, 300}, {0, 0, 0, 0}},
       }) {
    Assassin x;
    // Player 3 shares team 1 with the caster, which makes its hero the ally in the second place.
    x.b.AddPlayer(3, 1, {"healer"});
    // The caster is put into the index too, yet the expected targets come from the three other
    // heroes only.
    x.b.heroes->Add<simulation::HeroNGCollidable>(x.Caster(), 400);
    const int32_t players[] = {2, 3, 2};
    const LongPosition places[] = {{1000, 0}, {0, 1000}, {-1000, 0}};
    std::vector<int32_t> ids;
    for (size_t i = 0; i < 3; ++i) {
      model::HeroTO& h = x.Add(players[i], places[i]);
      h.hp = c.hps[i];
      // Ids are kept in the order added, so that hitIndex can name a hero by its place.
      ids.push_back(h.heroId);
    }
    x.AddTower(500, 2, LongPosition(0, -1000));
    // With 1 health the tower is weaker than any hero, so choosing it would show at once. Only
    // heroes are targets.
    x.b.progress.towers.back().hp = 1;
    x.b.Cast("assassin", x.Caster());
    // Five ticks run but four shots are expected, so the last tick also checks that the spell has
    // stopped.
    for (int i = 0; i < 5; ++i) x.b.TickSpells();
    const auto shots = x.b.EventsOf<simulation::ShootAccurateSpellProjectileEvent>();
    ASSERT_EQ(shots.size(), c.hitIndex.size()) << c.name;
    for (size_t k = 0; k < shots.size(); ++k) {
      // In the case of equals only the first tick decides a tie. After it the first hero is at 275
      // and is the weakest outright.
      EXPECT_EQ(shots[k]->defenderId, ids[static_cast<size_t>(c.hitIndex[k])])
          << c.name << " tick " << k;
      EXPECT_EQ(shots[k]->attackerId, x.Caster().heroId);
      EXPECT_EQ(shots[k]->damage, 25);
      EXPECT_EQ(shots[k]->projectileTemplateId, "knife");
    }
  }
}

// The projectile is for show: the health drops in the tick that sends the shot, however long the
// flight shown takes.
TEST(AssassinSpell, TheFlightShowsTheTimeOfTheProjectileAndTheDamageIsDealtAtOnce) {
  struct Case {
    int32_t speed;
    int32_t flightMs;
  };
  // The approximate distance of (3000, 0) is 2950: 29 ticks at speed 100.
  for (const Case& c : {Case{100, 29 * 16}, Case{0, 0}}) {
    // At speed 100 the flight is 2950 / 100 = 29 whole ticks, or 464 ms. Speed 0 has to give a
    // time of 0 instead of a division by zero.
    Assassin x(c.speed);
    model::HeroTO& enemy = x.Add(2, LongPosition(3000, 0));
    // The health is copied before the cast, because the hero itself is changed by the hit.
    const int32_t hp = enemy.hp;
    x.b.Cast("assassin", x.Caster());
    x.b.TickSpells();
    EXPECT_EQ(x.b.progress.trelks[1].hero->hp, hp - 25) << c.speed;
    EXPECT_EQ(x.b.progress.trelks[1].hero->lastAttackedFromMappedPlayerId, 1);
    const auto shots = x.b.EventsOf<simulation::ShootAccurateSpellProjectileEvent>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->timeToLiveMs, c.flightMs) << c.speed;
  }
}

// Target, stats and caster are all in place, so the unknown projectile id alone stops both the
// damage and the shot.
TEST(AssassinSpell, WithoutItsProjectileNothingIsHit) {
  Assassin x;
  x.b.Config().spells.Find("assassin")->As<AssassinSpellTemplate>()->projectileId = "missing";
  model::HeroTO& enemy = x.Add(2, LongPosition(1000, 0));
  const int32_t hp = enemy.hp;
  x.b.Cast("assassin", x.Caster());
  for (int i = 0; i < 5; ++i) x.b.TickSpells();
  EXPECT_EQ(x.b.progress.trelks[1].hero->hp, hp);
  EXPECT_TRUE(x.b.EventsOf<simulation::ShootAccurateSpellProjectileEvent>().empty());
}

// The template's duration is set but gets no line, unlike on other spells' screens, and at a level
// without stats the list is empty.
TEST(AssassinSpell, ShowsOnlyItsDamage) {
  Assassin x;
  KeyLocalisation loc;
  const auto* spell = x.b.Config().GetSpellTemplate("assassin");
  const auto lines = spell->GetStats(x.b.Config(), loc, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "[Damage_SpellStat]");
  EXPECT_EQ(lines[0].valueString, "25");
  EXPECT_TRUE(spell->GetStats(x.b.Config(), loc, 2).empty());
}

}  // namespace
}  // namespace trelk::spells::testing
