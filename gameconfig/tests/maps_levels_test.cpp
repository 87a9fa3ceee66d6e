/*
 * Checks what a map level derives from its own fields (difficulty, kind, tutorial, token needs)
 * and how its win rule and tutorial behave when written, read and merged. Tests fill a
 * MapLevelTemplate by hand or from the fixtures and call its predicates; some pass it through
 * MessageWriter and MessageReader into a fresh object and ask again. Each test builds its own
 * levels, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/testing/hex.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/testing/fixture_maps.h"

namespace trelk::gameconfig {
namespace {

using testing_hex::Hex;
using testing_hex::ToHex;

TEST(MapLevels, DifficultyFromTheLevelId) {
  struct Case {
    std::optional<std::string> levelId;
    std::optional<std::string> difficulty;
  };
  // The expected values fix a plain substring search tried in the order easy, hard, hell.
  // "hard-then-easy" holds two of the words and gives "Easy" because of that order, not because of
  // where the words stand.
  const std::vector<Case> cases = {
      {"world1-easy", "Easy"},
      {"hard-then-easy", "Easy"},  // easy is tested first
      {"hell-or-hard", "Hard"},    // then hard
      {"hell-3", "Hell"},
      {"Hell-3", std::nullopt},  // case-sensitive
      {"EASY", std::nullopt},
      {"seashell", "Hell"},  // inside a longer word
      {"uneasy", "Easy"},
      {"level-1", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    MapLevelTemplate l;
    l.levelId = c.levelId;
    EXPECT_EQ(l.GetLevelDifficulty(), c.difficulty) << c.levelId.value_or("<absent>");
  }
}

TEST(MapLevels, KindTestsByExactRuleNumber) {
  struct Case {
    int32_t number;
    bool collectLoot;
    bool boss;
    bool tower;
  };
  // Each predicate answers to one number: 103 is boss, 105 is collect loot, 107 is tower. The
  // neighbours and 777 guard against a range test or a default that claims unknown rules.
  const std::vector<Case> cases = {
      {102, false, false, false}, {103, false, true, false},  {104, false, false, false},
      {105, true, false, false},  {106, false, false, false}, {107, false, false, true},
      {108, false, false, false}, {109, false, false, false}, {777, false, false, false},
  };
  for (const auto& c : cases) {
    MapLevelTemplate l;
    l.winCondition = fixtures::WinConditionOfType(c.number);
    EXPECT_EQ(l.IsCollectLootMap(), c.collectLoot) << c.number;
    EXPECT_EQ(l.IsBossMap(), c.boss) << c.number;
    EXPECT_EQ(l.IsTowerMap(), c.tower) << c.number;

    // Read from bytes, the rule keeps its number and so its answers, whether
    // its kind is registered in this process or read as the fallback.
    MapLevelTemplate back;
    protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(l));
    // Fatal on failure, because the next line dereferences the rule.
    ASSERT_TRUE(back.winCondition);
    EXPECT_EQ(back.winCondition->GetInheritanceType(), c.number);
    EXPECT_EQ(back.IsBossMap(), c.boss) << c.number;
    EXPECT_EQ(back.IsCollectLootMap(), c.collectLoot) << c.number;
    EXPECT_EQ(back.IsTowerMap(), c.tower) << c.number;
  }
  // With no rule set, each predicate must answer false instead of dereferencing an empty pointer.
  MapLevelTemplate none;
  EXPECT_FALSE(none.IsBossMap());
  EXPECT_FALSE(none.IsCollectLootMap());
  EXPECT_FALSE(none.IsTowerMap());
}

TEST(MapLevels, RuleIsOneLengthDelimitedPolymorphicValue) {
  MapLevelTemplate l;
  l.winCondition = fixtures::WinConditionOfType(102);
  // 4A is field 9, length-delimited, with 0E = 14 bytes inside. F8 A3 E8 03 is the tag of field
  // 999999 and carries 66 = 102, the rule number; F2 A3 E8 03 is field 999998, a 4-byte block with
  // field 1 = 3 and field 2 = 2.
  EXPECT_EQ(ToHex(protobuf::MessageWriter::ToBytes(l)),
            "4A 0E F8 A3 E8 03 66 F2 A3 E8 03 04 08 03 10 02");
  // The rule's outer layer has no fields: a stray one is skipped, and the
  // block may come before the number.
  MapLevelTemplate read;
  // The strays are 08 09 at the start and 10 01 at the end. They reuse field numbers 1 and 2 from
  // inside the block, so a reader that mixed up the layers would end with 9 and 1 instead of 3 and
  // 2.
  protobuf::MessageReader::MergeFrom(
      read, Hex("4A 12 08 09 F2 A3 E8 03 04 08 03 10 02 F8 A3 E8 03 66 10 01"));
  EXPECT_TRUE(read == l);
}

TEST(MapLevels, TutorialPresentButEmptyCounts) {
  MapLevelTemplate l;
  EXPECT_FALSE(l.HasTutorial());
  l.tutorialConfig = tutorial::GameTutorialConfig{};
  EXPECT_TRUE(l.HasTutorial());
  MapLevelTemplate back;
  // The empty config has to be written as a present field; if the writer dropped it for having no
  // content, the reader could not tell it from an absent one.
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(l));
  EXPECT_TRUE(back.HasTutorial());
}

TEST(MapLevels, RequiredMapTokens) {
  struct Case {
    std::vector<std::string> tokens;
    bool needs;
  };
  // Blank tokens don't count, and one non-blank token anywhere in the list is enough: {" ", "a"}
  // needs tokens, {"   "} doesn't.
  const std::vector<Case> cases = {
      {{}, false}, {{"   "}, false}, {{""}, false}, {{"a"}, true}, {{" ", "a"}, true},
  };
  for (const auto& c : cases) {
    MapLevelTemplate l;
    l.requiredMapTokens = c.tokens;
    EXPECT_EQ(l.NeedsMapTokens(), c.needs) << c.tokens.size();
  }
}

TEST(MapLevels, MergeReplacesTheRuleAndMergesTheTutorial) {
  MapLevelTemplate l = fixtures::FullMapLevel("a", 102);
  MapLevelTemplate other;
  other.winCondition = fixtures::WinConditionOfType(105);
  other.tutorialConfig = tutorial::GameTutorialConfig{};
  other.tutorialConfig->startTutorialAfterTicks = 99;
  l.MergeFrom(other);
  EXPECT_TRUE(l.IsCollectLootMap());
  EXPECT_EQ(l.tutorialConfig->startTutorialAfterTicks, 99);
  EXPECT_EQ(*l.tutorialConfig->defaultDialogIcon, "guide");  // merged, not replaced
  EXPECT_NE(l.winCondition.get(), other.winCondition.get());  // a copy

  // A source without a rule leaves the target's rule alone, so merging cannot be used to clear it.
  MapLevelTemplate noRule;
  l.MergeFrom(noRule);
  EXPECT_TRUE(l.IsCollectLootMap());
}

}  // namespace
}  // namespace trelk::gameconfig
