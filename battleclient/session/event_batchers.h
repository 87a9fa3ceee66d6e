#pragma once

// Between the battle model and the battle RPC service: the local player's
// events leave in batches, and the events found missing are asked for once
// while their request is under way.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "battleclient/protocol/battle_protocol.h"
#include "simulation/battle_model.h"

class BattleRpcService;
struct BattleClientContext;

class BattleEventBatcher {
 public:
  static constexpr size_t kMaxEventsPerBatch = 10;

  // Reads battleTicksPerBatch from the model's configuration, once the model
  // is bound: the session makes the batcher before the model.
  BattleEventBatcher(BattleRpcService* battleRpcService, BattleClientContext* battleContext);

  // Queues a copy, made in the object of an event sent earlier when one is
  // free (the local player's event also goes to the model).
  void BatchEvent(const trelk::proto::BattleEventPtr& event);
  void BatchEvent(trelk::proto::BattleEventPtr&& event);
  // Sends one batch when due: more than 9 queued, or the period has passed.
  void Send(int32_t playerId);
  bool HasQueuedEvents() const { return queuedCount_.load(std::memory_order_relaxed) != 0; }
  void Clear();

  // Run when a batch could not be sent (it throws, or the request fails
  // without a reply): the session rejoins.
  std::function<void()> sendingFailureAction;

  int32_t lastSentEventSeqId = -1;
  int32_t lastSendTickNum = 0;
  int32_t ticksBetweenSend = 0;

 private:
  static constexpr size_t kMaxSpareEvents = 2 * kMaxEventsPerBatch;
  void OnSendingFailed(const std::string& why);
  // Under the lock.
  void ReadBatchPeriod();

  std::mutex lock_;
  std::vector<trelk::proto::BattleEventPtr> queuedEvents_;
  std::atomic<size_t> queuedCount_{0};
  // Events of batches sent and answered, for BatchEvent to copy into.
  std::vector<trelk::proto::BattleEventPtr> spareEvents_;
  BattleRpcService* battleRpcService_;
  BattleClientContext* battleContext_;
  bool periodKnown_ = false;
  bool sentAny_ = false;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  // Made once: every batch's command shares it.
  std::shared_ptr<const std::function<void()>> onBatchFailed_;
};

class MissingEventBatcher {
 public:
  // Successful replies that may leave a key out before the battle is given
  // up on (the session rejoins).
  static constexpr int32_t kMaxOmissionsPerKey = 3;

  explicit MissingEventBatcher(BattleRpcService* battleRpcService);

  void RetrieveMissingEvent(int32_t mappedPlayerId,
                            const std::vector<trelk::proto::EventKey>& missedEvents);
  void RetrieveMissingEvent(int32_t mappedPlayerId, const trelk::simulation::EventKeySet& missed);
  std::vector<trelk::proto::EventKey> FilterWaitingEvents(
      const std::vector<trelk::proto::EventKey>& keys);
  void ReceivedMissingEvent(const trelk::proto::EventKey& key);
  void FailedGettingMissingEvent(const trelk::proto::EventKey& key);
  // After a successful reply: each asked key that did not arrive is logged
  // and may be asked again, up to the cap; then unreceivableAction runs.
  void FilterUnreceivedEvents(const std::vector<trelk::proto::EventKey>& keys);

  std::function<void()> unreceivableAction;
  std::map<trelk::proto::EventKey, bool, trelk::simulation::EventKeyLess> missingEventWaitingList;

 private:
  std::map<trelk::proto::EventKey, int32_t, trelk::simulation::EventKeyLess> omissions_;
  std::vector<trelk::proto::EventKey> scratch_;
  bool gaveUp_ = false;
  BattleRpcService* battleRpcService_;
};
