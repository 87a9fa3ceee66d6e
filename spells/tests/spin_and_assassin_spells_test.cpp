// The spin attack and the assassin: who in the box is hit, when, and what the
// screens show.
#include "spells/spin_and_assassin_spells.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/protobuf/message.h"
#include "model/hero.h"
#include "model/projectiles.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "spells/roll_spell.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AssassinSpellStats;
using gameconfig::spells::AssassinSpellTemplate;
using gameconfig::spells::SpinAttackSpellStats;
using gameconfig::spells::SpinAttackSpellTemplate;
using simulation::DamageHeroesEvent;

SpinAttackSpellTemplate Spin(int32_t duration, int32_t interval) {
  SpinAttackSpellTemplate t;
  t.durationTicks = duration;
  t.attackIntervalTicks = interval;
  t.affectAreaWidth = 3000;
  t.affectAreaHeight = 2500;
  t.spellAreaViewAsset = "whirl";
  return t;
}

SpinAttackSpellStats SpinStats(int32_t damage, int32_t duration = 0) {
  SpinAttackSpellStats s;
  s.damage = damage;
  s.durationTicks = duration;
  return s;
}

// Player 1 casts from (0, 0); player 2 stands next to it, in the box.
struct Box {
  SpellBattle b;
  int32_t casterTrelk = 0;
  Box() {
    casterTrelk = b.AddChain(1, LongPosition(0, 0), Direction::E).trelkId;
    b.progress.tickNum = 10;
  }
  model::HeroTO& Caster() { return *b.progress.GetTrelk(casterTrelk)->hero; }
  // A chain of the player at the place, its hero in the heroes world.
  model::HeroTO& Add(int32_t player, LongPosition at) {
    model::TrelkTO& t = b.AddChain(player, at, Direction::W);
    const int32_t id = t.trelkId;
    b.heroes->Add<simulation::HeroNGCollidable>(*t.hero, 400);
    return *b.progress.GetTrelk(id)->hero;
  }
  // A tower of the player, in the heroes world.
  void AddTower(int32_t heroId, int32_t player, LongPosition at) {
    model::HeroTO tower;
    tower.heroId = heroId;
    tower.mappedPlayerId = player;
    tower.templateId = "tower";
    tower.hp = 100;
    tower.position = at;
    tower.combinedStats.emplace();
    b.progress.towers.push_back(std::move(tower));
    b.heroes->Add<simulation::TowerNGCollidable>(heroId, at, 500);
  }
  // Damage events by tick, over the given number of ticks.
  std::vector<std::pair<int32_t, int32_t>> Hits(int32_t ticks) {
    std::vector<std::pair<int32_t, int32_t>> hits;
    for (int32_t i = 0; i < ticks; ++i) {
      const size_t before = b.EventsOf<DamageHeroesEvent>().size();
      const int32_t tick = b.progress.tickNum;
      b.TickSpells();
      const auto all = b.EventsOf<DamageHeroesEvent>();
      for (size_t k = before; k < all.size(); ++k) hits.emplace_back(tick, all[k]->heroId);
    }
    return hits;
  }
};

