// The poison cloud: the fan it shoots and the one poison the fan carries;
// and that a pooled record of any area kind is what a new cast makes.
#include "spells/area_spells.h"

#include <gtest/gtest.h>

#include <functional>

#include "items/periodic_effects.h"
#include "model/hero.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AreaSlowDownSpellStats;
using gameconfig::spells::AreaSlowDownSpellTemplate;
using gameconfig::spells::LightningSpellStats;
using gameconfig::spells::LightningSpellTemplate;
using gameconfig::spells::PoisonCloudSpellStats;
using gameconfig::spells::PoisonCloudSpellTemplate;
using model::effects::DotDamageEffect;
using model::spells::AreaSlowDownSpellTO;
using model::spells::LightningSpellTO;
using model::spells::PoisonCloudSpellTO;

// ---------------------------------------------------------------- poison cloud
struct PoisonBattle : SpellBattle {
  // The "cloud" spell gets stats at level 1 only, so a caster at another level finds none. The
  // area is deliberately uneven, 3000 by 1000, which lets a test tell whether a range comes from
  // the larger or the smaller side.
  explicit PoisonBattle(int32_t count = 5, int32_t gap = 15) {
    PoisonCloudSpellTemplate t;
    t.durationTicks = 10;
    t.projectileTemplateId = "cloud";
    t.projectileAngleGap = gap;
    t.numberOfProjectiles = count;
    t.effectVfxAsset = "green";
    t.poisonDurationTicks = 150;
    t.dotIntervalTicks = 30;
    t.affectAreaWidth = 3000;
    t.affectAreaHeight = 1000;
    AddSpell("cloud", t);
    PoisonCloudSpellStats s;
    s.dotDamageAmount = 6;
    AddStats("cloud", 1, s);
    AddProjectile("cloud").projectileType = gameconfig::ProjectileType::EFFECT;
    progress.tickNum = 100;
  }
  // Keeps the order in which the projectiles were added, so comparing the result with a list
  // checks the firing order as well as the angles.
  std::vector<int32_t> Angles() const {
    std::vector<int32_t> out;
    for (const model::ProjectileTO& p : progress.projectiles) out.push_back(AngleOf(*p.direction));
    return out;
  }
};

TEST(PoisonCloud, AFanSharesOnePoisonAndTheCasterTurnsToTheAim) {
  PoisonBattle b;
  b.AddChain(1, LongPosition(0, 0), Direction::E);
  const LongPosition aim(0, 5000);
  b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), &aim);
  for (int i = 0; i < 5; ++i) b.TickSpells();  // acts on its first tick only

  // The centre goes first, then one gap below and one above, then two gaps: 90, 90-15, 90+15,
  // 90-30, 90+30.
  EXPECT_EQ(b.Angles(), (std::vector<int32_t>{90, 75, 105, 60, 120}));
  // Five projectiles and five ticks leave a single effect. The assertion also guards the begin()
  // dereference below, which would be undefined on an empty container.
  ASSERT_EQ(b.progress.periodicEffects.size(), 1u);
  const auto& [effectId, effect] = *b.progress.periodicEffects.begin();
  const auto* poison = effect.As<DotDamageEffect>();
  ASSERT_NE(poison, nullptr);
  EXPECT_EQ(poison->remainingTicks, 150);
  EXPECT_EQ(poison->tickIntervals, 30);
  EXPECT_EQ(poison->vfxAsset, "green");
  EXPECT_EQ(poison->damage, 6);
  EXPECT_EQ(poison->damagedByMappedPlayerId, 1);
  // The effect exists from the shot on, but with no victims in its list yet.
  EXPECT_TRUE(poison->heroIds.empty());
  for (const model::ProjectileTO& p : b.progress.projectiles) {
    EXPECT_EQ(p.periodicEffectId, effectId);
    // The damage of 6 sits in the shared effect alone. A projectile links to it by id and carries
    // no damage of its own.
    EXPECT_EQ(p.damage, 0);
    EXPECT_EQ(*p.position, *p.direction);  // one step out from the caster at (0, 0)
  }
  EXPECT_EQ(b.EventsOf<simulation::ShootProjectileEvent>().size(), 5u);
  const auto facing = b.EventsOf<simulation::ChangeHero3DViewFacingEvent>();
  ASSERT_EQ(facing.size(), 1u);
  // The chain started facing east. The aim at (0, 5000) lies along positive y, which is north.
  EXPECT_EQ(facing[0]->direction, Direction::N);
  EXPECT_EQ(facing[0]->noChangeInTicks, 20);
}

// The flag `turns` covers two results: that one facing event is sent, and that the record holds an
// aim position afterwards.
TEST(PoisonCloud, TheFanFollowsTheAimTheEnemyOrTheFacing) {
  struct Case {
    const char* name;
    int32_t count;
    std::optional<LongPosition> aim;
    std::optional<LongPosition> enemy;
    std::vector<int32_t> angles;
    bool turns;
  };
  // A count of 0 still fires the centre projectile. The enemy at 2900 is found because the range
  // is the larger side, 3000, and not the height of 1000; at 3100 it is out of reach. The last fan
  // then opens around the eastward facing: 0, 0-15 wrapped to 345, and 15.
  const std::vector<Case> cases = {
      {"no projectiles asked", 0, LongPosition(0, 4000), std::nullopt, {90}, true},
      {"one projectile", 1, LongPosition(0, -4000), std::nullopt, {270}, true},
      {"enemy within the larger side", 1, std::nullopt, LongPosition(-2900, 0), {180}, true},
      {"enemy beyond it: the facing", 3, std::nullopt, LongPosition(-3100, 0), {0, 345, 15}, false},
  };
  for (const Case& c : cases) {
    PoisonBattle b(c.count, 15);
    b.AddChain(1, LongPosition(0, 0), Direction::E);
    if (c.enemy) b.AddChain(2, *c.enemy);
    // A null aim leaves the spell to find its own direction when it ticks.
    b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), c.aim ? &*c.aim : nullptr);
    b.TickSpells();
    EXPECT_EQ(b.Angles(), c.angles) << c.name;
    EXPECT_EQ(b.EventsOf<simulation::ChangeHero3DViewFacingEvent>().size(), c.turns ? 1u : 0u)
        << c.name;
    // In the enemy case the cast had no aim, yet the record has one after the tick: the enemy
    // found becomes the aim. When only the facing is used, the field stays empty.
    EXPECT_EQ(b.progress.activeSpells[0].As<PoisonCloudSpellTO>()->aimPosition.has_value(), c.turns)
        << c.name;
  }
}

