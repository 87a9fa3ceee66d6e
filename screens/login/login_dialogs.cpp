/*
 * Runs the two login screens, the player's and the developer's, and builds the one that is asked
 * for. Both take their services in InitDependencies, wait for UpdateLoadingProgress to reach 1,
 * and then hand the chosen account or name to the context's ILoginStarter; the player's dialog can
 * also log in without a press when it finds a stored account. A content download is framed by
 * StartLoadingContent, which keeps a callback, and FinishedContentLoading, which runs it after a
 * short message. Once loaded, a pause event resets either dialog through InitDependencies, so the
 * set-up code has to bear being run again.
 */
#include "screens/login/login_dialogs.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "foundation/common/logger.h"
#include "net/login/secure_storage.h"
#include "shell/global_context.h"
#include "shell/services/build_config.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/audio_clips.h"
#include "ui/media/music_player.h"

using platform::engine::NextFrame;
using platform::engine::Task;
using platform::engine::WaitSeconds;

namespace {

// Widgets come from the template and may be unset, so this helper and the next one take null and
// do nothing.
void SetShown(platform::engine::GameObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void SetInteractable(platform::ui::Selectable* s, bool on) {
  if (s != nullptr) s->SetInteractable(on);
}

// Shared by both dialogs. Music is optional: with no clip name, clip pool, root UI, player or clip
// the login goes on in silence.
void PlayLoginMusic(GlobalContext& context, const std::string& clipName) {
  if (clipName.empty() || context.audioClipPool == nullptr) return;
  RootUI* root = context.GetRootUI();
  MusicPlayer* music = root != nullptr ? root->musicPlayer() : nullptr;
  if (music == nullptr) return;
  if (AudioClipRef clip = context.audioClipPool->GetAudioClip(clipName, true)) music->PlayAudio(clip, true);
}

}  // namespace

// ---- LoginDialog ------------------------------------------------------------

void LoginDialog::Awake() {
  // Puts the dialog in its waiting state: buttons hidden, the bar shown at 0 with no task moving
  // it, and the animator held at speed 0 until ShowLoginButtons sets it to 1. Without a context
  // the labels are blanked too, since there is nothing to translate them with yet.
  LoginDialogBase::Awake();
  if (globalContext == nullptr) {
    if (btnGuestLoginLabel != nullptr) btnGuestLoginLabel->SetText("");
    if (btnFacebookLoginLabel != nullptr) btnFacebookLoginLabel->SetText("");
  }
  SetInteractable(btnGuestLogin, globalContext != nullptr);
  SetButtonsShown(false);
  InitLoadingTask(false);
  if (animator != nullptr) animator->SetSpeed(0);
}

// Chooses one of three starts. A reload goes to the starter at once; a stored account of any of
// the four kinds only sets loginStraightAway, and the login itself waits for ShowLoginButtons;
// with neither, the buttons are enabled and bound for a press. ResetDialog calls this again, so
// the stored accounts are looked up afresh each time.
void LoginDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  if (localisationRepository != nullptr) {
    if (btnGuestLoginLabel != nullptr)
      btnGuestLoginLabel->SetText(localisationRepository->GetTranslation("login_guest"));
    if (btnFacebookLoginLabel != nullptr)
      btnFacebookLoginLabel->SetText(localisationRepository->GetTranslation("login_facebook"));
  }
  if (reload) {
    Reload();
  } else if (GuestAccountExists() || FacebookAccountExists() || GooglePlayAccountExists() ||
             GameCenterAccountExists()) {
    // The buttons are not bound on this path. Should the login fail, ReturnFromFailedLogin binds
    // them before it shows them.
    loginStraightAway = true;
  } else {
    loginStraightAway = false;
    SetInteractable(btnGuestLogin, true);
    BindButton(btnGuestLogin, guestListener_, &LoginDialog::GuestLogin);
    SetInteractable(btnFacebookLogin, true);
    BindButton(btnFacebookLogin, facebookListener_, &LoginDialog::FacebookLogin);
  }
  PlayMusic();
}