TEST(SpinAttack, HitsOnTheCastTickThenOncePerIntervalAndItsLineCountsTheSpins) {
  struct Case {
    const char* name;
    int32_t duration;
    int32_t interval;
    std::vector<int32_t> hitTicks;
    int32_t spinsShown;
  };
  for (const Case& c : {
           Case{"10 ticks, every 4", 10, 4, {10, 14, 18}, 3},
           Case{"11 ticks, every 4: the line counts one more", 11, 4, {10, 14, 18}, 4},
           Case{"no interval: every active tick", 3, 0, {10, 11, 12, 13}, 1},
       }) {
    Box x;
    x.b.AddSpell("spin", Spin(c.duration, c.interval));
    x.b.AddStats("spin", 1, SpinStats(9));
    model::HeroTO& enemy = x.Add(2, LongPosition(1000, 0));
    const int32_t enemyId = enemy.heroId;
    x.b.Cast("spin", x.Caster());
    std::vector<int32_t> ticks;
    for (const auto& [tick, hero] : x.Hits(c.duration + 3)) {
      EXPECT_EQ(hero, enemyId) << c.name;
      ticks.push_back(tick);
    }
    EXPECT_EQ(ticks, c.hitTicks) << c.name;
    EXPECT_TRUE(x.b.progress.activeSpells.empty()) << c.name;

    KeyLocalisation loc;
    const auto lines = x.b.Config().GetSpellTemplate("spin")->GetStats(x.b.Config(), loc, 1);
    ASSERT_EQ(lines.size(), 4u) << c.name;
    EXPECT_EQ(lines[3].name, "[NumSpinAttacks_SpellStat]") << c.name;
    EXPECT_EQ(lines[3].valueString, std::to_string(c.spinsShown)) << c.name;
  }
}

TEST(SpinAttack, TakesTheBulletsWhileSpinningAndShowsItsArea) {
  Box x;
  x.b.AddSpell("spin", Spin(10, 4));
  x.b.AddStats("spin", 1, SpinStats(9));
  x.Caster().numAvailableBullets = 2;
  x.b.Cast("spin", x.Caster());
  x.b.TickSpells();
  EXPECT_EQ(x.Caster().numAvailableBullets, 0);
  EXPECT_EQ(x.Caster().actionAvailabeTick, 21) << "the tick the frame ends it";
  ASSERT_EQ(x.b.EventsOf<simulation::AddSpellViewToHero>().size(), 1u);
  const auto* view = x.b.EventsOf<simulation::AddSpellViewToHero>()[0];
  EXPECT_EQ(view->viewName, "whirl");
  EXPECT_EQ(view->spellTemplateId, "spin");
  EXPECT_EQ(view->heroId, x.Caster().heroId);
  EXPECT_EQ(view->width, 3);
  EXPECT_EQ(view->height, 2);
  EXPECT_EQ(view->direction, Direction::N);
  for (int i = 0; i < 11; ++i) x.b.TickSpells();
  EXPECT_TRUE(x.b.progress.activeSpells.empty());
  EXPECT_EQ(x.Caster().numAvailableBullets, 3);
  ASSERT_EQ(x.b.EventsOf<simulation::RemoveSpellViewFromHero>().size(), 1u);
  EXPECT_EQ(x.b.EventsOf<simulation::RemoveSpellViewFromHero>()[0]->heroId, x.Caster().heroId);
}

TEST(SpinAttack, SparesItsOwnSideAndHitsEnemyTowers) {
  Box x;
  x.b.AddPlayer(3, 1, {"healer"});
  x.b.AddSpell("spin", Spin(2, 10));
  x.b.AddStats("spin", 1, SpinStats(9));
  x.b.heroes->Add<simulation::HeroNGCollidable>(x.Caster(), 400);
  const int32_t allyId = x.Add(3, LongPosition(-1000, 0)).heroId;
  const int32_t enemyId = x.Add(2, LongPosition(1000, 0)).heroId;
  x.AddTower(500, 2, LongPosition(0, 1000));
  x.AddTower(501, 1, LongPosition(0, -1000));
  x.b.Cast("spin", x.Caster());
  std::vector<int32_t> hit;
  for (const auto& [tick, hero] : x.Hits(1)) hit.push_back(hero);
  std::sort(hit.begin(), hit.end());
  EXPECT_EQ(hit, (std::vector<int32_t>{enemyId, 500}));
  (void)allyId;
}

