// Every message of the global settings and of the templates the configuration
// holds: a fully populated instance writes exactly the field numbers of its
// table, in table order, and reads back to an equal value that rewrites to the
// same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/testing/hex.h"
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

constexpr int32_t T = 999999;  // type number
constexpr int32_t S = 999998;  // subtype block

// The top-level field numbers of a message, consecutive repeats collapsed.
std::vector<int32_t> FieldSequence(const Bytes& bytes) {
  std::vector<int32_t> seq;
  protobuf::WireReader r(bytes);
  while (uint32_t tag = r.ReadTag()) {
    int32_t n = static_cast<int32_t>(tag >> 3);
    if (seq.empty() || seq.back() != n) seq.push_back(n);
    r.SkipLastField();
  }
  return seq;
}

struct Case {
  std::string name;
  Bytes bytes;
  std::vector<int32_t> fields;
  // Reads `bytes`, checks equality with the original, returns the rewrite.
  std::function<Bytes(const Bytes&)> reread;
};

template <class M>
Case Plain(std::string name, const M& value, std::vector<int32_t> fields) {
  return Case{std::move(name), MessageWriter::ToBytes(value), std::move(fields),
              [value](const Bytes& b) {
                M back;
                MessageReader::MergeFrom(back, b);
                EXPECT_TRUE(back == value);
                EXPECT_TRUE(M(back) == value);  // the copy is deep and equal
                return MessageWriter::ToBytes(back);
              }};
}

template <class Base, class V>
Case PolyCase(std::string name, const V& value, std::vector<int32_t> fields) {
  return Case{std::move(name), protobuf::PolyToBytes<Base>(value), std::move(fields),
              [value](const Bytes& b) {
                protobuf::Poly<Base> back = protobuf::PolyFromBytes<Base>(b);
                EXPECT_TRUE(back == protobuf::Poly<Base>(value));
                return protobuf::PolyToBytes<Base>(*back);
              }};
}

