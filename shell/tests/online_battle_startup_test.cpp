// Two whole clients from their start-up to a verified online battle: each is
// its own Game with its global context and battle-session container on one
// manual engine, logs in over TLS to its scripted backend behind the
// loopback gateway, joins the lobby, is sent to the loopback battle server by
// the address the backend gives, and plays a battle of a built-in level with
// its own input while the server delays, duplicates, loses and withholds the
// relayed events up to the battle's last tick; one client rejoins in the
// middle. Both end with the same state at every tick and the same verified
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battleclient/session/battle_manager.h"
#include "battleclient/session/result_verifier.h"
#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/testing/loopback_battle_server.h"
#include "battleclient/testing/recording_presentation.h"
#include "battleclient/testing/session_net.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/login/net_login_sequence.h"
#include "net/rooms/lobby_flow.h"
#include "net/rooms/testing/recording_lobby_screens.h"
#include "net/testing/loopback_host.h"
#include "net/testing/test_authority.h"
#include "net/testing/wait.h"
#include "platform/engine/main_loop.h"
#include "platform/tests/test_support.h"
#include "shell/battle_start.h"
#include "shell/game.h"
#include "shell/testing/recording_shell.h"
#include "shell/tests/shell_platform.h"
#include "wiring/client_types.h"

#ifndef TRELK_CONTENT_DIR
#error "TRELK_CONTENT_DIR names the folder the build writes the content into"
#endif

namespace {

namespace gp = trelk::game::proto;
namespace gm = trelk::game::model;
namespace sim = trelk::simulation;
using battleclient::testing::BattleServerScript;
using battleclient::testing::LoopbackBattleServer;
using battleclient::testing::RigClock;
using battleclient::testing::StateWatch;
using net::backend_testing::ScriptedBackend;
using net::backend_testing::ScriptedReply;
using trelk::proto::BattleRequestType;
using trelk::proto::EventKey;

constexpr const char* kLevel = "meadow";
constexpr int64_t kFrameMs = 16;  // one tick a frame, as at 60 frames a second
constexpr int32_t kBattleTicks = 720;
constexpr int32_t kRejoinTick = kBattleTicks / 2;
constexpr int32_t kMaxFrames = 4 * kBattleTicks;
// Input stops early enough for its pushes, twice lost and late, to arrive.
constexpr int32_t kLastInputMargin = 60;
// What the built-in envBuildConfig of this run says; the battles must read it.
constexpr int32_t kPingTimes = 3;
constexpr size_t kMissingEventFetchSize = 2;
const std::string kBuildConfig = R"({"envName": "dev", "devMode": true, "battlePingTimes": 3,
  "battlePingDurationMS": 200, "quadTreeDefaultCapacity": 8, "missingEventFetchSize": 2,
  "rpcServiceConfig": {"CoroutineInterval": 0.01, "udpRequestIntervalMS": 10, "udpTimeoutMS": 60000,
                       "udpWaitingWarningMS": 60000}})";

const net::testing::TestAuthority& Authority() {
  static const net::testing::TestAuthority authority;
  return authority;
}

// The built-in content with the level's battles cut short, so that a whole
// battle takes seconds.
std::shared_ptr<trelk::gameconfig::GameConfig> Content() {
  const auto bytes = platform::testing::ReadFile(std::filesystem::path(TRELK_CONTENT_DIR) / "config.bytes");
  auto config = std::make_shared<trelk::gameconfig::GameConfig>();
  protobuf::MessageReader::MergeFrom(*config, bytes);
  const auto* level = config->GetMapLevelById(std::string(kLevel));
  if (level == nullptr) return nullptr;
  auto* map = config->maps.Find(*level->mapId);
  if (map == nullptr) return nullptr;
  map->battleDurationInTicks = kBattleTicks;
  return config;
}