TEST(SpinAndRoll, AnIndestructibleObstacleSurvivesTheSpinButNotTheRoll) {
  struct Case {
    const char* name;
    bool roll;
    bool destroyable;
    bool destroyed;
  };
  for (const Case& c : {
           Case{"spin, destroyable", false, true, true},
           Case{"spin, indestructible", false, false, false},
           Case{"roll, indestructible", true, false, true},
       }) {
    Box x;
    if (c.roll) {
      gameconfig::spells::RollAndBounceSpellTemplate t;
      t.durationTicks = 10;
      t.maxBounces = 3;
      x.b.AddSpell("s", t);
      x.b.AddStats("s", 1, gameconfig::spells::RollAndBounceSpellStats());
    } else {
      x.b.AddSpell("s", Spin(10, 4));
      x.b.AddStats("s", 1, SpinStats(9));
    }
    model::ObstacleTO obstacle;
    obstacle.id = 3;
    obstacle.templateId = c.destroyable ? "crate" : "rock";
    obstacle.position = LongPosition(500, 0);
    obstacle.isDestroyable = c.destroyable;
    x.b.progress.destructableObstacles.push_back(obstacle);
    x.b.attackBlocking->Add<simulation::DestructibleObstacleNGCollidable>(3, LongPosition(500, 0),
                                                                          475);
    x.b.Cast("s", x.Caster());
    x.b.TickSpells();
    x.b.TickSpells();
    EXPECT_EQ(x.b.progress.destructableObstacles[0].isDestroyed, c.destroyed) << c.name;
    EXPECT_EQ(x.b.attackBlocking->Count(), c.destroyed ? 0 : 1) << c.name;
    EXPECT_EQ(x.b.EventsOf<simulation::DestroyObstacleEvent>().size(), c.destroyed ? 1u : 0u)
        << c.name;
  }
}

TEST(SpinAttack, TheDurationLineShowsWholeSeconds) {
  struct Case {
    int32_t levelTicks;
    int32_t nextLevelTicks;
    const char* shown;
    std::optional<std::string> upgrade;
  };
  for (const Case& c : {
           Case{59, 59, "0s", std::nullopt},   // 60 x 16 = 960 ms
           Case{62, 124, "1s", "+1.0"},        // 1008 ms, then 2000 ms
           Case{0, 0, "0s", std::nullopt},     // the template's 10 ticks
       }) {
    SpellBattle b;
    b.AddSpell("spin", Spin(10, 4));
    b.AddStats("spin", 1, SpinStats(9, c.levelTicks));
    b.AddStats("spin", 2, SpinStats(12, c.nextLevelTicks));
    KeyLocalisation loc;
    const auto lines = b.Config().GetSpellTemplate("spin")->GetStats(b.Config(), loc, 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, "[Cooldown_SpellStat]");
    EXPECT_EQ(lines[1].name, "[DamageToTime_SpellStat]");
    EXPECT_EQ(lines[1].upgradeValue, "+3");
    EXPECT_EQ(lines[2].name, "[SpellDuration_SpellStat]");
    EXPECT_EQ(lines[2].valueString, c.shown) << c.levelTicks;
    EXPECT_EQ(lines[2].upgradeValue, c.upgrade) << c.levelTicks;
    EXPECT_FALSE(lines[3].upgradeValue);
    EXPECT_EQ(b.Config().GetSpellTemplate("spin")->GetStats(b.Config(), loc, 5).size(), 1u)
        << "a level without stats shows the cooldown alone";
  }
}

TEST(SpinAttack, WithoutStatsTheCasterKeepsItsBullets) {
  Box x;
  x.b.AddSpell("spin", Spin(4, 1));
  x.Add(2, LongPosition(1000, 0));
  x.Caster().numAvailableBullets = 2;
  x.b.Cast("spin", x.Caster());
  EXPECT_TRUE(x.Hits(7).empty());
  EXPECT_TRUE(x.b.progress.activeSpells.empty());
  EXPECT_EQ(x.Caster().numAvailableBullets, 2) << "none taken, none given back";
  EXPECT_TRUE(x.b.EventsOf<simulation::AddSpellViewToHero>().empty());
  EXPECT_TRUE(x.b.EventsOf<simulation::RemoveSpellViewFromHero>().empty());
}

