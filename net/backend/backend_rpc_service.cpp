#include "net/backend/backend_rpc_service.h"

#include <algorithm>
#include <utility>

#include "foundation/common/logger.h"
#include "net/backend/backend_messages.h"
#include "net/backend/game_reloader.h"
#include "platform/engine/engine.h"

using net::rpc::RpcResponse;
using net::rpc::RpcService;

namespace {

constexpr int32_t kInvalidClientVersion = 40010;
constexpr int32_t kDeviceLoggedOut = 40013;

// The client and the network settings it reads, for as long as either lives:
// a redirect changes the build configuration's copy, never one a network
// thread may be reading.
struct ClientHolder {
  ClientHolder(const net::rpc::GameRpcServiceConfig& rpc, org::vazozevi::network::NetworkConfig net,
               net::rpc::AuthTicketService& tickets, const platform::engine::IDeviceClock& clock)
      : netConfig(std::move(net)), service(rpc, netConfig, tickets, clock) {}
  org::vazozevi::network::NetworkConfig netConfig;
  RpcService service;
};

}  // namespace

// The events of one client: once the client is replaced nothing it raises
// reaches the service.
struct BackendRpcService::Subscription {
  std::mutex mutex;
  bool live = true;
  Recorded recorded;
  std::function<void()> onReady;

  template <class F>
  void Note(F&& f) {
    std::lock_guard lock(mutex);
    if (live) f(recorded);
  }
  void End() {
    std::lock_guard lock(mutex);
    live = false;
  }
  Recorded Take() {
    std::lock_guard lock(mutex);
    return std::exchange(recorded, Recorded{});
  }
};

BackendRpcService::~BackendRpcService() {
  if (subscription_) subscription_->End();
  if (rpcService_) rpcService_->Close();
}

int64_t BackendRpcService::ServerNow() const { return context_ ? context_->GetServerTime().NowMs() : 0; }

void BackendRpcService::StartService(std::function<void()> onReady, ConfigCallback onConfigInfo,
                                     LocalisationCallback onLocalisationInfo) {
  stopped = false;
  gameReloadRequired = false;
  maintenance = false;
  forcedUpgrade = false;
  requireToCloseAllPopups = true;
  newGameVersion.reset();
  verdictHandedOver_ = false;
  onConfigInfoReceived_ = std::move(onConfigInfo);
  onLocalisationInfoReceived_ = std::move(onLocalisationInfo);

  // Any earlier client goes, also one still reconnecting on its own.
  DropRpcClient();

  BackendBuildConfig& build = context_->GetBuildConfig();
  auto holder = std::make_shared<ClientHolder>(build.rpcServiceConfig, build.gameNetConfig,
                                               context_->GetTicketService(), context_->GetDeviceClock());
  rpcService_ = std::shared_ptr<RpcService>(holder, &holder->service);
  subscription_ = std::make_shared<Subscription>();
  subscription_->onReady = std::move(onReady);

  RpcService& s = *rpcService_;
  const std::weak_ptr<Subscription> weak = subscription_;
  s.OnLoseConnectionEvent = [weak] {
    if (auto sub = weak.lock()) sub->Note([](Recorded& r) { r.lostConnection = true; });
  };
  s.OnServerConnectedEvent = [weak] {
    auto sub = weak.lock();
    if (!sub) return;
    std::function<void()> ready;
    {
      std::lock_guard lock(sub->mutex);
      if (sub->live) ready = sub->onReady;
    }
    if (ready) ready();
  };
  s.OnMaintenanceEvent = [weak] {
    if (auto sub = weak.lock()) sub->Note([](Recorded& r) { r.maintenance = true; });
  };
  s.OnRedirectHostEvent = [weak](const std::string& host, int32_t port) {
    if (auto sub = weak.lock()) sub->Note([&](Recorded& r) { r.redirect.emplace(host, port); });
  };
  s.OnNewerVersionEvent = [weak](bool forced, const gateway::proto::VersionInfoTO* version) {
    if (auto sub = weak.lock()) {
      sub->Note([&](Recorded& r) {
        std::optional<gateway::proto::VersionInfoTO> copy;
        if (version) copy = *version;
        // A forced verdict is never overwritten by a later optional one.
        if (!r.newerVersion || !r.newerVersion->first || forced) r.newerVersion.emplace(forced, std::move(copy));
      });
    }
  };
  // Raised on the main thread by the request tasks.
  s.OnRequestSendingFailureEvent = [this, weak](std::shared_ptr<net::rpc::IRpcCommand> command) {
    auto sub = weak.lock();
    if (sub && sub == subscription_) OnRequestSendingFailure(std::move(command));
  };
  Connect();
}

