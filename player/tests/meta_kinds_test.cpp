/*
 * Exercises the requirement, reward and quest kinds in two ways: what they do against an offline
 * client context, and how they read and write as bytes. Behaviour tests install a player in the
 * fixture's context and then ask a requirement whether it is met or apply a reward to the player's
 * balances. Encoding tests build the expected hex by hand, parse it into a Poly of the base type
 * and compare what is written back. Kinds without a class of their own go through the same paths
 * and must keep their type number and block bytes.
 */
#include "player/meta_kinds.h"

#include <gtest/gtest.h>

#include "foundation/testing/hex.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "player/player_services.h"
#include "wiring/client_types.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using protobuf::Poly;
using testing_hex::Hex;
using testing_hex::ToHex;
using trelk::game::model::Currency;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerTO;
using namespace trelk::gameconfig;
using namespace trelk::gameconfig::requirements;
using namespace trelk::gameconfig::rewards;
using namespace trelk::gameconfig::quests;

// The two polymorphic tags, field 999999 (varint) and 999998 (length-delimited).
constexpr const char* kType = "F8 A3 E8 03 ";
constexpr const char* kBlock = "F2 A3 E8 03 ";

// Nothing is computed here: type and blockLength are hex bytes the caller supplies, and
// blockLength must match the bytes at the front of rest. Whatever follows those bytes lies beside
// the block, which is how quest base fields are passed. With type "67", length "02" and rest "50
// 05", the block is exactly 50 05.
std::string Poly_(const char* type, const char* blockLength, const std::string& rest = "") {
  return std::string(kType) + type + " " + kBlock + blockLength + (rest.empty() ? "" : " " + rest);
}

template <class B>
Poly<B> Read(const std::string& hex) {
  return protobuf::PolyFromBytes<B>(Hex(hex));
}
// Callers name B explicitly as the base type. Left to deduction, B would become the derived kind
// instead of Requirement, Reward or QuestTemplate.
template <class B>
std::string Write(const B& value) {
  return ToHex(protobuf::PolyToBytes<B>(value));
}

class MetaKinds : public ::testing::Test {
 protected:
  // Runs anew for each test. The two leagues give the gates their thresholds: gold starts at 400
  // trophies, bronze at 0.
  MetaKinds() {
    trelk::wiring::RegisterClientTypes();
    config.leagues.Add("gold", fixtures::League("gold", 400));
    config.leagues.Add("bronze", fixtures::League("bronze", 0));
    context.SetGameConfig(&config);
  }
  // Each call installs a fresh player who owns only a level 3 knight and has no currency balances.
  // Take the returned reference again after another call, since the player it referred to has been
  // replaced.
  PlayerTO& Player(int32_t level = 1, int32_t trophies = 0) {
    PlayerTO p;
    p.profile.emplace().level = level;
    p.profile->totalTrophyScore = trophies;
    PlayerHeroTO knight;
    knight.heroTemplateId = "knight";
    knight.level = 3;
    p.heroes.emplace().unlockedHeroes.Add("knight", knight);
    p.coreInfo.emplace();
    context.profile.SetPlayer(std::move(p));
    return *context.profile.player;
  }
  bool Valid(const Requirement& r, std::optional<std::string> templateId = std::nullopt) {
    return r.IsValid(context, templateId);
  }

  // Declared before context, which receives its address, so it is constructed first and destroyed
  // last.
  GameConfig config;
  OfflineClientContext context;
};

PlayerLevelGateRequirement PlayerLevel(int32_t level) {
  PlayerLevelGateRequirement r;
  r.level = level;
  return r;
}
NotRequirement Not(Poly<Requirement> inner) {
  NotRequirement r;
  r.requirement = std::move(inner);
  return r;
}

// Covers the empty cases: an empty list of requirements is met, an "or" without alternatives is
// not, and a negation with nothing inside is met.
TEST_F(MetaKinds, ListsAlternativesAndNegations) {
  std::vector<Poly<Requirement>> none;
  EXPECT_TRUE(Requirement::IsValid(none, context, std::nullopt));
  EXPECT_FALSE(Valid(OrRequirement{}));
  EXPECT_TRUE(Valid(NotRequirement{}));
  EXPECT_TRUE(Valid(Not(OrRequirement{})));

  Player(9);
  // Level 9 satisfies the first entry, so the false result can only come from the unknown kind:
  // one that is not understood counts as unmet.
  std::vector<Poly<Requirement>> withUnknown = {PlayerLevel(5), UnknownRequirement(106, {})};
  EXPECT_FALSE(Requirement::IsValid(withUnknown, context, std::nullopt));
  OrRequirement either;
  // Level 9 fails the first alternative and exactly meets the second, so one match is enough and
  // the bound is inclusive.
  either.requirements = {PlayerLevel(20), PlayerLevel(9)};
  EXPECT_TRUE(Valid(either));
}

