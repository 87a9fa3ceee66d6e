#pragma once

// The base of the login sequences: the network one logs in to the backend,
// the developer tools' mock one plays against the offline backend; the shell
// picks one and calls it from its login dialogs and the reloader.

#include <optional>
#include <string>

class LoginContext;

class LoginSequence {
 public:
  virtual ~LoginSequence() = default;

  // Takes the collaborators from the context; called before every Login and
  // ReloadPlayer.
  virtual void InitDependencies(LoginContext& context) = 0;
  // The user-name login of developer builds.
  virtual void Login(const std::optional<std::string>& username) = 0;
  // Syncs again with the ticket still held, without a new login request.
  virtual void ReloadPlayer(const std::optional<std::string>& username) = 0;
  virtual void CloseLoginDialog() = 0;

  // Called at the end of every successful login; nothing to do here.
  void SetStatusBar() {}

 protected:
  LoginSequence() = default;
  LoginSequence(const LoginSequence&) = delete;
  LoginSequence& operator=(const LoginSequence&) = delete;
};
