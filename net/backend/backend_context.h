#pragma once

// What the backend session needs of the client around it: the client-wide
// context, the repositories, the clocks, the build settings, translations,
// the platform's reachability and device id, and the dialogs it opens. The
// shell's global context implements it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/clocks.h"
#include "net/rpc/rpc_commands.h"
#include "net/transport/network_config.h"
#include "platform/engine/clock.h"
#include "platform/engine/task.h"
#include "player/notifications.h"
#include "player/player_services.h"

class NotificationRepository;
class PullingRepository;
class GameReloader;
class GameRpcService;

// The build settings the session reads.
struct BackendBuildConfig {
  bool devMode = false;
  bool production = false;
  std::optional<std::string> clientVersion;
  net::rpc::GameRpcServiceConfig rpcServiceConfig;
  org::vazozevi::network::NetworkConfig gameNetConfig;
  // Where the invalid-version popup sends the player.
  std::string storePageUrl = "market://details?id=trelk.client";
};

struct DialogButton {
  std::string label;
  std::function<void()> action;
};

// A popup or native dialog: title and message already translated.
struct DialogSpec {
  std::string title;
  std::string message;
  std::vector<DialogButton> buttons;
  // Runs when the dialog is closed other than by a button.
  std::function<void()> dismissal;
};

class IBackendUi {
 public:
  virtual ~IBackendUi() = default;
  virtual bool HasRootUi() const = 0;
  // A confirmation popup of the root UI; the id closes it.
  virtual int32_t ShowConfirmation(DialogSpec spec) = 0;
  virtual void ClosePopup(int32_t id) = 0;
  virtual void CloseDialog(const std::string& dialogId) = 0;
  virtual void CloseAll() = 0;
  // The platform's native dialog.
  virtual void ShowNativeDialog(DialogSpec spec) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  // The login dialog's content loading, around a configuration switch.
  virtual void StartLoginContentLoading() = 0;
  virtual void FinishLoginContentLoading() = 0;
};

class BackendContext {
 public:
  virtual ~BackendContext() = default;
  virtual ClientContext& GetClient() = 0;
  virtual NotificationRepository& GetNotificationRepository() = 0;
  virtual PullingRepository& GetPullingRepository() = 0;
  virtual common::ServerTime& GetServerTime() = 0;
  virtual net::rpc::TrelkTicketService& GetTicketService() = 0;
  virtual BackendBuildConfig& GetBuildConfig() = 0;
  // The client-wide RPC settings, with their defaults: the poll delay is
  // read here, not from the build configuration's settings of the client.
  virtual const net::rpc::GameRpcServiceConfig& GetRpcConfig();
  virtual IBackendUi& GetUi() = 0;
  // Device UTC; network threads read it too.
  virtual const platform::engine::IDeviceClock& GetDeviceClock() = 0;
  // The translation of a key; "Invalid Text" when there is none.
  virtual std::string GetText(const std::string& key) = 0;
  virtual int32_t CurrentLanguage() = 0;
  virtual std::optional<std::string> GameConfigVersion() = 0;
  virtual bool IsNetworkReachable() = 0;
  virtual std::optional<std::string> DeviceId() = 0;
  // Null before the reloader is bound.
  virtual GameReloader* GetGameReloader() = 0;
  // The local player's online mark (false in play against the mock backend).
  virtual void SetPlayerOnline(bool online) = 0;
  virtual void AddNewGlobalMessages(std::vector<trelk::game::model::ChatMessageTO> lines) = 0;
  virtual void AddNewBattleMessages(std::vector<trelk::game::model::ChatMessageTO> lines) = 0;
  // After each reply header: when the local player misses other players'
  // cards and no fetch runs, marks it fetching and asks the rules for them.
  virtual void FetchMissingPlayerInfos() = 0;
  // The context's own scene object, where the update tasks run.
  virtual platform::engine::TaskHost& GetContextTasks() = 0;
  // The service's scene object is going: the context lets go of it when it
  // is the one bound.
  virtual void UnbindGameRpcService(GameRpcService& /*service*/) {}
};

// A message whose one button, the translated "OK_Default", only closes it.
DialogSpec OkDialog(BackendContext& context, std::string title, std::string message);

inline constexpr const char* kInvalidText = "Invalid Text";

// A common device clock over an engine device clock.
class EngineDeviceClockAdapter final : public common::IDeviceClock {
 public:
  explicit EngineDeviceClockAdapter(const platform::engine::IDeviceClock& clock) : clock_(&clock) {}
  common::DateTime UtcNow() const override {
    return common::DateUtils::UnixMsToDateTime(clock_->UtcNowMs());
  }
  common::DateTime LocalNow() const override { return UtcNow(); }

 private:
  const platform::engine::IDeviceClock* clock_;
};
