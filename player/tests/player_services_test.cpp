/*
 * Tests how the currency service spends, adds and counts balances held in a player's core record,
 * and how boosts are judged against a simulated clock. A fixture holds one service, one core and a
 * list of top-ups that a notifier listener fills. A balance is found under the currency's name
 * followed by the bound id, so HeroPiece bound to knight is HeroPieceknight, and the tests seed
 * and read balances by those composed ids.
 */
#include "player/player_services.h"

#include <gtest/gtest.h>

namespace {

using trelk::game::model::BoostedCurrentyTO;
using trelk::game::model::Currency;
using trelk::game::model::PlayerAdditionalInfoTO;
using trelk::game::model::PlayerCoreTO;
using trelk::gameconfig::CurrencyBoostTemplate;
using trelk::gameconfig::CurrencyType;

class CoreService : public ::testing::Test {
 protected:
  CoreService() : service(notifier) {
    notifier.AddTopupListener([this](const Currency& c) { topups.push_back(c); });
  }
  void Hold(const std::string& id, int32_t amount) { core.currencies.Add(id, Currency(id, amount)); }
  int32_t Amount(const std::string& id) const {
    const Currency* c = core.currencies.Find(id);
    // -999 marks a missing record, so a check for 0 also proves that a record exists.
    return c ? c->amount : -999;
  }

  // Declared before the service, because members are built in declaration order and the service's
  // constructor takes the notifier.
  GameEventNotifier notifier;
  PlayerCoreService service;
  PlayerCoreTO core;
  std::vector<Currency> topups;
};

TEST_F(CoreService, ConsumeSpendsTheBoundBalanceFirst) {
  struct Case {
    int32_t bound, unbound, consume;
    bool useBound;
    ConsumeCurrencyStatus status;
    int32_t result, boundAfter, unboundAfter;
  };
  // Case one: the bound 3 go first, then 2 of the 10 unbound, leaving 0 and 8. In case two 3 + 1
  // is 1 short of 5, and both balances stay. In case three the bound 7 cover all 5, and the result
  // is the 2 left there, without the unbound 1.
  const Case cases[] = {
      {3, 10, 5, true, ConsumeCurrencyStatus::Success, 8, 0, 8},
      {3, 1, 5, true, ConsumeCurrencyStatus::NoEnoughCurrency, -1, 3, 1},
      {7, 1, 5, true, ConsumeCurrencyStatus::Success, 2, 2, 1},
      {3, 3, 5, false, ConsumeCurrencyStatus::NoEnoughCurrency, -2, 3, 3},
  };
  for (const Case& c : cases) {
    core = PlayerCoreTO{};
    Hold("HeroPieceknight", c.bound);
    Hold("HeroPiece", c.unbound);
    // Without a bound id the unbound balance is the one consumed.
    ConsumeCurrencyResult r =
        c.useBound ? service.ConsumeCurrency(core, CurrencyType::HeroPiece, c.consume, "knight")
                   : service.ConsumeCurrency(core, CurrencyType::HeroPiece, c.consume, std::nullopt);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.balanceAfterConsumed, c.result);
    if (c.useBound) {
      EXPECT_EQ(Amount("HeroPieceknight"), c.boundAfter);
      EXPECT_EQ(Amount("HeroPiece"), c.unboundAfter);
    } else {
      EXPECT_EQ(Amount("HeroPiece"), c.bound);  // 3 unbound held: -2 short, unchanged
    }
  }
  core = PlayerCoreTO{};
  // No Keys were held: a cost of 0 is covered by an absent balance.
  ConsumeCurrencyResult zero = service.ConsumeCurrency(core, CurrencyType::Keys, 0, std::nullopt);
  EXPECT_EQ(zero.status, ConsumeCurrencyStatus::Success);
  EXPECT_EQ(Amount("Keys"), 0);  // created
}

// A negative amount would add to the balance: it fails and touches nothing.
TEST_F(CoreService, ANegativeAmountIsNeverConsumed) {
  Hold("HeroPieceknight", 3);
  const PlayerCoreTO held = core;
  for (const std::optional<std::string>& bound : {std::optional<std::string>("knight"),
                                                  std::optional<std::string>()}) {
    ConsumeCurrencyResult r = service.ConsumeCurrency(core, CurrencyType::HeroPiece, -5, bound);
    EXPECT_EQ(r.status, ConsumeCurrencyStatus::NoEnoughCurrency);
    // The whole core is compared, so a zero record created along the way would fail too.
    EXPECT_EQ(core, held);
  }
}

