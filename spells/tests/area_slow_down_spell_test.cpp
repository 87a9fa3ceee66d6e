// The slow-down area: which enemy chains are slowed, by how much, for how
// long, and how its area view is shown again.
#include "spells/area_spells.h"

#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "model/hero.h"
#include "simulation/spell_frame.h"
#include "simulation/trelk_service.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

using gameconfig::spells::AreaSlowDownSpellStats;
using gameconfig::spells::AreaSlowDownSpellTemplate;
using model::spells::AreaSlowDownSpellTO;
using model::spells::PoisonCloudSpellTO;

// R = 1000 (half of the smaller side); penalties of 3 ticks.
struct SlowBattle : SpellBattle {
  // The fixture adds player 3 to team 1, as an ally of the caster's player 1, and player 4 to team
  // 2. The tests use players 1 and 2 without adding them.
  SlowBattle() {
    AddPlayer(3, 1, {"bunny"});
    AddPlayer(4, 2, {"archer"});
    AreaSlowDownSpellTemplate t;
    t.durationTicks = 20;
    t.dotIntervalTicks = 3;
    // The reach comes from the smaller side, 2000 / 2 = 1000, while the view is sized from both
    // sides in units of 1000, giving 3 by 2.
    t.affectAreaWidth = 3000;
    t.affectAreaHeight = 2000;
    t.spellAreaViewAsset = "mud";
    AddSpell("mud", t);
    AreaSlowDownSpellStats s;
    s.slowdownPercentage = 33;
    AddStats("mud", 1, s);
    // Starting at tick 100 makes the expected end ticks absolute: a penalty set on the first tick
    // ends at 100 + 3 = 103.
    progress.tickNum = 100;
  }
  // Chains are added in call order, and the tests find them again by that index in
  // progress.trelks, so the caster added first is index 0.
  model::TrelkTO& Chain(int32_t player, LongPosition at, int32_t speed) {
    model::TrelkTO& t = AddChain(player, at);
    // The speed lives in the optional hero stats, so these have to exist before it can be set.
    if (!t.hero->stats) t.hero->stats = model::HeroStatsTO();
    t.hero->stats->heroSpeed = speed;
    return t;
  }
  // Gives null for a chain that carries no speed effect, which lets callers use the result as a
  // yes or no.
  const model::effects::StatsEffects* SpeedEffects(size_t chain) {
    return progress.trelks[chain].appliedEffects.Find(model::effects::EffectType::SpeedEffect);
  }
};

TEST(AreaSlowDown, ThirtyThreePercentOfOneFiftyIsMinusFortyNineOnceUnderTheCastersId) {
  SlowBattle b;
  b.Chain(1, LongPosition(0, 0), 100);
  b.Chain(2, LongPosition(500, 0), 150);
  const int32_t casterHero = b.progress.trelks[0].hero->heroId;
  b.Cast("mud", b.HeroOf(b.progress.trelks[0]));
  for (int i = 0; i < 3; ++i) b.TickSpells();  // ticks 100..102, inside the first penalty

  const auto* effects = b.SpeedEffects(1);
  ASSERT_NE(effects, nullptr);
  // Three ticks have passed inside one penalty, so a second entry here would mean that the
  // slow-down stacks on each tick.
  ASSERT_EQ(effects->effect.size(), 1u) << "never applied twice";
  EXPECT_EQ(effects->effect[0].amount, -49);
  EXPECT_EQ(effects->effect[0].endTick, 103);
  EXPECT_EQ(effects->effect[0].uniqueId, "AreaSlowDownSpell-" + std::to_string(casterHero));

  // Once the penalty has run out and been dropped, the next tick renews it
  // from the hero's speed at that moment.
  b.progress.trelks[1].hero->stats->heroSpeed = 200;
  // The counter stands at 103 after three ticks. Dropping the effects that end at 103 has to come
  // before the next spell tick, because the area adds no new penalty while the old one is still
  // listed.
  simulation::BattleTrelkService::TickTrelkEffects(b.progress.trelks[1], 103);
  b.TickSpells();
  effects = b.SpeedEffects(1);
  ASSERT_EQ(effects->effect.size(), 1u);
  // 200 x 33 / 100 = 66, taken from the hero's speed of 200 and not from the 150 it had at the
  // cast. The new end tick is 103 + 3 = 106.
  EXPECT_EQ(effects->effect[0].amount, -66);
  EXPECT_EQ(effects->effect[0].endTick, 106);
}

