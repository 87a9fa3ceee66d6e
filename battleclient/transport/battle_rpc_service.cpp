/*
 * Carries one battle's requests to the server and acts on what comes back. A typical request
 * becomes a command that PrepareCommand wires and Send hands to the transport; its callbacks sort
 * the reply by status and pass the content to a handler. Remote pushes enter through
 * OnRpcResponded, which confirms the frame and then runs the handler kept for the push's request
 * type. Handlers and service share one BattleClientContext, through which they reach the model,
 * the screens and the missing-event batcher. Callbacks that use the service are tied to its
 * lifetime, because a command may outlive it.
 */
#include "battleclient/transport/battle_rpc_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "battleclient/session/battle_recording.h"
#include "battleclient/session/event_batchers.h"
#include "battleclient/transport/battle_transport.h"
#include "foundation/common/logger.h"
#include "model/trelk.h"

using trelk::proto::BattleEventPtr;
using trelk::proto::BattleRequestResultStatus;
using trelk::proto::BattleRequestType;
using trelk::proto::BattleRpcResponse;
using trelk::proto::EventKey;

namespace {

// Absent bytes give a default-constructed message, so callers that must tell "no payload" from
// "empty message" check the optional themselves. A payload that does not parse throws out of here.
template <class M>
M Read(const std::optional<protobuf::Bytes>& bytes) {
  M m;
  if (bytes) protobuf::MessageReader::MergeFrom(m, *bytes);
  return m;
}

bool HasBytes(const std::optional<protobuf::Bytes>& bytes) {
  return bytes && !bytes->empty();
}

// A status without a known name is shown as its number, so a value of 42 that the enum does not
// name logs as "42".
std::string StatusName(BattleRequestResultStatus status) {
  const std::string_view name = common::FindName(status);
  return name.empty() ? std::to_string(static_cast<int32_t>(status)) : std::string(name);
}

}  // namespace

// ---------------------------------------------------------------- handlers

void ApplyBattleEventCommandHandler::OnCommandResponded(
    int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
    const std::optional<protobuf::Bytes>& rpcResp) {
  // The member list is lent to the message for its capacity and handed back at the end. It has to
  // be cleared before the read, because merging appends to a repeated field. If the read throws,
  // only the spare room is lost.
  trelk::proto::ReqApplyBattleEvent req;
  req.events = std::move(events_);
  req.events.clear();
  if (rpcReq) protobuf::MessageReader::MergeFrom(req, *rpcReq);
  const int32_t local = battleContext && battleContext->battleModel
                            ? battleContext->battleModel->localMappedPlayerId
                            : trelk::simulation::BattleModel::kNoLocalPlayer;
  // A push carries the sender's own events only; anything else is forged or
  // misrouted and would corrupt the other player's (or our own) sequence.
  std::erase_if(req.events, [&](const BattleEventPtr& e) {
    // The null checks come first, so the key is read only when it exists. With sender 2 and local
    // player 1, an event keyed 2 stays, while one keyed 1 or 3, or one without a key, goes.
    const bool foreign = !e || !e->eventKey || e->eventKey->mappedPlayerId != playerId ||
                         e->eventKey->mappedPlayerId == local;
    if (foreign) {
      common::MWLogger::Warn("dropped a pushed battle event of player",
                             e && e->eventKey ? e->eventKey->mappedPlayerId : -1, "sent by",
                             playerId);
    }
    return foreign;
  });
  OnCommandResponded(playerId, req.events, rpcResp);
  // Releases whatever events the model left behind but keeps the list's capacity for the next
  // push.
  req.events.clear();
  events_ = std::move(req.events);
}