// An empty bound id names the unbound balance, which must count once: as a
// bound id it would count the balance twice and pay from it twice.
TEST_F(CoreService, EmptyBoundIdCountsAsNone) {
  Hold("HeroPiece", 3);
  EXPECT_EQ(service.GetTotalAvailableCurrencyAmount(core, CurrencyType::HeroPiece, std::string()), 3);
  ConsumeCurrencyResult r = service.ConsumeCurrency(core, CurrencyType::HeroPiece, 5, std::string());
  EXPECT_EQ(r.status, ConsumeCurrencyStatus::NoEnoughCurrency);
  EXPECT_EQ(r.balanceAfterConsumed, -2);
  EXPECT_EQ(Amount("HeroPiece"), 3);
  r = service.ConsumeCurrency(core, CurrencyType::HeroPiece, 2, std::string());
  EXPECT_EQ(r.balanceAfterConsumed, 1);
  EXPECT_EQ(Amount("HeroPiece"), 1);
  EXPECT_EQ(core.currencies.Count(), 1);

  Hold("HeroPieceknight", 4);
  // Bound 4 plus the 1 left unbound.
  EXPECT_EQ(service.GetTotalAvailableCurrencyAmount(core, CurrencyType::HeroPiece, "knight"), 5);
}

TEST_F(CoreService, TopupAddsOrCreatesAndAnnouncesTheRecordGiven) {
  service.TopupCurrency(core, Currency("Coins", 25));
  // A top-up may be negative and may take the balance below zero: 25 - 30 is -5.
  service.TopupCurrency(core, Currency("Coins", -30));
  EXPECT_EQ(Amount("Coins"), -5);
  service.TopupCurrency(core, CurrencyType::SkinPiece, 2, "tavik-pink");
  EXPECT_EQ(Amount("SkinPiecetavik-pink"), 2);
  ASSERT_EQ(topups.size(), 3u);
  EXPECT_EQ(topups[0], Currency("Coins", 25));  // the amount added, not the balance
  EXPECT_EQ(topups[2], Currency("SkinPiecetavik-pink", 2));

  // This overload changes a bare currency map, here a copy, so the core itself stays as it was.
  PlayerCoreService::CurrencyMap prediction = core.currencies;
  service.TopupCurrency(prediction, Currency("Premium", 9));
  EXPECT_EQ(prediction.Find("Premium")->amount, 9);
  EXPECT_EQ(core.currencies.Find("Premium"), nullptr);
}

TEST_F(CoreService, BoostsAndAffordability) {
  PlayerAdditionalInfoTO info;
  BoostedCurrentyTO active;
  active.currencyType = CurrencyType::Coins;
  active.endTimeMS = 2000;
  BoostedCurrentyTO expired = active;
  expired.endTimeMS = 500;
  // The order matters: the active record first, the expired one last. Going by the last record, a
  // boost can be bought at 1000, while the active one still makes the currency count as boosted.
  info.currencyBoosts = {active, expired};
  common::SimulatedTime clock;
  clock.time = 1000;
  CurrencyBoostTemplate boost;
  boost.boostedCurrency = CurrencyType::Coins;
  EXPECT_TRUE(service.IsCurrencyBoostAvailable(info, boost, clock));  // the last record decides
  EXPECT_TRUE(service.IsCurrencyBoosted(info, CurrencyType::Coins, clock));
  clock.time = 2000;  // strict: ending now is neither active nor buyable
  info.currencyBoosts = {active};
  EXPECT_FALSE(service.IsCurrencyBoostAvailable(info, boost, clock));
  EXPECT_FALSE(service.IsCurrencyBoosted(info, CurrencyType::Coins, clock));
  EXPECT_FALSE(service.IsCurrencyBoosted(info, CurrencyType::Keys, clock));

  EXPECT_TRUE(service.CanPayAmount(core, {}));
  EXPECT_FALSE(service.CanPayAmount(core, {Currency("Keys", 1)}));
  EXPECT_EQ(Amount("Keys"), 0);  // a zero record is left behind
}

}  // namespace