std::vector<Case> AllCases() {
  using namespace trelk::gameconfig::fixtures;
  std::vector<Case> c;
  // Battle settings.
  c.push_back(Plain("TrelkCollisionConfig", FullTrelkCollision(), {1, 2, 3, 5, 6}));
  c.push_back(Plain("BeginnerDamageTakenInfo", FullBeginnerDamage(), {1, 2}));
  c.push_back(Plain("BattleConfig", FullBattleConfig(),
                    {10, 14, 15, 17, 21, 22, 23, 24, 25, 26, 27, 29, 36, 39, 40, 41, 42, 43, 46,
                     47, 49, 53}));
  c.push_back(Plain("MaxPowerUpConfig", FullMaxPowerUp(), {1, 2}));
  // Bot settings.
  c.push_back(Plain("WinStreakBotLevelInfo", FullWinStreak(), {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  c.push_back(Plain("LeaderSelectionLevelScores", LevelScores(1, 2), {1, 2}));
  c.push_back(Plain("LeaderSelectionRankMultipliers", RankMultiplier(1, 2), {1, 2}));
  c.push_back(Plain("LeagueMaxBotStats", FullLeagueMaxBotStats(), {1, 2, 3, 4, 5}));
  c.push_back(Plain("BotsConfig", FullBotsConfig(),
                    {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                     26}));
  c.push_back(Plain("EloSystemConfig", FullElo(), {1, 2}));
  c.push_back(Plain("CoopConfig", FullCoop(), {1}));
  c.push_back(Plain("BattleModeRotationConfig", FullRotation(), {1}));
  // New player and tutorials.
  c.push_back(Plain("NewPlayCurrencyConfig", StartCurrency("Coins", 1), {1, 2}));
  c.push_back(Plain("InitPlayerConfig", FullInitPlayer(), {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}));
  c.push_back(Plain("TutorialConfig", FullTutorial(), {1, 2, 4, 5, 6, 7, 8}));
  c.push_back(Plain("GameTutorialConfig", FullGameTutorial(),
                    {1, 2, 3, 4, 5, 11, 15, 16, 31, 33, 60, 61, 63, 66, 70}));
  c.push_back(Plain("PlayerSettingsTO", FullPlayerSettings(), {2, 3, 4, 5}));
  c.push_back(Plain("RankReward", FullRankReward(), {1, 2, 3, 4}));
  // World map.
  c.push_back(Plain("WorldMapNode", FullWorldNode(),
                    {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 18, 20, 21, 22, 23, 24}));
  c.push_back(Plain("BattleSlotTemplate", FullBattleSlot(), {1, 3, 4, 5, 6, 7}));
  // Meta-game templates.
  c.push_back(Plain("CurrencyTemplate", FullCurrencyTemplate(), {1, 2, 3, 4, 5, 6}));
  c.push_back(Plain("CurrencyBoostTemplate", FullBoost(), {1, 2, 3, 4, 5, 6, 7}));
  c.push_back(Plain("ShopCurrencyItem", FullShopItem(), {1, 2, 3, 4, 5}));
  c.push_back(Plain("GatchaItem", FullGatchaItem(), {2, 3, 4, 10, 11, 12}));
  c.push_back(Plain("GatchaItemPool", FullGatchaPool(), {1, 2, 3, 4}));
  c.push_back(Plain("GatchaTemplate", FullGatcha(),
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  c.push_back(Plain("GatchaWeight", FullGatchaWeight(), {1, 2}));
  c.push_back(Plain("InAppPurchaseConfig", FullInAppPurchase(), {1}));
  c.push_back(Plain("MVPScores", FullMVPScores(), {1, 2, 3, 4, 5, 6, 7, 8}));
  c.push_back(Plain("LeaderboardRewards", Tier(3, "g"), {1, 2}));
  c.push_back(Plain("LeagueTemplate", FullLeague(), {1, 2, 3, 5, 6, 7}));
  c.push_back(Plain("IAPProduct", FullProduct(), {1, 2, 3, 4, 5, 6}));
  c.push_back(Plain("BundleProduct", FullBundle(), {1, 2, 3, 4, 5, 6, 7, 8}));
  c.push_back(Plain("IAPReceipt", FullReceipt(), {1, 2, 3}));
  c.push_back(Plain("QuestsConfig", FullQuestsConfig(), {1, 2, 3}));
  c.push_back(Plain("PredefinedBehaviourTemplate", FullPredefinedBehaviour(), {1, 2}));
  // Global settings.
  c.push_back(Plain("ClientVersion", FullClientVersion(), {1, 2, 3, 4}));
  c.push_back(Plain("ChatConfig", FullChat(), {1, 2, 4}));
  c.push_back(Plain("FriendsConfig", FullFriends(), {1, 2, 3}));
  c.push_back(Plain("AllianceConfig", FullAlliance(), {1, 2, 3, 5, 7, 8, 9, 10}));
  c.push_back(Plain("NotificationConfig", FullNotification(), {1}));
  c.push_back(Plain("RequestWaitTime", WaitTime("Sync", 3), {1, 2}));
  c.push_back(Plain("LeaderboardStorageConfig", FullLeaderboardStorage(), {1, 2, 3}));
  c.push_back(Plain("RootConfig", FullRootConfig(),
                    {1,  2,  16, 17, 27, 28, 30, 31, 32, 33, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                     46, 47, 48, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65}));
  // Polymorphic families, as values of kinds this client does not know: type
  // number, the kept block, then the base fields in the family's order.
  c.push_back(PolyCase<SpellTemplate>("SpellTemplate", FullUnknownSpellTemplate(),
                                      {T, S, 1, 6, 8, 9, 10, 11, 12, 13, 14, 4, 5, 16, 17, 18, 19,
                                       20, 21, 22, 23, 25, 27, 28, 29, 30, 31}));
  c.push_back(PolyCase<SpellStats>("SpellStats", FullUnknownSpellStats(), {T, S, 1, 3, 8}));
  c.push_back(PolyCase<ItemTemplate>("ItemTemplate", FullUnknownItemTemplate(),
                                     {T, S, 1, 3, 5, 7, 8, 9, 10}));
  c.push_back(PolyCase<TileTemplate>("TileTemplate", FullUnknownTileTemplate(),
                                     {T, S, 1, 2, 3, 7, 8, 9, 10}));
  c.push_back(PolyCase<QuestTemplate>("QuestTemplate", FullUnknownQuestTemplate(),
                                      {T, S, 1, 2, 3, 4, 6, 7, 8, 9}));
  c.push_back(PolyCase<requirements::Requirement>(
      "Requirement", UnknownKind<requirements::Requirement>(106), {T, S}));
  c.push_back(PolyCase<rewards::Reward>("Reward", UnknownKind<rewards::Reward>(103), {T, S}));
  c.push_back(PolyCase<BehaviourTemplate>("BehaviourTemplate", UnknownKind<BehaviourTemplate>(),
                                          {T, S}));
  c.push_back(PolyCase<BehaviourConditionTemplate>(
      "BehaviourConditionTemplate", UnknownKind<BehaviourConditionTemplate>(), {T, S}));
  return c;
}

TEST(ConfigMessages, FullyPopulatedInstancesRoundTripWithTheirWholeFieldTable) {
  for (const Case& c : AllCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FieldSequence(c.bytes), c.fields);
    EXPECT_EQ(ToHex(c.reread(c.bytes)), ToHex(c.bytes));
  }
}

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
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "B0 02 C1 CF 24");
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
  r.version = "";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "0A 00");
  EXPECT_FALSE(r == RootConfig{});

  BattleConfig b;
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
  b.collisionWarningBoundBoxBuffer = int64_t{5} << 36;
  b.battleTicksPerBatch = -2;
  Bytes bytes = MessageWriter::ToBytes(b);
  EXPECT_EQ(ToHex(bytes).substr(0, 35), "78 FE FF FF FF FF FF FF FF FF 01 F0");
  BattleConfig back;
  MessageReader::MergeFrom(back, bytes);
  EXPECT_EQ(back.collisionWarningBoundBoxBuffer, int64_t{5} << 36);
  EXPECT_EQ(back.battleTicksPerBatch, -2);
}

TEST(ConfigMessages, ClosedFeaturesAreNumbersInListOrder) {
  RootConfig r;
  r.closedFeatures = {GameFeature::Chat, GameFeature::Alliance};
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(r)), "D0 02 09 D0 02 00");
  RootConfig back;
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
  MessageReader::MergeFrom(read, Bytes{});
  EXPECT_EQ(read.PvPKScore, 40);
  EXPECT_EQ(read.scoreWeight, 400);
  e.PvPKScore = 0;
  e.scoreWeight = 0;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(e)), "08 00 10 00");
  MessageReader::MergeFrom(read, Hex("08 00 10 00"));
  EXPECT_EQ(read.PvPKScore, 0);
  EXPECT_EQ(read.scoreWeight, 0);

  InitPlayerConfig p;
  MessageReader::MergeFrom(p, Hex("0A 01 61"));
  EXPECT_EQ(p.initPlayerProfileId, "default");
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(p)), "0A 01 61");
  p.initPlayerProfileId = "";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(p)), "0A 01 61 2A 00");

  InAppPurchaseConfig iap;
  EXPECT_EQ(iap.maxTimeBetweenReceiptCreationAndValidationRequestMS, 30000);
  EXPECT_TRUE(MessageWriter::ToBytes(iap).empty());
  iap.maxTimeBetweenReceiptCreationAndValidationRequestMS = 0;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(iap)), "08 00");
}

