// A deep tree in a compressed battle recording.
#include <gtest/gtest.h>

#include "ai/tests/tree_state_fixture.h"
#include "foundation/protobuf/message.h"
#include "model/recording.h"

namespace trelk::ai::testing {
namespace {

using protobuf::Bytes;

TEST_F(TreeStateTest, ATwentyLevelTreeSurvivesACompressedRecording) {
  // The depth counts nodes: 19 inverters over one probe. The recording, progress, chain, hero and
  // state messages around them add nesting of their own, and all of it has to survive compression
  // and reading.
  State().behaviour = Nested(20);
  model::BattleRecordingTO recording;
  auto& battleTO = recording.battleTO.emplace();
  battleTO.progress = battle.progress;
  const Bytes gz = recording.ToCompressedBytes();
  model::BattleRecordingTO back = model::BattleRecordingTO::FromCompressedBytes(gz);
  EXPECT_EQ(back, recording) << protobuf::FirstDifference(back, recording).value_or("");
}

}  // namespace
}  // namespace trelk::ai::testing