gm::PlayerHeroTO Hero(const std::string& heroId, const std::string& spellId) {
  gm::PlayerHeroTO hero;
  hero.heroTemplateId = heroId;
  hero.level = 1;
  hero.currentSpellTemplateId = spellId;
  gm::PlayerHeroSpellTO spell;
  spell.spellLevel = 1;
  spell.spellTemplateId = spellId;
  hero.unlockedSpells.Add(spellId, spell);
  return hero;
}

gm::BattleParticipantTO Participant(const std::string& id, int32_t team, const gm::PlayerHeroTO& hero) {
  gm::BattleParticipantTO p;
  p.playerId = id;
  p.teamId = team;
  p.heroes = {hero};
  auto& info = p.playerInfo.GetOrCreate();
  info.playerId = id;
  info.name = id;
  info.level = 1;
  return p;
}

// One client: its platform, its scripted backend, its run and what the test
// keeps of its battles.
struct Client {
  Client(int32_t team_, int32_t mappedId_, std::string playerId_, gm::PlayerHeroTO hero_, RigClock& clock)
      : team(team_),
        mappedId(mappedId_),
        playerId(std::move(playerId_)),
        hero(std::move(hero_)),
        backend([&clock] { return clock.UtcNowMs(); }, Authority().Issue({net::testing::kTestServerName}, {})) {}

  void WriteResources(const trelk::gameconfig::GameConfig& content) {
    std::filesystem::create_directories(platform.resourcesDir);
    platform::testing::WriteFile(platform.resourcesDir / "envBuildConfig.json",
                                 std::vector<uint8_t>(kBuildConfig.begin(), kBuildConfig.end()));
    platform::testing::WriteFile(platform.resourcesDir / "config.bytes", protobuf::MessageWriter::ToBytes(content));
    trelk::i18n::TranslationConfiguration english;
    english.version = "1";
    platform::testing::WriteFile(platform.resourcesDir / "localisation-ENGLISH.bytes",
                                 protobuf::MessageWriter::ToBytes(english));
  }

  GlobalContext& Context() const { return *game->GetGlobalContext(); }
  GameContainer& Container() const { return *Context().GetGameContainer(); }
  BattleManager* Manager() const { return dynamic_cast<BattleManager*>(Container().GetCurrentBattleSession()); }
  sim::BattleModel* Model() const {
    BattleManager* m = Manager();
    return m ? m->battleModel.get() : nullptr;
  }
  bool Running() const {
    BattleManager* m = Manager();
    return m && m->battleModelInitialized && m->battleModel && !m->left;
  }
  bool Ended() const {
    const sim::BattleModel* m = Model();
    return m && m->IsEnded();
  }

  int32_t team;
  int32_t mappedId;
  std::string playerId;
  gm::PlayerHeroTO hero;
  ShellPlatform platform;
  ScriptedBackend backend;
  NetLoginSequence login;
  RecordingBattlePresentation presentation;
  shell_testing::RecordingGameScreens gameScreens;
  rooms::RecordingLobbyScreens screens;
  std::unique_ptr<ContainerBattleSessions> sessions;
  Game* game = nullptr;
  // Every tick's final state over all the client's sessions.
  std::map<int32_t, protobuf::Bytes> states;
  std::vector<std::unique_ptr<StateWatch>> watches;
  std::vector<BattleManager*> managers;
  // The battle server's traffic with the client before its current session.
  int64_t receivedBase = 0;
  int64_t sentBase = 0;
  int32_t inputs = 0;
  net::backend_testing::WireWait wire;
};

class OnlineBattleStartUpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { trelk::wiring::RegisterClientTypes(); }

  void SetUp() override {
    content = Content();
    ASSERT_TRUE(content) << "the built-in content has the level " << kLevel;
    const auto* level = content->GetMapLevelById(std::string(kLevel));
    // The player of each team takes the team's last free slot, as battle
    // creation hands them out.
    auto teams = content->maps.Find(*level->mapId)->GetPlayerTeams();
    ASSERT_GE(teams.size(), 2u);
    std::vector<std::pair<int32_t, int32_t>> slots;
    for (const auto& [teamId, ids] : teams) slots.emplace_back(teamId, ids.back());
    clients.push_back(std::make_unique<Client>(slots[0].first, slots[0].second, "alice", Hero("ranger", "meteors"), clock));
    clients.push_back(std::make_unique<Client>(slots[1].first, slots[1].second, "bob", Hero("sniper", "thunder"), clock));

    BattleServerScript script;
    script.delayMs = [](const EventKey& k) { return int64_t{(k.seqId * 7 + k.mappedPlayerId * 3) % 9} * 40; };
    script.duplicate = [](const EventKey& k) { return k.seqId % 4 == 1; };
    // Every push is lost on the way at least once, the last ones too: only
    // the resends bring them, the last ones in the battle's last second.
    script.lostSends = [](const EventKey& k) { return k.seqId % 3 == 0 ? 2 : 1; };
    // Withheld early: later events show them missing and they are fetched.
    script.drop = [](const EventKey& k) { return k.seqId < 40 && k.seqId % 5 == 2; };
    script.reorder = true;
    script.seed = 9;
    std::vector<int32_t> ids;
    for (auto& c : clients) ids.push_back(c->mappedId);
    server = std::make_unique<LoopbackBattleServer>([this] { return clock.UtcNowMs(); }, script, ids);
  }

  void TearDown() override {
    for (auto& c : clients) {
      if (c->game != nullptr && c->game->GetGlobalContext() != nullptr) c->Container().ShutdownGame();
    }
    m.engine.Step(platform::engine::Nanos{0});
    for (auto& c : clients) {
      if (c->game != nullptr) c->game->Object().Destroy();
    }
    m.engine.Step(platform::engine::Nanos{0});
    server.reset();
  }

  // A frame of both clients: the clocks, the engine, then the server's due pushes.
  void Frame() {
    clock.AdvanceMs(kFrameMs);
    m.clock.Advance(std::chrono::milliseconds(kFrameMs));
    m.engine.Step(std::chrono::milliseconds(kFrameMs));
    if (pump) server->Pump();
  }

  // Frames until `done`; game time waits for the backends' requests on
  // their way and a little real time for the sockets.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      for (auto& c : clients) {
        BackendRpcService* service = c->game->GetGlobalContext() ? c->Context().GetBackendRpcService() : nullptr;
        if (service) c->wire.Wait(c->backend, service->GetRpcService());
      }
      Frame();
      net::testing::WaitUntil(done, std::chrono::milliseconds(2));
    }
    return done();
  }

  // The battle server has read all a session sent, and the session's
  // transport has handed on all the server sent it.
  bool BattleQuiet() {
    for (auto& c : clients) {
      BattleManager* mgr = c->Manager();
      if (!mgr || mgr->left || mgr->rejoinStarted || !mgr->battleRpcService || !mgr->rpcServiceManager) continue;
      const int64_t delivered = mgr->battleRpcService->traffic.replies + mgr->rpcServiceManager->PushFrames();
      if (server->Received(c->mappedId) - c->receivedBase < mgr->battleRpcService->traffic.prepared) return false;
      if (delivered < server->SentTo(c->mappedId) - c->sentBase) return false;
    }
    return true;
  }
  bool SettleBattle(std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    return net::testing::WaitUntil(
        [this] {
          m.engine.Step(platform::engine::Nanos{0});
          return BattleQuiet();
        },
        limit);
  }

  void StartClient(Client& c) {
    c.WriteResources(*content);
    auto& object = m.engine.CreateObject("Game");
    m.engine.CreateObject("Canvas", &object).AddComponent<UiCanvas>();
    GameServices services(GlobalContextServices{c.platform.resources, c.platform.files, c.platform.prefs,
                                                c.platform.http, c.platform.patcher, c.platform.platform.Services(),
                                                clock});
    services.netLogin = &c.login;
    services.battlePresentation = &c.presentation;
    c.gameScreens.Fill(services);
    c.game = &object.AddComponent<Game>(services);
  }

  // What the client's backend answers, up to the battle's registration.
  void ScriptBackend(Client& c) {
    gp::RespLogin login;
    login.ticket = "ticket-" + c.playerId;
    c.backend.Script(gp::GameRequestType::Login, {ScriptedReply::AnswerWith(login)});
    gp::RespSync sync;
    auto& player = sync.player.emplace();
    player.playerId = c.playerId;
    player.additionalInfo.emplace().lastCompletedTutorialStage = trelk::model::tutorial::TutorialStage::End;
    player.heroes.emplace().unlockedHeroes.Add(*c.hero.heroTemplateId, c.hero);
    auto& connection = player.battleConnection.emplace();
    connection.selectedMapLevelTemplateId = kLevel;
    connection.selectedWorldMapNodeId = kLevel;
    c.backend.Script(gp::GameRequestType::Sync, {ScriptedReply::AnswerWith(sync)});

    gp::RespJoinLobby join;
    auto& lobby = join.notification.emplace();
    lobby.ready = true;
    lobby.battleId = "battle-1";
    // Each player's own port of the battle server.
    lobby.battleHost = "127.0.0.1";
    lobby.battlePort = server->UdpPort(c.mappedId);
    lobby.battleSeed = 4242;
    lobby.configInfo.emplace().version = content->root->version;
    for (const auto& other : clients) lobby.participants.push_back(Participant(other->playerId, other->team, other->hero));
    c.backend.Script(gp::GameRequestType::JoinBattleLobby, {ScriptedReply::AnswerWith(join)});
    gp::RespCreateBattle created;
    created.battleTicket = battleclient::testing::TicketOf(c.mappedId);
    c.backend.Script(gp::GameRequestType::CreateBattle, {ScriptedReply::AnswerWith(created)});
  }

  // The lobby dialog is the real flow, on its own scene object.
  void OpenLobby(Client& c) {
    c.sessions = std::make_unique<ContainerBattleSessions>(c.Container());
    Client* self = &c;
    c.screens.makeWaitingDialog = [this, self]() -> std::shared_ptr<rooms::IWaitingForPlayersDialog> {
      auto& object = m.engine.CreateObject(rooms::kWaitingDialogId);
      auto& flow = object.AddComponent<rooms::LobbyFlow>(LobbyServicesOf(self->Context(), self->screens, *self->sessions));
      return std::shared_ptr<rooms::IWaitingForPlayersDialog>(
          &flow, [&object](rooms::IWaitingForPlayersDialog*) { object.Destroy(); });
    };
    // Every session keeps each tick's state and counts the server's traffic from its start.
    c.Container().onSessionCreated = [this, self](platform::engine::Component& session) {
      auto* manager = dynamic_cast<BattleManager*>(&session);
      if (manager == nullptr) return;
      self->managers.push_back(manager);
      self->receivedBase = server->Received(self->mappedId);
      self->sentBase = server->SentTo(self->mappedId);
      manager->onSimulatorCreated = [self](BattleSimulator& s) {
        self->watches.push_back(std::make_unique<StateWatch>(s.Logic(), &self->states));
        s.tickRunner = self->watches.back().get();
      };
    };
  }

  // Turns in bursts of consecutive ticks, each a direction change, as a
  // player's thumb makes them.
  void Input(Client& c) {
    if (!c.Running()) return;
    BattleManager& mgr = *c.Manager();
    sim::BattleModel& model = *mgr.battleModel;
    if (model.IsEnded() || model.battleStage == sim::BattleStage::Paused) return;
    const int32_t tick = model.GetCurrentTickNum();
    if (tick < 20 || tick + kLastInputMargin > kBattleTicks || tick == lastInput[c.mappedId]) return;
    const int32_t phase = (tick + 5 * c.mappedId) % 24;
    if (phase >= 4) return;
    lastInput[c.mappedId] = tick;
    BattleContext& ctx = *mgr.battleContext;
    const auto d = static_cast<trelk::model::Direction>((tick / 24 + phase + c.mappedId) % 4);
    ctx.trelkWorldService->ChangeTrelkDirection(model, ctx.battleView, d, ctx.battleEventBatcher);
    ++c.inputs;
  }

  // The requests of a type a player's sessions sent, each once: one sent
  // again (UDP) has the same id and payload.
  std::vector<trelk::proto::BattleRpcRequest> Distinct(int32_t mappedId, BattleRequestType type) {
    std::set<std::pair<int32_t, protobuf::Bytes>> seen;
    std::vector<trelk::proto::BattleRpcRequest> out;
    for (const auto& r : server->Requests(mappedId, type)) {
      if (seen.insert({r.rpc.id, r.battle.reqPayload.value_or(protobuf::Bytes{})}).second) out.push_back(r.battle);
    }
    return out;
  }

  RigClock clock;
  platform::engine::ManualEngine m;
  std::shared_ptr<trelk::gameconfig::GameConfig> content;
  std::vector<std::unique_ptr<Client>> clients;
  std::unique_ptr<LoopbackBattleServer> server;
  std::map<int32_t, int32_t> lastInput;
  bool pump = true;
};

