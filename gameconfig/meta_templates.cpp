/*
 * Small rules over prices, scores, quests and league rewards, each worked out from the record's
 * own fields. For leagues, the row lookup walks the sorted list of tiers, so that the order in
 * which the configuration stores them matters only between equal positions. The tiers are returned
 * as pointers into the league's own list and must not outlive it or a change to it.
 */
#include "gameconfig/meta_templates.h"

#include <algorithm>

#include "gameconfig/quest_templates.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {

game::model::Currency GatchaTemplate::GetRequiredCurrency() const {
  CurrencyType type = requiredCurrencyType();
  // Every type other than Keys takes its amount from `costPremium`.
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
    // A stat number without a case, such as 2, is worth nothing.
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
  // Sorts pointers, leaving the stored list untouched; being stable, it keeps tiers of equal
  // `minPosition` in stored order, so the lookup by row picks the first stored of them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const LeaderboardRewards* a, const LeaderboardRewards* b) {
                     return a->minPosition < b->minPosition;
                   });
  return sorted;
}

const LeaderboardRewards* LeagueTemplate::GetLeaderboardRewardsForRow(int32_t row) const {
  for (const LeaderboardRewards* tier : GetSortedLeaderboardRewards()) {
    // `minPosition` works here as the last row a tier covers: with tiers at 1, 3 and 10, row 2
    // gets the tier at 3, row 10 the tier at 10, and row 11 none. The ascending order is what
    // makes the first match the nearest tier.
    if (tier->minPosition >= row) return tier;
  }
  return nullptr;
}

}  // namespace trelk::gameconfig::leagues

// The gachas', leagues' and store products' operations are in
// gacha_messages.cpp, league_messages.cpp and store_messages.cpp.
PB_DEFINE_MESSAGE(trelk::gameconfig::CurrencyTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::CurrencyBoostTemplate);
PB_DEFINE_MESSAGE(trelk::gameconfig::ShopCurrencyItem);
PB_DEFINE_MESSAGE(trelk::gameconfig::MVPScores);

PB_DEFINE_MAP(std::string, trelk::gameconfig::CurrencyBoostTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::CurrencyTemplate);
PB_DEFINE_MAP(std::string, trelk::gameconfig::ShopCurrencyItem);
PB_DEFINE_OWNED(trelk::gameconfig::MVPScores);