// Each of the five chains stands for one case of the target rule, so a wrong answer at an index
// names the condition that broke.
TEST(AreaSlowDown, OnlyEnemyLeadersWithinHalfTheSmallerSideAreSlowed) {
  SlowBattle b;
  b.Chain(1, LongPosition(0, 0), 100);    // the caster
  b.Chain(3, LongPosition(100, 0), 100);  // an ally
  // By the approximate length 1017 measures 1000 and 1018 measures 1001.
  b.Chain(2, LongPosition(0, 1017), 100);   // an enemy exactly at R
  b.Chain(4, LongPosition(0, -1018), 100);  // an enemy just outside
  b.Chain(4, LongPosition(200, 0), 100);    // an enemy without its leader
  // The chain stays in the list at index 4 but has no hero, and the area has to pass over it
  // although it stands well inside the reach.
  b.progress.trelks[4].hero.reset();
  // These two checks pin the setup. If the approximate length changed, the test would stop here
  // instead of reporting a wrong target further down.
  ASSERT_EQ(LongPosition::Distance(LongPosition(0, 1017), LongPosition(0, 0)), 1000);
  ASSERT_EQ(LongPosition::Distance(LongPosition(0, -1018), LongPosition(0, 0)), 1001);
  b.Cast("mud", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  std::vector<bool> slowed;
  // The pointer turns into true when the chain has a speed effect and false when it is null.
  for (size_t i = 0; i < b.progress.trelks.size(); ++i) slowed.push_back(b.SpeedEffects(i));
  // In the order added: caster, ally, enemy at exactly 1000, enemy at 1001, chain without a hero.
  // The limit itself therefore counts as inside.
  EXPECT_EQ(slowed, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(b.SpeedEffects(2)->effect[0].amount, -33);
}

TEST(AreaSlowDown, TheAreaViewIsShownFirstRemovedAtTheEndAndShownAgainOnResync) {
  SlowBattle b;
  b.Chain(1, LongPosition(0, 0), 100);
  const int32_t casterHero = b.progress.trelks[0].hero->heroId;
  b.Cast("mud", b.HeroOf(b.progress.trelks[0]));
  b.TickSpells();
  b.TickSpells();
  // Two ticks have run but one event is expected: the view is shown when the spell starts and not
  // again on later ticks.
  const auto shown = b.EventsOf<simulation::AddSpellViewToHero>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->viewName, "mud");
  EXPECT_EQ(shown[0]->width, 3);
  EXPECT_EQ(shown[0]->height, 2);

  // A record read back from the state bytes, its caster gone.
  model::BattleOngoingTO restored;
  protobuf::MessageReader::MergeFrom(restored, protobuf::MessageWriter::ToBytes(b.progress));
  // A non-null result shows that the record kept its concrete kind through the bytes and was not
  // read back as a plain spell.
  const auto* record = restored.activeSpells[0].As<AreaSlowDownSpellTO>();
  ASSERT_NE(record, nullptr);
  // A queue of its own keeps the resync event apart from those the battle has already collected.
  simulation::ActionEventQueue queue;
  // The resync gets no battle state, just the factory and the queue, so the hero and player ids
  // must come from the record and the sizes from the template.
  record->ResyncSpellView(b.factory, queue);
  ASSERT_EQ(queue.Count(), 1u);
  const auto* again = queue.As<simulation::AddSpellViewToHero>(0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->viewName, "mud");
  EXPECT_EQ(again->spellTemplateId, "mud");
  EXPECT_EQ(again->heroId, casterHero);
  EXPECT_EQ(again->mappedPlayerId, 1);
  EXPECT_EQ(again->width, 3);

  // With the two ticks above this makes 22, which passes the duration of 20, and the removal still
  // has to be sent exactly once.
  for (int i = 0; i < 20; ++i) b.TickSpells();
  const auto removed = b.EventsOf<simulation::RemoveSpellViewFromHero>();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]->heroId, casterHero);
  EXPECT_EQ(removed[0]->spellTemplateId, "mud");
}

TEST(AreaSlowDown, AResyncOfTheCastSpellsShowsEachListedAreaAgainInListOrder) {
  SlowBattle b;
  // Fills in the four fields from which a resync rebuilds the view. The record is never cast or
  // ticked.
  auto slowDown = [](int32_t heroId, int32_t playerId) {
    protobuf::Poly<model::spells::SpellTO> record(std::make_unique<AreaSlowDownSpellTO>());
    record->templateId = "mud";
    record->spellLevel = 1;
    record->spellCasterHeroId = heroId;
    record->mappedOwnerPlayerId = playerId;
    return record;
  };
  // This state holds no chains or heroes, so the resync cannot depend on finding the casters.
  model::BattleOngoingTO progress;
  // Hero 7 is listed before hero 3, so the expected order could not come from sorting by id.
  progress.activeSpells.push_back(slowDown(7, 2));
  progress.activeSpells.push_back(protobuf::Poly<model::spells::SpellTO>(
      std::make_unique<PoisonCloudSpellTO>()));  // shows nothing of its own
  progress.activeSpells.push_back(slowDown(3, 1));
  simulation::ActionEventQueue queue;
  simulation::spell_frame::ResyncCastedSpells(progress, b.factory, queue);
  ASSERT_EQ(queue.Count(), 2u);
  EXPECT_EQ(queue.As<simulation::AddSpellViewToHero>(0)->heroId, 7);
  EXPECT_EQ(queue.As<simulation::AddSpellViewToHero>(0)->mappedPlayerId, 2);
  EXPECT_EQ(queue.As<simulation::AddSpellViewToHero>(1)->heroId, 3);
}

TEST(AreaSlowDown, ResyncShowsNothingWithoutTemplateAndStatsOfTheKind) {
  SlowBattle b;
  AreaSlowDownSpellTO record;
  record.templateId = "mud";
  record.spellLevel = 2;  // no stats at that level
  simulation::ActionEventQueue queue;
  record.ResyncSpellView(b.factory, queue);
  // Now the level has stats for "mud", but the template id is unknown. Both failing calls share
  // one queue, so a single count covers them.
  record.templateId = "elsewhere";
  record.spellLevel = 1;
  record.ResyncSpellView(b.factory, queue);
  EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace
}  // namespace trelk::spells::testing
