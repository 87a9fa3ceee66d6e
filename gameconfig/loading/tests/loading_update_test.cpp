/*
 * Runs single updates from a built-in 57 and checks which paths are requested, what ends up in
 * memory and in the cache, and what is logged. A near version is tried as a patch first, with the
 * whole file as fallback; a farther one is fetched whole at once. When the whole file fails too,
 * the configuration in force stays. In each of these outcomes the action is raised once and the
 * updating flag is down afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/loading/tests/loading_fixture.h"

namespace trelk::gameconfig::loading_tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using game::proto::ConfigInfo;

// Updates.

TEST_F(LoadingTest, UpdatesPatchUpToTwoVersionsAheadAndFetchTheWholeFileBeyond) {
  struct Case {
    std::string server;
    std::vector<std::string> paths;
  };
  // The distance is taken from the numbers: 58 and 59 are one and two ahead and come as patches,
  // while 60 is three ahead and comes whole. Paths use the parsed version, so "0058.x" is
  // requested as 58.x and the tag in "75.rc" is kept.
  const std::vector<Case> cases = {
      {"58", {"/diffs/diff-57-58.bytes"}},       {"59", {"/diffs/diff-57-59.bytes"}},
      {"0058.x", {"/diffs/diff-57-58.x.bytes"}}, {"60", {"/config-60.bytes"}},
      {"75.rc", {"/config-75.rc.bytes"}},
  };
  SetBuiltIn("57");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    // Without this, the version cached by the previous case could be chosen at start-up instead of
    // the built-in 57.
    std::filesystem::remove_all(dir.Path() / "data");
    server.ClearRequests();
    sink->lines.clear();
    // Both the patch and the whole file are served in every case, so the path requested shows the
    // handler's choice and not what was available.
    ServePatch("57", c.server);
    Serve("/config-" + ContentVersion(c.server).version + ".bytes", BytesOf(ConfigOf(c.server)));
    auto h = MakeHandler();
    // Kept across the update to show that the old configuration is not changed in place.
    const auto before = h->config;
    int upgraded = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info(c.server), [&] { ++upgraded; })), nullptr);
    EXPECT_EQ(server.Paths(), c.paths);
    ASSERT_TRUE(h->config);
    EXPECT_EQ(*h->config, ConfigOf(c.server));
    EXPECT_EQ(*before, ConfigOf("57")) << "an earlier holder keeps its configuration";
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(h->IsConfigVersionUpdating());
    const int32_t n = ContentVersion(c.server).num;
    EXPECT_EQ(h->LastConfigVersion(), n);
    // The file name carries the number without the tag, so "75.rc" is stored as 75v-config.bytes.
    // Its bytes must equal a fresh serialization, since later patches are made against exactly
    // those bytes.
    EXPECT_EQ(platform::testing::ReadFile(CachedFile(n)), BytesOf(ConfigOf(c.server)));
    EXPECT_EQ(Index(), "{\"" + std::to_string(n) + "\":\"" + CachedFile(n) + "\"}");
    EXPECT_THAT(ErrorTexts(), IsEmpty());
  }
}

TEST_F(LoadingTest, TheSameVersionOrNoInfoFetchesNothingButReleasesTheWaiter) {
  SetBuiltIn("57");
  auto h = MakeHandler();
  const auto before = h->config;
  int upgraded = 0;
  // "57.b" counts as the same version as 57 because versions compare by number; the second entry
  // carries no info at all.
  for (std::optional<ConfigInfo> info :
       {std::optional<ConfigInfo>(Info("57.b")), std::optional<ConfigInfo>()}) {
    int frames = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(info, [&] { ++upgraded; }), &frames), nullptr);
    EXPECT_EQ(frames, 1);
  }
  EXPECT_EQ(upgraded, 2);
  EXPECT_TRUE(server.Paths().empty());
  EXPECT_EQ(h->config, before);
  EXPECT_FALSE(std::filesystem::exists(cacheDir + "configVersions.json"));
}

TEST_F(LoadingTest, AFailedPatchFallsBackToTheWholeFile) {
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> patch;  // none: 404
    std::string logged;
  };
  // This patch applies to 57 without error but produces 60, so only the check against the
  // announced 59 can refuse it.
  const std::vector<uint8_t> wrongVersion =
      MakePatch(dir, BytesOf(ConfigOf("57")), BytesOf(ConfigOf("60")));
  std::vector<uint8_t> corrupt = MakePatch(dir, BytesOf(ConfigOf("57")), BytesOf(ConfigOf("59")));
  // Cutting the patch in half leaves a file that starts like a real one but ends too early.
  corrupt.resize(corrupt.size() / 2);
  // Made against the bytes of 50, while the handler applies it to those of 57.
  const std::vector<uint8_t> foreign =
      MakePatch(dir, BytesOf(ConfigOf("50")), BytesOf(ConfigOf("59")));
  const std::string url = server.Url("/diffs/diff-57-59.bytes");
  const std::vector<Case> cases = {
      {"corrupt", corrupt,
       "Failed to apply diff from url: " + url + " , diff size " + std::to_string(corrupt.size()) +
           ", Exception "},
      {"made from other bytes", foreign, "Failed to apply diff from url: " + url + " , diff size "},
      {"of the wrong version", wrongVersion, "not the announced 59"},
      {"empty", std::vector<uint8_t>{},
       "Failed to apply diff from url: " + url + " , diff size 0, Exception "},
      {"missing", std::nullopt,
       "Failed to apply diff from url: " + url + " , diff size 9, Exception "},
  };
  SetBuiltIn("57");
  ServeWhole("59");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case cached 59; if it stayed, the handler would start there and request
    // nothing.
    std::filesystem::remove_all(dir.Path() / "data");
    server.ClearRequests();
    sink->lines.clear();
    remote.clear();
    if (c.patch) {
      Serve("/diffs/diff-57-59.bytes", *c.patch);
    } else {
      // The body has nine characters, which is the "diff size 9" in the expected message: the size
      // is reported even though the status is 404.
      Serve("/diffs/diff-57-59.bytes",
            std::vector<uint8_t>{'n', 'o', 't', ' ', 'f', 'o', 'u', 'n', 'd'}, 404);
    }
    auto h = MakeHandler();
    int upgraded = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("59"), [&] { ++upgraded; })), nullptr);
    EXPECT_THAT(server.Paths(), ElementsAre("/diffs/diff-57-59.bytes", "/config-59.bytes"));
    ASSERT_TRUE(h->config);
    EXPECT_EQ(*h->config, ConfigOf("59"));
    EXPECT_EQ(h->LastConfigVersion(), 59);
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(h->IsConfigVersionUpdating());
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    ASSERT_FALSE(remote.empty());
    // The last remote line is the patch failure, so the successful fallback reports nothing
    // further.
    EXPECT_THAT(remote.back(), HasSubstr("GAMECONFIG|Failed to apply diff from url: "));
    if (!c.patch) {
      EXPECT_TRUE(Logged("Error downloading config: "));
    }
  }
}

TEST_F(LoadingTest, AFailedWholeFileKeepsTheConfigurationInForce) {
  struct Case {
    const char* name;
    int status;
    std::vector<uint8_t> body;
    std::string logged;
  };
  const std::string url = server.Url("/config-60.bytes");
  // Serializes without error but has no root, and so no version to compare.
  GameConfig noRoot = ConfigOf("60");
  noRoot.root.reset();
  // The bodies fail at successive points: the download, the empty check, the parsing, the root
  // check and finally the version check, where 61 arrives for an announced 60.
  const std::vector<Case> cases = {
      {"missing", 404, {'x'}, "Error downloading config: "},
      {"empty",
       200,
       {},
       "Failed to merge downloaded config from url: " + url +
           ", Exception the configuration is empty"},
      {"garbage",
       200,
       {0x0A, 0xFF, 0x7F},
       "Failed to merge downloaded config from url: " + url + ", Exception "},
      {"without root", 200, BytesOf(noRoot), "the configuration has no root"},
      {"of another version", 200, BytesOf(ConfigOf("61")),
       "the configuration holds version 61, not the announced 60"},
  };
  SetBuiltIn("57");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink->lines.clear();
    // 60 is three ahead of 57, so no patch is tried and this route alone decides the outcome.
    Serve("/config-60.bytes", c.body, c.status);
    // The data directory is not cleared between these cases, because a failed update leaves no
    // file for 60, as checked below.
    auto h = MakeHandler();
    const auto before = h->config;
    int upgraded = 0;
    EXPECT_EQ(Run(h->OnNewConfigReceived(Info("60"), [&] { ++upgraded; })), nullptr);
    EXPECT_EQ(h->config, before);
    EXPECT_EQ(h->LastConfigVersion(), 57);
    EXPECT_EQ(upgraded, 1);
    EXPECT_FALSE(h->IsConfigVersionUpdating());
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    EXPECT_FALSE(std::filesystem::exists(CachedFile(60)));
  }
}

}  // namespace
}  // namespace trelk::gameconfig::loading_tests
