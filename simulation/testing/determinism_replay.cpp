// The determinism harness's runs that make or play a recording.
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::simulation::testing {

RunRecord DeterminismHarness::Straight() {
  const bool keep = script_.keepRecordings;
  model::BattleRecordingTO recording;
  if (keep) {
    recording.gameConfig = *config_;
    recording.battleTO = battle_;
    recording.playerId = localPlayerId_;
  }
  // Live commands are made as their tick begins, so every command then goes
  // in at its own tick; otherwise all go in before the first.
  std::map<int32_t, std::vector<size_t>> byTick;
  for (size_t k = 0; k < events_.size(); ++k) {
    byTick[unmade_.empty() ? 0 : events_[k]->tickNum].push_back(k);
  }
  RunRecord record = Run(
      NewRig(config_, battle_, localPlayerId_),
      [&](BattleRig& r, int32_t) {
        while (!byTick.empty() && byTick.begin()->first <= r.model->GetCurrentTickNum()) {
          auto at = byTick.begin();
          for (size_t k : at->second) {
            if (auto live = unmade_.find(k); live != unmade_.end()) {
              if (BattleEventPtr made = live->second(*r.model->battle.progress)) {
                made->tickNum = events_[k]->tickNum;
                made->eventKey = events_[k]->eventKey;
                events_[k] = std::move(made);
              }
              unmade_.erase(live);
            }
            if (keep) recording.events.emplace_back(r.model->GetCurrentTickNum(), events_[k]);
            r.model->AddBattleEvent(events_[k]);
          }
          byTick.erase(at);
        }
      },
      script_.ticks);
  // A battle that ended early leaves commands it never reached: nothing.
  unmade_.clear();
  if (!keep) return record;
  model::BattleResultTO result;
  protobuf::MessageReader::MergeFrom(result, record.result);
  recording.battleResult = std::move(result);
  record.recording = std::move(recording);
  return record;
}

RunRecord DeterminismHarness::Replayed(const model::BattleRecordingTO& recording) {
  // Through the stored form, as a downloaded recording arrives.
  const model::BattleRecordingTO stored =
      model::BattleRecordingTO::FromCompressedBytes(recording.ToCompressedBytes());
  if (!stored.gameConfig || !stored.battleTO) throw std::invalid_argument("an empty recording");
  auto config = std::make_shared<gameconfig::GameConfig>(*stored.gameConfig);
  std::map<int32_t, std::vector<const model::BattleRecordedEvent*>> byTick;
  for (const model::BattleRecordedEvent& e : stored.events) byTick[e.currentTick].push_back(&e);
  return Run(
      NewRig(config, *stored.battleTO, stored.playerId),
      [&](BattleRig& r, int32_t) {
        auto it = byTick.find(r.model->GetCurrentTickNum());
        if (it == byTick.end()) return;
        for (const model::BattleRecordedEvent* e : it->second)
          r.model->AddBattleEvent(e->battleEvent);
        byTick.erase(it);
      },
      script_.ticks);
}

}  // namespace trelk::simulation::testing