TEST(SpinAndAssassin, TheMessagesKeepTheirFieldsThroughTheirBytes) {
  SpinAttackSpellTemplate spin = Spin(10, 4);
  SpinAttackSpellStats spinStats = SpinStats(9, 3);
  model::spells::SpinAttackSpellTO spinRecord;
  spinRecord.nextAttackTick = 77;
  AssassinSpellTemplate assassin;
  assassin.projectileId = "knife";
  AssassinSpellStats assassinStats;
  assassinStats.damage = 5;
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
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(model::spells::AssassinSpellTO()).empty());
  // One own field each: its tag is the number x 8 plus the wire type.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(spinRecord)[0], (100 << 3) % 128 + 128);
  AssassinSpellTemplate onlyId;
  onlyId.projectileId = "k";
  const auto bytes = protobuf::MessageWriter::ToBytes(onlyId);
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], ((101 << 3) | 2) % 128 + 128);
}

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
      t.durationTicks = 10;
      t.projectileId = "knife";
      x.b.AddSpell("s", t);
      x.b.AddStats("s", 1, AssassinSpellStats());
      x.b.AddProjectile("knife");
    }
    x.b.Cast("s", x.Caster());
    x.b.TickSpells();
    model::TrelkTO& chain = *x.b.progress.GetTrelk(x.casterTrelk);
    chain.hero.reset();
    x.b.factory.spellService->EndKilledTrelkSpells(x.b.Context(), chain);
    EXPECT_EQ(x.b.progress.activeSpells.size(), c.activeAfter) << c.name;
    for (int i = 0; i < 3; ++i) x.b.TickSpells();  // the assassin idles without its caster
    EXPECT_TRUE(x.b.EventsOf<simulation::RemoveSpellViewFromHero>().empty()) << c.name;
  }
}

// ---------------------------------------------------------------- assassin
struct Assassin : Box {
  explicit Assassin(int32_t projectileSpeed = 100) {
    AssassinSpellTemplate t;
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
    x.b.AddPlayer(3, 1, {"healer"});
    x.b.heroes->Add<simulation::HeroNGCollidable>(x.Caster(), 400);
    const int32_t players[] = {2, 3, 2};
    const LongPosition places[] = {{1000, 0}, {0, 1000}, {-1000, 0}};
    std::vector<int32_t> ids;
    for (size_t i = 0; i < 3; ++i) {
      model::HeroTO& h = x.Add(players[i], places[i]);
      h.hp = c.hps[i];
      ids.push_back(h.heroId);
    }
    x.AddTower(500, 2, LongPosition(0, -1000));
    x.b.progress.towers.back().hp = 1;
    x.b.Cast("assassin", x.Caster());
    for (int i = 0; i < 5; ++i) x.b.TickSpells();
    const auto shots = x.b.EventsOf<simulation::ShootAccurateSpellProjectileEvent>();
    ASSERT_EQ(shots.size(), c.hitIndex.size()) << c.name;
    for (size_t k = 0; k < shots.size(); ++k) {
      EXPECT_EQ(shots[k]->defenderId, ids[static_cast<size_t>(c.hitIndex[k])])
          << c.name << " tick " << k;
      EXPECT_EQ(shots[k]->attackerId, x.Caster().heroId);
      EXPECT_EQ(shots[k]->damage, 25);
      EXPECT_EQ(shots[k]->projectileTemplateId, "knife");
    }
  }
}

TEST(AssassinSpell, TheFlightShowsTheTimeOfTheProjectileAndTheDamageIsDealtAtOnce) {
  struct Case {
    int32_t speed;
    int32_t flightMs;
  };
  // The approximate distance of (3000, 0) is 2950: 29 ticks at speed 100.
  for (const Case& c : {Case{100, 29 * 16}, Case{0, 0}}) {
    Assassin x(c.speed);
    model::HeroTO& enemy = x.Add(2, LongPosition(3000, 0));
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