void BackendRpcService::Connect() {
  if (!context_ || !rpcService_) return;
  if (context_->IsNetworkReachable()) {
    rpcService_->Connect(false);
  } else {
    Reconnect(nullptr, false, false, std::nullopt, std::nullopt);
  }
}

void BackendRpcService::SwitchOffSilentMode() {
  silentMode = false;
  if (rpcService_ && !rpcService_->IsConnected()) Connect();
}

void BackendRpcService::Disconnect() {
  if (rpcService_) rpcService_->Close();
}

void BackendRpcService::Close() { DropRpcClient(); }

void BackendRpcService::OnDestroy() {
  if (subscription_) subscription_->End();
  if (rpcService_) rpcService_->Close();
  // Nobody may execute on a service whose object is gone.
  if (context_ != nullptr) context_->UnbindGameRpcService(*this);
}

void BackendRpcService::ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) {
  if (!command || !context_) return;
  if (!context_->IsNetworkReachable()) {
    Reconnect(command, discardIfBusy, false, std::nullopt, std::nullopt);
    return;
  }
  if (discardIfBusy && rpcService_ && rpcService_->HasOutgoingRequest()) {
    // Dropped; audits it already carried (a waiting command) go back first.
    auditChanges.insert(auditChanges.begin(), command->audits.begin(), command->audits.end());
    command->audits.clear();
    return;
  }
  for (auto& change : auditChanges) command->audits.push_back(std::move(change));
  auditChanges.clear();
  lastCmdActiveTime = ServerNow();
  BackEndServiceCommand* raw = command.get();
  command->OnRequestFailure = [this, raw](const RpcResponse& r) { OnRequestFailure(*raw, r); };
  command->OnLagCalculated = [this](int64_t) { lastCmdActiveTime = ServerNow(); };
  command->OnConfigInfoReceived = [this](const ConfigInfo& info, std::function<void()> done) {
    OnConfigInfoHandling(info, std::move(done));
  };
  command->OnLocalisationInfoReceived = [this](const ConfigInfo& info) { OnLocalisationInfoHandling(info); };
  command->InitDependencies(*context_);

  if (!rpcService_) {
    GiveUp({command});
    return;
  }
  if (!CanStartTasks()) {
    // Refused: the scene object is inactive, so the request would never go.
    GiveUp({command});
    return;
  }
  // Listed before its task starts: the task runs at once up to its first
  // wait and may have ended when StartTask returns, so its handle says
  // nothing about a refusal.
  const int64_t serial = ++nextSerial_;
  inFlight_.push_back(InFlight{serial, command, {}, command->replies, discardIfBusy});
  platform::engine::TaskHandle task = StartTask(RpcRequestTask(serial, command, rpcService_));
  for (InFlight& f : inFlight_) {
    if (f.serial == serial) f.task = std::move(task);
  }
}

platform::engine::Task<> BackendRpcService::RpcRequestTask(int64_t serial,
                                                           std::shared_ptr<BackEndServiceCommand> command,
                                                           std::shared_ptr<RpcService> client) {
  co_await client->SendRpcRequestTask(command);
  std::erase_if(inFlight_, [serial](const InFlight& f) { return f.serial == serial; });
}