// The listener argument is the caller's field holding the id of the current listener, with 0 for
// none. It is a reference so that the new id is there for the next call to remove.
void LoginDialog::BindButton(platform::ui::Button* button, int& listener, void (LoginDialog::*handler)()) {
  if (button == nullptr) return;
  // Bound again by every reset: one press must start one login.
  if (listener != 0) button->onClick.RemoveListener(listener);
  // The handler is called on the raw this, so the weak reference must be tested first: the button
  // may fire after the dialog is gone.
  platform::engine::WeakRef<platform::engine::Component> self(this);
  listener = button->onClick.AddListener([self, this, handler] {
    if (self.Get() != nullptr) (this->*handler)();
  });
}

void LoginDialog::PlayMusic() {
  if (globalContext != nullptr) PlayLoginMusic(*globalContext, audioClip);
}

ILoginStarter* LoginDialog::Starter() const {
  ILoginStarter* starter = globalContext != nullptr ? globalContext->GetLoginStarter() : nullptr;
  if (starter == nullptr) common::MWLogger::Error(0, "LoginDialog: no login is bound to start");
  return starter;
}

// Tells whether the store holds a non-empty value under the key. With no context or no store the
// answer is false, which leads to the buttons just as a failed read does.
bool LoginDialog::Stored(const char* key) const {
  if (globalContext == nullptr || globalContext->secureStorage == nullptr) return false;
  // An unreadable store offers the buttons rather than logging in: the
  // login reads the store again itself and gives up before it could make a
  // new account.
  try {
    return !globalContext->secureStorage->GetValue(key).empty();
  } catch (const std::exception& e) {
    common::MWLogger::Warn("LoginDialog: the stored identities cannot be read: ", e.what());
    return false;
  }
}

bool LoginDialog::GuestAccountExists() const { return Stored(SecureStorage::GuestKeychainId); }
bool LoginDialog::FacebookAccountExists() const { return Stored(SecureStorage::FacebookKeychainId); }
bool LoginDialog::GooglePlayAccountExists() const { return Stored(SecureStorage::GooglePlayKeychainId); }
bool LoginDialog::GameCenterAccountExists() const { return Stored(SecureStorage::GameCenterKeychainId); }

void LoginDialog::SetButtonsShown(bool shown) { SetShown(buttonsParent, shown); }

// Asks for a reload over the network without naming a player, unlike the developer dialog, which
// passes a user name.
void LoginDialog::Reload() {
  SetButtonsShown(false);
  if (ILoginStarter* starter = Starter()) starter->ReloadPlayer(LoginBackend::Network, std::nullopt);
}

void LoginDialog::Login() {
  SetButtonsShown(false);
  // Only the Google Play and Facebook flags follow the store here, and both are read again at this
  // moment, not taken from the check in InitDependencies.
  if (ILoginStarter* starter = Starter())
    starter->LoginWithFlags(false, GooglePlayAccountExists(), FacebookAccountExists());
}

void LoginDialog::GuestLogin() {
  SetButtonsShown(false);
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(false, true, false);
}

void LoginDialog::FacebookLogin() {
  SetButtonsShown(false);
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(false, false, true);
}

void LoginDialog::GooglePlayLogin() {
  SetButtonsShown(false);
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(false, true, false);
}

// The starter's flags stand in the order Game Center, Google Play, Facebook, so this is the one
// handler here that sets the first.
void LoginDialog::GameCenterLogin() {
  SetButtonsShown(false);
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(true, false, false);
}

void LoginDialog::SetBar(float value) {
  if (loadingBar != nullptr) loadingBar->SetValue(value);
}

// With start false this only shows the bar at zero; with true it also starts the task that fills
// it by time.
void LoginDialog::InitLoadingTask(bool start) {
  SetBar(0);
  SetShown(loadingBarParent, true);
  if (start) StartTask(LoadingTask());
}

