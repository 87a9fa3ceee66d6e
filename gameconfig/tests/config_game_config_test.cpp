// The configuration root: the canonical file layout, strict keyed reading,
// merge, deep copy, equality and the caches that are no part of the message.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/testing/hex.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig {
namespace {

using protobuf::Bytes;
using protobuf::InvalidMessageError;
using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;
namespace fx = fixtures;

// The number 5 leads although it is not the smallest; the rest ascend. Each number stands once
// because FieldSequence collapses runs, so a collection written in two separate stretches would no
// longer match this list.
const std::vector<int32_t> kCanonicalOrder = {5,  1,  2,  3,  6,  7,  9,  10, 13, 14, 15,
                                              16, 17, 20, 21, 22, 23, 25, 26, 27, 29, 30,
                                              32, 33, 37, 38, 39, 40, 41, 42, 43, 44, 45};

// Lists the top-level field numbers in file order, with neighbouring repeats folded into one.
// Fields 44, 44, 7, 44 give {44, 7, 44}, so a split run stays visible.
std::vector<int32_t> FieldSequence(const Bytes& bytes) {
  std::vector<int32_t> seq;
  protobuf::WireReader r(bytes);
  // ReadTag returns 0 at the end of the input, which ends the loop.
  while (uint32_t tag = r.ReadTag()) {
    // The low three bits of a tag are the wire type and the rest is the field number: 0x2A is 42,
    // and 42 >> 3 gives 5.
    int32_t n = static_cast<int32_t>(tag >> 3);
    if (seq.empty() || seq.back() != n) seq.push_back(n);
    // The payload must be skipped before the next ReadTag, or its bytes would be taken for tags.
    // Skipping also keeps nested messages out of the list.
    r.SkipLastField();
  }
  return seq;
}

// Parses into a fresh configuration. InvalidMessageError is not caught here, so callers that feed
// broken bytes have to expect it.
GameConfig Read(const Bytes& bytes) {
  GameConfig c;
  MessageReader::MergeFrom(c, bytes);
  return c;
}

// One length-delimited field of a message.
Bytes Field(int32_t number, const Bytes& value) {
  // The 10 spare bytes cover the largest possible header: a tag and a length are 32-bit varints of
  // at most five bytes each.
  protobuf::WireWriter w(value.size() + 10);
  w.WriteTag(number, protobuf::WireType::LengthDelimited);
  w.WriteLength(static_cast<int32_t>(value.size()));
  w.WriteRawBytes(value.data(), value.size());
  return w.Flush();
}

// Joins encoded fields without separators. That is valid protobuf, since a message is just its
// fields one after another, so tests can build files with any field order or with repeats.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(GameConfigFile, EmptyBytesReadAsAnEmptyConfiguration) {
  GameConfig c = Read(Bytes{});
  EXPECT_FALSE(c.root);
  EXPECT_TRUE(c.maps.empty());
  EXPECT_TRUE(c.powerUps.empty());
  EXPECT_TRUE(MessageWriter::ToBytes(c).empty());
  EXPECT_EQ(c.CalculateSize(), 0);
}

// Equality ignores the order within a collection, so comparing values alone would miss reordered
// elements; the second byte comparison catches them. Checking CalculateSize against the real
// output matters because length prefixes depend on exact sizes.
TEST(GameConfigFile, EveryCollectionFilledRewritesToIdenticalBytes) {
  GameConfig c = fx::FullGameConfig();
  Bytes bytes = MessageWriter::ToBytes(c);
  EXPECT_EQ(static_cast<int32_t>(bytes.size()), c.CalculateSize());
  EXPECT_EQ(FieldSequence(bytes), kCanonicalOrder);

  GameConfig back = Read(bytes);
  EXPECT_TRUE(back == c);
  EXPECT_EQ(MessageWriter::ToBytes(back), bytes);
  // Insertion order survives: the first map read is the first map written.
  EXPECT_EQ(back.leagues.begin()->first, c.leagues.begin()->first);
}

// A section that is present but holds only defaults still leaves a trace: 2A is field 5 with a
// length, 00 is that length. This keeps it distinct from a missing root, and reading the two bytes
// back brings the non-zero default with it.
TEST(GameConfigFile, ARootWithOnlyDefaultsIsWrittenEmpty) {
  GameConfig c;
  c.root = RootConfig{};  // holds 600000 in battleLengthBufferForBattleModeResetMS
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(c)), "2A 00");
  GameConfig back = Read(Hex("2A 00"));
  ASSERT_TRUE(back.root);
  EXPECT_EQ(back.root->battleLengthBufferForBattleModeResetMS, 600000);
}

