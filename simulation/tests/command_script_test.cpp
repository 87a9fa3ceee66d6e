// The battle command fuzz target's body over its seeds and hostile shapes,
// and over a fault planted in the late run.
#include "simulation/testing/command_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "foundation/testing/fuzz_inputs.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace testing;

class CommandScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

TEST_F(CommandScriptTest, EverySeedAndHostileShapeEndsAlikeStraightAndLate) {
  const auto inputs = trelk_testing::ReadFuzzInputs(TRELK_SOURCE_DIR, "battle_commands");
  ASSERT_FALSE(inputs.empty());
  for (const trelk_testing::FuzzInput& input : inputs) {
    EXPECT_EQ(RunCommandScript(input.bytes), "") << input.path;
  }
}

// The shared configuration remembers its lookups' answers, and the inputs
// share the battles made for their seeds and levels; every run over both
// holds the same state at every tick as over a configuration that looks
// everything up afresh and a battle made for it.
TEST_F(CommandScriptTest, RememberedLookupsAndBattlesMadeBeforeChangeNoStateOfAnyRun) {
  ASSERT_TRUE(CommandScriptConfig()->lookupMemos->remembering);
  const std::shared_ptr<gameconfig::GameConfig> afresh = FixtureConfig();
  ASSERT_FALSE(afresh->lookupMemos->remembering);
  for (const trelk_testing::FuzzInput& input :
       trelk_testing::ReadFuzzInputs(TRELK_SOURCE_DIR, "battle_commands")) {
    const std::optional<CommandScript> read = ReadCommandScript(input.bytes);
    if (!read) continue;
    // Made for the header alone: no commands, as for another input.
    const std::optional<CommandScript> header =
        ReadCommandScript(std::span<const uint8_t>(input.bytes).first(4));
    const model::BattleTO before =
        DeterminismHarness(header->script.Build(), CommandScriptConfig()).Battle();
    DeterminismHarness remembering(read->script.Build(), CommandScriptConfig(), before);
    DeterminismHarness looking(read->script.Build(), afresh);
    const RunRecord expected[] = {looking.Straight(), looking.Late(read->delivery)};
    const RunRecord actual[] = {remembering.Straight(), remembering.Late(read->delivery)};
    // The late run leaves a tick's bytes until its last run: it still has
    // every tick's.
    EXPECT_EQ(actual[1].hashes, expected[0].hashes) << input.path;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(actual[i].hashes, expected[i].hashes) << input.path << (i ? " late" : " straight");
      EXPECT_EQ(actual[i].finalTick, expected[i].finalTick) << input.path;
      EXPECT_TRUE(actual[i].result == expected[i].result) << input.path;
    }
  }
  // The answers were taken from the memos, not looked up again.
  const gameconfig::ConfigLookupMemos& memos = CommandScriptConfig()->lookupMemos.get();
  EXPECT_GT(memos.heroes.size() + memos.spells.size() + memos.maxHeroLevels.size(), 0u);
  EXPECT_FALSE(afresh->lookupMemos->remembering);
}

// A late run leaves the bytes of a tick that an event arriving later takes
// it back to; an arrival that takes nothing back (a refusal of an event the
// battle never had) leaves such ticks unrecorded, and the run is made again.
TEST_F(CommandScriptTest, ALateRunRecordsEveryTickWhenAnArrivalTakesNothingBack) {
  ScriptBuilder b;
  b.Ticks(24).KeepRecordings(false);
  b.Player(Participant("a", 1, {"knight", "archer"})).Player(Participant("b", 2, {"bunny"}));
  b.Turn(2, 1, model::Direction::N).Turn(9, 2, model::Direction::W);
  b.Command(4, 1, [](const model::BattleTO&) {
    model::events::ChangeDirectionEvent e;
    e.direction = model::Direction::S;
    e.rejected = true;
    return BattleEventPtr(std::move(e));
  });
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    DeterminismHarness h(b.Build(), CommandScriptConfig());
    const RunRecord straight = h.Straight();
    const RunRecord late = h.Late({seed, 8, 0});
    EXPECT_EQ(late.hashes, straight.hashes) << seed;
  }
}

// A change made to the live state outside the events: the late run's
// rollbacks drop it, and the hashes alone must show that, with the field
// named from a second run that keeps the states.
TEST_F(CommandScriptTest, AChangeThatARollbackDropsIsReportedWithItsField) {
  // Seed 1, the open level, 20 ticks, arrivals up to 12 ticks late; player
  // 1 turns at ticks 2 to 4, each arrival late by a drawn number of ticks.
  std::vector<uint8_t> bytes = {1, 0, 12, 11};
  for (uint8_t i = 0; i < 6; ++i) {
    for (uint8_t b :
         {uint8_t{0}, uint8_t{1}, static_cast<uint8_t>(1 + i % 3), i, uint8_t{0}, uint8_t{0}}) {
      bytes.push_back(b);
    }
  }
  ASSERT_EQ(RunCommandScript(bytes), "");
  const std::string diff = RunCommandScript(bytes, [](ScriptBuilder& b) {
    b.BetweenTicks([] {
      auto live = std::make_shared<int32_t>(0);
      return [live](BattleRig& rig) {
        if (++*live != 6) return;
        model::ItemSpawnPointStateTO planted;
        planted.spawnPointName = "planted";
        rig.model->battle.progress->itemSpawnPoints.Set("planted", planted);
      };
    });
  });
  EXPECT_EQ(diff.rfind("tick ", 0), 0u) << diff;
  EXPECT_NE(diff.find("itemSpawnPoints"), std::string::npos) << diff;
}

// Harnesses over one configuration made once run as each over its own, and
// leave it as it was (the synctest changes a copy of it).
TEST_F(CommandScriptTest, HarnessesSharingAConfigurationRunAsOverTheirOwn) {
  ScriptBuilder b;
  b.Level("walled-1").Ticks(40).KeepRecordings(false);
  b.Player(Participant("a", 1, {"knight", "archer"})).Player(Participant("b", 2, {"bunny"}));
  b.RandomCommands(7, 1, 4, {1, 2}, {{}, {1, 2}, true});
  const std::shared_ptr<gameconfig::GameConfig> shared = FixtureConfig();
  const protobuf::Bytes before = protobuf::MessageWriter::ToBytes(*shared);
  DeterminismHarness own(b.Build());
  const RunRecord expected = own.Straight();
  for (int32_t n = 0; n < 2; ++n) {
    DeterminismHarness h(b.Build(), shared);
    const RunRecord straight = h.Straight();
    EXPECT_FALSE(straight.recording.has_value());
    EXPECT_EQ(DeterminismHarness::Compare(expected, straight), "");
    EXPECT_EQ(DeterminismHarness::Compare(expected, h.Late({3, 6, 3})), "");
    EXPECT_EQ(DeterminismHarness::Compare(expected, h.SyncTest(4)), "");
  }
  EXPECT_TRUE(protobuf::MessageWriter::ToBytes(*shared) == before);
  ScriptBuilder configured = b;
  configured.Configure([](gameconfig::GameConfig&) {});
  EXPECT_THROW(DeterminismHarness(configured.Build(), shared), std::invalid_argument);
}

}  // namespace
}  // namespace trelk::simulation
