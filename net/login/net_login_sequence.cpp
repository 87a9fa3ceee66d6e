/*
 * Takes a player from the login dialog, or from a reload, to the home screen or the tutorial. Each
 * way in starts one coroutine on the login task host, which connects, sends a login request unless
 * it reloads, syncs the player and then opens the right screen. Replies arrive through callbacks
 * that set shared flags, and the coroutines poll those flags between waits. isLogining keeps a
 * second login out until a screen is reached or the login is given up. Until context_ is set, the
 * login and reload calls do nothing.
 */
#include "net/login/net_login_sequence.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/backend/login_commands.h"
#include "net/login/secure_storage.h"
#include "platform/json/json.h"
#include "player/audits.h"
#include "player/game_logic.h"

using platform::engine::NextFrame;
using platform::engine::Task;
using platform::engine::WaitSeconds;
using trelk::game::proto::ReqLogin;
using trelk::game::proto::RespSync;
using trelk::model::tutorial::TutorialStage;

namespace {

// The graph's reply is outside input.
constexpr size_t kMaxGraphReplyBytes = 64 * 1024;

// What one login request's callback tells the waiting task.
struct LoginSignals {
  // Callbacks hold this through a shared_ptr, so one that runs after its task was stopped still
  // writes to live memory. ExecuteLogin waits on blockingSignal, in an instance of its own;
  // SendLoginCommand uses the other fields to collect the social sign-ins.
  std::atomic<bool> blockingSignal{false};
  bool finished = false;
  bool loggedIntoSocialAccount = false;
  ReqLogin request;
};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // "%2C" gives 2 * 16 + 12 = 44, a comma. An escape that is cut short or has other characters
    // stays as it stands, and so does '+'.
    if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

}  // namespace

NetLoginSequence& NetLoginSequence::GetInstance() {
  static NetLoginSequence instance;
  return instance;
}

NetLoginSequence::~NetLoginSequence() {
  for (const auto& task : tasks_) task.Stop();
}

void NetLoginSequence::Start(Task<> task) {
  std::erase_if(tasks_, [](const platform::engine::TaskHandle& t) { return !t.IsRunning(); });
  tasks_.push_back(context_->GetLoginTasks().StartTask(std::move(task)));
}

bool NetLoginSequence::AllowsUsernameLogin() const {
  if (context_ == nullptr) return false;
  const BackendBuildConfig& build = context_->GetBackendContext().GetBuildConfig();
  // Both conditions are needed: a production build refuses user names even with devMode set.
  // Without a context the answer is no.
  return build.devMode && !build.production;
}

void NetLoginSequence::Login(bool /*tryGameCenter*/, bool tryGooglePlay, bool tryFacebook) {
  // The flag is set before the task starts, so a second call while this login runs is ignored. The
  // steps that end a login clear it: a declined reconnect, ShowLoginDialogAgain and
  // StartTutorialOrShowMainDialog.
  if (isLogining || context_ == nullptr) return;
  isLogining = true;
  Start(LoginTask(tryGooglePlay, tryFacebook));
}

void NetLoginSequence::Login(const std::optional<std::string>& username) {
  if (isLogining || context_ == nullptr) return;
  if (!AllowsUsernameLogin() || !username || username->empty()) {
    // A name without a secret logs into any account: never outside developer builds.
    common::MWLogger::Warn("user-name login refused in this build");
    return;
  }
  isLogining = true;
  Start(UsernameLoginTask(*username));
}

void NetLoginSequence::LoginGuest() {
  if (isLogining || context_ == nullptr) return;
  isLogining = true;
  Start(GuestLoginTask());
}

void NetLoginSequence::ReloadPlayer(const std::optional<std::string>& username) {
  // isLogining is neither tested nor set: a reload may interrupt a login, and the flag stays as it
  // was until the reload reaches a screen.
  if (context_ == nullptr) return;
  // A reload takes over: a login still waiting for a sync the reload
  // superseded would otherwise wait for ever.
  for (const auto& task : tasks_) task.Stop();
  tasks_.clear();
  Start(ReloadPlayerTask(username));
}

bool NetLoginSequence::IsRunning() const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [](const platform::engine::TaskHandle& t) { return t.IsRunning(); });
}

void NetLoginSequence::CloseLoginDialog() {
  if (context_ != nullptr) context_->GetLoginUi().CloseLoginDialog();
}

