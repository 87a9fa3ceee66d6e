#pragma once

// The recording of a battle: the configuration and battle it began from and
// every event the model accepted, with the tick at which it did; queries over
// a recording's events; and the list splitting the RPC service uses.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battleclient/protocol/battle_protocol.h"
#include "model/recording.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"

namespace CollectionUtil {

// Consecutive runs of `size` elements, the last one holding the rest; a size
// below 1 is taken as 1.
template <class T>
std::vector<std::vector<T>> GroupBySize(const std::vector<T>& list, size_t size) {
  if (size < 1) size = 1;
  std::vector<std::vector<T>> groups;
  groups.reserve((list.size() + size - 1) / size);
  for (size_t at = 0; at < list.size(); at += size) {
    const size_t end = std::min(list.size(), at + size);
    groups.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(at),
                        list.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return groups;
}

}  // namespace CollectionUtil

// Where a recording is posted: the platform's HTTP client through the
// adapter below, or a test's own.
class IRecordingUploadClient {
 public:
  virtual ~IRecordingUploadClient() = default;
  virtual platform::http::HttpRequestPtr PostBytes(std::string url, protobuf::Bytes body,
                                                   std::string contentType) = 0;
};

class HttpRecordingUploadClient final : public IRecordingUploadClient {
 public:
  explicit HttpRecordingUploadClient(platform::http::IHttpClient& http) : http_(&http) {}
  platform::http::HttpRequestPtr PostBytes(std::string url, protobuf::Bytes body,
                                           std::string contentType) override {
    return http_->PostBytes(std::move(url), std::move(body), std::move(contentType));
  }

 private:
  platform::http::IHttpClient* http_;
};

class BattleRecordingRepository {
 public:
  BattleRecordingRepository();

  void RecordLocalPlayer(const std::optional<std::string>& playerId);
  void RecordInitBattle(const trelk::model::BattleTO& battle);
  void RecordGameConfig(const trelk::gameconfig::GameConfig& config);
  // The model's received-event handler.
  void RecordEvent(int32_t tick, const trelk::model::events::BattleEvent& event);
  void RecordBattleResult(const trelk::model::BattleResultTO* result);
  void RecordBattlePlayerDetails(int32_t level, int32_t experiencePoints);
  // Serialises, gzips and posts the recording; ends when the post is done,
  // whatever its outcome.
  platform::engine::Task<> SendRecording(std::string url, IRecordingUploadClient& client);
  platform::engine::Task<> SendRecording(std::string url, platform::http::IHttpClient& http);

  // A recording as uploaded, its unpacked size capped.
  static trelk::model::BattleRecordingTO ReadRecording(
      std::span<const uint8_t> gzip,
      size_t maxSize = trelk::model::BattleRecordingTO::kMaxUnpackedBytes);

  trelk::model::BattleRecordingTO battleRecording;
};

namespace RecordingHelper {

std::vector<trelk::model::BattleRecordedEvent> GetEventsAt(
    const std::vector<trelk::model::BattleRecordedEvent>& events, int64_t tick);
bool AreThereReviveEventsAfterTick(const std::vector<trelk::model::BattleRecordedEvent>& events,
                                   int64_t tick);

}  // namespace RecordingHelper
