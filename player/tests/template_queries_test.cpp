/*
 * Checks the read-only queries on configuration templates and the small message types around them:
 * hero stats, league reward tiers, gacha prices, the purchase setting and store receipts. The
 * tests build their templates from fixtures or by hand and share no state. Several of them pin
 * exact integer results or exact bytes, because wrapping, truncation and the difference between
 * absent and zero are part of the behaviour.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/testing/hex.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "platform/json/json.h"
#include "player/hero_helpers.h"
#include "player/player_services.h"
#include "player/store_receipts.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::ToHex;
using namespace trelk::gameconfig;

// The product is taken in 32 bits, wraps, and is then divided by 100 toward zero. 199 x 1 gives 1
// and -150 x 1 gives -1. A 64-bit product would change the rows marked as wrapping: 100000000 x
// 100 would give 100000000 instead of 14100654.
TEST(HeroStats, PercentageOfAReferenceValueWrapsAndTruncates) {
  struct Case {
    int32_t reference, percentage, result;
  };
  const Case cases[] = {
      {199, 1, 1},
      {1, 99, 0},
      {-150, 1, -1},
      {100000000, 100, 14100654},  // 10^10 wraps to 1410065408
      {7, 50, 3},
      {-7, 50, -3},
      {INT_MIN, -1, -21474836},  // the product wraps to INT_MIN
      {INT_MAX, INT_MAX, 0},     // the product wraps to 1
      {0, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeroStatsService::GetValuePercentageOfReferenceValue(c.reference, c.percentage),
              c.result)
        << c.reference << " x " << c.percentage;
  }
}

// Stats are looked up by hero and level: an overwrite row first, then the level template, then
// zeros.
TEST(HeroStats, AnOverwriteRowWinsOverTheLevelTemplate) {
  GameConfig config;
  HeroTemplate knight = fixtures::Hero("knight", "slash");
  knight.heroSpeed = 7;
  config.heroes.Add("knight", knight);
  for (int32_t level : {1, 2}) {
    // Attack is 10 and health 100 per level, so level 2 would give 20 and 200 if the overwrite row
    // were ignored; the 1 and 2 expected below can only come from that row.
    HeroLevelTemplate l = fixtures::HeroLevel("knight", level, 10 * level, 100 * level);
    config.heroLevels.Add(*l.heroLevelId, l);
  }
  HeroLevelMatrix row = fixtures::StatsOverwrite("knight", 2);
  config.heroStatsOverwriteMatrix.Add(*row.heroLevelId, row);

  const HeroStatsService service;
  const auto one = service.GetHeroStats(config, knight, 1);
  EXPECT_EQ(one.attackPower, 10);
  EXPECT_EQ(one.health, 100);
  // Speed is not among the level values given above; it comes from the hero template.
  EXPECT_EQ(one.heroSpeed, 7);
  trelk::game::model::PlayerHeroTO owned;
  owned.heroTemplateId = "knight";
  owned.level = 2;
  const auto two = service.GetHeroStats(config, owned);
  EXPECT_EQ(two.attackPower, 1);
  EXPECT_EQ(two.health, 2);
  const auto none = service.GetHeroStats(config, knight, 9);  // neither: zero stats
  EXPECT_EQ(none.attackPower, 0);
  EXPECT_EQ(none.health, 0);
}

TEST(HeroHelper, OwnedHeroesAreUnlocked) {
  UserProfile user;
  // A profile without a player answers false, so callers may ask before one is set.
  EXPECT_FALSE(PlayerHeroHelper::IsHeroUnlocked(user, "knight"));
  trelk::game::model::PlayerTO p;
  trelk::game::model::PlayerHeroTO knight;
  knight.heroTemplateId = "knight";
  p.heroes.emplace().unlockedHeroes.Add("knight", knight);
  user.SetPlayer(std::move(p));
  EXPECT_TRUE(PlayerHeroHelper::IsHeroUnlocked(user, "knight"));
  EXPECT_FALSE(PlayerHeroHelper::IsHeroUnlocked(user, "archer"));
}

// The default is left out when writing, so empty bytes must read back as 30000. A real 0 therefore
// has to be written: 08 is field 1 as a varint and 00 its value. Skipping it as an ordinary zero
// would turn 0 into 30000 on reading.
TEST(PurchaseSettings, DefaultIsThirtySeconds) {
  InAppPurchaseConfig fresh;
  EXPECT_EQ(fresh.maxTimeBetweenReceiptCreationAndValidationRequestMS, 30000);
  EXPECT_TRUE(MessageWriter::ToBytes(fresh).empty());
  InAppPurchaseConfig zero;
  zero.maxTimeBetweenReceiptCreationAndValidationRequestMS = 0;
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(zero)), "08 00");
  InAppPurchaseConfig read;
  MessageReader::MergeFrom(read, protobuf::Bytes{});
  EXPECT_EQ(read.maxTimeBetweenReceiptCreationAndValidationRequestMS, 30000);
  InAppPurchaseConfig back;
  MessageReader::MergeFrom(back, MessageWriter::ToBytes(zero));
  EXPECT_EQ(back.maxTimeBetweenReceiptCreationAndValidationRequestMS, 0);
}

TEST(LeagueTiers, ARowTakesTheFirstTierCoveringIt) {
  LeagueTemplate league = fixtures::League("gold", 400);
  // The tiers are deliberately unsorted. Row 1 gets "three" although 10 is listed earlier, so the
  // smallest limit that covers the row wins. Of two equal limits the first listed wins, and a
  // limit of 0 covers no row.
  league.leaderboardRewards = {fixtures::Tier(10, "ten"), fixtures::Tier(3, "three"),
                               fixtures::Tier(0, "none"), fixtures::Tier(3, "again")};
  struct Case {
    int32_t row;
    const char* gacha;  // null: no tier
  };
  for (Case c : {Case{1, "three"}, Case{3, "three"}, Case{4, "ten"}, Case{10, "ten"},
                 Case{11, nullptr}}) {
    const leagues::LeaderboardRewards* tier = league.GetLeaderboardRewardsForRow(c.row);
    if (c.gacha == nullptr) {
      EXPECT_EQ(tier, nullptr) << "row " << c.row;
    } else {
      ASSERT_NE(tier, nullptr) << "row " << c.row;
      EXPECT_EQ(tier->gachaId, c.gacha) << "row " << c.row;
    }
  }
  EXPECT_EQ(fixtures::League("bare", 0).GetLeaderboardRewardsForRow(1), nullptr);
  EXPECT_TRUE(league.IsHigherThan(fixtures::League("silver", 399)));
  // Equal scores do not count as higher.
  EXPECT_FALSE(league.IsHigherThan(fixtures::League("twin", 400)));
}

// Any key cost takes precedence, so 10 keys and 50 premium cost 10 keys. Without keys the price is
// in premium, even when it is 0.
TEST(GachaPrices, KeysPayFromOneKeyUp) {
  struct Case {
    int32_t keys, premium;
    CurrencyType type;
    int32_t price;
    const char* currency;
  };
  for (Case c : {Case{10, 50, CurrencyType::Keys, 10, "Keys"},
                 Case{0, 0, CurrencyType::Premium, 0, "Premium"},
                 Case{0, 30, CurrencyType::Premium, 30, "Premium"}}) {
    GatchaTemplate g;
    g.costKeys = c.keys;
    g.costPremium = c.premium;
    EXPECT_EQ(g.requiredCurrencyType(), c.type);
    EXPECT_EQ(g.price(), c.price);
    EXPECT_EQ(g.GetRequiredCurrency(), trelk::game::model::Currency(c.currency, c.price));
  }
}

// The payload is itself JSON but stays a plain string once its escapes are resolved. Unknown
// members such as "Other" are ignored.
TEST(StoreReceipts, ReadFromTheReceiptText) {
  iap::IAPReceipt full =
      iap::ReadIAPReceipt(R"({"Store":"GooglePlay","TransactionID":"t-1","Payload":"{\"json\":1}",
                             "Other":3})");
  EXPECT_EQ(full.Store, "GooglePlay");
  EXPECT_EQ(full.TransactionID, "t-1");
  EXPECT_EQ(full.Payload, "{\"json\":1}");

  iap::IAPReceipt noPayload = iap::ReadIAPReceipt(R"({"Store":"AppleAppStore","TransactionID":""})");
  // An absent member stays unset, while an empty one is kept. The bytes show it: 12 00 is field 2
  // with length 0, and nothing is written for the payload.
  EXPECT_FALSE(noPayload.Payload);
  EXPECT_EQ(noPayload.TransactionID, "");
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(noPayload)),
            "0A 0D 41 70 70 6C 65 41 70 70 53 74 6F 72 65 12 00");

  // Text that is empty, cut short or not an object throws, and so does a member that is not a
  // string.
  for (const char* bad : {"", "[1]", "\"text\"", R"({"Store":5})", R"({"Payload":{}})", "{"}) {
    EXPECT_THROW(iap::ReadIAPReceipt(bad), platform::json::JsonError) << bad;
  }
}

}  // namespace