Task<> NetLoginSequence::LoginTask(bool tryGooglePlay, bool tryFacebook) {
  // A false result from either step means that the step has already cleared isLogining and put the
  // player back at the login dialog, so the task just ends.
  const bool connected = co_await PrepareNetworkingTask(ConnectFor::Login);
  if (!connected) co_return;
  const bool sent = co_await SendLoginCommand(tryGooglePlay, tryFacebook);
  if (!sent) co_return;
  co_await SyncPlayerAndShowUITask(std::nullopt);
  co_await NextFrame();
}

// The name is taken by value because the coroutine is still using it after the caller has
// returned; a reference could dangle at the first wait.
Task<> NetLoginSequence::UsernameLoginTask(std::string username) {
  const bool connected = co_await PrepareNetworkingTask(ConnectFor::UserNameLogin);
  if (!connected) co_return;
  co_await SendUsernameLoginCommand(username);
  co_await SyncPlayerAndShowUITask(username);
  co_await NextFrame();
}

Task<> NetLoginSequence::GuestLoginTask() {
  const bool connected = co_await PrepareNetworkingTask(ConnectFor::Login);
  if (!connected) co_return;
  const bool sent = co_await SendGuestLoginCommand();
  if (!sent) co_return;
  co_await SyncPlayerAndShowUITask(std::nullopt);
  co_await NextFrame();
}

Task<> NetLoginSequence::ReloadPlayerTask(std::optional<std::string> username) {
  // The ticket from the earlier login serves, so no login request is sent. Reload as the purpose
  // also keeps the login's own reconnect prompt from coming up.
  const bool connected = co_await PrepareNetworkingTask(ConnectFor::Reload);
  if (!connected) co_return;
  co_await SyncPlayerAndShowUITask(std::move(username));
  co_await NextFrame();
}

Task<bool> NetLoginSequence::PrepareNetworkingTask(ConnectFor purpose) {
  backendRpc_ = context_->GetBackendRpcService();
  if (backendRpc_ == nullptr) backendRpc_ = &context_->StartGameNet();
  // Raised on a network thread.
  auto connected = std::make_shared<std::atomic<bool>>(false);
  ILoginUi& ui = context_->GetLoginUi();
  for (;;) {
    backendRpc_->StartService([connected] { connected->store(true); }, context_->ConfigUpdater(),
                              context_->LocalisationUpdater());
    bool failed = false;
    while (!connected->load()) {
      // The flag is read again after the wait, since the connection may have come up during it;
      // without that a login could be failed just as it succeeded.
      co_await WaitSeconds(0.2);
      // The backend's reconnect prompt came up before the login got
      // through: a login started from the login dialog shows its own, whose
      // close leads back to the dialog rather than into the same prompt.
      if (!connected->load() && backendRpc_->reconnecting && purpose != ConnectFor::Reload &&
          isLogining && ui.HasLoginDialog()) {
        failed = true;
        break;
      }
    }
    if (!failed) break;
    // Yes goes round the loop and starts the service anew; no ends the login, and clearing
    // isLogining lets the dialog start another one.
    const bool again = co_await AskToConnectAgain(purpose);
    if (!again) {
      isLogining = false;
      ui.ReturnToLoginDialog();
      co_return false;
    }
  }
  if (context_->GetBackendContext().GetUi().HasRootUi() && ui.HasLoginDialog())
    ui.UpdateLoadingLabel("Connecting");
  co_await NextFrame();
  co_return true;
}

Task<bool> NetLoginSequence::AskToConnectAgain(ConnectFor purpose) {
  BackendContext& backend = context_->GetBackendContext();
  // The client goes, so that its own tries open no prompt of the backend's
  // while this one is up; no command waits yet.
  backendRpc_->reconnecting = false;
  backendRpc_->Close();
  // Empty until the player decides: the button stores true, closing the prompt stores false. The
  // dismissal writes only when there is no answer yet, so a close that follows the button press
  // does not overturn it.
  auto answer = std::make_shared<std::optional<bool>>();
  DialogSpec prompt;
  prompt.title = backend.GetText("ErrorTitle_NoInternetConnection");
  // A name other than "mock" went to the network: the offline backend
  // knows no other.
  prompt.message = backend.GetText(purpose == ConnectFor::UserNameLogin ? kUnknownOfflineUserNameKey
                                                                         : "Error_NoInternetConnection");
  prompt.buttons.push_back({backend.GetText("Reconnect"), [answer] { *answer = true; }});
  prompt.dismissal = [answer] {
    if (!answer->has_value()) *answer = false;
  };
  backend.GetUi().ShowConfirmation(std::move(prompt));
  while (!answer->has_value()) co_await WaitSeconds(0.1);
  co_return **answer;
}