void ApplyBattleEventCommandHandler::OnCommandResponded(
    int32_t playerId, std::vector<BattleEventPtr>& events,
    const std::optional<protobuf::Bytes>& rpcResp) {
  // A missing or empty payload means no flags at all, and each event then keeps the rejected value
  // it already has.
  if (HasBytes(rpcResp)) {
    trelk::proto::RespApplyBattleEvent resp;
    resp.rejected = std::move(rejected_);
    resp.rejected.clear();
    protobuf::MessageReader::MergeFrom(resp, *rpcResp);
    OnCommandResponded(playerId, events, resp.rejected);
    rejected_ = std::move(resp.rejected);
  } else {
    OnCommandResponded(playerId, events, std::vector<bool>());
  }
}

void ApplyBattleEventCommandHandler::OnCommandResponded(int32_t /*playerId*/,
                                                        std::vector<BattleEventPtr>& events,
                                                        const std::vector<bool>& rejected) {
  for (size_t i = 0; i < events.size(); ++i) {
    BattleEventPtr& event = events[i];
    if (!event) continue;
    // Flags pair with events by index. With three events and one flag, only events[0] is
    // overwritten.
    if (i < rejected.size()) event->rejected = rejected[i];
    // Runs once per rejected event, and the event is still filed below with its flag set. Handlers
    // made by the push factory have no such callback, so there a rejection only reaches the model.
    if (event->rejected && OnResponseStatusBad) OnResponseStatusBad();
    // The model takes the event without a copy; one it does not keep stays
    // here, for its object to serve again.
    if (battleContext && battleContext->battleModel) {
      battleContext->battleModel->FileBattleEvent(event);
    }
  }
}

void ConfirmTrelkKilledCommandHandler::OnCommandResponded(
    int32_t /*playerId*/, const std::optional<protobuf::Bytes>& rpcReq,
    const std::optional<protobuf::Bytes>& rpcResp) {
  // Both halves are needed: the reply names the trelk and its killer, the request holds the
  // respawn tick. The throw is caught in OnRpcResponded, which then gives up the rest of the
  // frame.
  if (!rpcResp || !rpcReq) throw protobuf::InvalidMessageError("kill push without its payloads");
  const auto resp = Read<trelk::proto::RespConfirmTrelkKilled>(rpcResp);
  const auto req = Read<trelk::proto::ReqConfirmTrelkKilled>(rpcReq);
  if (!battleContext || !battleContext->battleModel) return;
  trelk::model::BattleOngoingTO* progress = battleContext->battleModel->battle.progress.get();
  // The victim is looked up in the local model by trelk id, not taken from the sender. A trelk the
  // model does not know shows nothing.
  const trelk::model::TrelkTO* trelk = progress ? progress->GetTrelk(resp.trelkId) : nullptr;
  if (trelk == nullptr) return;
  if (battleContext->battleHud) {
    battleContext->battleHud->ShowKilledTrelk(resp.killedByMappedPlayerId, trelk->mappedPlayerId,
                                              req.respawnTick);
  }
}

// Used when our own kill report is accepted. The caller already knows the owner, so playerId is
// shown as the victim without a model lookup.
void ConfirmTrelkKilledCommandHandler::OnCommandResponded(int32_t playerId, int32_t /*trelkId*/,
                                                          int32_t killedByMappedPlayerId,
                                                          int64_t respawnTick) {
  if (battleContext && battleContext->battleHud) {
    battleContext->battleHud->ShowKilledTrelk(killedByMappedPlayerId, playerId, respawnTick);
  }
}

void EndBattleCommandHandler::OnCommandResponded(int32_t /*playerId*/,
                                                 const std::optional<protobuf::Bytes>& /*rpcReq*/,
                                                 const std::optional<protobuf::Bytes>& rpcResp) {
  OnCommandResponded(Read<trelk::proto::RespEndBattle>(rpcResp).ended);
}