void BackendRpcService::GiveUp(const std::vector<std::shared_ptr<BackEndServiceCommand>>& commands) {
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> back;
  for (const auto& command : commands) {
    back.insert(back.end(), command->audits.begin(), command->audits.end());
    command->audits.clear();
    RpcResponse failed;
    failed.requestType = command->RpcType();
    auto& error = failed.error.emplace();
    error.code = kLocalErrorNoConnection;
    error.message = "no connection to the backend";
    deferred_.push_back([command, failed = std::move(failed)] {
      if (command->OnFailed) command->OnFailed(failed);
    });
  }
  auditChanges.insert(auditChanges.begin(), back.begin(), back.end());
}

void BackendRpcService::AddWaiting(const std::shared_ptr<BackEndServiceCommand>& command, bool discardIfBusy) {
  const auto found = std::find_if(cmdsToRunOnReconnect.begin(), cmdsToRunOnReconnect.end(),
                                  [&](const WaitingCommand& w) { return w.command == command; });
  if (found == cmdsToRunOnReconnect.end()) {
    cmdsToRunOnReconnect.push_back({command, discardIfBusy});
  } else {
    // Executed once more to be sent for sure: it is no longer droppable.
    found->discardIfBusy = found->discardIfBusy && discardIfBusy;
  }
}

void BackendRpcService::HoldInFlightForReconnect() {
  if (inFlight_.empty()) return;
  // Cancelled first: no reply read from here on answers them, so the
  // replies read so far decide which are answered.
  if (rpcService_) rpcService_->CancelAllRequests();
  std::vector<InFlight> kept;
  for (InFlight& f : inFlight_) {
    // A reply already read answers it once the client is back: sent again,
    // it would run twice.
    if (f.command->replies != f.repliesAtStart || (rpcService_ && rpcService_->HasUndispatchedReply(*f.command))) {
      kept.push_back(std::move(f));
      continue;
    }
    f.task.Stop();
    AddWaiting(f.command, f.discardIfBusy);
  }
  inFlight_ = std::move(kept);
}

void BackendRpcService::DropRpcClient() {
  if (subscription_) subscription_->End();
  subscription_.reset();
  std::vector<InFlight> held = std::exchange(inFlight_, {});
  const std::shared_ptr<RpcService> client = std::exchange(rpcService_, nullptr);
  std::vector<net::rpc::NetworkResponse> read;
  if (client) {
    // Its tasks end at their next look, and no reply read from here on
    // answers a command.
    client->CancelAllRequests();
    client->Close();
    read = client->TakeResponses();
    retired_.push_back(client);
  }
  const auto answered = [&](const InFlight& f) {
    if (f.command->replies != f.repliesAtStart) return true;
    return std::any_of(read.begin(), read.end(), [&](const net::rpc::NetworkResponse& r) {
      return r.IsRequestedResponse() && r.requestCommand == f.command;
    });
  };
  std::vector<std::shared_ptr<BackEndServiceCommand>> unanswered;
  for (InFlight& f : held) {
    f.task.Stop();
    if (!answered(f)) unanswered.push_back(f.command);
  }
  // The server processed what it answered: those replies are handed over,
  // once, ahead of the failures of the rest.
  if (!read.empty()) {
    deferred_.push_back([client, read = std::move(read)] { client->DispatchResponses(read); });
  }
  GiveUp(unanswered);
}

void BackendRpcService::Reconnect(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy, bool force,
                                  std::optional<std::string> titleKey, std::optional<std::string> messageKey) {
  // Unanswered commands of the client wait for the reconnection too, with
  // their audits, ahead of the new one.
  HoldInFlightForReconnect();
  if (!force && reconnecting) {
    if (command) AddWaiting(command, discardIfBusy);
    return;
  }
  reconnecting = true;
  if (command) AddWaiting(command, discardIfBusy);
  if (IsConnected()) rpcService_->Close();
  DialogSpec spec;
  spec.title = context_->GetText(titleKey.value_or("ErrorTitle_NoInternetConnection"));
  spec.message = context_->GetText(messageKey.value_or("Error_NoInternetConnection"));
  auto retry = [this, command, discardIfBusy, titleKey, messageKey] {
    Retry(command, discardIfBusy, titleKey, messageKey);
  };
  spec.buttons.push_back({context_->GetText("Reconnect"), retry});
  spec.dismissal = retry;
  context_->GetUi().ShowConfirmation(std::move(spec));
}

