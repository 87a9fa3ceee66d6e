/*
 * Plain public fields hold both the prepared answers and the record of what was asked. A login
 * copies its "succeeds" field into the signed-in state, and the ids and the token are handed out
 * only while that state is true.
 */
#pragma once

// The sign-ins of a machine without the phone's services: what the login
// asked for, with sign-in results set beforehand. Tests and play without
// those services use it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/login/login_context.h"

class OfflineLoginPlatform final : public ILoginPlatform {
 public:
  bool HasGooglePlay() override { return googlePlay; }
  void GooglePlayLogin(std::function<void(bool)> done) override;
  // A login with googlePlaySucceeds false also resets the state, so the id is withheld again.
  std::string GooglePlayUserId() override { return googlePlaySignedIn ? googlePlayId : std::string(); }
  bool HasFacebook() override { return facebook; }
  bool IsFacebookLoggedIn() override { return facebookLoggedIn; }
  void FacebookLogin(std::function<void()> done) override;
  std::string FacebookUserId() override { return facebookLoggedIn ? facebookId : std::string(); }
  std::string FacebookAccessToken() override { return facebookLoggedIn ? facebookToken : std::string(); }
  void GetAppLink(std::function<void(const std::string&)> done) override;
  void GraphGet(const std::string& path, std::function<void(const std::string&)> done) override;

  bool googlePlay = true;
  bool googlePlaySucceeds = true;
  bool googlePlaySignedIn = false;
  std::string googlePlayId = "gp-id";
  bool facebook = true;
  bool facebookSucceeds = true;
  // May start as true for a session that already exists; FacebookLogin overwrites it.
  bool facebookLoggedIn = false;
  std::string facebookId = "fb-id";
  std::string facebookToken = "fb-token";
  std::string appLink;
  // Keyed by the exact path given to GraphGet; a path without an entry is answered with "{}".
  std::map<std::string, std::string> graphReplies;
  int32_t googlePlayLogins = 0;
  int32_t facebookLogins = 0;
  int32_t appLinkQueries = 0;
  std::vector<std::string> graphPaths;
};
