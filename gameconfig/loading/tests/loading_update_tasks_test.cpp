/*
 * Checks updates that overlap, are stopped midway, fail with an exception or lose their handler,
 * watching the updating flag and the action given to OnNewConfigReceived. Most tasks are started
 * directly on the engine, because Run would step them to their end and leave no moment to look in
 * between. A closed gate or a hanging route keeps the request open meanwhile.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

#include "gameconfig/loading/tests/loading_fixture.h"

namespace trelk::gameconfig::loading_tests {
namespace {

using ::testing::ElementsAre;
using game::proto::ConfigInfo;
using namespace std::chrono_literals;

// Concurrent, stopped and failing updates.

TEST_F(LoadingTest, ASecondUpdateWaitsForTheFirstAndThenFindsNothingToDo) {
  SetBuiltIn("57");
  ServeWhole("60");
  auto h = MakeHandler();
  struct Probe {
    int raised = 0;
    bool done = false;
  } first, second;
  // The handler and probe are held by reference and must outlive the task; the info is copied into
  // the coroutine's frame.
  auto update = [](GameConfigHandler& handler, ConfigInfo info,
                   Probe& probe) -> platform::engine::Task<> {
    co_await handler.OnNewConfigReceived(info, [&probe] { ++probe.raised; });
    probe.done = true;
  };
  // Set before the first task starts, so its download cannot finish before the second task has
  // begun to wait.
  gate = true;
  m.engine.FreeTasks().StartTask(update(*h, Info("60"), first));
  // The flag is already up when StartTask returns, before any frame is stepped.
  EXPECT_TRUE(h->IsConfigVersionUpdating());
  m.engine.FreeTasks().StartTask(update(*h, Info("60"), second));
  m.loop.Frames(30);
  EXPECT_FALSE(first.done);
  EXPECT_FALSE(second.done);
  gate = false;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!(first.done && second.done) && std::chrono::steady_clock::now() < deadline) {
    m.loop.Step();
    std::this_thread::sleep_for(200us);
  }
  EXPECT_TRUE(first.done && second.done);
  EXPECT_EQ(first.raised, 1);
  EXPECT_EQ(second.raised, 1);  // it found nothing to do, and still releases its waiter
  // One request for two updates: the second resumes with 60 already in force.
  EXPECT_THAT(server.Paths(), ElementsAre("/config-60.bytes"));
  EXPECT_EQ(h->GetVersion().num, 60);
  EXPECT_FALSE(h->IsConfigVersionUpdating());
}

TEST_F(LoadingTest, AStoppedUpdateClearsTheFlag) {
  SetBuiltIn("57");
  Hang("/config-60.bytes");
  ServePatch("57", "58");
  auto h = MakeHandler();
  int upgraded = 0;
  auto handle =
      m.engine.FreeTasks().StartTask(h->OnNewConfigReceived(Info("60"), [&] { ++upgraded; }));
  m.loop.Frames(5);
  EXPECT_TRUE(h->IsConfigVersionUpdating());
  // Stopping takes effect without another frame. It clears the flag but does not raise the action,
  // unlike an update that ends in an error.
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(h->IsConfigVersionUpdating());
  EXPECT_EQ(upgraded, 0);
  EXPECT_EQ(h->GetVersion().num, 57);
  // Nothing is left stuck: the next update runs at once.
  int frames = 0;
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("58")), &frames), nullptr);
  EXPECT_EQ(h->GetVersion().num, 58);

  BattleConfigHandler battle(http, patcher);
  auto download = m.engine.FreeTasks().StartTask(battle.DownloadBattleConfig(Info("60")));
  m.loop.Frames(5);
  EXPECT_TRUE(battle.IsConfigVersionUpdating());
  download.Stop();
  EXPECT_FALSE(battle.IsConfigVersionUpdating());
  EXPECT_FALSE(battle.config);
}

TEST_F(LoadingTest, AnErrorGoesOnAfterTheFlagIsClearedAndTheActionRaised) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  // Nothing is served for 60, so the download fails and is reported through this function. Its
  // exception is what leaves the task.
  h->RemoteLogFunc = [](const std::string&, const std::string&) {
    throw std::runtime_error("collector down");
  };
  // Starts as true, so a false value can only have been read inside the action, after the flag was
  // cleared.
  bool flagAtAction = true;
  int upgraded = 0;
  std::exception_ptr error = Run(h->OnNewConfigReceived(Info("60"), [&] {
    ++upgraded;
    flagAtAction = h->IsConfigVersionUpdating();
  }));
  ASSERT_NE(error, nullptr);
  EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
  EXPECT_EQ(upgraded, 1);
  EXPECT_FALSE(flagAtAction);
  EXPECT_FALSE(h->IsConfigVersionUpdating());
}

TEST_F(LoadingTest, ADestroyedHandlerEndsItsTasksQuietly) {
  SetBuiltIn("57");
  Hang("/config-60.bytes");
  auto h = MakeHandler();
  auto handle = m.engine.FreeTasks().StartTask(h->OnNewConfigReceived(Info("60")));
  m.loop.Frames(3);
  // Destroys the handler while its task is suspended on the download. The later frames and Stop
  // must then work without it.
  h.reset();
  m.loop.Frames(3);
  handle.Stop();
  m.loop.Frames(1);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace trelk::gameconfig::loading_tests
