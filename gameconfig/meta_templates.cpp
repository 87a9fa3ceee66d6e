#include "gameconfig/meta_templates.h"

#include <algorithm>

#include "gameconfig/quest_templates.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {

game::model::Currency GatchaTemplate::GetRequiredCurrency() const {
  CurrencyType type = requiredCurrencyType();
  return game::model::Currency(std::string(CurrencyTypeName(type)),
                               type == CurrencyType::Keys ? costKeys : costPremium);
}

int32_t MVPScores::PriceOfStat(int32_t mvpStat) const {
  switch (mvpStat) {
    case 0: return killPlayerTrelkScore;
    case 1: return killNpcTrelkScore;
    case 3: return scorePerEssence;
    case 4: return killTowerScore;
    case 5: return killBaseScore;
    default: return 0;
  }
}

bool QuestsConfig::IsRequiredQuest(const std::string& questId) const {
  return std::find(requiredQuests.begin(), requiredQuests.end(), questId) != requiredQuests.end();
}

}  // namespace trelk::gameconfig

namespace trelk::gameconfig::leagues {

std::vector<const LeaderboardRewards*> LeagueTemplate::GetSortedLeaderboardRewards() const {
  std::vector<const LeaderboardRewards*> sorted;
  sorted.reserve(leaderboardRewards.size());
  for (const auto& r : leaderboardRewards) sorted.push_back(&r);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const LeaderboardRewards* a, const LeaderboardRewards* b) {
                     return a->minPosition < b->minPosition;
                   });
  return sorted;
}

const LeaderboardRewards* LeagueTemplate::GetLeaderboardRewardsForRow(int32_t row) const {
  for (const LeaderboardRewards* tier : GetSortedLeaderboardRewards()) {
    if (tier->minPosition >= row) return tier;
  }
  return nullptr;
}

}  // namespace trelk::gameconfig::leagues

PB_DEFINE_MESSAGE(trelk::gameconfig::CurrencyTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::CurrencyBoostTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::ShopCurrencyItem);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaItem);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaItemPool);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::GatchaWeight);
PB_DEFINE_MESSAGE(trelk::gameconfig::InAppPurchaseConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::MVPScores);
PB_DEFINE_MESSAGE(trelk::gameconfig::leagues::LeaderboardRewards);
PB_DEFINE_MESSAGE(trelk::gameconfig::leagues::LeagueTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::iap::IAPProduct);
PB_DEFINE_MESSAGE(trelk::gameconfig::iap::BundleProduct);
PB_DEFINE_MESSAGE(trelk::gameconfig::iap::IAPReceipt);

PB_DEFINE_MAP(std::string, trelk::gameconfig::CurrencyBoostTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::CurrencyTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::GatchaTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::ShopCurrencyItem);
PB_DEFINE_MAP(std::string, trelk::gameconfig::iap::BundleProduct);
PB_DEFINE_MAP(std::string, trelk::gameconfig::iap::IAPProduct);
PB_DEFINE_MAP(std::string, trelk::gameconfig::leagues::LeagueTemplate);
PB_DEFINE_OWNED(trelk::gameconfig::InAppPurchaseConfig);
PB_DEFINE_OWNED(trelk::gameconfig::MVPScores);
PB_DEFINE_VECTOR(trelk::gameconfig::GatchaItem);
PB_DEFINE_VECTOR(trelk::gameconfig::GatchaItemPool);
PB_DEFINE_VECTOR(trelk::gameconfig::leagues::LeaderboardRewards);
