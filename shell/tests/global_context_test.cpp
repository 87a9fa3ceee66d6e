/*
 * Creates a global context on a hand-stepped engine and checks what the creation fills in, what
 * later bindings add, and what the context hands to the battle container and the backend session.
 * The fixture writes the build configuration, game configuration and texts into the resources
 * folder, and Create() reads them through ShellPlatform's services, so a test that needs other
 * settings must write them before it creates a context. Tests then bind the player and the backend
 * service themselves and read the results from the context, the recorded platform calls or the
 * scripted HTTP client. Frame-bound work and the removal of destroyed objects move on when a test
 * steps the loop or the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "platform/credentials/credential_store.h"
#include "platform/engine/main_loop.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/testing/scripted_http_client.h"
#include "platform/tests/test_support.h"
#include "shell/game_container.h"
#include "net/backend/backend_rpc_service.h"
#include "net/login/secure_storage.h"
#include "net/rooms/lobby_state.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"
#include "shell/services/testing/log_recorder.h"
#include "shell/tests/shell_platform.h"
#include "shell/testing/recording_shell.h"

namespace {

using trelk::i18n::Language;
using Field = GlobalContext::FieldState;
using platform::services::DeviceLanguage;

// Stores each value together with the frame the test set last, so one comparison checks both the
// values and the frame each came in.
class Progress final : public ILoadingProgress {
 public:
  void UpdateLoadingProgress(float p) override { reported.push_back({frame, p}); }
  // Set by the test before each step; 0 stands for the time before the first one.
  int64_t frame = 0;
  std::vector<std::pair<int64_t, float>> reported;
};

// The smallest change that can be queued. Tests tell two of them apart by their shared pointers or
// count them, so the type number and the absent body play no part.
class RecordedAudit final : public net::rpc::IAuditChange {
 public:
  int32_t AuditType() const override { return 1; }
  std::optional<protobuf::Bytes> GetRequestBody() const override { return std::nullopt; }
};

class GlobalContextTest : public ::testing::Test, protected ShellPlatform {
 protected:
  // Writes all that a creation needs here. The version "7" comes back in the tests as the number 7
  // from the handler and as the text "7" from the backend context.
  GlobalContextTest() {
    std::filesystem::create_directories(resourcesDir);
    SetBuildConfig(R"({"envName": "dev", "devMode": true})");
    trelk::gameconfig::GameConfig config;
    config.root.GetOrCreate().version = "7";
    platform::testing::WriteFile(resourcesDir / "config.bytes",
                                 protobuf::MessageWriter::ToBytes(config));
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    trelk::i18n::TranslationString s;
    s.id = "OK_Default";
    s.translation = "OK";
    english.label.Add("OK_Default", s);
    platform::testing::WriteFile(resourcesDir / "localisation-ENGLISH.bytes",
                                 protobuf::MessageWriter::ToBytes(english));
    // Written for every test, whatever its build configuration, so the file's presence never
    // decides whether mock tickets load.
    const std::string tickets = R"({"credentials": [{"id": "mock1", "ticket": "MOCKTICKET-1"}]})";
    platform::testing::WriteFile(resourcesDir / "mocktickets.json",
                                 std::vector<uint8_t>(tickets.begin(), tickets.end()));
  }

  // Replaces the whole resource, so a key missing from the new text is gone, not kept from the
  // text before. Call it ahead of the creation that is to read it.
  void SetBuildConfig(const std::string& text) {
    platform::testing::WriteFile(resourcesDir / "envBuildConfig.json",
                                 std::vector<uint8_t>(text.begin(), text.end()));
  }

  // The empty name gives the object its default name, "GlobalContext"; a test that passes "Prod"
  // instead gets that name.
  GlobalContext& Create() {
    return GameContext::Create<GlobalContext>(
        m.engine, "", nullptr, {},
        Services());
  }

  // A member, so it is destroyed before the ShellPlatform base: the engine goes while the
  // resources, preferences and HTTP client given to its contexts still exist.
  platform::engine::ManualEngine m;
  shell_testing::LogRecorder log;
};

// Keeps the order of its input, because the callers compare whole sequences. A field counts as
// empty when its holds text is empty.
std::vector<Field> Held(const std::vector<Field>& all) {
  std::vector<Field> out;
  for (const Field& f : all) {
    if (!f.holds.empty()) out.push_back(f);
  }
  return out;
}

TEST_F(GlobalContextTest, CreationFillsTheFieldsInOrderAndTheBindingsFollow) {
  GlobalContext& context = Create();
  EXPECT_EQ(context.Object().Name(), "GlobalContext");
  // Compared position by position: a field that creation starts to fill needs a row here at its
  // place in the declaration order, not at the end.
  const std::vector<Field> afterCreation = {
      {"findBattleDialogViewService", "FindBattleDialogViewService"},
      {"eventNotifier", "GameEventNotifier"},
      {"serverTime", "ServerTime"},
      {"ticketService", "TrelkTicketService"},
      {"notificationRepository", "NotificationRepository"},
      {"flagsService", "FlagsService"},
      {"analyticsHelper", "AnalyticsHelper"},
      {"heroStatsService", "HeroStatsService"},
      {"battleInitializerHelper", "BattleInitializerHelper"},
      {"gameRpcServiceConfig", "GameRpcServiceConfig"},
      {"playerCoreService", "PlayerCoreService"},
      {"pullingRepository", "PullingRepository"},
      {"secureStorage", "SecureStorage"},
      {"allianceService", "AllianceService"},
      {"taskHost", "TaskHost"},
      {"buildConfig", "EnvBuildConfig"},
      {"gameConfigHandler", "GameConfigHandler"},
      {"localisationRepository", "ClientLocalisationRepository"},
      {"facebookComponent", "FacebookComponent"},
      {"googlePlayComponent", "GooglePlayComponent"},
      {"ironSourceComponent", "IronSourceComponent"},
      {"deltaDNACompoment", "DeltaDNAComponent"},
      {"appsFlyerComponent", "AppsFlyerComponent"},
      {"mockTickets", "MockTickets"},
  };
  EXPECT_EQ(Held(context.DescribeFields()), afterCreation);
  // Every field is listed, the later parts' ones empty, in declaration order.
  const auto all = context.DescribeFields();
  // 24 of the 44 are held after creation, which leaves 20 empty. The task host is at index 14
  // among the held ones but at 26 here, so 12 of the empty ones are declared before it.
  ASSERT_EQ(all.size(), 44u);
  EXPECT_EQ(all.front().field, "findBattleDialogViewService");
  EXPECT_EQ(all[26].field, "taskHost");
  EXPECT_EQ(all.back().field, "areComponentsInited");

  // The wrappers sit on the context's own object, after the task host.
  const auto& o = context.Object();
  // Seven fits the context itself, the task host and the five platform components in the list
  // above.
  ASSERT_EQ(o.ComponentCount(), 7u);
  EXPECT_NE(o.GetComponent<::TaskHost>(), nullptr);
  EXPECT_EQ(o.GetComponent<FacebookComponent>(), context.facebookComponent);
  EXPECT_EQ(platform.socialLogin.activations, 1);
  EXPECT_EQ(platform.gameServices.activations, 1);
  EXPECT_EQ(context.buildConfig.clientVersion, "1.1.12.2");
  ASSERT_NE(context.GetGameConfig(), nullptr);
  EXPECT_EQ(context.gameConfigHandler->GetVersion().num, 7);
  EXPECT_EQ(context.gameConfigHandler->ConfigDirectoryPath(), context.EnvironmentDirectory());
  // The last part is the envName of the build configuration, and the closing slash belongs to the
  // value.
  EXPECT_EQ(context.EnvironmentDirectory(), (dir.Path() / "data").string() + "/dev/");
  EXPECT_EQ(context.localisationRepository->GetTranslation("OK_Default"), "OK");
  EXPECT_EQ(context.GetGameRpcService(), nullptr);

  UserProfile profile;
  context.BindLocalPlayer(profile);
  auto afterLocalPlayer = afterCreation;
  afterLocalPlayer.push_back({"localPlayer", "UserProfile"});
  EXPECT_EQ(Held(context.DescribeFields()), afterLocalPlayer);
  // The same address, not an equal copy: the context refers to the caller's profile, so later
  // changes to it show through the context and it must live as long as it is used.
  EXPECT_EQ(&context.GetLocalPlayer(), &profile);

  // The backend service is an online-tier object; the context only holds it.
  int stand = 0;
  // Just an int lies behind this pointer. Its address may be stored and compared, but nothing may
  // be called through it.
  auto* service = reinterpret_cast<GameRpcService*>(&stand);
  int replays = 0;
  int replayStands[2] = {};
  const auto makeReplay = [&](GameRpcService&) {
    // The aliasing constructor makes the pointer own a spare int while pointing at a slot of
    // replayStands, so no ReplayService is ever deleted. Each call takes the next slot, which
    // gives every result its own address and limits the test to two calls.
    return std::shared_ptr<ReplayService>(std::make_shared<int>(0),
                                          reinterpret_cast<ReplayService*>(&replayStands[replays++]));
  };
  // The second argument is the sender for audit changes. None is queued in this test, so it can
  // stay empty.
  context.BindGameRpcService(service, {}, makeReplay);
  auto afterRpc = afterLocalPlayer;
  // Inserting before the last entry puts the replay service ahead of localPlayer, as declared; the
  // list then ends with mockTickets, replayService, localPlayer, gameRpcService.
  afterRpc.insert(afterRpc.end() - 1, {"replayService", "ReplayService"});
  afterRpc.push_back({"gameRpcService", "GameRpcService"});
  EXPECT_EQ(Held(context.DescribeFields()), afterRpc);
  EXPECT_EQ(context.GetGameRpcService(), service);
  auto first = context.replayService;
  // Binding the very same service again still asks for a new replay service: replays goes from 1
  // to 2 and the held pointer changes.
  context.BindGameRpcService(service, {}, makeReplay);
  EXPECT_EQ(replays, 2);
  EXPECT_NE(context.replayService, first);

  // Takes away the backend service alone; the replay service made for it stays held.
  context.UnbindGameRpcService();
  EXPECT_EQ(context.GetGameRpcService(), nullptr);
  EXPECT_NE(context.replayService, nullptr);
}

TEST_F(GlobalContextTest, TheLanguageIsTheStoredOneOrTheDevicesAndIsStored) {
  struct Case {
    const char* stored;  // "" : none
    DeviceLanguage device;
    Language chosen;
    const char* storedAfter;
  };
  // The device's language counts only when nothing is stored: with "Klingon" stored, a French
  // device still gives ENGLISH. Chinese on the device also ends at ENGLISH. Whatever is chosen is
  // written back in the spelling of the last column, so "english" becomes "ENGLISH".
  const Case cases[] = {
      {"", DeviceLanguage::French, Language::French, "French"},
      {"", DeviceLanguage::Chinese, Language::ENGLISH, "ENGLISH"},
      {"German", DeviceLanguage::French, Language::German, "German"},
      {"Klingon", DeviceLanguage::French, Language::ENGLISH, "ENGLISH"},
      {"english", DeviceLanguage::French, Language::ENGLISH, "ENGLISH"},
  };
  for (const Case& c : cases) {
    // Stored by an older client in the preferences; read, it moves over.
    prefs.DeleteAll();
    // New for each row, and the preferences are cleared too; otherwise the language stored by one
    // row would be found by the next and hide the device's.
    platform::credentials::MemoryCredentialStore credentials;
    SecureStorage storage(credentials, prefs);
    if (*c.stored != '\0') prefs.SetString("@userLanguage", c.stored);
    EXPECT_EQ(GlobalContext::ChooseLanguage(storage, c.device), c.chosen) << c.stored;
    EXPECT_EQ(storage.GetUserLanguage(), c.storedAfter) << c.stored;
    EXPECT_EQ(credentials.Get("@userLanguage"), c.storedAfter) << c.stored;
    EXPECT_FALSE(prefs.HasKey("@userLanguage")) << c.stored;
  }
  prefs.DeleteAll();
  platform.device.systemLanguage = DeviceLanguage::French;
  // The same choice through a whole creation. The fixture writes no French texts, so the check is
  // on the chosen language and not on a translation.
  EXPECT_EQ(Create().localisationRepository->GetLanguage(), Language::French);
}

TEST_F(GlobalContextTest, CacheAssetsReportsOneStepAFrameAndLoadsTheSheetsInOrder) {
  GlobalContext& context = Create();
  Progress progress;
  // Starting the task already runs it up to its first wait, which is why 0.1 is expected at frame
  // 0, before any step.
  auto task = context.StartTask(context.CacheAssets(&progress));
  // Five reports take frames 0 to 4, so steps 5 and 6 are spare: they would show a report too
  // many.
  for (int i = 1; i <= 6; ++i) {
    progress.frame = i;
    m.loop.Step();
  }
  const std::vector<std::pair<int64_t, float>> expected = {
      {0, 0.1f}, {1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {4, 1.0f}};
  EXPECT_EQ(progress.reported, expected);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(context.LoadedSpritesheets(),
            (std::vector<std::string>{"CommonUI", "HomeScreen", "HeroSkinIcons", "HeroIcons",
                                      "HeroProfilePopup", "League", "WorldMapNodeImages",
                                      "SpellIcons", "AllianceAndPlayerIcons", "Popups"}));
  // Drops HeroSkinIcons, HeroProfilePopup, League and WorldMapNodeImages, 10 down to 6, and keeps
  // the others in their order.
  context.PrepareSpritesheetsForBattleOnly();
  EXPECT_EQ(context.LoadedSpritesheets(),
            (std::vector<std::string>{"CommonUI", "HomeScreen", "HeroIcons", "SpellIcons",
                                      "AllianceAndPlayerIcons", "Popups"}));
  // The four dropped sheets are loaded again behind the six that stayed, so WorldMapNodeImages,
  // seventh after the first load, is now last.
  context.PrepareSpritesheetsForLobbyOnly();
  EXPECT_EQ(context.LoadedSpritesheets().size(), 10u);
  EXPECT_EQ(context.LoadedSpritesheets().back(), "WorldMapNodeImages");
}

TEST_F(GlobalContextTest, PlatformServicesAreInitialisedOnceAfterTheFirstLogin) {
  GlobalContext& context = Create();
  UserProfile profile;
  profile.playerId = "p-1";
  // Comes before the initialisation, which passes the bound player's id on to analytics,
  // attribution and the rewarded videos.
  context.BindLocalPlayer(profile);
  context.InitComponentsAfterLogin();
  EXPECT_EQ(platform.analytics.userId, "p-1");
  // The development key and the attribution debug flag go with the fixture's dev build
  // configuration.
  EXPECT_EQ(platform.analytics.environmentKey, DeltaDNAComponent::ENVIRONMENT_DEV_KEY);
  EXPECT_EQ(platform.attribution.customerUserId, "p-1");
  EXPECT_TRUE(platform.attribution.debug);
  EXPECT_EQ(platform.rewardedVideos.userId, "p-1");
  ASSERT_EQ(platform.analytics.events.size(), 1u);
  EXPECT_EQ(platform.analytics.events[0].name, "appLoaded");
  // The context sees this change, since it refers to the profile. The second call must still leave
  // the services at "p-1", with one start and one event.
  profile.playerId = "p-2";
  context.InitComponentsAfterLogin();
  EXPECT_EQ(platform.analytics.events.size(), 1u);
  EXPECT_EQ(platform.analytics.starts, 1);
  EXPECT_EQ(platform.rewardedVideos.userId, "p-1");
}

// The ticket file lies in the resources for both contexts, so the difference can come from the
// build configuration alone.
TEST_F(GlobalContextTest, MockTicketsLoadOnlyInDeveloperBuilds) {
  EXPECT_TRUE(Create().mockTickets.credentials);
  SetBuildConfig(R"({"envName": "prod", "devMode": false})");
  // The production context gets an engine of its own, so the two contexts do not share a scene.
  platform::engine::ManualEngine other;
  GlobalContext& prod = GameContext::Create<GlobalContext>(
      other.engine, "Prod", nullptr, {},
      Services());
  EXPECT_EQ(prod.Object().Name(), "Prod");
  EXPECT_FALSE(prod.mockTickets.credentials);
  EXPECT_TRUE(prod.IsProduction());
}

// All contexts here send through the same scripted client. The dev one must leave it empty, so the
// counts further down belong to production alone.
TEST_F(GlobalContextTest, RemoteLogLinesGoOutOnlyFromProductionWithoutTickets) {
  GlobalContext& dev = Create();
  dev.LogOnLoggly("LOGIN", "failed");
  EXPECT_TRUE(http.sent.empty());

  SetBuildConfig(R"({"envName": "prod"})");
  platform::engine::ManualEngine other;
  GlobalContext& prod = GameContext::Create<GlobalContext>(
      other.engine, "", nullptr, {},
      Services());
  UserProfile profile;
  // No player is bound yet; the line still goes out, but without a user id, so VERSION is its
  // first field.
  prod.LogOnLoggly("LOGIN", "before login");
  profile.playerId = "p-7";
  prod.BindLocalPlayer(profile);
  // Has to be set before the next line is logged: the ticket held at that moment is what gets
  // blanked out of the message.
  prod.ticketService.ticket = "SESSION-TICKET-123";
  prod.LogOnLoggly("LOGIN", "rejected SESSION-TICKET-123");
  // The third argument marks a line for developers, which production does not send: three calls
  // make two requests.
  prod.LogOnLoggly("LOGIN", "developer only", true);
  ASSERT_EQ(http.sent.size(), 2u);
  EXPECT_EQ(http.sent[0].fields.front().first, "VERSION");
  // With a player bound, UserID is put in front and moves the rest by one, so the tag is field 2
  // and the message field 3.
  EXPECT_EQ(http.sent[1].fields.front(), (std::pair<std::string, std::string>{"UserID", "p-7"}));
  EXPECT_EQ(http.sent[1].fields[3].second, "rejected <redacted>");
  // The configuration handler reports through the context.
  prod.gameConfigHandler->SendRemoteLog("bad config");
  ASSERT_EQ(http.sent.size(), 3u);
  EXPECT_EQ(http.sent[2].fields[2].second, "GAMECONFIG");
}

// Covers the queue without a real service: the sender given at binding collects the changes, and
// the service pointer is never called through.
TEST_F(GlobalContextTest, AuditsWaitForTheBackendServiceThenGoInOrder) {
  GlobalContext& context = Create();
  auto a = std::make_shared<RecordedAudit>();
  auto b = std::make_shared<RecordedAudit>();
  // Nothing is bound yet, so the context has to keep this change, and it must still come out ahead
  // of the one queued after the binding.
  context.QueueAuditChange(a);
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> sent;
  int stand = 0;
  context.BindGameRpcService(reinterpret_cast<GameRpcService*>(&stand),
                             [&](std::shared_ptr<net::rpc::IAuditChange> c) { sent.push_back(c); });
  context.QueueAuditChange(b);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], a);
  EXPECT_EQ(sent[1], b);
}

// The container's GameNet is the context's backend service: audits queued
// before and after it is bound go to it, and the shutdown unbinds it.
TEST_F(GlobalContextTest, TheContainersBackendServiceIsBoundIntoTheContext) {
  GlobalContext& context = Create();
  UserProfile player;
  player.playerId = "p-1";
  player.isOnline = true;
  // Bound before the container gets its dependencies, because the battle context is expected to
  // carry this player's id straight after InitDependencies.
  context.BindLocalPlayer(player);
  BattleGlobalContext battle;
  OfflineGameContainerUi ui;
  GameContainer& container = context.Object().AddComponent<GameContainer>();
  container.InitDependencies(context.ContainerDependencies(battle, ui, nullptr));
  EXPECT_EQ(battle.container, &container);
  EXPECT_NE(battle.backend, nullptr) << "the battle road goes to the backend session";
  EXPECT_EQ(battle.serverTime, &context.serverTime);
  EXPECT_EQ(battle.localPlayer.playerId, "p-1");

  auto early = std::make_shared<RecordedAudit>();
  context.QueueAuditChange(early);
  // Makes the "GameNet" object and binds its service into the context in one call, so all three
  // getters give the same address.
  BackendRpcService& service = container.StartGameNet();
  EXPECT_EQ(context.GetGameRpcService(), &service);
  EXPECT_EQ(context.GetBackendRpcService(), &service);
  EXPECT_EQ(container.GetGameRpcService(), &service);
  auto late = std::make_shared<RecordedAudit>();
  context.QueueAuditChange(late);
  EXPECT_EQ(service.auditChanges, (std::vector<std::shared_ptr<net::rpc::IAuditChange>>{early, late}));

  container.ShutdownGame();
  EXPECT_EQ(context.GetGameRpcService(), nullptr);
  // ShutdownGame unbinds the service at once, but the object itself leaves the scene with the next
  // step.
  m.engine.Step(platform::engine::Nanos{0});
  EXPECT_EQ(m.engine.FindObject("GameNet"), nullptr);
  // The container goes before what it was given.
  container.Destroy();
  // Finishes the destruction inside the test body. The engine outlives this body, so the container
  // would otherwise remain after battle, ui and player are gone.
  m.engine.Step(platform::engine::Nanos{0});
}

// Every battle reads the build configuration as it is when the battle is
// made: the resource's settings, and the battle server the login and the
// lobby wrote into it since.
TEST_F(GlobalContextTest, BattlesReadTheBuildConfigurationAsItStandsWhenTheyAreMade) {
  // No number is used twice, so a setting copied into the wrong field shows up in the checks.
  SetBuildConfig(R"({"envName": "dev", "devMode": true, "battlePingTimes": 4, "battlePingDurationMS": 300,
    "quadTreeDefaultCapacity": 12, "missingEventFetchSize": 7, "replayWithReverting": true,
    "battleNetConfig": {"host": "battle.example", "port": 9100, "isTcp": true, "pollInterval": 0.5},
    "rpcServiceConfig": {"udpRequestIntervalMS": 25, "udpTimeoutMS": 1234, "udpWaitingWarningMS": 99}})");
  GlobalContext& context = Create();
  UserProfile player;
  player.playerId = "p-1";
  player.SetPlayer(trelk::game::model::PlayerTO());
  context.BindLocalPlayer(player);
  BattleGlobalContext battle;
  OfflineGameContainerUi ui;
  GameContainer& container = context.Object().AddComponent<GameContainer>();
  container.InitDependencies(context.ContainerDependencies(battle, ui, nullptr));

  // A reference, not a copy: the checks after the second battle read the refreshed settings
  // through the same name.
  const BattleSessionConfig& read = battle.buildConfig;
  EXPECT_EQ(read.battleNetConfig.host, "battle.example");
  EXPECT_EQ(read.battleNetConfig.port, 9100);
  EXPECT_TRUE(read.battleNetConfig.isTcp);
  EXPECT_FLOAT_EQ(read.battleNetConfig.pollInterval, 0.5f);
  EXPECT_EQ(read.rpcServiceConfig.udpRequestIntervalMS, 25);
  EXPECT_EQ(read.rpcServiceConfig.udpTimeoutMS, 1234);
  EXPECT_EQ(read.rpcServiceConfig.udpWaitingWarningMS, 99);
  EXPECT_EQ(read.battlePingTimes, 4);
  EXPECT_EQ(read.battlePingDurationMS, 300);
  EXPECT_EQ(read.quadTreeDefaultCapacity, 12);
  EXPECT_TRUE(read.replayWithReverting);
  EXPECT_FALSE(read.isProduction);
  EXPECT_EQ(read.battle.clientVersion, std::string(EnvBuildConfig::kClientVersion));
  EXPECT_EQ(read.battle.missingEventFetchSize, 7);

  // The lobby names another battle server; the next battle made dials it,
  // even one that is not built in the end.
  rooms::PointBattleTransport(context.buildConfig, std::string("10.1.2.3"), 9200);
  // The fixture's game configuration holds just a version, so this battle fails for want of a
  // level. The settings are expected to be taken over before that point.
  container.StartTask(container.CreateSinglePlayerBattleSession("b-1", 1, {}, nullptr));
  EXPECT_FALSE(container.lastError.empty()) << "the configuration has no level to play";
  EXPECT_EQ(read.battleNetConfig.host, "10.1.2.3");
  EXPECT_EQ(read.battleNetConfig.port, 9200);
  // Pointing at another server changes host and port; the transport kind stays as the resource set
  // it.
  EXPECT_TRUE(read.battleNetConfig.isTcp);
  container.Destroy();
  m.engine.Step(platform::engine::Nanos{0});
}

// The build configuration here has no gameNetConfig section: the backend
// connection keeps TLS on, as it does outside an explicit developer choice.
TEST_F(GlobalContextTest, WithoutANetworkSectionTheBackendConnectionUsesTls) {
  struct Case {
    const char* text;
    bool useSsl;
  };
  // Developer mode alone does not turn TLS off: the first row has it on and still expects true.
  // Only the third, with an explicit useSsl of false in developer mode, gives false.
  for (const Case& c : {Case{R"({"envName": "dev", "devMode": true})", true},
                        Case{R"({"envName": "prod"})", true},
                        Case{R"({"devMode": true, "gameNetConfig": {"useSsl": false, "port": 9}})", false}}) {
    SetBuildConfig(c.text);
    platform::engine::ManualEngine other;
    GlobalContext& context = GameContext::Create<GlobalContext>(other.engine, "", nullptr, {}, Services());
    EXPECT_EQ(context.GetBackendContext().GetBuildConfig().gameNetConfig.useSsl, c.useSsl) << c.text;
  }
}

TEST_F(GlobalContextTest, TheBackendSessionSeesTheContextAndADestroyedServiceIsUnbound) {
  GlobalContext& context = Create();
  BackendContext& backend = context.GetBackendContext();
  // The context itself is the session's client. The cast makes both sides ClientContext pointers,
  // as a base part may have another address than the whole object.
  EXPECT_EQ(&backend.GetClient(), static_cast<ClientContext*>(&context));
  EXPECT_TRUE(backend.GetBuildConfig().devMode);
  EXPECT_FALSE(backend.GetBuildConfig().production);
  EXPECT_EQ(backend.GetBuildConfig().clientVersion, "1.1.12.2");
  EXPECT_EQ(backend.GetText("OK_Default"), "OK");
  // A key without a text gives the fixed invalid text instead of failing.
  EXPECT_EQ(backend.GetText("No_Such_Key"), kInvalidText);
  EXPECT_EQ(backend.GameConfigVersion(), "7");
  EXPECT_EQ(&backend.GetTicketService(), &context.ticketService);
  EXPECT_EQ(&backend.GetContextTasks(), static_cast<platform::engine::TaskHost*>(context.taskHost));

  // Builds a service without the container, so that the test can destroy its object directly. The
  // dependencies go in before it is bound.
  auto makeService = [&](const char* name) {
    auto& service = m.engine.CreateObject(name).AddComponent<BackendRpcService>();
    service.InitDependencies(backend);
    return &service;
  };
  BackendRpcService* first = makeService("GameNet");
  context.BindBackendRpcService(first);
  context.QueueAuditChange(std::make_shared<RecordedAudit>());
  EXPECT_EQ(first->auditChanges.size(), 1u);
  // UnbindGameRpcService is not called here: the service's own end has to clear the context's
  // pointer, or the context would keep a dangling one.
  first->Object().Destroy();
  m.loop.Step();
  EXPECT_EQ(context.GetGameRpcService(), nullptr);

  // An older service going after a newer one was bound leaves the newer one.
  BackendRpcService* older = makeService("GameNet");
  BackendRpcService* newer = makeService("GameNet");
  context.BindBackendRpcService(older);
  context.BindBackendRpcService(newer);
  older->Object().Destroy();
  m.loop.Step();
  EXPECT_EQ(context.GetGameRpcService(), newer);
}

TEST_F(GlobalContextTest, StoredIdentitiesMoveFromThePreferencesToAnOwnerOnlyFile) {
  // Stored before the context exists, as an earlier run of a client would have left it.
  prefs.SetString("@guestID", "guest-from-an-older-client");
  GlobalContext& context = Create();
  EXPECT_EQ(context.secureStorage->GetGuestUserId(), "guest-from-an-older-client");
  EXPECT_FALSE(prefs.HasKey("@guestID"));
  const auto path = dir.Path() / "data" / "credentials.json";
  ASSERT_TRUE(std::filesystem::exists(path));
  // The mask keeps the nine owner, group and other bits, which must be exactly read and write for
  // the owner, 0600.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(GlobalContextTest, AMissingBuildConfigurationStopsTheCreation) {
  // The fixture's constructor has already written the resource, so it has to be removed. Creation
  // then throws instead of going on with defaults.
  std::filesystem::remove(resourcesDir / "envBuildConfig.json");
  EXPECT_THROW(Create(), BuildConfigError);
}

}  // namespace
