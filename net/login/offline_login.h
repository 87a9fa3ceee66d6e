#pragma once

// Recording stand-ins of the login's screens and sign-ins: what the login
// asked for, in order, with sign-in results set beforehand. Tests and play
// without the phone's services use them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/login/login_context.h"

class OfflineLoginUi final : public ILoginUi {
 public:
  bool HasLoginDialog() override { return loginDialogOpen; }
  void UpdateLoadingLabel(const std::string& key) override { events.push_back("label " + key); }
  void ShowLoginDialog(bool developerBuild) override {
    loginDialogOpen = true;
    events.push_back(developerBuild ? "dev login dialog" : "login dialog");
  }
  void CloseLoginDialog() override {
    loginDialogOpen = false;
    events.push_back("close login dialog");
  }
  void ShowChooseFirstHeroPopup(std::function<void()> onClosed) override {
    events.push_back("first hero popup");
    firstHeroClosed = std::move(onClosed);
  }
  void ShowMainDialog() override { events.push_back("home"); }
  void StartUITutorial(trelk::model::tutorial::TutorialStage stage) override {
    events.push_back("ui tutorial " + std::to_string(static_cast<int32_t>(stage)));
  }
  void StartSinglePlayerBattle(const TutorialBattleStart& battle) override {
    events.push_back("battle " + battle.mapLevelTemplateId.value_or("-") + " " + battle.worldMapNodeId.value_or("-"));
    battles.push_back(battle);
  }
  void LinkWithGooglePlay() override { events.push_back("link google play"); }

  bool loginDialogOpen = true;
  std::vector<std::string> events;
  std::vector<TutorialBattleStart> battles;
  std::function<void()> firstHeroClosed;
};

class OfflineLoginPlatform final : public ILoginPlatform {
 public:
  bool HasGooglePlay() override { return googlePlay; }
  void GooglePlayLogin(std::function<void(bool)> done) override;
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
  bool facebookLoggedIn = false;
  std::string facebookId = "fb-id";
  std::string facebookToken = "fb-token";
  std::string appLink;
  std::map<std::string, std::string> graphReplies;
  int32_t googlePlayLogins = 0;
  int32_t facebookLogins = 0;
  int32_t appLinkQueries = 0;
  std::vector<std::string> graphPaths;
};
