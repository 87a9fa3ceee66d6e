#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/console/debug_console.h"
#include "devtools/flags/flags.h"
#include "presentation/world/testing/battle_scene.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using devtools::DebugBattleConsole;
using presentation::testing::BattleScene;

const std::vector<std::string> kBattleLabels = {"Net/SendRecording", "Flags/Debug", "Debug/ShowBattlePlayerId",
                                                "Debug/ShowBattleConfigVersion", "Debug/AddTwentyRandomHeroes",
                                                "Debug/RejoinBattle"};

class BattleConsoleTest : public ::testing::Test {
 protected:
  BattleConsoleTest() {
    console.Start(true);
    meta.Start(*scene.context);
    presentation::testing::SceneOptions options;
    options.engine = &scene.M();
    battle.emplace("meadow", options);
    battle->Build();
  }

  dialogs_testing::DialogScene scene;
  platform::services::OfflineInGameConsole& console = scene.Services().console;
  devtools::DebugConsole meta{console};
  std::optional<BattleScene> battle;
};

TEST_F(BattleConsoleTest, TheBattleEntriesComeAfterTheMetaOnesAndLeaveWithTheBattle) {
  {
    DebugBattleConsole menu(console, *battle->context, *scene.context);
    EXPECT_EQ(menu.names, kBattleLabels);
    std::vector<std::string> expected = meta.names;
    expected.insert(expected.end(), kBattleLabels.begin(), kBattleLabels.end());
    EXPECT_EQ(console.MenuLabels(), expected);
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
  const int32_t leader = trelk->hero->heroId;
  const int32_t nextBefore = model.battle.progress->nextHeroId;
  DebugBattleConsole menu(console, *battle->context, *scene.context);
  menu.random.seed(3);
  ASSERT_TRUE(console.PressMenuItem("Debug/AddTwentyRandomHeroes"));
  EXPECT_EQ(model.battle.progress->nextHeroId, nextBefore + DebugBattleConsole::kHeroesAdded);
  EXPECT_EQ(trelk->hero->heroId, leader);
  battle->Frames(2);
}

}  // namespace
