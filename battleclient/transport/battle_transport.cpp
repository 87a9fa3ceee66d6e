/*
 * Carries battle commands to a TCP service, a UDP service or a local table of replies, and turns
 * server pushes into decoded battle responses. Init comes first, then listener registration, then
 * StartService, which builds the service and hooks its events to this object. Connection events
 * only set a state in the shared listener; the per-frame Update acts on it, so the ready and
 * rejoin callbacks run from there. Pushes from either service take the same base path to the
 * receiver, while offline replies go straight to the command's own callbacks.
 */
#include "battleclient/transport/battle_transport.h"

#include <exception>
#include <utility>

#include "foundation/common/logger.h"
#include "platform/engine/engine.h"

using platform::engine::NextFrame;
using trelk::proto::BattleRequestResultStatus;
using trelk::proto::BattleRequestType;
using trelk::proto::BattleRpcResponse;

// ---------------------------------------------------------------- base

void BattleRpcServiceManager::Init(BattleNetworkConfig networkConfig,
                                   net::rpc::TrelkTicketService* ticketService_,
                                   common::ClockTime* serverTime_,
                                   const platform::engine::IDeviceClock* deviceClock) {
  // StartService passes these on and dereferences the clock (TCP the ticket service too), so Init
  // has to run before it.
  config = std::move(networkConfig);
  ticketService = ticketService_;
  serverTime = serverTime_;
  deviceClock_ = deviceClock;
}

void BattleRpcServiceManager::OnLoseConnection() {
  if (rpcStateUpdateListener) rpcStateUpdateListener->SetRejoinBattleState();
}

void BattleRpcServiceManager::OnServerPush(const net::rpc::RpcResponse& response) {
  OnServerPush(response.id, 0, response.responseBody);
}

void BattleRpcServiceManager::OnServerPush(int32_t responseId, int32_t /*type*/,
                                           const std::optional<protobuf::Bytes>& payload) {
  ++pushFrames_;
  if (!payload || payload->empty()) return;
  BattleRpcResponse nested;
  // The receiver may cause another push before it returns. The outer call is then still using
  // pushFrame_, so the inner one reads into `nested` instead of overwriting it.
  const bool reuse = !handingOnPush_;
  BattleRpcResponse& response = reuse ? pushFrame_ : nested;
  if (reuse) pushFrame_.Clear();  // keeps the lists and the payload buffers for this frame
  // Restores the previous value rather than false: an inner call leaves the flag true for the
  // outer one, and the outer one sets it back to false, also when the receiver throws.
  struct Handing {
    bool& flag;
    bool was;
    ~Handing() { flag = was; }
  } handing{handingOnPush_, handingOnPush_};
  handingOnPush_ = true;
  try {
    protobuf::MessageReader::MergeFrom(response, *payload);
    // Lag is the synchronised clock minus the frame's request time: 10,500 against 10,400 reports
    // 100 ms. It is reported before the receiver runs, and turns negative if the clock is behind
    // the sender's.
    if (OnLagUpdate && serverTime)
      OnLagUpdate(serverTime->GetCurrentTimeLongMs() - response.requestTime);
    if (receiver) receiver(responseId, response);
  } catch (const std::exception& e) {
    // Catches errors from the lag callback and the receiver as well as from decoding, so one bad
    // frame is logged and dropped. A half-read pushFrame_ does no harm, as the next frame clears
    // it first.
    common::MWLogger::Error(1, std::string("invalid server push. ") + e.what());
  }
}

// ---------------------------------------------------------------- TCP

BattleRpcServiceTcpManager::~BattleRpcServiceTcpManager() {
  if (rpcService) rpcService->Close();
}

void BattleRpcServiceTcpManager::StartService(net::rpc::RpcServiceConfig rpcConfig) {
  // Assigning here destroys any earlier service. The handlers below capture a bare `this`, so the
  // service must not outlive the component, which owns it.
  rpcService = std::make_unique<net::rpc::RpcService>(std::move(rpcConfig), config, *ticketService,
                                                      *deviceClock_);
  net::rpc::RpcService& s = *rpcService;
  // Raised on network threads: these only record.
  s.OnLoseConnectionEvent = [this] { OnLoseConnection(); };
  s.OnServerConnectedEvent = [this] {
    if (rpcStateUpdateListener) rpcStateUpdateListener->SetRpcConnected();
  };
  s.OnRequestSendingFailureEvent = [this](std::shared_ptr<net::rpc::IRpcCommand> c) {
    OnRequestSendingFailure(std::move(c));
  };
  s.OnServerPushEvent = [this](const net::rpc::RpcResponse& r) { OnServerPush(r); };
  // Connects last, so that no event can be raised before its handler is in place.
  s.Connect(false);
}