// Nothing as the result means the store could not be read; an empty string means it was read and
// holds no guest id. Callers give up on the first and log in without an id on the second.
Task<std::optional<std::string>> NetLoginSequence::ReadStoredGuestId() {
  // A store that cannot be read is no empty one: a login without its guest
  // id would make a new account.
  constexpr int kReads = 3;
  for (int read = 1;; ++read) {
    try {
      co_return context_->GetSecureStorage().GetGuestUserId();
    } catch (const platform::credentials::CredentialStoreError& e) {
      if (read == kReads) {
        common::MWLogger::ErrorCh(NETLOGIN, 0, "cannot read the stored identities, login given up:", e.what());
        co_return std::nullopt;
      }
      common::MWLogger::WarnCh(NETLOGIN, "cannot read the stored identities, trying again:", e.what());
    }
    // The wait stands outside the catch block because C++ allows no co_await in a handler. Three
    // reads, with a second after each of the first two, give up after about two seconds.
    co_await WaitSeconds(1.0);
  }
}

void NetLoginSequence::ShowLoginDialogAgain() {
  // Cleared here, or the dialog shown again could never start a login.
  isLogining = false;
  BackendContext& backend = context_->GetBackendContext();
  backend.GetUi().CloseAll();
  context_->GetLoginUi().ShowLoginDialog(backend.GetBuildConfig().devMode);
}

Task<bool> NetLoginSequence::SendLoginCommand(bool tryGooglePlay, bool tryFacebook) {
  const std::optional<std::string> stored = co_await ReadStoredGuestId();
  if (!stored) {
    ShowLoginDialogAgain();
    co_return false;
  }
  // Read whole by now: the reads below and in the reply handler cannot fail.
  SecureStorage& storage = context_->GetSecureStorage();
  ILoginPlatform& social = context_->GetLoginPlatform();
  auto signals = std::make_shared<LoginSignals>();
  const std::string guestId = *stored;
  const bool hasGuestId = !guestId.empty();

  // A stored guest id already names the account, so the sign-ins are tried only without one.
  // Facebook is asked only if Google Play yielded no id.
  if (tryGooglePlay && !hasGuestId && social.HasGooglePlay()) {
    signals->finished = false;
    social.GooglePlayLogin([signals, &social, &storage](bool success) {
      if (success) {
        const std::string id = social.GooglePlayUserId();
        if (!id.empty()) {
          signals->request.googlePlayId = id;
          if (storage.GetGooglePlayId() != id) storage.SetGooglePlayId(id);
          signals->loggedIntoSocialAccount = true;
        }
      }
      signals->finished = true;
    });
    while (!signals->finished) co_await WaitSeconds(0.2);
  }

  if (!signals->loggedIntoSocialAccount && tryFacebook && !hasGuestId &&
      !social.IsFacebookLoggedIn() && social.HasFacebook()) {
    signals->finished = false;
    social.FacebookLogin([signals] { signals->finished = true; });
    while (!signals->finished) co_await WaitSeconds(0.2);
  }

  // This does not depend on the branches above: an open Facebook session is added to the request
  // even when a guest id is stored, so the request can carry guestUUID, facebookId and
  // facebookToken together.
  if (social.IsFacebookLoggedIn()) {
    const std::string id = social.FacebookUserId();
    signals->request.facebookId = id;
    signals->request.facebookToken = social.FacebookAccessToken();
    faceBookLogin = true;
    if (storage.GetFacebookId() != id) storage.SetFacebookId(id);
  }

  if (hasGuestId) signals->request.guestUUID = guestId;
  co_await ExecuteLogin(std::move(signals->request), true);
  co_return true;
}

Task<> NetLoginSequence::SendUsernameLoginCommand(std::string username) {
  if (!AllowsUsernameLogin()) {
    common::MWLogger::Warn("user-name login refused in this build");
    co_return;
  }
  ReqLogin request;
  request.username = std::move(username);
  // False keeps the guest id of the named account from replacing the one stored on this device.
  co_await ExecuteLogin(std::move(request), false);
}

