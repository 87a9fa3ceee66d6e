// The configuration's cached views: the sorted world nodes and the skin
// lookup.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig {
namespace {

using Id = std::optional<std::string>;

// The first call sorts the nodes by id into a cache, and later calls return a reference to that
// same list. Nodes added after it do not appear in the sorted view of this object.
TEST(CachedViews, SortedWorldNodesAreBuiltOnce) {
  GameConfig c;
  for (const char* id : {"b", "a", "c"}) c.worldNodes.Add(id, fixtures::FullWorldNode(id));
  const std::vector<WorldMapNode>& sorted = c.GetSortedWorldNodes();
  std::vector<Id> ids;
  for (const auto& node : sorted) ids.push_back(node.id);
  EXPECT_EQ(ids, (std::vector<Id>{"a", "b", "c"}));

  // Later calls, a merge included, return the same list as it was.
  GameConfig other;
  // "0" would sort before "a", so a rebuilt list would differ in both order and size.
  other.worldNodes.Add("0", fixtures::FullWorldNode("0"));
  c.MergeFrom(other);
  EXPECT_EQ(&c.GetSortedWorldNodes(), &sorted);
  EXPECT_EQ(sorted.size(), 3u);
  // A copy builds its own.
  const GameConfig copy = c;
  // Must come before the next line, which fills the copy's cache. The four nodes found there show
  // that the merge did reach the collection, although the original's list still has three.
  EXPECT_FALSE(copy.nodes->has_value());
  EXPECT_EQ(copy.GetSortedWorldNodes().size(), 4u);
}

// Keeps the text of plain warnings and drops every other kind of message, so the tests can compare
// exact wording and order.
class WarningSink : public common::Loggable {
 public:
  explicit WarningSink(bool failing = false) : failing_(failing) {}
  void Init() override {}
  void Destroy() override {}
  void Log(common::LogParts) override {}
  void Debug(common::LogParts) override {}
  void Info(common::LogParts) override {}
  void Warn(common::LogParts p) override {
    // Throws before storing anything, which makes the logging call itself fail in the middle of a
    // cache build.
    if (failing_) throw std::runtime_error("sink down");
    warnings.push_back(common::MWLogger::GetStringOf(p));
  }
  void Error(int32_t, common::LogParts) override {}
  void LogCh(std::string_view, common::LogParts) override {}
  void DebugCh(std::string_view, common::LogParts) override {}
  void InfoCh(std::string_view, common::LogParts) override {}
  void WarnCh(std::string_view, common::LogParts) override {}
  void ErrorCh(std::string_view, int32_t, common::LogParts) override {}

  std::vector<std::string> warnings;

 private:
  bool failing_;
};

// The order in which the heroes are added decides who owns a shared skin and in what order
// warnings appear. The NPC has a skin of its own to show that NPCs are left out of the lookup.
class SkinLookup : public ::testing::Test {
 protected:
  SkinLookup() {
    auto hero = [](const std::string& id, std::vector<std::string> skins) {
      HeroTemplate h = fixtures::Hero(id, "slash");
      h.skinIds = std::move(skins);
      return h;
    };
    config.heroes.Add("knight", hero("knight", {"k1", "shared"}));
    // "m1" is listed twice by one hero, which is reported in the same way as a skin shared between
    // heroes.
    config.heroes.Add("mage", hero("mage", {"shared", "m1", "m1"}));
    config.heroes.Add("archer", hero("archer", {"shared"}));
    config.npcs.Add("goblin", hero("goblin", {"g1"}));
  }
  // The logger is global, so a sink left in place would also receive the messages of later tests.
  ~SkinLookup() override { common::MWLogger::ResetForTesting(); }

  // Call this before the lookup is built, since the warnings are logged during the build. A second
  // call puts a new sink in place of the earlier one.
  std::shared_ptr<WarningSink> Listen(bool failing = false) {
    auto sink = std::make_shared<WarningSink>(failing);
    common::MWLogger::Init(common::LoggerList{sink});
    return sink;
  }

  GameConfig config;
};

TEST_F(SkinLookup, FirstHeroKeepsASharedSkinAndLaterListingsAreLogged) {
  auto sink = Listen();
  const auto& lookup = config.GetSkinLookupDictionary();

  struct Row {
    std::string skin;
    Id hero;
  };
  const std::vector<Row> rows = {
      {"k1", "knight"},
      {"shared", "knight"},
      {"m1", "mage"},
      {"g1", std::nullopt},
  };
  // The three keys are "k1", "shared" and "m1"; repeated listings add no key.
  EXPECT_EQ(lookup.size(), 3u);
  for (const auto& row : rows) {
    const HeroTemplate* owner = lookup.Find(row.skin);
    if (!row.hero) {
      EXPECT_EQ(owner, nullptr) << row.skin;
    } else {
      ASSERT_NE(owner, nullptr) << row.skin;
      EXPECT_EQ(*owner, *config.heroes.Find(*row.hero)) << row.skin;
    }
  }
  // In hero order: the mage repeats the knight's "shared", then its own "m1", and the archer
  // repeats "shared" again.
  EXPECT_EQ(sink->warnings, (std::vector<std::string>{
                                "skin shared is used by multiple hero templates",
                                "skin m1 is used by multiple hero templates",
                                "skin shared is used by multiple hero templates",
                            }));

  // The second call returns the cached map and logs nothing.
  EXPECT_EQ(&config.GetSkinLookupDictionary(), &lookup);
  EXPECT_EQ(sink->warnings.size(), 3u);
}

// The build first throws at the mage's "shared", when the knight's skins have already been taken
// in. The cache must still be empty then, or later calls would return the incomplete map.
TEST_F(SkinLookup, AFailedBuildLeavesNoPartialCache) {
  Listen(/*failing=*/true);
  EXPECT_THROW(config.GetSkinLookupDictionary(), std::runtime_error);
  EXPECT_FALSE(config.skinLookupCache->has_value());

  auto sink = Listen();
  EXPECT_EQ(config.GetSkinLookupDictionary().size(), 3u);
  // The full set of warnings shows that the second build started from the beginning.
  EXPECT_EQ(sink->warnings.size(), 3u);
}

}  // namespace
}  // namespace trelk::gameconfig
