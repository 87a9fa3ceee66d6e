// The battle-session container over a real backend session (the scripted
// backend behind the loopback TLS gateway) and, for configuration
// downloads, a loopback HTTP server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_manager.h"
#include "battleclient/session/replay_manager.h"
#include "battleclient/testing/recording_presentation.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/testing/loopback_host.h"
#include "net/testing/loopback_server.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/tests/test_support.h"
#include "player/audits.h"
#include "shell/game_container.h"
#include "shell/testing/recording_shell.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace {

namespace gp = trelk::game::proto;
namespace gc = trelk::gameconfig;
namespace simtest = trelk::simulation::testing;
using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
using platform::testing::LoopbackServer;

// Joins a container to a scripted backend, a loopback server for configurations and recording
// screens, all on the backend fixture's engine and clocks. Most tests start a battle as a task,
// pump frames until something observable happens and then check the container. The order of the
// members matters: the backend fixture comes first and so goes last, and the mutex and routes
// stand before the server whose handler uses them.
class ContainerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { trelk::wiring::RegisterClientTypes(); }

  ContainerTest()
      : server([this](const LoopbackServer::Request& r) {
          // Locked because a request can be served while a test is adding a route.
          std::lock_guard lock(mutex);
          auto it = routes.find(r.path);
          // A version nobody served gets a 404, which is how a configuration comes to be
          // unavailable.
          if (it == routes.end()) return LoopbackServer::Reply{LoopbackServer::Action::Respond, 404, "not found"};
          return it->second;
        }) {
    // The harness supplies the base of each configuration here and the battle that the rejoin test
    // sends back.
    simtest::ScriptBuilder b;
    b.Level("open-1").Player(simtest::Participant("a", 1, {"knight"})).Ticks(600);
    harness = std::make_unique<simtest::DeterminismHarness>(b.Build());
    std::filesystem::create_directories(resourcesDir);
    // Version 57 is on disk before the handler is made, so it is the game's own version at the
    // start of each test. Battles that ask for 57 need no download.
    platform::testing::WriteFile(resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(Versioned("57")));
    gameConfigs = std::make_unique<gc::GameConfigHandler>(
        gc::GameConfigHandler::Services{resources, files, http, patcher}, (dir.Path() / "cache").string() + "/");

    profile.playerId = "a";
    // GetOrCreate makes the nested records, which the two lines below then reach through plain
    // arrows.
    profile.player.GetOrCreate().battleConnection.GetOrCreate().selectedMapLevelTemplateId = "open-1";
    profile.player->battleConnection->selectedWorldMapNodeId = "node-1";
    profile.player->battleConnection->lastBattleTicket = "tk-old";

    // Battles read the same clocks as the backend fixture, so start times can be compared exactly.
    global.serverTime = &f.context.serverTime;
    global.deviceClock = &f.context.deviceClock;
    global.ticketService = &f.context.tickets;
    global.localPlayer.playerId = "a";
    // The battles here run on the offline transport.
    global.localPlayer.isOnline = false;
    global.buildConfig.quadTreeDefaultCapacity = 8;
    // An online battle's transport reaches no battle server: a free loopback port.
    global.buildConfig.battleNetConfig.host = net::testing::kLoopbackHost;
    global.buildConfig.battleNetConfig.port = net::testing::UnusedLoopbackPort();
    global.presentation = &presentation;

    auto& object = f.engine.engine.CreateObject("GlobalContext");
    container = &object.AddComponent<GameContainer>();
    GameContainerDependencies deps;
    deps.battle = &global;
    deps.gameConfigHandler = gameConfigs.get();
    deps.http = &http;
    deps.patcher = &patcher;
    deps.localPlayer = &profile;
    deps.notificationRepository = &f.context.notifications;
    deps.backendContext = &f.context;
    // Looked up on each call, because the container is wired here before the fixture connects
    // below.
    deps.gameRpcService = [this]() -> GameRpcService* { return f.service; };
    // Keeps each bound service in order; a null entry means the service was unbound.
    deps.bindGameRpcService = [this](GameRpcService* s) { bound.push_back(s); };
    deps.prepareSpritesheetsForLobbyOnly = [this] { ++lobbySheets; };
    deps.ui = &ui;
    container->InitDependencies(std::move(deps));
    // Each announced start is noted with the server time at which it arrived. Tests also use the
    // growth of this list as the sign that a session has started.
    f.context.notifications.AddReceiveListener(
        trelk::game::model::NotificationType::BattleStarted, [this](const trelk::game::model::NotificationTO& n) {
          starts.push_back({n.battleStartNotificationTO->startTime, f.context.serverTime.NowMs()});
        });
    // Not an ASSERT, since those return from the function in a way a constructor does not allow.
    EXPECT_TRUE(f.StartAndConnect());
  }
  ~ContainerTest() override {
    // The engine lives in the first member and would go last, after the profile, the screens and
    // the other things the container points to. Destroying the container here, with a frame to
    // carry it out, removes it while they still exist.
    container->Object().Destroy();
    f.Frame();
  }

  // Works on a copy, so the harness keeps its own configuration. The 3 second warm-up and the 10
  // second rejoin limit set here are what the timing checks below count on.
  gc::GameConfig Versioned(const std::string& version) const {
    gc::GameConfig c = *harness->Config();
    c.root->version = version;
    c.root->battleConfig->battleWarmUpTimeSeconds = 3;
    c.root->battleConfig->rejoinTimeoutSeconds = 10;
    return c;
  }
  void Serve(const std::string& version) {
    std::lock_guard lock(mutex);
    const auto bytes = protobuf::MessageWriter::ToBytes(Versioned(version));
    // Info hands out just the server's base address, so this path has to match the one the
    // download builds from the version.
    routes["/config-" + version + ".bytes"] = {LoopbackServer::Action::Respond, 200,
                                               std::string(bytes.begin(), bytes.end())};
  }
  gp::ConfigInfo Info(const std::string& version) const {
    gp::ConfigInfo info;
    info.version = version;
    info.urlToDownload = server.Url();
    return info;
  }
  GameContainer::Participants Players() const { return {simtest::Participant("a", 1, {"knight"})}; }
  // An offline battle of the player, its session started.
  BattleManager* StartOfflineBattle(const std::string& battleId) {
    profile.isOnline = false;
    // Starts pile up over a test, so the wait is for one more than before, not for the first.
    const size_t before = starts.size();
    container->StartTask(container->CreateBattleSession(battleId, 7, Info("57"), Players(), nullptr, false));
    EXPECT_TRUE(f.PumpUntil([&] { return starts.size() > before; }));
    return dynamic_cast<BattleManager*>(container->GetCurrentBattleSession());
  }
  template <class T>
  static std::vector<T> Body(const net::backend_testing::RecordedRequest& r) {
    T m;
    // The request must have a body, as it is dereferenced unchecked. The parsed message comes back
    // as the one element of a vector.
    protobuf::MessageReader::MergeFrom(m, *r.request.requestBody);
    return {m};
  }

  BackendFixture f;
  platform::testing::TempDir dir;
  std::filesystem::path resourcesDir = dir.Path() / "resources";
  platform::resources::DirectoryResources resources{resourcesDir};
  platform::storage::LocalFileSystem files{(dir.Path() / "data").string()};
  platform::patch::BsdiffPatchApplier patcher;
  std::mutex mutex;
  std::map<std::string, LoopbackServer::Reply> routes;
  LoopbackServer server;
  platform::http::CurlHttpClient http;
  std::unique_ptr<simtest::DeterminismHarness> harness;
  std::unique_ptr<gc::GameConfigHandler> gameConfigs;
  UserProfile profile;
  RecordingBattlePresentation presentation;
  OfflineGameContainerUi ui;
  BattleGlobalContext global;
  GameContainer* container = nullptr;
  std::vector<GameRpcService*> bound;
  int32_t lobbySheets = 0;
  struct Start {
    int64_t startTime;
    // Server time on arrival; startTime minus this is the warm-up that was left.
    int64_t at;
  };
  std::vector<Start> starts;
};

