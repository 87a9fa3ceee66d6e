// The missile rain: the landing pattern, the flight, the shot interval and
// what an unusable configuration leaves; and that a pooled rain or bomb drop
// record is what a new cast makes.
#include "spells/rain_and_bomb_spells.h"

#include <gtest/gtest.h>

#include "items/item_kinds.h"
#include "model/hero.h"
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

// ---------------------------------------------------------------- missile rain
// Area 2000 x 1000 and a missile radius of 800: the pattern offset is 600.
struct RainBattle : SpellBattle {
  // By default the six missiles come on consecutive ticks, and the duration of 60 gives each a
  // flight of 10. Two projectile templates are needed: the missile that is seen flying and
  // "projectileTarget", the marker that lies where it lands. The missile is filled in before the
  // second AddProjectile, so its reference is not used after the store has grown.
  explicit RainBattle(int32_t missiles = 6, int32_t interval = 0, int32_t duration = 60) {
    MissileRainSpellTemplate t;
    t.durationTicks = duration;
    t.projectileId = "missile";
    t.numberOfMissiles = missiles;
    t.attackIntervalTicks = interval;
    t.affectAreaWidth = 2000;
    t.affectAreaHeight = 1000;
    t.manualAimExtraRange = 3000;
    t.showProjectileAfterTicks = 4;
    t.spellVFX = "rain-vfx";
    AddSpell("rain", t);
    MissileRainSpellStats s;
    s.damage = 70;
    AddStats("rain", 1, s);
    gameconfig::ProjectileTemplate& missile = AddProjectile("missile");
    missile.damageRadius = 800;
    missile.projectileType = gameconfig::ProjectileType::AREA;
    missile.canDestroyObstacle = true;
    AddProjectile("projectileTarget", 0, 0);
    progress.tickNum = 100;
  }
  // Positions in the order the markers were added, which is the order of the shots. Each
  // projectile must have a position, as it is dereferenced unchecked.
  std::vector<LongPosition> Landings() const {
    std::vector<LongPosition> out;
    for (const model::ProjectileTO& p : progress.projectiles) out.push_back(*p.position);
    return out;
  }
};

TEST(MissileRain, AnAimedCastLandsOnTheAimThenNorthWestSouthEastThenTheAimAgain) {
  RainBattle b;
  model::TrelkTO& chain = b.AddChain(1, LongPosition(5000, 5000), Direction::E);
  const LongPosition aim(0, 0);
  b.Cast("rain", b.HeroOf(chain), &aim);
  // Two ticks more than there are missiles, to show that no seventh is shot.
  for (int i = 0; i < 8; ++i) b.TickSpells();

  EXPECT_EQ(b.Landings(),
            (std::vector<LongPosition>{{0, 0}, {0, 600}, {-600, 0}, {0, -600}, {600, 0}, {0, 0}}));
  for (const model::ProjectileTO& p : b.progress.projectiles) {
    // What the marker takes from the missile's template and the stats.
    EXPECT_EQ(p.templateId, "projectileTarget");
    EXPECT_EQ(p.projectileType, gameconfig::ProjectileType::AREA);
    EXPECT_EQ(p.damageRadius, 800);
    EXPECT_TRUE(p.affectsDestructableObstacles);
    EXPECT_EQ(p.damage, 70);
    EXPECT_EQ(p.mappedPlayerId, 1);
  }
  // The flight is announced apart from the marker and names the missile's template.
  const auto flights = b.EventsOf<simulation::ShootDestinationProjectileEvent>();
  ASSERT_EQ(flights.size(), 6u);
  EXPECT_EQ(flights[1]->destination, LongPosition(0, 600));
  EXPECT_EQ(flights[1]->projectileTemplateId, "missile");
  EXPECT_EQ(b.EventsOf<simulation::ShootProjectileEvent>().size(), 6u);
  const auto vfx = b.EventsOf<simulation::VFXPlayEvent>();
  ASSERT_EQ(vfx.size(), 6u);
  EXPECT_EQ(vfx[0]->effectName, "rain-vfx");
  // The effect plays at the caster, not at the aim, and once for each shot.
  EXPECT_EQ(vfx[0]->position, LongPosition(5000, 5000));
  EXPECT_EQ(vfx[0]->followHeroId, b.HeroOf(chain).heroId);
  EXPECT_TRUE(vfx[0]->rotateWithTarget && vfx[0]->playOnWeapon);
}

