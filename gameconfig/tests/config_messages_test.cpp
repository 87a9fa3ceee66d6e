// Every message of the global settings and of the templates the configuration
// holds: a fully populated instance writes exactly the field numbers of its
// table, in table order, and reads back to an equal value that rewrites to the
// same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/testing/hex.h"
#include "gameconfig/tests/config_message_cases.h"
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

// The top-level field numbers of a message, consecutive repeats collapsed.
std::vector<int32_t> FieldSequence(const Bytes& bytes) {
  std::vector<int32_t> seq;
  protobuf::WireReader r(bytes);
  // A tag of 0 means the input is used up.
  while (uint32_t tag = r.ReadTag()) {
    int32_t n = static_cast<int32_t>(tag >> 3);
    // Repeated fields write one tag per element, so folding neighbours lets the table name a list
    // once whatever its length.
    if (seq.empty() || seq.back() != n) seq.push_back(n);
    // Moves past the payload, so that the next read starts at a tag and nested fields stay out of
    // the result.
    r.SkipLastField();
  }
  return seq;
}

// The field check catches missing, extra or reordered fields; the rewrite check catches content
// that changes on the way through. The reread closure also reports its own equality and copy
// failures, and the trace adds the message name to them. Hex text makes a mismatch readable.
TEST(ConfigMessages, FullyPopulatedInstancesRoundTripWithTheirWholeFieldTable) {
  for (const message_cases::Case& c : message_cases::AllCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FieldSequence(c.bytes), c.fields);
    EXPECT_EQ(ToHex(c.reread(c.bytes)), ToHex(c.bytes));
  }
}