// One row: the version the battle asks for, what the server gains before it, whether a battle
// configuration results, the game's version afterwards and whether the server was asked at all.
struct VersionCase {
  const char* name;
  const char* battle;
  std::vector<const char*> served;
  bool ready;
  const char* gameAfter;
  bool downloads;
};

// The same number copies the game configuration; a newer one updates the
// game configuration first; an older one is fetched for the battle alone.
// Without a configuration of the battle's version nothing is built on
// another.
TEST_F(ContainerTest, TheBattleConfigurationForEachVersionOfTheBattle) {
  // The order of the rows matters, because the game configuration carries over. The third row
  // moves the game from 57 to 58, so the last two are older than 58 and must leave it there. The
  // tag in 57.b does not count: its number equals 57.
  const std::vector<VersionCase> cases = {
      {"equal", "57", {}, true, "57", false},
      {"equal with another tag", "57.b", {}, true, "57", false},
      {"newer", "58", {"58"}, true, "58", true},
      {"older", "55", {"55"}, true, "58", true},
      {"older and not to be had", "54", {}, false, "58", true},
  };
  for (const VersionCase& c : cases) {
    for (const char* v : c.served) Serve(v);
    // Cleared for each row, so that the paths seen below belong to this row alone.
    server.ClearRequests();
    trelk::simulation::BattleConfigHandler handler;
    bool done = false, ready = false;
    // Everything is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would stay in the lambda object. The info is taken by value since the
    // caller's temporary is gone after the call; the references are to locals that the wait below
    // keeps alive until the task is done.
    auto run = [](GameContainer& g, gp::ConfigInfo info, trelk::simulation::BattleConfigHandler& h, bool& ok,
                  bool& finished) -> platform::engine::Task<> {
      ok = co_await g.PrepareBattleConfig(std::move(info), h);
      finished = true;
    };
    f.engine.engine.FreeTasks().StartTask(run(*container, Info(c.battle), handler, ready, done));
    ASSERT_TRUE(f.PumpUntil([&] { return done; })) << c.name;
    EXPECT_EQ(ready, c.ready) << c.name;
    EXPECT_EQ(gameConfigs->GetVersion().ToString(), c.gameAfter) << c.name;
    // An attempt counts as a download: version 54 is asked for and answered with a 404.
    EXPECT_EQ(server.Paths().empty(), !c.downloads) << c.name;
    if (c.ready) {
      ASSERT_TRUE(handler.config) << c.name;
      EXPECT_EQ(gc::ContentVersion(handler.config->root->version), gc::ContentVersion(c.battle)) << c.name;
      EXPECT_NE(handler.config.get(), gameConfigs->config.get()) << c.name << ": a copy, not the game's own";
    } else {
      EXPECT_FALSE(handler.config) << c.name;
    }
  }
}

