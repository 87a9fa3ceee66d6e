// The automatic-attack projectile kinds: the fan and its waves, the accurate
// hit and the destination marker.
#include "spells/projectile_spells.h"

#include <gtest/gtest.h>

#include "model/hero.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AccurateProjectilesSpellTemplate;
using gameconfig::spells::DestinationProjectilesSpellTemplate;
using gameconfig::spells::MultiProjectilesSpellTemplate;

// Builds a fan that lasts 20 ticks and shoots "arrow". The waves don't turn unless a test sets
// rotateAnglePerWave itself.
MultiProjectilesSpellTemplate Fan(int32_t count, int32_t gap, int32_t waves, int32_t interval) {
  MultiProjectilesSpellTemplate t;
  t.durationTicks = 20;
  t.projectileTemplateId = "arrow";
  t.numberOfProjectiles = count;
  t.projectileAngleGap = gap;
  t.numberOfProjectileWaves = waves;
  t.waveIntervalInTicks = interval;
  return t;
}

TEST(MultiProjectiles, AFanFacingNorthSpreadsAroundTheFacingWithConsecutiveIds) {
  SpellBattle b;
  b.AddSpell("fan", Fan(5, 15, 1, 0));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  b.progress.tickNum = 10;  // a wave needs a tick past its start
  // Starting at 40 instead of the default makes the ids below prove that the counter is read and
  // moved on by one for each shot.
  b.progress.nextProjectileId = 40;
  b.Cast("fan", b.HeroOf(chain));
  b.TickSpells();

  ASSERT_EQ(b.progress.projectiles.size(), 5u);
  std::vector<int32_t> angles;
  std::vector<int32_t> ids;
  for (const model::ProjectileTO& p : b.progress.projectiles) {
    angles.push_back(AngleOf(*p.direction));
    ids.push_back(p.projectileId);
    // Starts one direction step out from the caster.
    EXPECT_EQ(*p.position, *p.direction);
  }
  // No aim is given, so north, 90 degrees, is the centre. The order is centre, minus one gap, plus
  // one gap, minus two, plus two, and the ids rise in that same order.
  EXPECT_EQ(angles, (std::vector<int32_t>{90, 75, 105, 60, 120}));
  EXPECT_EQ(ids, (std::vector<int32_t>{40, 41, 42, 43, 44}));
  const auto shown = b.EventsOf<simulation::ShootProjectileEvent>();
  ASSERT_EQ(shown.size(), 5u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->projectileId, ids[i]);
    EXPECT_TRUE(shown[i]->forceSquareScaling);
  }
  // This kind shoots without announcing a cast; the projectile events are all that is shown.
  EXPECT_TRUE(b.EventsOf<simulation::HeroCastSpellEvent>().empty());
}

TEST(MultiProjectiles, WavesFireOnTheFirstActiveTickThenEveryIntervalPlusOne) {
  struct Case {
    int32_t waves, interval, rotate;
    std::vector<int32_t> waveTicks;
    std::vector<int32_t> waveAngles;
  };
  // With an interval of 5 the next wave comes 5 + 1 ticks later: 10, 16, 22. With -1 the sum is 0,
  // so both waves fire in tick 10. A turn of 20 per wave adds up from the second wave on: 90, 110,
  // 130.
  for (const Case& c :
       {Case{3, 5, 0, {10, 16, 22}, {90, 90, 90}}, Case{3, 5, 20, {10, 16, 22}, {90, 110, 130}},
        Case{2, -1, 0, {10, 10}, {90, 90}}}) {
    SpellBattle b;
    MultiProjectilesSpellTemplate t = Fan(1, 0, c.waves, c.interval);
    t.rotateAnglePerWave = c.rotate;
    b.AddSpell("fan", t);
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
    b.progress.tickNum = 10;
    b.Cast("fan", b.HeroOf(chain));
    std::vector<int32_t> ticks;
    // The local tick runs in step with the battle's, since both start at 10. A fourth wave would
    // be due at 28, still inside this loop and the 20 ticks of the spell, so it is the wave count
    // that stops it.
    for (int32_t tick = 10; tick < 31; ++tick) {
      const size_t before = b.progress.projectiles.size();
      b.TickSpells();
      // Adds one entry per new projectile. With a fan of one that is one entry per wave, so two
      // waves in the same tick give 10 twice.
      for (size_t i = before; i < b.progress.projectiles.size(); ++i) ticks.push_back(tick);
    }
    std::vector<int32_t> angles;
    for (const model::ProjectileTO& p : b.progress.projectiles)
      angles.push_back(AngleOf(*p.direction));
    EXPECT_EQ(ticks, c.waveTicks) << c.waves << " waves at " << c.interval;
    EXPECT_EQ(angles, c.waveAngles) << c.waves << " waves turning " << c.rotate;
  }
}

