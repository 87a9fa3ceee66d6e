/*
 * Declares passive configuration records that are read from protobuf data and then queried through
 * small const methods. A record names its members twice, once as C++ members with defaults and
 * once in PB_FIELDS, where the number ties the member to its place in the stored message.
 * Templates refer to one another by string id, and nothing here resolves those ids. The rules
 * derive prices, text keys and league ranks from the record's own values, without changing it. The
 * PB_EXTERN lines at the end name the containers that hold these records.
 */
#pragma once

// The meta-game templates that the configuration holds: currencies, boosts and
// shop packs, leagues, gachas, store products and bundles, the purchase
// settings and the MVP prices, with their rules that read only the
// configuration.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/requirements_rewards.h"
#include "player/records/player_records.h"

namespace trelk::gameconfig {

// A currency and its display data. The id is optional text while currencyType has a default, so a
// record without a type reads as Coins and can't be told from one that states Coins.
class CurrencyTemplate : public protobuf::Message<CurrencyTemplate> {
 public:
  std::optional<std::string> id;
  CurrencyType currencyType = CurrencyType::Coins;
  std::optional<std::string> name;
  std::optional<std::string> spritesheetName;
  std::optional<std::string> icon;
  // Absent and present-but-empty both mean unbound, which is why IsBound tests for the two cases
  // instead of relying on the optional alone.
  std::optional<std::string> bindToTemplateId;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, currencyType), PB_FIELD(3, name),
            PB_FIELD(4, spritesheetName), PB_FIELD(5, icon), PB_FIELD(6, bindToTemplateId))

  // Bound to a template: a non-empty `bindToTemplateId`, whatever the kind.
  bool IsBound() const { return bindToTemplateId && !bindToTemplateId->empty(); }
};

// A boost of one currency kind, with its strength, its duration and its price in premium currency.
class CurrencyBoostTemplate : public protobuf::Message<CurrencyBoostTemplate> {
 public:
  std::optional<std::string> id;
  CurrencyType boostedCurrency = CurrencyType::Coins;
  int32_t boostPercentage = 0;
  int32_t boostDurationMins = 0;
  // Zero and negative costs both count as free in IsFree, so 0 is free and 1 is the lowest real
  // price. A record that leaves the cost out is therefore free as well.
  int32_t costPremium = 0;
  bool displayInShop = false;
  int32_t displayOrder = 0;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, boostedCurrency), PB_FIELD(3, boostPercentage),
            PB_FIELD(4, boostDurationMins), PB_FIELD(5, costPremium),
            PB_FIELD(6, displayInShop), PB_FIELD(7, displayOrder))

  bool IsFree() const { return costPremium < 1; }
};

// A shop pack that trades premiumCost for the nested currency record. The price is a bare number,
// whereas what the buyer gets carries its own currency data.
class ShopCurrencyItem : public protobuf::Message<ShopCurrencyItem> {
 public:
  std::optional<std::string> id;
  int32_t premiumCost = 0;
  protobuf::Owned<game::model::Currency> currency;
  std::optional<std::string> name;
  std::optional<std::string> spriteName;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, premiumCost), PB_FIELD(3, currency), PB_FIELD(4, name),
            PB_FIELD(5, spriteName))
};

// Gachas.

class GatchaItem : public protobuf::Message<GatchaItem> {
 public:
  int32_t weight = 0;
  int32_t amount = 0;
  int32_t weightAfterOwn = 0;
  std::optional<std::string> itemCurrencyTemplateId;
  std::optional<std::string> itemGatchaId;
  std::optional<std::string> itemIcon;

  // Numbering starts at 2 and jumps from 4 to 10. The numbers identify the members in stored data,
  // so closing the gaps would make existing data land in the wrong member or be lost.
  PB_FIELDS(PB_FIELD(2, weight), PB_FIELD(3, amount), PB_FIELD(4, weightAfterOwn),
            PB_FIELD(10, itemCurrencyTemplateId), PB_FIELD(11, itemGatchaId),
            PB_FIELD(12, itemIcon))
};