TEST_F(MetaKinds, Gates) {
  EXPECT_FALSE(Valid(PlayerLevel(7)));  // before the first sync
  // Negation simply inverts its inner result, so it is met even while there is no player.
  EXPECT_TRUE(Valid(Not(PlayerLevel(7))));
  // Level 0 would be met by any player at level 0, as a row below shows, so this failure is due to
  // the missing player alone.
  EXPECT_FALSE(Valid(PlayerLevel(0)));

  struct Case {
    const char* name;
    // A Poly lets gates of different kinds share one table; the loop dereferences it to get the
    // base.
    Poly<Requirement> gate;
    int32_t level, trophies;
    std::optional<std::string> hero;
    bool met;
  };
  HeroLevelGateRequirement hero3;
  hero3.level = 3;
  LeagueRequirement gold;
  gold.requiredLeague = "gold";
  LeagueRequirement nowhere;
  nowhere.requiredLeague = "diamond";
  // Rows sit on both sides of each bound: 400 trophies reach gold and 399 do not. A hero gate
  // needs a hero id that the player owns, and a league absent from the config is unmet whatever
  // the trophies.
  const Case cases[] = {
      {"player level 7 at 7", PlayerLevel(7), 7, 0, std::nullopt, true},
      {"player level 7 at 6", PlayerLevel(7), 6, 0, std::nullopt, false},
      {"player level 0 at 0", PlayerLevel(0), 0, 0, std::nullopt, true},
      {"hero level 3, owned at 3", hero3, 1, 0, "knight", true},
      {"hero level 3, not owned", hero3, 1, 0, "archer", false},
      {"hero level 3, no hero id", hero3, 1, 0, std::nullopt, false},
      {"league at 400", gold, 1, 400, std::nullopt, true},
      {"league at 399", gold, 1, 399, std::nullopt, false},
      {"league above", gold, 1, 5000, std::nullopt, true},
      {"no such league", nowhere, 1, 5000, std::nullopt, false},
  };
  for (const Case& c : cases) {
    PlayerTO& p = Player(c.level, c.trophies);
    p.profile->currentLeague = "bronze";  // the stored league plays no part
    EXPECT_EQ(Valid(*c.gate, c.hero), c.met) << c.name;
  }
}

TEST_F(MetaKinds, RequirementEncodings) {
  // Lengths grow from the inside out. The empty inner "or" takes 10 bytes (0A); with its two-byte
  // field header the negation's block is 12 (0C), and the whole negation 22 (16). Adding another
  // header makes the outer block 24 (18).
  const std::string inner = Poly_("65", "00");
  const std::string negation = Poly_("66", "0C", "52 0A " + inner);
  const std::string outer = Poly_("65", "18", "52 16 " + negation);
  OrRequirement nested;
  nested.requirements.push_back(Not(OrRequirement{}));
  EXPECT_EQ(Write<Requirement>(nested), outer);
  Poly<Requirement> back = Read<Requirement>(outer);
  ASSERT_TRUE(back.IsExactly<OrRequirement>());
  EXPECT_EQ(Write<Requirement>(*back), outer);

  struct Case {
    const char* name;
    // Input may hold bytes that are dropped, so the expected output is given separately.
    std::string input, rewritten;
  };
  const Case cases[] = {
      {"level 0 writes no field 10", Poly_("67", "00"), Poly_("67", "00")},
      {"hero gate under field 12", Poly_("68", "02", "60 04"), Poly_("68", "02", "60 04")},
      {"hero gate skips field 10", Poly_("68", "02", "50 04"), Poly_("68", "00")},
      {"fields beside the block dropped", Poly_("67", "02", "50 05") + " 08 01 12 00",
       Poly_("67", "02", "50 05")},
      // An unknown kind keeps its block as it came, written again unchanged.
      {"unknown 106", Poly_("6A", "02", "08 01"), Poly_("6A", "02", "08 01")},
      {"neither field", "", Poly_("00", "00")},
  };
  for (const Case& c : cases) {
    Poly<Requirement> v = Read<Requirement>(c.input);
    EXPECT_EQ(Write<Requirement>(*v), c.rewritten) << c.name;
    // Writing must settle after one pass: reading the rewritten form and writing it again changes
    // nothing.
    EXPECT_EQ(Write<Requirement>(*Read<Requirement>(c.rewritten)), c.rewritten) << c.name;
  }
  Poly<Requirement> hero = Read<Requirement>(Poly_("68", "02", "60 04"));
  EXPECT_EQ(hero.As<HeroLevelGateRequirement>()->level, 4);
  Poly<Requirement> unknown = Read<Requirement>(Poly_("6A", "02", "08 01"));
  ASSERT_NE(unknown.As<UnknownRequirement>(), nullptr);
  EXPECT_EQ(unknown.As<UnknownRequirement>()->_inheritanceType, 106);
  EXPECT_EQ(ToHex(*unknown.As<UnknownRequirement>()->_inheritanceBytes), "08 01");
  Poly<Requirement> empty = Read<Requirement>("");
  // Empty input still yields an object: the fallback kind with type 0 and a block that is present
  // but empty, hence the "00 00" form in the table.
  ASSERT_NE(empty.As<UnknownRequirement>(), nullptr);
  EXPECT_EQ(empty.As<UnknownRequirement>()->_inheritanceType, 0);
  EXPECT_TRUE(empty.As<UnknownRequirement>()->_inheritanceBytes.has_value());

  // A requirement on its own as a plain message carries its fields only.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(PlayerLevel(5))), "50 05");
}

