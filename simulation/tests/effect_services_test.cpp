/*
 * Runs obstacle, lightning, periodic effect and spell rules against a small battle and checks the
 * state, the queued events and the collision world they leave. Work due later isn't run on the
 * spot: it is filed in scheduledActions under a tick, and a test moves tickNum on and calls
 * ApplyScheduledActions to carry it out. Each test builds its own fixture, because event counts
 * and hit points add up within one.
 */
#include "simulation/effect_services.h"

#include <gtest/gtest.h>

#include <string>

#include "gameconfig/game_config.h"
#include "simulation/collision_world.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/view_events.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using model::action::RespawnDestroyedObstacleActionTO;
using model::action::TickPeriodicEffectActionTO;
using testing::RulesFixture;

// Two players with one chain each, 6000 apart, in a battle standing at tick 100. The deadlines
// expected in the tests count from that tick.
struct ServiceFixture : RulesFixture {
  ServiceFixture() {
    wiring::RegisterClientTypes();
    AddPlayer(1, 1, {"knight"});
    AddPlayer(2, 2, {"bunny"});
    AddChain(1, LongPosition(0, 0));
    AddChain(2, LongPosition(6000, 0));
    progress.tickNum = 100;
  }
  // Whether the obstacle can be destroyed is set on the record, apart from its template. The
  // reference points into the progress list itself, so use it before adding another obstacle.
  model::ObstacleTO& AddObstacle(int32_t id, const char* templateId, bool destroyable) {
    model::ObstacleTO& o = progress.destructableObstacles.emplace_back();
    o.id = id;
    o.templateId = templateId;
    o.isDestroyable = destroyable;
    o.position = LongPosition(-4000, 4000);
    return o;
  }
  // Enters the obstacle in the attack-blocking world under the record's id. The destroy call is
  // handed this collidable rather than the record, so the two must agree. The position has to be
  // set first, as it is read without a check.
  NGCollidable* Collidable(const model::ObstacleTO& o) {
    return attackBlocking->Add<DestructibleObstacleNGCollidable>(o.id, *o.position,
                                                                DestructibleObstacleNGCollidable::kRadius);
  }
};

TEST(ObstacleHelper, OnlyADestroyableOrForcedObstacleIsDestroyedAndFilesItsRespawn) {
  struct Case {
    const char* templateId;
    bool destroyable;
    bool forced;
    bool destroyed;
  };
  for (const Case c : {Case{"crate", true, false, true}, Case{"rock", false, false, false},
                       Case{"rock", false, true, true}}) {
    ServiceFixture f;
    // Both templates get the same delay, so an empty tick 140 can only mean that the obstacle was
    // left standing, not that its respawn was filed under another tick.
    f.factory.battleConfigHandler->config->obstacles.At("crate").respawnTicks = 40;
    f.factory.battleConfigHandler->config->obstacles.At("rock").respawnTicks = 40;
    model::ObstacleTO& o = f.AddObstacle(5, c.templateId, c.destroyable);
    NGCollidable* collidable = f.Collidable(o);
    f.factory.obstacleHelper->MarkObstacleAndTileAsDestroyed(collidable, f.Context(), c.forced);
    SCOPED_TRACE(std::string(c.templateId) + (c.forced ? " forced" : ""));
    EXPECT_EQ(f.progress.destructableObstacles[0].isDestroyed, c.destroyed);
    EXPECT_EQ(f.attackBlocking->Count(), c.destroyed ? 0 : 1);
    EXPECT_EQ(f.events.CountOf<DestroyObstacleEvent>(), c.destroyed ? 1u : 0u);
    // Destroyed at tick 100 with a delay of 40, so the respawn is filed under 140. The refused
    // rock must file nothing, or a respawn would run for an obstacle that never went away.
    const auto* at140 = f.progress.scheduledActions.Find(140);
    ASSERT_EQ(at140 != nullptr, c.destroyed);
    if (at140) {
      EXPECT_NE(at140->actions[0].As<RespawnDestroyedObstacleActionTO>(), nullptr);
    }
  }
}

TEST(ObstacleHelper, ADestroyedObstacleComesBackWhenItsRespawnRuns) {
  ServiceFixture f;
  model::ObstacleTO& o = f.AddObstacle(5, "crate", true);
  f.factory.obstacleHelper->MarkObstacleAndTileAsDestroyed(f.Collidable(o), f.Context(), false);
  ASSERT_TRUE(f.progress.destructableObstacles[0].isDestroyed);
  // The template respawns after 0 ticks: filed under now after the step, it
  // runs at the next tick's step.
  ASSERT_TRUE(f.progress.scheduledActions.Contains(100));
  f.progress.tickNum = 101;
  // Also picks up an entry whose tick has passed: the respawn is keyed 100 and runs at 101.
  // Matching only the current tick would leave the obstacle destroyed for good.
  ApplyScheduledActions(f.Context());
  EXPECT_FALSE(f.progress.destructableObstacles[0].isDestroyed);
  // The respawn has to put a collidable back as well as clear the flag, or attacks would pass
  // through the restored obstacle.
  EXPECT_EQ(f.attackBlocking->Count(), 1);
  EXPECT_TRUE(f.progress.scheduledActions.empty());
}

