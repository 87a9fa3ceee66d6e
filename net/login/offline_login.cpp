/*
 * Calls are counted or their paths recorded, then answered from preset fields through the callback
 * before the method returns, so no reply arrives late.
 */
#include "net/login/offline_login.h"

#include <utility>

void OfflineLoginPlatform::GooglePlayLogin(std::function<void(bool)> done) {
  ++googlePlayLogins;
  googlePlaySignedIn = googlePlaySucceeds;
  if (done) done(googlePlaySucceeds);
}

void OfflineLoginPlatform::FacebookLogin(std::function<void()> done) {
  ++facebookLogins;
  // Set before the callback, which carries no result: the caller has to read the flag.
  facebookLoggedIn = facebookSucceeds;
  if (done) done();
}

void OfflineLoginPlatform::GetAppLink(std::function<void(const std::string&)> done) {
  ++appLinkQueries;
  if (done) done(appLink);
}

void OfflineLoginPlatform::GraphGet(const std::string& path, std::function<void(const std::string&)> done) {
  graphPaths.push_back(path);
  const auto found = graphReplies.find(path);
  if (done) done(found != graphReplies.end() ? found->second : std::string("{}"));
}
