/*
 * Two full client sessions play a scripted battle over a loopback server that delays, drops,
 * duplicates and reorders events, and must end with the same result and the same state at every
 * tick. PlayOnline drives them frame by frame: both sessions get ready, share one start time, take
 * scripted input and run until both models have ended; in the rejoin cases the second player's
 * session is replaced on the way. Through Live it can hand out the first player's recording and
 * per-tick states. The replay test feeds that recording to Replay, which keeps the state of its
 * own ticks, and compares the two maps with ExpectSameTicks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battleclient/session/replay_manager.h"
#include "battleclient/testing/session_net.h"
#include "simulation/testing/determinism_harness.h"

namespace battleclient::testing {
namespace {

namespace sim = trelk::simulation;
namespace simtest = trelk::simulation::testing;
using trelk::proto::EventKey;

// The battle's length in ticks. The last tick that takes input, the rejoin point and the range the
// replays are compared over all depend on it, so a change moves them together.
constexpr int32_t kTicks = 260;

simtest::DeterminismHarness TwoPlayerBattle() {
  simtest::ScriptBuilder b;
  b.Level("open-1")
      .Player(simtest::Participant("a", 1, {"knight"}))
      .Player(simtest::Participant("b", 2, {"archer"}))
      .Configure([](trelk::gameconfig::GameConfig& c) { c.root->battleConfig->battleTicksPerBatch = 6; })
      .Ticks(kTicks);
  return simtest::DeterminismHarness(b.Build());
}

trelk::model::BattleTO ShortBattle(const simtest::DeterminismHarness& h) {
  trelk::model::BattleTO battle = h.Battle();
  battle.initSettings->durationInTicks = kTicks;
  return battle;
}

BattleServerScript LossyServer() {
  BattleServerScript script;
  // The remainder of 7 keeps a delay at a multiple of 50 ms and at 300 ms at most.
  script.delayMs = [](const EventKey& k) { return int64_t{(k.seqId * 7 + k.mappedPlayerId * 3) % 7} * 50; };
  // Early events only: a player's last one lost would show missing to no one.
  script.drop = [](const EventKey& k) { return k.seqId == k.mappedPlayerId; };
  // Events 1, 5, 9 and so on go out twice; player 1's event 1 meets the drop rule as well.
  script.duplicate = [](const EventKey& k) { return k.seqId % 4 == 1; };
  script.reorder = true;
  script.seed = 5;
  return script;
}

// Input of one player: turns and halts at ticks of its own rhythm.
void ScriptedInput(SessionPlayer& p, std::map<int32_t, int32_t>& lastInputTick) {
  BattleManager* m = p.Manager();
  // A session has no usable model before its set-up, at first and again after a rejoin; such
  // frames pass without input.
  if (!m || !m->battleModelInitialized || !m->battleModel) return;
  sim::BattleModel& model = *m->battleModel;
  if (model.IsEnded() || model.battleStage == sim::BattleStage::Paused) return;
  const int32_t tick = model.GetCurrentTickNum();
  // 29 ticks between inputs for player 1 and 35 for player 2, so the two seldom act together.
  const int32_t every = 23 + p.mappedId * 6;
  int32_t& last = lastInputTick[p.mappedId];
  // No input before tick 10 or after tick 200 (200 + 60 = 260). The last input tick starts at 0
  // and lives outside the session, so a rejoined session whose tick is still behind it repeats no
  // input.
  if (tick < 10 || tick + 60 > kTicks || tick - last < every) return;
  last = tick;
  BattleContext& ctx = *m->battleContext;
  // Every fourth period toggles, the others turn. Player 1 at tick 29 has 29 / 29 = 1 and turns to
  // direction (1 + 1) % 4 = 2; at tick 87 the quotient is 3 and it toggles.
  if ((tick / every) % 4 == 3) {
    ctx.trelkWorldService->ToggleTrelkEvent(model, ctx.battleEventBatcher);
  } else {
    const auto d = static_cast<trelk::model::Direction>((tick / every + p.mappedId) % 4);
    ctx.trelkWorldService->ChangeTrelkDirection(model, ctx.battleView, d, ctx.battleEventBatcher);
  }
}

// A session without a model counts as not ended, which keeps the main loop going while a rejoin
// builds one.
bool Ended(const SessionPlayer& p) {
  const sim::BattleModel* m = p.Model();
  return m && m->IsEnded();
}

struct OnlineCase {
  RigTransport transport;
  bool rejoin;

  // googletest finds this by argument-dependent lookup and prints the case with it in failure
  // messages.
  friend void PrintTo(const OnlineCase& c, std::ostream* os) {
    *os << (c.transport == RigTransport::Tcp ? "Tcp" : "Udp") << (c.rejoin ? " rejoin" : "");
  }
};

// What a live battle left: the first player's recording and every tick's
// state.
struct Live {
  trelk::model::BattleRecordingTO recording;
  std::map<int32_t, protobuf::Bytes> states;
};

// Two full sessions play a battle over the lossy loopback server, one of
// them optionally leaving mid-battle and rejoining from the server's copy:
// both end with the same result and the same state at every tick.
void PlayOnline(const OnlineCase c, Live* live) {
  simtest::DeterminismHarness harness = TwoPlayerBattle();
  const trelk::model::BattleTO battle = ShortBattle(harness);

  SessionNet net(LossyServer(), {1, 2});
  SessionPlayer& a = net.AddPlayer(c.transport, 1, "a", harness.Config());
  SessionPlayer& b = net.AddPlayer(c.transport, 2, "b", harness.Config());
  // The backend's copy knows the start time the lobby announced.
  trelk::model::BattleTO backendCopy = battle;
  // Captures the copy by reference: the start time is written into it only later, and a rejoin has
  // to fetch it with that time.
  b.host->fetchBattle = [&net, &backendCopy](const std::optional<std::string>&) { return net.ServerBattle(backendCopy); };
  a.host->StartNewBattle(battle);
  b.host->StartNewBattle(battle);

  // Connect, set up, ping, ready.
  for (int i = 0; i < 100 && (a.backend.readies.empty() || b.backend.readies.empty()); ++i) {
    net.Frame();
    ASSERT_TRUE(net.Settle()) << net.Describe();
  }
  // Also catches the loop above running out of its 100 frames, when no ready signal has come.
  ASSERT_EQ(a.backend.readies.size(), 1u) << a.host->lastStartError << " connected " << (a.Manager() ? a.Manager()->connectedReports : -1) << " model " << (a.Model() != nullptr);
  ASSERT_EQ(b.backend.readies.size(), 1u);
  EXPECT_EQ(a.backend.readies[0].battleId, battle.initSettings->battleId);

  // The lobby announces the start.
  const int64_t startTime = a.serverTime.NowMs() + 500;
  backendCopy.initSettings->startTime = startTime;
  a.Manager()->StartPreparedBattle(startTime);
  b.Manager()->StartPreparedBattle(startTime);

  std::map<int32_t, int32_t> lastInput;
  bool rejoined = false;
  // Kept to tell the new session from the old one; after the rejoin step it is only compared, not
  // followed.
  BattleManager* first = b.Manager();
  for (int i = 0; i < 400 && !(Ended(a) && Ended(b)); ++i) {
    ScriptedInput(a, lastInput);
    ScriptedInput(b, lastInput);
    net.Frame();
    ASSERT_TRUE(net.Settle()) << "frame " << i;
    // True first at a tick above 130; the flag lets the loss happen once.
    if (c.rejoin && !rejoined && b.Model() && b.Model()->GetCurrentTickNum() > kTicks / 2) {
      // The transport reports the battle lost; nothing leaves the server
      // until the new session has spoken to it.
      rejoined = true;
      net.pump = false;
      first->rpcStateListener->SetRejoinBattleState();
      net.engine.engine.Step(platform::engine::Nanos{0});
      ASSERT_NE(b.Manager(), first);
      // Runs frames without scripted input until the new session has prepared something to send,
      // 100 at most.
      for (int k = 0; k < 100 && b.Manager()->battleRpcService->traffic.prepared == 0; ++k) {
        net.Frame();
        ASSERT_TRUE(net.Settle());
      }
      net.pump = true;
    }
  }
  ASSERT_TRUE(Ended(a));
  ASSERT_TRUE(Ended(b)) << b.host->lastStartError;
  EXPECT_EQ(a.host->sessions, 1) << "no loss made the first player rejoin";
  EXPECT_TRUE(a.presentation.popups.empty());

  if (c.rejoin) {
    EXPECT_EQ(b.host->sessions, 2);
    EXPECT_EQ(b.backend.readies.size(), 1u) << "a rejoin sends no ready signal";
    ASSERT_EQ(b.presentation.rejoinDialogs.size(), 1u);
    EXPECT_FALSE(b.presentation.rejoinDialogs[0]->IsOpen()) << "the new session's start closed it";
    EXPECT_FALSE(b.presentation.rejoinDialogs[0]->lostConnectionShown);
    EXPECT_TRUE(b.presentation.popups.empty());
    // The new session caught up from the battle's start in one frame.
    ASSERT_EQ(b.presentation.worlds.size(), 2u);
    EXPECT_GE(b.presentation.worlds[1].Get()->resyncs, 1);
  } else {
    EXPECT_EQ(b.host->sessions, 1);
  }
  for (SessionPlayer* p : {&a, &b}) {
    EXPECT_EQ(p->presentation.uiServices.back()->matchOvers, 1) << p->playerId;
    // At least 256 of the 260 ticks must have been kept; the replay test is stricter and needs
    // each of them.
    EXPECT_GT(p->states.size(), static_cast<size_t>(kTicks) - 5) << p->playerId;
  }
  const auto resultA = protobuf::MessageWriter::ToBytes(
      BattleResultOf(*a.Model(), *a.Context()->battleRepositoryFactory));
  const auto resultB = protobuf::MessageWriter::ToBytes(
      BattleResultOf(*b.Model(), *b.Context()->battleRepositoryFactory));
  EXPECT_EQ(resultA, resultB);
  EXPECT_EQ(a.Model()->GetCurrentTickNum(), b.Model()->GetCurrentTickNum());
  // Equal sizes, together with each tick of one map being found in the other, prove that both
  // sessions kept the same ticks.
  ASSERT_EQ(a.states.size(), b.states.size());
  for (const auto& [tick, bytes] : a.states) {
    ASSERT_EQ(b.states.count(tick), 1u) << "tick " << tick;
    // Compared inside ASSERT_TRUE so that a failure names the tick instead of printing two whole
    // states.
    ASSERT_TRUE(bytes == b.states.at(tick)) << "the sessions differ at tick " << tick;
  }
  // Without input, two idle battles would agree and prove little.
  EXPECT_GT(a.Model()->localEventKeys.size(), 3u) << "the scripted input was played";
  if (live) {
    // Taken out here because the sessions go away with net when this function returns.
    live->recording = *a.Manager()->GetBattleRecording();
    live->states = a.states;
  }
}

class OnlineSessionTest : public ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineSessionTest, TwoSessionsEndIdentical) { PlayOnline(GetParam(), nullptr); }

// A replay of the recording on its own engine, every simulated tick kept.
struct Replay {
  // The global context holds the addresses of this object's own members, so a Replay has to stay
  // where it was built.
  Replay() : serverTime(clock) {
    tickets.battleTicket = "replay";
    global.serverTime = &serverTime;
    global.deviceClock = &clock;
    global.ticketService = &tickets;
    global.presentation = &presentation;
    global.buildConfig.quadTreeDefaultCapacity = 8;
  }
  // The zero-time step carries out the destruction while the watch, the states and the context
  // still exist. Left to the members' reverse order, the engine would go after them, with the
  // session still pointing at them.
  ~Replay() {
    if (object) object->Destroy();
    engine.engine.Step(platform::engine::Nanos{0});
  }
  BattleReplayManager& Start(const trelk::model::BattleRecordingTO& recording, int32_t tickToNum) {
    object = &engine.engine.CreateObject("BattleSession");
    manager = &object->AddComponent<BattleReplayManager>();
    manager->InitDependencies(global);
    // Set before the start task runs, as the simulator may be created inside it. The watch wraps
    // the simulator's logic and takes its place as tick runner, so ticks run through it and land
    // in states.
    manager->onSimulatorCreated = [this](BattleSimulator& s) {
      watch = std::make_unique<StateWatch>(s.Logic(), &states);
      s.tickRunner = watch.get();
    };
    manager->StartTask(manager->StartBattleWorld(recording, true, false, tickToNum));
    return *manager;
  }
  void Frame() {
    clock.AdvanceMs(16);
    engine.loop.Step(0.016);
  }
  // Start must have run before this, since manager is null until then.
  bool Ended() const { return manager->battleModel && manager->battleModel->IsEnded(); }
  // Gives up silently after 2000 frames, 32 s of game time, so callers assert Ended() afterwards.
  void RunToEnd() {
    for (int i = 0; i < 2000 && !Ended(); ++i) Frame();
  }

  RigClock clock;
  platform::engine::ManualEngine engine;
  common::ServerTime serverTime;
  net::rpc::TrelkTicketService tickets;
  RecordingBattlePresentation presentation;
  BattleGlobalContext global;
  platform::engine::GameObject* object = nullptr;
  BattleReplayManager* manager = nullptr;
  std::unique_ptr<StateWatch> watch;
  std::map<int32_t, protobuf::Bytes> states;
};

// Both ends are included. Presence is checked before at(), which would throw on a missing tick.
void ExpectSameTicks(const std::map<int32_t, protobuf::Bytes>& live, const std::map<int32_t, protobuf::Bytes>& replay,
                     int32_t from, int32_t to) {
  for (int32_t t = from; t <= to; ++t) {
    ASSERT_EQ(live.count(t), 1u) << "live tick " << t;
    ASSERT_EQ(replay.count(t), 1u) << "replayed tick " << t;
    ASSERT_TRUE(live.at(t) == replay.at(t)) << "the replay differs at tick " << t;
  }
}

// The recording of a live online battle, played back straight and from a
// chosen tick a tick at a time, is the live battle at every tick.
TEST(ReplaySessionTest, ReplayIsTheLiveBattle) {
  Live live;
  PlayOnline({RigTransport::Tcp, false}, &live);
  // A failed ASSERT in PlayOnline only returns from that function; without this check the test
  // would go on with an empty recording.
  if (HasFatalFailure()) return;
  ASSERT_FALSE(live.recording.events.empty());

  {
    Replay r;
    r.Start(live.recording, 0);
    r.RunToEnd();
    ASSERT_TRUE(r.Ended());
    EXPECT_EQ(r.presentation.uiServices.back()->matchOvers, 1);
    ExpectSameTicks(live.states, r.states, 1, kTicks);
    EXPECT_TRUE(*r.manager->GetBattleRecording() == live.recording) << "the backup is the recording as given";
  }
  {
    Replay r;
    BattleReplayManager& m = r.Start(live.recording, 120);
    // The start itself has already simulated up to the chosen tick, before any frame has run.
    EXPECT_EQ(m.battleModel->GetCurrentTickNum(), 120);
    EXPECT_TRUE(m.battleContext->battleTimeMultiplier.IsPaused());
    EXPECT_TRUE(m.GetBattleHud()->isReplayPaused);
    for (int i = 0; i < 5; ++i) r.Frame();
    EXPECT_EQ(m.battleModel->GetCurrentTickNum(), 120) << "paused";
    // Each click lets one tick through while the replay stays paused: 121, 122, 123.
    for (int k = 1; k <= 3; ++k) {
      m.GetBattleHud()->OnOneTickClickedEvent();
      r.Frame();
      EXPECT_EQ(m.battleModel->GetCurrentTickNum(), 120 + k);
    }
    m.battleContext->battleTimeMultiplier.SetTimeMultiplier(8);
    m.battleContext->battleTimeMultiplier.Unpause();
    r.RunToEnd();
    ASSERT_TRUE(r.Ended());
    // Starts at tick 1, not 120, so the ticks run through on the way to the chosen one are
    // compared too.
    ExpectSameTicks(live.states, r.states, 1, kTicks);
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, OnlineSessionTest,
                         ::testing::Values(OnlineCase{RigTransport::Tcp, false}, OnlineCase{RigTransport::Udp, false},
                                           OnlineCase{RigTransport::Tcp, true}, OnlineCase{RigTransport::Udp, true}),
                         [](const ::testing::TestParamInfo<OnlineCase>& p) {
                           // googletest allows only letters, digits and underscores in these
                           // names, hence "TcpRejoin" here where PrintTo writes a space.
                           return std::string(p.param.transport == RigTransport::Tcp ? "Tcp" : "Udp") +
                                  (p.param.rejoin ? "Rejoin" : "");
                         });

}  // namespace
}  // namespace battleclient::testing
