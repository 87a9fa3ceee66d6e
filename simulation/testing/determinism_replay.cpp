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
  model::BattleRecordingTO recording;
  recording.gameConfig = *config_;
  recording.battleTO = battle_;
  recording.playerId = localPlayerId_;
  RunRecord record = Run(
      NewRig(config_, battle_, localPlayerId_),
      [&](BattleRig& r, int32_t i) {
        if (i != 0) return;
        for (const BattleEventPtr& e : events_) {
          recording.events.emplace_back(r.model->GetCurrentTickNum(), e);
          r.model->AddBattleEvent(e);
        }
      },
      script_.ticks);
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
        for (const model::BattleRecordedEvent* e : it->second) r.model->AddBattleEvent(e->battleEvent);
        byTick.erase(it);
      },
      script_.ticks);
}

}  // namespace trelk::simulation::testing
