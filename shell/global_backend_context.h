#pragma once

// The global context as the backend session sees it: its repositories,
// clocks, tickets, build settings, translations and task host, and the
// binding of the backend service. Its dialogs are the screens' once they
// bind theirs; until then the platform's native dialogs, URL opener and the
// root UI by id serve what they can, and a confirmation is only logged.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/backend/backend_context.h"
#include "platform/services/platform_services.h"

class GlobalContext;

// The backend's dialog as the platform's native one.
platform::services::NativeDialog ToNativeDialog(DialogSpec spec);

class GlobalBackendContext final : public BackendContext {
 public:
  // The context must have run its creation-time set-up.
  explicit GlobalBackendContext(GlobalContext& context);

  ClientContext& GetClient() override;
  NotificationRepository& GetNotificationRepository() override;
  PullingRepository& GetPullingRepository() override;
  common::ServerTime& GetServerTime() override;
  net::rpc::TrelkTicketService& GetTicketService() override;
  BackendBuildConfig& GetBuildConfig() override { return build_; }
  const net::rpc::GameRpcServiceConfig& GetRpcConfig() override;
  IBackendUi& GetUi() override { return ui_ != nullptr ? *ui_ : *platformUi_; }
  const platform::engine::IDeviceClock& GetDeviceClock() override { return *clock_; }
  std::string GetText(const std::string& key) override;
  int32_t CurrentLanguage() override;
  std::optional<std::string> GameConfigVersion() override;
  // This machine has no reachability service: a socket that cannot connect
  // is the RPC client's to report.
  bool IsNetworkReachable() override { return true; }
  std::optional<std::string> DeviceId() override;
  GameReloader* GetGameReloader() override;
  void SetPlayerOnline(bool online) override;
  void AddNewGlobalMessages(std::vector<trelk::game::model::ChatMessageTO> lines) override;
  void AddNewBattleMessages(std::vector<trelk::game::model::ChatMessageTO> lines) override;
  void FetchMissingPlayerInfos() override;
  platform::engine::TaskHost& GetContextTasks() override;
  void UnbindGameRpcService(GameRpcService& service) override;

  // The screens' dialogs (null unbinds); they must outlive the binding.
  void BindUi(IBackendUi* ui) { ui_ = ui; }
  void UnbindUi(const IBackendUi* ui) {
    if (ui_ == ui) ui_ = nullptr;
  }

 private:
  GlobalContext* context_;
  BackendBuildConfig build_;
  std::unique_ptr<platform::engine::IDeviceClock> clock_;
  IBackendUi* ui_ = nullptr;
  std::unique_ptr<IBackendUi> platformUi_;
};
