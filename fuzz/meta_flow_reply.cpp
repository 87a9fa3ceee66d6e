// The lobby, room, replay, shop and meta-rule replies, each answering the
// request its flow (or, for the lobby and rooms, its command) sends over a
// recording session. The first byte picks the request; for the store
// purchase the next two (big-endian) give the length of the store's receipt
// that follows; the rest is the reply body. The invite link kind reads the
// rest as an opening link instead. A reply is delivered or refused, never
// both; a flow waiting for it is released; nothing escapes.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/flows/meta_flows.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/flows_fixture.h"
#include "net/login/net_login_sequence.h"
#include "net/rooms/replay_service.h"
#include "net/social/testing/social_fixture.h"
#include "player/testing/rules_fixture.h"
#include "wiring/client_types.h"

namespace {

namespace tp = trelk::game::proto;
using Bytes = std::span<const uint8_t>;

struct Env {
  trelk::gameconfig::GameConfig config = trelk::flows::testing::FlowsConfig();
  net::backend_testing::OfflineBackendContext backend;
  social_testing::RecordingRpcService rpc;
  OfflineFlowsUi ui;
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  FlowServices services{backend.client, backend, rpc, ui, feed, analytics};
  int32_t delivered = 0;
  int32_t failed = 0;
  std::string receipt;
  std::optional<std::string> broken;
  OfflineStore store;
  // The flows that wait for the reply, as their screens hold them; last, so
  // they go first.
  std::vector<std::shared_ptr<void>> flows;

  Env() {
    backend.client.SetGameConfig(&config);
    backend.client.profile.SetPlayer(trelk::game::model::fixture::RulesPlayer());
    backend.client.profile.playerId = "player-1";
    auto& player = *backend.client.profile.player;
    player.profile->currentLeague = "bronze";
    player.coreInfo->currencies.Set("Premium", trelk::game::model::Currency("Premium", 100));
    player.coreInfo->currencies.Set("Coins", trelk::game::model::Currency("Coins", 1));
    // Progress in the mode of node "n1", shown by slot "slot1": a reset has
    // something to reset.
    player.profile->battleModeProgress.Add(trelk::gameconfig::BattleModeType::PvELevel, {});
    trelk::game::model::BattleSlotTO slot;
    slot.battleSlotId = "slot1";
    slot.worldMapNodeId = "n1";
    player.profile->battleSlots.Add("slot1", slot);
  }
  UserProfile& Profile() { return backend.client.profile; }
  void Broken(std::string why) {
    if (!broken) broken = std::move(why);
  }
  auto Count() {
    return [this](const auto&...) { ++delivered; };
  }
};

// A command sent as it stands, its reply counted.
template <class C, class... A>
void Direct(Env& env, A... args) {
  auto command = std::make_shared<C>(std::move(args)...);
  command->OnResponded = env.Count();
  env.rpc.ExecuteCmd(std::move(command), false);
}

struct Kind {
  const char* name;
  std::function<void(Env&)> send;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"gacha",
       [](Env& e) {
         auto purchaser = std::make_shared<GachaPurchaser>(e.services);
         e.flows.push_back(purchaser);
         purchaser->BuyGacha("keys", std::nullopt);
         if (!purchaser->WaitingForResponse()) e.Broken("the draw sent nothing");
       }},
      {"store-purchase",
       [](Env& e) {
         e.store.initialized = true;
         auto purchaser = std::make_shared<Purchaser>(e.services, e.store);
         e.flows.push_back(purchaser);
         purchaser->InitializePurchasing(e.config, {});
         StorePurchase purchase;
         purchase.productId = "coins100";
         purchase.storeSpecificId = "coins100";
         purchase.receipt = e.receipt;
         purchase.transactionId = "t1";
         purchaser->ProcessStorePurchase(purchase);
       }},
      {"boost",
       [](Env& e) {
         MetaFlows(e.services).AddCurrencyBoost(e.Profile(), *e.config.currencyBoost.Find(std::string("coinBoost")),
                                                [] {});
       }},
      {"revive", [](Env& e) { MetaFlows(e.services).BuyRevive(e.Profile(), [] {}); }},
      {"reset-battle-mode",
       [](Env& e) {
         MetaFlows(e.services).AssignRewardsAndResetBattleMode(e.Profile(), e.config.worldNodes.Find(std::string("n1")),
                                                               [] {});
       }},
      {"get-replay",
       [](Env& e) {
         auto replays = std::make_shared<ReplayService>(e.rpc);
         e.flows.push_back(replays);
         trelk::game::model::BattleReplayInfo info;
         info.replayId = "r1";
         info.playerId = "player-1";
         replays->GetReplay(info, [&e](trelk::model::BattleRecordingTO) { ++e.delivered; }, [&e] { ++e.failed; });
       }},
      {"replay-lists",
       [](Env& e) {
         auto browser = ReplayBrowser::Create(e.rpc, e.backend.client);
         e.flows.push_back(browser);
         browser->Select(trelk::gameconfig::BattleModeType::DeathMatch);
       }},
      {"list-replays", [](Env& e) { Direct<ListReplaysCommand>(e, OptText("t0"), OptText("player-1")); }},
      {"join-lobby", [](Env& e) { Direct<JoinLobbyCommand>(e, OptText("slot1")); }},
      {"create-room",
       [](Env& e) {
         Direct<CreatePrivateRoomCommand>(e, tp::PrivateRoomType{}, OptText("n1"), OptText("level-1"));
       }},
      {"join-room", [](Env& e) { Direct<JoinPrivateRoomCommand>(e, OptText("room-1")); }},
      {"kick-from-room",
       [](Env& e) { Direct<KickMemberFromPrivateRoomCommand>(e, OptText("room-1"), OptText("p2")); }},
      {"leave-room", [](Env& e) { Direct<LeavePrivateRoomCommand>(e, OptText("player-1"), OptText("room-1")); }},
      {"update-room", [](Env& e) { Direct<UpdatePrivateRoomCommand>(e, OptText("room-1"), true); }},
      {"create-battle", [](Env& e) { Direct<CreateBattleCommand>(e, std::optional<trelk::model::BattleTO>()); }},
  };
  return kinds;
}