// Fills the bar by elapsed time, not by real download progress. With loadingTimeSecs at 2 and
// frames of 0.5 seconds each step adds 0.25, so the bar is full after four frames. It sets the bar
// directly and not through UpdateLoadingProgress, so a full bar here neither shows the buttons nor
// starts a login.
Task<> LoginDialog::LoadingTask() {
  float sum = 0;
  while (sum < 1) {
    // Waiting comes before reading the time, so each pass uses the time of a new frame, and the
    // loop cannot spin within one.
    co_await NextFrame();
    const double frame = GetEngine().GetTime().FrameTime();
    // A duration of zero or less (or not a number) fills the bar at once.
    if (!(loadingTimeSecs > 0)) {
      sum = 1;
    } else {
      sum += static_cast<float>(frame / loadingTimeSecs);
    }
    SetBar(sum);
  }
  co_await WaitSeconds(1);
}

// Values below 1 only move the bar. At 1 or more the dialog goes on to the buttons or the stored
// login, except on a reload, which InitDependencies has already sent to the starter.
void LoginDialog::UpdateLoadingProgress(float value) {
  SetBar(value);
  if (value >= 1 && !reload) {
    ShowLoginButtons();
    // From here on OnApplicationPause may reset the dialog; before this, a pause leaves the
    // loading alone.
    loaded = true;
  }
}

// Ends the loading state: the bar goes, the animator runs, and loginStraightAway decides between
// logging in with the buttons still hidden and offering them.
void LoginDialog::ShowLoginButtons() {
  SetShown(loadingBarParent, false);
  if (animator != nullptr) animator->SetSpeed(1);
  if (loginStraightAway) {
    Login();
  } else {
    SetButtonsShown(true);
  }
}

void LoginDialog::EnableLoginButtons() { SetButtonsShown(true); }

// Takes a translation key, not a text. Without a repository the label keeps what it shows.
void LoginDialog::UpdateLoadingLabel(const std::string& key) {
  if (loadingBarLabel == nullptr || localisationRepository == nullptr) return;
  loadingBarLabel->SetText(localisationRepository->GetTranslation(key));
  loadingBarLabel->Object().SetActive(true);
}

void LoginDialog::StartLoadingContent(std::function<void()> onFinished) {
  onContentFinished = std::move(onFinished);
  // Cleared for each download, or the callback of a second one would be taken as already run.
  contentFinishedRun_ = false;
  UpdateLoadingLabel("DownloadConfig_Message");
  InitLoadingTask(true);
}

void LoginDialog::RunContentFinished() {
  // Makes the callback run at most once per StartLoadingContent, though both FinishContentTask and
  // ReportContentFailure come through here.
  if (contentFinishedRun_) return;
  // Set before the call, not after. If the callback throws inside FinishContentTask, the guard
  // catches it and ReportContentFailure comes back here; it then finds the flag set and goes on to
  // log the error instead of running the callback again.
  contentFinishedRun_ = true;
  if (onContentFinished) onContentFinished();
}

void LoginDialog::ReportContentFailure(const std::string& what) {
  // The reload must come whatever went wrong here, or the login waits for
  // ever on a configuration that is in place already.
  RunContentFinished();
  const std::string text = what + ": LoginDialog.FinishContentTask";
  common::MWLogger::Error(0, "LoginDialog: ", text);
  if (globalContext != nullptr) globalContext->LogOnLoggly(LOGIN_CHANNEL, text);
}

void LoginDialog::FinishedContentLoading() {
  // Stops the timed LoadingTask first, or it would go on writing its own lower values over the
  // full bar that FinishContentTask sets. It must also come before StartTask, or it would stop the
  // new task as well.
  StopAllTasks();
  // Starting can fail in two ways, by an exception or by a handle that is not running, and both
  // end in ReportContentFailure. The second test also looks at contentFinishedRun_, so a task that
  // has already run the callback is not reported as refused.
  platform::engine::TaskHandle handle;
  try {
    handle = StartTask(GuardedFinishContentTask());
  } catch (const std::exception& e) {
    ReportContentFailure(e.what());
    return;
  }
  // Refused: the dialog is not active.
  if (!handle.IsRunning() && !contentFinishedRun_) ReportContentFailure("the finishing task could not run");
}

