/*
 * Appends the rows for shop, gatcha, league, purchase, quest and behaviour templates to the shared
 * case table. All of them go through Plain, which also checks that a copy of the value read back
 * equals the original.
 */
#include "gameconfig/tests/config_message_cases.h"

#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig::message_cases {

void AddTemplateCases(std::vector<Case>& c) {
  using namespace trelk::gameconfig::fixtures;
  // Meta-game templates.
  c.push_back(Plain("CurrencyTemplate", FullCurrencyTemplate(), {1, 2, 3, 4, 5, 6}));
  c.push_back(Plain("CurrencyBoostTemplate", FullBoost(), {1, 2, 3, 4, 5, 6, 7}));
  c.push_back(Plain("ShopCurrencyItem", FullShopItem(), {1, 2, 3, 4, 5}));
  // The numbering starts at 2 and jumps from 4 to 10; such gaps are part of the format, so the
  // lists must not be renumbered.
  c.push_back(Plain("GatchaItem", FullGatchaItem(), {2, 3, 4, 10, 11, 12}));
  c.push_back(Plain("GatchaItemPool", FullGatchaPool(), {1, 2, 3, 4}));
  c.push_back(Plain("GatchaTemplate", FullGatcha(),
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  c.push_back(Plain("GatchaWeight", FullGatchaWeight(), {1, 2}));
  // The only field defaults to 30000, so the fixture has to hold something else for field 1 to be
  // written.
  c.push_back(Plain("InAppPurchaseConfig", FullInAppPurchase(), {1}));
  c.push_back(Plain("MVPScores", FullMVPScores(), {1, 2, 3, 4, 5, 6, 7, 8}));
  // Tier is given a non-zero number and a non-empty string, so that both fields are written.
  c.push_back(Plain("LeaderboardRewards", Tier(3, "g"), {1, 2}));
  c.push_back(Plain("LeagueTemplate", FullLeague(), {1, 2, 3, 5, 6, 7}));
  c.push_back(Plain("IAPProduct", FullProduct(), {1, 2, 3, 4, 5, 6}));
  c.push_back(Plain("BundleProduct", FullBundle(), {1, 2, 3, 4, 5, 6, 7, 8}));
  c.push_back(Plain("IAPReceipt", FullReceipt(), {1, 2, 3}));
  c.push_back(Plain("QuestsConfig", FullQuestsConfig(), {1, 2, 3}));
  c.push_back(Plain("PredefinedBehaviourTemplate", FullPredefinedBehaviour(), {1, 2}));
}

}  // namespace trelk::gameconfig::message_cases
