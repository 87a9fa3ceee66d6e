/*
 * Checks the reactor that turns a simulated player's decisions into events held in
 * progress.scheduledEvents. Start takes the tick's context, drops requests for past ticks and
 * brings in those made outside a tick; decisions made after it go straight into the list, and End
 * applies and removes the ones due in the current tick. MarkerEvent makes the order of application
 * visible as digits in modificationSeqId.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/protobuf/operations.h"
#include "simulation/local_simulator.h"
#include "simulation/testing/battle_fixture.h"
#include "wiring/client_types.h"

namespace trelk::simulation::reactor_test {

// Folds its marker into the state when applied, so the state shows which
// requests applied and in which order.
class MarkerEvent : public protobuf::PolyMessage<MarkerEvent, model::events::BattleEvent> {
 public:
  int32_t marker = 0;
  PB_FIELDS(PB_FIELD(10, marker))

  void ApplyEvent(BattleProcessContext& context) override {
    // Appends the marker as a decimal digit, so 12 followed by marker 4 gives 124. Markers must
    // stay between 1 and 9 for the result to be readable.
    context.progress->modificationSeqId = context.progress->modificationSeqId * 10 + marker;
  }
};

}  // namespace trelk::simulation::reactor_test

// Stands at global scope with the full type name, which is why the namespace is closed before it
// and opened again after it.
PB_DEFINE_LOCAL_POLY(trelk::simulation::reactor_test::MarkerEvent);

namespace trelk::simulation::reactor_test {
namespace {

using model::events::ApplyPowerUpEvent;
using model::events::ApplySpellEvent;
using model::events::ApplyTrelkSpellEvent;
using model::events::ChangeDirectionEvent;
using model::events::EventKey;

class LocalSimulator : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite builds its fixture.
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }

  void Pend(int32_t marker, int32_t tick) {
    MarkerEvent e;
    e.marker = marker;
    e.tickNum = tick;
    // Every request gets the same key, so only the place in the list tells them apart in order.
    e.eventKey = EventKey(2, 0);
    f.progress.scheduledEvents.emplace_back(std::move(e));
  }
  std::vector<int32_t> PendingMarkers() const {
    std::vector<int32_t> out;
    // As gives null for an event of another type, so this works only while the list holds nothing
    // but markers.
    for (const auto& e : f.progress.scheduledEvents) out.push_back(e.As<MarkerEvent>()->marker);
    return out;
  }

  // Must be declared before the reactor, whose initialiser reads from it; members are built in the
  // order of declaration.
  testing::BattleFixture f;
  LocalSimulatorReActor reactor{*f.factory.battleModelHelper};
};

TEST_F(LocalSimulator, StartDropsEveryRequestForAPastTick) {
  f.progress.tickNum = 5;
  Pend(1, 3);
  Pend(2, 4);  // next to a dropped one: dropped in the same pass
  Pend(3, 5);
  Pend(4, 9);
  reactor.Start(f.Context());
  // Tick 5 is the current one and not past, so marker 3 stays for End to apply.
  EXPECT_EQ(PendingMarkers(), (std::vector<int32_t>{3, 4}));
}

TEST_F(LocalSimulator, EndAppliesEveryRequestOfTheTickInListOrder) {
  f.progress.tickNum = 5;
  Pend(1, 5);
  Pend(2, 5);  // next to an applied one: applied too
  Pend(3, 6);
  Pend(4, 5);
  BattleProcessContext& context = f.Context();
  reactor.Start(context);
  reactor.End(context);
  // Markers 1, 2 and 4 are due: 0 becomes 1, then 12, then 124. Marker 3 sits between them in the
  // list but waits for tick 6.
  EXPECT_EQ(f.progress.modificationSeqId, 124);
  EXPECT_EQ(PendingMarkers(), (std::vector<int32_t>{3}));

  // The later request waits for its own tick.
  f.progress.tickNum = 6;
  BattleProcessContext& next = f.Context();
  reactor.Start(next);
  reactor.End(next);
  EXPECT_EQ(f.progress.modificationSeqId, 1243);
  EXPECT_TRUE(f.progress.scheduledEvents.empty());
}

TEST_F(LocalSimulator, DecisionsBecomeEventsOfTheSimulatedPlayerInTheState) {
  f.progress.tickNum = 7;
  model::TrelkTO& trelk = f.AddChain(3, 2, LongPosition(0, 0));
  // With the tick started, the four decisions below land directly in the state's list.
  reactor.Start(f.Context());
  // Takes no tick, unlike the spell calls, and reads the player from the chain.
  reactor.ChangeDirection(trelk, model::Direction::NW);
  reactor.UseSpell(2, "fire", 30, 9, LongPosition(5, 6));
  reactor.UseTrelkSpell(2, "dash", 3, 8);
  reactor.BuyPowerUp(2, 4, 3, 7);

  const auto& pending = f.progress.scheduledEvents;
  ASSERT_EQ(pending.size(), 4u);
  for (const auto& e : pending) {
    // Checked on all four: the key names player 2, for whom the decisions were made, whichever
    // call produced the event.
    EXPECT_EQ(*e->eventKey, EventKey(2, 0));
    EXPECT_FALSE(e->rejected);
  }
  const auto* turn = pending[0].As<ChangeDirectionEvent>();
  ASSERT_NE(turn, nullptr);
  // Stamped with the tick it is decided in, so it applies in that tick.
  EXPECT_EQ(turn->tickNum, 7);
  EXPECT_EQ(turn->direction, model::Direction::NW);
  const auto* spell = pending[1].As<ApplySpellEvent>();
  ASSERT_NE(spell, nullptr);
  EXPECT_EQ(spell->tickNum, 9);
  EXPECT_EQ(spell->spellTemplateId, "fire");
  EXPECT_EQ(spell->heroId, 30);
  EXPECT_EQ(*spell->aimPosition, LongPosition(5, 6));
  const auto* trelkSpell = pending[2].As<ApplyTrelkSpellEvent>();
  ASSERT_NE(trelkSpell, nullptr);
  EXPECT_EQ(trelkSpell->tickNum, 8);
  EXPECT_EQ(trelkSpell->spellTemplateId, "dash");
  EXPECT_EQ(trelkSpell->trelkId, 3);
  const auto* powerUp = pending[3].As<ApplyPowerUpEvent>();
  ASSERT_NE(powerUp, nullptr);
  EXPECT_EQ(powerUp->tickNum, 7);
  EXPECT_EQ(powerUp->powerUpId, 4);
  EXPECT_EQ(powerUp->trelkId, 3);

  // Pending requests are state: a snapshot holds them.
  const model::BattleOngoingTO snapshot = f.progress;
  EXPECT_EQ(snapshot.scheduledEvents, f.progress.scheduledEvents);
}

TEST_F(LocalSimulator, ARequestMadeOutsideATickJoinsTheStateAtTheNextTick) {
  f.progress.tickNum = 4;
  // No Start has run, so there is no state to write to yet; the reactor keeps the request until
  // the next Start.
  reactor.UseTrelkSpell(2, "dash", 3, 6);
  EXPECT_TRUE(f.progress.scheduledEvents.empty());
  reactor.Start(f.Context());
  ASSERT_EQ(f.progress.scheduledEvents.size(), 1u);
  // Joining later does not restamp the request: it still applies at tick 6, not at tick 4.
  EXPECT_EQ(f.progress.scheduledEvents[0]->tickNum, 6);
}

}  // namespace
}  // namespace trelk::simulation::reactor_test