// One group of weighted items inside a gacha. The items are held by value, so copying a pool
// copies its whole item list.
class GatchaItemPool : public protobuf::Message<GatchaItemPool> {
 public:
  std::optional<std::string> poolName;
  std::vector<GatchaItem> itemPool;
  int32_t numOfItems = 0;
  int32_t maxNumOfNewHeroes = 0;

  PB_FIELDS(PB_FIELD(1, poolName), PB_FIELD(2, itemPool), PB_FIELD(3, numOfItems),
            PB_FIELD(4, maxNumOfNewHeroes))
};

// A gacha with its item pools and its price in one of two currencies. The price rests on costKeys
// first, and costPremium counts only when no keys are asked for.
class GatchaTemplate : public protobuf::Message<GatchaTemplate> {
 public:
  std::optional<std::string> gatchaId;
  std::vector<GatchaItemPool> pools;
  int32_t costPremium = 0;
  bool availableInShop = false;
  // Takes precedence over costPremium. With costKeys 3 and costPremium 500 the gacha costs 3 Keys;
  // with costKeys 0 it costs 500 Premium. A negative key cost also falls back to premium.
  int32_t costKeys = 0;
  bool ignoreLeague = false;
  bool oneTimeGacha = false;
  int32_t shopOrder = 0;
  int32_t resetTimeMin = 0;
  bool isCommercialReward = false;
  std::optional<std::string> rewardView;
  std::optional<std::string> spriteName;
  std::optional<std::string> containedHeroXP;
  std::optional<std::string> containedSkinPieces;
  std::optional<std::string> containedAurex;
  std::optional<std::string> textureName;

  PB_FIELDS(PB_FIELD(1, gatchaId), PB_FIELD(2, pools), PB_FIELD(3, costPremium),
            PB_FIELD(4, availableInShop), PB_FIELD(5, costKeys), PB_FIELD(6, ignoreLeague),
            PB_FIELD(7, oneTimeGacha), PB_FIELD(8, shopOrder), PB_FIELD(9, resetTimeMin),
            PB_FIELD(10, isCommercialReward), PB_FIELD(11, rewardView),
            PB_FIELD(12, spriteName), PB_FIELD(13, containedHeroXP),
            PB_FIELD(14, containedSkinPieces), PB_FIELD(15, containedAurex),
            PB_FIELD(16, textureName))

  // Keys from one key up, else premium currency.
  CurrencyType requiredCurrencyType() const {
    // This test and the one in price() must pick the same branch, or an amount would be paired
    // with the wrong currency. For whole numbers, at least 1 and above 0 are the same condition.
    return costKeys >= 1 ? CurrencyType::Keys : CurrencyType::Premium;
  }
  int32_t price() const { return costKeys > 0 ? costKeys : costPremium; }
  game::model::Currency GetRequiredCurrency() const;
  // The id "wood" gives "PurchaseGachaInfo_wood". An absent id leaves the bare prefix, so the
  // result is never empty.
  std::string GetChestInfoId() const { return "PurchaseGachaInfo_" + gatchaId.value_or(""); }
};

// Held by no field; kept for the schema.
class GatchaWeight : public protobuf::Message<GatchaWeight> {
 public:
  std::optional<std::string> gatchaId;
  int32_t weight = 0;

  PB_FIELDS(PB_FIELD(1, gatchaId), PB_FIELD(2, weight))
};

class InAppPurchaseConfig : public protobuf::Message<InAppPurchaseConfig> {
 public:
  // Milliseconds, so a default-constructed record already allows 30 seconds instead of starting
  // from zero.
  int64_t maxTimeBetweenReceiptCreationAndValidationRequestMS = 30000;

  PB_FIELDS(PB_FIELD(1, maxTimeBetweenReceiptCreationAndValidationRequestMS))
};

