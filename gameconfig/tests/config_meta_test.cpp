// The rules of the meta-game templates and global settings that read only the
// configuration, and the client constants.

#include <gtest/gtest.h>

#include <cctype>
#include <type_traits>

#include "gameconfig/constants.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig {
namespace {

namespace fx = fixtures;
using game::model::CurrencyRarity;
using game::model::LeaderboardChampion;

// The result points into the league's own gachaId string, so it is valid only while that league
// lives. A temporary league, as in the last check of the next test but one, lasts until its full
// statement ends, which is long enough. Null stands for a row that no tier covers.
const char* TierGacha(const LeagueTemplate& l, int32_t row) {
  const LeaderboardRewards* t = l.GetLeaderboardRewardsForRow(row);
  return t ? t->gachaId->c_str() : nullptr;
}

// The tiers are given as 10 then 3, so the lookup cannot rely on list order. The smallest position
// that is not below the row wins: rows 1 to 3 fall to g3, rows 4 to 10 to g10, and row 11 lies
// past the last tier.
TEST(Leagues, TiersCoverRowsUpToTheirPositionInAscendingOrder) {
  LeagueTemplate l = fx::League("gold", 1000);
  l.leaderboardRewards = {fx::Tier(10, "g10"), fx::Tier(3, "g3")};
  EXPECT_STREQ(TierGacha(l, 1), "g3");
  EXPECT_STREQ(TierGacha(l, 3), "g3");
  EXPECT_STREQ(TierGacha(l, 4), "g10");
  EXPECT_STREQ(TierGacha(l, 10), "g10");
  EXPECT_EQ(TierGacha(l, 11), nullptr);
}

TEST(Leagues, TiersThatCoverNoRow) {
  LeagueTemplate l = fx::League("gold", 1000);
  // In ascending order the positions are 0, 2, 5, 5. Rows are asked for from 1, so the tier at 0
  // covers none, two covers rows 1 and 2, and five covers rows 3 to 5.
  l.leaderboardRewards = {fx::Tier(0, "zero"), fx::Tier(5, "five"), fx::Tier(5, "again"),
                          fx::Tier(2, "two")};
  EXPECT_STREQ(TierGacha(l, 1), "two");
  EXPECT_STREQ(TierGacha(l, 3), "five");
  EXPECT_STREQ(TierGacha(l, 5), "five");  // the equal later tier covers nothing
  EXPECT_EQ(TierGacha(fx::League("none", 0), 1), nullptr);
}

// The comparison is strict: 400 against 400 is higher in neither direction, so two leagues of
// equal trophies have no order between them here.
TEST(Leagues, OrderIsByRequiredTrophiesAlone) {
  LeagueTemplate bronze = fx::League("bronze", 100);
  LeagueTemplate silver = fx::League("silver", 400);
  LeagueTemplate silver2 = fx::League("silver2", 400);
  EXPECT_TRUE(silver.IsHigherThan(bronze));
  EXPECT_FALSE(bronze.IsHigherThan(silver));
  EXPECT_FALSE(silver.IsHigherThan(silver2));
  EXPECT_FALSE(silver2.IsHigherThan(silver));
  EXPECT_EQ(bronze.GetNameTextId(), "bronze_LeagueName");
}

// A positive key cost decides both the currency and the price, even when a premium cost is set
// too: 10 keys and 50 premium give Keys 10.
TEST(Gachas, PriceAndPayingCurrency) {
  GatchaTemplate g;
  g.gatchaId = "chest";
  g.costKeys = 10;
  g.costPremium = 50;
  EXPECT_EQ(g.requiredCurrencyType(), CurrencyType::Keys);
  EXPECT_EQ(g.price(), 10);
  EXPECT_EQ(g.GetRequiredCurrency(), game::model::Currency("Keys", 10));
  // With no cost at all the chest still reports a currency, Premium with amount 0, so callers need
  // no case for a missing one.
  g.costKeys = 0;
  g.costPremium = 0;
  EXPECT_EQ(g.requiredCurrencyType(), CurrencyType::Premium);
  EXPECT_EQ(g.price(), 0);
  EXPECT_EQ(g.GetRequiredCurrency(), game::model::Currency("Premium", 0));
  // A negative key cost counts as no key price, so the premium cost of 7 is used instead of -1.
  g.costKeys = -1;
  g.costPremium = 7;
  EXPECT_EQ(g.price(), 7);
  EXPECT_EQ(g.GetChestInfoId(), "PurchaseGachaInfo_chest");
}

TEST(StoreProducts, PriceTextArgumentsAndValueFigure) {
  IAPProduct p;
  // The price is held in cents: 199 splits into 1 dollar (199 / 100) and 99 cents (199 % 100).
  p.usdPrice = 199;
  EXPECT_EQ(p.PriceDollars(), 1);
  EXPECT_EQ(p.PriceCents(), 99);
  // Below one dollar the dollar part is 0, and the cents are the bare number 5, with no leading
  // zero.
  p.usdPrice = 5;
  EXPECT_EQ(p.PriceDollars(), 0);
  EXPECT_EQ(p.PriceCents(), 5);
  BundleProduct b;
  // Both 0 and 1 hide the figure, so a set field alone is not enough to show it.
  for (int32_t v : {0, 1}) {
    b.valueFigure = v;
    EXPECT_FALSE(b.ShowsValueFigure());
  }
  b.valueFigure = 3;
  EXPECT_TRUE(b.ShowsValueFigure());
}

TEST(Currencies, BoundAndFree) {
  CurrencyTemplate c = fx::FullCurrencyTemplate("HeroPiece");
  c.currencyType = CurrencyType::HeroPiece;
  c.bindToTemplateId = "";
  EXPECT_FALSE(c.IsBound());
  c.bindToTemplateId = "knight";
  EXPECT_TRUE(c.IsBound());
  CurrencyBoostTemplate b = fx::FullBoost();
  b.costPremium = 0;
  EXPECT_TRUE(b.IsFree());
  b.costPremium = 1;
  EXPECT_FALSE(b.IsFree());
}

// Statistic 2 is a hole inside the numbered range and 6 is past its end. Both are worth 0, so a
// number without a price adds nothing to a score and raises no error.
TEST(MVPPrices, ByStatisticNumber) {
  MVPScores m = fx::FullMVPScores();
  EXPECT_EQ(m.PriceOfStat(0), m.killPlayerTrelkScore);
  EXPECT_EQ(m.PriceOfStat(1), m.killNpcTrelkScore);
  EXPECT_EQ(m.PriceOfStat(2), 0);
  EXPECT_EQ(m.PriceOfStat(3), m.scorePerEssence);
  EXPECT_EQ(m.PriceOfStat(4), m.killTowerScore);
  EXPECT_EQ(m.PriceOfStat(5), m.killBaseScore);
  EXPECT_EQ(m.PriceOfStat(6), 0);
}

// Zero and -1 are different answers: 0 is a wait time of no seconds, while -1 is what a request
// without a setting gets, as an empty RootConfig shows.
TEST(GlobalSettings, RequestWaitTimes) {
  RootConfig r = fx::FullRootConfig();
  EXPECT_EQ(r.GetRequestWaitTimeSecs("Sync"), 10);
  EXPECT_EQ(r.GetRequestWaitTimeSecs("GetAlliance"), 0);
  EXPECT_EQ(r.GetRequestWaitTimeSecs("Login"), -1);
  EXPECT_EQ(RootConfig{}.GetRequestWaitTimeSecs("Sync"), -1);
}

TEST(GlobalSettings, BattleModeLists) {
  RootConfig r;
  r.battleModesWithPlayerSpecificEnds = {"Lives"};
  // A name that matches no battle mode is dropped without an error, and the remaining modes keep
  // the order of the list.
  r.battleModeIdsWithReplays = {"Tower", "NoSuchMode", "DeathMatch"};
  EXPECT_TRUE(r.HasPlayerSpecificEnd(BattleModeType::Lives));
  EXPECT_FALSE(r.HasPlayerSpecificEnd(BattleModeType::Tower));
  EXPECT_EQ(r.GetBattleModesWithReplays(),
            (std::vector<BattleModeType>{BattleModeType::Tower, BattleModeType::DeathMatch}));
}

TEST(GlobalSettings, SmallSectionRules) {
  FriendsConfig f = fx::FullFriends();  // 5 minutes
  // A last-seen time of 0 is never online, even when only 1 ms has passed.
  EXPECT_FALSE(f.IsOnline(0, 1));
  // Times are in milliseconds and the window is open at its end: 5 minutes are 300,000 ms, so a
  // gap of 299,999 is still online and one of 300,000 is not.
  EXPECT_TRUE(f.IsOnline(1000, 1000 + 5 * 60000 - 1));
  EXPECT_FALSE(f.IsOnline(1000, 1000 + 5 * 60000));
  AllianceConfig a = fx::FullAlliance();  // limit 5000
  // Values are pulled into the range from 0 to the limit, so -3 becomes 0, 7000 becomes 5000, and
  // 42 passes unchanged.
  EXPECT_EQ(a.ClampRequiredTrophies(-3), 0);
  EXPECT_EQ(a.ClampRequiredTrophies(7000), 5000);
  EXPECT_EQ(a.ClampRequiredTrophies(42), 42);
  RootConfig r;
  r.maxChatMessageLength = 3;
  EXPECT_EQ(r.CutChatMessage("hello"), "hel");
  // The accented letter takes two bytes but counts once, so a limit of 3 keeps four bytes here.
  // Cutting by bytes would end one letter early.
  EXPECT_EQ(r.CutChatMessage("h\xC3\xA9llo"), "h\xC3\xA9l");  // never splits a character
  EXPECT_EQ(r.CutChatMessage("hi"), "hi");
  LeaderboardStorageConfig l = fx::FullLeaderboardStorage();  // 10 players
  // The threshold is inclusive: 9 players are too few and 10 are enough.
  EXPECT_FALSE(l.ShowsLeaderboardRewards(9));
  EXPECT_TRUE(l.ShowsLeaderboardRewards(10));
}

// The limit counts UTF-16 code units; a cut never falls inside a character.
TEST(GlobalSettings, ChatTextCutAtCharacterBoundaries) {
  struct Case {
    const char* name;
    int32_t limit;
    std::string text;
    std::string cut;
  };
  // The characters are spelled as UTF-8 bytes, so the expected text does not depend on how the
  // compiler reads the source encoding.
  const std::string e2 = "\xC3\xA9";          // U+00E9, one unit
  const std::string e3 = "\xE2\x82\xAC";      // U+20AC, one unit
  const std::string e4 = "\xF0\x9F\x98\x80";  // U+1F600, two units
  // A character is kept only if all its units fit. With limit 3, ab uses two units and U+1F600
  // needs two more, so it is left out and one unit stays unused. With limit 5, two such characters
  // take 4 units and a third would make 6. In the broken-sequence row the literal is split before
  // abc because those letters are hexadecimal digits and would otherwise be read as part of the
  // escape.
  const std::vector<Case> cases = {
      {"ascii, cut inside", 3, "abcdef", "abc"},
      {"ascii, exactly the limit", 3, "abc", "abc"},
      {"ascii, shorter", 5, "ab", "ab"},
      {"spaces are kept", 4, "  ab  ", "  ab"},
      {"2-byte character at the cut is whole", 3, "ab" + e2 + "cd", "ab" + e2},
      {"2-byte character after the cut is left out", 2, "ab" + e2, "ab"},
      {"3-byte character at the cut is whole", 3, "ab" + e3 + "cd", "ab" + e3},
      {"3-byte characters only", 2, e3 + e3 + e3, e3 + e3},
      {"4-byte character fits in two units", 4, "ab" + e4 + "c", "ab" + e4},
      {"4-byte character that would half fit is left out", 3, "ab" + e4 + "c", "ab"},
      {"4-byte characters only", 5, e4 + e4 + e4, e4 + e4},
      {"mixed widths", 4, e2 + e3 + e4 + "z", e2 + e3 + e4},
      {"limit 0 cuts all", 0, "abc", ""},
      {"negative limit cuts nothing", -1, "abc" + e4, "abc" + e4},
      {"a broken sequence counts byte by byte", 2, "\xE2\x82" "abc", "\xE2\x82"},
      {"a truncated sequence at the end stays", 5, "ab\xF0\x9F", "ab\xF0\x9F"},
  };
  for (const Case& c : cases) {
    RootConfig r;
    r.maxChatMessageLength = c.limit;
    EXPECT_EQ(r.CutChatMessage(c.text), c.cut) << c.name;
  }
}

TEST(QuestSettings, RequiredQuestsAndTextIds) {
  QuestsConfig q = fx::FullQuestsConfig();
  EXPECT_TRUE(q.IsRequiredQuest("q2"));
  EXPECT_FALSE(q.IsRequiredQuest("q3"));
  quests::UnknownQuestTemplate t = fx::FullUnknownQuestTemplate("daily");
  EXPECT_EQ(t.GetTextId(), "quest_text");
  // Without a text id of its own, the template answers with the id it was built with.
  t.textId = "";
  EXPECT_EQ(t.GetTextId(), "daily");
  EXPECT_EQ(quests::QuestTypeName(quests::QuestType::WinPVPBattles), "WinPVPBattles");
}

TEST(SpellBase, DurationAndAreas) {
  spells::UnknownSpellTemplate t = fx::FullUnknownSpellTemplate();
  // The duration comes out one tick longer than the stored count, so 5 gives 6. Level stats
  // replace the template's count only when they are positive: 3 gives 4, while null stats, 0 and
  // -2 all fall back to the template.
  t.durationTicks = 5;
  spells::UnknownSpellStats s;
  EXPECT_EQ(t.GetDuration(nullptr), 6);
  s.durationTicks = 0;
  EXPECT_EQ(t.GetDuration(&s), 6);
  s.durationTicks = -2;
  EXPECT_EQ(t.GetDuration(&s), 6);
  s.durationTicks = 3;
  EXPECT_EQ(t.GetDuration(&s), 4);
  // One positive side is not enough for a cast radius, but -1 on both sides counts as having one,
  // so a plain test for positive sizes would break the second check.
  t.affectAreaWidth = 2000;
  t.affectAreaHeight = 0;
  EXPECT_FALSE(t.DoesSpellHaveCastRadius());
  t.affectAreaWidth = -1;
  t.affectAreaHeight = -1;
  EXPECT_TRUE(t.DoesSpellHaveCastRadius());
  // The first entry names std::pair to fix the element type of the list; the braced entries after
  // it give the compiler nothing to deduce and are converted to that type.
  for (auto [type, needs] : {std::pair{spells::SpellTargetType::NO_TARGET, false},
                             {spells::SpellTargetType::TRELK, true},
                             {spells::SpellTargetType::SINGLE, true},
                             {spells::SpellTargetType::ALL, false}}) {
    t.targetType = type;
    EXPECT_EQ(t.DoesSpellNeedTargetAim(), needs);
  }
}

TEST(SpellBase, CooldownInTheLastStretchOfTheMap) {
  spells::UnknownSpellTemplate t = fx::FullUnknownSpellTemplate();
  t.cooldownTicks = 300;
  t.boostedCooldownTicks = 150;
  MapTemplate map;
  // The boost applies when fewer than 600 ticks remain. At tick 5401 there are 6000 - 5401 = 599
  // left, so the cooldown drops from 300 to 150. Without a map there is no end to measure from,
  // and the normal cooldown holds.
  map.battleDurationInTicks = 6000;
  map.numberLastTicksBoost = 600;
  EXPECT_EQ(t.GetActualCooldownTicks(5400, &map), 300);  // 600 left: not fewer
  EXPECT_EQ(t.GetActualCooldownTicks(5401, &map), 150);
  EXPECT_EQ(t.GetActualCooldownTicks(5401, nullptr), 300);
}

TEST(ClientConstants, ClassLevelValues) {
  using C = GameConfigConstants;
  // None has no sprite, so a lookup with at() would throw for it; callers have to handle that
  // value first.
  EXPECT_EQ(C::LeaderboardChampionSprites.count(LeaderboardChampion::None), 0u);
  EXPECT_EQ(C::LeaderboardChampionSprites.size(), 6u);
  EXPECT_EQ(C::LeaderboardChampionSprites.at(LeaderboardChampion::LastLeagueSeasonThird),
            "MedalIcon_3rd");
  EXPECT_EQ(C::ColorSpellsAreas.size(), 3u);
  for (const auto& c : C::ColorSpellsAreas) EXPECT_EQ(c, "#1AB8F3");
  EXPECT_TRUE(C::HERO_FROZEN_SFX.empty());
  EXPECT_EQ(C::RarityColors.at(CurrencyRarity::Legendary), "#ffa300");
  EXPECT_EQ(C::RarityColors.size(), 4u);
  EXPECT_FLOAT_EQ(C::SpawnHeroOutlineWidth, 0.05f);
}

TEST(ClientConstants, SelectedValues) {
  using C = GameConfigConstants;
  EXPECT_EQ(C::CLIENT_VERSION, "1.1.12.2");
  EXPECT_EQ(C::DateFormat, "dd/MM/yyyy");
  EXPECT_EQ(C::InvalidMappedPlayerId, -99999);
  EXPECT_EQ(C::HeroAttackAngle, 707);
  // These two checks run at compile time and fix the exact type, so changing either constant to a
  // narrower integer stops the build even if its value stays the same.
  static_assert(std::is_same_v<decltype(C::HeroAttackAngle), const int64_t>);
  static_assert(std::is_same_v<decltype(C::DefaultSimulatedPlayerSpellAreaCheck), const int64_t>);
  EXPECT_EQ(C::OneOverThirtyTwoCircleLengthRatio, 5027);
  EXPECT_EQ(C::ThreeOverThirtyTwoCircleLengthRatio, 1497);
  EXPECT_EQ(C::DestructibleObstacleNGCollidablePrefixId, "DestructibeObstacleNG:");
  EXPECT_EQ(C::WaitingForPlayersDialogUI, "UI/BattleWaitingLobby/WaitingforPlayersDialog");
  EXPECT_FLOAT_EQ(C::HeroAngle, -60.0f);
  // The remote log address: "/inputs/", a 36-character token in 8-4-4-4-12
  // hexadecimal groups, then "/tag/".
  std::string_view url = C::URL_LOGGLY;
  size_t at = url.find("/inputs/");
  // The test must stop here when the marker is missing: npos + 8 wraps round to 7, and the code
  // below would check unrelated text.
  ASSERT_NE(at, std::string_view::npos);
  std::string_view token = url.substr(at + 8, 36);
  for (size_t i = 0; i < token.size(); ++i) {
    // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 8 + 5 = 13, 18 and 23.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_EQ(token[i] == '-', dash) << i;
    if (!dash) {
      // The cast is needed because isxdigit is undefined for a negative char, which a non-ASCII
      // byte can be where char is signed.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(token[i]))) << i;
    }
  }
  EXPECT_EQ(url.substr(at + 8 + 36, 5), "/tag/");
  EXPECT_EQ(C::AdNetworkAndroidAppKey.size(), 8u);
}

}  // namespace
}  // namespace trelk::gameconfig
