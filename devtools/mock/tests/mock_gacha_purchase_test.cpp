// The client's gacha purchaser against the mock: one request, every item of
// a full pool once, the free gacha's next time from the mock's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"
#include "net/backend/game_commands.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/flows/purchase_flows.h"

namespace {

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::mock::fixture::MockHarness;

// Counts the requests on their way to the mock.
class CountingRpc final : public GameRpcService {
 public:
  // Puts a counting wrapper between the client's gacha purchaser and the mock service, so the test
  // sees both how many requests leave the client and what one draw does to the player. Commands
  // and audits are passed on to the wrapped service, and the type of each command is noted on the
  // way. The wrapper does not own that service, which therefore has to outlive its use. The
  // purchase runs from tap to listener in one call, and the balances are checked afterwards.
  explicit CountingRpc(GameRpcService& inner) : inner_(&inner) {}
  void InitDependencies(BackendContext& context) override { inner_->InitDependencies(context); }
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    inner_->QueueAuditChange(std::move(change));
  }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    inner_->QueueAuditChanges(std::move(changes));
  }
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override {
    // Read before the command is moved on; after the move the pointer is empty.
    types.push_back(static_cast<int32_t>(command->RpcType()));
    inner_->ExecuteCmd(std::move(command), discardIfBusy);
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  std::vector<int32_t> types;

 private:
  GameRpcService* inner_;
};

TEST(MockGachaPurchase, AKeyGachaDrawsItsWholePoolOnceWithOneRequest) {
  MockHarness h;
  trelk::gameconfig::GatchaTemplate keyed;
  keyed.gatchaId = "keyed";
  // The gacha has a price in both currencies, while the player can cover the keys. The balances at
  // the end show which of the two was charged.
  keyed.costKeys = 2;
  keyed.costPremium = 30;
  trelk::gameconfig::GatchaItemPool pool;
  pool.poolName = "whole";
  for (const auto& [id, amount] : std::vector<std::pair<std::string, int32_t>>{{"Coins", 50}, {"Premium", 5}, {"Keys", 1}}) {
    trelk::gameconfig::GatchaItem item;
    item.itemCurrencyTemplateId = id;
    item.amount = amount;
    item.weight = 10;
    pool.itemPool.push_back(item);
  }
  // As many draws as the pool has items: each can come up once only if a drawn item is not drawn
  // again. With equal weights any order is possible.
  pool.numOfItems = 3;
  keyed.pools = {pool};
  h.config.availableGatchas.Add("keyed", keyed);
  h.NewPlayer();
  h.Player().coreInfo->currencies.Set("Keys", Currency("Keys", 4));
  const int32_t premium = h.Player().coreInfo->currencies.Find("Premium")->amount;

  auto& rpc = h.gameNet->AddComponent<CountingRpc>(*h.service);
  OfflineFlowsUi ui;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  GachaPurchaser gacha(FlowServices{h.context.client, h.context, rpc, ui, feed, analytics});

  std::vector<tp::RespPlayGatcha> replies;
  bool waitedWhileApplied = false;
  gacha.AddResponseListener([&](const tp::RespPlayGatcha& r) {
    replies.push_back(r);
    waitedWhileApplied = gacha.WaitingForResponse();
    // A second tap while the draw is applied.
    gacha.BuyGacha("keyed", std::nullopt);
  });
  gacha.BuyGacha("keyed", std::nullopt);

  EXPECT_EQ(rpc.types, std::vector<int32_t>{16});
  EXPECT_TRUE(waitedWhileApplied);
  EXPECT_FALSE(gacha.WaitingForResponse());
  ASSERT_EQ(replies.size(), 1u);
  std::vector<std::string> ids;
  for (const Currency& c : replies[0].currencies) ids.push_back(c.currencyTemplateId.value_or(""));
  // Sorted because the order of the draw is random.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"Coins", "Keys", "Premium"}));
  ASSERT_TRUE(static_cast<bool>(replies[0].freeGacha));
  EXPECT_EQ(replies[0].freeGacha->endTimeMS, h.context.serverTime.NowMs() + 90'000);
  EXPECT_EQ(ui.calls.front(), "OpenGachaReveal keyed");
  // Paid in keys alone; each item granted once.
  EXPECT_EQ(h.Player().coreInfo->currencies.Find("Keys")->amount, 4 - 2 + 1);
  EXPECT_EQ(h.Player().coreInfo->currencies.Find("Premium")->amount, premium + 5);
}

}  // namespace