platform::engine::Task<> BattleRpcServiceTcpManager::RpcRequestTask(
    std::shared_ptr<AbstractBattleCommand> cmd) {
  // Needs StartService to have run: unlike the singleton path, this one does not check for a
  // service.
  return rpcService->SendRpcRequestTask(std::move(cmd));
}

void BattleRpcServiceTcpManager::SendSingletonRpc(AbstractBattleCommand& cmd) {
  if (!rpcService) return;
  cmd.PrepareRpcRequest();
  net::rpc::RpcRequest& request = cmd.GetRpcRequest();
  // Set after PrepareRpcRequest, so id 0 and the command's type replace whatever the preparation
  // left in these fields.
  request.id = 0;
  request.requestType = cmd.RpcType();
  rpcService->SendSingletonRpc(cmd);
}

void BattleRpcServiceTcpManager::Close() {
  if (rpcService) rpcService->Close();
}

void BattleRpcServiceTcpManager::OnRequestSendingFailure(std::shared_ptr<net::rpc::IRpcCommand>) {
  // A request that could not be sent is handled like a lost connection: the battle is rejoined at
  // the next Update, and the command is not retried here.
  if (rpcStateUpdateListener) rpcStateUpdateListener->SetRejoinBattleState();
}

void BattleRpcServiceTcpManager::OnReceivingFailure() {
  if (rpcStateUpdateListener) rpcStateUpdateListener->SetRejoinBattleState();
}

void BattleRpcServiceTcpManager::OnPause() {
  if (rpcService) rpcService->OnPause();
}

void BattleRpcServiceTcpManager::OnResume() {
  if (rpcService) rpcService->OnResume();
}

void BattleRpcServiceTcpManager::Update() {
  // The service goes first, so a state it reports during this call is acted on in the same frame.
  if (rpcService) rpcService->Update(GetEngine().GetTime().FrameTime());
  if (rpcStateUpdateListener) rpcStateUpdateListener->Update();
  if (signalListener) signalListener->Update();
}

void BattleRpcServiceTcpManager::OnDestroy() {
  if (rpcService) rpcService->Close();
}

// ---------------------------------------------------------------- UDP

BattleRpcServiceUdpManager::~BattleRpcServiceUdpManager() {
  if (rpcService) rpcService->Stop();
}

void BattleRpcServiceUdpManager::StartService(net::rpc::RpcServiceConfig rpcConfig) {
  rpcService = std::make_unique<net::rpc::RestrictedUdpRpcService>(std::move(rpcConfig), config,
                                                                   *deviceClock_);
  net::rpc::RestrictedUdpRpcService& s = *rpcService;
  s.OnLoseConnectionEvent = [this] { OnLoseConnection(); };
  s.OnServerPushEvent = [this](const net::rpc::RpcResponse& r) { OnServerPush(r); };
  // badSignal_ is looked up when the warning fires, so the listener may be registered before or
  // after StartService.
  s.OnBadConnectionWarning = [this] {
    if (badSignal_) badSignal_();
  };
  // No connected event is awaited here; the service counts as ready once built. The state listener
  // must already be registered, or the report is lost and serviceReady does not run.
  if (rpcStateUpdateListener) rpcStateUpdateListener->SetRpcConnected();
}

void BattleRpcServiceUdpManager::RegisterOnBadSignalListener(std::function<void()> listener) {
  badSignal_ = std::move(listener);
}

platform::engine::Task<> BattleRpcServiceUdpManager::RpcRequestTask(
    std::shared_ptr<AbstractBattleCommand> cmd) {
  // The task ends one frame after the hand-over, whether or not a reply has come, so its
  // completion says nothing about the outcome. Without a service the command is dropped.
  if (rpcService) rpcService->SendRpcRequest(std::move(cmd));
  co_await NextFrame();
}

void BattleRpcServiceUdpManager::SendSingletonRpc(AbstractBattleCommand& cmd) {
  if (rpcService) rpcService->SendSingletonRpc(cmd);
}

void BattleRpcServiceUdpManager::Close() {
  if (!rpcService) return;
  rpcService->Stop();
  rpcService->Destroy();
}

void BattleRpcServiceUdpManager::Update() {
  if (rpcService) rpcService->Update();
  if (rpcStateUpdateListener) rpcStateUpdateListener->Update();
}

void BattleRpcServiceUdpManager::OnDestroy() {
  if (rpcService) rpcService->Stop();
}

// ---------------------------------------------------------------- offline