TEST(LightningHelper, TheStrikeHitsTheTargetAndTheLeaderOfItsChain) {
  ServiceFixture f;
  model::HeroTO& leader = *f.progress.GetTrelk(2)->hero;
  // A copy with an id of its own that is never put into the chain, so only the fields taken from
  // the leader can link it to chain 2. Damage to it doesn't touch the leader's record, which keeps
  // the hit point check below clean of the primary hit.
  model::HeroTO follower = leader;
  follower.heroId = 77;
  const int32_t hp = leader.hp;
  LightningHelper::AttackPrimaryTarget(1, 0, follower, "bolt", 300, 10, 4, f.Context());
  EXPECT_EQ(f.events.CountOf<DamageHeroesEvent>(), 2u);
  EXPECT_EQ(f.events.CountOf<PlayLightningEvent>(), 1u) << "spell hero 0: the first bolt is not shown";
  // The leader takes the secondary amount, 4, and not the 10 passed before it.
  EXPECT_EQ(f.progress.GetTrelk(2)->hero->hp, hp - 4);

  // A fresh battle, so that the events of the first strike aren't counted. Now the leader itself
  // is the primary target: one hit instead of two, and with a spell hero other than 0 its bolt is
  // shown.
  ServiceFixture g;
  LightningHelper::AttackPrimaryTarget(1, 9, *g.progress.GetTrelk(2)->hero, "bolt", 300, 10, 4, g.Context());
  EXPECT_EQ(g.events.CountOf<DamageHeroesEvent>(), 1u) << "the leader has no secondary target";
  EXPECT_EQ(g.events.CountOf<PlayLightningEvent>(), 1u);
}

// Activating an effect twice doesn't merge the two sequences; they share one remainingTicks. At
// 110 both take 10, so 40 becomes 20, and both file 120. At 120 the first leaves 10 and files 130,
// then the second reaches 0 and removes the effect. At 130 the leftover action must cope with a
// missing effect and file nothing more.
TEST(PeriodicEffectService, EachActivationStartsItsOwnTickSequence) {
  ServiceFixture f;
  PeriodicEffectService& effects = *f.factory.periodicEffectService;
  model::effects::UnknownPeriodicEffect e;
  e.remainingTicks = 40;
  e.tickIntervals = 10;
  model::effects::PeriodicEffect* effect =
      effects.AddEffect(f.progress, protobuf::Poly<model::effects::PeriodicEffect>(e));
  // Ids start at 1, and the scheduled steps below are checked by looking the effect up under that
  // id, since it is gone after tick 120.
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->effectId, 1);
  effects.ActivateEffectAtTick(f.progress, *effect, 110);
  effects.ActivateEffectAtTick(f.progress, *effect, 110);
  f.progress.tickNum = 110;
  ApplyScheduledActions(f.Context());
  EXPECT_EQ((*f.progress.periodicEffects.Find(1))->remainingTicks, 20) << "two sequences count down";
  f.progress.tickNum = 120;
  ApplyScheduledActions(f.Context());
  EXPECT_FALSE(f.progress.periodicEffects.Contains(1)) << "the second sequence used it up";
  ASSERT_TRUE(f.progress.scheduledActions.Contains(130)) << "the first still files its next tick";
  f.progress.tickNum = 130;
  ApplyScheduledActions(f.Context());
  EXPECT_TRUE(f.progress.scheduledActions.empty()) << "and then finds the effect gone";
}

TEST(SpellService, AKilledChainsSpellsGoOnlyWhenTheirKindEndsWithTheOwner) {
  ServiceFixture f;
  // Two of the three spells belong to the killed chain, so removing by caster alone would leave
  // one instead of three.
  for (int32_t caster : {1, 2, 1}) {
    model::spells::UnknownSpellTO s;
    s.spellCasterTrelkId = caster;
    s.remainingTicks = caster * 10;
    f.progress.activeSpells.emplace_back(s);
  }
  f.factory.spellService->EndKilledTrelkSpells(f.Context(), *f.progress.GetTrelk(1));
  // The default kind keeps running after its owner's death.
  EXPECT_EQ(f.progress.activeSpells.size(), 3u);
  gameconfig::UnknownSpellTemplate area;
  // The template measures in position units and the event in tiles of 1000. 3500 is chosen because
  // it is 3.5 tiles: cutting off gives 3, rounding up would give 4.
  area.affectAreaWidth = 3500;
  area.affectAreaHeight = 2000;
  SpellService::AddSpellCastArea(*f.progress.GetTrelk(1)->hero, area, f.events, "area");
  // Gets only the ids and the event queue, no battle state, so it can't look up whether 7 exists
  // and queues the removal regardless.
  SpellService::RemoveSpellCastArea(7, "s", f.events);
  ASSERT_EQ(f.events.CountOf<AddSpellViewToHero>(), 1u);
  EXPECT_EQ(f.events.As<AddSpellViewToHero>(0)->width, 3) << "whole tiles, truncated";
  EXPECT_EQ(f.events.CountOf<RemoveSpellViewFromHero>(), 1u);
}

TEST(SpellRepository, NoTemplateCastsNothingAndFinishedRecordsQueuePerTemplate) {
  ServiceFixture f;
  SpellRepository& spells = *f.factory.spellRepository;
  // A missing template yields null rather than a spell, so a caller has to test the result before
  // using it.
  EXPECT_EQ(spells.CastSpell(nullptr, *f.progress.GetTrelk(1)->hero, f.Context(), nullptr), nullptr);
  model::spells::UnknownSpellTO s;
  s.templateId = "fire";
  spells.RecycleSpell(protobuf::Poly<model::spells::SpellTO>(s));
  // The same record handed in again counts again: the pool doesn't look for duplicates, so a spell
  // must be recycled once only. Counts are kept by templateId, and one that was never recycled
  // reads 0.
  spells.RecycleSpell(protobuf::Poly<model::spells::SpellTO>(s));
  EXPECT_EQ(spells.PooledCount("fire"), 2u);
  EXPECT_EQ(spells.PooledCount("ice"), 0u);
}

}  // namespace
}  // namespace trelk::simulation