void EndBattleCommandHandler::OnCommandResponded(bool ended) {
  if (!battleContext) return;
  trelk::simulation::BattleModel* model = battleContext->battleModel;
  // The end can be reported more than once, for example by the reply to EndBattle and by a push.
  // Each report sends a terminate request, but the model's flag lets the match-over screen open
  // only once.
  if (ended) {
    if (battleContext->battleRpcService) battleContext->battleRpcService->TerminateBattle();
    if (model && !model->isBattleResultDialogShown) {
      model->isBattleResultDialogShown = true;
      if (battleContext->battleUIService) battleContext->battleUIService->ShowMatchOver();
    }
    return;
  }
  // Not over yet: this undoes the SetUpdating(false) that EndBattle made before asking, and puts
  // the stage back so that play goes on.
  if (battleContext->battleView) battleContext->battleView->SetUpdating(true);
  if (model) model->battleStage = trelk::simulation::BattleStage::BattleStarted;
}

void GetMissingEventCommandHandler::OnCommandResponded(
    int32_t playerId, const std::optional<protobuf::Bytes>& rpcReq,
    const std::optional<protobuf::Bytes>& rpcResp) {
  const auto req = Read<trelk::proto::ReqGetMissingEvent>(rpcReq);
  auto resp = Read<trelk::proto::RespGetMissingEvent>(rpcResp);
  OnCommandResponded(playerId, req.eventKey, resp.battleEvent);
}

void GetMissingEventCommandHandler::OnCommandResponded(int32_t /*playerId*/,
                                                       const std::vector<EventKey>& missingKeys,
                                                       std::vector<BattleEventPtr>& missingEvents) {
  if (!battleContext) return;
  MissingEventBatcher* batcher = battleContext->missingEventBatcher;
  for (BattleEventPtr& event : missingEvents) {
    if (!event) continue;
    // The key is copied before the event is moved into the model, since the pointer must not be
    // read after that. An event without a key still reaches the model, but the batcher is not told
    // of it.
    const std::optional<EventKey> key =
        event->eventKey ? std::optional<EventKey>(*event->eventKey) : std::nullopt;
    if (battleContext->battleModel) battleContext->battleModel->AddBattleEvent(std::move(event));
    if (batcher && key) batcher->ReceivedMissingEvent(*key);
  }
  // Runs after the loop, so the batcher has already been told of each keyed arrival when it gets
  // the full list of keys asked for.
  if (batcher) batcher->FilterUnreceivedEvents(missingKeys);
}

void GetMissingEventCommandHandler::OnFailedProcessRequest(int32_t /*mappedPlayerId*/,
                                                           const std::vector<EventKey>& keys) {
  if (!battleContext || !battleContext->missingEventBatcher) return;
  for (const EventKey& key : keys)
    battleContext->missingEventBatcher->FailedGettingMissingEvent(key);
}

// ---------------------------------------------------------------- the service

bool PushConfirmationCache::Get(int32_t key, bool defaultValue) const {
  const auto it = entries_.find(key);
  return it != entries_.end() ? it->second : defaultValue;
}

// Returns false and changes nothing when the id is present or the expiry would break the order.
bool PushConfirmationCache::Add(int32_t key, bool value, int64_t expiry) {
  if (entries_.contains(key)) return false;
  // ExpireAt stops at the first live entry, so order_ must never decrease. After an expiry of
  // 5000, 4999 is refused and 5000 is accepted. Once no live entry remains, any expiry will do.
  if (head_ < order_.size() && expiry < order_.back().second) return false;
  entries_.emplace(key, value);
  order_.emplace_back(key, expiry);
  return true;
}