// Offline the battle is built and its session started in the one task, and
// a local start notification stands in for the server's.
TEST_F(ContainerTest, AnOfflineBattleStartsInItsTaskAndAnnouncesItsStart) {
  profile.isOnline = false;
  std::vector<float> progress;
  BattleStartListener listener([&](float p, const std::string&) { progress.push_back(p); }, nullptr);
  container->StartTask(container->CreateBattleSession("b-1", 7, Info("57"), Players(), &listener, false));
  ASSERT_TRUE(f.PumpUntil([&] { return !starts.empty(); }));
  // Exactly the 3 seconds from Versioned, since both times come from the same server clock.
  EXPECT_EQ(starts[0].startTime - starts[0].at, 3000) << "the warm-up after the server time";
  auto* manager = dynamic_cast<BattleManager*>(container->GetCurrentBattleSession());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Object().Name(), "BattleSession");
  EXPECT_EQ(manager->Object().Parent(), &container->Object());
  ASSERT_TRUE(manager->battleModel);
  EXPECT_EQ(manager->battleModel->battle.initSettings->battleId, "b-1");
  EXPECT_EQ(manager->battleContext->Object().Parent(), &manager->Object());
  // The whole sequence is compared, so a step that is skipped, repeated or out of order fails too.
  EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.45f, 0.6f, 0.7f}));
  EXPECT_TRUE(f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::CreateBattle)).empty());

  // The test plays the receiver of the notification and hands the announced time back. Ticks are
  // then awaited to show that the battle runs.
  container->StartPreparedBattleSession(starts[0].startTime);
  ASSERT_TRUE(f.PumpUntil([&] { return manager->battleModel->GetCurrentTickNum() > 30; }));
  EXPECT_TRUE(container->lastError.empty()) << container->lastError;
}