// The MVP points of a chain's battle statistics.
class MVPScores : public protobuf::Message<MVPScores> {
 public:
  // The member order differs from the statistic numbers that PriceOfStat takes: statistic 0 is the
  // player kill, yet the NPC price stands first here. Neither the position nor the field number
  // can serve as a statistic number.
  int32_t killNpcTrelkScore = 0;
  int32_t killPlayerTrelkScore = 0;
  int32_t scorePerHeroBeforeDie = 0;
  int32_t scorePerEssence = 0;
  int32_t scoreForMostEssenceOnTeamAtEnd = 0;
  int32_t scorePerRemainingLifeAtEnd = 0;
  int32_t killTowerScore = 0;
  int32_t killBaseScore = 0;

  PB_FIELDS(PB_FIELD(1, killNpcTrelkScore), PB_FIELD(2, killPlayerTrelkScore),
            PB_FIELD(3, scorePerHeroBeforeDie), PB_FIELD(4, scorePerEssence),
            PB_FIELD(5, scoreForMostEssenceOnTeamAtEnd), PB_FIELD(6, scorePerRemainingLifeAtEnd),
            PB_FIELD(7, killTowerScore), PB_FIELD(8, killBaseScore))

  // The points of one unit of a statistic, by its stored number (PlayerKill 0,
  // NPCKill 1, Death 2, Loot 3, TowerKill 4, BaseKill 5); 0 for Death and for
  // any number that names no statistic.
  int32_t PriceOfStat(int32_t mvpStat) const;
};

}  // namespace trelk::gameconfig

namespace trelk::gameconfig::leagues {

// One reward tier of a league's leaderboard, naming the gacha it grants.
class LeaderboardRewards : public protobuf::Message<LeaderboardRewards> {
 public:
  // Despite the name, this acts as the last row that the tier covers, since a row takes the first
  // tier whose value is at least the row.
  int32_t minPosition = 0;
  std::optional<std::string> gachaId;

  PB_FIELDS(PB_FIELD(1, minPosition), PB_FIELD(2, gachaId))
};

// A league, its trophy thresholds and its leaderboard tiers. Two leagues with equal
// requiredTrophies are neither higher than the other, because IsHigherThan is a strict comparison.
class LeagueTemplate : public protobuf::Message<LeagueTemplate> {
 public:
  std::optional<std::string> id;
  int32_t requiredTrophies = 0;
  int32_t minTrophiesToRemainInLeague = 0;
  std::optional<std::string> gachaForInitialAchievement;
  // Can be stored in any order, since the lookups below rank the tiers by minPosition. With tiers
  // 10, 1 and 3, row 1 gets tier 1, row 2 gets tier 3, row 10 gets tier 10 and row 11 gets null.
  // The lookups return raw pointers that own nothing, so don't hold them across a change to the
  // configuration.
  std::vector<LeaderboardRewards> leaderboardRewards;
  std::optional<std::string> icon;

  // Number 4 is skipped, so the numbers after it run one ahead of the member's position; keep them
  // when adding a member.
  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, requiredTrophies),
            PB_FIELD(3, minTrophiesToRemainInLeague), PB_FIELD(5, gachaForInitialAchievement),
            PB_FIELD(6, leaderboardRewards), PB_FIELD(7, icon))

  // Leagues are ordered by their required trophies alone.
  bool IsHigherThan(const LeagueTemplate& other) const {
    return requiredTrophies > other.requiredTrophies;
  }
  // The key of the league's display name.
  std::string GetNameTextId() const { return id.value_or("") + "_LeagueName"; }
  // The tiers in ascending `minPosition` (stable for equal positions).
  std::vector<const LeaderboardRewards*> GetSortedLeaderboardRewards() const;
  // The tier of a leaderboard row (numbered from 1): the first tier, in
  // ascending order, whose `minPosition` is at least the row; null past the
  // last tier.
  const LeaderboardRewards* GetLeaderboardRewardsForRow(int32_t row) const;
};

}  // namespace trelk::gameconfig::leagues

