/*
 * Queues the local player's events and sends them in batches, and tracks which missing events have
 * been requested. BatchEvent fills the queue under a lock; Send decides whether a batch is due,
 * moves it out and hands it to the RPC service once the lock is released. On the other side, a key
 * enters the waiting list when it is requested, is marked on arrival and is removed on failure, so
 * that it can be requested again.
 */
#include "battleclient/session/event_batchers.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "battleclient/transport/battle_rpc_service.h"
#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"

using trelk::proto::BattleEventPtr;
using trelk::proto::EventKey;

namespace {

// Absent until the model and its configuration are there.
std::optional<int32_t> TicksPerBatch(const BattleClientContext* context) {
  if (!context || !context->battleModel || !context->battleModel->battleConfigHandler) return std::nullopt;
  const auto* root = context->battleModel->battleConfigHandler->Root();
  if (!root || !root->battleConfig) return std::nullopt;
  return root->battleConfig->battleTicksPerBatch;
}

}  // namespace

BattleEventBatcher::BattleEventBatcher(BattleRpcService* battleRpcService,
                                       BattleClientContext* battleContext)
    : battleRpcService_(battleRpcService), battleContext_(battleContext) {
  lastSendTickNum = common::WrapSub(1, ticksBetweenSend);
  ReadBatchPeriod();
  // The service may still hold this callback after the batcher is gone; the weak pointer to life_
  // has expired by then and turns a late call into nothing.
  onBatchFailed_ = std::make_shared<const std::function<void()>>(
      [this, alive = std::weak_ptr<const int>(life_)] {
        if (!alive.expired()) OnSendingFailed("no reply");
      });
}

void BattleEventBatcher::ReadBatchPeriod() {
  // Send tries again until the configuration is there; after that the period stays fixed.
  if (periodKnown_) return;
  const std::optional<int32_t> period = TicksPerBatch(battleContext_);
  if (!period) return;
  periodKnown_ = true;
  // With a period of 5 and nothing sent yet, the last send counts as tick -4, so a batch is due
  // from tick 1.
  ticksBetweenSend = *period;
  // As if the last batch had left a period before tick 1.
  if (!sentAny_) lastSendTickNum = common::WrapSub(1, ticksBetweenSend);
}

void BattleEventBatcher::BatchEvent(const BattleEventPtr& event) {
  std::lock_guard guard(lock_);
  if (event && !spareEvents_.empty()) {
    BattleEventPtr copy = std::move(spareEvents_.back());
    spareEvents_.pop_back();
    copy = event;  // in the spare object when of the same kind
    queuedEvents_.push_back(std::move(copy));
  } else {
    queuedEvents_.push_back(event);
  }
  // Refreshed with every change of the queue, so HasQueuedEvents can look without taking the lock.
  queuedCount_.store(queuedEvents_.size(), std::memory_order_relaxed);
}

void BattleEventBatcher::BatchEvent(BattleEventPtr&& event) {
  std::lock_guard guard(lock_);
  queuedEvents_.push_back(std::move(event));
  queuedCount_.store(queuedEvents_.size(), std::memory_order_relaxed);
}

void BattleEventBatcher::Clear() {
  std::lock_guard guard(lock_);
  queuedEvents_.clear();
  queuedCount_.store(0, std::memory_order_relaxed);
}