TEST(MissileRain, TheFlightIsTheTemplateDurationSharedByTheMissiles) {
  RainBattle b(5, 0, 60);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  const LongPosition aim(2000, 0);
  b.Cast("rain", b.HeroOf(chain), &aim);
  b.TickSpells();
  const auto flights = b.EventsOf<simulation::ShootDestinationProjectileEvent>();
  ASSERT_EQ(flights.size(), 1u);
  // 60 ticks shared by 5 missiles give 12.
  EXPECT_EQ(flights[0]->shootDurationTicks, 12);
  ASSERT_EQ(b.progress.projectiles.size(), 1u);
  // The marker outlasts the flight by showProjectileAfterTicks, which is 4 here.
  EXPECT_EQ(b.progress.projectiles[0].ticks, 12 + 4);
}

TEST(MissileRain, ShotsComeOneIntervalApartUntilTheCountIsReached) {
  struct Case {
    int32_t missiles, interval;
    std::vector<int32_t> shotTicks;
  };
  // Interval 0 shoots on every tick and interval 4 on 100, 104 and 108. An interval of 200 against
  // a duration of 60 yields no shot, not even the first.
  for (const Case& c : {Case{3, 0, {100, 101, 102}}, Case{3, 4, {100, 104, 108}}, Case{0, 0, {}},
                        Case{2, 200, {}}}) {
    RainBattle b(c.missiles, c.interval);
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    const LongPosition aim(0, 0);
    b.Cast("rain", b.HeroOf(chain), &aim);
    std::vector<int32_t> ticks;
    // Twenty ticks run well past the last expected shot at 108, yet stay inside the duration of
    // 60, so the record must still be active afterwards.
    for (int i = 0; i < 20; ++i) {
      const size_t before = b.progress.projectiles.size();
      const int32_t tick = b.progress.tickNum;
      b.TickSpells();
      // A shot shows as growth of the projectile list, so the tick is noted once however many were
      // added.
      if (b.progress.projectiles.size() > before) ticks.push_back(tick);
    }
    EXPECT_EQ(ticks, c.shotTicks) << c.missiles << " missiles, interval " << c.interval;
    // The record lives its duration whether or not it shot.
    EXPECT_EQ(b.progress.activeSpells.size(), 1u);
  }
}

