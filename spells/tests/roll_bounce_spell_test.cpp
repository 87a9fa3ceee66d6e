// The roll-and-bounce's hit query: whom a rolling chain hits and bounces off,
// and when; and that a pooled roll or spin record is what a new cast makes.
#include "spells/roll_spell.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/protobuf/message.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/collision_world.h"
#include "spells/spin_and_assassin_spells.h"
#include "spells/tests/roll_test_support.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::RollAndBounceSpellStats;
using gameconfig::spells::RollAndBounceSpellTemplate;
using model::spells::RollAndBounceSpellTO;
using simulation::PlayHeroBlinkingAnimationEvent;
using simulation::SwapHeroViewModelEvent;

// The enemy leads a chain just ahead of the roller (the box spans x 0..800).
struct Collision : Roller {
  int32_t enemyId = 0;
  explicit Collision(int32_t maxBounces) : Roller(Roll(20, maxBounces)) {
    b.AddChain(2, LongPosition(600, 0), Direction::W);
    enemyId = b.progress.trelks.back().trelkId;
    b.heroes->Add<simulation::HeroNGCollidable>(Hero(), 400);
    b.heroes->Add<simulation::HeroNGCollidable>(Enemy(), 400);
  }
  model::HeroTO& Enemy() { return *b.progress.GetTrelk(enemyId)->hero; }
};

TEST(RollAndBounce, AnEnemyAheadIsHitAndCreditedToTheRollersPlayerAndThrowsItBack) {
  Collision r(2);
  const int32_t hp = r.Enemy().hp;
  r.Cast();
  r.b.TickSpells();  // 10: starts, no query
  EXPECT_EQ(r.Enemy().hp, hp);
  r.b.TickSpells();  // 11: hits
  EXPECT_EQ(r.Enemy().hp, hp - 40);
  EXPECT_EQ(r.Enemy().lastAttackedFromMappedPlayerId, 1) << "the rolling hero's player";
  EXPECT_TRUE(r.b.progress.GetTrelk(r.enemyId)->isDizzy);
  EXPECT_EQ(r.Chain().facing, Direction::W);
  EXPECT_EQ(r.spell->currentNumberOfBounces, 1);
  EXPECT_EQ(r.spell->nextTickToBecomeAvailable, 16);
  ASSERT_EQ(r.b.EventsOf<simulation::DamageHeroesEvent>().size(), 1u);
  EXPECT_TRUE(r.b.EventsOf<simulation::DamageHeroesEvent>()[0]->isPowerfulDamage);

  // Facing away now, the box is empty of enemies until the roller turns back.
  r.Chain().facing = Direction::E;
  for (int32_t tick = 12; tick < 16; ++tick) r.b.TickSpells();
  EXPECT_EQ(r.Enemy().hp, hp - 40) << "the query waits for the bounce interval";
  r.b.TickSpells();  // 16: second bounce reaches maxBounces
  EXPECT_EQ(r.Enemy().hp, hp - 80);
  EXPECT_FALSE(r.Chain().dynamicAutoCollision);
  r.b.TickSpells();  // 17: the roll ends early
  EXPECT_TRUE(r.Chain().dynamicAutoCollision);
  EXPECT_FALSE(r.spell->areSpellEffectsApplied);
}

TEST(RollAndBounce, AHeroInItsNoCollisionWindowHidesTheRestOfTheVisit) {
  Collision r(2);
  const int32_t hp = r.Enemy().hp;
  // The roller itself, first in the box, just came out of a roll.
  r.Hero().noCollisionUntilTick = 12;
  r.Cast();
  r.b.TickSpells();
  r.b.TickSpells();  // 11: stopped at the roller
  EXPECT_EQ(r.Enemy().hp, hp);
  EXPECT_EQ(r.spell->currentNumberOfBounces, 0);
  r.b.TickSpells();  // 12: the window is over
  EXPECT_EQ(r.Enemy().hp, hp - 40);
}

