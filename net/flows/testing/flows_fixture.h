#pragma once

// The flows in front of the scripted backend: a backend fixture (the session
// on a manual engine, TLS over loopback), the rule configuration with the
// shop's templates, the rule player, and recording screens. Audits the rules
// queue go to the session's queue, as in the client.

#include <functional>
#include <memory>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/flows/testing/offline_flows_ui.h"

namespace trelk::flows::testing {

// The offline context's player, configuration and services; audits go to
// the session (and `onQueue` sees each first).
class SessionClientContext final : public ClientContext {
 public:
  SessionClientContext(OfflineClientContext& inner, GameRpcService& rpc) : inner_(&inner), rpc_(&rpc) {}
  UserProfile& GetLocalPlayer() override { return inner_->GetLocalPlayer(); }
  const trelk::gameconfig::GameConfig* GetGameConfig() override { return inner_->GetGameConfig(); }
  PlayerCoreService& GetPlayerCoreService() override { return inner_->GetPlayerCoreService(); }
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override;
  RuleAnalytics& GetRuleAnalytics() override { return inner_->GetRuleAnalytics(); }

  std::function<void(const net::rpc::IAuditChange&)> onQueue;

 private:
  OfflineClientContext* inner_;
  GameRpcService* rpc_;
};

// The rule configuration (player/testing/rules_fixture.h) plus: gachas
// "keys" (10 keys, 2 premium), "free" (no cost), "video" (commercial, reset
// 30 minutes); boost "coinBoost" (Coins, 5 premium); revive 4 premium; pack
// "pack" (3 premium for 100 Coins); world-map node "n1" (PvE, expiry rewards
// 5 + 7 Coins and 1 Keys) shown by slot template "slot1"; leagues bronze
// (0), silver (100), gold (500); product "coins100" (100 Coins, 199 cents),
// bundle "starter" (50 Coins, 50 Coins, 3 Keys; gacha "free"); icons
// "crown" (player) and "flag" (alliance).
trelk::gameconfig::GameConfig FlowsConfig();

class FlowsFixture {
 public:
  FlowsFixture();

  FlowServices Services() { return {client, net.context, *net.service, ui, feed, analytics}; }
  UserProfile& Profile() { return net.context.client.profile; }
  trelk::game::model::PlayerTO& Player() { return *Profile().player; }
  // Runs a poll and returns what the backend recorded of it.
  net::backend_testing::RecordedRequest Poll();
  // Pumps until the backend has recorded `n` requests of the type.
  bool WaitForRequests(int32_t requestType, size_t n);

  net::backend_testing::BackendFixture net;
  trelk::gameconfig::GameConfig config = FlowsConfig();
  SessionClientContext client{net.context.client, *net.service};
  OfflineFlowsUi ui;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
};

}  // namespace trelk::flows::testing
