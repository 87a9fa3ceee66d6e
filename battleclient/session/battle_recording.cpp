/*
 * Collects what is needed to replay a battle (player, initial state, config, events and result) in
 * one transfer object, and uploads or reads it in compressed form. The session fills it while the
 * battle runs; the helpers at the end search recorded events by tick.
 */
#include "battleclient/session/battle_recording.h"

#include <utility>

#include "simulation/battle_events.h"

using trelk::model::BattleRecordedEvent;

BattleRecordingRepository::BattleRecordingRepository() = default;

void BattleRecordingRepository::RecordLocalPlayer(const std::optional<std::string>& playerId) {
  battleRecording.playerId = playerId;
}

void BattleRecordingRepository::RecordInitBattle(const trelk::model::BattleTO& battle) {
  battleRecording.battleTO = battle;
}

void BattleRecordingRepository::RecordGameConfig(const trelk::gameconfig::GameConfig& config) {
  battleRecording.gameConfig = config;
}

void BattleRecordingRepository::RecordEvent(int32_t tick,
                                            const trelk::model::events::BattleEvent& event) {
  // Clones the event with its concrete type, so the recording owns a copy that later changes to
  // the original cannot touch.
  battleRecording.events.emplace_back(tick, trelk::proto::BattleEventPtr(event.ClonePoly()));
}

void BattleRecordingRepository::RecordBattleResult(const trelk::model::BattleResultTO* result) {
  // Null leaves an earlier result in place.
  if (result) battleRecording.battleResult = *result;
}

void BattleRecordingRepository::RecordBattlePlayerDetails(int32_t level, int32_t experiencePoints) {
  battleRecording.playerLevel = level;
  battleRecording.playerExprPoints = experiencePoints;
}

// Polls once per frame until the request is done; a null request ends the task at once. The
// outcome is not passed to the caller.
platform::engine::Task<> BattleRecordingRepository::SendRecording(std::string url,
                                                                  IRecordingUploadClient& client) {
  platform::http::HttpRequestPtr request =
      client.PostBytes(std::move(url), battleRecording.ToCompressedBytes(), "application/octet-stream");
  while (request && !request->IsDone()) co_await platform::engine::NextFrame();
}

platform::engine::Task<> BattleRecordingRepository::SendRecording(std::string url,
                                                                  platform::http::IHttpClient& http) {
  HttpRecordingUploadClient client(http);
  // Awaited here because the client is a local of this coroutine and must live until the upload
  // has finished.
  co_await SendRecording(std::move(url), client);
}

trelk::model::BattleRecordingTO BattleRecordingRepository::ReadRecording(
    std::span<const uint8_t> gzip, size_t maxSize) {
  return trelk::model::BattleRecordingTO::FromCompressedBytes(gzip, maxSize);
}

namespace RecordingHelper {

std::vector<BattleRecordedEvent> GetEventsAt(const std::vector<BattleRecordedEvent>& events,
                                             int64_t tick) {
  std::vector<BattleRecordedEvent> out;
  for (const BattleRecordedEvent& e : events) {
    if (e.currentTick == tick) out.push_back(e);
  }
  return out;
}

// Inclusive: for tick 50, a revive at 50 counts and one at 49 does not. It compares the event's
// own tickNum, whereas GetEventsAt matches the tick it was recorded under.
bool AreThereReviveEventsAfterTick(const std::vector<BattleRecordedEvent>& events, int64_t tick) {
  for (const BattleRecordedEvent& e : events) {
    if (!e.battleEvent) continue;
    if (e.battleEvent.As<trelk::model::events::ReviveTrelkEvent>() && e.battleEvent->tickNum >= tick) {
      return true;
    }
  }
  return false;
}

}  // namespace RecordingHelper
