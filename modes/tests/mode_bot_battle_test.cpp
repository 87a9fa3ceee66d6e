// Battles of bots only, one mode at a time: a run restored from a mid-way
// snapshot reaches the same state bytes as the straight run, and each bot's
// draws (tick, kind, range, result) are pinned so a changed order fails.
// The modes and their pinned traces are in mode_bot_modes.cpp.
#include <gtest/gtest.h>

#include <string>

#include "foundation/protobuf/message.h"
#include "modes/tests/mode_bot_modes.h"

namespace trelk::modes::testing {
namespace {

using protobuf::MessageWriter;

constexpr int32_t kMid = 150;
constexpr int32_t kEnd = 400;

class ModeBattleTest : public ::testing::TestWithParam<BattleMode> {};

TEST_P(ModeBattleTest, ARunRestoredFromAMidWaySnapshotReachesTheSameBytes) {
  const BattleMode& mode = GetParam();
  const auto bot = mode.bot();
  BotBattle battle(mode.map());
  Populate(battle, *bot);
  battle.Run(0, kMid);
  const model::BattleOngoingTO snapshot = battle.Progress();
  battle.Run(kMid, kEnd);
  const model::BattleOngoingTO straight = battle.Progress();
  const protobuf::Bytes straightBytes = MessageWriter::ToBytes(straight);

  battle.Progress() = snapshot;
  battle.rules.factory.randomNumberGenerator->ReseedAndReplay(battle.Progress());
  battle.Run(kMid, kEnd);
  EXPECT_EQ(MessageWriter::ToBytes(battle.Progress()), straightBytes)
      << protobuf::FirstDifference(battle.Progress(), straight).value_or("");
  // The bots did something worth comparing: stages were chosen and kept.
  for (const model::TrelkTO& t : straight.trelks) {
    ASSERT_TRUE(t.npcAttributes);
    EXPECT_TRUE(t.npcAttributes->behaviourStage && !t.npcAttributes->behaviourStage->empty());
  }
}

TEST_P(ModeBattleTest, TheDrawTraceIsPinned) {
  const BattleMode& mode = GetParam();
  const auto bot = mode.bot();
  BotBattle battle(mode.map());
  Populate(battle, *bot);
  battle.Run(0, kEnd);
  for (const Draw& d : battle.draws) {
    ASSERT_EQ(d.kind, simulation::DrawKind::StateBased) << "tick " << d.tick;
    ASSERT_TRUE(d.max <= d.min || (d.min <= d.result && d.result < d.max)) << "tick " << d.tick;
  }
  EXPECT_EQ(battle.draws.size(), mode.expectedDraws) << mode.name;
  EXPECT_EQ(Digest(battle.draws), mode.expectedDigest) << mode.name;
}

INSTANTIATE_TEST_SUITE_P(EveryBot, ModeBattleTest, ::testing::ValuesIn(BattleModes()),
                         [](const ::testing::TestParamInfo<BattleMode>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace trelk::modes::testing