// Every command sent counts its failures beside its owner's handler.
void CountFailures(Env& env) {
  for (auto& command : env.rpc.commands) {
    command->OnFailed = [&env, own = std::move(command->OnFailed)](const net::rpc::RpcResponse& r) {
      ++env.failed;
      if (own) own(r);
    };
  }
}

// Replies reach the flows through the commands' own callbacks: they count there.
template <class C>
bool CountDelivery(Env& env, BackEndServiceCommand& sent) {
  auto* command = dynamic_cast<C*>(&sent);
  if (command == nullptr) return false;
  command->OnResponded = [&env, own = std::move(command->OnResponded)](const auto&... reply) {
    ++env.delivered;
    if (own) own(reply...);
  };
  return true;
}

void CountDeliveries(Env& env, const char* kind) {
  for (auto& sent : env.rpc.commands) {
    // The lobby and room commands count already; the replay fetch counts
    // in its own callbacks.
    if (std::string_view(kind) == "get-replay" || std::string_view(kind).find("room") != std::string_view::npos ||
        std::string_view(kind) == "join-lobby" || std::string_view(kind) == "list-replays" ||
        std::string_view(kind) == "create-battle") {
      continue;
    }
    if (!(CountDelivery<PlayGatchaCommand>(env, *sent) || CountDelivery<ProcessInAppPurchaseCommand>(env, *sent) ||
          CountDelivery<AddCurrencyBoostCommand>(env, *sent) || CountDelivery<BuyReviveCommand>(env, *sent) ||
          CountDelivery<ResetBattleModeCommand>(env, *sent) ||
          CountDelivery<ListRecentAllPlayersReplaysCommand>(env, *sent))) {
      env.Broken("a command no kind counts");
    }
  }
}

void InviteLink(Bytes rest) {
  const std::string url(rest.begin(), rest.end());
  const std::optional<std::string> id = NetLoginSequence::InviteRequestId(url);
  if (!id) return;
  if (id->empty()) std::abort();
  for (char c : *id) {
    if (c < '0' || c > '9') std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trelk::wiring::RegisterClientTypes();
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t kinds = Kinds().size() + 1;
  const size_t pick = data[0] % kinds;
  Bytes rest(data + 1, size - 1);
  if (pick == kinds - 1) {
    InviteLink(rest);
    return 0;
  }
  const Kind& kind = Kinds()[pick];
  Env env;
  if (std::string_view(kind.name) == "store-purchase") {
    if (rest.size() < 2) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(rest[0]) << 8 | rest[1], rest.size() - 2);
    env.receipt.assign(rest.begin() + 2, rest.begin() + 2 + static_cast<std::ptrdiff_t>(n));
    rest = rest.subspan(2 + n);
  }
  int32_t answers = 0;
  try {
    kind.send(env);
    CountFailures(env);
    CountDeliveries(env, kind.name);
    if (env.rpc.Waiting() != nullptr) {
      env.rpc.Answer(protobuf::Bytes(rest.begin(), rest.end()));
      ++answers;
    }
  } catch (const std::exception& e) {
    env.Broken(std::string("an exception escaped: ") + e.what());
  }
  if (env.delivered + env.failed > answers) env.Broken("a reply both delivered and refused");
  // The replay fetch always ends, in the recording or its failure.
  if (std::string_view(kind.name) == "get-replay" && env.delivered + env.failed != answers) {
    env.Broken("a replay fetch neither delivered nor failed");
  }
  if (env.broken) {
    std::fprintf(stderr, "%s reply: %s\n", kind.name, env.broken->c_str());
    std::abort();
  }
  return 0;
}
