/*
 * Checks which configuration a new handler chooses from the built-in resource and the cache on
 * disk, and how it then saves, replaces and deletes cached versions. The choice is visible as soon
 * as MakeHandler returns, so disk content is prepared before it. Making another handler over the
 * same directories plays the part of a restart. The cache is one file per version plus a JSON
 * index from version number to path, and the tests compare both with freshly built configurations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/loading/tests/loading_fixture.h"

namespace trelk::gameconfig::loading_tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Start-up.

TEST_F(LoadingTest, WithoutACacheTheBuiltInConfigurationIsChosen) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  ASSERT_TRUE(h->config);
  EXPECT_EQ(*h->config, ConfigOf("57"));
  EXPECT_EQ(h->GetVersion().version, "57");
  EXPECT_EQ(h->LastConfigVersion(), 57);
  // The built-in version counts as the last one, 57, yet it is not listed among the cached
  // versions.
  EXPECT_TRUE(h->ConfigVersions().empty());
  EXPECT_EQ(h->ConfigVersionsFilePath(), cacheDir + "configVersions.json");
  EXPECT_TRUE(std::filesystem::is_directory(cacheDir));
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(LoadingTest, StartUpChoosesTheNewestValidCacheOrTheBuiltInConfiguration) {
  struct Case {
    const char* name;
    std::optional<std::string> builtIn;  // none: no resource
    std::optional<std::string> index;    // none: no index file
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> files;
    std::string chosen;  // "" : no configuration
    // The built-in number when that configuration is chosen; 0 when the cache is chosen or nothing
    // can be loaded.
    int32_t last;
    // The versions still listed after start-up: just the chosen cached one, so 12 is dropped even
    // when 40 is taken.
    std::vector<int32_t> carried;
    const char* logged;
  };
  const auto path = [this](int32_t v) { return CachedFile(v); };
  // The index names both versions, but most cases write only the file of 40. The missing file of
  // 12 does no harm, since the newest entry is the one that counts.
  const std::string index12And40 = R"({"12":")" + path(12) + R"(","40":")" + path(40) + R"("})";
  // On a tie at 40 the built-in configuration wins, which shows in a last version of 40 with
  // nothing carried. A newest file that is missing, unreadable or holds another version also leads
  // to the built-in one; with 40 missing, the readable file of 12 is not carried either. An
  // unreadable index is logged and treated like no cache, while the index "{}" is valid and logs
  // nothing.
  const std::vector<Case> cases = {
      {"built-in as new as the cache",
       "40",
       index12And40,
       {{40, BytesOf(ConfigOf("40"))}},
       "40",
       40,
       {},
       nullptr},
      {"cache newer", "39", index12And40, {{40, BytesOf(ConfigOf("40"))}}, "40", 0, {40}, nullptr},
      {"empty index", "39", "{}", {}, "39", 39, {}, nullptr},
      {"index not JSON",
       "39",
       "{\"40\":",
       {{40, BytesOf(ConfigOf("40"))}},
       "39",
       39,
       {},
       "Cannot read config index "},
      {"index of the wrong form",
       "39",
       R"({"40": 40})",
       {{40, BytesOf(ConfigOf("40"))}},
       "39",
       39,
       {},
       "Cannot read config index "},
      {"newest file missing",
       "39",
       index12And40,
       {{12, BytesOf(ConfigOf("12"))}},
       "39",
       39,
       {},
       "Cannot merge previous config file. Exception "},
      {"newest file corrupt",
       "39",
       index12And40,
       {{40, {0x0A, 0xFF, 0x01}}},
       "39",
       39,
       {},
       "Cannot merge previous config file. Exception "},
      {"newest file of another version",
       "39",
       index12And40,
       {{40, BytesOf(ConfigOf("41"))}},
       "39",
       39,
       {},
       "Cannot merge previous config file. Exception "},
      {"no built-in, a cache",
       std::nullopt,
       index12And40,
       {{40, BytesOf(ConfigOf("40"))}},
       "40",
       0,
       {40},
       "failed to load baked config. Exception: "},
      {"no built-in, no cache",
       std::nullopt,
       std::nullopt,
       {},
       "",
       0,
       {},
       "failed to load baked config. Exception: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so files left by one would change the choice made in the next.
    std::filesystem::remove_all(dir.Path() / "data");
    std::filesystem::remove_all(resourcesDir);
    std::filesystem::create_directories(resourcesDir);
    std::filesystem::create_directories(cacheDir);
    // Lines from an earlier case could satisfy Logged or break the check for no errors.
    sink->lines.clear();
    if (c.builtIn) SetBuiltIn(*c.builtIn);
    if (c.index)
      platform::testing::WriteFile(cacheDir + "configVersions.json",
                                   {c.index->begin(), c.index->end()});
    for (const auto& [v, bytes] : c.files) platform::testing::WriteFile(path(v), bytes);

    auto h = MakeHandler();
    if (c.chosen.empty()) {
      EXPECT_FALSE(h->config);
    } else {
      ASSERT_TRUE(h->config);
      EXPECT_EQ(*h->config, ConfigOf(c.chosen));
    }
    EXPECT_EQ(h->LastConfigVersion(), c.last);
    std::vector<int32_t> carried;
    // The map iterates in ascending order, so the expected lists are written that way.
    for (const auto& [v, p] : h->ConfigVersions()) carried.push_back(v);
    EXPECT_EQ(carried, c.carried);
    // A null text means that no error at all may be logged on the configuration channel.
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    } else {
      EXPECT_THAT(ErrorTexts(), IsEmpty());
    }
  }
}

TEST_F(LoadingTest, AnEmptyDirectoryPathIsLoggedAndTheBuiltInConfigurationUsed) {
  SetBuiltIn("57");
  // Built directly because MakeHandler always passes the fixture's cache directory. With an empty
  // one the index path is the bare file name.
  GameConfigHandler h({resources, files, http, patcher}, "");
  EXPECT_THAT(ErrorTexts(), ElementsAre("Could not create cache config path "));
  EXPECT_EQ(h.ConfigVersionsFilePath(), "configVersions.json");
  EXPECT_EQ(h.GetVersion().num, 57);
}

// The cache.

TEST_F(LoadingTest, ADowngradeDeletesTheCacheAndInstallsTheWholeFile) {
  SetBuiltIn("50");
  ServeWhole("57");
  ServeWhole("55");
  ServePatch("50", "52");
  auto h = MakeHandler();
  // 52 is two ahead of 50 and comes as a patch; 57 is then five ahead of 52 and comes whole. This
  // leaves two cached versions for the downgrade to remove.
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("52"))), nullptr);
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("57"))), nullptr);
  EXPECT_EQ(Index(), "{\"52\":\"" + CachedFile(52) + "\",\"57\":\"" + CachedFile(57) + "\"}");
  // Forgets the two downloads above, so the next path check sees the downgrade alone.
  server.ClearRequests();

  // 55 is below the current 57. The old cache goes first and no patch is requested, so the index
  // ends with 55 alone.
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("55"))), nullptr);
  EXPECT_THAT(server.Paths(), ElementsAre("/config-55.bytes"));
  EXPECT_EQ(*h->config, ConfigOf("55"));
  EXPECT_TRUE(Logged("Cache folder: " + cacheDir + " is deleted"));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(57)));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(52)));
  EXPECT_EQ(Index(), "{\"55\":\"" + CachedFile(55) + "\"}");
  EXPECT_EQ(h->LastConfigVersion(), 55);
  EXPECT_THAT(ErrorTexts(), IsEmpty());

  // The cached 55 is newer than the built-in 50, so the downgrade survives a restart.
  auto restarted = MakeHandler();
  EXPECT_EQ(*restarted->config, ConfigOf("55"));
}

TEST_F(LoadingTest, ARestartTakesTheNewestCachedVersionUnlessTheBuiltInOneIsNewer) {
  SetBuiltIn("57");
  ServePatch("57", "59");
  ServeWhole("62");
  {
    // The inner scope destroys this handler before the next one reads the same cache.
    auto h = MakeHandler();
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("59"))), nullptr);
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("62"))), nullptr);
    EXPECT_EQ(Index(), "{\"59\":\"" + CachedFile(59) + "\",\"62\":\"" + CachedFile(62) + "\"}");
  }
  {
    auto h = MakeHandler();
    EXPECT_EQ(*h->config, ConfigOf("62"));
    // Start-up from the cache leaves the last saved version at 0, so 62 itself can be saved again.
    // Of the two cached versions only 62 stays listed.
    EXPECT_EQ(h->LastConfigVersion(), 0);
    EXPECT_EQ(h->ConfigVersions(), (std::map<int32_t, std::string>{{62, CachedFile(62)}}));
    // Patched against the cached configuration written anew.
    ServePatch("62", "63");
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("63"))), nullptr);
    EXPECT_EQ(*h->config, ConfigOf("63"));
    // 59 is gone from the index, because the restart carried only 62 and the update added 63.
    EXPECT_EQ(Index(), "{\"62\":\"" + CachedFile(62) + "\",\"63\":\"" + CachedFile(63) + "\"}");
  }
  // Newer than the cached 63, so the cached versions are no longer listed.
  SetBuiltIn("70");
  auto h = MakeHandler();
  EXPECT_EQ(*h->config, ConfigOf("70"));
  EXPECT_EQ(h->LastConfigVersion(), 70);
  EXPECT_TRUE(h->ConfigVersions().empty());
}

TEST_F(LoadingTest, SavingIsRefusedUnlessNewerThanTheLastSavedVersion) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  // The built-in 57 already counts as the last saved version, and an equal number is refused just
  // like a lower one.
  h->SaveAllConfig();
  // The sink also keeps debug lines, so this proves the refusal is the only thing it recorded.
  ASSERT_EQ(sink->lines.size(), 1u);
  EXPECT_EQ(sink->lines[0].level, "ErrorCh GAMECONFIG");
  EXPECT_EQ(sink->lines[0].code, ErrorCodes::NewContentVersionIsOlderThanCurrent);
  EXPECT_EQ(sink->lines[0].text, "new content version: 57 is old than current version: 57");
  EXPECT_THAT(remote,
              ElementsAre("GAMECONFIG|new content version: 57 is old than current version: 57"));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(57)));
}

TEST_F(LoadingTest, DeletingTheCacheLeavesAUsableEmptyCache) {
  SetBuiltIn("57");
  ServePatch("57", "58");
  auto h = MakeHandler();
  EXPECT_EQ(Run(h->OnNewConfigReceived(Info("58"))), nullptr);
  ASSERT_TRUE(std::filesystem::exists(CachedFile(58)));

  h->DeleteCachedConfig();
  EXPECT_TRUE(std::filesystem::is_directory(cacheDir));
  EXPECT_FALSE(std::filesystem::exists(CachedFile(58)));
  // The index is written anew as an empty object, not left missing.
  EXPECT_EQ(Index(), "{}");
  EXPECT_TRUE(h->ConfigVersions().empty());
  EXPECT_EQ(h->LastConfigVersion(), 0);
  // Deletion touches the disk and the saved-version state; the configuration in memory stays in
  // use.
  EXPECT_EQ(*h->config, ConfigOf("58"));

  // Accepted now because the last saved version is 0 and 58 is greater; without that reset the
  // save would be refused.
  h->SaveAllConfig();
  EXPECT_EQ(platform::testing::ReadFile(CachedFile(58)), BytesOf(ConfigOf("58")));
  EXPECT_EQ(Index(), "{\"58\":\"" + CachedFile(58) + "\"}");
  EXPECT_THAT(ErrorTexts(), IsEmpty());
}

}  // namespace
}  // namespace trelk::gameconfig::loading_tests
