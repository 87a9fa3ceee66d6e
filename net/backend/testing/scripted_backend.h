#pragma once

// A scripted game backend behind the loopback gateway (over TLS by default):
// each request type is answered from its script (replies with headers,
// notifications, errors, gateway verdicts, silence, a close), and every
// request is kept with its parsed headers and audits, so tests can assert
// what the client sent byte for byte. Also the offline context and the
// fixture that put a BackendRpcService on a manual engine in front of it.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/backend/backend_context.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_reloader.h"
#include "net/backend/repositories.h"
#include "net/backend/testing/offline_backend_ui.h"
#include "net/testing/atomic_clock.h"
#include "net/testing/loopback_gateway.h"
#include "net/testing/test_authority.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"

namespace net::backend_testing {

using protobuf::Bytes;
using sharedlibs::rpc::RpcRequest;
using sharedlibs::rpc::RpcResponse;

struct ScriptedReply {
  enum class Kind { Answer, Error, Silence, Close, Gateway };
  Kind kind = Kind::Answer;
  std::optional<Bytes> body;
  // The header as a message, or as raw bytes (hostile shapes).
  std::optional<trelk::game::proto::RespHeaders> headers;
  std::optional<Bytes> rawHeader;
  // Error replies.
  int32_t code = 0;
  std::optional<std::string> message;
  bool reload = false;
  // Gateway verdicts and framing (Kind::Gateway sends no RPC payload).
  net::testing::GatewayFrameOptions frame;
  // A header with the server time is added when none is given.
  bool stampServerTime = true;
  // Closes the connection once the reply is sent.
  bool closeAfterReply = false;
  // A reply the client cannot read (a compression bomb): not counted as answered.
  bool undeliverable = false;

  static ScriptedReply Answer(std::optional<Bytes> body = Bytes{}) {
    ScriptedReply r;
    r.body = std::move(body);
    return r;
  }
  template <class M>
  static ScriptedReply AnswerWith(const M& message) {
    return Answer(protobuf::MessageWriter::ToBytes(message));
  }
  static ScriptedReply Error(int32_t code, std::optional<std::string> message, bool reload) {
    ScriptedReply r;
    r.kind = Kind::Error;
    r.code = code;
    r.message = std::move(message);
    r.reload = reload;
    return r;
  }
  static ScriptedReply Silence() {
    ScriptedReply r;
    r.kind = Kind::Silence;
    return r;
  }
  static ScriptedReply Close() {
    ScriptedReply r;
    r.kind = Kind::Close;
    return r;
  }
  static ScriptedReply Verdict(net::testing::GatewayFrameOptions options) {
    ScriptedReply r;
    r.kind = Kind::Gateway;
    r.frame = std::move(options);
    r.frame.withPayload = false;
    return r;
  }
};

struct RecordedRequest {
  int session = 0;
  gateway::proto::GatewayRequestHeader gateway;
  RpcRequest request;
  std::optional<trelk::game::proto::ReqHeaders> headers;
  // Whether the script answered it (an answer or an error reply).
  bool answered = false;
};

class ScriptedBackend {
 public:
  // `serverTime` stamps the reply headers.
  explicit ScriptedBackend(std::function<int64_t()> serverTime,
                           std::optional<net::testing::ServerIdentity> identity = std::nullopt);

  // Replies for a request type, used in order; the last one keeps answering.
  void Script(int32_t requestType, std::vector<ScriptedReply> replies);
  template <class E>
  void Script(E type, std::vector<ScriptedReply> replies) {
    Script(static_cast<int32_t>(type), std::move(replies));
  }
  // For every type without a script; an empty answer by default.
  void SetDefault(ScriptedReply reply);
  // A frame to every open session, as it is.
  void Push(const RpcResponse& response);

  std::vector<RecordedRequest> Requests();
  std::vector<RecordedRequest> RequestsOfType(int32_t requestType);
  bool WaitForRequests(size_t n);
  int32_t Port() { return gateway_.Port(); }
  net::testing::LoopbackGateway& Gateway() { return gateway_; }
  int32_t Sessions() { return gateway_.Server().Accepted(); }

 private:
  void Answer(net::testing::LoopbackSession& session, const net::testing::GatewayRequest& request);

  std::function<int64_t()> serverTime_;
  std::mutex mutex_;
  std::map<int32_t, std::deque<ScriptedReply>> scripts_;
  ScriptedReply default_ = ScriptedReply::Answer();
  std::vector<RecordedRequest> recorded_;
  net::testing::LoopbackGateway gateway_;
};

// The backend context of tests: recording UI, translations "[key]", an
// atomic device clock that network threads may read.
class OfflineBackendContext final : public BackendContext {
 public:
  OfflineBackendContext();

