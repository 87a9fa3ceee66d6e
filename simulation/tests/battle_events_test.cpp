/*
 * Follows battle events from the factory that makes them, through their wire form, to the service
 * that applies them. Events come from BattleEventFactory or are built by hand, go to bytes and
 * back as a polymorphic BattleEvent, and are compared with what went in. The client types are
 * registered before the suite's first test, and the tests share that registration. The last test
 * puts an event of an unknown kind into a battle and compares the battle's bytes from before and
 * after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "simulation/battle_events.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/tick_loop.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace model::events;

class BattleEvents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_F(BattleEvents, EveryKindOfTheTableIsRegistered) {
  for (const auto& row : protobuf::MissingTrelkPolyTypes()) {
    EXPECT_NE(row.group, "RegisterBattleEvents") << row.subtype;
  }
}

TEST_F(BattleEvents, TheFactoryStampsTickKeyAndFields) {
  BattleEventFactory f;
  const LongPosition aim(3, 4);
  // The shared arguments are player 2, tick 100, an offset of 3 ticks and seqId 7. Each event is
  // therefore expected at tick 100 + 3 = 103 under the key (2, 7), whatever fields its kind adds.
  const std::vector<std::pair<BattleEventFactory::Event, int32_t>> made = {
      {f.ReviveTrelk(2, 100, 3, 7), 104},
      {f.ToggleTrelkMovement(2, 100, 3, 7), 102},
      {f.ChangeDirection(2, 100, 3, model::Direction::NNW, 7), 100},
      {f.ApplyAttack(2, 100, 3, 7, 55, aim), 107},
      {f.ApplySpell(2, 100, 3, 7, "fire", 55, aim), 101},
      {f.ApplyTrelkSpell(2, 100, 3, 7, "dash", 9), 105},
      {f.ApplyPowerUp(2, 100, 3, 7, 4, 9), 108},
  };
  for (const auto& [e, type] : made) {
    EXPECT_EQ(e->GetInheritanceType(), type);
    EXPECT_EQ(e->tickNum, 103);
    ASSERT_TRUE(e->eventKey);
    EXPECT_EQ(*e->eventKey, EventKey(2, 7));
    EXPECT_FALSE(e->rejected);
  }
  EXPECT_EQ(made[2].first.As<ChangeDirectionEvent>()->direction, model::Direction::NNW);
  const auto* attack = made[3].first.As<ApplyAttackEvent>();
  EXPECT_EQ(attack->heroId, 55);
  EXPECT_EQ(*attack->aimPosition, aim);
  EXPECT_FALSE(f.ApplyAttack(2, 100, 3, 7, 55, std::nullopt).As<ApplyAttackEvent>()->aimPosition);
  const auto* spell = made[4].first.As<ApplySpellEvent>();
  EXPECT_EQ(spell->spellTemplateId, "fire");
  EXPECT_EQ(spell->heroId, 55);
  const auto* powerUp = made[6].first.As<ApplyPowerUpEvent>();
  EXPECT_EQ(powerUp->powerUpId, 4);
  EXPECT_EQ(powerUp->trelkId, 9);
}

TEST_F(BattleEvents, KindsRoundTripThroughTheirPolymorphicBytes) {
  BattleEventFactory f;
  // Zeros, negative numbers and an absent aim position are mixed in here, since such values are
  // the easiest to lose or change on the wire.
  const BattleEventFactory::Event events[] = {
      f.ChangeDirection(1, 0, 0, model::Direction::E, 0),
      f.ApplySpell(3, 50, 2, 9, "", 4, std::nullopt),
      f.ApplyTrelkSpell(-1, 5, 5, 1, "x", -2),
  };
  for (const auto& e : events) {
    const protobuf::Bytes bytes = protobuf::PolyToBytes(*e);
    const protobuf::Poly<BattleEvent> back = protobuf::PolyFromBytes<BattleEvent>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Equals(*e));
  }
}

TEST_F(BattleEvents, TheBaseFieldsOfAnEventAtTickZero) {
  ReviveTrelkEvent e;
  // An event with default fields writes nothing at all, while a key of two zeros is still written,
  // as a tag and a zero length. A reader can so tell the key (0, 0) from no key.
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(e).empty());
  e.eventKey = EventKey(0, 0);
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(e), (protobuf::Bytes{0x12, 0x00}));
}

TEST_F(BattleEvents, KeysMergeBothFieldsZerosIncluded) {
  EventKey key(3, 2);
  // The zero player id overwrites the 3. A merge that skipped zeros, as protobuf merges usually do
  // for plain scalars, would leave (3, 5), the key of another player.
  key.MergeFrom(EventKey(0, 5));
  EXPECT_EQ(key, EventKey(0, 5));
  BattleEventsHolder holder;
  holder.battleId = "b";
  holder.MergeFrom(BattleEventsHolder{});
  EXPECT_FALSE(holder.battleId);
}

TEST_F(BattleEvents, AnUnassignedTypeNumberKeepsItsBlock) {
  // No event class belongs to 103, so its block is carried as raw bytes. The tick is a field of
  // the base event and has to come back separately from that block.
  UnknownBattleEvent unknown(103, protobuf::Bytes{0x50, 0x07});
  unknown.tickNum = 12;
  const protobuf::Poly<BattleEvent> back =
      protobuf::PolyFromBytes<BattleEvent>(protobuf::PolyToBytes(unknown));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetInheritanceType(), 103);
  const auto* kept = back.As<UnknownBattleEvent>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->_inheritanceBytes, (protobuf::Bytes{0x50, 0x07}));
  EXPECT_EQ(back->tickNum, 12);
}

// Keeps the text of warnings and drops lines of other levels, so a test can compare the complete
// list of warnings.
class WarningLines final : public common::LineLogger {
 public:
  std::vector<std::string> lines;

 protected:
  void WriteLine(common::LogLevel level, const std::string_view*, std::string_view text) override {
    if (level == common::LogLevel::Warn) lines.emplace_back(text);
  }
};

TEST_F(BattleEvents, AnUnknownKindAppliesNothingAndWarnsWithItsNumber) {
  testing::BattleFixture f;
  f.AddChain(1, 1, LongPosition(0, 0));
  f.progress.tickNum = 12;
  UnknownBattleEvent unknown(103, protobuf::Bytes{0x50, 0x07});
  unknown.tickNum = 12;
  unknown.eventKey = EventKey(1, 0);
  BattleEventLog log;
  log[12].push_back(BattleEventPtr(unknown));
  const protobuf::Bytes before = protobuf::MessageWriter::ToBytes(f.progress);
  auto sink = std::make_shared<WarningLines>();
  // The logger is shared by the whole process. It is reset right after the call, so that later
  // tests do not write into this sink.
  common::MWLogger::Init(common::LoggerList{sink});
  BattleLogicService::ApplyEventsAtTick(log, f.Context());
  common::MWLogger::ResetForTesting();
  EXPECT_EQ(sink->lines, std::vector<std::string>{"unknwon battle event for type 103"});
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(f.progress), before);
}

}  // namespace
}  // namespace trelk::simulation