// A session left while it starts ends its start there: no start is
// announced for it and the container is told why.
TEST_F(ContainerTest, ASessionLeftWhileItStartsIsNotAnnounced) {
  profile.isOnline = false;
  container->StartTask(container->CreateBattleSession("b-gone", 7, Info("57"), Players(), nullptr, false));
  // Taken with no frame in between: offline, with a matching configuration, the session exists as
  // soon as the task is started. The weak reference turns empty when the session is destroyed.
  const platform::engine::WeakRef<BattleManager> session(
      dynamic_cast<BattleManager*>(container->GetCurrentBattleSession()));
  ASSERT_TRUE(session);
  f.Frames(20);  // within its ping measurement
  container->EndCurrentBattleSession(true);
  // Two seconds more, in which a start that had not been cut short could still show up in the
  // list.
  f.Frames(200);
  EXPECT_FALSE(session);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(container->lastError, "the session left while it started");
  EXPECT_EQ(ui.poolClears, 1) << "left with the cache cleared";
}

struct CreateCase {
  const char* name;
  ScriptedReply reply;
  bool session;
};

// Online the battle is registered first; its ticket is the current one
// before the manager exists. A refused or failed registration builds no
// session and leaves no context behind.
TEST_F(ContainerTest, AnOnlineBattleStartsOnlyWithItsTicket) {
  gp::RespCreateBattle withTicket;
  withTicket.battleTicket = "tk-1";
  const std::vector<CreateCase> cases = {
      {"ticket", ScriptedReply::AnswerWith(withTicket), true},
      {"no ticket", ScriptedReply::AnswerWith(gp::RespCreateBattle{}), false},
      {"error reply", ScriptedReply::Error(500, "refused", false), false},
  };
  for (const CreateCase& c : cases) {
    // Ends the session of the row before, and the frame lets it go, so each row begins with none.
    container->EndCurrentBattleSession(false);
    f.Frame();
    f.context.tickets.battleTicket.reset();
    profile.isOnline = true;
    f.backend.Script(gp::GameRequestType::CreateBattle, {c.reply});
    // Set only if the callback runs. That tells a row with no session apart from one whose session
    // was made without a ticket.
    std::optional<std::string> ticketAtSession;
    container->onSessionCreated = [&](platform::engine::Component&) {
      ticketAtSession = f.context.tickets.battleTicket.value_or("");
    };
    // The backend keeps all its requests, so the wait below looks for one beyond this count. It
    // then ends on either outcome, a session or an error.
    const size_t requests = f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::CreateBattle)).size();
    container->StartTask(container->CreateBattleSession("b-2", 9, Info("57"), Players(), nullptr, false));
    // No frame has run yet, so the reply cannot have arrived.
    EXPECT_EQ(container->GetCurrentBattleSession(), nullptr) << c.name << ": none before the reply";
    ASSERT_TRUE(f.PumpUntil([&] {
      return f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::CreateBattle)).size() > requests &&
             (container->GetCurrentBattleSession() != nullptr || !container->lastError.empty());
    })) << c.name;
    // A few frames more let a dropped battle's context be destroyed before it is searched for
    // below.
    f.Frames(3);
    const auto sent = f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::CreateBattle)).back();
    const gp::ReqCreateBattle request = Body<gp::ReqCreateBattle>(sent)[0];
    ASSERT_TRUE(request.battle) << c.name;
    EXPECT_EQ(request.battle->initSettings->battleId, "b-2") << c.name;
    EXPECT_EQ(request.battle->initSettings->battleConfigInfo->version, "57") << c.name;
    EXPECT_EQ(container->GetCurrentBattleSession() != nullptr, c.session) << c.name << " " << container->lastError;
    if (c.session) {
      EXPECT_EQ(ticketAtSession, "tk-1") << c.name;
    } else {
      EXPECT_FALSE(ticketAtSession) << c.name;
      EXPECT_FALSE(container->lastError.empty()) << c.name;
      EXPECT_EQ(f.engine.engine.FindObject("BattleContext"), nullptr) << c.name << ": the context went with the battle";
    }
  }
}

