// The scheduled-action step of a tick: when a filed action runs, in which
// order, and what the chain rules file.
#include <gtest/gtest.h>

#include <utility>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/scheduled_actions.h"
#include "simulation/tests/action_fixture.h"
#include "simulation/view_events.h"

namespace trelk::simulation::filing_test {

// Files the end of chain 1's dizziness for the tick it runs in.
class FilesADizzyEndNow final
    : public protobuf::PolyMessage<FilesADizzyEndNow, model::action::ScheduledActionTO> {
 public:
  // No fields to serialize: Apply hard-codes the chain and takes the tick from the context.
  PB_FIELDS()
  int32_t Apply(BattleProcessContext& context) override {
    auto end = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::CollideDizzyActionTO>();
    end.As<model::action::CollideDizzyActionTO>()->affectedTrelkId = 1;
    // Files under the tick whose step is running at that moment, which is the situation the
    // late-filing test needs.
    battle_model_helper::ScheduleActionInProgress(context.GetProgress(), context.GetProgress().tickNum, std::move(end));
    // -1 ends an action; a tick number instead makes the step file it again under that tick.
    return -1;
  }
};

}  // namespace trelk::simulation::filing_test

PB_DEFINE_LOCAL_POLY(trelk::simulation::filing_test::FilesADizzyEndNow);

