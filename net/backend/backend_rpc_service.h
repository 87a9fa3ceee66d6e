#pragma once

// The client's one session with the backend, on the "GameNet" scene object:
// commands carry the audit changes queued before them, a poll goes out after
// the flush delay without activity, commands wait through a reconnect
// prompt, and the gateway's and server's verdicts become the reloader's
// flows on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/backend/backend_command.h"
#include "net/backend/backend_context.h"
#include "net/rpc/gateway_messages.h"
#include "net/rpc/rpc_service.h"
#include "platform/engine/scene.h"

class GameRpcService : public platform::engine::Component {
 public:
  virtual void InitDependencies(BackendContext& context) = 0;
  virtual void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) = 0;
  virtual void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) = 0;
  virtual void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) = 0;
  virtual void Disconnect() = 0;
  virtual void SwitchOnSilentMode() = 0;
  virtual void SwitchOffSilentMode() = 0;
};

class BackendRpcService final : public GameRpcService {
 public:
  using ConfigInfo = trelk::game::proto::ConfigInfo;
  using ConfigCallback = std::function<platform::engine::Task<>(const ConfigInfo&, std::function<void()>)>;
  using LocalisationCallback = std::function<platform::engine::Task<>(const ConfigInfo&)>;

  ~BackendRpcService() override;

  void InitDependencies(BackendContext& context) override { context_ = &context; }
  void StartService(std::function<void()> onReady, ConfigCallback onConfigInfo,
                    LocalisationCallback onLocalisationInfo);
  void Connect();
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    auditChanges.push_back(std::move(change));
  }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    for (auto& c : changes) auditChanges.push_back(std::move(c));
  }
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override;
  void Disconnect() override;
  void Close();
  void SwitchOnSilentMode() override { silentMode = true; }
  void SwitchOffSilentMode() override;
  void UnbindGlobalContext() { context_ = nullptr; }

  net::rpc::RpcService* GetRpcService() const { return rpcService_.get(); }

  // A command waiting for the reconnection, with the discardIfBusy of its
  // own execution.
  struct WaitingCommand {
    std::shared_ptr<BackEndServiceCommand> command;
    bool discardIfBusy = false;
  };

  // The stop record and the reconnection state (main thread).
  int64_t lastCmdActiveTime = 0;
  bool silentMode = true;
  bool stopped = false;
  bool gameReloadRequired = false;
  bool requireToCloseAllPopups = true;
  int32_t gameReloadCausedByRequest = 0;
  std::optional<std::string> gameReloadMessage;
  bool maintenance = false;
  bool forcedUpgrade = false;
  std::optional<gateway::proto::VersionInfoTO> newGameVersion;
  bool reconnecting = false;
  std::vector<WaitingCommand> cmdsToRunOnReconnect;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> auditChanges;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // What network threads raised, for the next frame.
  struct Recorded {
    bool lostConnection = false;
    bool maintenance = false;
    std::optional<std::pair<std::string, int32_t>> redirect;
    std::optional<std::pair<bool, std::optional<gateway::proto::VersionInfoTO>>> newerVersion;
  };
  struct Subscription;
  struct InFlight {
    int64_t serial = 0;
    std::shared_ptr<BackEndServiceCommand> command;
    platform::engine::TaskHandle task;
    int32_t repliesAtStart = 0;
    bool discardIfBusy = false;
  };

  void HandleRecorded();
  void Reconnect(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy, bool force,
                 std::optional<std::string> titleKey, std::optional<std::string> messageKey);
  void Retry(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy,
             std::optional<std::string> titleKey, std::optional<std::string> messageKey);
  void OnLoseConnection();
  void OnRequestSendingFailure(std::shared_ptr<net::rpc::IRpcCommand> command);
  void OnRequestFailure(BackEndServiceCommand& command, const net::rpc::RpcResponse& response);
  void OnConfigInfoHandling(const ConfigInfo& info, std::function<void()> done);
  void OnLocalisationInfoHandling(const ConfigInfo& info);
  void SetGameReloadRequired(bool close, bool closeAllPopups, int32_t requestType,
                             std::optional<std::string> message);
  // Closes the client and lets it go; replies it read are still handed to
  // their commands, and commands it carried unanswered give their audits
  // back to the front of the queue and fail.
  void DropRpcClient();
  void HoldInFlightForReconnect();
  void AddWaiting(const std::shared_ptr<BackEndServiceCommand>& command, bool discardIfBusy);
  // Gives the commands' audits back to the front of the queue, in their
  // order, and tells each of its failure next frame.
  void GiveUp(const std::vector<std::shared_ptr<BackEndServiceCommand>>& commands);
  platform::engine::Task<> RpcRequestTask(int64_t serial, std::shared_ptr<BackEndServiceCommand> command,
                                          std::shared_ptr<net::rpc::RpcService> client);
  int64_t ServerNow() const;
  bool IsConnected() const { return rpcService_ && rpcService_->IsConnected(); }

  BackendContext* context_ = nullptr;
  ConfigCallback onConfigInfoReceived_;
  LocalisationCallback onLocalisationInfoReceived_;
  std::shared_ptr<net::rpc::RpcService> rpcService_;
  std::shared_ptr<Subscription> subscription_;
  std::vector<std::shared_ptr<net::rpc::RpcService>> retired_;
  std::vector<InFlight> inFlight_;
  bool verdictHandedOver_ = false;
  // One per execution: a command executed again is another entry.
  int64_t nextSerial_ = 0;
  // Outcomes told next frame, in order: a caller that tries again at once
  // must not recurse, and a dropped client's replies run outside the drop.
  std::vector<std::function<void()>> deferred_;
};
