// The gacha draw on a late-game player (200 balances): the request as it
// leaves, then the reply applied (costs paid, rewards and icons added, locked
// heroes checked, the reveal told); once with a draw that also unlocks a
// hero, whose audit is written as it leaves with the next command.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/flows_fixture.h"
#include "player/testing/rules_fixture.h"

namespace {

using trelk::game::model::Currency;

// Keeps what it is handed; nothing leaves the process.
class HeldRpcService final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    audits.push_back(std::move(change));
  }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    for (auto& c : changes) audits.push_back(std::move(c));
  }
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override { last = std::move(command); }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  std::shared_ptr<BackEndServiceCommand> last;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> audits;
};

// The session's client context, its audits queued on the held service.
class HeldClientContext final : public ClientContext {
 public:
  HeldClientContext(OfflineClientContext& inner, HeldRpcService& rpc) : inner_(&inner), rpc_(&rpc) {}
  UserProfile& GetLocalPlayer() override { return inner_->GetLocalPlayer(); }
  const trelk::gameconfig::GameConfig* GetGameConfig() override { return inner_->GetGameConfig(); }
  PlayerCoreService& GetPlayerCoreService() override { return inner_->GetPlayerCoreService(); }
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override {
    rpc_->QueueAuditChange(std::move(change));
  }
  RuleAnalytics& GetRuleAnalytics() override { return inner_->GetRuleAnalytics(); }

 private:
  OfflineClientContext* inner_;
  HeldRpcService* rpc_;
};

struct GachaFixture {
  trelk::gameconfig::GameConfig config = trelk::flows::testing::FlowsConfig();
  net::backend_testing::OfflineBackendContext backend;
  HeldRpcService rpc;
  HeldClientContext client{backend.client, rpc};
  OfflineFlowsUi ui;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  GachaPurchaser purchaser{{client, backend, rpc, ui, feed, analytics}};
  trelk::game::proto::RespPlayGatcha reply;

  GachaFixture() {
    // The fixture's hero with a broken price row would log a refused unlock
    // on every draw.
    config.heroes.Remove("monk");
    backend.client.SetGameConfig(&config);
    backend.client.profile.SetPlayer(trelk::game::model::fixture::LateGameRulesPlayer(200));
    auto& wallet = backend.client.profile.player->coreInfo->currencies;
    wallet.Set("Keys", Currency("Keys", 1'000'000'000));
    wallet.Set("Premium", Currency("Premium", 1'000'000'000));
    reply.currencies = {{"Coins", 40}, {"HeroPiecehero7", 3}, {"HeroPiecemage", 6}, {"SkinPiece", 0}};
    reply.icons = {"crown", "flag"};
  }
  void Reset() {
    ui.calls.clear();
    analytics.calls.clear();
    rpc.audits.clear();
    auto& collectibles = *backend.client.profile.player->additionalCollectibles;
    collectibles.unlockedIconIds.clear();
    collectibles.unlockedAllianceBadgeIconIds.clear();
  }
};

// The reset between draws (the icons and the hero unlocked again) is timed
// with them; it is a few list and map operations.
void Draw(benchmark::State& s, bool unlocksHero) {
  GachaFixture f;
  if (!unlocksHero) f.reply.currencies.erase(f.reply.currencies.begin() + 2);
  const trelk::gameconfig::GatchaTemplate& gacha = *f.config.GatchaById("keys");
  auto& heroes = f.backend.client.profile.player->heroes->unlockedHeroes;
  for (auto _ : s) {
    f.purchaser.BuyGacha("keys", std::nullopt);
    auto* command = static_cast<PlayGatchaCommand*>(f.rpc.last.get());
    benchmark::DoNotOptimize(protobuf::MessageWriter::ToBytes(command->request));
    f.purchaser.OnPlayGatchaResponded(gacha, f.reply);
    if (f.rpc.audits.size() != (unlocksHero ? 1u : 0u)) std::abort();
    if (unlocksHero) {
      benchmark::DoNotOptimize(f.rpc.audits[0]->GetRequestBody());
      heroes.Remove("mage");
    }
    f.Reset();
  }
}

void Flows_GachaDraw(benchmark::State& s) { Draw(s, false); }
void Flows_GachaDrawUnlockingAHero(benchmark::State& s) { Draw(s, true); }

BENCHMARK(Flows_GachaDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(Flows_GachaDrawUnlockingAHero)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