TEST_F(MetaKinds, RewardsAddToTheLocalBalances) {
  PlayerTO& p = Player();
  std::vector<Currency> raised;
  // Collects the raised currencies in order, so that the list test below can check both count and
  // sequence.
  context.notifier.AddTopupListener([&raised](const Currency& c) { raised.push_back(c); });
  PlayerCoreService& core = context.GetPlayerCoreService();

  CurrencyReward coins;
  coins.currencyTemplateId = "Coins";
  coins.amount = 25;
  coins.ApplyReward(context.profile, core);
  EXPECT_EQ(p.coreInfo->currencies.Find("Coins")->amount, 25);  // created
  // Sets a known balance to show that a reward adds to it: 100 + 25 = 125.
  p.coreInfo->currencies.Find("Coins")->amount = 100;
  coins.ApplyReward(context.profile, core);
  EXPECT_EQ(p.coreInfo->currencies.Find("Coins")->amount, 125);
  EXPECT_EQ(coins.amount, 25);

  CurrencyReward zero;
  zero.currencyTemplateId = "Keys";
  // A zero amount still creates the balance entry.
  zero.ApplyReward(context.profile, core);
  EXPECT_EQ(p.coreInfo->currencies.Find("Keys")->amount, 0);
  CurrencyReward minus;
  minus.currencyTemplateId = "Keys";
  // Negative amounts are not clamped: 0 - 4 leaves -4.
  minus.amount = -4;
  minus.ApplyReward(context.profile, core);
  EXPECT_EQ(p.coreInfo->currencies.Find("Keys")->amount, -4);

  // Drops what the earlier rewards recorded, leaving only the list's events.
  raised.clear();
  CurrencyReward ten = coins;
  ten.amount = 10;
  CurrencyReward five = coins;
  five.amount = 5;
  GatchaReward chest;
  chest.gatchaId = "chest";
  // Only the two currency rewards count: 125 + 10 + 5 = 140. The chest and the unknown kind change
  // no balance and raise no event, nor do they stop the reward between them.
  std::vector<Poly<Reward>> list = {ten, chest, five, UnknownReward(103, {0x08, 0x01})};
  Reward::ApplyRewards(list, context.profile, core);
  EXPECT_EQ(p.coreInfo->currencies.Find("Coins")->amount, 140);
  ASSERT_EQ(raised.size(), 2u);
  // The event carries the amount added, 10, not the new balance of 135.
  EXPECT_EQ(raised[0].amount, 10);
  EXPECT_EQ(raised[1].amount, 5);

  CurrencyReward nameless;
  nameless.amount = 3;
  nameless.ApplyReward(context.profile, core);  // names no balance: nothing
  // The two entries are Coins and Keys.
  EXPECT_EQ(p.coreInfo->currencies.Count(), 2);
}

