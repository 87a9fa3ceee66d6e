#pragma once

// What the login needs of the shell around it: the backend session's
// context, the screens, the social and game-services sign-ins, the stored
// identities, a task host for its steps, the "GameNet" object, developer
// flags and the after-login services. The shell's global context provides
// it; the offline one in testing/ records.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/world_map.h"
#include "gameconfig/tutorial_stage.h"
#include "net/backend/backend_context.h"
#include "net/backend/backend_rpc_service.h"
#include "platform/engine/task.h"
#include "player/player_parts.h"

class SecureStorage;

// The single-player battle the battle tutorial starts in.
struct TutorialBattleStart {
  std::optional<std::string> mapLevelTemplateId;
  std::optional<std::string> worldMapNodeId;
  std::vector<trelk::game::model::BattleParticipantTO> participants;
  trelk::gameconfig::BattleModeType battleMode = trelk::gameconfig::BattleModeType::PvELevel;
};

// The screens the login opens; the dialogs and popups of the backend
// session itself go through IBackendUi.
class ILoginUi {
 public:
  virtual ~ILoginUi() = default;
  // Whether the root UI holds the login dialog ("LoginDialog").
  virtual bool HasLoginDialog() = 0;
  // The dialog's loading label, as a translation key.
  virtual void UpdateLoadingLabel(const std::string& key) = 0;
  // "UI/DevLoginDialog" in developer builds, else "UI/LoginDialog".
  virtual void ShowLoginDialog(bool developerBuild) = 0;
  virtual void CloseLoginDialog() = 0;
  // A login that could not connect was given up: the open login dialog
  // takes input again, its user-name field ready for another name.
  virtual void ReturnToLoginDialog() = 0;
  // "UI/Tutorial/ChooseFirstHeroPopup" in the tutorial frame; `onClosed`
  // runs once the choice is confirmed.
  virtual void ShowChooseFirstHeroPopup(std::function<void()> onClosed) = 0;
  // The home screen, with its tutorial-and-bundle check.
  virtual void ShowMainDialog() = 0;
  // "UI/Tutorial/UITutorial" over the home screen, from the stage.
  virtual void StartUITutorial(trelk::model::tutorial::TutorialStage stage) = 0;
  virtual void StartSinglePlayerBattle(const TutorialBattleStart& battle) = 0;
  // The shell's account-linking task with Google Play.
  virtual void LinkWithGooglePlay() = 0;
};

// The social network and the platform's game services, as far as the login
// uses them.
class ILoginPlatform {
 public:
  virtual ~ILoginPlatform() = default;
  virtual bool HasGooglePlay() = 0;
  virtual void GooglePlayLogin(std::function<void(bool success)> done) = 0;
  // The signed-in local user's id; empty when nobody is signed in.
  virtual std::string GooglePlayUserId() = 0;
  virtual bool HasFacebook() = 0;
  virtual bool IsFacebookLoggedIn() = 0;
  // `done` runs whatever the outcome.
  virtual void FacebookLogin(std::function<void()> done) = 0;
  // The current access token's user id and token string.
  virtual std::string FacebookUserId() = 0;
  virtual std::string FacebookAccessToken() = 0;
  // The link that opened the app; empty when there is none.
  virtual void GetAppLink(std::function<void(const std::string& url)> done) = 0;
  // A GET graph query; `done` receives the reply's JSON text.
  virtual void GraphGet(const std::string& path, std::function<void(const std::string& json)> done) = 0;
};

class LoginContext {
 public:
  virtual ~LoginContext() = default;
  virtual BackendContext& GetBackendContext() = 0;
  virtual ILoginUi& GetLoginUi() = 0;
  virtual ILoginPlatform& GetLoginPlatform() = 0;
  virtual SecureStorage& GetSecureStorage() = 0;
  // Where the login's steps run; lives for the whole run.
  virtual platform::engine::TaskHost& GetLoginTasks() = 0;
  // The bound backend service, or null.
  virtual BackendRpcService* GetBackendRpcService() = 0;
  // Creates the scene object "GameNet" with a new backend service and binds it.
  virtual BackendRpcService& StartGameNet() = 0;
  // Where the backend's news of a newer configuration and localisation go.
  virtual BackendRpcService::ConfigCallback ConfigUpdater() = 0;
  virtual BackendRpcService::LocalisationCallback LocalisationUpdater() = 0;
  // The developer flags the login reads; "LinkAccountOnLogin" counts as set
  // when it was never stored.
  virtual bool SkipTutorialFlag() = 0;
  virtual bool LinkAccountOnLoginFlag() = 0;
  // The battle server of the build's battle network settings; none keeps a part.
  virtual void SetBattleServer(const std::optional<std::string>& host, std::optional<int32_t> port) = 0;
  // Analytics, attribution and ads with the player id, once per run.
  virtual void InitComponentsAfterLogin() = 0;
  // A remote log line (posted in production builds only).
  virtual void LogOnLoggly(const std::string& type, const std::string& text) = 0;
};