// Input order is 44, 7, 44, 5 and output order is 5, 7, 44, 44. Fields are regrouped, yet silver
// stays ahead of bronze because elements keep the order in which they were read.
TEST(GameConfigFile, TheWriterPutsTheRootFirstAndRunsTogether) {
  LeagueTemplate bronze = fx::League("bronze", 0);
  LeagueTemplate silver = fx::League("silver", 400);
  WorldMapNode node = fx::FullWorldNode("n");
  RootConfig root;
  root.version = "7";
  // Leagues split into two runs, the root last, the nodes between.
  Bytes scrambled = Cat({Field(44, MessageWriter::ToBytes(silver)),
                         Field(7, MessageWriter::ToBytes(node)),
                         Field(44, MessageWriter::ToBytes(bronze)),
                         Field(5, MessageWriter::ToBytes(root))});
  GameConfig c = Read(scrambled);
  ASSERT_EQ(c.leagues.size(), 2u);
  EXPECT_EQ(c.leagues.begin()->first, "silver");  // file order

  GameConfig expected;
  expected.root = root;
  expected.worldNodes.Add("n", node);
  expected.leagues.Add("silver", silver);
  expected.leagues.Add("bronze", bronze);
  EXPECT_TRUE(c == expected);
  Bytes canonical = Cat({Field(5, MessageWriter::ToBytes(root)),
                         Field(7, MessageWriter::ToBytes(node)),
                         Field(44, MessageWriter::ToBytes(silver)),
                         Field(44, MessageWriter::ToBytes(bronze))});
  // Compared as bytes because the equality check above would also pass with the two leagues
  // swapped.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(c)), ToHex(canonical));

  // A second root merges into the first.
  RootConfig second;
  // The version of this root stays unset and is therefore not in its bytes, so reading it has
  // nothing to put over the "7" from the first root.
  second.maxReplays = 3;
  GameConfig twice = Read(Cat({Field(5, MessageWriter::ToBytes(root)),
                               Field(5, MessageWriter::ToBytes(second))}));
  EXPECT_EQ(twice.root->maxReplays, 3);
  EXPECT_EQ(twice.root->version, "7");  // read into the same root: untouched fields stay
}

// Reading is stricter than plain protobuf map handling, where a later entry replaces an earlier
// one. String and integer keys differ when left out: a missing string key is an error, while a
// missing integer key is the valid key 0 and fails only when a second element also lands on 0.
TEST(GameConfigFile, DuplicateOrAbsentKeysFailTheWholeRead) {
  Bytes bronze = Field(44, MessageWriter::ToBytes(fx::League("bronze", 0)));
  Bytes noId = Field(44, MessageWriter::ToBytes(LeagueTemplate{}));
  PlayerLevelTemplate level0;  // key 0, not written
  Bytes level = Field(15, MessageWriter::ToBytes(level0));
  struct Bad {
    const char* what;
    Bytes bytes;
  };
  // The second row puts an empty root between the two leagues, so the duplicate check has to span
  // the whole file and not just one run. In the last row CA 03 is field 57 of the root, and both
  // entries carry the type "Sync".
  const Bad cases[] = {
      {"same league twice", Cat({bronze, bronze})},
      {"same league in two runs", Cat({bronze, Field(5, {}), bronze})},
      {"league without id", Cat({noId})},
      {"two player levels without number", Cat({level, level})},
      {"duplicate request type in the root",
       Field(5, Hex("CA 03 06 0A 04 53 79 6E 63 CA 03 06 0A 04 53 79 6E 63"))},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    GameConfig c;
    EXPECT_THROW(MessageReader::MergeFrom(c, b.bytes), InvalidMessageError);
  }
  // One integer key left out reads as 0.
  GameConfig one = Read(level);
  EXPECT_NE(one.playerLevels.Find(0), nullptr);
}

// Keys are unique per collection, not across the file, so a shared id must not trip the duplicate
// check. The pairs used here, heroes with npcs and spells with autoAttackSpells, hold values of
// the same type.
TEST(GameConfigFile, TheSameKeyInTwoCollectionsIsAccepted) {
  HeroTemplate hero;
  hero.id = "twin";
  GameConfig c;
  c.heroes.Add("twin", hero);
  c.npcs.Add("twin", hero);
  auto spell = protobuf::Poly<SpellTemplate>(fx::FullUnknownSpellTemplate("twin-spell"));
  c.spells.Add("twin-spell", spell);
  c.autoAttackSpells.Add("twin-spell", spell);
  GameConfig back = Read(MessageWriter::ToBytes(c));
  EXPECT_TRUE(back == c);
}

