/*
 * Runs battle configuration handlers against the fixture's server and checks three things: the
 * result returned, the configuration held afterwards and the exact request paths. The paths show
 * whether a patch, a whole file or nothing was fetched. Most cases set `config` directly to choose
 * the starting version, then announce another through Info.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameconfig/loading/tests/loading_fixture.h"

namespace trelk::gameconfig::loading_tests {
namespace {

using ::testing::ElementsAre;
using game::proto::ConfigInfo;

// Battle configuration.

TEST_F(LoadingTest, ABattleFetchesItsNewerVersionByPatchOrWholeFileAndKeepsItNowhere) {
  // Both routes to 57 are served, so the recorded path shows which one the handler chose.
  ServeWhole("57");
  ServePatch("55", "57");
  {
    BattleConfigHandler fresh(http, patcher);
    EXPECT_TRUE(RunBattle(fresh, Info("57")));
    EXPECT_THAT(server.Paths(), ElementsAre("/config-57.bytes"));
    ASSERT_TRUE(fresh.config);
    EXPECT_EQ(*fresh.config, ConfigOf("57"));
    EXPECT_EQ(fresh.GetVersion().version, "57");
    EXPECT_FALSE(fresh.IsConfigVersionUpdating());
  }
  // Drops the first handler's request so that the next check sees only the patch.
  server.ClearRequests();
  {
    BattleConfigHandler held(http, patcher);
    held.config = std::make_shared<GameConfig>(ConfigOf("55"));
    EXPECT_TRUE(RunBattle(held, Info("57")));
    EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-55-57.bytes"));
    EXPECT_EQ(*held.config, ConfigOf("57"));
  }
  // The cache directory must not even exist, which shows that neither download wrote to it.
  EXPECT_FALSE(std::filesystem::exists(cacheDir));
}

TEST_F(LoadingTest, ABattleVersionAtOrBelowTheOneHeldFetchesNothing) {
  struct Case {
    std::string held;
    std::string battle;
    bool ok;
  };
  // 57.a and 57.b count as the same version and succeed; 56 is below the held 57 and fails without
  // replacing it.
  for (const Case& c :
       {Case{"57", "57", true}, Case{"57.a", "57.b", true}, Case{"57", "56", false}}) {
    SCOPED_TRACE(c.held + " " + c.battle);
    BattleConfigHandler h(http, patcher);
    h.config = std::make_shared<GameConfig>(ConfigOf(c.held));
    // Kept as a pointer, so the later comparison detects a replacement even by equal content.
    const auto before = h.config;
    int frames = 0;
    bool result = false;
    auto outer = [](BattleConfigHandler& handler, ConfigInfo i,
                    bool& out) -> platform::engine::Task<> {
      out = co_await handler.DownloadBattleConfig(i);
    };
    EXPECT_EQ(Run(outer(h, Info(c.battle), result), &frames), nullptr);
    EXPECT_EQ(result, c.ok);
    // One frame passes even when nothing is fetched.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(h.config, before);
  }
  EXPECT_TRUE(server.Paths().empty());
}

TEST_F(LoadingTest, ABattleReportsFailureWithoutAConfigurationOfItsVersion) {
  struct Case {
    const char* name;
    std::optional<ConfigInfo> info;
    std::vector<std::string> paths;
  };
  // The path names 60 but the content says 61, so the version check has to reject it. Nothing is
  // served for 58.
  Serve("/config-60.bytes", BytesOf(ConfigOf("61")));
  Serve("/config-61.bytes", {});
  const std::vector<Case> cases = {
      {"no info", std::nullopt, {}},
      {"version 0", Info("0"), {}},
      {"version below 0", Info("-3"), {}},
      {"not a number", Info("beta"), {}},
      {"missing", Info("58"), {"/config-58.bytes"}},
      {"another version served", Info("60"), {"/config-60.bytes"}},
      {"empty body", Info("61"), {"/config-61.bytes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    BattleConfigHandler h(http, patcher);
    EXPECT_FALSE(RunBattle(h, c.info));
    EXPECT_FALSE(h.config);
    // The first four cases expect no paths: an unusable version must be turned down before any
    // request.
    EXPECT_EQ(server.Paths(), c.paths);
    EXPECT_FALSE(h.IsConfigVersionUpdating());
  }
  // Built without an HTTP client or patcher, so a valid version must also end in failure.
  BattleConfigHandler offline;
  EXPECT_FALSE(RunBattle(offline, Info("57")));
  EXPECT_FALSE(offline.config);
}

TEST_F(LoadingTest, ABattlePatchThatFailsFallsBackToTheWholeFile) {
  ServeWhole("57");
  ServeWhole("2");
  std::vector<uint8_t> corrupt = MakePatch(dir, BytesOf(ConfigOf("55")), BytesOf(ConfigOf("57")));
  // Flipping all bits of one middle byte guarantees a change while the length stays the same.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  Serve("/diffs/diff-55-57.bytes", corrupt);
  BattleConfigHandler h(http, patcher);
  h.config = std::make_shared<GameConfig>(ConfigOf("55"));
  EXPECT_TRUE(RunBattle(h, Info("57")));
  // The order matters: the patch is tried first and the whole file follows its failure.
  EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-55-57.bytes", "/config-57.bytes"));
  EXPECT_EQ(*h.config, ConfigOf("57"));
  EXPECT_TRUE(Logged("Failled to apply diff from url: " + server.Url("/diffs/diff-55-57.bytes") +
                     " , diff size " + std::to_string(corrupt.size())));

  // A new handler cannot patch: the patch path of a small version fails over.
  server.ClearRequests();
  // Holding nothing counts as version 0, so 2 is close enough for a patch; only its whole file is
  // served.
  BattleConfigHandler fresh(http, patcher);
  EXPECT_TRUE(RunBattle(fresh, Info("2")));
  EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-0-2.bytes", "/config-2.bytes"));
  EXPECT_EQ(*fresh.config, ConfigOf("2"));
}

TEST_F(LoadingTest, ABattleTakesACopyOnlyOfAGameConfigurationOfItsVersion) {
  const GameConfig game = ConfigOf("57");
  BattleConfigHandler h;
  EXPECT_FALSE(h.UseCopyOf(&game, Info("58")));
  EXPECT_FALSE(h.UseCopyOf(nullptr, Info("57")));
  EXPECT_FALSE(h.config);
  // The tag differs from the game's plain 57, but the number matches, so the copy is made.
  EXPECT_TRUE(h.UseCopyOf(&game, Info("57.b")));
  ASSERT_TRUE(h.config);
  EXPECT_EQ(*h.config, game);
  // Equal content at another address shows a real copy rather than a shared object.
  EXPECT_NE(h.config.get(), &game);

  struct Case {
    const char* game;
    const char* battle;
    BattleConfigSource source;
  };
  // Against a game at 57, an equal number is copied, a newer battle updates the game first, and an
  // older one is downloaded for the battle alone.
  for (const Case& c : {Case{"57", "57.x", BattleConfigSource::CopyGameConfig},
                        Case{"57", "58", BattleConfigSource::UpdateGameConfigThenCopy},
                        Case{"57", "56", BattleConfigSource::DownloadForBattle}}) {
    EXPECT_EQ(BattleConfigHandler::ChooseSource(ContentVersion(c.game), ContentVersion(c.battle)),
              c.source)
        << c.game << " " << c.battle;
  }
}

TEST(BattleConfigHandler, TheConfigurationConstructorTakesTheCollisionSwitch) {
  auto config = std::make_shared<GameConfig>(ConfigOf("57"));
  config->root->battleConfig->trelkCollision->enable = true;
  EXPECT_TRUE(BattleConfigHandler(config).trelkCollisionEnable);
  EXPECT_FALSE(BattleConfigHandler().trelkCollisionEnable);
  // Removes the whole collision message, which must throw, unlike a switch that is merely off.
  config->root->battleConfig->trelkCollision.reset();
  // The braces matter: with parentheses this statement would declare a variable named config
  // instead of calling the constructor.
  EXPECT_THROW(BattleConfigHandler{config}, std::invalid_argument);
}

}  // namespace
}  // namespace trelk::gameconfig::loading_tests