TEST(ConfigMessages, TwoByteTagsOfTheBattleTutorial) {
  tutorial::GameTutorialConfig g;
  g.bossNPCDialogIcon = "a";
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(g)), "B2 04 01 61");
  tutorial::GameTutorialConfig back;
  MessageReader::MergeFrom(back, Hex("B2 04 01 61"));
  EXPECT_EQ(back, g);
}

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

TEST(ConfigMessages, MergeFollowsTheMessageRules) {
  BotsConfig a;
  a.leagueMaxBotStats.Add("bronze", fx::FullLeagueMaxBotStats("bronze"));
  a.leagueMaxBotStats.Add("silver", fx::FullLeagueMaxBotStats("silver"));
  a.invalidBotHeroes = {"x"};
  BotsConfig o;
  LeagueMaxBotStats replaced = fx::FullLeagueMaxBotStats("bronze");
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
  other.battleConfig.GetOrCreate().battleTickIntervalMs = 33;
  r.MergeFrom(other);
  EXPECT_EQ(r.battleConfig->battleTickIntervalMs, 33);
  EXPECT_EQ(r.battleConfig->rejoinTimeoutSeconds, 0);   // every number copied, zeros too
  EXPECT_TRUE(r.battleConfig->trelkCollision);           // merged into, not replaced
  EXPECT_FALSE(r.version.has_value());                  // absent strings are copied too
}

TEST(ConfigMessages, UnknownKindsKeepTheirBytes) {
  // A spell template of number 199 with block {08 05} and base id "s".
  Bytes value = Hex("F8 A3 E8 03 C7 01 F2 A3 E8 03 02 08 05 0A 01 73");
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
