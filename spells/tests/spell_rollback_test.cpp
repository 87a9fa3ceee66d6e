// A battle that rolls back keeps its pool of ended records, so its casts
// reuse other records than a battle that ran straight; every kind must leave
// the same state either way.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "foundation/protobuf/message.h"
#include "model/hero.h"
#include "simulation/collision_world.h"
#include "spells/tests/spell_rollback_kinds.h"
#include "spells/tests/spell_test_support.h"

namespace trelk::spells::testing {
namespace {

// The state after every tick; with a rollback, the re-run's.
std::map<int32_t, model::BattleOngoingTO> RunScript(const RollbackKind& kind, bool rollBack,
                                                    size_t* pooledAtRollback) {
  SpellBattle b;
  kind.configure(b);
  const int32_t caster = b.AddChain(1, LongPosition(0, 0), Direction::N).trelkId;
  const int32_t enemy = b.AddChain(2, LongPosition(0, 3000), Direction::S).trelkId;
  model::HeroTO tower;
  tower.heroId = 900;
  tower.mappedPlayerId = 2;
  tower.templateId = "tower";
  tower.hp = 100;
  tower.position = LongPosition(1000, 0);
  b.progress.towers.push_back(tower);
  b.heroes->Add<simulation::TowerNGCollidable>(900, LongPosition(1000, 0), 500);

  std::map<int32_t, model::BattleOngoingTO> states;
  std::optional<model::BattleOngoingTO> snapshot;
  bool rolled = false;
  b.progress.tickNum = 10;
  while (b.progress.tickNum < 60) {
    const int32_t tick = b.progress.tickNum;
    if (tick % 5 == 0) {
      // Aimed and unaimed casts in turn, with the hooks an attack calls.
      model::HeroTO& hero = *b.progress.GetTrelk(caster)->hero;
      const LongPosition aim(500, 2500);
      const bool aimed = tick % 10 == 0;
      model::spells::SpellTO* spell = b.Cast("kind", hero, aimed ? &aim : nullptr);
      if (spell && aimed) {
        spell->InitAimPosition(aim, LongPosition(0, 0));
        spell->InitAimDirection(Direction::NE);
      } else if (spell) {
        spell->InitTargetHero(*b.progress.GetTrelk(enemy)->hero);
      }
    }
    b.TickSpells();
    states[tick] = b.progress;
    if (tick == 12) snapshot = b.progress;  // before any record has ended
    if (rollBack && tick == 43 && !rolled) {
      rolled = true;
      *pooledAtRollback = b.factory.spellRepository->PooledCount("kind");
      b.progress = *snapshot;
    }
  }
  return states;
}

TEST(SpellRollback, ARolledBackRunLeavesTheStatesOfAStraightRun) {
  for (const RollbackKind& kind : RollbackKinds()) {
    size_t pooled = 0;
    const auto straight = RunScript(kind, false, &pooled);
    const auto rolled = RunScript(kind, true, &pooled);
    EXPECT_GT(pooled, 0u) << kind.name << ": the re-run reuses records the straight run did not";
    ASSERT_EQ(straight.size(), rolled.size()) << kind.name;
    for (const auto& [tick, state] : straight) {
      EXPECT_EQ(protobuf::MessageWriter::ToBytes(state),
                protobuf::MessageWriter::ToBytes(rolled.at(tick)))
          << kind.name << " differs after tick " << tick << ": "
          << protobuf::FirstDifference(state, rolled.at(tick)).value_or("");
    }
  }
}

}  // namespace
}  // namespace trelk::spells::testing