namespace trelk::gameconfig::iap {

class IAPProduct : public protobuf::Message<IAPProduct> {
 public:
  std::optional<std::string> iapId;
  bool isConsumable = false;
  // Counted in cents, as PriceDollars and PriceCents show by dividing by 100.
  int32_t usdPrice = 0;
  std::optional<std::string> name;
  std::optional<std::string> spriteName;
  protobuf::Owned<game::model::Currency> currency;

  PB_FIELDS(PB_FIELD(1, iapId), PB_FIELD(2, isConsumable), PB_FIELD(3, usdPrice),
            PB_FIELD(4, name), PB_FIELD(5, spriteName), PB_FIELD(6, currency))

  // The two arguments of the price text: whole dollars and remaining cents.
  int32_t PriceDollars() const { return usdPrice / 100; }
  // 499 splits into 4 and 99, and 1005 into 10 and 5. The cents come without a leading zero, so
  // the price text has to pad them to two digits.
  int32_t PriceCents() const { return usdPrice % 100; }
};

// An offer that can combine a gacha with several currency amounts under one store id. Its
// requirements are polymorphic, so the list can mix different kinds of gate.
class BundleProduct : public protobuf::Message<BundleProduct> {
 public:
  std::optional<std::string> iapId;
  std::optional<std::string> name;
  int32_t usdPrice = 0;
  std::optional<std::string> gachaId;
  std::vector<game::model::Currency> currencies;
  int32_t expireInHours = 0;
  std::vector<protobuf::Poly<requirements::Requirement>> requirements;
  // Values of 1 or less, including the default 0, hide the figure; 2 is the lowest value that is
  // shown.
  int32_t valueFigure = 0;

  PB_FIELDS(PB_FIELD(1, iapId), PB_FIELD(2, name), PB_FIELD(3, usdPrice), PB_FIELD(4, gachaId),
            PB_FIELD(5, currencies), PB_FIELD(6, expireInHours), PB_FIELD(7, requirements),
            PB_FIELD(8, valueFigure))

  // The value figure is shown only above 1.
  bool ShowsValueFigure() const { return valueFigure > 1; }
};

class IAPReceipt : public protobuf::Message<IAPReceipt> {
 public:
  std::optional<std::string> Store;
  std::optional<std::string> TransactionID;
  std::optional<std::string> Payload;

  PB_FIELDS(PB_FIELD(1, Store), PB_FIELD(2, TransactionID), PB_FIELD(3, Payload))
};

}  // namespace trelk::gameconfig::iap

namespace trelk::gameconfig {
using iap::BundleProduct;
using iap::IAPProduct;
using leagues::LeaderboardRewards;
using leagues::LeagueTemplate;
}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::CurrencyBoostTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::CurrencyTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::GatchaTemplate);
PB_EXTERN_MAP(std::string, trelk::gameconfig::ShopCurrencyItem);
PB_EXTERN_MAP(std::string, trelk::gameconfig::iap::BundleProduct);
PB_EXTERN_MAP(std::string, trelk::gameconfig::iap::IAPProduct);
PB_EXTERN_MAP(std::string, trelk::gameconfig::leagues::LeagueTemplate);
// RootConfig holds these two records through Owned, which is why they are declared for that
// container and not for a map.
PB_EXTERN_OWNED(trelk::gameconfig::InAppPurchaseConfig);
PB_EXTERN_OWNED(trelk::gameconfig::MVPScores);
PB_EXTERN_VECTOR(trelk::gameconfig::GatchaItem);
PB_EXTERN_VECTOR(trelk::gameconfig::GatchaItemPool);
PB_EXTERN_VECTOR(trelk::gameconfig::leagues::LeaderboardRewards);