BattleRpcServiceOfflineManager::BattleRpcServiceOfflineManager(common::ClockTime* clock)
    : clock_(clock) {
  // Creators are keyed by request type and get the prepared request body. Ending a battle is
  // answered as already ended.
  respCreators[static_cast<int32_t>(BattleRequestType::EndBattle)] =
      [](int32_t reqType, const std::optional<protobuf::Bytes>&) {
        BattleRpcResponse r;
        r.reqType = static_cast<BattleRequestType>(reqType);
        r.status = BattleRequestResultStatus::BattleIsEnded;
        return r;
      };
  respCreators[static_cast<int32_t>(BattleRequestType::AppleBattleEvent)] =
      [](int32_t reqType, const std::optional<protobuf::Bytes>&) {
        BattleRpcResponse r;
        r.reqType = static_cast<BattleRequestType>(reqType);
        return r;
      };
  // The data is wrapped twice: the body holds a BattleRpcRequest, whose reqPayload holds the typed
  // request. The kill is confirmed by echoing its trelkId, which stays at its default if either
  // layer is absent.
  respCreators[static_cast<int32_t>(BattleRequestType::ConfirmTrelkKilled)] =
      [](int32_t reqType, const std::optional<protobuf::Bytes>& reqData) {
        trelk::proto::BattleRpcRequest request;
        if (reqData) protobuf::MessageReader::MergeFrom(request, *reqData);
        trelk::proto::ReqConfirmTrelkKilled kill;
        if (request.reqPayload) protobuf::MessageReader::MergeFrom(kill, *request.reqPayload);
        trelk::proto::RespConfirmTrelkKilled confirmed;
        confirmed.trelkId = kill.trelkId;
        BattleRpcResponse r;
        r.reqType = static_cast<BattleRequestType>(reqType);
        r.respPayload = protobuf::MessageWriter::ToBytes(confirmed);
        return r;
      };
  respCreators[static_cast<int32_t>(BattleRequestType::GetEvent)] =
      [](int32_t reqType, const std::optional<protobuf::Bytes>& reqData) {
        trelk::proto::BattleRpcRequest request;
        if (reqData) protobuf::MessageReader::MergeFrom(request, *reqData);
        trelk::proto::ReqGetMissingEvent asked;
        if (request.reqPayload) protobuf::MessageReader::MergeFrom(asked, *request.reqPayload);
        trelk::proto::RespGetMissingEvent found;
        // Each key asked for gets a rejected placeholder carrying that key, so three keys give
        // three events and three log entries, and the asker can match every answer to its
        // question.
        for (const trelk::proto::EventKey& key : asked.eventKey) {
          trelk::model::events::UnknownBattleEvent missing;
          missing.rejected = true;
          missing.eventKey = key;
          found.battleEvent.emplace_back(std::move(missing));
          common::MWLogger::ErrorCh("replay", 1,
                                    "event " + std::to_string(key.seqId) + " from player " +
                                        std::to_string(key.mappedPlayerId) +
                                        " is missing in battle recording");
        }
        BattleRpcResponse r;
        r.reqType = static_cast<BattleRequestType>(reqType);
        r.respPayload = protobuf::MessageWriter::ToBytes(found);
        return r;
      };
}

BattleRpcResponse BattleRpcServiceOfflineManager::OfflineResponse(AbstractBattleCommand& cmd) {
  // Must precede the lookup, since the creators decode the request body it prepares.
  cmd.PrepareRpcRequest();
  BattleRpcResponse reply;
  const auto it = respCreators.find(cmd.RpcType());
  if (it != respCreators.end()) {
    try {
      reply = it->second(cmd.RpcType(), cmd.GetRpcRequest().requestBody);
    } catch (const std::exception& e) {
      common::MWLogger::Warn("offline reply failed:", e.what());
      // A throwing creator becomes an Error reply, so the caller still gets an answer. A type with
      // no creator gets a default reply instead.
      reply = BattleRpcResponse();
      reply.status = BattleRequestResultStatus::Error;
    }
  }
  reply.reqType = static_cast<BattleRequestType>(cmd.RpcType());
  // The battle's own clock: a reply without it would set clocks to 1970.
  reply.serverTime = clock_ ? clock_->GetCurrentTimeLongMs() : 0;
  return reply;
}

platform::engine::Task<> BattleRpcServiceOfflineManager::RpcRequestTask(
    std::shared_ptr<AbstractBattleCommand> cmd) {
  const BattleRpcResponse reply = OfflineResponse(*cmd);
  // Both callbacks run before the task waits for its frame, the one with the request id first.
  if (cmd->OnRpcResponded) cmd->OnRpcResponded(cmd->GetRpcRequest().id, reply);
  if (cmd->OnCommandResponded) cmd->OnCommandResponded(reply);
  co_await NextFrame();
}