Task<bool> NetLoginSequence::SendGuestLoginCommand() {
  const std::optional<std::string> stored = co_await ReadStoredGuestId();
  if (!stored) {
    ShowLoginDialogAgain();
    co_return false;
  }
  ReqLogin request;
  const std::string guestId = Trim(*stored);
  if (!guestId.empty()) request.guestUUID = guestId;
  co_await ExecuteLogin(std::move(request), true);
  co_return true;
}

Task<> NetLoginSequence::ExecuteLogin(ReqLogin request, bool storeGuestId) {
  auto signals = std::make_shared<LoginSignals>();
  auto command = std::make_shared<LoginCommand>(std::move(request));
  net::rpc::TrelkTicketService& tickets = context_->GetBackendContext().GetTicketService();
  SecureStorage& storage = context_->GetSecureStorage();
  command->OnLoggedIn = [signals, &tickets, &storage, storeGuestId](
                            const std::optional<std::string>& ticket,
                            const std::optional<std::string>& guestUUID) {
    // The ticket is stored before the signal is raised, because the sync that follows the wait
    // relies on it.
    tickets.ticket = ticket;
    // The store is written only for a new, non-empty id: an empty reply must not wipe the one
    // held, and an unchanged one needs no write.
    if (storeGuestId && guestUUID && !guestUUID->empty() &&
        *guestUUID != storage.GetGuestUserId()) {
      storage.SetGuestUserId(guestUUID);
    }
    signals->blockingSignal.store(true);
  };
  backendRpc_->ExecuteCmd(command, false);
  while (!signals->blockingSignal.load()) co_await WaitSeconds(0.1);
}

Task<> NetLoginSequence::SyncPlayerAndShowUITask(std::optional<std::string> username) {
  co_await SyncPlayer();
  BackendContext& backend = context_->GetBackendContext();
  UserProfile& localPlayer = backend.GetClient().GetLocalPlayer();
  // The sync returns after a failure as well as after a reply, so the player is what tells whether
  // there is one to go on with.
  if (!localPlayer.player) {
    context_->LogOnLoggly(NETLOGIN, "Failed to login");
    common::MWLogger::Error(0, "Failed to login to " + localPlayer.playerId.value_or(""));
    ShowLoginDialogAgain();
    co_return;
  }
  // A user-name login lands on an account whose player name may differ; the rename is sent only
  // then. The null check after it is needed because the task was suspended meanwhile and a later
  // sync can replace the player.
  if (username && localPlayer.player->profile &&
      localPlayer.player->profile->playerName != *username) {
    co_await ChangePlayerName(*username);
  }
  if (!localPlayer.player) co_return;
  if (context_->SkipTutorialFlag()) {
    // Set locally as well as sent: the stage read below and the tutorial choice at the end use the
    // local value without waiting for the server.
    localPlayer.player->additionalInfo.GetOrCreate().lastCompletedTutorialStage =
        TutorialStage::End;
    backendRpc_->ExecuteCmd(std::make_shared<CompleteTutotrialStageCommand>(TutorialStage::End),
                            false);
  }
  context_->InitComponentsAfterLogin();
  const auto& info = localPlayer.player->additionalInfo;
  const TutorialStage stage = info ? info->lastCompletedTutorialStage : TutorialStage::None;
  // The stage was read before ChooseFirstHero, which can raise None to JoystickControl. Only a
  // Facebook login that has completed no stage is checked for an invite; with the skip flag set
  // the stage is End and the check is left out.
  if (faceBookLogin && !localPlayer.HasFinishedTutorial() && stage == TutorialStage::None) {
    context_->GetLoginPlatform().GetAppLink([this](const std::string& url) { CheckInvite(url); });
  }
  ChooseFirstHero();
}