// A battle the backend still runs is rebuilt from its reply as a rejoin:
// caught up to the server's time, the dialog closed by its start. Any other
// status rebuilds nothing and leaves the current session alone.
TEST_F(ContainerTest, ARejoinRebuildsTheBattleOnlyWhenTheBackendRunsIt) {
  BattleManager* current = StartOfflineBattle("b-0");
  ASSERT_NE(current, nullptr);
  // The plain pointer is good for comparing addresses, but the session is destroyed by the
  // successful rejoin. The weak reference can still be asked then.
  const platform::engine::WeakRef<BattleManager> currentRef(current);

  gp::RespGetBattle failed;
  failed.status = gp::GetBattleRespStatus::FailedToGetBattle;
  gp::RespGetBattle waiting;
  waiting.status = gp::GetBattleRespStatus::BattleWaitingToStart;
  // The status is the one the callback has to report. It equals the backend's own status where
  // there is one, and is FailedToGetBattle for the error reply.
  struct Refusal {
    const char* name;
    ScriptedReply reply;
    gp::GetBattleRespStatus status;
  };
  // A request that fails is a failed rejoin: its caller must not wait with
  // the dialog open for ever.
  const std::vector<Refusal> refusals = {
      {"failed", ScriptedReply::AnswerWith(failed), gp::GetBattleRespStatus::FailedToGetBattle},
      {"waiting to start", ScriptedReply::AnswerWith(waiting), gp::GetBattleRespStatus::BattleWaitingToStart},
      {"error reply", ScriptedReply::Error(500, "gone", false), gp::GetBattleRespStatus::FailedToGetBattle},
  };
  std::vector<gp::GetBattleRespStatus> statuses;
  for (const Refusal& r : refusals) {
    f.backend.Script(gp::GameRequestType::GetBattle, {r.reply});
    statuses.clear();
    ui.rejoinDialog = std::make_shared<RecordingRejoinDialog>();
    container->RejoinBattleSession("tk-9", [&](gp::GetBattleRespStatus s) { statuses.push_back(s); }, false);
    ASSERT_TRUE(f.PumpUntil([&] { return !statuses.empty(); })) << r.name;
    // A second callback or a late change of session would show within these frames, since exactly
    // one status is expected.
    f.Frames(5);
    EXPECT_EQ(statuses, std::vector<gp::GetBattleRespStatus>{r.status}) << r.name;
    EXPECT_EQ(container->GetCurrentBattleSession(), current) << r.name;
    EXPECT_FALSE(current->left) << r.name;
  }

  gp::RespGetBattle running;
  running.status = gp::GetBattleRespStatus::BattleStarted;
  // The harness's battle is a complete one; it is given its own id, the installed version 57, so
  // that nothing is downloaded, and a start two seconds in the past.
  trelk::model::BattleTO battle = harness->Battle();
  battle.initSettings->battleId = "b-9";
  battle.initSettings->battleConfigInfo = Info("57");
  battle.initSettings->startTime = f.context.serverTime.NowMs() - 2000;
  running.initialBattle = battle;
  f.backend.Script(gp::GameRequestType::GetBattle, {ScriptedReply::AnswerWith(running)});
  auto dialog = std::make_shared<RecordingRejoinDialog>();
  ui.rejoinDialog = dialog;
  // The last argument is true this time, and the dialog shows the lost connection at once.
  container->RejoinBattleSession("tk-9", [&](gp::GetBattleRespStatus s) { statuses.push_back(s); }, true);
  EXPECT_TRUE(dialog->lostConnectionShown);
  ASSERT_TRUE(f.PumpUntil([&] { return !dialog->open; }));
  EXPECT_EQ(statuses.back(), gp::GetBattleRespStatus::BattleStarted);
  const auto asked = f.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::GetBattle)).back();
  EXPECT_EQ(Body<gp::ReqGetBattle>(asked)[0].battleTicket, "tk-9");
  auto* rejoined = dynamic_cast<BattleManager*>(container->GetCurrentBattleSession());
  ASSERT_NE(rejoined, nullptr);
  ASSERT_NE(rejoined, current);
  EXPECT_FALSE(currentRef) << "the earlier session left";
  EXPECT_TRUE(rejoined->battleData->isRejoin);
  // 2000 / 16 is 125 ticks. It is a lower bound, because time goes on while the battle is rebuilt.
  EXPECT_GE(rejoined->battleModel->GetCurrentTickNum(), 2000 / 16) << "caught up to the server's time";
  // The battle came back: the time-out ends without a word.
  f.Frames(1200);
  EXPECT_TRUE(ui.popups.empty());
  EXPECT_EQ(container->GetCurrentBattleSession(), rejoined);
}