// Neither 4 nor 46 is in the canonical list. F0 02 decodes to 368, which is field 46 as a varint.
// Both are skipped without an error and do not come back on writing, unlike unknown subtypes,
// whose content is kept.
TEST(GameConfigFile, UnknownFieldNumbersAreDropped) {
  Bytes league = Field(44, MessageWriter::ToBytes(fx::League("bronze", 0)));
  GameConfig c = Read(Cat({Field(4, Hex("01 02")), league, Hex("F0 02 07") /* 46 */}));
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(c)), ToHex(league));
}

TEST(GameConfigFile, ValuesOfUnknownSubtypesAreKeptByteForByte) {
  // Numbers of no kind, in every polymorphic collection.
  GameConfig c;
  c.spells.Add("s", fx::FullUnknownSpellTemplate("s", 199));
  c.autoAttackSpells.Add("a", fx::FullUnknownSpellTemplate("a", 198));
  c.spellLevels.Add("s-1", fx::FullUnknownSpellStats("s-1", 197));
  c.items.Add("i", fx::FullUnknownItemTemplate("i", 196));
  c.tiles.Add("t", fx::FullUnknownTileTemplate("t", 195));
  c.quests.Add("q", fx::FullUnknownQuestTemplate("q", 106));  // no kind has 106
  c.definedBehaviours.Add("b", fx::FullPredefinedBehaviour("b", 193));
  Bytes bytes = MessageWriter::ToBytes(c);
  GameConfig back = Read(bytes);
  ASSERT_NE(back.tiles.Find("t"), nullptr);
  // The number 195 matches no known tile kind, so the reader falls back to the catch-all type,
  // which remembers the number and can write it again.
  EXPECT_TRUE(back.tiles.Find("t")->IsExactly<UnknownTileTemplate>());
  EXPECT_EQ((*back.tiles.Find("t"))->GetInheritanceType(), 195);
  EXPECT_FALSE((*back.tiles.Find("t"))->IsPoisonTile());
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(back)), ToHex(bytes));
}

TEST(GameConfigFile, TruncatedFilesFailCleanly) {
  Bytes bytes = MessageWriter::ToBytes(fx::FullGameConfig(1));
  int failures = 0;
  // Steps of 7 keep the number of parses down while still landing at varied offsets inside fields.
  // Only InvalidMessageError is caught, so another exception type would end the test as a failure.
  for (size_t cut = 1; cut < bytes.size(); cut += 7) {
    Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      Read(part);
    } catch (const InvalidMessageError&) {
      ++failures;
    }
  }
  // Cuts inside the root or an element always fail; only cuts between the
  // top-level fields can read.
  EXPECT_GT(failures, static_cast<int>(bytes.size() / 7) - 40);
}

// Merging two objects overwrites by key: "a" takes the new value but stays first, and "c" goes to
// the end although it comes first in the other configuration. This differs from reading a file,
// where a repeated key is an error.
TEST(GameConfigMerge, PresentKeysKeepTheirPlaceNewKeysAreAppended) {
  GameConfig mine;
  mine.leagues.Add("a", fx::League("a", 1));
  mine.leagues.Add("b", fx::League("b", 2));
  mine.root.GetOrCreate().maxReplays = 5;
  GameConfig other;
  other.leagues.Add("c", fx::League("c", 3));
  other.leagues.Add("a", fx::League("a", 100));
  other.root.GetOrCreate().maxNameSize = 9;
  // Merging objects copies plain numbers even when they are zero, so this replaces the 5 set
  // above.
  other.root->maxReplays = 0;
  mine.MergeFrom(other);
  std::vector<std::string> keys;
  for (const auto& [k, v] : mine.leagues) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(mine.leagues.At("a").requiredTrophies, 100);
  EXPECT_EQ(mine.root->maxNameSize, 9);
  EXPECT_EQ(mine.root->maxReplays, 0);

  GameConfig noRoot;
  // Merging an empty configuration must not create a root, since an empty root would be written as
  // 2A 00.
  noRoot.MergeFrom(GameConfig{});
  EXPECT_FALSE(noRoot.root);
  // The cast picks the pointer overload; a null source has to be accepted without a crash.
  noRoot.MergeFrom(static_cast<const GameConfig*>(nullptr));
}

