#include "simulation/scheduled_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/view_events.h"
#include "wiring/client_types.h"

namespace trelk::simulation::filing_test {

// Files the end of chain 1's dizziness for the tick it runs in.
class FilesADizzyEndNow final
    : public protobuf::PolyMessage<FilesADizzyEndNow, model::action::ScheduledActionTO> {
 public:
  PB_FIELDS()
  int32_t Apply(BattleProcessContext& context) override {
    auto end = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::CollideDizzyActionTO>();
    end.As<model::action::CollideDizzyActionTO>()->affectedTrelkId = 1;
    battle_model_helper::ScheduleActionInProgress(context.GetProgress(), context.GetProgress().tickNum, std::move(end));
    return -1;
  }
};

}  // namespace trelk::simulation::filing_test

PB_DEFINE_LOCAL_POLY(trelk::simulation::filing_test::FilesADizzyEndNow);

namespace trelk::simulation {
namespace {

using namespace model::action;
using protobuf::Poly;
using testing::RulesFixture;

template <class A>
Poly<ScheduledActionTO> Make(std::function<void(A&)> fill = nullptr) {
  auto p = Poly<ScheduledActionTO>::Make<A>();
  if (fill) fill(*p.template As<A>());
  return p;
}

struct Actions : ::testing::Test {
  void SetUp() override { wiring::RegisterClientTypes(); }
};

// Two chains (ids 1 and 2, heroes looked up by their ids) on the open map.
struct ActionFixture : RulesFixture {
  ActionFixture() {
    AddPlayer(1, 1, {"knight"});
    AddPlayer(2, 2, {"bunny"});
    AddChain(1, LongPosition(0, 0));
    AddChain(2, LongPosition(6000, 0));
    progress.tickNum = 100;
  }
  model::TrelkTO& Chain(int32_t id) { return *progress.GetTrelk(id); }
  model::HeroTO& Hero(int32_t id) { return *Chain(id).hero; }
  int32_t HeroId(int32_t trelkId) { return Hero(trelkId).heroId; }
  // Files under the tick, then runs that tick's step.
  void RunAt(int32_t tick, Poly<ScheduledActionTO> action) {
    battle_model_helper::ScheduleActionInProgress(progress, tick, std::move(action));
    progress.tickNum = tick;
    ApplyScheduledActions(Context());
  }
};

TEST_F(Actions, EachKindsResultAndEffect) {
  struct Case {
    const char* kind;
    std::function<Poly<ScheduledActionTO>(ActionFixture&)> setUp;
    int32_t result;  // -1, or the tick relative to now
    std::function<void(ActionFixture&)> check;
  };
  const Case cases[] = {
      {"CollideDizzy ends the dizziness",
       [](ActionFixture& f) {
         f.Chain(1).isDizzy = true;
         return Make<CollideDizzyActionTO>([](auto& a) { a.affectedTrelkId = 1; });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_FALSE(f.Chain(1).isDizzy);
         EXPECT_EQ(f.events.CountOf<UnDizzyTrelkEvent>(), 1u);
       }},
      {"RespawnInvincibleCancel lifts the shield and the transparency",
       [](ActionFixture& f) {
         f.Hero(1).combinedStats->shieldEndTick = 500;
         return Make<RespawnInvincibleCancelActionTO>([](auto& a) { a.trelkId = 1; });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_EQ(f.Hero(1).combinedStats->shieldEndTick, 0);
         ASSERT_EQ(f.events.CountOf<TrelkTransparencyEvent>(), 1u);
         EXPECT_EQ(f.events.As<TrelkTransparencyEvent>(0)->level, TransparencyLevel::NotTransparent);
       }},
      {"Freeze tells the view the freeze is over",
       [](ActionFixture&) { return Make<FreezeActionTO>([](auto& a) { a.affectedTrelkId = 2; }); },
       -1, [](ActionFixture& f) { EXPECT_EQ(f.events.CountOf<UnfreezeTrelkEvent>(), 1u); }},
      {"CancelTrelkShield clears whichever hero leads now",
       [](ActionFixture& f) {
         f.Hero(2).combinedStats->shieldEndTick = 900;
         return Make<CancelTrelkShieldActionTO>([](auto& a) { a.affectedTrelkId = 2; });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_EQ(f.Hero(2).combinedStats->shieldEndTick, 0);
         ASSERT_EQ(f.events.CountOf<TriggerHeroShieldEvent>(), 1u);
       }},
      {"RollbackTheSpeed gives the speed back",
       [](ActionFixture& f) {
         f.Hero(1).combinedStats->heroSpeed = 80;
         f.Hero(1).reducedSpeedDueToCollision = true;
         const int32_t id = f.HeroId(1);
         return Make<RollbackTheSpeedToRawActionTO>([id](auto& a) {
           a.heroId = id;
           a.reducedSpeed = 20;
         });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_EQ(f.Hero(1).combinedStats->heroSpeed, 100);
         EXPECT_FALSE(f.Hero(1).reducedSpeedDueToCollision);
       }},
      {"TickPeriodicEffect repeats while the effect lasts",
       [](ActionFixture& f) {
         model::effects::UnknownPeriodicEffect e;
         e.effectId = 7;
         e.remainingTicks = 30;
         e.tickIntervals = 10;
         f.progress.periodicEffects.Add(7, Poly<model::effects::PeriodicEffect>(e));
         return Make<TickPeriodicEffectActionTO>([](auto& a) { a.effectId = 7; });
       },
       10,
       [](ActionFixture& f) {
         EXPECT_EQ((*f.progress.periodicEffects.Find(7))->remainingTicks, 20);
       }},
      {"TickPeriodicEffect removes a used-up effect and the heroes' link",
       [](ActionFixture& f) {
         model::effects::UnknownPeriodicEffect e;
         e.effectId = 7;
         e.remainingTicks = 10;
         e.tickIntervals = 10;
         e.heroIds = {f.HeroId(2)};
         f.Hero(2).poisonedEffectId = 7;
         f.progress.periodicEffects.Add(7, Poly<model::effects::PeriodicEffect>(e));
         return Make<TickPeriodicEffectActionTO>([](auto& a) { a.effectId = 7; });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_FALSE(f.progress.periodicEffects.Contains(7));
         EXPECT_EQ(f.Hero(2).poisonedEffectId, 0);
       }},
      {"RespawnDestroyedObstacle brings back a free obstacle",
       [](ActionFixture& f) {
         model::ObstacleTO o;
         o.id = 5;
         o.isDestroyed = true;
         o.position = LongPosition(-5000, -3000);
         f.progress.destructableObstacles.push_back(o);
         return Make<RespawnDestroyedObstacleActionTO>([](auto& a) { a.obstacleId = 5; });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_FALSE(f.progress.destructableObstacles[0].isDestroyed);
         EXPECT_EQ(f.attackBlocking->Count(), 1);
         EXPECT_EQ(f.events.CountOf<RespawnObstacleEvent>(), 1u);
       }},
      {"RespawnDestroyedObstacle waits 10 ticks while a live hero is near",
       [](ActionFixture& f) {
         model::ObstacleTO o;
         o.id = 5;
         o.isDestroyed = true;
         o.position = LongPosition(1000, 0);
         f.progress.destructableObstacles.push_back(o);
         f.heroes->Add<HeroNGCollidable>(f.Hero(1), 400);
         return Make<RespawnDestroyedObstacleActionTO>([](auto& a) { a.obstacleId = 5; });
       },
       10, [](ActionFixture& f) { EXPECT_TRUE(f.progress.destructableObstacles[0].isDestroyed); }},
      {"DestroyItem ends an item still held",
       [](ActionFixture& f) {
         auto item = Poly<model::items::ItemTO>::Make<model::items::UnknownItemTO>();
         item->id = 3;
         f.progress.items.Add(3, std::move(item));
         return Make<DestroyItemActionTO>([](auto& a) { a.itemId = 3; });
       },
       -1, [](ActionFixture& f) { EXPECT_FALSE(f.progress.items.Contains(3)); }},
      {"a stale chain id does nothing",
       [](ActionFixture&) { return Make<CancelTrelkShieldActionTO>([](auto& a) { a.affectedTrelkId = 99; }); },
       -1, [](ActionFixture& f) { EXPECT_TRUE(f.events.Empty()); }},
      {"an unknown kind does nothing",
       [](ActionFixture&) { return Poly<ScheduledActionTO>(UnknownScheduledActionTO()); }, -1,
       [](ActionFixture& f) { EXPECT_TRUE(f.events.Empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ActionFixture f;
    Poly<ScheduledActionTO> action = c.setUp(f);
    const int32_t got = action->Apply(f.Context());
    EXPECT_EQ(got, c.result < 0 ? -1 : f.progress.tickNum + c.result);
    c.check(f);
  }
}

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
  EXPECT_EQ(action->Apply(f.Context()), 130);
  EXPECT_EQ(f.progress.towers[0].noAutoAttackUntilTick, 130);
  ASSERT_NE(f.events.As<FreezeTowerEvent>(0), nullptr);
  EXPECT_EQ(f.events.As<FreezeTowerEvent>(0)->freezeTimeMs, 30 * 16);
  f.progress.tickNum = 130;
  EXPECT_EQ(action->Apply(f.Context()), -1);
  EXPECT_EQ(f.progress.towers[0].noAutoAttackUntilTick, 0);

  // Through the step: filed again under its unfreeze tick, every holder gone after.
  ActionFixture g;
  g.progress.towers.push_back(tower);
  g.RunAt(110, Make<FreezeTowerActionTO>([](auto& a) {
    a.towerId = 300;
    a.unfreezeTick = 140;
  }));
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
  EXPECT_TRUE(f.progress.scheduledActions.empty());
}

TEST_F(Actions, AHolderLeftUnderAnEarlierTickRunsFirstAndGoes) {
  ActionFixture f;
  f.Chain(1).isDizzy = true;
  f.Hero(2).combinedStats->shieldEndTick = 900;
  battle_model_helper::ScheduleActionInProgress(
      f.progress, 100, Make<CancelTrelkShieldActionTO>([](auto& a) { a.affectedTrelkId = 2; }));
  battle_model_helper::ScheduleActionInProgress(
      f.progress, 97, Make<CollideDizzyActionTO>([](auto& a) { a.affectedTrelkId = 1; }));
  ApplyScheduledActions(f.Context());
  EXPECT_TRUE(f.progress.scheduledActions.empty()) << protobuf::ToText(f.progress);
  EXPECT_FALSE(f.Chain(1).isDizzy);
  EXPECT_EQ(f.Hero(2).combinedStats->shieldEndTick, 0);
  ASSERT_EQ(f.events.Count(), 2u);
  EXPECT_NE(f.events.As<UnDizzyTrelkEvent>(0), nullptr) << "the older tick's action first";
}

TEST_F(Actions, ADizzyShotWithNoDizzyTicksUnfreezesInTheSamePass) {
  ActionFixture f;
  f.RunAt(100, Make<ScheduledProjectileTrelkDamageTO>([](auto& a) {
    a.targetTrelkId = 2;
    a.projectileTemplateId = "missing";  // no damage, the freeze still runs
    a.dizzyTicks = 0;
  }));
  EXPECT_EQ(f.Chain(2).frozenToTick, 100);
  EXPECT_EQ(f.events.CountOf<FreezeTrelkEvent>(), 1u);
  EXPECT_EQ(f.events.CountOf<UnfreezeTrelkEvent>(), 1u);
  EXPECT_EQ(f.events.CountOf<DamageHeroesEvent>(), 0u);
  EXPECT_TRUE(f.progress.scheduledActions.empty());
}

TEST_F(Actions, ADelayedAreaHitReachesEveryHeroInItsCircleTheCastersSideToo) {
  ActionFixture f;
  gameconfig::ProjectileTemplate area = f.factory.battleConfigHandler->config->projectiles.At("arrow");
  area.id = "area";
  area.projectileType = gameconfig::ProjectileType::AREA;
  f.factory.battleConfigHandler->config->projectiles.Add("area", area);
  f.heroes->Add<HeroNGCollidable>(f.Hero(1), 400);
  f.heroes->Add<HeroNGCollidable>(f.Hero(2), 400);
  const int32_t hp1 = f.Hero(1).hp;
  const int32_t hp2 = f.Hero(2).hp;
  f.RunAt(100, Make<ScheduledProjectileTrelkDamageTO>([](auto& a) {
    a.targetTrelkId = 2;
    a.projectileTemplateId = "area";
    a.damage = 5;
    a.damageRadius = 7000;
    a.fromMappedPlayerId = 1;
    a.dizzyTicks = 30;
  }));
  EXPECT_EQ(f.Hero(1).hp, hp1 - 5) << "the caster's own hero is in the circle";
  EXPECT_EQ(f.Hero(2).hp, hp2 - 5);
  EXPECT_EQ(f.Chain(2).frozenToTick, 130);
  ASSERT_TRUE(f.progress.scheduledActions.Contains(130)) << "the unfreeze";
}

TEST_F(Actions, HoldersRoundTripAndAnUnknownKindKeepsItsBytes) {
  ScheduledActionsTO holder;
  holder.startingTickNum = 44;
  holder.actions.push_back(Make<FreezeTowerActionTO>([](auto& a) {
    a.towerId = 3;
    a.unfreezeTick = -1;
  }));
  holder.actions.push_back(Make<ScheduledProjectileTrelkDamageTO>([](auto& a) {
    a.projectileTemplateId = "";
    a.damage = 12;
  }));
  UnknownScheduledActionTO unknown;
  unknown._inheritanceType = 150;
  unknown._inheritanceBytes = protobuf::Bytes{0x08, 0x01};
  holder.actions.push_back(Poly<ScheduledActionTO>(unknown));
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(holder);
  ScheduledActionsTO back;
  protobuf::MessageReader::MergeFrom(back, bytes);
  EXPECT_TRUE(back.Equals(holder)) << protobuf::FirstDifference(back, holder).value_or("");
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(back), bytes);
}

// ---------------------------------------------------------------- hooks of the chain rules

TEST_F(Actions, AChainCollisionEndsItsDizzinessAndSlowAfterTheConfiguredTicks) {
  ActionFixture f;
  model::HeroTO& hero = f.Hero(1);
  const int32_t speed = hero.combinedStats->heroSpeed;
  f.Trelks().CollideDizzyTrelk(f.Context(), f.Chain(1), true);
  ASSERT_TRUE(f.Chain(1).isDizzy);
  ASSERT_EQ(f.Hero(1).combinedStats->heroSpeed, speed - 20);
  const ScheduledActionsTO* at160 = f.progress.scheduledActions.Find(160);
  ASSERT_NE(at160, nullptr);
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
  f.factory.battleConfigHandler->config->root->battleConfig->trelkRespawnInvincibleDurationTicks = 50;
  f.Trelks().AddRespawnInvincibilityToTrelk(f.Context(), f.Chain(1), f.progress);
  EXPECT_EQ(f.Hero(1).combinedStats->shieldEndTick, 150);
  ASSERT_TRUE(f.progress.scheduledActions.Contains(150));
  f.progress.tickNum = 150;
  ApplyScheduledActions(f.Context());
  EXPECT_EQ(f.Hero(1).combinedStats->shieldEndTick, 0);
  ASSERT_EQ(f.events.CountOf<TrelkTransparencyEvent>(), 2u);
}

}  // namespace
}  // namespace trelk::simulation