TEST_F(OnlineBattleStartUpTest, TwoClientsLogInJoinPlayRejoinAndEndIdentical) {
  Client& a = *clients[0];
  Client& b = *clients[1];
  for (auto& c : clients) {
    ScriptBackend(*c);
    StartClient(*c);
  }
  ASSERT_TRUE(FramesUntil([&] { return a.game->StartupDone() && b.game->StartupDone(); }, 20));

  // The login over TLS, through the start-up's own login sequence.
  for (auto& c : clients) {
    auto& gameNet = c->Context().GetBackendContext().GetBuildConfig().gameNetConfig;
    net::testing::UseLoopbackHost(gameNet);
    gameNet.port = c->backend.Port();
    gameNet.useSsl = true;
    gameNet.trustedAuthoritiesPem = Authority().CertificatePem();
    c->game->Login(c->playerId);
  }
  ASSERT_TRUE(FramesUntil([&] { return !a.login.isLogining && !b.login.isLogining; }));
  for (auto& c : clients) {
    ASSERT_EQ(c->Context().GetLocalPlayer().playerId, c->playerId);
    ASSERT_NE(c->Context().GetBackendRpcService(), nullptr);
    EXPECT_EQ(c->Context().ticketService.ticket, "ticket-" + c->playerId);
  }

  // Both join the lobby, which is ready at once and names each one's battle
  // server; the container builds and registers the battle, the session
  // connects, measures the clock and reports ready.
  for (auto& c : clients) {
    OpenLobby(*c);
    const auto* level = c->Context().GetGameConfig()->GetMapLevelById(std::string(kLevel));
    BattleStartRequests(c->Context(), c->screens).StartMultiplayerBattle(std::nullopt, kLevel, *level);
  }
  const auto readies = [](Client& c) {
    return c.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::BattleReady)).size();
  };
  // Before the battle, a session the server never hears from only waits.
  constexpr auto kSetUpWait = std::chrono::milliseconds(20);
  ASSERT_TRUE(FramesUntil([&] {
    SettleBattle(kSetUpWait);
    return (readies(a) == 1 && readies(b) == 1) || !a.Container().lastError.empty() ||
           !b.Container().lastError.empty();
  })) << "a: " << a.Container().lastError << " b: " << b.Container().lastError;
  ASSERT_EQ(readies(a), 1u) << a.Container().lastError;
  ASSERT_EQ(readies(b), 1u) << b.Container().lastError;
  for (auto& c : clients) {
    ASSERT_NE(c->Model(), nullptr);
    ASSERT_EQ(c->Model()->localMappedPlayerId, c->mappedId);
    // The build configuration's settings reached the battle.
    EXPECT_EQ(Distinct(c->mappedId, BattleRequestType::Ping).size(), static_cast<size_t>(kPingTimes));
  }

  // The backend announces the start on the next poll's reply; the lobby
  // starts the prepared battles.
  const int64_t startTime = clock.UtcNowMs() + 2500;
  for (auto& c : clients) {
    gm::NotificationTO started;
    started.notificationType = gm::NotificationType::BattleStarted;
    started.battleStartNotificationTO.emplace().startTime = startTime;
    ScriptedReply reply = ScriptedReply::Answer();
    reply.headers.emplace().notifications.push_back(started);
    c->backend.Script(gp::GameRequestType::Poll, {reply, ScriptedReply::Answer()});
    c->Context().GetGameRpcService()->ExecuteCmd(std::make_shared<PollCommand>(), false);
  }
  const bool started = FramesUntil([&] {
    SettleBattle(kSetUpWait);
    return (a.Running() && b.Running()) || !a.Container().lastError.empty() || !b.Container().lastError.empty();
  });
  ASSERT_TRUE(started && a.Running() && b.Running())
      << "a: " << a.Container().lastError << " b: " << b.Container().lastError;

  // The battle, one client rejoining half-way.
  bool rejoined = false;
  for (int frame = 0; frame < kMaxFrames && !(a.Ended() && b.Ended()); ++frame) {
    Input(a);
    Input(b);
    Frame();
    ASSERT_TRUE(SettleBattle()) << "frame " << frame;
    if (!rejoined && b.Running() && b.Model()->GetCurrentTickNum() >= kRejoinTick) {
      rejoined = true;
      // The backend's copy: the battle as registered, started when announced,
      // with every event the battle server has. Nothing leaves the server
      // until the new session has spoken to it.
      pump = false;
      const auto created = b.backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::CreateBattle));
      ASSERT_EQ(created.size(), 1u);
      gp::ReqCreateBattle registered;
      protobuf::MessageReader::MergeFrom(registered, *created[0].request.requestBody);
      trelk::model::BattleTO initial = *registered.battle;
      initial.initSettings->startTime = startTime;
      b.backend.Script(gp::GameRequestType::GetBattle, {ScriptedReply::AnswerWith(server->BackendCopy(initial))});
      BattleManager* first = b.Manager();
      first->rpcStateListener->SetRejoinBattleState();
      ASSERT_TRUE(FramesUntil([&] {
        BattleManager* now = b.Manager();
        return now != nullptr && now != first && now->battleRpcService && now->battleRpcService->traffic.prepared > 0;
      })) << b.Container().lastError;
      pump = true;
    }
  }
  ASSERT_TRUE(a.Ended()) << "tick " << (a.Model() ? a.Model()->GetCurrentTickNum() : -1);
  ASSERT_TRUE(b.Ended()) << "tick " << (b.Model() ? b.Model()->GetCurrentTickNum() : -1) << " "
                         << b.Container().lastError;
  ASSERT_TRUE(rejoined);
  // The last confirmations and their replies.
  for (int i = 0; i < 50 && server->PendingPushes() > 0; ++i) {
    Frame();
    ASSERT_TRUE(SettleBattle());
  }

  EXPECT_EQ(a.managers.size(), 1u) << "no loss made the first client rejoin";
  EXPECT_EQ(b.managers.size(), 2u);
  ASSERT_EQ(b.presentation.rejoinDialogs.size(), 1u);
  EXPECT_FALSE(b.presentation.rejoinDialogs[0]->IsOpen()) << "the new session's start closed it";
  EXPECT_EQ(readies(b), 1u) << "a rejoin sends no ready signal";
  EXPECT_GT(server->Resent(), 0) << "lost pushes came with their resend";
  EXPECT_EQ(server->PendingPushes(), 0u) << "every relayed frame was confirmed";
  int64_t fetched = 0;
  for (auto& c : clients) {
    SCOPED_TRACE(c->playerId);
    EXPECT_EQ(c->presentation.uiServices.back()->matchOvers, 1);
    EXPECT_TRUE(c->presentation.popups.empty());
    EXPECT_TRUE(c->Model()->missedEvents.empty());
    for (const auto& r : Distinct(c->mappedId, BattleRequestType::GetEvent)) {
      trelk::proto::ReqGetMissingEvent req;
      protobuf::MessageReader::MergeFrom(req, *r.reqPayload);
      EXPECT_LE(req.eventKey.size(), kMissingEventFetchSize);
      ++fetched;
    }
    // Every battle request names the client's version.
    for (const auto& r : server->Requests()) {
      if (r.player != c->mappedId) continue;
      ASSERT_EQ(r.rpc.clientVersion, std::string(EnvBuildConfig::kClientVersion));
    }
    // Input of consecutive ticks leaves in batches of the configured period.
    const auto requests = Distinct(c->mappedId, BattleRequestType::AppleBattleEvent);
    size_t events = 0;
    for (const auto& r : requests) {
      trelk::proto::ReqApplyBattleEvent req;
      protobuf::MessageReader::MergeFrom(req, *r.reqPayload);
      events += req.events.size();
    }
    EXPECT_GT(c->inputs, 40);
    EXPECT_LE(requests.size() * 3, events * 2) << requests.size() << " requests carried " << events << " events";
  }
  EXPECT_GT(fetched, 0) << "withheld events were fetched";

  // The same state at every tick.
  EXPECT_EQ(a.Model()->GetCurrentTickNum(), b.Model()->GetCurrentTickNum());
  ASSERT_GE(a.states.size(), static_cast<size_t>(kBattleTicks) - 5);
  ASSERT_EQ(a.states.size(), b.states.size());
  for (const auto& [tick, bytes] : a.states) {
    ASSERT_EQ(b.states.count(tick), 1u) << "tick " << tick;
    ASSERT_TRUE(bytes == b.states.at(tick)) << "the clients differ at tick " << tick;
  }

  // The result screens' check: both report the same result, which the
  // backend verifies.
  std::vector<trelk::model::BattleResultTO> results;
  for (auto& c : clients) {
    BattleManager& mgr = *c->Manager();
    results.push_back(BattleResultOf(*mgr.battleModel, *mgr.battleContext->battleRepositoryFactory));
  }
  ASSERT_TRUE(results[0] == results[1]) << protobuf::ToText(results[0]) << "\n" << protobuf::ToText(results[1]);
  for (auto& c : clients) {
    SCOPED_TRACE(c->playerId);
    gp::RespVerifyBattleResult verdict;
    verdict.result = results[0];
    c->backend.Script(gp::GameRequestType::VerifyBattleResult, {ScriptedReply::AnswerWith(verdict)});
    BattleManager& mgr = *c->Manager();
    gp::ReqVerifyBattleResult request;
    request.battleTicket = c->Context().ticketService.battleTicket;
    request.result = results[c->mappedId == a.mappedId ? 0 : 1];
    request.mapLevelTemplateId = kLevel;
    SessionResultVerifier verifier(*mgr.global->backend, c->Container(), mgr.GetBattleRecordingRepository());
    std::optional<SessionResultVerifier::Outcome> outcome;
    verifier.VerifyOnline(request, [&](SessionResultVerifier::Outcome o, const trelk::model::BattleResultTO*) {
      outcome = o;
    });
    ASSERT_TRUE(FramesUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, SessionResultVerifier::Outcome::Verified);
    const auto& recorded = mgr.GetBattleRecording()->battleResult;
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(recorded->isVerified);
    const auto sent = c->backend.RequestsOfType(static_cast<int32_t>(gp::GameRequestType::VerifyBattleResult));
    ASSERT_EQ(sent.size(), 1u);
    gp::ReqVerifyBattleResult got;
    protobuf::MessageReader::MergeFrom(got, *sent[0].request.requestBody);
    EXPECT_EQ(got.battleTicket, battleclient::testing::TicketOf(c->mappedId));
    ASSERT_TRUE(got.result);
    EXPECT_TRUE(*got.result == results[0]);
  }
}

}  // namespace
