/*
 * Builds the configuration and connected session that flow tests run against. The configuration
 * starts from the rule fixture's and gains shop, league, world-map and store entries; the
 * constructor hands it to the offline client, installs a player and only then connects. Audits
 * queued through the client context reach the session's queue, and the two request helpers read
 * back what the backend recorded.
 */
#include "net/flows/testing/flows_fixture.h"

#include <stdexcept>

#include "gameconfig/testing/fixture_builder.h"
#include "net/backend/game_commands.h"
#include "player/testing/rules_fixture.h"

namespace trelk::flows::testing {

using trelk::game::model::Currency;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GatchaTemplate;

// The observer must run before the move: it borrows the change by reference, and the pointer is
// empty once handed to the session.
void SessionClientContext::QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) {
  if (onQueue) onQueue(*change);
  rpc_->QueueAuditChange(std::move(change));
}

trelk::gameconfig::GameConfig FlowsConfig() {
  trelk::gameconfig::GameConfig c = trelk::game::model::fixture::RulesConfig();
  GatchaTemplate keys;
  keys.gatchaId = "keys";
  keys.costKeys = 10;
  keys.costPremium = 2;
  c.availableGatchas.Add("keys", keys);
  GatchaTemplate free;
  free.gatchaId = "free";
  c.availableGatchas.Add("free", free);
  GatchaTemplate video;
  video.gatchaId = "video";
  video.isCommercialReward = true;
  video.resetTimeMin = 30;
  c.availableGatchas.Add("video", video);

  trelk::gameconfig::CurrencyBoostTemplate boost;
  boost.id = "coinBoost";
  boost.boostedCurrency = CurrencyType::Coins;
  boost.costPremium = 5;
  c.currencyBoost.Add("coinBoost", boost);
  // `emplace` replaces whatever `root` held, so settings placed under it earlier in this function
  // would be lost.
  c.root.emplace().battleConfig.emplace().revivePremiumCost = 4;
  trelk::gameconfig::ShopCurrencyItem pack;
  pack.id = "pack";
  pack.premiumCost = 3;
  pack.currency = Currency("Coins", 100);
  c.shopCurrencyItems.Add("pack", pack);

  trelk::gameconfig::WorldMapNode node;
  node.id = "n1";
  // Coins appear twice, so a reader that sums per currency gets 12 Coins and 1 Keys, while one
  // that keeps a single entry per currency gets 5 or 7.
  node.rewardsForExpiry = {{"Coins", 5}, {"Keys", 1}, {"Coins", 7}};
  c.worldNodes.Add("n1", node);
  trelk::gameconfig::BattleSlotTemplate slot;
  slot.battleSlotId = "slot1";
  c.battleSlots.Add("slot1", slot);

  const auto league = [&](const char* id, int32_t trophies) {
    trelk::gameconfig::leagues::LeagueTemplate l;
    l.id = id;
    l.requiredTrophies = trophies;
    c.leagues.Add(id, l);
  };
  league("bronze", 0);
  league("silver", 100);
  league("gold", 500);

  trelk::gameconfig::iap::IAPProduct product;
  product.iapId = "coins100";
  product.name = "Coins100";
  product.usdPrice = 199;
  product.isConsumable = true;
  product.currency = Currency("Coins", 100);
  c.products.Add("coins100", product);
  trelk::gameconfig::iap::BundleProduct bundle;
  bundle.iapId = "starter";
  bundle.name = "Starter";
  bundle.usdPrice = 499;
  // Names the costless gacha added above; renaming that key breaks the bundle's draw.
  bundle.gachaId = "free";
  bundle.currencies = {{"Coins", 50}, {"Coins", 50}, {"Keys", 3}};
  c.bundles.Add("starter", bundle);
  c.playerIcons.Add("crown", trelk::gameconfig::fixtures::Icon("crown"));
  c.allianceIcons.Add("flag", trelk::gameconfig::fixtures::Icon("flag"));
  return c;
}

FlowsFixture::FlowsFixture() {
  net.context.client.SetGameConfig(&config);
  Profile().SetPlayer(trelk::game::model::fixture::RulesPlayer());
  Profile().playerId = "player-1";
  // Needs the player set above, since `Player()` dereferences it.
  auto& profile = *Player().profile;
  profile.currentLeague = "bronze";
  if (!net.StartAndConnect()) throw std::runtime_error("the session did not connect");
}

// Counting before and after keeps an earlier poll from passing as this one: with 2 already
// recorded, at least 3 must follow, and the last is returned.
net::backend_testing::RecordedRequest FlowsFixture::Poll() {
  auto poll = std::make_shared<PollCommand>();
  const size_t before = net.backend.RequestsOfType(1).size();
  if (!net.Run(poll)) throw std::runtime_error("the poll got no reply");
  const auto polls = net.backend.RequestsOfType(1);
  if (polls.size() <= before) throw std::runtime_error("the poll was not recorded");
  return polls.back();
}

// `n` is a total since the backend began recording, not an increment: after 1 earlier request,
// waiting for another takes `n` = 2.
bool FlowsFixture::WaitForRequests(int32_t requestType, size_t n) {
  return net.PumpUntil([&] { return net.backend.RequestsOfType(requestType).size() >= n; });
}

}  // namespace trelk::flows::testing