TEST(MissileRain, AnUnaimedCastCentresThePatternOnTheEnemyFoundAtTheFirstShot) {
  RainBattle b(3, 0);
  b.AddChain(1, LongPosition(0, 0));
  // The id is kept instead of the chain, and the enemy is fetched again by it when it has to move.
  const int32_t enemyId = b.AddChain(2, LongPosition(2000, 1000)).trelkId;
  b.Cast("rain", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  // The enemy runs; the pattern stays where it was found.
  b.progress.GetTrelk(enemyId)->hero->position = LongPosition(-2500, -2500);
  b.TickSpells();
  b.TickSpells();
  // All three landings are built on (2000, 1000), where the enemy stood at the first shot: the
  // centre, then 600 north, then 600 west. Following the enemy would have moved the last two to
  // around (-2500, -2500).
  EXPECT_EQ(b.Landings(), (std::vector<LongPosition>{{2000, 1000}, {2000, 1600}, {1400, 1000}}));
}

TEST(MissileRain, AnUnaimedCastWithoutAnEnemyLandsAheadOfTheCaster) {
  RainBattle b(1, 0);
  model::TrelkTO& caster = b.AddChain(1, LongPosition(1000, 1000), Direction::N);
  b.Cast("rain", b.HeroOf(caster));
  b.TickSpells();
  // With nobody to aim at, the landing is 3000 straight ahead of the caster: facing north from
  // (1000, 1000) gives (1000, 4000). The point is then stored as the record's aim.
  EXPECT_EQ(b.Landings(), (std::vector<LongPosition>{{1000, 4000}}));
  EXPECT_EQ(b.progress.activeSpells[0].As<MissileRainSpellTO>()->aimPosition,
            LongPosition(1000, 4000));
}

TEST(MissileRain, AShotWithNowhereToLandIsSpentUnseen) {
  // No aim, no enemy, and the caster's player has no chain of its own (only
  // a mirror): there is no destination.
  RainBattle b(3, 0);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  // Marking the only chain as a mirror leaves the player without a chain of its own, which rules
  // out the landing ahead of the caster as well.
  chain.isMirror = true;
  b.Cast("rain", b.HeroOf(chain));
  b.TickSpells();
  EXPECT_TRUE(b.progress.projectiles.empty());
  EXPECT_TRUE(b.EventsOf<simulation::ShootDestinationProjectileEvent>().empty());
  EXPECT_TRUE(b.EventsOf<simulation::VFXPlayEvent>().empty());
  const auto* record = b.progress.activeSpells[0].As<MissileRainSpellTO>();
  // The shot counts although nothing was launched: the count and the last shot tick move on, while
  // the aim stays unset.
  EXPECT_EQ(record->numMisslesShot, 1);
  EXPECT_EQ(record->lastShotTick, 100);
  EXPECT_FALSE(record->aimPosition);
}

TEST(MissileRain, UnusableConfigurationLosesTheTickAndChangesNothing) {
  struct Case {
    const char* name;
    // Applied after the cast, so the cast works with a good configuration and only the tick meets
    // the broken one.
    std::function<void(RainBattle&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no marker template",
       [](RainBattle& b) { b.Config().projectiles.Remove("projectileTarget"); }},
      {"no missile template", [](RainBattle& b) { b.Config().projectiles.Remove("missile"); }},
      {"stats of another kind",
       [](RainBattle& b) { b.AddStats("rain", 1, BombermanSpellStats()); }},
  };
  for (const Case& c : cases) {
    RainBattle b;
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
    const LongPosition aim(0, 0);
    b.Cast("rain", b.HeroOf(chain), &aim);
    c.spoil(b);
    // A full copy of the record, so that a change to any compared field is caught. Unlike a shot
    // with nowhere to land, this tick must not use up a missile or move the last shot tick.
    const MissileRainSpellTO before = *b.progress.activeSpells[0].As<MissileRainSpellTO>();
    b.TickSpells();
    MissileRainSpellTO after = *b.progress.activeSpells[0].As<MissileRainSpellTO>();
    // The countdown runs even on a lost tick, so it is levelled before the records are compared.
    after.remainingTicks = before.remainingTicks;  // the frame's countdown
    EXPECT_EQ(after, before) << c.name << ": "
                             << protobuf::FirstDifference(after, before).value_or("");
    EXPECT_TRUE(b.progress.projectiles.empty()) << c.name;
    EXPECT_TRUE(b.EventsOf<simulation::ShootDestinationProjectileEvent>().empty()) << c.name;
  }
}

TEST(MissileRain, ACasterThatDiedShootsNoMore) {
  RainBattle b(5, 0);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
  const LongPosition aim(0, 0);
  b.Cast("rain", b.HeroOf(chain), &aim);
  b.TickSpells();
  chain.hero.reset();
  b.TickSpells();
  b.TickSpells();
  // The missile launched before the death stays, and the four still to come are not shot. The
  // record itself stays active, unlike the lightning, which ends when its caster is gone.
  EXPECT_EQ(b.progress.projectiles.size(), 1u);
  EXPECT_EQ(b.progress.activeSpells.size(), 1u);
}

// ---------------------------------------------------------------- both
TEST(RainAndBomb, AReusedRecordIsTheRecordANewCastMakes) {
  for (const char* spell : {"rain", "drop"}) {
    for (bool aimed : {false, true}) {
      // Casts, lets the spell run out and casts again. With keepPool the second cast can reuse the
      // first record; without it the repository is replaced by an empty one and a new record has
      // to be made. The rest of both runs is identical, so ids and ticks match and a difference
      // can only come from the reuse.
      auto run = [&](bool keepPool) {
        RainBattle b(2, 0, 3);
        BombermanSpellTemplate t;
        t.durationTicks = 3;
        t.bombItemTemplateId = "bomb";
        b.AddSpell("drop", t);
        BombermanSpellStats s;
        s.bombsAmount = 2;
        b.AddStats("drop", 1, s);
        gameconfig::items::BombermanBombItemTemplate bomb;
        bomb.id = "bomb";
        b.Config().items.Set("bomb", bomb);
        model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0));
        const int32_t id = chain.trelkId;
        // The first cast is aimed in every run, so an aim left in the pooled record shows up when
        // the second cast is unaimed.
        const LongPosition aim(3000, 0);
        b.Cast(spell, b.HeroOf(chain), &aim);
        // A duration of 3 ends on the fifth tick, so six are enough to send the record back.
        for (int i = 0; i < 6; ++i) b.TickSpells();
        if (!keepPool) *b.factory.spellRepository = simulation::SpellRepository();
        // The caster is fetched again by id, as the reference from AddChain dates from before the
        // ticks.
        b.Cast(spell, *b.progress.GetTrelk(id)->hero, aimed ? &aim : nullptr);
        return b.progress.activeSpells;
      };
      const auto reused = run(true);
      const auto created = run(false);
      ASSERT_EQ(reused.size(), 1u);
      ASSERT_EQ(created.size(), 1u);
      // Compares the text and not the pointers. The active list can hold either kind of spell, so
      // the comparison has to be given the concrete type to cover the fields that type adds.
      if (std::string(spell) == "rain") {
        ExpectSameRecord<MissileRainSpellTO>(reused, created, spell, aimed);
      } else {
        ExpectSameRecord<BombermanSpellTO>(reused, created, spell, aimed);
      }
    }
  }
}

}  // namespace
}  // namespace trelk::spells::testing