TEST_F(MetaKinds, RewardEncodings) {
  EXPECT_EQ(Write<Reward>(CurrencyReward{}), Poly_("65", "00"));
  CurrencyReward xp;
  xp.currencyTemplateId = "PlayerXP";
  xp.amount = 7;
  // The block is 12 bytes (0C): two of header and eight of text for the id, then two for the
  // amount.
  const std::string bytes = Poly_("65", "0C", "0A 08 50 6C 61 79 65 72 58 50 10 07");
  EXPECT_EQ(Write<Reward>(xp), bytes);
  EXPECT_EQ(*Read<Reward>(bytes).As<CurrencyReward>(), xp);
  const std::string unknown = Poly_("67", "03", "0A 01 61");
  EXPECT_EQ(Write<Reward>(*Read<Reward>(unknown)), unknown);
}

TEST_F(MetaKinds, QuestEncodings) {
  LoginQuestTemplate login;
  login.id = "q";
  login.questType = QuestType::Login;
  login.amountRequired = 3;
  // Base fields stand after the block rather than in it, so the block of a login quest stays
  // empty. The total is 5 bytes of type, 5 of block header and 7 of base fields, 17 in all.
  const std::string loginBytes = Poly_("64", "00", "0A 01 71 10 01 18 03");
  EXPECT_EQ(Write<QuestTemplate>(login), loginBytes);
  EXPECT_EQ(login.CalculateTotalPolySize(), 17);

  CompleteLevelQuestsTemplate level;
  level.mapLevelId = "m";
  // AA 06 is a two-byte tag for field 101, which makes the block four bytes long for a one-letter
  // id.
  EXPECT_EQ(Write<QuestTemplate>(level), Poly_("6D", "04", "AA 06 01 6D"));
  EarnCurrencyQuestTemplate earn;
  earn.currencyId = "c";
  EXPECT_EQ(Write<QuestTemplate>(earn), Poly_("6E", "03", "2A 01 63"));
  // A field 5 beside the block is no base field.
  EXPECT_EQ(Write<QuestTemplate>(*Read<QuestTemplate>(Poly_("6E", "00", "2A 01 63"))),
            Poly_("6E", "00"));

  // Defaults are not written; read back they are defaults.
  EXPECT_EQ(Write<QuestTemplate>(LoginQuestTemplate{}), Poly_("64", "00"));

  // The plain form: base fields first, the kind's own after them.
  SpendCurrecnyQuestTemplate spend;
  spend.id = "s";
  spend.iconName = "i";
  spend.currencyId = "c";
  // Output is not sorted by field number: base fields 1 and 9 come before the kind's own field 5.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(spend)), "0A 01 73 4A 01 69 2A 01 63");

  // Type 106 has no kind: the fallback keeps the base fields and its block.
  const std::string unknown = Poly_("6A", "02", "08 01 0A 01 75 18 04");
  Poly<QuestTemplate> u = Read<QuestTemplate>(unknown);
  ASSERT_NE(u.As<UnknownQuestTemplate>(), nullptr);
  EXPECT_EQ(u->id, "u");
  EXPECT_EQ(u->amountRequired, 4);
  EXPECT_EQ(Write<QuestTemplate>(*u), unknown);

  // Equal base fields, different kinds: not equal.
  Poly<QuestTemplate> a = LoginQuestTemplate{};
  Poly<QuestTemplate> b = OpenGachasQuestTemplate{};
  EXPECT_FALSE(a == b);
}

TEST_F(MetaKinds, EveryRunOfTheRewardsAndRequiredQuestsCounts) {
  const std::string reward1 = "22 05 0A 01 61 10 01";
  const std::string reward2 = "22 05 0A 01 62 10 02";
  // Rewards (field 4) and required quests (field 7) are split by other fields. Each occurrence
  // must append to its list, in order, rather than replace what an earlier run left.
  const std::string interleaved =
      Poly_("64", "00", reward1 + " 0A 01 71 " + reward2 + " 3A 01 78 18 02 3A 01 79");
  Poly<QuestTemplate> q = Read<QuestTemplate>(interleaved);
  EXPECT_EQ(q->rewards, (std::vector<Currency>{Currency("a", 1), Currency("b", 2)}));
  EXPECT_EQ(q->requiredCompletedQuestsToDisplay, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(q->id, "q");
  const std::string consecutive = Poly_("64", "00", reward1 + " " + reward2);
  EXPECT_EQ(Read<QuestTemplate>(consecutive)->rewards.size(), 2u);
  EXPECT_EQ(Write<QuestTemplate>(*Read<QuestTemplate>(consecutive)), consecutive);

  QuestsConfig settings;
  settings.requiredQuests = {"a", "b"};
  // Each string gets its own field 2 tag and length.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(settings)), "12 01 61 12 01 62");
  QuestsConfig back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(settings));
  EXPECT_EQ(back.requiredQuests, settings.requiredQuests);
}

}  // namespace