Task<> NetLoginSequence::SyncPlayer() {
  ClientContext& client = context_->GetBackendContext().GetClient();
  // Gives the configuration up to 3 * 0.5 = 1.5 seconds to arrive, then syncs without it; waitTime
  // stays -1 when there is no configuration or no "Sync" entry.
  for (int tries = 0; client.GetGameConfig() == nullptr && tries < 3; ++tries)
    co_await WaitSeconds(0.5);
  int64_t waitTime = -1;
  if (const trelk::gameconfig::GameConfig* config = client.GetGameConfig();
      config != nullptr && config->root) {
    if (const auto* entry = config->root->requestWaitTimes.Find(std::string("Sync")))
      waitTime = entry->waitTimeSecs;
  }
  // Emptied before the sync so that an action left from an earlier login cannot run after this
  // one; OnSynced fills it again if needed.
  afterLoggedIn = {};
  auto synced = std::make_shared<bool>(false);
  auto command = std::make_shared<SyncCommand>(waitTime);
  command->OnResponded = [this, synced](const RespSync& reply) {
    *synced = true;
    OnSynced(reply);
  };
  // An error reply the service does not turn into a reload ends this login
  // as a failed sync rather than leaving it waiting for ever.
  command->OnFailed = [this, synced](const net::rpc::RpcResponse&) {
    // A failure reported after the reply was handled is ignored, so the disconnect dialog does not
    // come up over a synced player.
    if (*synced) return;
    *synced = true;
    OnSyncFailed();
  };
  backendRpc_->ExecuteCmd(command, false);
  while (!*synced) co_await WaitSeconds(0.1);
  co_await NextFrame();
}

void NetLoginSequence::OnSynced(const RespSync& reply) {
  BackendContext& backend = context_->GetBackendContext();
  UserProfile& localPlayer = backend.GetClient().GetLocalPlayer();
  localPlayer.player = reply.player;
  localPlayer.playerId = reply.player ? reply.player->playerId : std::nullopt;
  localPlayer.isOnline = true;
  if (!localPlayer.player) return;
  localPlayer.CacheLocalPlayerInfo();
  if (const auto& connection = localPlayer.player->battleConnection) {
    if (connection->lastBattleTicket)
      backend.GetTicketService().battleTicket = connection->lastBattleTicket;
    // Host and port go separately, each with nothing for the other part, so a reply that has just
    // one of them leaves the other setting alone. A port below 1 counts as not given.
    if (connection->battleHost) context_->SetBattleServer(connection->battleHost, std::nullopt);
    if (connection->battlePort >= 1)
      context_->SetBattleServer(std::nullopt, connection->battlePort);
  }
  backendRpc_->SwitchOffSilentMode();
  GameLogicHandler(backend.GetClient()).UnlockHeroesThatAreLocked(localPlayer);
  if (reply.syncRespCode == trelk::game::proto::SyncRespCode::DuplicateLogin) {
    afterLoggedIn = [this] {
      BackendContext& b = context_->GetBackendContext();
      b.GetUi().ShowConfirmation(OkDialog(b, b.GetText("Warning_AnotherActiveDeviceTitle"),
                                          b.GetText("Warning_AnotherActiveDeviceMessage")));
    };
  }
  const auto& linked = localPlayer.player->linkedAccounts;
  if (context_->LinkAccountOnLoginFlag() && linked &&
      linked->linkedGooglePlayId.value_or("").empty()) {
    afterLoggedIn = [this] { context_->GetLoginUi().LinkWithGooglePlay(); };
  }
}

void NetLoginSequence::OnSyncFailed() {
  context_->LogOnLoggly(NETLOGIN, "Disconnect while sync player");
  BackendContext& backend = context_->GetBackendContext();
  backend.GetUi().ShowNativeDialog(OkDialog(backend, backend.GetText("Disconnected_Title"),
                                            backend.GetText("Disconnected_Message")));
}

Task<> NetLoginSequence::ChangePlayerName(std::string username) {
  BackendContext& backend = context_->GetBackendContext();
  UserProfile& localPlayer = backend.GetClient().GetLocalPlayer();
  auto blocked = std::make_shared<bool>(true);
  auto command =
      std::make_shared<ChangePlayerNameCommand>(localPlayer.player->profile->playerName, username);
  command->OnResponded = [this, blocked,
                          username](const trelk::game::proto::RespChangePlayerName& reply) {
    BackendContext& b = context_->GetBackendContext();
    // The profile is looked up afresh because it may have changed while the reply was awaited. A
    // refusal keeps the old local name, and both outcomes release the waiting task.
    UserProfile& player = b.GetClient().GetLocalPlayer();
    if (reply.status != trelk::game::proto::ChangePlayerNameRespStatus::NoError) {
      b.GetUi().ShowNativeDialog(OkDialog(b, b.GetText("ChangeName_FailureTitle"),
                                          b.GetText("ChangeName_FailureMessage")));
    } else if (player.player && player.player->profile) {
      player.player->profile->playerName = username;
    }
    *blocked = false;
  };
  backendRpc_->ExecuteCmd(command, false);
  while (*blocked) co_await WaitSeconds(0.1);
  co_await NextFrame();
}