// Several of these types have defaults other than zero, such as 40 and 400 in EloSystemConfig. The
// writer must therefore compare each field with its own default, because a test against zero would
// emit those values here.
TEST(ConfigMessages, NewInstancesWriteNothing) {
  EXPECT_TRUE(MessageWriter::ToBytes(RootConfig{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(BattleConfig{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(BotsConfig{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(EloSystemConfig{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(InitPlayerConfig{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(InAppPurchaseConfig{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(BattleSlotTemplate{}).empty());
  EXPECT_TRUE(MessageWriter::ToBytes(WorldMapNode{}).empty());
}

TEST(ConfigMessages, RootConfigBattleLengthBufferDefault) {
  RootConfig r;
  EXPECT_EQ(r.battleLengthBufferForBattleModeResetMS, 600000);
  r.battleLengthBufferForBattleModeResetMS = 600001;
  // B0 02 is 304, field 38 as a varint. C1 CF 24 carries 65 + 79 * 128 + 36 * 16384 = 600001.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "B0 02 C1 CF 24");
  // Zero differs from the default here, so it has to be written; if it were dropped, a reader
  // would restore 600000.
  r.battleLengthBufferForBattleModeResetMS = 0;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "B0 02 00");
  RootConfig back;
  MessageReader::MergeFrom(back, Hex("B0 02 00"));
  EXPECT_EQ(back.battleLengthBufferForBattleModeResetMS, 0);
  RootConfig without;
  MessageReader::MergeFrom(without, Hex("F8 02 05"));  // field 47 only
  EXPECT_EQ(without.battleLengthBufferForBattleModeResetMS, 600000);
}

TEST(ConfigMessages, EmptyStringsAndEmptySectionsAreWritten) {
  RootConfig r;
  // The tag 0A is field 1 and 00 its length. Presence itself is data: dropping the field would
  // turn an empty string into an absent one on the next read.
  r.version.emplace();  // empty, not null
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "0A 00");
  EXPECT_FALSE(r == RootConfig{});

  BattleConfig b;
  // BA 01 is field 23 with length 0, so a section without content is still recorded as present.
  b.trelkCollision = TrelkCollisionConfig{};
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(b)), "BA 01 00");
  BattleConfig s;
  s.defaultTrelkSpellId = "";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(s)), "CA 01 00");
  BattleConfig readEmpty;
  MessageReader::MergeFrom(readEmpty, Hex("CA 01 00"));
  ASSERT_TRUE(readEmpty.defaultTrelkSpellId.has_value());
  EXPECT_TRUE(readEmpty.defaultTrelkSpellId->empty());
  EXPECT_FALSE(readEmpty == BattleConfig{});
}

TEST(ConfigMessages, WideAndNegativeNumbersSurvive) {
  BattleConfig b;
  // This is 343597383680, whose low 32 bits are all zero; a reader that cut it to 32 bits would
  // return 0.
  b.collisionWarningBoundBoxBuffer = int64_t{5} << 36;
  b.battleTicksPerBatch = -2;
  Bytes bytes = MessageWriter::ToBytes(b);
  // Tag 78 is field 15. A negative 32-bit number is sign-extended to 64 bits and takes ten varint
  // bytes, FE to 01 here. The 35 characters are twelve bytes with their spaces, the last being the
  // start of the next tag.
  EXPECT_EQ(ToHex(bytes).substr(0, 35), "78 FE FF FF FF FF FF FF FF FF 01 F0");
  BattleConfig back;
  MessageReader::MergeFrom(back, bytes);
  EXPECT_EQ(back.collisionWarningBoundBoxBuffer, int64_t{5} << 36);
  EXPECT_EQ(back.battleTicksPerBatch, -2);
}

TEST(ConfigMessages, ClosedFeaturesAreNumbersInListOrder) {
  RootConfig r;
  // D0 02 is field 42 as a varint, repeated per element rather than packed. Chat is 9 and Alliance
  // is 0, so the output shows that the list is not sorted and that a zero element is still
  // written.
  r.closedFeatures = {GameFeature::Chat, GameFeature::Alliance};
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "D0 02 09 D0 02 00");
  RootConfig back;
  // The number 12 is stored and written back as it came.
  MessageReader::MergeFrom(back, Hex("D0 02 0C"));
  ASSERT_EQ(back.closedFeatures.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(back.closedFeatures[0]), 12);
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(back)), "D0 02 0C");
}

TEST(ConfigMessages, KeyedSectionMapsFailTheWholeRead) {
  struct Bad {
    const char* what;
    const char* hex;
  };
  // CA 03 is field 57 of the root, E2 02 is field 44, and B2 01 inside that is field 22. In the
  // third row the bots section arrives in several pieces that merge into one, so the repeated id
  // collides across pieces. An empty id that is present counts as a key.
  const Bad cases[] = {
      {"duplicate request type", "CA 03 06 0A 04 53 79 6E 63 CA 03 06 0A 04 53 79 6E 63"},
      {"request type absent", "CA 03 02 10 05"},
      {"duplicate league id in bots", "E2 02 08 B2 01 05 0A 01 61 10 01 E2 02 05 B2 01 02 0A 00 "
                                      "E2 02 05 B2 01 02 0A 00"},
      {"league id absent in bots", "E2 02 04 B2 01 01 00"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    RootConfig r;
    EXPECT_THROW(MessageReader::MergeFrom(r, Hex(b.hex)), InvalidMessageError);
  }
}

// Each input puts the unlisted numbers before one listed field. For the root, E8 01 is field 29
// and B8 03 is field 55, while F8 02 is field 47 and the only one to survive. Finding that field
// intact proves that the skipped ones were consumed at their right length.
TEST(ConfigMessages, UnlistedNumbersAreSkippedAndNotWrittenBack) {
  const char* cases[][2] = {
      {"RootConfig 29 and 55", "E8 01 07 B8 03 07 F8 02 05"},
      {"ChatConfig 3", "18 07 20 09"},
      {"AllianceConfig 4 and 6", "20 01 30 02 28 05"},
      {"BattleConfig 16, 28, 37", "80 01 01 E0 01 02 A8 02 03 70 11"},
      {"TrelkCollisionConfig 4", "20 01 28 02"},
      {"BotsConfig 4, 5, 13, 14", "20 01 28 01 68 01 70 01 08 01"},
      {"TutorialConfig 3", "18 01 20 0A"},
  };
  const char* expected[] = {"F8 02 05", "20 09", "28 05", "70 11", "28 02", "08 01", "20 0A"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i][0]);
    Bytes in = Hex(cases[i][1]);
    Bytes out;
    // The index ties together the inputs, the expected outputs and these branches, so a new row
    // needs all three. The last branch is the default: a row added without its own case would be
    // read as a TutorialConfig.
    switch (i) {
      case 0: { RootConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
      case 1: { ChatConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
      case 2: { AllianceConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
      case 3: { BattleConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
      case 4: { TrelkCollisionConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
      case 5: { BotsConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
      default: { TutorialConfig m; MessageReader::MergeFrom(m, in); out = MessageWriter::ToBytes(m); break; }
    }
    EXPECT_EQ(ToHex(out), expected[i]);
  }
}

TEST(ConfigMessages, NonZeroDefaults) {
  EloSystemConfig e;
  EXPECT_EQ(e.PvPKScore, 40);
  EXPECT_EQ(e.scoreWeight, 400);
  EloSystemConfig read;
  // Reading no bytes leaves the defaults in place rather than resetting the fields to zero.
  MessageReader::MergeFrom(read, Bytes{});
  EXPECT_EQ(read.PvPKScore, 40);
  EXPECT_EQ(read.scoreWeight, 400);
  e.PvPKScore = 0;
  e.scoreWeight = 0;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(e)), "08 00 10 00");
  // An explicit zero in the input replaces the defaults 40 and 400 that are still held here.
  MessageReader::MergeFrom(read, Hex("08 00 10 00"));
  EXPECT_EQ(read.PvPKScore, 0);
  EXPECT_EQ(read.scoreWeight, 0);

  InitPlayerConfig p;
  // Only field 1 is in the input, so the profile id keeps its default and is not written back.
  MessageReader::MergeFrom(p, Hex("0A 01 61"));
  EXPECT_EQ(p.initPlayerProfileId, "default");
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(p)), "0A 01 61");
  p.initPlayerProfileId = "";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(p)), "0A 01 61 2A 00");

  InAppPurchaseConfig iap;
  EXPECT_EQ(iap.maxTimeBetweenReceiptCreationAndValidationRequestMS, 30000);
  EXPECT_TRUE(MessageWriter::ToBytes(iap).empty());
  // As with the other non-zero defaults, zero has to be written out to survive a round trip.
  iap.maxTimeBetweenReceiptCreationAndValidationRequestMS = 0;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(iap)), "08 00");
}