// The list of heroes to return to must be separate for each projectile. If the wave shared one
// list, emptying it for the first projectile would take the way back from the other two.
TEST(MultiProjectiles, EachProjectileOfAWaveHasItsOwnWayBack) {
  SpellBattle b;
  b.AddProjectile("boomerang").backToAttacker = true;
  MultiProjectilesSpellTemplate t = Fan(3, 15, 1, 0);
  t.projectileTemplateId = "boomerang";
  b.AddSpell("fan", t);
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  b.progress.tickNum = 10;
  b.Cast("fan", b.HeroOf(chain));
  b.TickSpells();
  ASSERT_EQ(b.progress.projectiles.size(), 3u);
  b.progress.projectiles[0].continueToHeroIds.clear();  // the first one turned back
  EXPECT_EQ(b.progress.projectiles[1].continueToHeroIds, std::vector<int32_t>{chain.hero->heroId});
  EXPECT_EQ(b.progress.projectiles[2].continueToHeroIds, std::vector<int32_t>{chain.hero->heroId});
}

TEST(MultiProjectiles, AFanWithAnAngleOffTheTableFiresNothingAndThrowsNothing) {
  SpellBattle b;
  // The second angle would be 90 - 7 = 83, which is not a multiple of 5. The centre at 90 is valid
  // but must not be fired on its own either.
  b.AddSpell("fan", Fan(3, 7, 2, 0));
  model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::N);
  b.progress.tickNum = 10;
  b.Cast("fan", b.HeroOf(chain));
  EXPECT_NO_THROW(b.TickSpells());
  EXPECT_TRUE(b.progress.projectiles.empty());
  // The wave counts as spent although it fired nothing, so a bad angle is not tried again as the
  // same wave.
  EXPECT_EQ(b.progress.activeSpells[0].As<model::spells::MultiProjectilesSpellTO>()->waveCount, 1);
}

TEST(AccurateProjectiles, OneHitPerActiveTickAndAKilledTargetDiesOnArrival) {
  SpellBattle b;
  AccurateProjectilesSpellTemplate t;
  // A duration of 0 still leaves one active tick. The second TickSpells below checks that no other
  // hit follows.
  t.durationTicks = 0;
  b.AddSpell("shot", t);
  const int32_t casterChain = b.AddChain(1, LongPosition(0, 0), Direction::E).trelkId;
  const int32_t targetChain = b.AddChain(2, LongPosition(3000, 0), Direction::W).trelkId;
  const int32_t casterId = b.progress.GetTrelk(casterChain)->hero->heroId;
  const int32_t targetId = b.progress.GetTrelk(targetChain)->hero->heroId;
  b.progress.GetTrelk(targetChain)->hero->hp = 1;
  b.progress.tickNum = 50;
  model::spells::SpellTO* spell = b.Cast("shot", *b.progress.GetTrelk(casterChain)->hero);
  // The target is set on the record after the cast and before the first tick, which is when the
  // hit is made.
  spell->InitTargetHero(*b.progress.GetTrelk(targetChain)->hero);
  b.TickSpells();
  b.TickSpells();
  const auto hits = b.EventsOf<simulation::ShootAccurateProjectileEvent>();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->attackerId, casterId);
  EXPECT_EQ(hits[0]->defenderId, targetId);
  EXPECT_EQ(hits[0]->attackDurationTicks, 0);
  // The killed hero is still in its chain after the spell ticks: the hit lowers its hp and sets
  // its death tick but doesn't remove it.
  const model::HeroTO& hit = *b.progress.GetTrelk(targetChain)->hero;
  EXPECT_LE(hit.hp, 0);
  // The attack duration is 0, so the hit arrives in the tick it was shot, 50, and the death tick
  // is the same.
  EXPECT_EQ(hit.deathTick, 50);
}