// Advances head_ instead of erasing from the front, which would shift the whole vector for each
// entry. With expiries 3000, 3500 and 7000, a timestamp of 3500 drops the first two and leaves
// head_ at 2.
void PushConfirmationCache::ExpireAt(int64_t timestamp) {
  while (head_ < order_.size() && order_[head_].second <= timestamp) {
    entries_.erase(order_[head_].first);
    ++head_;
  }
  // An emptied list restarts at index 0 and keeps its capacity. Otherwise the dropped part is cut
  // off only from 64 entries on and once it is at least half: head_ 64 of 128 compacts, 64 of 129
  // waits.
  if (head_ == order_.size()) {
    order_.clear();
    head_ = 0;
  } else if (head_ >= 64 && head_ * 2 >= order_.size()) {
    // Moved down once the dropped part is the larger: amortised constant.
    order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
}

// The context, build config and ticket service are held by reference and must outlive the service.
// The factories registered here run only when a first push of their type arrives; a push type
// without a factory is confirmed but not applied.
BattleRpcService::BattleRpcService(BattleClientContext& battleContext,
                                   BattleRpcServiceManager* rpcService,
                                   const BattleBuildConfig& buildConfig,
                                   net::rpc::TrelkTicketService& ticketService)
    : battleContext_(battleContext),
      rpcService_(rpcService),
      buildConfig_(buildConfig),
      ticketService_(ticketService) {
  PrepareCommandHandler(applyReplyHandler_);
  // Read when called, so that a later OnResponseStatusBad is the one run.
  applyReplyHandler_.OnResponseStatusBad = [this] {
    if (OnResponseStatusBad) OnResponseStatusBad();
  };
  commandHandlers[BattleRequestType::AppleBattleEvent] = [this] {
    auto handler = std::make_unique<ApplyBattleEventCommandHandler>();
    PrepareCommandHandler(*handler);
    return std::unique_ptr<AbstractCommandHandler>(std::move(handler));
  };
  commandHandlers[BattleRequestType::EndBattle] = [this] {
    auto handler = std::make_unique<EndBattleCommandHandler>();
    PrepareCommandHandler(*handler);
    return std::unique_ptr<AbstractCommandHandler>(std::move(handler));
  };
  commandHandlers[BattleRequestType::ConfirmTrelkKilled] = [this] {
    auto handler = std::make_unique<ConfirmTrelkKilledCommandHandler>();
    PrepareCommandHandler(*handler);
    return std::unique_ptr<AbstractCommandHandler>(std::move(handler));
  };
}

bool BattleRpcService::TransportUsable() const {
  return rpcService_ != nullptr && !rpcService_->IsDestroyed();
}

// Without a device clock both ends of a start request read 0, so its response time comes out as 0.
int64_t BattleRpcService::DeviceNowMs() const {
  return battleContext_.deviceClock ? battleContext_.deviceClock->UtcNowMs() : 0;
}

// Replies to any prepared command can carry remote pushes, which is why OnRpcResponded is wired
// here and not per request. The heartbeat and the push confirmation skip this method and get only
// the dependencies.
void BattleRpcService::PrepareCommand(AbstractBattleCommand& command) {
  command.OnNetworkIssue =
      Guarded([this](int32_t code, const std::string& message) { OnNetworkIssue(code, message); });
  command.OnRpcResponded =
      Guarded([this](int32_t id, const BattleRpcResponse& r) { OnRpcResponded(id, r); });
  command.OnLagCalculated = Guarded([this](int64_t lag) { OnLagCalculationHandling(lag); });
  command.InitDependencies(battleContext_.serverTime, &battleContext_.requestTime, &ticketService_,
                           &buildConfig_, &traffic);
}

void BattleRpcService::Send(std::shared_ptr<AbstractBattleCommand> command) {
  // With no usable transport the command is let go here, and neither its reply nor its failure
  // callback runs.
  if (!TransportUsable()) return;
  rpcService_->StartTask(rpcService_->RpcRequestTask(std::move(command)));
}

void BattleRpcService::StartBattle(int32_t currentEventSeqId, OnStartBattleResponded responded) {
  StartBattleAttempt(currentEventSeqId, std::move(responded), 0);
}

void BattleRpcService::StartBattleAttempt(int32_t currentEventSeqId,
                                          OnStartBattleResponded responded, int32_t errorsSoFar) {
  auto command = std::make_shared<StartBattleCommand>(currentEventSeqId);
  PrepareCommand(*command);
  // A shared box, because the reply callback is built before the send time is known. It is filled
  // just before Send, so preparing the command is not counted: stamped 5000 and answered at 5120
  // gives 120 ms.
  auto requestTime = std::make_shared<int64_t>(0);
  command->OnCommandResponded = Guarded([this, currentEventSeqId, responded,
                                         requestTime](const BattleRpcResponse& reply) {
    const int64_t responseTime = DeviceNowMs() - *requestTime;
    switch (reply.status) {
      case BattleRequestResultStatus::OK:
      // An actor that already exists counts as a successful start, and its reply may list events
      // this client missed.
      case BattleRequestResultStatus::BattleActorExists: {
        std::vector<BattleEventPtr> missing;
        if (HasBytes(reply.respPayload)) {
          try {
            missing = Read<trelk::proto::RespStartBattle>(reply.respPayload).missingEvents;
          } catch (const std::exception& e) {
            common::MWLogger::Error(2, std::string("start battle reply unreadable: ") + e.what());
            // The battle is left without calling responded, so the caller never starts from a
            // partly read event list.
            if (OnLeaveBattle) OnLeaveBattle();
            return;
          }
        }
        if (responded) responded(reply.serverTime, responseTime, missing);
        return;
      }
      case BattleRequestResultStatus::BattleActorNotReady:
        // Any reply ends the run of unanswered attempts, so the count returns to 0. Only attempts
        // without a reply count towards kMaxStartRetriesAfterError.
        StartBattleAttempt(currentEventSeqId, responded, 0);
        return;
      case BattleRequestResultStatus::BattleIsEnded: {
        EndBattleCommandHandler handler;
        PrepareCommandHandler(handler).OnCommandResponded(true);
        return;
      }
      default:
        common::MWLogger::Error(2, "start battle failed(" + reply.errorMessage.value_or("") + ") " +
                                       protobuf::ToText(reply));
        if (OnLeaveBattle) OnLeaveBattle();
        return;
    }
  });
  // No reply to act on: ask again a few times, then leave.
  command->OnCommandFailed = Guarded([this, currentEventSeqId, responded, errorsSoFar] {
    // With a limit of 3, failures at counts 0 and 1 send again and the failure at count 2 leaves,
    // so three unanswered sends in a row end the attempt.
    if (errorsSoFar + 1 < kMaxStartRetriesAfterError) {
      StartBattleAttempt(currentEventSeqId, responded, errorsSoFar + 1);
    } else {
      common::MWLogger::Error(2, "start battle failed(no reply) ");
      if (OnLeaveBattle) OnLeaveBattle();
    }
  });
  *requestTime = DeviceNowMs();
  Send(std::move(command));
}

void BattleRpcService::BattlePoll() {
  if (!TransportUsable()) return;
  // Repeated for each heartbeat, so the reused command gets the clock the context holds now.
  pollCommand_.InitDependencies(battleContext_.serverTime, &battleContext_.requestTime,
                                &ticketService_, &buildConfig_, &traffic);
  rpcService_->SendSingletonRpc(pollCommand_);
}

void BattleRpcService::ApplyBattleEvents(int32_t playerId, std::vector<BattleEventPtr> events,
                                         std::shared_ptr<const std::function<void()>> onFailure) {
  std::shared_ptr<ApplyBattleEventCommand> command = IdleApplyCommand();
  command->Refill(events);
  // The command's callbacks were bound once, when it was made, so what differs per batch is stored
  // on the command for them to read.
  command->playerId = playerId;
  // Keeps the roomier of the two lists for TakeSpareBatch: a capacity of 32 replaces 16, an equal
  // one does not.
  if (events.capacity() > spareBatch_.capacity()) spareBatch_ = std::move(events);
  // Assigned even when null, so that a reused command cannot run the action of an earlier batch.
  command->failureAction = std::move(onFailure);
  Send(std::move(command));
}

std::shared_ptr<ApplyBattleEventCommand> BattleRpcService::IdleApplyCommand() {
  for (const std::shared_ptr<ApplyBattleEventCommand>& kept : applyCommands_) {
    // A count of 1 means only applyCommands_ holds the command, so refilling it cannot alter a
    // request still in the transport.
    if (kept.use_count() == 1) return kept;
  }
  auto command = std::make_shared<ApplyBattleEventCommand>(std::vector<BattleEventPtr>());
  PrepareCommand(*command);
  // The callbacks take a raw pointer because they live inside the command. A shared_ptr there
  // would keep the count above 1, so the command would never be idle again and never be freed.
  ApplyBattleEventCommand* sent = command.get();
  // Not guarded: the action is the sender's, which guards itself.
  command->OnCommandFailed = [sent] {
    if (sent->failureAction && *sent->failureAction) (*sent->failureAction)();
  };
  command->OnCommandResponded = Guarded([this, sent](const BattleRpcResponse& reply) {
    if (reply.status == BattleRequestResultStatus::RejoinBattleRequired) {
      if (OnRejoinBattle) OnRejoinBattle();
    } else if (reply.status == BattleRequestResultStatus::OK) {
      try {
        // The events are read from the command itself, in the order they were sent, which is what
        // the reply's flags are matched against.
        applyReplyHandler_.OnCommandResponded(sent->playerId, sent->req.events, reply.respPayload);
      } catch (const std::exception& e) {
        common::MWLogger::Warn("unreadable reply to battle events:", e.what());
        if (OnResponseStatusBad) OnResponseStatusBad();
      }
    } else {
      if (OnResponseStatusBad) OnResponseStatusBad();
      common::MWLogger::Warn("failed to apply battle " + StatusName(reply.status));
    }
  });
  // When all four kept commands are busy, a further one is made for this batch alone and freed
  // once the transport lets go of it.
  if (applyCommands_.size() < kMaxKeptApplyCommands) applyCommands_.push_back(command);
  return command;
}

void BattleRpcService::GetMissingEvent(int32_t mappedPlayerId, const std::vector<EventKey>& keys) {
  if (keys.empty()) return;
  // A configured size of 0 or less becomes 1, since a group must hold at least one key. At size
  // 10, ten keys still go out as a single request.
  const size_t size = static_cast<size_t>(std::max(buildConfig_.missingEventFetchSize, 1));
  if (keys.size() <= size) {
    GetMissingEventInBatch(mappedPlayerId, keys);
    return;
  }
  for (std::vector<EventKey>& group : CollectionUtil::GroupBySize(keys, size)) {
    GetMissingEventInBatch(mappedPlayerId, std::move(group));
  }
}

void BattleRpcService::GetMissingEventInBatch(int32_t mappedPlayerId, std::vector<EventKey> keys) {
  auto command = std::make_shared<GetMissingEventCommand>(std::move(keys));
  PrepareCommand(*command);
  // Raw for the same reason as in IdleApplyCommand: an owning pointer in the command's own
  // callback would be a cycle. The asked keys stay in the command, so they are there for both
  // outcomes.
  GetMissingEventCommand* sent = command.get();
  command->OnCommandResponded =
      Guarded([this, mappedPlayerId, sent](const BattleRpcResponse& reply) {
        GetMissingEventCommandHandler handler;
        PrepareCommandHandler(handler);
        const std::vector<EventKey>& asked = sent->reqGetEvent.eventKey;
        // OK without a payload counts as a failure. A payload that is present but empty passes,
        // reads as no events, and leaves the asked keys to FilterUnreceivedEvents.
        if (reply.status != BattleRequestResultStatus::OK || !reply.respPayload) {
          handler.OnFailedProcessRequest(mappedPlayerId, asked);
          return;
        }
        trelk::proto::RespGetMissingEvent resp;
        // Read here and not through the handler's bytes overload, so that an unreadable reply
        // still reports the asked keys to the batcher as failed.
        try {
          resp = Read<trelk::proto::RespGetMissingEvent>(reply.respPayload);
        } catch (const std::exception& e) {
          common::MWLogger::Warn("unreadable missing-event reply:", e.what());
          handler.OnFailedProcessRequest(mappedPlayerId, asked);
          return;
        }
        handler.OnCommandResponded(mappedPlayerId, asked, resp.battleEvent);
      });
  command->OnCommandFailed = Guarded([this, mappedPlayerId, sent] {
    GetMissingEventCommandHandler handler;
    PrepareCommandHandler(handler).OnFailedProcessRequest(mappedPlayerId,
                                                          sent->reqGetEvent.eventKey);
  });
  Send(std::move(command));
}

void BattleRpcService::ConfirmTrelkKilled(int64_t tickNum, int32_t playerId, int32_t trelkId,
                                          int32_t killedByMappedPlayerId) {
  auto command =
      std::make_shared<ConfirmTrelkKilledCommand>(tickNum, trelkId, killedByMappedPlayerId);
  PrepareCommand(*command);
  command->OnCommandResponded = Guarded(
      [this, tickNum, playerId, trelkId, killedByMappedPlayerId](const BattleRpcResponse& reply) {
        // The kill is shown only once the server accepts it, with tickNum passed on as the tick to
        // display. Statuses other than OK and a required rejoin are ignored.
        if (reply.status == BattleRequestResultStatus::OK) {
          ConfirmTrelkKilledCommandHandler handler;
          PrepareCommandHandler(handler).OnCommandResponded(playerId, trelkId,
                                                            killedByMappedPlayerId, tickNum);
        } else if (reply.status == BattleRequestResultStatus::RejoinBattleRequired) {
          if (OnRejoinBattle) OnRejoinBattle();
        }
      });
  Send(std::move(command));
}

void BattleRpcService::EndBattle(int32_t currentTick) {
  // The view is stopped while the server decides. An answer of "not ended", or no reply to the
  // request, starts it again through EndBattleCommandHandler.
  if (battleContext_.battleView) battleContext_.battleView->SetUpdating(false);
  auto command = std::make_shared<EndBattleCommand>(currentTick);
  PrepareCommand(*command);
  command->OnCommandResponded = Guarded([this](const BattleRpcResponse& reply) {
    // Stays false unless the server clearly says otherwise: a BattleIsEnded status gives true, any
    // other refusal or an unreadable reply gives false and the battle goes on.
    bool ended = false;
    if (reply.status != BattleRequestResultStatus::OK) {
      ended = reply.status == BattleRequestResultStatus::BattleIsEnded;
    } else {
      try {
        ended = Read<trelk::proto::RespEndBattle>(reply.respPayload).ended;
      } catch (const std::exception& e) {
        common::MWLogger::Warn("unreadable end-battle reply:", e.what());
      }
    }
    EndBattleCommandHandler handler;
    PrepareCommandHandler(handler).OnCommandResponded(ended);
  });
  // Without an answer the battle is not over: it goes on and asks again.
  command->OnCommandFailed = Guarded([this] {
    EndBattleCommandHandler handler;
    PrepareCommandHandler(handler).OnCommandResponded(false);
  });
  Send(std::move(command));
}

// No reply or failure callback is set, so nothing here waits for the outcome.
void BattleRpcService::TerminateBattle() {
  auto command = std::make_shared<TerminateBattleCommand>();
  PrepareCommand(*command);
  Send(std::move(command));
}

void BattleRpcService::RequestPingStats(BattlePingStats& stats, int64_t requestTime) {
  auto command = std::make_shared<BattlePingCommand>();
  PrepareCommand(*command);
  // stats is captured by reference, and the guard covers only the service's lifetime, so the
  // caller must keep stats alive until the reply. requestTime has to come from the same device
  // clock that DeviceNowMs reads.
  command->OnCommandResponded =
      Guarded([this, &stats, requestTime](const BattleRpcResponse& reply) {
        const int64_t responseTime = DeviceNowMs() - requestTime;
        if (!stats.OnReceivedResponse(responseTime)) return;
        // Only a real server time moves the clock: a refused or offline ping
        // carries none.
        if (reply.status != BattleRequestResultStatus::OK || reply.serverTime <= 0) return;
        // Only a ServerTime is corrected. The cast gives null for any other clock, such as an
        // offline battle's simulated one, and for no clock at all.
        if (auto* clock = dynamic_cast<common::ServerTime*>(battleContext_.serverTime)) {
          clock->SetCurrentTime(reply.serverTime, responseTime);
        }
      });
  Send(std::move(command));
}

void BattleRpcService::OnRpcResponded(int32_t responseId, const BattleRpcResponse& response) {
  for (const trelk::proto::BattleRemotePush& push : response.remotePushes) {
    // Comes before the handler lookup, so a push is confirmed even if its type has no handler or
    // its payload does not read. All pushes of a frame share responseId: three pushes in frame 12
    // make one confirmation.
    ServerPushAcknowledge(push.fromPlayerId, responseId);
    // Indexing creates an empty slot for a new type. The reference stays valid if the map grows,
    // as std::map does not move its elements.
    std::unique_ptr<AbstractCommandHandler>& handler = handlers_[push.reqType];
    if (!handler) {
      const auto it = commandHandlers.find(push.reqType);
      if (it == commandHandlers.end()) {
        // Removes the empty slot just created. The handler reference dangles from here on, so the
        // loop must move on at once.
        handlers_.erase(push.reqType);
        continue;
      }
      handler = it->second();
    }
    try {
      handler->OnCommandResponded(push.fromPlayerId, push.reqPayload, push.respPayload);
    } catch (const std::exception& e) {
      common::MWLogger::Error(1, std::string("invalid server push. ") + e.what());
      // Pushes handled earlier in the frame stay applied.
      return;  // the rest of the frame is dropped
    }
  }
}

void BattleRpcService::ServerPushAcknowledge(int32_t fromPlayerId, int32_t responseId) {
  const int64_t now =
      battleContext_.serverTime ? battleContext_.serverTime->GetCurrentTimeLongMs() : 0;
  // Forgotten first, so a frame confirmed 3 s ago or more is confirmed again.
  comfirmations.ExpireAt(now);
  // A frame confirmed at 10000 is kept until 13000: the same id at 12999 stops here, at 13000 it
  // is confirmed again.
  if (comfirmations.Get(responseId, false)) return;
  if (TransportUsable()) {
    // The command is retargeted only when no one else holds it; otherwise a confirmation still in
    // the transport would change its frame. A new one then takes its place here, and the transport
    // keeps the old one alive.
    if (confirmCommand_ && confirmCommand_.use_count() == 1) {
      confirmCommand_->Retarget(fromPlayerId, responseId);
    } else {
      confirmCommand_ = std::make_shared<ConfirmRemotePushCommand>(fromPlayerId, responseId);
    }
    confirmCommand_->InitDependencies(battleContext_.serverTime, &battleContext_.requestTime,
                                      &ticketService_, &buildConfig_, &traffic);
    rpcService_->StartTask(rpcService_->RpcRequestTask(confirmCommand_));
  }
  comfirmations.Add(responseId, true, now + kConfirmationExpiryMs);
}

// The battle is passed on by reference, so an OnSyncBattleTO receiver that needs it after the call
// must copy it.
void BattleRpcService::RejectionHandling(BattleRequestResultStatus status,
                                         const trelk::model::BattleOngoingTO& battle) {
  if (status == BattleRequestResultStatus::BattleActorNotFound) return;
  if (OnSyncBattleTO) OnSyncBattleTO(battle);
}