void NetLoginSequence::ChooseFirstHero() {
  ClientContext& client = context_->GetBackendContext().GetClient();
  UserProfile& localPlayer = client.GetLocalPlayer();
  // A player who already has a hero does not choose again. Otherwise the number of choosable
  // heroes decides: none goes on without a hero, one is granted unasked, and two or more open the
  // popup.
  if (localPlayer.player->heroes && !localPlayer.player->heroes->unlockedHeroes.empty()) {
    StartTutorialOrShowMainDialog();
    return;
  }
  const trelk::gameconfig::GameConfig* config = client.GetGameConfig();
  const auto* newPlayer =
      config != nullptr && config->root ? config->root->newPlayerConfig.get() : nullptr;
  if (newPlayer == nullptr || newPlayer->choosableHeroes.empty()) {
    common::MWLogger::Error(0, "no choosable first hero in the configuration");
    StartTutorialOrShowMainDialog();
    return;
  }
  if (newPlayer->choosableHeroes.size() >= 2) {
    // The login is finished only from the popup's callback; until then isLogining stays set and
    // the login dialog is not closed here.
    context_->GetLoginUi().ShowChooseFirstHeroPopup([this] { StartTutorialOrShowMainDialog(); });
    return;
  }
  GrantFirstHero(newPlayer->choosableHeroes.front(), newPlayer->initHeroes);
  StartTutorialOrShowMainDialog();
}

void UnlockNewHero(const trelk::gameconfig::GameConfig* config, trelk::game::model::PlayerTO& player,
                   const std::string& heroTemplateId) {
  const auto* hero = config != nullptr ? config->heroes.Find(heroTemplateId) : nullptr;
  if (hero == nullptr) {
    common::MWLogger::Warn("first hero not in the configuration:", heroTemplateId);
    return;
  }
  try {
    player.heroes.GetOrCreate().unlockedHeroes.Set(heroTemplateId, hero->CreateNewPlayerHero(1));
  } catch (const std::exception& e) {
    common::MWLogger::Warn("first hero not granted:", e.what());
  }
}

void SendChosenHeroAuditChange(
    ClientContext& client, const std::string& chosen, const std::vector<std::string>& initHeroes,
    const std::function<void(std::shared_ptr<net::rpc::IAuditChange>)>& queue) {
  UserProfile& localPlayer = client.GetLocalPlayer();
  if (!localPlayer.player) return;
  const trelk::gameconfig::GameConfig* config = client.GetGameConfig();
  const auto unlock = [&](const std::string& id) { UnlockNewHero(config, *localPlayer.player, id); };
  // The chosen hero takes the first place: "a" with initHeroes "b" and "c" makes the deck a, b, c.
  // It is stored under the profile's current index, so it is the deck in use.
  trelk::game::model::HeroDeck deck;
  unlock(chosen);
  deck.heroes.push_back(chosen);
  for (const std::string& id : initHeroes) {
    unlock(id);
    deck.heroes.push_back(id);
  }
  auto& profile = localPlayer.player->profile.GetOrCreate();
  deck.deckIndex = profile.currentDeckIndex;
  profile.decks.Set(profile.currentDeckIndex, std::move(deck));
  if (queue) queue(std::make_shared<ChooseFirstHeroAuditChange>(chosen));
}

void NetLoginSequence::GrantFirstHero(const std::string& chosen,
                                      const std::vector<std::string>& initHeroes) {
  SendChosenHeroAuditChange(context_->GetBackendContext().GetClient(), chosen, initHeroes,
                            [this](std::shared_ptr<net::rpc::IAuditChange> change) {
                              if (backendRpc_ != nullptr)
                                backendRpc_->QueueAuditChange(std::move(change));
                            });
}

