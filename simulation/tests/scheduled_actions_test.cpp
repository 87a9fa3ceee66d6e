/*
 * Runs scheduled actions one at a time and checks the tick each asks for next and what it leaves
 * in the battle. In the table test, setUp prepares a fixture and returns an action, the loop
 * applies it once, and check reads the same fixture's state and events. Apply is called directly
 * and not through the step, so a returned tick is compared but nothing is filed again. The last
 * test sends a holder through its serialized form and back.
 */
#include "simulation/scheduled_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "simulation/collision_world.h"
#include "simulation/tests/action_fixture.h"
#include "simulation/view_events.h"

namespace trelk::simulation {
namespace {

using namespace model::action;
using protobuf::Poly;

TEST_F(Actions, EachKindsResultAndEffect) {
  struct Case {
    const char* kind;
    // Prepares the fixture that check will read and hands back the action without applying it; the
    // loop does that.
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
         // The end tick lies well past the fixture's tick 100, so the 0 expected afterwards must
         // come from the action and not from a shield that ran out.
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
         // Sets up a slow already in force: 80 now, with 20 to give back, makes 100 after the
         // action.
         f.Hero(1).combinedStats->heroSpeed = 80;
         f.Hero(1).reducedSpeedDueToCollision = true;
         // Read out first and captured by value, because the lambda given to Make receives only
         // the action and not the fixture.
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
         // One run uses up an interval: 30 - 10 = 20 remain, so the effect stays and the action
         // asks for the current tick plus 10.
         e.remainingTicks = 30;
         e.tickIntervals = 10;
         // The map key has to equal the action's effectId, since the action finds its effect by
         // that id.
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
         // Exactly one interval is left, so this run brings it to 0; the effect is removed and the
         // action ends with -1.
         e.remainingTicks = 10;
         e.tickIntervals = 10;
         e.heroIds = {f.HeroId(2)};
         // The link is kept on both sides, in the effect's heroIds and here. Removing the effect
         // has to clear this one too, or the hero would name an effect that is no longer in the
         // map.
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
         // No hero is added to f.heroes in this case, so nothing stands in the way of the respawn.
         o.position = LongPosition(-5000, -3000);
         f.progress.destructableObstacles.push_back(o);
         return Make<RespawnDestroyedObstacleActionTO>([](auto& a) { a.obstacleId = 5; });
       },
       -1,
       [](ActionFixture& f) {
         EXPECT_FALSE(f.progress.destructableObstacles[0].isDestroyed);
         // Coming back means more than clearing the flag: the obstacle also has to be present in
         // the attack-blocking world again.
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
         // This hero is what blocks the respawn. The action changes nothing yet and asks to run
         // again 10 ticks later, so the obstacle stays destroyed in the meantime.
         f.heroes->Add<HeroNGCollidable>(f.Hero(1), 400);
         return Make<RespawnDestroyedObstacleActionTO>([](auto& a) { a.obstacleId = 5; });
       },
       10, [](ActionFixture& f) { EXPECT_TRUE(f.progress.destructableObstacles[0].isDestroyed); }},
      {"DestroyItem ends an item still held",
       [](ActionFixture& f) {
         // The action finds the item by id alone, so a concrete type without behaviour of its own
         // is enough here.
         auto item = Poly<model::items::ItemTO>::Make<model::items::UnknownItemTO>();
         // Set before the Add below, which moves the item away and leaves this variable unusable.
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
    // Built anew for each case, because several checks count events or expect none, and leftovers
    // from an earlier case would spoil them.
    ActionFixture f;
    Poly<ScheduledActionTO> action = c.setUp(f);
    const int32_t got = action->Apply(f.Context());
    // Offsets are added to the current tick, so 10 at tick 100 expects 110, while a negative
    // result stands for exactly -1.
    EXPECT_EQ(got, c.result < 0 ? -1 : f.progress.tickNum + c.result);
    c.check(f);
  }
}

TEST_F(Actions, HoldersRoundTripAndAnUnknownKindKeepsItsBytes) {
  ScheduledActionsTO holder;
  holder.startingTickNum = 44;
  holder.actions.push_back(Make<FreezeTowerActionTO>([](auto& a) {
    a.towerId = 3;
    // A negative tick is included because it too has to survive the round trip.
    a.unfreezeTick = -1;
  }));
  holder.actions.push_back(Make<ScheduledProjectileTrelkDamageTO>([](auto& a) {
    a.projectileTemplateId = "";
    a.damage = 12;
  }));
  UnknownScheduledActionTO unknown;
  // A type number with raw bytes models a kind the reader has no class for. Both have to be
  // carried along unchanged, so that loading and saving a battle does not lose the action.
  unknown._inheritanceType = 150;
  unknown._inheritanceBytes = protobuf::Bytes{0x08, 0x01};
  holder.actions.push_back(Poly<ScheduledActionTO>(unknown));
  const protobuf::Bytes bytes = protobuf::MessageWriter::ToBytes(holder);
  ScheduledActionsTO back;
  protobuf::MessageReader::MergeFrom(back, bytes);
  // Equals compares the decoded fields, with the first difference as the failure text. The byte
  // comparison after it also catches a change in what is written that Equals would not notice.
  EXPECT_TRUE(back.Equals(holder)) << protobuf::FirstDifference(back, holder).value_or("");
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(back), bytes);
}

}  // namespace
}  // namespace trelk::simulation