// Wraps FinishContentTask so that an exception thrown after one of its waits, when
// FinishedContentLoading has long returned, is still caught and reported.
Task<> LoginDialog::GuardedFinishContentTask() {
  std::string failure;
  try {
    co_await FinishContentTask();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) ReportContentFailure(failure);
}

void LoginDialog::OnContentFinished() {
  if (onContentFinished) onContentFinished();
}

// Shows the two messages for half a second each, so the callback runs about one second after the
// download ends.
Task<> LoginDialog::FinishContentTask() {
  SetBar(1);
  UpdateLoadingLabel("DownloadingNewConfig_Finished");
  co_await WaitSeconds(0.5);
  UpdateLoadingLabel("StartInit");
  co_await WaitSeconds(0.5);
  RunContentFinished();
}

// The flag is ignored: both going to the background and coming back reset a loaded dialog.
void LoginDialog::OnApplicationPause(bool /*paused*/) {
  if (loaded) ResetDialog();
}

// Prepares the buttons in full, since after a stored login they were never bound. Where they were,
// BindButton removes the old listener first.
void LoginDialog::ReturnFromFailedLogin() {
  SetInteractable(btnGuestLogin, true);
  BindButton(btnGuestLogin, guestListener_, &LoginDialog::GuestLogin);
  SetInteractable(btnFacebookLogin, true);
  BindButton(btnFacebookLogin, facebookListener_, &LoginDialog::FacebookLogin);
  SetShown(loadingBarParent, false);
  SetButtonsShown(true);
}

void LoginDialog::ResetDialog() {
  if (globalContext == nullptr) return;
  InitDependencies(*globalContext);
  // Loading is already over, so no further progress call can be counted on to bring up the
  // buttons; this goes there directly.
  ShowLoginButtons();
}

// ---- DevLoginDialog -----------------------------------------------------------

void DevLoginDialog::Awake() {
  LoginDialogBase::Awake();
  // Until a context is there the controls stay locked, as a press would find no starter.
  const bool ready = globalContext != nullptr;
  SetInteractable(btnUsernameLogin, ready);
  SetInteractable(btnFacebookLogin, ready);
  SetInteractable(usernameTxt, ready);
  SetInteractable(hostTxt, ready);
  SetInteractable(btnGoogleLogin, ready);
  if (btnGoogleLogin != nullptr) btnGoogleLogin->Object().SetActive(true);
}

// Gives an empty text without a repository, so labels go blank and do not show raw keys.
std::string DevLoginDialog::Translate(const char* key) const {
  return localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : std::string();
}

ILoginStarter* DevLoginDialog::Starter() const {
  ILoginStarter* starter = globalContext != nullptr ? globalContext->GetLoginStarter() : nullptr;
  if (starter == nullptr) common::MWLogger::Error(0, "DevLoginDialog: no login is bound to start");
  return starter;
}

void DevLoginDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  // Points at the context's own build config, not a copy, so the hosts that SetHosts writes are
  // seen by whoever reads the context.
  buildConfig = &context.buildConfig;
  localisationRepository = context.localisationRepository.get();
  if (hostTxt != nullptr) hostTxt->Object().SetActive(buildConfig->devMode);
  if (btnLoginLabel != nullptr) btnLoginLabel->SetText(Translate("login"));
  if (enterUsernameLabel != nullptr) enterUsernameLabel->SetText(Translate("enter_username"));
  if (enterHostLabel != nullptr) enterHostLabel->SetText(Translate("enter_host"));
  if (titleLabel != nullptr) titleLabel->SetText(Translate("Title_DevLoginDialog"));
  if (loadingBarLabel != nullptr) loadingBarLabel->SetText("");
  // Must follow the assignments above: Init reads the preferences through globalContext and the
  // environment name through buildConfig.
  Init();
  PlayLoginMusic(context, audioClip);
}