void BackendRpcService::Retry(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy,
                              std::optional<std::string> titleKey, std::optional<std::string> messageKey) {
  if (!context_->IsNetworkReachable()) {
    Reconnect(std::move(command), discardIfBusy, true, std::move(titleKey), std::move(messageKey));
    return;
  }
  if (rpcService_) rpcService_->Connect(true);
  reconnecting = false;
  // One at a time from the front: a command added meanwhile runs too, and a
  // prompt opened again keeps the rest waiting. Each goes as it was
  // executed: a poll that found the client busy is dropped, and the rest
  // wait for their turn.
  while (!cmdsToRunOnReconnect.empty() && !reconnecting) {
    WaitingCommand next = cmdsToRunOnReconnect.front();
    cmdsToRunOnReconnect.erase(cmdsToRunOnReconnect.begin());
    ExecuteCmd(std::move(next.command), next.discardIfBusy);
  }
}

void BackendRpcService::OnLoseConnection() {
  lastCmdActiveTime = ServerNow();
  Reconnect(nullptr, false, false, std::nullopt, std::nullopt);
}

void BackendRpcService::OnRequestSendingFailure(std::shared_ptr<net::rpc::IRpcCommand> command) {
  lastCmdActiveTime = ServerNow();
  if (auto backend = std::dynamic_pointer_cast<BackEndServiceCommand>(command)) {
    Reconnect(std::move(backend), false, false, std::nullopt, std::nullopt);
    return;
  }
  SetGameReloadRequired(true, true, command ? command->RpcType() : 0, context_->GetText("TimeOut_No_Reponse"));
}

void BackendRpcService::SetGameReloadRequired(bool close, bool closeAllPopups, int32_t requestType,
                                              std::optional<std::string> message) {
  gameReloadMessage = std::move(message);
  requireToCloseAllPopups = closeAllPopups;
  gameReloadCausedByRequest = requestType;
  stopped = true;
  gameReloadRequired = true;
  if (close) DropRpcClient();
}

void BackendRpcService::OnConfigInfoHandling(const ConfigInfo& info, std::function<void()> done) {
  if (onConfigInfoReceived_ && context_) context_->GetContextTasks().StartTask(onConfigInfoReceived_(info, std::move(done)));
}

void BackendRpcService::OnLocalisationInfoHandling(const ConfigInfo& info) {
  if (onLocalisationInfoReceived_ && context_) context_->GetContextTasks().StartTask(onLocalisationInfoReceived_(info));
}

void BackendRpcService::OnRequestFailure(BackEndServiceCommand& command, const RpcResponse& response) {
  lastCmdActiveTime = ServerNow();
  const int32_t code = response.error ? response.error->code : 0;
  const std::string message = response.error ? response.error->message.value_or(std::string()) : std::string();
  if (context_->GetBuildConfig().production) {
    common::MWLogger::Error(code, "OnRequestFailure: " + message);
  } else {
    common::MWLogger::Warn("OnRequestFailure " + message + " (" + std::to_string(code) + ")");
  }
  IBackendUi& ui = context_->GetUi();
  if (code == kInvalidClientVersion) {
    DropRpcClient();
    if (ui.HasRootUi()) ui.CloseDialog("LoginDialog");
    DialogSpec spec;
    spec.title = context_->GetText("InvalidClientVersion_Title");
    spec.message = context_->GetText("InvalidClientVersion_Message");
    const std::string url = context_->GetBuildConfig().storePageUrl;
    spec.buttons.push_back({context_->GetText("OK_Default"), [this, url] { context_->GetUi().OpenUrl(url); }});
    ui.ShowConfirmation(std::move(spec));
    return;
  }
  if (response.rpcHeader) {
    if (auto headers = BackEndServiceCommand::ReadHeader(*response.rpcHeader, command.headerLimits)) {
      command.ApplyPlayerParts(*headers);
      if (headers->gameConfigInfo && onConfigInfoReceived_) {
        const int32_t type = response.requestType;
        std::function<void()> done;
        if (type == static_cast<int32_t>(trelk::game::proto::GameRequestType::Sync)) {
          ui.StartLoginContentLoading();
          done = [this, type] {
            context_->GetUi().FinishLoginContentLoading();
            SetGameReloadRequired(true, false, type, std::nullopt);
          };
        } else {
          DialogSpec spec;
          spec.title = context_->GetText("DownloadConfig_Title");
          spec.message = context_->GetText("DownloadConfig_Message");
          const int32_t popup = ui.ShowConfirmation(std::move(spec));
          done = [this, type, popup] {
            context_->GetUi().ClosePopup(popup);
            SetGameReloadRequired(true, true, type, std::nullopt);
          };
        }
        OnConfigInfoHandling(*headers->gameConfigInfo, std::move(done));
      }
    }
  }
  if (response.error && response.error->reload) {
    common::MWLogger::Warn("reloading the game");
    std::string text;
    if (code == kDeviceLoggedOut) {
      text = context_->GetText("Error_DeviceLoggedOut");
    } else if (!message.empty()) {
      text = message;
    } else {
      text = context_->GetText("Error_ReloadPrefix") + std::to_string(code);
    }
    SetGameReloadRequired(true, true, response.requestType, std::move(text));
    return;
  }
  // The caller hears of it too, so that nobody waits for a reply for ever.
  if (command.OnFailed) command.OnFailed(response);
}

