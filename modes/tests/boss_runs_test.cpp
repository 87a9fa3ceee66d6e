// Every boss re-run from a midway snapshot, copied or decoded from its bytes,
// reaches the state of the straight run.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/poly.h"
#include "modes/tests/boss_brains.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

using model::TrelkTO;
using testing::Archer;
using testing::Lightning;
using testing::ModeBattle;
using testing::NinjaCat;
using testing::SpellCaster;

// Every boss played straight and again from a snapshot copy taken midway.
TEST(BossRuns, EveryBossReRunFromAMidwaySnapshotReachesTheSameStateBytes) {
  wiring::RegisterClientTypes();
  using Brain = protobuf::Poly<gameconfig::BehaviourTemplate>;
  struct Row {
    const char* name;
    std::function<Brain()> brain;
    int32_t snapshotTick;
  };
  // Snapshots taken while a timer of the node is running.
  const Row rows[] = {
      {"spell caster", [] { auto t = SpellCaster(); t.spellPreparationTicks = 9; return Brain(t); }, 23},
      {"ninja cat", [] { return Brain(NinjaCat()); }, 14},
      {"archer", [] { return Brain(Archer()); }, 30},
      {"lightning", [] { return Brain(Lightning()); }, 40},
  };
  for (const Row& row : rows) {
    // Without a home point the archer shoots from where it stands (this
    // loop runs no movement).
    ModeBattle b(testing::ModeMap(/*withBossPoint=*/false));
    b.AddTile(1, "lightning", model::BoundingBoxTO(0, 0, 1000, 1000));
    b.AddBoss(*row.brain());
    auto play = [&b](int32_t until) {
      while (b.progress.tickNum < until) {
        b.BossTick();
        // The player's chain wanders; minions die off now and then.
        b.Player().trelkPosition->x = (b.progress.tickNum * 137) % 3000;
        for (TrelkTO& t : b.progress.trelks) {
          if (!t.isBossTrelk && t.isNpcTrelk && b.progress.tickNum % 17 == 0) t.hero = nullptr;
        }
        erase_if(b.progress.trelks, [](const TrelkTO& t) { return t.isNpcTrelk && !t.hero && !t.isBossTrelk; });
      }
    };
    play(row.snapshotTick);
    const model::BattleOngoingTO snapshot = b.progress;
    play(120);
    const model::BattleOngoingTO straight = b.progress;
    EXPECT_GT(b.progress.trelks.size(), 0u);
    b.progress = snapshot;
    b.events.Clear();
    play(120);
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(b.progress), protobuf::MessageWriter::ToBytes(straight))
        << row.name << ": " << protobuf::FirstDifference(b.progress, straight).value_or("");
    // And from the snapshot's bytes, as a rejoining client decodes them.
    b.progress = model::BattleOngoingTO();
    protobuf::MessageReader::MergeFrom(b.progress, protobuf::MessageWriter::ToBytes(snapshot));
    play(120);
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(b.progress), protobuf::MessageWriter::ToBytes(straight))
        << row.name << " decoded: " << protobuf::FirstDifference(b.progress, straight).value_or("");
  }
}

}  // namespace
}  // namespace trelk::modes