void DevLoginDialog::Bind(platform::ui::Button* button, int& listener, void (DevLoginDialog::*handler)()) {
  if (button == nullptr) return;
  // Init runs again on every reset: one press must start one login.
  if (listener != 0) button->onClick.RemoveListener(listener);
  platform::engine::WeakRef<platform::engine::Component> self(this);
  listener = button->onClick.AddListener([self, this, handler] {
    if (self.Get() != nullptr) (this->*handler)();
  });
}

// Binds the controls and fills in the fields, but leaves them locked. UpdateLoadingProgress
// unlocks them at 1, and ResetDialog does so itself.
void DevLoginDialog::Init() {
  SetControlsInteractable(false);
  Bind(btnUsernameLogin, userNameListener_, &DevLoginDialog::OnUsernameLoginClicked);
  Bind(btnFacebookLogin, facebookListener_, &DevLoginDialog::OnFacebookLoginClicked);
  Bind(btnGoogleLogin, googleListener_, &DevLoginDialog::OnGoogleLoginClicked);
  Bind(btnGameCenterLogin, gameCenterListener_, &DevLoginDialog::OnGameCenterLogin);
  Bind(btnSimulator, simulatorListener_, &DevLoginDialog::OnSimulatorClicked);
  if (usernameTxt != nullptr) {
    if (submitListener_ != 0) usernameTxt->onSubmit.RemoveListener(submitListener_);
    platform::engine::WeakRef<platform::engine::Component> self(this);
    submitListener_ = usernameTxt->onSubmit.AddListener([self, this](const std::string&) {
      if (self.Get() != nullptr) OnUsernameSubmitted();
    });
  }
  // The simulator button shows only outside production and when a Game component offers
  // openSimulationScreen. It is not among the controls that are locked during loading.
  if (btnSimulator != nullptr) {
    const Game* game = GetEngine().FindComponent<Game>();
    btnSimulator->Object().SetActive(globalContext != nullptr && !globalContext->IsProduction() &&
                                     game != nullptr && game->openSimulationScreen);
  }
  if (globalContext == nullptr) return;
  platform::storage::IPreferences& prefs = globalContext->Preferences();
  const std::string userName = prefs.GetString(kUserNameKey);
  // An empty stored name leaves the field's text as it is, while the host below is always
  // overwritten, even with an empty text.
  if (usernameTxt != nullptr && !userName.empty()) usernameTxt->SetText(userName);
  if (hostTxt != nullptr) hostTxt->SetText(prefs.GetString(kHostKey));
  if (versionLbl != nullptr && buildConfig != nullptr) {
    if (std::optional<std::string> version = globalContext->Resources().LoadText(kVersionResource)) {
      // Without an environment name the text ends in "@".
      versionLbl->SetText("Build: " + *version + "@" + buildConfig->envName.value_or(""));
    }
  }
}

void DevLoginDialog::SetControlsInteractable(bool on) {
  SetInteractable(usernameTxt, on);
  SetInteractable(hostTxt, on);
  SetInteractable(btnUsernameLogin, on);
  SetInteractable(btnFacebookLogin, on);
  SetInteractable(btnGoogleLogin, on);
  SetInteractable(btnGameCenterLogin, on);
}

// Locks the login buttons but not the two text fields. The login handlers call it first, so a
// second press cannot start another login while one is under way.
void DevLoginDialog::DisableButtons() {
  SetInteractable(btnUsernameLogin, false);
  SetInteractable(btnFacebookLogin, false);
  SetInteractable(btnGoogleLogin, false);
  SetInteractable(btnGameCenterLogin, false);
}