TEST(RollAndBounce, AKilledRollerEndsItsSpeedAndAutoCollisionButShowsNoSwap) {
  Roller r(Roll(20, 3));
  r.Cast();
  r.b.TickSpells();
  r.b.TickSpells();
  r.b.events.Clear();
  r.Chain().hero.reset();
  r.b.factory.spellService->EndKilledTrelkSpells(r.b.Context(), r.Chain());
  EXPECT_TRUE(r.b.progress.activeSpells.empty());
  EXPECT_TRUE(r.Chain().dynamicAutoCollision);
  EXPECT_EQ(r.SpeedEffect()->endTick, 0);
  EXPECT_EQ(r.b.events.Count(), 0u);
}

TEST(RollAndBounce, TowerBouncesThatStepPastTheLimitNeverEndTheRollEarly) {
  Roller r(Roll(20, 1));
  for (int32_t id : {500, 501}) {
    model::HeroTO tower;
    tower.heroId = id;
    tower.mappedPlayerId = 2;
    tower.templateId = "tower";
    tower.hp = 1000;
    tower.position = LongPosition(600, 0);
    tower.combinedStats.emplace();
    r.b.progress.towers.push_back(std::move(tower));
    r.b.heroes->Add<simulation::TowerNGCollidable>(id, LongPosition(600, 0), 500);
  }
  r.Cast();
  r.b.TickSpells();
  r.b.TickSpells();  // 11: both towers, turned twice
  EXPECT_EQ(r.spell->currentNumberOfBounces, 2);
  EXPECT_EQ(r.Chain().facing, Direction::E);
  EXPECT_EQ(r.b.progress.towers[0].hp, 960);
  EXPECT_EQ(r.b.progress.towers[1].hp, 960);
  EXPECT_EQ(r.b.progress.towers[0].lastAttackedFromMappedPlayerId, 1);
  for (int32_t tick = 12; tick < 31; ++tick) r.b.TickSpells();
  EXPECT_FALSE(r.Chain().dynamicAutoCollision) << "still rolling at the last active tick";
  EXPECT_GT(r.spell->currentNumberOfBounces, 2);
  r.b.TickSpells();  // 31: the frame ends it
  EXPECT_TRUE(r.Chain().dynamicAutoCollision);
}

// A pooled record of every kind here, reused for a new cast, gives the battle
// a new record would: nothing of the previous cast shows.
TEST(BoxSpellPool, AReusedRecordIsTheRecordANewCastMakes) {
  auto run = [](const std::string& kind, bool keepPool) {
    SpellBattle b;
    if (kind == "roll") {
      b.AddSpell("s", Roll(12, 3));
      b.AddStats("s", 1, RollStats());
    } else {
      gameconfig::spells::SpinAttackSpellTemplate spin;
      spin.durationTicks = 6;
      spin.attackIntervalTicks = 100;
      spin.affectAreaWidth = 3000;
      spin.affectAreaHeight = 3000;
      b.AddSpell("s", spin);
      gameconfig::spells::SpinAttackSpellStats s;
      s.damage = 9;
      b.AddStats("s", 1, s);
    }
    model::TrelkTO& chain = b.AddChain(1, LongPosition(0, 0), Direction::E);
    const int32_t trelkId = chain.trelkId;
    b.AddChain(2, LongPosition(600, 0), Direction::W);
    b.heroes->Add<simulation::HeroNGCollidable>(*b.progress.trelks[0].hero, 400);
    b.heroes->Add<simulation::HeroNGCollidable>(*b.progress.trelks[1].hero, 400);
    b.progress.tickNum = 10;
    b.Cast("s", *b.progress.GetTrelk(trelkId)->hero);
    for (int i = 0; i < 20; ++i) b.TickSpells();
    EXPECT_EQ(b.factory.spellRepository->PooledCount("s"), 1u) << kind;
    if (!keepPool) *b.factory.spellRepository = simulation::SpellRepository();
    b.progress.tickNum = 40;
    b.Cast("s", *b.progress.GetTrelk(trelkId)->hero);
    b.TickSpells();
    b.TickSpells();
    return b.progress;
  };
  for (const std::string kind : {"roll", "spin"}) {
    const model::BattleOngoingTO reused = run(kind, true);
    const model::BattleOngoingTO created = run(kind, false);
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(reused), protobuf::MessageWriter::ToBytes(created))
        << kind << ": " << protobuf::FirstDifference(reused, created).value_or("");
  }
}

}  // namespace
}  // namespace trelk::spells::testing
