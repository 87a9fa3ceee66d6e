// The determinism harness's rejoined way: a client that lost its battle
// fetches the state and builds everything afresh on it.
#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "simulation/mode_hooks.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::simulation::testing {

// The ticks at one, two and three quarters of the run, without repeats and short of its end. 100
// ticks give 25, 50 and 75. With 2 ticks the quarters come to 0, 1 and 1, raised to 1 and kept
// once. With 1 tick the list is empty.
std::vector<int32_t> DeterminismHarness::DefaultRejoinTicks() const {
  const int32_t n = script_.ticks;
  std::vector<int32_t> ticks;
  for (int32_t quarter : {1, 2, 3}) {
    const int32_t tick = std::max(1, n * quarter / 4);
    if (tick < n && (ticks.empty() || ticks.back() != tick)) ticks.push_back(tick);
  }
  return ticks;
}

RunRecord DeterminismHarness::Rejoined() { return Rejoined(DefaultRejoinTicks()); }

RunRecord DeterminismHarness::Rejoined(const std::vector<int32_t>& ticks) {
  // The run below files events_ as they stand, so live commands have to be made before it.
  MakeLiveCommands();
  const std::set<int32_t> at(ticks.begin(), ticks.end());
  int32_t rejoins = 0;
  RunRecord record = Run(
      NewRig(config_, battle_, localPlayerId_),
      [&](BattleRig& r, int32_t i) {
        if (i != 0) return;
        for (const BattleEventPtr& e : events_) r.model->AddBattleEvent(e);
      },
      script_.ticks,
      [&](std::unique_ptr<BattleRig>& rig, int32_t i) {
        if (i < 1 || at.count(i) == 0) return;
        const BattleModel& old = *rig->model;
        // The state as the backend hands it over: bytes, beside the battle's
        // set-up.
        model::BattleTO battle;
        battle.initSettings = *old.battle.initSettings;
        protobuf::MessageReader::MergeFrom(battle.progress.emplace(),
                                           protobuf::MessageWriter::ToBytes(*old.battle.progress));
        // Read from the old service while the old rig still exists, since the bytes above hold
        // only the progress message.
        const std::shared_ptr<const KeptTutorialProgress> tutorial =
            KeepTutorialProgress(old.tutorialService.get(), *old.battle.progress);
        std::unique_ptr<BattleRig> fresh = NewRig(config_, std::move(battle), localPlayerId_);
        BattleModel& m = *fresh->model;
        RestoreTutorialProgress(m.tutorialService.get(), *m.battle.progress, tutorial.get());
        const int32_t now = m.GetCurrentTickNum();
        for (const BattleEventPtr& e : events_) {
          // For a state at tick 25, a command of tick 24 is already part of the past, while one of
          // tick 25 or later is still to be applied.
          if (e->tickNum < now) {
            m.AddBattleEventBeforeRejoin(e);
          } else {
            m.AddBattleEvent(e);
          }
          m.ResynEventSeqId(*e);
        }
        // Comes last because it destroys the old rig, and with it the battle that `old` refers to.
        rig = std::move(fresh);
        ++rejoins;
      });
  record.rejoins = rejoins;
  return record;
}

}  // namespace trelk::simulation::testing
