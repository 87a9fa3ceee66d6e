/*
 * Checks the battle half of the developer menu against a built battle scene and an offline
 * console. The fixture starts the console, then the meta-game menu, then builds the battle on the
 * dialog scene's engine. Each test creates the battle menu itself, presses entries by label and
 * looks at the menu, the model, the sent requests or the log. Tests that lend the battle context a
 * pointer to a local object set it back to null before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battleclient/session/battle_recording.h"
#include "devtools/console/debug_console.h"
#include "devtools/flags/flags.h"
#include "foundation/common/logger.h"
#include "model/recording.h"
#include "net/testing/log_lines.h"
#include "platform/testing/scripted_http_client.h"
#include "presentation/world/testing/battle_scene.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using devtools::DebugBattleConsole;
using presentation::testing::BattleScene;

// Compared in order, so a new battle entry has to be added here at the place where the constructor
// registers it.
const std::vector<std::string> kBattleLabels = {"Net/SendRecording", "Flags/Debug", "Debug/ShowBattlePlayerId",
                                                "Debug/ShowBattleConfigVersion", "Debug/AddTwentyRandomHeroes",
                                                "Debug/RejoinBattle"};

// A battle that has a recording to hand over.
class RecordedSession final : public BattleSession {
 public:
  void StartPreparedBattle(int64_t) override {}
  void LeaveBattle(bool) override {}
  void EndBattle(int32_t) override {}
  // A recording and a repository that are both non-null are what SendRecording needs to get as far
  // as the upload.
  const trelk::model::BattleRecordingTO* GetBattleRecording() override { return &recording; }
  BattleRecordingRepository* GetBattleRecordingRepository() override { return &repository; }
  BattleRpcService* GetBattleRpcService() override { return nullptr; }
  IBattleHudDialog* GetBattleHud() override { return nullptr; }

  trelk::model::BattleRecordingTO recording;
  BattleRecordingRepository repository;
};

class BattleConsoleTest : public ::testing::Test {
 protected:
  BattleConsoleTest() {
    // Started before the meta-game menu, because a label reaches the console only while the
    // console exists.
    console.Start(true);
    meta.Start(*scene.context);
    presentation::testing::SceneOptions options;
    // The battle shares the dialog scene's engine instead of having its own.
    options.engine = &scene.M();
    battle.emplace("meadow", options);
    battle->Build();
  }

  // Declared first and so destroyed last: the console reference, the meta-game menu and the battle
  // all depend on it.
  dialogs_testing::DialogScene scene;
  platform::services::OfflineInGameConsole& console = scene.Services().console;
  devtools::DebugConsole meta{console};
  std::optional<BattleScene> battle;
};

TEST_F(BattleConsoleTest, TheBattleEntriesComeAfterTheMetaOnesAndLeaveWithTheBattle) {
  {
    // The inner block ends the menu's life, so its destructor has removed the entries by the last
    // check.
    DebugBattleConsole menu(console, *battle->context, *scene.context);
    EXPECT_EQ(menu.names, kBattleLabels);
    std::vector<std::string> expected = meta.names;
    expected.insert(expected.end(), kBattleLabels.begin(), kBattleLabels.end());
    EXPECT_EQ(console.MenuLabels(), expected);
    // The press returns true because the entry was found; what the action did is checked on the
    // flag.
    ASSERT_TRUE(console.PressMenuItem("Flags/Debug"));
    EXPECT_TRUE(scene.context->flagsService.GetFlag(FlagsService::Flag::IsDebug));
    EXPECT_TRUE(console.PressMenuItem("Debug/RejoinBattle")) << "a battle without a battle service does nothing";
  }
  EXPECT_EQ(console.MenuLabels(), meta.names) << "the meta-game entries stay";
}

TEST_F(BattleConsoleTest, NineteenHeroesJoinTheLocalChainWithoutReplacingItsLeader) {
  trelk::simulation::BattleModel& model = *battle->model;
  auto* trelk = model.battle.progress->GetUniquePlayerTrelkByPlayerId(model.localMappedPlayerId);
  ASSERT_NE(trelk, nullptr);
  ASSERT_TRUE(trelk->hero);
  // The leader and the id counter are read before the press, to compare with afterwards.
  const int32_t leader = trelk->hero->heroId;
  const int32_t nextBefore = model.battle.progress->nextHeroId;
  DebugBattleConsole menu(console, *battle->context, *scene.context);
  // A fixed seed makes the picks the same on each run.
  menu.random.seed(3);
  ASSERT_TRUE(console.PressMenuItem("Debug/AddTwentyRandomHeroes"));
  EXPECT_EQ(model.battle.progress->nextHeroId, nextBefore + DebugBattleConsole::kHeroesAdded);
  EXPECT_EQ(trelk->hero->heroId, leader);
  // Lets the battle run on for two frames with the added heroes and their queued events.
  battle->Frames(2);
}

TEST_F(BattleConsoleTest, TheRecordingGoesOnlyToTheConfiguredGameServer) {
  RecordedSession session;
  session.recording.playerLevel = 3;
  battle->context->battleSession = &session;
  // An online player sends the recording to the server instead of the replay file.
  scene.player.isOnline = true;
  scene.player.playerId = "player-7";
  auto* http = dynamic_cast<platform::testing::ScriptedHttpClient*>(&scene.context->Http());
  ASSERT_NE(http, nullptr);
  DebugBattleConsole menu(console, *battle->context, *scene.context);
  {
    auto recorder = std::make_shared<net::testing::LineRecorder>();
    net::testing::ScopedLog scope(recorder);
    // Without network settings there is no address, so the press logs one warning and sends
    // nothing. The block limits the log capture to this press.
    scene.context->buildConfig.gameNetConfig.reset();
    ASSERT_TRUE(console.PressMenuItem("Net/SendRecording"));
    EXPECT_TRUE(http->sent.empty()) << "no host, nothing sent";
    ASSERT_EQ(recorder->Lines(common::LogLevel::Warn).size(), 1u);
    EXPECT_NE(recorder->Lines(common::LogLevel::Warn)[0].find("no game server"), std::string::npos);
  }
  scene.context->buildConfig.gameNetConfig.emplace().host = "games.example.invalid";
  ASSERT_TRUE(console.PressMenuItem("Net/SendRecording"));
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(http->sent[0].url, "http://games.example.invalid:8030/debug/battle/record/player-7");
  // The body is unpacked and parsed again, so the level of 3 has to survive the whole round trip.
  EXPECT_EQ(trelk::model::BattleRecordingTO::FromCompressedBytes(http->sent[0].body).playerLevel,
            session.recording.playerLevel);
  // The session is a local object, so the context lets go of it before it is destroyed.
  battle->context->battleSession = nullptr;
}

TEST_F(BattleConsoleTest, TheBattlePlayerEntryLogsTheBattlesPlayer) {
  BattleUserProfile player;
  player.playerId = "battle-9";
  battle->context->userProfile = &player;
  DebugBattleConsole menu(console, *battle->context, *scene.context);
  // Recording starts after the menu is made, so the exact comparison below sees only what the
  // press logs.
  auto recorder = std::make_shared<net::testing::LineRecorder>();
  net::testing::ScopedLog scope(recorder);
  ASSERT_TRUE(console.PressMenuItem("Debug/ShowBattlePlayerId"));
  const std::vector<std::string> lines = recorder->Lines(common::LogLevel::Debug);
  EXPECT_EQ(lines, std::vector<std::string>{"battle-9"});
  battle->context->userProfile = nullptr;
}

}  // namespace