struct TimeoutCase {
  const char* name;
  std::optional<int> closeAfterFrames;  // 10 ms frames
  bool givenUp;
};

// With the limit at 10 s and the dialog still open, the attempt is given up
// after ten one-second waits: the session leaves, the home screen shows and
// the popup's close, by any means, forgets the last battle and tells the
// backend. A dialog closed before that ends the wait silently.
TEST_F(ContainerTest, ARejoinDialogStillOpenAfterTheLimitGivesTheRejoinUp) {
  const std::vector<TimeoutCase> cases = {
      {"still open", std::nullopt, true},
      {"closed after 5 s", 500, false},
  };
  for (const TimeoutCase& c : cases) {
    // Each row needs a new session, since the first row's is given up. The last battle's ticket is
    // restored below for the same reason.
    const platform::engine::WeakRef<BattleManager> session(StartOfflineBattle(std::string("b-") + c.name));
    ASSERT_TRUE(session) << c.name;
    profile.player->battleConnection->lastBattleTicket = "tk-old";
    auto dialog = std::make_shared<RecordingRejoinDialog>();
    ui.rejoinDialog = dialog;
    ui.popups.clear();
    // The screens keep counting over both rows, so the counts are compared with those taken here.
    const int32_t mainDialogs = ui.mainDialogs;
    const int32_t soundStops = ui.soundStops;
    container->StartTask(container->TimeoutBattleRejoin(dialog));
    // Checked before any frame: the sounds stop as soon as the task starts.
    EXPECT_EQ(ui.soundStops, soundStops + 1) << c.name;
    // 995 frames are 9.95 seconds, just short of the limit, and the 20 after the loop bring it to
    // 10.15. Single frames let the second row close its dialog at frame 500.
    for (int frame = 0; frame < 995; ++frame) {
      if (c.closeAfterFrames && frame == *c.closeAfterFrames) dialog->Close();
      f.Frame();
    }
    EXPECT_TRUE(ui.popups.empty()) << c.name << ": not before ten seconds";
    f.Frames(20);
    ASSERT_EQ(ui.popups.size(), c.givenUp ? 1u : 0u) << c.name;
    EXPECT_EQ(!session, c.givenUp) << c.name;
    if (!c.givenUp) continue;
    EXPECT_EQ(ui.popups[0].title, "Invalid Text") << "no translations here";
    EXPECT_EQ(ui.mainDialogs, mainDialogs + 1);
    EXPECT_FALSE(dialog->open);
    EXPECT_GT(ui.poolClears, 0) << "left with cache clearing";
    // Counted while the popup is still open, so the audit found below comes from closing it.
    const size_t audits = f.service->auditChanges.size();
    ASSERT_TRUE(ui.ClosePopup());
    EXPECT_FALSE(profile.player->battleConnection->lastBattleTicket);
    ASSERT_EQ(f.service->auditChanges.size(), audits + 1);
    EXPECT_EQ(f.service->auditChanges.back()->AuditType(),
              static_cast<int32_t>(GameAuditChangeType::LeaveBattle));
  }
}