  ClientContext& GetClient() override { return client; }
  NotificationRepository& GetNotificationRepository() override { return notifications; }
  PullingRepository& GetPullingRepository() override { return pulling; }
  common::ServerTime& GetServerTime() override { return serverTime; }
  net::rpc::TrelkTicketService& GetTicketService() override { return tickets; }
  BackendBuildConfig& GetBuildConfig() override { return build; }
  const net::rpc::GameRpcServiceConfig& GetRpcConfig() override { return rpcConfig; }
  IBackendUi& GetUi() override { return ui; }
  const platform::engine::IDeviceClock& GetDeviceClock() override { return deviceClock; }
  std::string GetText(const std::string& key) override;
  int32_t CurrentLanguage() override { return language; }
  std::optional<std::string> GameConfigVersion() override { return gameConfigVersion; }
  bool IsNetworkReachable() override { return reachable; }
  std::optional<std::string> DeviceId() override { return deviceId; }
  GameReloader* GetGameReloader() override { return reloader; }
  void SetPlayerOnline(bool online) override { playerOnline = online; }
  void AddNewGlobalMessages(std::vector<trelk::game::model::ChatMessageTO> lines) override;
  void AddNewBattleMessages(std::vector<trelk::game::model::ChatMessageTO> lines) override;
  void FetchMissingPlayerInfos() override { ++playerInfoFetches; }
  platform::engine::TaskHost& GetContextTasks() override { return *contextTasks; }
  void UnbindGameRpcService(GameRpcService& service) override { unboundServices.push_back(&service); }

  net::testing::AtomicUtcClock deviceClock;
  EngineDeviceClockAdapter clockAdapter{deviceClock};
  common::ServerTime serverTime{clockAdapter};
  OfflineClientContext client;
  NotificationRepository notifications;
  PullingRepository pulling;
  net::rpc::TrelkTicketService tickets;
  BackendBuildConfig build;
  net::rpc::GameRpcServiceConfig rpcConfig;
  OfflineBackendUi ui;
  std::set<std::string> untranslated;
  std::map<std::string, std::string> texts;
  int32_t language = 0;
  std::optional<std::string> gameConfigVersion = "57";
  bool reachable = true;
  std::optional<std::string> deviceId = "device-1";
  GameReloader* reloader = nullptr;
  bool playerOnline = true;
  int32_t playerInfoFetches = 0;
  platform::engine::TaskHost* contextTasks = nullptr;
  std::vector<const GameRpcService*> unboundServices;
  std::vector<trelk::game::model::ChatMessageTO> globalChat;
  std::vector<trelk::game::model::ChatMessageTO> battleChat;
  // What reached the client, in order: "chat" and whatever tests add.
  std::vector<std::string> events;
};

// Waits (in real time) while a client's request in flight is on its way to
// the backend or its answer on its way back, once per send: a request the
// backend never sees (its connection went) must not hold every frame.
class WireWait {
 public:
  void Wait(ScriptedBackend& backend, const net::rpc::RpcService* rpc);

 private:
  const net::rpc::RpcService* waitedClient_ = nullptr;
  int32_t waitedId_ = -1;
};

// A BackendRpcService on "GameNet" of a manual engine, against a scripted
// backend over TLS. Game time moves in frames of kFrameSeconds; socket I/O
// is waited for between frames.
class BackendFixture {
 public:
  static constexpr double kFrameSeconds = 0.01;
  static constexpr int64_t kFrameMs = 10;

  explicit BackendFixture(bool tls = true);
  ~BackendFixture();

  // Starts the service and waits until it is connected.
  bool StartAndConnect();
  // One frame: the device clock and the engine move by kFrameSeconds.
  void Frame();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done` holds, waiting a little real time between frames for
  // the sockets; false after `maxFrames`.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000);
  // Waits (in real time) while the request in flight is on its way to the
  // backend or its answer on its way back.
  void WaitForWire();
  // Executes and pumps until the command has its reply.
  bool Run(const std::shared_ptr<BackEndServiceCommand>& command, bool discardIfBusy = false);

  platform::engine::ManualEngine engine;
  OfflineBackendContext context;
  RecordingReloadHost reloadHost;
  GameReloader reloader{context, reloadHost};
  ScriptedBackend backend;
  platform::engine::GameObject* gameNet = nullptr;
  BackendRpcService* service = nullptr;
  std::atomic<int> ready{0};
  std::vector<trelk::game::proto::ConfigInfo> configInfos;
  std::vector<trelk::game::proto::ConfigInfo> localisationInfos;
  // Runs the completion action of each configuration update at once.
  bool completeConfigUpdates = true;

 private:
  WireWait wire_;
};

// A test audit: its number and a body that names it.
class TestAuditChange final : public net::rpc::IAuditChange {
 public:
  TestAuditChange(int32_t type, std::string name) : type_(type), name_(std::move(name)) {}
  int32_t AuditType() const override { return type_; }
  std::optional<protobuf::Bytes> GetRequestBody() const override {
    return protobuf::Bytes(name_.begin(), name_.end());
  }

 private:
  int32_t type_;
  std::string name_;
};

std::vector<std::string> AuditNames(const RpcRequest& request);

}  // namespace net::backend_testing