void DevLoginDialog::EnableButtons() {
  SetInteractable(btnUsernameLogin, true);
  SetInteractable(btnFacebookLogin, true);
  SetInteractable(btnGoogleLogin, true);
  SetInteractable(btnGameCenterLogin, true);
}

void DevLoginDialog::StartLoadingContent(std::function<void()> onFinished) {
  onContentFinished = std::move(onFinished);
  UpdateLoadingLabel("DownloadConfig_Message");
}

void DevLoginDialog::FinishedContentLoading() { StartTask(FinishContentTask()); }

Task<> DevLoginDialog::FinishContentTask() {
  UpdateLoadingLabel("DownloadingNewConfig_Finished");
  co_await WaitSeconds(1);
  // The callback comes before the last message, so "StartInit" appears only once it has returned.
  if (onContentFinished) onContentFinished();
  UpdateLoadingLabel("StartInit");
}

void DevLoginDialog::UpdateLoadingLabel(const std::string& key) {
  if (loadingBarLabel != nullptr && localisationRepository != nullptr)
    loadingBarLabel->SetText(localisationRepository->GetTranslation(key));
}

// Keeps fractions instead of rounding: 0.125 reads "12.5%". The decimal mark is a point in any
// locale, and the shortest form of a float fits easily in the buffer.
std::string DevLoginDialog::PercentText(float value) {
  const float percent = value * 100;
  char buffer[64];
  // The shortest text that reads back as the same number: 10, 12.5.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, percent);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
  return text + "%";
}

// The percentage goes into the same label as the download messages, so whichever is written last
// is the one shown.
void DevLoginDialog::UpdateLoadingProgress(float value) {
  if (loadingBarLabel != nullptr) loadingBarLabel->SetText(PercentText(value));
  if (value >= 1) {
    SetControlsInteractable(true);
    loaded = true;
  }
}

void DevLoginDialog::OnUsernameLoginClicked() {
  // Checked before anything is locked, so an empty name leaves the buttons usable.
  if (usernameTxt == nullptr || usernameTxt->Text().empty()) return;
  DisableButtons();
  // Comes before the starter is called, so that the login finds the chosen host in the config. The
  // other login handlers keep the same order.
  SetHosts();
  const std::string userName = usernameTxt->Text();
  if (globalContext != nullptr) {
    platform::storage::IPreferences& prefs = globalContext->Preferences();
    prefs.SetString(kUserNameKey, userName);
    // Saves the host as typed, not the one SetHosts looked up, so a shortcut comes back as a
    // shortcut and is looked up again next time.
    prefs.SetString(kHostKey, hostTxt != nullptr ? hostTxt->Text() : std::string());
    prefs.Save();
  }
  // The name kMockUserName selects the mock backend; other names go over the network.
  const LoginBackend backend = userName == kMockUserName ? LoginBackend::Mock : LoginBackend::Network;
  if (ILoginStarter* starter = Starter()) starter->LoginWithName(backend, userName);
}

// Submitting from the text field does not pass through the button, so the button's state is tested
// here. Otherwise a submit could start a login during loading or while another is running.
void DevLoginDialog::OnUsernameSubmitted() {
  if (btnUsernameLogin == nullptr || !btnUsernameLogin->IsActiveAndEnabled() || !btnUsernameLogin->IsInteractable())
    return;
  OnUsernameLoginClicked();
}

void DevLoginDialog::OnFacebookLoginClicked() {
  DisableButtons();
  SetHosts();
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(false, false, true);
}

void DevLoginDialog::OnGoogleLoginClicked() {
  DisableButtons();
  SetHosts();
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(false, true, false);
}

void DevLoginDialog::OnGameCenterLogin() {
  DisableButtons();
  SetHosts();
  if (ILoginStarter* starter = Starter()) starter->LoginWithFlags(true, false, false);
}

