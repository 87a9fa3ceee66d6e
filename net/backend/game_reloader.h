#pragma once

// Brings the client back to a logged-in state when the backend or the player
// demands it: maintenance, a forced or optional upgrade, a reload (with or
// without its notice), and the re-login through the login dialog.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/backend/backend_context.h"
#include "net/rpc/gateway_messages.h"

// What the reloader asks of the shell above it.
class IReloadHost {
 public:
  virtual ~IReloadHost() = default;
  // The stored preference "username".
  virtual std::optional<std::string> StoredUserName() = 0;
  // The offline mock backend's login with that user name.
  virtual void LoginWithMock(const std::string& userName) = 0;
  // The network login sequence's reload of the player.
  virtual void ReloadPlayer() = 0;
  // Ends the battle session (keeping its cache), then clears the battle caches.
  virtual void EndBattleSessionAndClearCaches() = 0;
  // Opens the login dialog ("UI/DevLoginDialog" in developer builds), sets
  // it to reload, binds it, puts it first and starts the asset caching on it.
  virtual void OpenLoginDialogForReload(bool developerBuild) = 0;
  virtual void LogRemote(const std::string& type, const std::string& text) = 0;
};

class GameReloader {
 public:
  static constexpr const char* RELOAD = "RELOAD";

  GameReloader(BackendContext& context, IReloadHost& host) : context_(&context), host_(&host) {}

  void UnderMaintenance();
  void ForceUpgrade(const gateway::proto::VersionInfoTO& version);
  void NewVersionPopup(const gateway::proto::VersionInfoTO& version);
  void ReloadGame(const std::optional<std::string>& message, bool closeAllDialogs, int32_t requestType);
  void TriggerReloadGame(bool closeAllDialogs);
  void Reloading(UserProfile& localPlayer);
  void ReLoginGame();

  bool reloading = false;
  bool displayingUnderMaintenance = false;

 private:
  void ClearLocalPlayer();
  DialogSpec UpgradeDialog(const gateway::proto::VersionInfoTO& version);

  BackendContext* context_;
  IReloadHost* host_;
};

// Records what the reloader asked for; tests and offline play use it.
class RecordingReloadHost final : public IReloadHost {
 public:
  std::optional<std::string> StoredUserName() override { return userName; }
  void LoginWithMock(const std::string& name) override { mockLogins.push_back(name); }
  void ReloadPlayer() override { ++playerReloads; }
  void EndBattleSessionAndClearCaches() override { ++battleSessionsEnded; }
  void OpenLoginDialogForReload(bool developerBuild) override { loginDialogs.push_back(developerBuild); }
  void LogRemote(const std::string& type, const std::string& text) override {
    remoteLogs.push_back(type + " " + text);
  }

  std::optional<std::string> userName;
  std::vector<std::string> mockLogins;
  int32_t playerReloads = 0;
  int32_t battleSessionsEnded = 0;
  std::vector<bool> loginDialogs;
  std::vector<std::string> remoteLogs;
};
