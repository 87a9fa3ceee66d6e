/*
 * Fills the developer menu of the in-game console and runs what its entries do, in a meta-game
 * half and a battle half over one base class. The base remembers each label and passes the action
 * on when a console exists, so the set can be withdrawn later by label. The meta-game half stores
 * the global context before it registers anything, and its actions look services up when pressed.
 * The battle half registers in its constructor. The halves meet in the replay file: an offline
 * battle writes its compressed recording where the replay entry reads it back, and that entry then
 * unpacks, parses and starts it.
 */
#include "devtools/console/debug_console.h"

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "battleclient/transport/battle_rpc_service.h"
#include "devtools/flags/flags.h"
#include "devtools/testtools/test_tools.h"
#include "foundation/common/compression.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "net/backend/game_commands.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_reloader.h"
#include "net/login/secure_storage.h"
#include "net/rpc/gateway_messages.h"
#include "platform/storage/files.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"
#include "simulation/view_events.h"
#include "model/recording.h"
#include "shell/game_container.h"
#include "shell/global_context.h"

namespace devtools {

using Flag = FlagsService::Flag;

// The label is kept even without a console, so names gives the entries in the order they were
// added either way. The null test comes first because a default-built DebugConsole holds no
// console.
void AbstractDebugConsole::Add(const std::string& label, platform::services::Action action) {
  names.push_back(label);
  if (console_ != nullptr && console_->Exists()) console_->AddCustomMenuItem(label, std::move(action));
}

// Entries are removed by label alone. The list is not cleared, so a second call asks for the same
// labels again. The battle menu calls this from its destructor body, while names, a base member,
// is still alive.
void AbstractDebugConsole::Destroy() {
  if (console_ == nullptr || !console_->Exists()) return;
  for (const std::string& label : names) console_->RemoveCustomMenuItem(label);
}

namespace {

// A missing local player counts as offline, which sends callers down their local path.
bool Online(GlobalContext& context) {
  const UserProfile* player = context.GetLocalPlayerOrNull();
  return player != nullptr && player->isOnline;
}

// Identities go to no log, the console's included: only whether one is held.
std::string PlayerId(GlobalContext& context) {
  // No player and a player without an id both give an empty string, so callers can join the result
  // into text without a test.
  const UserProfile* player = context.GetLocalPlayerOrNull();
  return player != nullptr ? player->playerId.value_or("") : "";
}

// Only the two upgrade addresses are filled in, from the build settings; the message's other
// fields keep their defaults.
gateway::proto::VersionInfoTO TestVersion(const EnvBuildConfig& config) {
  gateway::proto::VersionInfoTO version;
  version.appleUpgradeUrl = config.testAppleUpgradeUrl;
  version.androidUpgradeUrl = config.testAndroidUpgradeUrl;
  return version;
}

}  // namespace

// The context must be stored before an entry can be pressed, because the actions dereference it
// without a test. They capture this, so the menu has to outlive its entries. A second call would
// add every label to names again.
void DebugConsole::InitDependencies(GlobalContext& context) {
  context_ = &context;
  Add("ClearPrefs", [this] { context_->Preferences().DeleteAll(); });
  Add("Logout", [this] {
    // The console is hidden before the reload is asked for, and also when there is no reloader and
    // nothing else happens.
    HideConsole();
    if (GameReloader* reloader = context_->GetGameReloader()) reloader->ReloadGame("Testing Reload", true, 0);
  });
  Add("Game/Replay", [this] { LoadReplayTask(); });
  // The flag travels as an int32_t, so the helpers' declarations name no flag type. This entry and
  // the next flip their flag; the pairs after them set a fixed value, so pressing one twice
  // changes nothing more.
  Add("Flags/Show Ticks", [this] { ToggleFlag(static_cast<int32_t>(Flag::ShowingTicks)); });
  Add("Flags/Hide Damage", [this] { ToggleFlag(static_cast<int32_t>(Flag::HideDamage)); });
  Add("Flags/Skip Tutorial", [this] { SetFlag(static_cast<int32_t>(Flag::SkipTutorial), true); });
  Add("Flags/Don't Skip Tutorial", [this] { SetFlag(static_cast<int32_t>(Flag::SkipTutorial), false); });
  Add("Flags/Show FPS Counter", [this] { SetFlag(static_cast<int32_t>(Flag::ShowFPS), true); });
  Add("Flags/Hide FPS Counter", [this] { SetFlag(static_cast<int32_t>(Flag::ShowFPS), false); });
  Add("Flags/Show Battle Lag", [this] { SetFlag(static_cast<int32_t>(Flag::ShowBattleLag), true); });
  Add("Flags/Hide Battle Lag", [this] { SetFlag(static_cast<int32_t>(Flag::ShowBattleLag), false); });
  // The flag says hidden, not shown, so Hide sets it to true and Show to false, the reverse of the
  // FPS and lag pairs above.
  Add("Flags/Hide Battle Hud", [this] { SetFlag(static_cast<int32_t>(Flag::HideBattleHud), true); });
  Add("Flags/Show Battle Hud", [this] { SetFlag(static_cast<int32_t>(Flag::HideBattleHud), false); });
  // One flag serves both entries: real reset time is FastMockReset off, quick reset time is the
  // same flag on.
  Add("Flags/Real Reset Time with Mock", [this] { SetFlag(static_cast<int32_t>(Flag::FastMockReset), false); });
  Add("Flags/Quick Reset Time with Mock", [this] { SetFlag(static_cast<int32_t>(Flag::FastMockReset), true); });
  Add("Flags/Link On Start Up", [this] { SetFlag(static_cast<int32_t>(Flag::LinkAccountOnLogin), true); });
  Add("Flags/Don't Link On Start Up", [this] { SetFlag(static_cast<int32_t>(Flag::LinkAccountOnLogin), false); });
  Add("Debug/ShowLoginId", [this] { ShowLoginIds(); });
  Add("Debug/ShowPlayerId", [this] { common::MWLogger::Debug(PlayerId(*context_)); });
  Add("Debug/ShowConfigVersion", [this] {
    const trelk::gameconfig::GameConfig* config = context_->GetGameConfig();
    if (config == nullptr) return;
    // A config can exist without a root, and a root without a version. Either way the version is
    // logged as empty and the hash code still follows.
    common::MWLogger::Debug("config version: " + (config->root ? config->root->version.value_or("") : ""));
    common::MWLogger::Debug("config hashcode: " + std::to_string(config->GetHashCode()));
  });
  Add("Debug/DeleteEnvCacheConfig", [this] {
    if (context_->gameConfigHandler) context_->gameConfigHandler->DeleteCachedConfig();
  });
  Add("Debug/DeletePlayerCache", [this] { DeletePlayerCache(); });
  Add("Debug/League/Increase League", [this] {
    // The tool is given the context on each press, before the league moves. The other two league
    // entries keep the same order.
    LeagueChangeNotificationTest& tool = LeagueChangeNotificationTest::Instance(context_->GetEngine());
    tool.InitDependencies(*context_);
    tool.IncreaseLeague();
  });
  Add("Debug/League/Decrease League", [this] {
    LeagueChangeNotificationTest& tool = LeagueChangeNotificationTest::Instance(context_->GetEngine());
    tool.InitDependencies(*context_);
    tool.DecreaseLeague();
  });
  Add("Debug/League/Go to First League", [this] {
    LeagueChangeNotificationTest& tool = LeagueChangeNotificationTest::Instance(context_->GetEngine());
    tool.InitDependencies(*context_);
    tool.GoToFirstLeague();
  });
  Add("Debug/TestMaintenance", [this] {
    HideConsole();
    if (GameReloader* reloader = context_->GetGameReloader()) reloader->UnderMaintenance();
  });
  Add("Debug/TestForceUpgrade", [this] {
    // The version is built as a local value before the console is hidden; without a reloader the
    // press only hides the console.
    const gateway::proto::VersionInfoTO version = TestVersion(context_->buildConfig);
    HideConsole();
    if (GameReloader* reloader = context_->GetGameReloader()) reloader->ForceUpgrade(version);
  });
  Add("Debug/TestNewVersion", [this] {
    const gateway::proto::VersionInfoTO version = TestVersion(context_->buildConfig);
    HideConsole();
    if (GameReloader* reloader = context_->GetGameReloader()) reloader->NewVersionPopup(version);
  });
  Add("Debug/Test IronSource Integration", [this] {
    platform::services::IRewardedVideoService& ads = context_->Platform().rewardedVideos;
    // Adapter debugging goes on before the integration check, so that it is already active while
    // the check runs. Nothing here turns it off again.
    ads.SetAdaptersDebug(true);
    common::MWLogger::Debug("ad networks: debug output on");
    common::MWLogger::Debug("advertiser id: " + ads.AdvertiserId());
    common::MWLogger::Debug("ad networks: checking the integration");
    ads.ValidateIntegration();
  });
  // The first argument names the currency credited locally, the second the query parameter of the
  // award address: "Premium" here goes with "gems".
  Add("Debug/Currency/Add Premium", [this] { Award("Premium", "gems"); });
  Add("Debug/Currency/Add Coins", [this] { Award("Coins", "coins"); });
}

// Writes back the opposite of the current value, so two presses restore the flag.
void DebugConsole::ToggleFlag(int32_t flag) {
  const auto f = static_cast<Flag>(flag);
  context_->flagsService.SetFlag(f, !context_->flagsService.GetFlag(f));
}

void DebugConsole::SetFlag(int32_t flag, bool on) { context_->flagsService.SetFlag(static_cast<Flag>(flag), on); }

// Changes visibility only; the menu entries stay registered.
void DebugConsole::HideConsole() {
  if (console_ != nullptr) console_->SetVisible(false);
}

// The identities as stored (empty when none is): the console is a developer
// build's, which production never carries.
void DebugConsole::ShowLoginIds() {
  SecureStorage* storage = context_->secureStorage.get();
  // A missing storage reads as an empty value instead of ending the method, so three lines are
  // logged in either case.
  const auto held = [storage](const char* key) { return storage != nullptr ? storage->GetValue(key) : std::string(); };
  common::MWLogger::Debug("GuestId: " + held(SecureStorage::GuestKeychainId));
  common::MWLogger::Debug("FacebookId: " + held(SecureStorage::FacebookKeychainId));
  common::MWLogger::Debug("GooglePlayId: " + held(SecureStorage::GooglePlayKeychainId));
}

void DebugConsole::DeletePlayerCache() {
  platform::storage::IFileSystem& files = context_->Files();
  const std::string path = files.DataPath("mockplayer.bytes");
  // Logged before the existence test, so the path shows up even when there is no file to delete.
  common::MWLogger::Debug("player cache: " + path);
  if (files.FileExists(path)) files.DeleteFile(path);
}

// A host that is absent and one that is empty both give nothing. The path is the same for both
// currencies and only the parameter differs: for player p1 the query ends in playerId=p1&gems=500
// or playerId=p1&coins=500.
std::optional<std::string> DebugConsole::AwardUrl(const char* currencyParameter) const {
  const std::optional<std::string>& host = context_->buildConfig.debugServerHost;
  if (!host || host->empty()) return std::nullopt;
  return "http://" + *host + ":" + std::to_string(kDeveloperPort) + "/debug/player/award-gems?playerId=" +
         PlayerId(*context_) + "&" + currencyParameter + "=" + std::to_string(kAwardAmount);
}

// Online, the award address is opened on the device, or a warning logged when there is none. The
// local top-up below runs in both cases and offline too, so the balance held in the client rises
// by 500 whether or not a server was asked.
void DebugConsole::Award(const char* currencyTemplateId, const char* currencyParameter) {
  if (Online(*context_)) {
    if (std::optional<std::string> url = AwardUrl(currencyParameter)) {
      context_->Device().OpenUrl(*url);
    } else {
      common::MWLogger::Warn("no developer server in the build settings: the backend's balance stays");
    }
  }
  UserProfile* player = context_->GetLocalPlayerOrNull();
  // Each level is tested because the top-up takes the core info by reference.
  if (player == nullptr || !player->player || !player->player->coreInfo) return;
  context_->GetPlayerCoreService().TopupCurrency(*player->player->coreInfo,
                                                 trelk::game::model::Currency(currencyTemplateId, kAwardAmount));
}

// Shared by the file and the backend reply, so both meet the same size limit. False covers a
// failed unpacking as well as bytes that do not parse; the reason is in the log.
bool DebugConsole::ReplayFromBytes(const std::vector<uint8_t>& gzip) {
  std::vector<uint8_t> raw;
  try {
    // The limit applies to the unpacked size, so a small file can still be refused. It is 64
    // shifted left by 20 bits, and the message shifts it back to print 64 MB.
    raw = common::Compression::Decompress(gzip, kMaxReplayBytes);
  } catch (const std::exception& e) {
    common::MWLogger::Warn("replay refused: not a compressed recording of at most " +
                           std::to_string(kMaxReplayBytes >> 20) + " MB unpacked (" + e.what() + ")");
    return false;
  }
  return StartReplayMenuItem(raw);
}

// Offline, the replay comes from the file that the battle menu's SendRecording writes, so a battle
// can be recorded and then replayed without a server. Online, it is asked of the backend and
// starts only once the reply arrives.
void DebugConsole::LoadReplayTask() {
  if (!Online(*context_)) {
    platform::storage::IFileSystem& files = context_->Files();
    const std::string path = files.DataPath(kReplayFile);
    if (!files.FileExists(path)) {
      common::MWLogger::Warn("replay refused: no replay file at " + path);
      return;
    }
    ReplayFromBytes(files.ReadBytes(path));
    return;
  }
  GameRpcService* rpc = context_->GetGameRpcService();
  if (rpc == nullptr) return;
  auto command = std::make_shared<GetReplayCommand>(std::nullopt, PlayerId(*context_));
  DebugConsole* self = this;
  // Set before the command is handed over, so that no reply can come first. The handler keeps a
  // plain pointer to this menu, which must still exist when the reply arrives; a reply without a
  // recording does nothing.
  command->OnResponded = [self](const trelk::game::proto::RespGetReplay& response) {
    if (response.recording) self->ReplayFromBytes(*response.recording);
  };
  rpc->ExecuteCmd(command, false);
}

// Parsing comes before any change to the screen, so refused bytes leave the open dialogs and the
// console as they were.
bool DebugConsole::StartReplayMenuItem(const std::vector<uint8_t>& bytes) {
  trelk::model::BattleRecordingTO recording;
  try {
    protobuf::MessageReader::MergeFrom(recording, bytes);
  } catch (const std::exception& e) {
    common::MWLogger::Warn(std::string("replay refused: not a battle recording (") + e.what() + ")");
    return false;
  }
  if (IRootUI* root = context_->GetRootUIById()) root->CloseAll();
  StartReplayBattle(std::move(recording));
  HideConsole();
  return true;
}

// Does nothing when there is no game container, so a true result from StartReplayMenuItem means
// that the bytes parsed, not that a battle began.
void DebugConsole::StartReplayBattle(trelk::model::BattleRecordingTO recording) {
  if (GameContainer* container = context_->GetGameContainer()) {
    container->StartBattleReplay(std::move(recording), context_->buildConfig.replayWithReverting, false, 0, nullptr);
  }
}

}  // namespace devtools

