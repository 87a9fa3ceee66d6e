#pragma once

// The login over the backend: connect "GameNet", log in to the identity
// service with the stored guest id, a social account or (developer builds
// only) a user name, sync the whole player, rename, and end in the tutorial
// battle, the UI tutorial or the home screen. Every step is a task on the
// main thread that waits for flags its replies set.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/login/login_context.h"
#include "net/login/login_sequence.h"
#include "platform/engine/task.h"
#include "proto/login_messages.h"

namespace trelk::gameconfig {
class GameConfig;
}
namespace trelk::game::model {
class PlayerTO;
}

// The player's record of that hero at level 1 (its first spell unlocked and
// selected); an id the configuration lacks is skipped with a warning.
void UnlockNewHero(const trelk::gameconfig::GameConfig* config, trelk::game::model::PlayerTO& player,
                   const std::string& heroTemplateId);

// The first-hero choice as the popup sends it: the chosen hero and every
// initial hero unlocked at level 1 (an id the configuration lacks is skipped
// with a warning), the current deck made of them, chosen first, and the
// choice queued as an audit.
void SendChosenHeroAuditChange(
    ClientContext& client, const std::string& chosen, const std::vector<std::string>& initHeroes,
    const std::function<void(std::shared_ptr<net::rpc::IAuditChange>)>& queue);

class NetLoginSequence final : public LoginSequence {
 public:
  static constexpr const char* NETLOGIN = "NETLOGIN";
  // The message of a developer user-name login that found no server.
  static constexpr const char* kUnknownOfflineUserNameKey = "Error_UnknownOfflineUserName";

  // The one instance of the run, kept across reloads.
  static NetLoginSequence& GetInstance();

  NetLoginSequence() = default;
  ~NetLoginSequence() override;

  void InitDependencies(LoginContext& context) override { context_ = &context; }
  // `tryGameCenter` has no effect: the login never signs in to Game Center.
  void Login(bool tryGameCenter, bool tryGooglePlay, bool tryFacebook);
  // Refused outside developer builds.
  void Login(const std::optional<std::string>& username) override;
  void LoginGuest();
  void ReloadPlayer(const std::optional<std::string>& username) override;
  void CloseLoginDialog() override;

  // Whether a login or reload task still runs.
  bool IsRunning() const;
  // Whether this build may log in by user name without a secret.
  bool AllowsUsernameLogin() const;

  bool isLogining = false;
  bool faceBookLogin = false;
  // Run once when the home screen shows at the end of the login.
  std::function<void()> afterLoggedIn;

  // The invite id of an opening link's "request_ids" (its last entry), when
  // it is a plain non-empty run of decimal digits.
  static std::optional<std::string> InviteRequestId(const std::string& url);

 private:
  platform::engine::Task<> LoginTask(bool tryGooglePlay, bool tryFacebook);
  platform::engine::Task<> UsernameLoginTask(std::string username);
  platform::engine::Task<> GuestLoginTask();
  platform::engine::Task<> ReloadPlayerTask(std::optional<std::string> username);
  enum class ConnectFor { Login, UserNameLogin, Reload };
  // False when the player gave the connection up: the login dialog is back.
  platform::engine::Task<bool> PrepareNetworkingTask(ConnectFor purpose);
  // True for another try.
  platform::engine::Task<bool> AskToConnectAgain(ConnectFor purpose);
  // False when the stored identities could not be read: the login was given up.
  platform::engine::Task<bool> SendLoginCommand(bool tryGooglePlay, bool tryFacebook);
  platform::engine::Task<> SendUsernameLoginCommand(std::string username);
  platform::engine::Task<bool> SendGuestLoginCommand();
  platform::engine::Task<std::optional<std::string>> ReadStoredGuestId();
  void ShowLoginDialogAgain();
  platform::engine::Task<> ExecuteLogin(trelk::game::proto::ReqLogin request, bool storeGuestId);
  platform::engine::Task<> SyncPlayerAndShowUITask(std::optional<std::string> username);
  platform::engine::Task<> SyncPlayer();
  platform::engine::Task<> ChangePlayerName(std::string username);
  void OnSynced(const trelk::game::proto::RespSync& reply);
  void OnSyncFailed();
  void ChooseFirstHero();
  void GrantFirstHero(const std::string& chosen, const std::vector<std::string>& initHeroes);
  void StartTutorialOrShowMainDialog();
  void CheckInvite(const std::string& url);
  void Start(platform::engine::Task<> task);

  LoginContext* context_ = nullptr;
  BackendRpcService* backendRpc_ = nullptr;
  std::vector<platform::engine::TaskHandle> tasks_;
};
