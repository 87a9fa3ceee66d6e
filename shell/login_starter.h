#pragma once

// The logins the login dialogs start, as a small interface: the Game binds
// its own on the global context (over the network and mock login
// sequences), and tests bind a recording one to see which login started
// with which choices.

#include <cstdint>
#include <optional>
#include <string>

enum class LoginBackend : int32_t { Network = 0, Mock = 1 };

class ILoginStarter {
 public:
  virtual ~ILoginStarter() = default;
  // The network login over the stored identities; the platform sign-ins it
  // may try when no guest id is stored.
  virtual void LoginWithFlags(bool tryGameCenter, bool tryGooglePlay, bool tryFacebook) = 0;
  // The developer user-name login.
  virtual void LoginWithName(LoginBackend backend, const std::string& userName) = 0;
  // Syncs the player again over a new connection.
  virtual void ReloadPlayer(LoginBackend backend, const std::optional<std::string>& userName) = 0;
};