void BackendRpcService::HandleRecorded() {
  if (!subscription_) return;
  Recorded r = subscription_->Take();
  if (r.maintenance) {
    gameReloadMessage.reset();
    requireToCloseAllPopups = false;
    gameReloadCausedByRequest = 0;
    stopped = gameReloadRequired = maintenance = true;
  }
  if (r.redirect) {
    gameReloadMessage.reset();
    gameReloadCausedByRequest = 0;
    stopped = gameReloadRequired = requireToCloseAllPopups = true;
    context_->GetBuildConfig().gameNetConfig.host = r.redirect->first;
    context_->GetBuildConfig().gameNetConfig.port = r.redirect->second;
  }
  if (r.newerVersion) {
    if (r.newerVersion->first) {
      gameReloadMessage.reset();
      gameReloadCausedByRequest = 0;
      stopped = gameReloadRequired = requireToCloseAllPopups = forcedUpgrade = true;
    }
    newGameVersion = std::move(r.newerVersion->second);
  }
  if (r.lostConnection && !stopped) OnLoseConnection();
}

void BackendRpcService::Update() {
  retired_.clear();
  if (!context_) return;
  for (const auto& outcome : std::exchange(deferred_, {})) outcome();
  HandleRecorded();
  if (stopped) {
    GameReloader* reloader = context_->GetGameReloader();
    // Once per stop: the reloader's own guards clear before the login it
    // starts has made a new connection, so a verdict handed over every frame
    // would show its notice again and again.
    if (reloader == nullptr || verdictHandedOver_) return;
    verdictHandedOver_ = true;
    if (maintenance) {
      reloader->UnderMaintenance();
    } else if (forcedUpgrade) {
      reloader->ForceUpgrade(newGameVersion.value_or(gateway::proto::VersionInfoTO{}));
    } else if (gameReloadRequired) {
      reloader->ReloadGame(gameReloadMessage, requireToCloseAllPopups, gameReloadCausedByRequest);
    }
    return;
  }
  if (!IsConnected()) return;
  const std::shared_ptr<RpcService> client = rpcService_;  // a handler may drop it
  client->Update(GetEngine().GetTime().FrameTime());
  if (stopped || !IsConnected()) return;
  const common::ServerTime& serverTime = context_->GetServerTime();
  const bool known = serverTime.minResponseTime != INT64_MAX;
  const double delayMs = static_cast<double>(context_->GetRpcConfig().FlushAuditDelaySeconds) * 1000.0;
  if (known && !silentMode && static_cast<double>(ServerNow() - lastCmdActiveTime) > delayMs) {
    ExecuteCmd(std::make_shared<PollCommand>(), true);
  }
}