// Field numbers from 16 up need a tag of two bytes. B2 04 is 562, which is field 70 with a length;
// 01 61 is then the string "a".
TEST(ConfigMessages, TwoByteTagsOfTheBattleTutorial) {
  tutorial::GameTutorialConfig g;
  g.bossNPCDialogIcon = "a";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(g)), "B2 04 01 61");
  tutorial::GameTutorialConfig back;
  MessageReader::MergeFrom(back, Hex("B2 04 01 61"));
  EXPECT_EQ(back, g);
}

// A2 01 is field 20, and the entries come out as 3, 1, 2, 0, not sorted by key. The last entry has
// key 0, which is a default and not written, so it holds only 10 05; on reading, the missing key
// becomes 0 again.
TEST(ConfigMessages, BotMapsKeepInsertionOrder) {
  BotsConfig b;
  b.leaderSelectionLevelScores.Add(3, fx::LevelScores(3, 0));
  b.leaderSelectionLevelScores.Add(1, fx::LevelScores(1, 0));
  b.leaderSelectionLevelScores.Add(2, fx::LevelScores(2, 0));
  b.leaderSelectionLevelScores.Add(0, fx::LevelScores(0, 5));
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(b)), "A2 01 02 08 03 A2 01 02 08 01 A2 01 02 08 02 A2 01 02 10 05");
  BotsConfig back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(b));
  std::vector<int32_t> keys;
  for (const auto& [k, v] : back.leaderSelectionLevelScores) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int32_t>{3, 1, 2, 0}));
}

