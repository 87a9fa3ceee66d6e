#pragma once

// What the lobby road and the room road share: the services they run over,
// the copy of a lobby state into the player's battle connection, the entry
// costs of a starting battle, and the lookups both make.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/clocks.h"
#include "foundation/common/enum_names.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/repositories.h"
#include "net/rooms/lobby_screens.h"
#include "platform/engine/task.h"
#include "player/player_services.h"
#include "shell/services/analytics.h"
#include "shell/services/build_config.h"
#include "simulation/battle_services.h"

namespace rooms {

// Everything here outlives the flows and services that use it.
struct LobbyServices {
  GameRpcService* rpc = nullptr;
  NotificationRepository* notifications = nullptr;
  ClientContext* client = nullptr;
  common::ServerTime* serverTime = nullptr;
  EnvBuildConfig* buildConfig = nullptr;
  const net::rpc::GameRpcServiceConfig* rpcConfig = nullptr;
  const LocalisationRepository* texts = nullptr;
  ILobbyScreens* screens = nullptr;
  IBattleSessions* sessions = nullptr;
  // The global context's host: its tasks outlive the screens.
  platform::engine::TaskHost* tasks = nullptr;
  // Optional: the matchmaking time is reported when it is there.
  AnalyticsHelper* analytics = nullptr;

  std::string Text(const std::string& key) const { return texts->GetTranslation(key); }
};

// How a lobby state's seed is taken: the lobby copies it always, the room
// service only when it is above 0.
enum class SeedCopy : int32_t { Always = 0, WhenPositive = 1 };

// The local player's id: the profile's, else its state's.
std::optional<std::string> LocalPlayerId(UserProfile& profile);
// The player's battle connection, made when the state has none; null before
// the first sync.
trelk::game::model::PlayerBattleConnectionTO* BattleConnectionOf(UserProfile& profile);
// Host when present, port above 0, battle id, config info when present,
// participants when not empty; the seed by `seed`.
void CopyLobbyState(trelk::game::model::PlayerBattleConnectionTO& connection,
                    const BattleWaitingNotificationTO& state, SeedCopy seed);
// The battle network settings take a present host and a port above 0.
void PointBattleTransport(EnvBuildConfig& buildConfig, const OptText& host, int32_t port);

// Pays a starting battle's entry costs: each cost names a currency template,
// and the unbound balance of its kind pays, whatever the template is bound
// to. A template the configuration lacks is skipped and logged. Returns the
// costs paid.
int32_t ConsumeEntryCosts(ClientContext& client, const std::vector<trelk::game::model::Currency>& costs);

// Whether a reply has set the server clock yet.
inline bool ServerTimeKnown(const common::ServerTime& time) { return time.minResponseTime != INT64_MAX; }

// The translation key of an enumeration value: "{type}_{value}_enum".
template <common::NamedEnum E>
std::string EnumKey(std::string_view typeName, E value) {
  return std::string(typeName) + "_" + common::NameOf(value) + "_enum";
}

// The four lobby notifications a lobby or room screen listens to.
inline constexpr trelk::game::model::NotificationType kLobbyNotificationTypes[] = {
    trelk::game::model::NotificationType::BattleLobby, trelk::game::model::NotificationType::BattleReady,
    trelk::game::model::NotificationType::BattleCancelled, trelk::game::model::NotificationType::BattleStarted};

// A screen's notification handler, recognisable as the screen's own: a
// screen that goes removes only its own, not one another screen registered
// since.
template <class Flow>
struct FlowHandler {
  Flow* flow;
  void (Flow::*method)(const trelk::game::model::NotificationTO&);
  void operator()(const trelk::game::model::NotificationTO& n) const { (flow->*method)(n); }
};

template <class Flow>
void RemoveOwnHandler(NotificationRepository& repository, const Flow* flow,
                      trelk::game::model::NotificationType type) {
  auto it = repository.receiveListeners.find(type);
  if (it == repository.receiveListeners.end()) return;
  const auto* handler = it->second.template target<FlowHandler<Flow>>();
  if (handler != nullptr && handler->flow == flow) repository.RemoveReceiveListener(type);
}

// Queues the deletion of a handled lobby notification and polls, dropped
// when another request is in flight.
void AcknowledgeNotification(GameRpcService& rpc, const trelk::game::model::NotificationTO& notification);

}  // namespace rooms