void BattleEventBatcher::Send(int32_t playerId) {
  std::vector<BattleEventPtr> batch;
  {
    std::lock_guard guard(lock_);
    if (queuedEvents_.empty()) return;
    ReadBatchPeriod();
    const int32_t tick = battleContext_ && battleContext_->battleModel
                             ? battleContext_->battleModel->GetCurrentTickNum()
                             : 0;
    // Ten queued events go at once, fewer wait for the period: after a send at tick 20 with a
    // period of 5, they leave from tick 25.
    const bool due =
        queuedEvents_.size() > 9 || tick >= common::WrapAdd(lastSendTickNum, ticksBetweenSend);
    if (!due) return;
    // A vector from an earlier batch is reused: its events become spares for BatchEvent, up to 20,
    // and its storage carries the new batch.
    batch = battleRpcService_->TakeSpareBatch();
    for (BattleEventPtr& sent : batch) {
      if (sent && spareEvents_.size() < kMaxSpareEvents) spareEvents_.push_back(std::move(sent));
    }
    batch.clear();
    const size_t count = std::min(queuedEvents_.size(), kMaxEventsPerBatch);
    batch.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      BattleEventPtr& head = queuedEvents_[i];
      // Keeps the highest sequence number, so a lower one later in the queue does not move it
      // back.
      if (head && head->eventKey && head->eventKey->seqId > lastSentEventSeqId) {
        lastSentEventSeqId = head->eventKey->seqId;
      }
      batch.push_back(std::move(head));
    }
    queuedEvents_.erase(queuedEvents_.begin(),
                        queuedEvents_.begin() + static_cast<std::ptrdiff_t>(count));
    queuedCount_.store(queuedEvents_.size(), std::memory_order_relaxed);
    lastSendTickNum = tick;
    sentAny_ = true;
  }
  try {
    // Called outside the lock: a throw runs sendingFailureAction from here, and if that came back
    // into BatchEvent or Clear with the lock held, the non-recursive mutex would deadlock.
    battleRpcService_->ApplyBattleEvents(playerId, std::move(batch), onBatchFailed_);
  } catch (const std::exception& e) {
    OnSendingFailed(e.what());
  }
}

void BattleEventBatcher::OnSendingFailed(const std::string& why) {
  common::MWLogger::Error(2, "failed to send battle events(" + why + ") ");
  if (sendingFailureAction) sendingFailureAction();
}

// ---------------------------------------------------------------- missing events

MissingEventBatcher::MissingEventBatcher(BattleRpcService* battleRpcService)
    : battleRpcService_(battleRpcService) {}

void MissingEventBatcher::RetrieveMissingEvent(int32_t mappedPlayerId,
                                               const std::vector<EventKey>& missedEvents) {
  std::vector<EventKey> keys = FilterWaitingEvents(missedEvents);
  if (keys.empty()) return;
  battleRpcService_->GetMissingEvent(mappedPlayerId, keys);
}

void MissingEventBatcher::RetrieveMissingEvent(int32_t mappedPlayerId,
                                               const trelk::simulation::EventKeySet& missed) {
  scratch_.assign(missed.begin(), missed.end());
  RetrieveMissingEvent(mappedPlayerId, scratch_);
}

std::vector<EventKey> MissingEventBatcher::FilterWaitingEvents(const std::vector<EventKey>& keys) {
  std::vector<EventKey> out;
  for (const EventKey& key : keys) {
    // emplace fails for a key already listed, whether waiting or received, which also drops a
    // duplicate within keys.
    if (missingEventWaitingList.emplace(key, false).second) out.push_back(key);
  }
  return out;
}

void MissingEventBatcher::ReceivedMissingEvent(const EventKey& key) {
  const auto it = missingEventWaitingList.find(key);
  // Marked instead of erased: FilterUnreceivedEvents looks for the mark, and a listed key is not
  // requested again.
  if (it != missingEventWaitingList.end()) it->second = true;
}

void MissingEventBatcher::FailedGettingMissingEvent(const EventKey& key) {
  missingEventWaitingList.erase(key);
}

void MissingEventBatcher::FilterUnreceivedEvents(const std::vector<EventKey>& keys) {
  for (const EventKey& key : keys) {
    const auto it = missingEventWaitingList.find(key);
    if (it != missingEventWaitingList.end() && it->second) continue;
    common::MWLogger::Error(
        1, "Failed to get missing event mappedPlayerId: " + std::to_string(key.mappedPlayerId) +
               ", seqId: " + std::to_string(key.seqId));
    int32_t& omitted = omissions_[key];
    omitted = common::WrapAdd(omitted, 1);
    // The first and second omission erase the key so it can be requested again. The third leaves
    // it listed, so FilterWaitingEvents holds it back, and runs unreceivableAction, once per
    // batcher, whichever key gets there first.
    if (omitted < kMaxOmissionsPerKey) {
      missingEventWaitingList.erase(key);  // asked again at the next check
    } else if (!gaveUp_) {
      gaveUp_ = true;
      if (unreceivableAction) unreceivableAction();
    }
  }
}