TEST(DestinationProjectiles, TheMarkerLiesWhereTheCastPutsIt) {
  struct Case {
    const char* name;
    std::optional<LongPosition> aim;
    bool onDefender;
    LongPosition marker;
  };
  // An aim or a defender fixes the marker's place. Without either it lies 3000 ahead of the
  // north-facing caster, the area's width and not its height of 1000. The other chain stands at
  // (4000, 0) in that case too but doesn't attract the marker.
  for (const Case& c : {Case{"aimed", LongPosition(1000, 2000), false, LongPosition(1000, 2000)},
                        Case{"defender", std::nullopt, true, LongPosition(4000, 0)},
                        Case{"ahead", std::nullopt, false, LongPosition(0, 3000)}}) {
    SpellBattle b;
    // The marker and the flying projectile have separate templates. The marker still takes its
    // type and damage radius from "rock", as the SPLASH and 700 below show.
    b.AddProjectile("projectileTarget", 0, 0);
    gameconfig::ProjectileTemplate& shown = b.AddProjectile("rock");
    shown.projectileType = gameconfig::ProjectileType::SPLASH;
    shown.damageRadius = 700;
    DestinationProjectilesSpellTemplate t;
    t.durationTicks = 4;
    t.showProjectileAfterTicks = 2;
    t.affectAreaWidth = 3000;
    t.affectAreaHeight = 1000;
    t.projectileTemplateId = "rock";
    b.AddSpell("drop", t);
    const int32_t trelkId = b.AddChain(1, LongPosition(0, 0), Direction::N).trelkId;
    b.AddChain(2, LongPosition(4000, 0), Direction::W);
    b.progress.tickNum = 10;
    model::spells::SpellTO* spell = b.Cast("drop", *b.progress.GetTrelk(trelkId)->hero);
    // The second position is where the caster stands, here the origin.
    if (c.aim) spell->InitAimPosition(*c.aim, LongPosition(0, 0));
    if (c.onDefender) spell->InitTargetHero(*b.progress.trelks[1].hero);
    // Six ticks go past the duration of 4, so a second marker or a second flight would be noticed.
    for (int i = 0; i < 6; ++i) b.TickSpells();
    ASSERT_EQ(b.progress.projectiles.size(), 1u) << c.name;
    const model::ProjectileTO& marker = b.progress.projectiles[0];
    EXPECT_EQ(*marker.position, c.marker) << c.name;
    EXPECT_EQ(marker.ticks, 6) << c.name;
    EXPECT_EQ(marker.projectileType, gameconfig::ProjectileType::SPLASH) << c.name;
    EXPECT_EQ(marker.damageRadius, 700) << c.name;
    const auto flights = b.EventsOf<simulation::ShootDestinationProjectileEvent>();
    ASSERT_EQ(flights.size(), 1u) << c.name;
    // The flight shown must end exactly where the marker lies, whichever way that place was
    // chosen.
    EXPECT_EQ(flights[0]->destination, c.marker) << c.name;
  }
}

}  // namespace
}  // namespace trelk::spells::testing
