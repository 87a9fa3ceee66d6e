// The battle's only source of chance. Three kinds of draw; which rule uses
// which kind is fixed in kDrawCallers below, the one place that says it:
//   recorded    twister draws made during ticks; each is logged in the state
//               before it is drawn, so a restored snapshot can re-seed and
//               replay the log to put the twister where it was;
//   unrecorded  twister draws of battle creation and of the replays
//               themselves;
//   state-based computed from the tick, a counter in the state and the
//               chains' positions; touches no twister and needs no replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "foundation/common/mersenne_twister.h"
#include "foundation/common/random_helpers.h"
#include "model/battle_state.h"

namespace trelk::simulation {

enum class DrawKind : int32_t { Recorded = 0, Unrecorded = 1, StateBased = 2 };

struct DrawCaller {
  std::string_view caller;
  DrawKind kind;
};

inline constexpr DrawCaller kDrawCallers[] = {
    {"SpawnRandomItemOnOneRandomSpawnPoint", DrawKind::Recorded},
    {"LootService.GetRandomDrop", DrawKind::Recorded},
    {"TrelkService.GetRandomTrelkFromDifferentTeam", DrawKind::Recorded},
    {"NPCService.GetRandomNPCHeroes(record)", DrawKind::Recorded},
    {"RandomBehaviourTO.RandomBehave", DrawKind::Recorded},
    {"RandomSelectorBehaviourTO.RandomBehave", DrawKind::Recorded},
    {"MysteryBoxItemTO.HandleItemCollision(recorded)", DrawKind::Recorded},
    {"BattleCreationService.GenerateSpawnTicks", DrawKind::Unrecorded},
    {"BattleCreationService.GetSpawnPointForPlayerIdFromAllTeamSpawnPoints", DrawKind::Unrecorded},
    {"BattleCreationService.CreateRandomHeroDeckForSimulation", DrawKind::Unrecorded},
    {"NPCService.GetRandomNPCHeroes", DrawKind::Unrecorded},
    {"GameConfig.FindRandomNpcSpawnPoint", DrawKind::Unrecorded},
    {"RandomNumberGenerator.ReplayRecordedCalls", DrawKind::Unrecorded},
    {"NPCMovementService", DrawKind::StateBased},
    {"NPCSpellService", DrawKind::StateBased},
    {"NPCStopService", DrawKind::StateBased},
    {"AvoidEnemyActionTO", DrawKind::StateBased},
    {"FindRandomPathActionTO", DrawKind::StateBased},
    {"MoveAwayActionTO", DrawKind::StateBased},
    {"ZombiesBehaviourTO", DrawKind::StateBased},
    {"DeathmatchBehaviourTO", DrawKind::StateBased},
    {"AurexHuntBehaviourTO", DrawKind::StateBased},
    {"SurviveBehaviourTO", DrawKind::StateBased},
    {"TowersBehaviourTO", DrawKind::StateBased},
    {"KillLivesBehaviourTO", DrawKind::StateBased},
    {"EssenceWellTileTO.GetRandomPosition", DrawKind::StateBased},
    {"MysteryBoxItemTO.HandleItemCollision(state)", DrawKind::StateBased},
    {"BattleInitSettingsHelper.GetRandomPlayerSpawnPoint", DrawKind::StateBased},
    {"DirectionService.GetRandomDirection", DrawKind::StateBased},
    {"RandomHelper.Shuffle", DrawKind::StateBased},
};

// The kind a caller must use; a name missing from the table fails to compile
// where it is used in a constant expression.
consteval DrawKind DrawKindOf(std::string_view caller) {
  for (const DrawCaller& c : kDrawCallers) {
    if (c.caller == caller) return c.kind;
  }
  throw "caller missing from kDrawCallers";
}

class RandomNumberGenerator : public common::PRNG {
 public:
  explicit RandomNumberGenerator(int32_t seed);

  // Unrecorded: min + (draw mod (max - min)); 0 without a draw when max <= min.
  int32_t GetInRange(int32_t min, int32_t max) override;
  int32_t GetRandom() override;
  void Seed(uint32_t seed) override;

  // Logs {count, true, min, max} in the progress, then draws. The record is
  // made even when max <= min; it then replays as a draw-free call too.
  virtual int32_t GetInRangeWithRecord(model::BattleOngoingTO& progress, int32_t min,
                                       int32_t max);
  int32_t GetRandomWithRecord(model::BattleOngoingTO& progress);

  // State-based; always counts as a draw. Lies in [min, max); is min when the
  // range is empty (max == min), and min plus less than the width when it
  // falls (max < min).
  int32_t GetInRangeUsingProgressPseudoRandom(model::BattleOngoingTO& progress, int32_t min,
                                              int32_t max, int32_t additionalPseudoRandValue);
  // An index into a list of `count` entries, drawn state-based; none for an
  // empty list (the draw still counts, as every caller's does).
  std::optional<size_t> GetPseudoRandomIndex(model::BattleOngoingTO& progress, size_t count,
                                             int32_t additionalPseudoRandValue = 0);
  // The sum over all chains of (head x rem 1000), wrapping.
  static int32_t GetProgressRandomVariable(const model::BattleOngoingTO& progress);

  // After a snapshot is restored: seed, then replay its log in list order.
  void ReseedAndReplay(const model::BattleOngoingTO& progress);
  // After a state is received from elsewhere: seed, then replay its log in
  // seqId order (ranged or raw by the record's flag).
  void ReseedAndReplaySorted(const model::BattleOngoingTO& progress);

  const common::MersenneTwister& Twister() const { return rndGenerator; }

  // Told of every ranged draw of a tick (kind, range, result); for traces
  // that pin a rule's draw order. Not part of the battle state.
  std::function<void(DrawKind kind, int32_t min, int32_t max, int32_t result)> drawObserver;

 private:
  common::MersenneTwister rndGenerator;
};

// The generator bound to the progress of one tick, for the foundations'
// helpers (shuffle, pick).
class BattleStateRandom final : public common::IBattleStateRandom {
 public:
  BattleStateRandom(RandomNumberGenerator& generator, model::BattleOngoingTO& progress)
      : generator_(&generator), progress_(&progress) {}
  int32_t GetInRangeWithRecord(int32_t min, int32_t max) override {
    return generator_->GetInRangeWithRecord(*progress_, min, max);
  }
  int32_t GetInRangeUsingProgressPseudoRandom(int32_t min, int32_t max, int32_t extra) override {
    return generator_->GetInRangeUsingProgressPseudoRandom(*progress_, min, max, extra);
  }

 private:
  RandomNumberGenerator* generator_;
  model::BattleOngoingTO* progress_;
};

}  // namespace trelk::simulation