// Each kind of field merges by its own rule: map entries are overwritten by key, lists are
// appended, numbers are copied, and nested messages are merged into.
TEST(ConfigMessages, MergeFollowsTheMessageRules) {
  BotsConfig a;
  a.leagueMaxBotStats.Add("bronze", fx::FullLeagueMaxBotStats("bronze"));
  a.leagueMaxBotStats.Add("silver", fx::FullLeagueMaxBotStats("silver"));
  a.invalidBotHeroes = {"x"};
  BotsConfig o;
  LeagueMaxBotStats replaced = fx::FullLeagueMaxBotStats("bronze");
  // Changes one field, so the check after the merge can tell the incoming value from the one
  // already held.
  replaced.maxLevel = 99;
  o.leagueMaxBotStats.Add("bronze", replaced);
  o.invalidBotHeroes = {"y"};
  o.secondsToWaitBeforeAddingSecondBot = 0;
  a.secondsToWaitBeforeAddingSecondBot = 5;
  a.MergeFrom(o);
  EXPECT_EQ(a.leagueMaxBotStats.At("bronze").maxLevel, 99);
  EXPECT_EQ(a.leagueMaxBotStats.begin()->first, "bronze");  // keeps its position
  EXPECT_EQ(a.invalidBotHeroes, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(a.secondsToWaitBeforeAddingSecondBot, 0);  // numbers are copied, zeros too

  RootConfig r = fx::FullRootConfig();
  RootConfig other;
  // GetOrCreate makes the section in the other root while the rest of it stays at its defaults, so
  // the merge shows what default values do to a filled target.
  other.battleConfig.GetOrCreate().battleTickIntervalMs = 33;
  r.MergeFrom(other);
  EXPECT_EQ(r.battleConfig->battleTickIntervalMs, 33);
  EXPECT_EQ(r.battleConfig->rejoinTimeoutSeconds, 0);   // every number copied, zeros too
  EXPECT_TRUE(r.battleConfig->trelkCollision);           // merged into, not replaced
  // Merging objects differs here from reading bytes: bytes without the field leave the old string
  // alone, while an object without it clears the string.
  EXPECT_FALSE(r.version.has_value());                  // absent strings are copied too
}

TEST(ConfigMessages, UnknownKindsKeepTheirBytes) {
  // A spell template of number 199 with block {08 05} and base id "s".
  Bytes value = Hex("F8 A3 E8 03 C7 01 F2 A3 E8 03 02 08 05 0A 01 73");
  // F8 A3 E8 03 is the tag of field 999999 and C7 01 is 199, the type number. F2 A3 E8 03 is field
  // 999998, whose two bytes are the kept block, and 0A 01 73 is the base id. The block is held
  // without being interpreted, so it can be written back unchanged.
  auto back = protobuf::PolyFromBytes<SpellTemplate>(value);
  ASSERT_TRUE(back.IsExactly<UnknownSpellTemplate>());
  EXPECT_EQ(back->id, "s");
  EXPECT_EQ(back->GetInheritanceType(), 199);
  EXPECT_EQ(ToHex(protobuf::PolyToBytes<SpellTemplate>(*back)), ToHex(value));

  // A requirement block without type number or bytes.
  auto empty = protobuf::PolyFromBytes<requirements::Requirement>(Bytes{});
  ASSERT_TRUE(empty.IsExactly<requirements::UnknownRequirement>());
  EXPECT_EQ(empty->GetInheritanceType(), 0);
}

}  // namespace
}  // namespace trelk::gameconfig