// With the aim on the caster there is no direction to turn the fan around. All three projectiles
// get a zero direction, so the step out from the caster is zero too and they share its position.
TEST(PoisonCloud, AnAimOnTheCasterShootsStillProjectilesFromItsPosition) {
  PoisonBattle b(3, 15);
  b.AddChain(1, LongPosition(700, 700));
  const LongPosition aim(700, 700);
  b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), &aim);
  b.TickSpells();
  ASSERT_EQ(b.progress.projectiles.size(), 3u);
  for (const model::ProjectileTO& p : b.progress.projectiles) {
    EXPECT_EQ(*p.direction, LongPosition(0, 0));
    EXPECT_EQ(*p.position, LongPosition(700, 700));
  }
}

TEST(PoisonCloud, UnusableConfigurationStartsNoPoisonAndShootsNothing) {
  struct Case {
    const char* name;
    int32_t count, gap;
    std::function<void(PoisonBattle&)> spoil;
  };
  // With a gap of 7 the centre at 90 degrees would be a valid angle, but the second one, 83, is
  // not a multiple of 5. One bad angle therefore cancels the whole fan, the centre included.
  const std::vector<Case> cases = {
      {"a gap off the 5-degree table", 2, 7, [](PoisonBattle&) {}},
      {"no stats at the caster's level", 3, 15,
       [](PoisonBattle& b) { b.progress.trelks[0].hero->spellLevel = 4; }},
      {"no projectile template", 3, 15,
       [](PoisonBattle& b) { b.Config().projectiles.Remove("cloud"); }},
  };
  for (const Case& c : cases) {
    PoisonBattle b(c.count, c.gap);
    b.AddChain(1, LongPosition(0, 0));
    const LongPosition aim(0, 4000);
    b.Cast("cloud", b.HeroOf(b.progress.trelks[0]), &aim);
    // The change comes after the cast and before the first tick, so it is the tick that has to
    // cope with the missing stats or template.
    c.spoil(b);
    b.TickSpells();
    EXPECT_TRUE(b.progress.projectiles.empty()) << c.name;
    EXPECT_TRUE(b.progress.periodicEffects.empty()) << c.name;
    // The id counter must not move either: an effect that was made and then dropped would leave
    // the poison list empty but use up an id.
    EXPECT_EQ(b.progress.nextEffectId, 0) << c.name;
  }
}

// ---------------------------------------------------------------- all three
TEST(AreaSpells, AReusedRecordIsTheRecordANewCastMakes) {
  for (const char* spell : {"bolt", "mud", "cloud"}) {
    for (bool aimed : {false, true}) {
      // Casts the spell twice and returns a copy of the active records, which outlives the battle.
      // With keepPool false the second cast can't reuse the first record.
      auto run = [&](bool keepPool) {
        PoisonBattle b(1, 0);
        LightningSpellTemplate bolt;
        bolt.durationTicks = 3;
        bolt.affectAreaWidth = 4000;
        b.AddSpell("bolt", bolt);
        b.AddStats("bolt", 1, LightningSpellStats());
        AreaSlowDownSpellTemplate mud;
        mud.durationTicks = 3;
        b.AddSpell("mud", mud);
        b.AddStats("mud", 1, AreaSlowDownSpellStats());
        // The fixture gave the cloud 10 ticks. It is cut to 3, like the other two kinds, so that
        // the six ticks below outlast it.
        b.Config().spells.Find("cloud")->As<PoisonCloudSpellTemplate>()->durationTicks = 3;
        b.AddChain(1, LongPosition(0, 0));
        b.AddChain(2, LongPosition(1000, 0));
        const LongPosition aim(1000, 0);
        b.Cast(spell, b.HeroOf(b.progress.trelks[0]), &aim);
        // The first cast must be over before the second, otherwise its record is still active and
        // there is nothing to reuse.
        for (int i = 0; i < 6; ++i) b.TickSpells();
        if (!keepPool) *b.factory.spellRepository = simulation::SpellRepository();
        // The first cast was aimed. Without an aim here, a position left over from it would show
        // up as a difference from the new record.
        b.Cast(spell, b.HeroOf(b.progress.trelks[0]), aimed ? &aim : nullptr);
        return b.progress.activeSpells;
      };
      const auto reused = run(true);
      const auto created = run(false);
      ASSERT_EQ(reused.size(), 1u);
      ASSERT_EQ(created.size(), 1u);
      // Comparing the const char* with a literal would compare addresses, so the name is copied
      // into a string first.
      const std::string kind = spell;
      if (kind == "bolt") {
        ExpectSameRecord<LightningSpellTO>(reused, created, spell, aimed);
      } else if (kind == "mud") {
        ExpectSameRecord<AreaSlowDownSpellTO>(reused, created, spell, aimed);
      } else {
        ExpectSameRecord<PoisonCloudSpellTO>(reused, created, spell, aimed);
      }
    }
  }
}

}  // namespace
}  // namespace trelk::spells::testing