// A replay replaces the session without clearing the cache; the loading
// dialog it is given stays until the replay's world is built, else the
// container opens and closes its own.
TEST_F(ContainerTest, AReplayReplacesTheSessionAndClosesItsLoadingDialog) {
  BattleManager* live = StartOfflineBattle("b-live");
  ASSERT_NE(live, nullptr);
  const platform::engine::WeakRef<BattleManager> liveRef(live);
  container->StartPreparedBattleSession(starts.back().startTime);
  ASSERT_TRUE(f.PumpUntil([&] { return live->battleModel->GetCurrentTickNum() > 60; }));
  // Copied, because the manager it comes from is destroyed when the replay takes its place.
  const trelk::model::BattleRecordingTO recording = *live->GetBattleRecording();
  const int32_t clears = ui.poolClears;

  for (const bool given : {true, false}) {
    std::shared_ptr<OfflineGameContainerUi::LoadingDialog> dialog;
    if (given) dialog = std::dynamic_pointer_cast<OfflineGameContainerUi::LoadingDialog>(ui.ShowLoadingDialog());
    // With a dialog given, this second one stays open to show that the container closes it.
    // Without one, it is closed beforehand, so a dialog the container opens can be told by the
    // count.
    auto other = std::dynamic_pointer_cast<OfflineGameContainerUi::LoadingDialog>(ui.ShowLoadingDialog());
    if (!given) other->Close();
    const size_t dialogs = ui.loadingDialogs.size();
    container->StartBattleReplay(recording, true, false, 0, dialog);
    if (given) {
      EXPECT_FALSE(other->open) << "every other dialog closed";
    }
    // With a dialog given, the last in the list is the other one, closed at once, so the given one
    // has to be checked by itself. Without one, the last is the container's own.
    ASSERT_TRUE(f.PumpUntil([&] {
      auto* replay = dynamic_cast<BattleReplayManager*>(container->GetCurrentBattleSession());
      return replay && replay->battleModel && !ui.loadingDialogs.back()->open && (!given || !dialog->open);
    })) << given;
    EXPECT_EQ(ui.loadingDialogs.size(), dialogs + (given ? 0 : 1)) << given;
    // The live session goes in the first round; the second replaces one replay with another.
    EXPECT_FALSE(liveRef);
  }
  EXPECT_EQ(ui.poolClears, clears) << "replaced without clearing the cache";
  container->ClearBattleCache();
  EXPECT_EQ(ui.poolClears, clears + 1);
  // Each clearing in this test raises the three counters together, so the assets and the lobby
  // sheets can be checked against the pool's count.
  EXPECT_EQ(ui.assetReleases, clears + 1);
  EXPECT_EQ(lobbySheets, clears + 1);
}

TEST_F(ContainerTest, GameNetIsReplacedByEachStartAndGoesWithTheShutdown) {
  BackendRpcService& first = container->StartGameNet();
  EXPECT_EQ(first.Object().Name(), "GameNet");
  EXPECT_EQ(first.Object().Parent(), &container->Object());
  BackendRpcService& second = container->StartGameNet();
  EXPECT_NE(&first, &second);
  // The second service is bound straight after the first, with no null between them.
  EXPECT_EQ(bound, (std::vector<GameRpcService*>{&first, &second}));
  // Destruction takes effect with the frame, so the children are counted after it.
  f.Frame();
  EXPECT_EQ(container->Object().ChildCount(), 1u) << "the first GameNet is gone";
  const platform::engine::WeakRef<BattleManager> session(StartOfflineBattle("b-net"));
  ASSERT_TRUE(session);
  container->ShutdownGame();
  // The session and the binding are dropped at once, while the objects themselves go with the next
  // frame.
  EXPECT_EQ(container->GetCurrentBattleSession(), nullptr);
  EXPECT_EQ(bound.back(), nullptr);
  f.Frame();
  EXPECT_FALSE(session);
  EXPECT_EQ(container->Object().ChildCount(), 0u);
  container->ShutdownGame();  // nothing left to shut
  f.Frame();
  EXPECT_EQ(container->Object().ChildCount(), 0u);
}

}  // namespace