namespace trelk::simulation {
namespace {

using namespace model::action;
using protobuf::Poly;

TEST_F(Actions, ATowerFreezeReturnsItsUnfreezeTickThenEnds) {
  ActionFixture f;
  model::HeroTO& tower = f.progress.towers.emplace_back();
  tower.heroId = 300;
  tower.hp = 100;
  tower.position = LongPosition(0, 3000);
  auto action = Make<FreezeTowerActionTO>([](auto& a) {
    a.towerId = 300;
    a.unfreezeTick = 130;
  });
  // The action is applied by hand here, so its return value can be seen before the step acts on
  // it.
  EXPECT_EQ(action->Apply(f.Context()), 130);
  EXPECT_EQ(f.progress.towers[0].noAutoAttackUntilTick, 130);
  ASSERT_NE(f.events.As<FreezeTowerEvent>(0), nullptr);
  // The fixture starts at tick 100, so the freeze lasts 130 - 100 = 30 ticks of 16 ms, or 480 ms.
  EXPECT_EQ(f.events.As<FreezeTowerEvent>(0)->freezeTimeMs, 30 * 16);
  f.progress.tickNum = 130;
  // The same object now takes its other path: with the unfreeze tick reached, it clears the
  // tower's wait and returns -1.
  EXPECT_EQ(action->Apply(f.Context()), -1);
  EXPECT_EQ(f.progress.towers[0].noAutoAttackUntilTick, 0);

  // Through the step: filed again under its unfreeze tick, every holder gone after.
  ActionFixture g;
  // tower still refers to the one in f, whose wait was just cleared to 0, so g starts with an
  // unfrozen copy.
  g.progress.towers.push_back(tower);
  g.RunAt(110, Make<FreezeTowerActionTO>([](auto& a) {
    a.towerId = 300;
    a.unfreezeTick = 140;
  }));
  // A single holder means that the one for 110 is gone and the action now waits only under 140,
  // the tick it returned.
  ASSERT_EQ(g.progress.scheduledActions.size(), 1u);
  ASSERT_TRUE(g.progress.scheduledActions.Contains(140));
  g.progress.tickNum = 140;
  ApplyScheduledActions(g.Context());
  EXPECT_TRUE(g.progress.scheduledActions.empty());
  EXPECT_EQ(g.progress.towers[0].noAutoAttackUntilTick, 0);
}

TEST_F(Actions, AnActionFiledAfterItsTicksStepRunsOnTheNextTick) {
  ActionFixture f;
  f.Chain(1).isDizzy = true;
  ApplyScheduledActions(f.Context());  // tick 100's step has run
  battle_model_helper::ScheduleActionInProgress(f.progress, 100, Make<CollideDizzyActionTO>([](auto& a) { a.affectedTrelkId = 1; }));
  // Filed under 100 as asked; the next tick's step takes up the holder.
  ASSERT_TRUE(f.progress.scheduledActions.Contains(100));
  // The step has to take holders at or before the current tick. If it looked up 101 alone, the
  // action under 100 would stay there and the chain would stay dizzy.
  f.progress.tickNum = 101;
  ApplyScheduledActions(f.Context());
  EXPECT_FALSE(f.Chain(1).isDizzy);
  EXPECT_TRUE(f.progress.scheduledActions.empty());
}

TEST_F(Actions, ALateFilingFromInsideTheWalkJoinsThePass) {
  ActionFixture f;
  f.Chain(1).isDizzy = true;
  // An action whose run files one due now (a bomb destroying a crate that
  // respawns at once) runs it in the same pass.
  f.RunAt(100, Poly<ScheduledActionTO>(filing_test::FilesADizzyEndNow()));
  EXPECT_FALSE(f.Chain(1).isDizzy);
  // Apply may add to the schedule while it is being walked, so the step cannot take the set of
  // holders or their action lists as fixed across that call.
  EXPECT_TRUE(f.progress.scheduledActions.empty());
}

TEST_F(Actions, AHolderLeftUnderAnEarlierTickRunsFirstAndGoes) {
  ActionFixture f;
  f.Chain(1).isDizzy = true;
  f.Hero(2).combinedStats->shieldEndTick = 900;
  // The newer tick is filed first, so filing order and tick order disagree and the first event
  // shows which one the step follows.
  battle_model_helper::ScheduleActionInProgress(
      f.progress, 100, Make<CancelTrelkShieldActionTO>([](auto& a) { a.affectedTrelkId = 2; }));
  battle_model_helper::ScheduleActionInProgress(
      f.progress, 97, Make<CollideDizzyActionTO>([](auto& a) { a.affectedTrelkId = 1; }));
  ApplyScheduledActions(f.Context());
  EXPECT_TRUE(f.progress.scheduledActions.empty()) << protobuf::ToText(f.progress);
  EXPECT_FALSE(f.Chain(1).isDizzy);
  // The holder for the current tick still runs in the same pass; catching up on tick 97 does not
  // use up the step.
  EXPECT_EQ(f.Hero(2).combinedStats->shieldEndTick, 0);
  ASSERT_EQ(f.events.Count(), 2u);
  EXPECT_NE(f.events.As<UnDizzyTrelkEvent>(0), nullptr) << "the older tick's action first";
}

TEST_F(Actions, ADizzyShotWithNoDizzyTicksUnfreezesInTheSamePass) {
  ActionFixture f;
  f.RunAt(100, Make<ScheduledProjectileTrelkDamageTO>([](auto& a) {
    a.targetTrelkId = 2;
    a.projectileTemplateId = "missing";  // no damage, the freeze still runs
    // The freeze ends at 100 + 0, the tick being run, so its unfreeze is filed into the pass under
    // way.
    a.dizzyTicks = 0;
  }));
  // The unfreeze sends its event but leaves this field alone, so it still holds 100 afterwards.
  EXPECT_EQ(f.Chain(2).frozenToTick, 100);
  EXPECT_EQ(f.events.CountOf<FreezeTrelkEvent>(), 1u);
  EXPECT_EQ(f.events.CountOf<UnfreezeTrelkEvent>(), 1u);
  EXPECT_EQ(f.events.CountOf<DamageHeroesEvent>(), 0u);
  EXPECT_TRUE(f.progress.scheduledActions.empty());
}

TEST_F(Actions, ADelayedAreaHitReachesEveryHeroInItsCircleTheCastersSideToo) {
  ActionFixture f;
  // Taken by value, so changing the id and type leaves the "arrow" template in the config as it
  // was.
  gameconfig::ProjectileTemplate area = f.factory.battleConfigHandler->config->projectiles.At("arrow");
  area.id = "area";
  area.projectileType = gameconfig::ProjectileType::AREA;
  f.factory.battleConfigHandler->config->projectiles.Add("area", area);
  f.heroes->Add<HeroNGCollidable>(f.Hero(1), 400);
  f.heroes->Add<HeroNGCollidable>(f.Hero(2), 400);
  const int32_t hp1 = f.Hero(1).hp;
  const int32_t hp2 = f.Hero(2).hp;
  f.RunAt(100, Make<ScheduledProjectileTrelkDamageTO>([](auto& a) {
    // Only chain 2 is targeted, so the 5 points chain 1's hero loses can come only from the
    // radius.
    a.targetTrelkId = 2;
    a.projectileTemplateId = "area";
    a.damage = 5;
    a.damageRadius = 7000;
    a.fromMappedPlayerId = 1;
    a.dizzyTicks = 30;
  }));
  EXPECT_EQ(f.Hero(1).hp, hp1 - 5) << "the caster's own hero is in the circle";
  EXPECT_EQ(f.Hero(2).hp, hp2 - 5);
  // The target's freeze runs from the hit: 100 + 30 = 130, the same tick its unfreeze is filed
  // under.
  EXPECT_EQ(f.Chain(2).frozenToTick, 130);
  ASSERT_TRUE(f.progress.scheduledActions.Contains(130)) << "the unfreeze";
}

// ---------------------------------------------------------------- hooks of the chain rules

TEST_F(Actions, AChainCollisionEndsItsDizzinessAndSlowAfterTheConfiguredTicks) {
  ActionFixture f;
  model::HeroTO& hero = f.Hero(1);
  // Read before the collision, so the checks hold for whatever speed the fixture gives the hero;
  // only the configured slow of 20 is fixed.
  const int32_t speed = hero.combinedStats->heroSpeed;
  f.Trelks().CollideDizzyTrelk(f.Context(), f.Chain(1), true);
  ASSERT_TRUE(f.Chain(1).isDizzy);
  ASSERT_EQ(f.Hero(1).combinedStats->heroSpeed, speed - 20);
  // The collision happens at tick 100 and the configured duration is 60 ticks, so both ends share
  // the holder at 160.
  const ScheduledActionsTO* at160 = f.progress.scheduledActions.Find(160);
  ASSERT_NE(at160, nullptr);
  // Two separate actions undo one collision, and the list position fixes which is expected first.
  ASSERT_EQ(at160->actions.size(), 2u);
  EXPECT_NE(at160->actions[0].As<CollideDizzyActionTO>(), nullptr) << "the dizzy end first";
  EXPECT_NE(at160->actions[1].As<RollbackTheSpeedToRawActionTO>(), nullptr);
  f.progress.tickNum = 160;
  ApplyScheduledActions(f.Context());
  EXPECT_FALSE(f.Chain(1).isDizzy);
  EXPECT_EQ(f.Hero(1).combinedStats->heroSpeed, speed);
  EXPECT_FALSE(f.Hero(1).reducedSpeedDueToCollision);
}

TEST_F(Actions, ARespawnShieldLastsTheConfiguredTicks) {
  ActionFixture f;
  // Has to be set before the shield is added, because the end tick is worked out then: 100 + 50 =
  // 150.
  f.factory.battleConfigHandler->config->root->battleConfig->trelkRespawnInvincibleDurationTicks = 50;
  f.Trelks().AddRespawnInvincibilityToTrelk(f.Context(), f.Chain(1), f.progress);
  EXPECT_EQ(f.Hero(1).combinedStats->shieldEndTick, 150);
  ASSERT_TRUE(f.progress.scheduledActions.Contains(150));
  f.progress.tickNum = 150;
  ApplyScheduledActions(f.Context());
  EXPECT_EQ(f.Hero(1).combinedStats->shieldEndTick, 0);
  // One event comes from putting the shield on and the other from lifting it at tick 150.
  ASSERT_EQ(f.events.CountOf<TrelkTransparencyEvent>(), 2u);
}

}  // namespace
}  // namespace trelk::simulation
