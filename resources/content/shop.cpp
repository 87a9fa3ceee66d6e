// The shop's products: gems sold for money through the phone's store, coin
// packs paid in gems, and the currency boosts. Their descriptions are the
// English texts of each name.
#include "gameconfig/meta_templates.h"
#include "resources/content/content.h"

namespace trelk::content {

using game::model::Currency;

// Fills three separate tables from local arrays, one row per product. A row's id serves as the
// table key, the product's id and, for gems and coin packs, its name, so ids must be unique within
// their array.
void AddShop(gameconfig::GameConfig& c) {
  const struct {
    const char* id;
    int32_t cents;
    int32_t gems;
    const char* sprite;
  } gems[] = {{"gems_pouch", 199, 100, "Shop_Gems_Small"},
              {"gems_sack", 999, 550, "Shop_Gems_Medium"},
              {"gems_chest", 1999, 1200, "Shop_Gems_Large"}};
  for (const auto& g : gems) {
    gameconfig::iap::IAPProduct p;
    p.iapId = g.id;
    p.isConsumable = true;
    // The price stays in cents: 199 stands for 1.99 dollars.
    p.usdPrice = g.cents;
    p.name = g.id;
    p.spriteName = g.sprite;
    p.currency = Currency("Premium", g.gems);
    c.products.Add(g.id, p);
  }
  // Bigger packs give more coins per gem: 500 / 20 = 25 for the pouch, 12000 / 400 = 30 for the
  // chest. Keep that slope when changing a row.
  const struct {
    const char* id;
    int32_t gems;
    int32_t coins;
    const char* sprite;
  } packs[] = {{"coins_pouch", 20, 500, "Shop_Coins_Small"},
               {"coins_sack", 90, 2500, "Shop_Coins_Medium"},
               {"coins_chest", 400, 12000, "Shop_Coins_Large"}};
  for (const auto& k : packs) {
    gameconfig::ShopCurrencyItem pack;
    pack.id = k.id;
    pack.premiumCost = k.gems;
    pack.name = k.id;
    pack.spriteName = k.sprite;
    pack.currency = Currency("Coins", k.coins);
    c.shopCurrencyItems.Add(k.id, pack);
  }
  const struct {
    const char* id;
    gameconfig::CurrencyType currency;
    int32_t percent;
    int32_t gems;
  } boosts[] = {{"coins_boost", gameconfig::CurrencyType::Coins, 100, 50},
                {"xp_boost", gameconfig::CurrencyType::PlayerXP, 50, 30}};
  int32_t order = 0;
  for (const auto& b : boosts) {
    gameconfig::CurrencyBoostTemplate boost;
    boost.id = b.id;
    boost.boostedCurrency = b.currency;
    boost.boostPercentage = b.percent;
    boost.boostDurationMins = 120;
    boost.costPremium = b.gems;
    boost.displayInShop = true;
    // Incremented before use, so coins_boost gets 1 and xp_boost gets 2; reordering the rows
    // reorders the display.
    boost.displayOrder = ++order;
    c.currencyBoost.Add(b.id, boost);
  }
}

}  // namespace trelk::content
