/*
 * Plays whole offline battles in one process. The fixture builds a scripted one-player level,
 * points a global context at recorders for presentation, backend and container, and starts the
 * single-player manager. A full run goes through Start, StartPreparedBattle and then Frame until
 * the model reports its end, after which the recorders are read. Frame moves the clock and the
 * engine loop together, so no test waits for real time. Smaller tests cover a start without battle
 * data and the conversion of frames to battle milliseconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battleclient/session/offline_ports.h"
#include "battleclient/session/single_player_manager.h"
#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/testing/recording_presentation.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "platform/engine/engine.h"
#include "simulation/testing/determinism_harness.h"

namespace battleclient::testing {
namespace {

namespace sim = trelk::simulation;
namespace simtest = trelk::simulation::testing;

constexpr int32_t kTicks = 240;

struct SinglePlayer {
  // setUp edits the battle before Start hands it to the manager, so a test can change the starting
  // state; an empty function is skipped. serverTime is built from clock, which therefore has to
  // stay declared before it.
  explicit SinglePlayer(std::function<void(trelk::model::BattleTO&)> setUp = {}) : serverTime(clock) {
    simtest::ScriptBuilder b;
    b.Level("open-1")
        .Player(simtest::Participant("a", 1, {"knight"}))
        .Configure([](trelk::gameconfig::GameConfig& c) {
          c.root->battleConfig->battleTicksPerBatch = 6;
          const auto* level = c.GetMapLevelById("open-1");
          // The count of two recording events per input in the first test rests on this flag.
          c.maps.Find(level->mapId.value_or(""))->isSinglePlayerMap = true;
        })
        .Ticks(kTicks);
    harness = std::make_unique<simtest::DeterminismHarness>(b.Build());
    battle = harness->Battle();
    battle.initSettings->durationInTicks = kTicks;
    if (setUp) setUp(battle);
    global.serverTime = &serverTime;
    global.deviceClock = &clock;
    global.ticketService = &tickets;
    global.localPlayer.playerId = "a";
    global.localPlayer.isOnline = false;
    global.buildConfig.quadTreeDefaultCapacity = 8;
    global.presentation = &presentation;
    global.backend = &backend;
    global.container = &container;
  }
  // Members are destroyed in reverse order of declaration, so the recorders and global go before
  // engine. The session object is therefore destroyed here, and the engine stepped by zero time,
  // while everything the manager was given still exists.
  ~SinglePlayer() {
    if (object) object->Destroy();
    engine.engine.Step(platform::engine::Nanos{0});
  }
  // The tests look at battleModel straight after this call, with no frame between, so
  // StartBattleManager has to finish inside StartTask. The configuration is set before BattleData
  // is built, which takes its handler.
  BattleSinglePlayerManager& Start() {
    auto& contextObject = engine.engine.CreateObject("BattleContext");
    BattleContext& context = contextObject.AddComponent<BattleContext>();
    context.SetupBindings(&global);
    context.battleRepositoryFactory->battleConfigHandler->SetConfig(harness->Config());
    object = &engine.engine.CreateObject("BattleSession");
    manager = &object->AddComponent<BattleSinglePlayerManager>();
    manager->InitDependencies(global);
    listener = std::make_unique<BattleStartListener>(
        [this](float f, const std::string&) { progress.push_back(f); }, nullptr);
    auto data = std::make_shared<BattleData>(battle, std::nullopt, std::vector<trelk::proto::BattleEventPtr>{},
                                             context.battleRepositoryFactory->battleConfigHandler.get(), nullptr);
    manager->StartTask(manager->StartBattleManager(data, &context, listener.get()));
    return *manager;
  }
  // The clock moves before the loop so that code run in this step reads the new time. It takes
  // whole milliseconds, 16 for 1/60 s, while the loop gets the uncut seconds.
  void Frame(double seconds = 1.0 / 60) {
    clock.AdvanceMs(static_cast<int64_t>(seconds * 1000));
    engine.loop.Step(seconds);
  }
  sim::BattleModel& Model() { return *manager->battleModel; }

  RigClock clock;
  platform::engine::ManualEngine engine;
  common::ServerTime serverTime;
  net::rpc::TrelkTicketService tickets;
  RecordingBattlePresentation presentation;
  RecordingBattleBackend backend;
  RecordingSessionContainer container;
  BattleGlobalContext global;
  std::unique_ptr<simtest::DeterminismHarness> harness;
  trelk::model::BattleTO battle;
  platform::engine::GameObject* object = nullptr;
  BattleSinglePlayerManager* manager = nullptr;
  std::unique_ptr<BattleStartListener> listener;
  std::vector<float> progress;
};

TEST(SinglePlayerSessionTest, PlaysToItsEndOnTheSimulatedClock) {
  SinglePlayer s;
  BattleSinglePlayerManager& m = s.Start();
  ASSERT_TRUE(m.battleModel);
  EXPECT_EQ(s.progress, (std::vector<float>{0.3f, 0.45f, 0.6f, 0.7f}));
  EXPECT_EQ(m.GetBattleRpcService(), nullptr);
  EXPECT_EQ(m.battleContext->battleRpcService, nullptr);
  EXPECT_EQ(m.battleContext->battleEventBatcher, nullptr);
  EXPECT_EQ(m.battleContext->serverTime, m.clockTime.get()) << "battle services read battle time";
  ASSERT_EQ(s.container.startNotifications.size(), 1u);
  const int64_t start = s.container.startNotifications[0];
  // No frame has run since Start, so the clock still shows the moment of the start. With
  // battlePrepareSecs at 3, the expected value would be the clock plus 3000.
  EXPECT_EQ(start, m.clockTime->time + m.battleModel->mapTemplate->battlePrepareSecs * 1000);

  m.StartPreparedBattle(start);
  EXPECT_EQ(s.presentation.waiting.size(), 1u);
  // At speed 8 a frame of 1/60 s moves the battle clock by 133 ms.
  m.battleContext->battleTimeMultiplier.SetTimeMultiplier(8);
  int inputs = 0;
  // The cap stops a battle that does not end from hanging the run: 3000 frames of 133 ms are 399 s
  // of battle time.
  for (int i = 0; i < 3000 && !m.battleModel->IsEnded(); ++i) {
    const int64_t before = m.clockTime->time;
    s.Frame();
    // The third of a millisecond left over per frame is dropped and not carried on; otherwise one
    // frame in three would show 134.
    EXPECT_EQ(m.clockTime->time - before, 133);
    const int32_t tick = s.Model().GetCurrentTickNum();
    // One input for each 25 ticks passed: the first at tick 25 or soon after, the next from 50.
    // From tick 210 on none are made, so there are at most 8 (209 / 25).
    if (tick > 20 && tick < kTicks - 30 && tick / 25 > inputs) {
      ++inputs;
      BattleContext& ctx = *m.battleContext;
      ctx.trelkWorldService->ChangeTrelkDirection(s.Model(), ctx.battleView,
                                                  static_cast<trelk::model::Direction>(inputs % 4), nullptr);
    }
  }
  ASSERT_TRUE(m.battleModel->IsEnded());
  EXPECT_FALSE(s.presentation.waiting[0].open) << "the countdown closed it";
  EXPECT_EQ(s.Model().battleStage, sim::BattleStage::WaitingForResult);
  EXPECT_EQ(s.presentation.uiServices.back()->matchOvers, 1);
  ASSERT_FALSE(s.presentation.huds.empty());
  EXPECT_TRUE(s.presentation.huds.back()->showing);
  EXPECT_GT(inputs, 3);
  // Each input reaches the model and, on a single-player map, is reported
  // to the recording twice.
  EXPECT_EQ(s.Model().localEventKeys.size(), static_cast<size_t>(inputs));
  EXPECT_EQ(m.GetBattleRecording()->events.size(), static_cast<size_t>(2 * inputs));
  EXPECT_EQ(s.presentation.turnIndication.turns.size(), static_cast<size_t>(inputs));
  m.EndBattle(kTicks);
  EXPECT_EQ(s.presentation.uiServices.back()->matchOvers, 1) << "the match-over sequence opens once";

  m.LeaveBattle(true);
  EXPECT_EQ(s.container.cacheClears, 1);
  EXPECT_EQ(s.backend.silentModes, (std::vector<bool>{true, false}));
}

// With no chain of the local player there is nothing to revive: the battle
// ends instead of waiting for a revive with the clock paused.
TEST(SinglePlayerSessionTest, WithoutALocalChainTheBattleEnds) {
  SinglePlayer s([](trelk::model::BattleTO& b) {
    auto& trelks = b.progress->trelks;
    trelks.erase(std::remove_if(trelks.begin(), trelks.end(),
                                [](const trelk::model::TrelkTO& t) { return t.mappedPlayerId == 1; }),
                 trelks.end());
  });
  BattleSinglePlayerManager& m = s.Start();
  ASSERT_TRUE(m.battleModel) << "the battle is built without the chain";
  m.StartPreparedBattle(m.clockTime->time);
  m.battleContext->battleTimeMultiplier.SetTimeMultiplier(8);
  // A paused clock does not move, as multiplier 0 gives 0 ms, so waiting for a revive would use up
  // all 3000 frames and fail the check below.
  for (int i = 0; i < 3000 && !m.battleModel->IsEnded(); ++i) s.Frame();
  EXPECT_TRUE(m.battleModel->IsEnded());
  EXPECT_EQ(s.presentation.uiServices.back()->matchOvers, 1);
  EXPECT_FALSE(m.battleContext->battleTimeMultiplier.IsPaused());
  EXPECT_EQ(s.presentation.worlds.back().Get()->reviveOffers, 0);
}

TEST(SinglePlayerSessionTest, StartWithoutBattleFails) {
  SinglePlayer s;
  auto& contextObject = s.engine.engine.CreateObject("BattleContext");
  BattleContext& context = contextObject.AddComponent<BattleContext>();
  context.SetupBindings(&s.global);
  // Stored in the fixture so that its destructor takes down this session too.
  s.object = &s.engine.engine.CreateObject("BattleSession");
  auto& m = s.object->AddComponent<BattleSinglePlayerManager>();
  m.InitDependencies(s.global);
  auto data = std::make_shared<BattleData>(std::nullopt, std::nullopt, std::vector<trelk::proto::BattleEventPtr>{},
                                           nullptr, nullptr);
  std::string error;
  // The lambda is named because a coroutine reaches its captures through the closure object, which
  // has to outlive it. Catching inside the coroutine brings the message out to the test.
  auto run = [&]() -> platform::engine::Task<> {
    try {
      co_await m.StartBattleManager(data, &context, nullptr);
    } catch (const std::exception& e) {
      error = e.what();
    }
  };
  m.StartTask(run());
  EXPECT_EQ(error, "no battle data is provided");
  EXPECT_EQ(m.battleModel, nullptr);
}

TEST(BattleClockTest, SimulatedFrames) {
  struct Case {
    double seconds;
    int32_t multiplier;
    int32_t ms;
  };
  // Scaling comes before the cut to whole milliseconds: 1/60 s at 8 is 133.3, hence 133, where
  // scaling the already cut 16 would give 128.
  for (const Case& c : {Case{1.0 / 60, 1, 16}, Case{1.0 / 60, 8, 133}, Case{1.0 / 60, 0, 0}, Case{0.05, 2, 100}}) {
    EXPECT_EQ(SimulatedFrameMs(c.seconds, c.multiplier), c.ms) << c.seconds << " x" << c.multiplier;
  }
  BattleTimeMultiplier t;
  t.SetTimeMultiplier(4);
  t.Pause();
  EXPECT_EQ(t.GetTimeMultiplier(), 0);
  t.Unpause();
  EXPECT_EQ(t.GetTimeMultiplier(), 4);
}

}  // namespace
}  // namespace battleclient::testing