void NetLoginSequence::StartTutorialOrShowMainDialog() {
  BackendContext& backend = context_->GetBackendContext();
  UserProfile& localPlayer = backend.GetClient().GetLocalPlayer();
  ILoginUi& ui = context_->GetLoginUi();
  if (localPlayer.HasFinishedTutorial()) {
    ui.ShowMainDialog();
    // The slot is emptied before the action runs, so it runs once at most. During the tutorial it
    // is not run.
    if (auto action = std::exchange(afterLoggedIn, {})) action();
  } else if (localPlayer.player) {
    auto& info = localPlayer.player->additionalInfo.GetOrCreate();
    // None is raised first because the battle check and the tutorial start below go by the stage
    // held in the profile.
    if (info.lastCompletedTutorialStage == TutorialStage::None)
      info.lastCompletedTutorialStage = TutorialStage::JoystickControl;
    if (localPlayer.IsInBattleTutorialStage()) {
      const trelk::gameconfig::GameConfig* config = backend.GetClient().GetGameConfig();
      const auto* tutorial =
          config != nullptr && config->root ? config->root->tutorialConfig.get() : nullptr;
      TutorialBattleStart battle;
      if (tutorial != nullptr) {
        battle.mapLevelTemplateId = tutorial->tutorialMapLevelId;
        battle.worldMapNodeId = tutorial->worldMapNodeId;
      }
      auto& connection = localPlayer.player->battleConnection.GetOrCreate();
      connection.selectedMapLevelTemplateId = battle.mapLevelTemplateId;
      connection.selectedWorldMapNodeId = battle.worldMapNodeId;
      battle.battleMode = trelk::gameconfig::BattleModeType::PvELevel;
      battle.participants.push_back(localPlayer.player->AsParticipantInBattle(battle.battleMode));
      ui.StartSinglePlayerBattle(battle);
    } else {
      ui.ShowMainDialog();
      ui.StartUITutorial(info.lastCompletedTutorialStage);
    }
  }
  CloseLoginDialog();
  SetStatusBar();
  // Cleared last, once the screens are set, so no new login can begin while this one is still
  // switching them.
  isLogining = false;
}

// For a query of "a=1&request_ids=12%2C34#x" the fragment is cut off, the parameter's value
// decodes to "12,34" and the result is "34", the last id. No query, no such parameter or an id
// with anything but digits gives nothing.
std::optional<std::string> NetLoginSequence::InviteRequestId(const std::string& url) {
  if (url.empty()) return std::nullopt;
  const size_t q = url.find('?');
  if (q == std::string::npos) return std::nullopt;
  std::string_view query(url);
  query.remove_prefix(q + 1);
  if (const size_t hash = query.find('#'); hash != std::string_view::npos)
    query = query.substr(0, hash);
  if (query.find("request_ids") == std::string_view::npos) return std::nullopt;
  std::optional<std::string> value;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view param = query.substr(0, amp);
    const size_t eq = param.find('=');
    // The name must match whole, so "my_request_ids=1" passes the quick search above but is
    // skipped here, as is a name without '='.
    if (param.substr(0, eq) == "request_ids" && eq != std::string_view::npos) {
      // Decoding comes after the split at '&', so an escaped '&' inside a value cannot start a new
      // parameter.
      value = PercentDecode(param.substr(eq + 1));
      break;
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  if (!value) return std::nullopt;
  const size_t comma = value->rfind(',');
  std::string id = comma == std::string::npos ? *value : value->substr(comma + 1);
  // It becomes a graph request path: digits only.
  if (id.empty() ||
      !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return id;
}

void NetLoginSequence::CheckInvite(const std::string& url) {
  const std::optional<std::string> id = InviteRequestId(url);
  if (!id) {
    if (url.find("request_ids") != std::string::npos)
      common::MWLogger::Warn("invite link refused: not a request id");
    return;
  }
  context_->GetLoginPlatform().GraphGet("/" + *id, [this](const std::string& text) {
    if (text.size() > kMaxGraphReplyBytes) {
      common::MWLogger::Warn("invite reply refused: bytes", text.size());
      return;
    }
    std::string fromId;
    try {
      const platform::json::Json doc = platform::json::Parse(text, 8);
      // Each level is tested for presence and type before it is read, so valid JSON of another
      // shape leaves fromId empty and queues nothing.
      if (doc.is_object() && doc.contains("from") && doc["from"].is_object() &&
          doc["from"].contains("id") && doc["from"]["id"].is_string()) {
        fromId = doc["from"]["id"].get<std::string>();
      }
    } catch (const std::exception&) {
      common::MWLogger::Warn("invite reply refused: not JSON");
      return;
    }
    if (fromId.empty() || backendRpc_ == nullptr) return;
    backendRpc_->QueueAuditChange(std::make_shared<AddFacebookFriendAuditChange>(fromId));
  });
}