TEST(GameConfigCopy, DeepCopyWithoutCaches) {
  GameConfig c = fx::FullGameConfig();
  // Both caches are filled first, otherwise the checks that copies start without them would pass
  // trivially.
  c.nodes->emplace({c.worldNodes.begin()->second});
  c.skinLookupCache->emplace({});
  GameConfig copy = c.Clone();
  EXPECT_FALSE(copy.nodes->has_value());
  EXPECT_FALSE(copy.skinLookupCache->has_value());
  // Assigned and moved values build their own too: the caches follow one rule.
  GameConfig assigned;
  assigned = c;
  EXPECT_FALSE(assigned.nodes->has_value());
  GameConfig source = c;
  // Filled again because the cache must exist in the source for the check after the move to mean
  // something.
  source.nodes->emplace({});
  GameConfig moved = std::move(source);
  EXPECT_FALSE(moved.nodes->has_value());
  EXPECT_TRUE(moved == c);
  EXPECT_TRUE(copy == c);
  EXPECT_EQ(MessageWriter::ToBytes(copy), MessageWriter::ToBytes(c));

  // The copy owns its own elements.
  copy.leagues.begin()->second.requiredTrophies += 1;
  copy.root->battleConfig->battleTickIntervalMs += 1;
  EXPECT_FALSE(copy == c);

  // Caches take no part in equality, and merging leaves them alone.
  GameConfig same = Read(MessageWriter::ToBytes(c));
  EXPECT_TRUE(same == c);
  c.MergeFrom(GameConfig{});
  EXPECT_TRUE(c.nodes->has_value());
}

// Order is not part of equality but it is part of the file, so two equal configurations can
// produce different bytes. Code that compares serialized files must not treat a difference as a
// changed value.
TEST(GameConfigCopy, EqualityIgnoresOrderWithinACollection) {
  GameConfig a;
  a.leagues.Add("x", fx::League("x", 1));
  a.leagues.Add("y", fx::League("y", 2));
  GameConfig b;
  b.leagues.Add("y", fx::League("y", 2));
  b.leagues.Add("x", fx::League("x", 1));
  EXPECT_TRUE(a == b);
  EXPECT_NE(MessageWriter::ToBytes(a), MessageWriter::ToBytes(b));
  b.leagues.At("x").icon = "";
  EXPECT_FALSE(a == b);
}

// Other tests can lean on these minimum sizes, for example on having two heroes or exactly one
// map, so shrinking the fixture below them breaks its contract.
TEST(GameConfigFixtures, SmallConfigurationIsCompleteAndReadable) {
  GameConfig c = fx::SmallGameConfig();
  ASSERT_TRUE(c.root);
  EXPECT_GE(c.heroes.size(), 2u);
  EXPECT_GE(c.heroLevels.size(), 2u);
  EXPECT_GE(c.leagues.size(), 2u);
  EXPECT_GE(c.currencies.size(), 2u);
  EXPECT_EQ(c.worldNodes.size(), 1u);
  ASSERT_EQ(c.maps.size(), 1u);
  EXPECT_TRUE(Read(MessageWriter::ToBytes(c)) == c);
}

TEST(GameConfigRead, AMalformedValueNamesTheMessageAndField) {
  // heroes (2): a hero "h" whose boundingRadius (8) is a varint that never ends.
  GameConfig c;
  try {
    // 12 06 opens hero data of six bytes, 0a 01 68 is the id "h", and 40 is the tag of field 8.
    // Both ff bytes have the continuation bit set, so the number runs into the end of the element.
    MessageReader::MergeFrom(c, Hex("1206 0a0168 40ffff"));
    FAIL() << "read should fail";
  } catch (const InvalidMessageError& e) {
    // The path is built from the outer field to the inner one, and the message text repeats it for
    // logs.
    EXPECT_EQ(e.Where(), "GameConfig.heroes > HeroTemplate.boundingRadius");
    EXPECT_NE(std::string(e.what()).find("(in GameConfig.heroes > HeroTemplate.boundingRadius)"),
              std::string::npos);
  }
  // An element enters its collection only after it has been read completely, so the half-read hero
  // is not left behind.
  EXPECT_TRUE(c.heroes.empty());
}

}  // namespace
}  // namespace trelk::gameconfig