void DevLoginDialog::OnSimulatorClicked() {
  // Tests again what Init tested when it showed the button, since the Game component or its
  // callback may have changed by the time of the press.
  if (globalContext == nullptr || globalContext->IsProduction()) return;
  Game* game = GetEngine().FindComponent<Game>();
  if (game != nullptr && game->openSimulationScreen) game->openSimulationScreen();
}

// Writes one host into both the game and the battle settings. A field that matches a shortcut is
// replaced by its target, and other text is used as the host itself. With an empty field or no
// shortcut table the settings stay as they are.
void DevLoginDialog::SetHosts() {
  if (buildConfig == nullptr || hostTxt == nullptr) return;
  const std::string& field = hostTxt->Text();
  if (field.empty() || !buildConfig->hostShortCuts) return;
  const auto& shortCuts = *buildConfig->hostShortCuts;
  const auto it = shortCuts.find(field);
  const std::string host = it != shortCuts.end() ? it->second : field;
  // Settings the build left out are made with their defaults, so that the
  // chosen host is used at all.
  if (!buildConfig->gameNetConfig) buildConfig->gameNetConfig.emplace();
  if (!buildConfig->battleNetConfig) buildConfig->battleNetConfig.emplace();
  buildConfig->gameNetConfig->host = host;
  buildConfig->battleNetConfig->host = host;
}

void DevLoginDialog::Reload() { StartTask(Reload_Routine()); }

Task<> DevLoginDialog::Reload_Routine() {
  // The rest runs in a later frame than the call to Reload, so the name is the one in the field by
  // then.
  co_await NextFrame();
  DisableButtons();
  std::string userName = usernameTxt != nullptr ? usernameTxt->Text() : std::string();
  // An empty field becomes the mock name, so the line below picks the mock backend for it.
  if (userName.empty()) userName = kMockUserName;
  const LoginBackend backend = userName == kMockUserName ? LoginBackend::Mock : LoginBackend::Network;
  if (ILoginStarter* starter = Starter()) starter->ReloadPlayer(backend, userName);
}

void DevLoginDialog::ReturnFromFailedLogin() {
  SetControlsInteractable(true);
  if (usernameTxt == nullptr) return;
  // Focuses the field and selects its text, so that typing replaces the rejected name. The field
  // was made interactable just above.
  usernameTxt->ActivateInputField();
  usernameTxt->SelectAll();
}

void DevLoginDialog::OnApplicationPause(bool /*paused*/) {
  if (loaded) ResetDialog();
}

void DevLoginDialog::ResetDialog() {
  if (globalContext == nullptr) return;
  InitDependencies(*globalContext);
  // Has to come after InitDependencies, whose Init locks the controls again; with loading already
  // over, they might otherwise stay locked.
  SetControlsInteractable(true);
}

// ---- making them --------------------------------------------------------------

std::function<ILoginDialog*(platform::engine::Engine&, bool developer)> LoginDialogMaker(
    const platform::engine::TemplateRegistry& templates) {
  // Holds the registry by reference, so the registry must outlive the returned function. The
  // dialog is handed back without a context; calling InitDependencies is left to the caller.
  return [&templates](platform::engine::Engine& engine, bool developer) -> ILoginDialog* {
    const char* path = developer ? DevLoginDialog::kTemplatePath : LoginDialog::kTemplatePath;
    std::shared_ptr<const platform::engine::Template> loaded = templates.Load(path);
    // A template that cannot be loaded gives null without a log entry here.
    if (loaded == nullptr) return nullptr;
    // Built under an inactive holder, so its components wake with the
    // template's values once it lands as a root.
    const PooledTemplate pooled(engine, std::move(loaded));
    platform::engine::GameObject& object = pooled.Instantiate(nullptr);
    if (auto* dialog = object.GetComponent<LoginDialogBase>()) return dialog;
    common::MWLogger::Error(0, "LoginDialogMaker: ", path, " holds no login dialog");
    // Removes the object just built, so a template without a login dialog leaves nothing behind in
    // the scene.
    object.Destroy();
    return nullptr;
  };
}