namespace devtools {

// Registers at once, with no separate start, so these entries follow those already in the console.
// Both contexts are held by reference and must outlive the menu.
DebugBattleConsole::DebugBattleConsole(platform::services::IInGameConsole& console, BattleContext& battle,
                                       GlobalContext& global)
    : AbstractDebugConsole(&console), battle_(battle), global_(global) {
  Add("Net/SendRecording", [this] { SendRecording(); });
  Add("Flags/Debug", [this] {
    // The flag lives in the global context, so its new value stays after the battle menu is gone.
    global_.flagsService.SetFlag(Flag::IsDebug, !global_.flagsService.GetFlag(Flag::IsDebug));
  });
  Add("Debug/ShowBattlePlayerId", [this] {
    // This is the battle's own profile, not the global local player; without one an empty line is
    // logged.
    const BattleUserProfile* player = battle_.userProfile;
    common::MWLogger::Debug(player != nullptr ? player->playerId.value_or("") : std::string());
  });
  Add("Debug/ShowBattleConfigVersion", [this] {
    const trelk::simulation::BattleConfigHandler* configs =
        battle_.battleRepositoryFactory ? battle_.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
    // The config is tested here because its hash code is read below even when the root turns out
    // to be null.
    if (configs == nullptr || !configs->config) return;
    const trelk::gameconfig::RootConfig* root = configs->Root();
    common::MWLogger::Debug("battle config version: " + (root != nullptr ? root->version.value_or("") : ""));
    common::MWLogger::Debug("battle config hashcode: " + std::to_string(configs->config->GetHashCode()));
  });
  Add("Debug/AddTwentyRandomHeroes", [this] { AddRandomHeroes(); });
  Add("Debug/RejoinBattle", [this] {
    // A missing session and a session without a battle service both end as null, and the handler
    // itself may be unset; in all three cases the press does nothing.
    BattleRpcService* rpc = battle_.battleSession != nullptr ? battle_.battleSession->GetBattleRpcService() : nullptr;
    if (rpc != nullptr && rpc->OnRejoinBattle) rpc->OnRejoinBattle();
  });
}

// Built from the game server's host, not the debug server's host that AwardUrl uses, though the
// port constant is shared. The player id is the last part of the path and is empty without a
// player.
std::optional<std::string> DebugBattleConsole::RecordingUrl() const {
  const auto& net = global_.buildConfig.gameNetConfig;
  if (!net || net->host.empty()) return std::nullopt;
  const UserProfile* player = global_.GetLocalPlayerOrNull();
  return "http://" + net->host + ":" + std::to_string(DebugConsole::kDeveloperPort) + "/debug/battle/record/" +
         (player != nullptr ? player->playerId.value_or("") : std::string());
}

// The same compressed bytes go to one of two places: offline to the replay file, online to the
// game server. Without a session or a recording nothing happens.
void DebugBattleConsole::SendRecording() {
  const UserProfile* player = global_.GetLocalPlayerOrNull();
  const bool online = player != nullptr && player->isOnline;
  BattleSession* session = battle_.battleSession;
  const trelk::model::BattleRecordingTO* recording = session != nullptr ? session->GetBattleRecording() : nullptr;
  if (recording == nullptr) return;
  if (!online) {
    platform::storage::IFileSystem& files = global_.Files();
    const std::string path = files.DataPath(DebugConsole::kReplayFile);
    // Creates the folder before writing: cutting at the last slash drops replay.bytes and leaves
    // the path down to Configs/Resources.
    files.CreateDirectories(path.substr(0, path.rfind('/')));
    files.WriteBytes(path, recording->ToCompressedBytes());
    return;
  }
  // The repository is only a condition here; the bytes sent come from the recording fetched above.
  if (session->GetBattleRecordingRepository() == nullptr) return;
  const std::optional<std::string> url = RecordingUrl();
  if (!url) {
    common::MWLogger::Warn("no game server in the build settings: the recording is not sent");
    return;
  }
  // The reply is not read; the request is held until the menu goes.
  uploads_.push_back(global_.Http().PostBytes(*url, recording->ToCompressedBytes(), "application/octet-stream"));
}

// Everything needed is looked up and tested before the first change, so a press adds either no
// hero or all kHeroesAdded of them.
void DebugBattleConsole::AddRandomHeroes() {
  trelk::simulation::BattleModel* model = battle_.battleModel;
  BattleRepositoryFactory* services = battle_.battleRepositoryFactory.get();
  if (model == nullptr || services == nullptr || !services->battleConfigHandler ||
      !services->battleConfigHandler->config || !model->battle.progress) {
    return;
  }
  const trelk::gameconfig::GameConfig& config = *services->battleConfigHandler->config;
  std::vector<std::string> heroIds;
  // The ids are copied into a vector because the random pick needs an index.
  for (const auto& [id, hero] : config.heroes) heroIds.push_back(id);
  // The calls below go through the battle version of the service; any other implementation gives
  // null here and the press does nothing.
  auto* trelks = dynamic_cast<trelk::simulation::BattleTrelkService*>(services->trelkService.get());
  trelk::model::TrelkTO* trelk = model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId);
  // The empty test also guards the pick below, where size() - 1 would wrap around to a huge upper
  // bound.
  if (heroIds.empty() || trelk == nullptr || trelks == nullptr) return;
  // Read once, so all the added heroes are positioned for the same tick.
  const int32_t tick = model->GetCurrentTickNum();
  for (int32_t i = 0; i < kHeroesAdded; ++i) {
    trelk::model::BattlePlayerInitHeroTO init;
    // The distribution includes both ends, hence size() - 1: with 40 ids it draws 0 to 39. Ids are
    // not removed once drawn, so the same hero can come up more than once.
    init.heroTemplateId = heroIds[std::uniform_int_distribution<size_t>(0, heroIds.size() - 1)(random)];
    init.heroInitStats.GetOrCreate().health = kAddedHeroHealth;
    // Takes the id from the battle's own counter, which moves on with each hero. It is kept in a
    // variable because the hero is moved away before the event needs the id.
    const int32_t heroId = model->battle.progress->NextHeroId();
    trelk::model::HeroTO hero = trelk::simulation::BattleHeroService::CreateHero(init, heroId, trelk->mappedPlayerId);
    trelks->SetTrelkHero(*trelk, std::move(hero), nullptr, 0);
    trelks->UpdateHeroesPosition(*trelk, tick);
    // Queued after the hero is in place and the positions are updated, so whoever handles the
    // event finds the hero already in the model.
    model->actionEvents.Enqueue<trelk::simulation::NewHeroAddedEvent>(heroId, trelk->trelkId, 0, std::nullopt);
  }
}

}  // namespace devtools
