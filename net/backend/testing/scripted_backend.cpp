/*
 * Answers the loopback gateway's requests from scripts and drives a client service against it
 * frame by frame. Answer records each request before it replies, so a test that has seen the reply
 * also finds the request. The fixture points the context's network settings at the backend's port,
 * then steps the device clock and the engine together. Between frames it holds game time while a
 * request or its answer is on the wire, so client timeouts follow the script rather than the speed
 * of the machine.
 */
#include "net/backend/testing/scripted_backend.h"

#include <algorithm>
#include <chrono>

#include "net/testing/loopback_host.h"
#include "net/testing/wait.h"

namespace net::backend_testing {

namespace {

// One authority serves the whole process, created on first use. The server's certificate and the
// client's trusted list must both come from it, or the TLS handshake fails.
const net::testing::TestAuthority& Authority() {
  static const net::testing::TestAuthority authority("trelk backend test authority");
  return authority;
}

}  // namespace

// The gateway is the last member, so the mutex, scripts and default reply exist before it can call
// Answer and outlive it on destruction.
ScriptedBackend::ScriptedBackend(std::function<int64_t()> serverTime,
                                 std::optional<net::testing::ServerIdentity> identity)
    : serverTime_(std::move(serverTime)),
      gateway_([this](net::testing::LoopbackSession& s, const net::testing::GatewayRequest& r) { Answer(s, r); },
               std::move(identity)) {}

void ScriptedBackend::Script(int32_t requestType, std::vector<ScriptedReply> replies) {
  std::lock_guard lock(mutex_);
  // Replaces what was left of an earlier script. An empty list makes the type fall back to the
  // default reply.
  scripts_[requestType] = std::deque<ScriptedReply>(replies.begin(), replies.end());
}

void ScriptedBackend::SetDefault(ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  default_ = std::move(reply);
}

void ScriptedBackend::Push(const RpcResponse& response) {
  gateway_.Server().PushToAll(net::testing::GatewayFrame(response));
}

std::vector<RecordedRequest> ScriptedBackend::Requests() {
  std::lock_guard lock(mutex_);
  return recorded_;
}

std::vector<RecordedRequest> ScriptedBackend::RequestsOfType(int32_t requestType) {
  std::vector<RecordedRequest> out;
  // Requests returns a copy, so moving entries out of it leaves the record intact.
  for (RecordedRequest& r : Requests()) {
    if (r.request.requestType == requestType) out.push_back(std::move(r));
  }
  return out;
}

bool ScriptedBackend::WaitForRequests(size_t n) {
  return net::testing::WaitUntil([&] { return Requests().size() >= n; });
}

void ScriptedBackend::Answer(net::testing::LoopbackSession& session, const net::testing::GatewayRequest& request) {
  RecordedRequest record;
  record.session = request.session;
  record.gateway = request.header;
  record.request = request.request;
  if (request.request.rpcHeader) {
    try {
      // Parsed into a local first: a header that fails midway leaves the record without headers
      // instead of with half of them.
      trelk::game::proto::ReqHeaders headers;
      protobuf::MessageReader::MergeFrom(headers, *request.request.rpcHeader);
      record.headers = std::move(headers);
    } catch (const std::exception&) {
    }
  }
  ScriptedReply reply;
  {
    std::lock_guard lock(mutex_);
    auto found = scripts_.find(request.request.requestType);
    if (found != scripts_.end() && !found->second.empty()) {
      reply = found->second.front();
      // The last reply is never popped: a script of A, B answers A, B, B and so on.
      if (found->second.size() > 1) found->second.pop_front();
    } else {
      reply = default_;
    }
    // WireWait reads this to decide whether an answer is worth waiting for. Silence, a close, a
    // gateway verdict or an undeliverable reply would otherwise hold it until its timeout.
    record.answered = !reply.undeliverable &&
                      (reply.kind == ScriptedReply::Kind::Answer || reply.kind == ScriptedReply::Kind::Error);
    recorded_.push_back(record);
  }
  RpcResponse response;
  response.id = request.request.id;
  response.requestType = request.request.requestType;
  switch (reply.kind) {
    case ScriptedReply::Kind::Silence:
      return;
    case ScriptedReply::Kind::Close:
      session.Close();
      return;
    case ScriptedReply::Kind::Gateway:
      session.SendFrame(net::testing::GatewayFrame(response, reply.frame));
      return;
    case ScriptedReply::Kind::Answer:
      response.responseBody = reply.body;
      break;
    case ScriptedReply::Kind::Error: {
      auto& error = response.error.emplace();
      error.code = reply.code;
      error.message = reply.message;
      error.reload = reply.reload;
      break;
    }
  }
  // Raw bytes take precedence over the header message and are sent without a stamp.
  if (reply.rawHeader) {
    response.rpcHeader = reply.rawHeader;
  } else if (reply.headers || reply.stampServerTime) {
    trelk::game::proto::RespHeaders headers = reply.headers.value_or(trelk::game::proto::RespHeaders{});
    // The stamp fills only a zero time: a scripted 5000 is kept, a 0 becomes the clock's time
    // unless stamping is off.
    if (headers.serverTime == 0 && reply.stampServerTime) headers.serverTime = serverTime_();
    response.rpcHeader = protobuf::MessageWriter::ToBytes(headers);
  }
  session.SendFrame(net::testing::GatewayFrame(response, reply.frame));
  if (reply.closeAfterReply) session.Close();
}

OfflineBackendContext::OfflineBackendContext() {
  client.profile.playerId = "player-1";
  build.clientVersion = "1.2.3";
}

std::string OfflineBackendContext::GetText(const std::string& key) {
  // Checked before `texts`, so a key in both counts as untranslated.
  if (untranslated.contains(key)) return kInvalidText;
  const auto found = texts.find(key);
  if (found != texts.end()) return found->second;
  return "[" + key + "]";
}

void OfflineBackendContext::AddNewGlobalMessages(std::vector<trelk::game::model::ChatMessageTO> lines) {
  events.push_back("chat");
  for (auto& l : lines) globalChat.push_back(std::move(l));
}

void OfflineBackendContext::AddNewBattleMessages(std::vector<trelk::game::model::ChatMessageTO> lines) {
  events.push_back("battle chat");
  for (auto& l : lines) battleChat.push_back(std::move(l));
}

BackendFixture::BackendFixture(bool tls)
    : backend([this] { return context.deviceClock.UtcNowMs(); },
              tls ? std::optional(Authority().Issue({net::testing::kTestServerName}, {})) : std::nullopt) {
  auto& net = context.build.gameNetConfig;
  net::testing::UseLoopbackHost(net);
  net.port = backend.Port();
  net.useSsl = tls;
  net.trustedAuthoritiesPem = Authority().CertificatePem();
  // The reloader takes the context in its constructor, so the context can learn of it only now.
  context.reloader = &reloader;
  // Must be set before the service uses the context, since GetContextTasks dereferences this
  // pointer.
  context.contextTasks = &engine.engine.FreeTasks();
  gameNet = &engine.engine.CreateObject("GameNet");
  service = &gameNet->AddComponent<BackendRpcService>();
  service->InitDependencies(context);
}

BackendFixture::~BackendFixture() {
  // Tasks stop first, so none resumes against a closed service.
  engine.engine.FreeTasks().StopAllTasks();
  if (service != nullptr) {
    service->Close();
    // The context goes before the engine destroys "GameNet".
    service->UnbindGlobalContext();
  }
}

bool BackendFixture::StartAndConnect() {
  // Compared with the count before the start, so a repeated start waits for its own ready call:
  // from 1, it needs 2.
  const int before = ready.load();
  service->StartService(
      [this] { ++ready; },
      [this](trelk::game::proto::ConfigInfo info, std::function<void()> done) -> platform::engine::Task<> {
        configInfos.push_back(std::move(info));
        context.events.push_back("config");
        // With the flag off, `done` is dropped and the update is never reported complete.
        if (completeConfigUpdates && done) done();
        co_return;
      },
      [this](trelk::game::proto::ConfigInfo info) -> platform::engine::Task<> {
        localisationInfos.push_back(std::move(info));
        context.events.push_back("localisation");
        co_return;
      });
  return PumpUntil([&] {
    return ready.load() > before && service->GetRpcService() != nullptr && service->GetRpcService()->IsConnected();
  });
}

void BackendFixture::Frame() {
  // Both clocks must advance by the same amount, 10 ms and 0.01 s; change the two constants
  // together.
  context.deviceClock.AdvanceMs(kFrameMs);
  engine.loop.Step(kFrameSeconds);
}

void BackendFixture::WaitForWire() { wire_.Wait(backend, service->GetRpcService()); }

void WireWait::Wait(ScriptedBackend& backend, const net::rpc::RpcService* rpc) {
  if (rpc == nullptr || rpc->Status() != net::rpc::RpcRequestStatus::Sent) return;
  const int32_t id = rpc->SequenceId();
  // The client is compared as well as the id, because a new client may use the same ids again.
  if (rpc == waitedClient_ && id == waitedId_) return;
  waitedClient_ = rpc;
  waitedId_ = id;
  const auto reached = [&] {
    const auto requests = backend.Requests();
    return std::any_of(requests.begin(), requests.end(), [&](const RecordedRequest& r) { return r.request.id == id; });
  };
  // The request on its way to the backend, then an answer on its way back:
  // game time waits for both, so no wait of the client runs out meanwhile.
  if (!net::testing::WaitUntil(reached, std::chrono::milliseconds(5000))) return;
  const auto requests = backend.Requests();
  // Searched from the back, as an id may be recorded more than once; the latest entry tells how
  // the script treated the latest send.
  const auto last = std::find_if(requests.rbegin(), requests.rend(),
                                 [&](const RecordedRequest& r) { return r.request.id == id; });
  if (last == requests.rend() || !last->answered) return;
  // Either a changed status or a new id shows that this request is no longer in flight.
  net::testing::WaitUntil([&] { return rpc->Status() != net::rpc::RpcRequestStatus::Sent || rpc->SequenceId() != id; },
                          std::chrono::milliseconds(5000));
}

// `done` is first checked after a frame, so at least one frame passes even if it already holds.
// The default 3000 frames allow 30 seconds of game time.
bool BackendFixture::PumpUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    WaitForWire();
    Frame();
    if (done()) return true;
    net::testing::WaitUntil(done, std::chrono::milliseconds(1));
  }
  return done();
}

bool BackendFixture::Run(const std::shared_ptr<BackEndServiceCommand>& command, bool discardIfBusy) {
  // Counted from the present value, so a command that already had a reply can be run again.
  const int32_t before = command->replies;
  service->ExecuteCmd(command, discardIfBusy);
  return PumpUntil([&] { return command->replies > before; });
}

std::vector<std::string> AuditNames(const RpcRequest& request) {
  std::vector<std::string> names;
  for (const auto& a : request.auditChanges) {
    // An audit without a body gives an empty name, which keeps the names at the same positions as
    // the audits.
    names.push_back(a.body ? std::string(a.body->begin(), a.body->end()) : std::string());
  }
  return names;
}

}  // namespace net::backend_testing
