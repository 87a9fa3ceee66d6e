/*
 * Moves lobby data into the local player's battle connection and the transport settings, takes
 * entry costs from the local balance and deletes handled notifications. CopyLobbyState and
 * PointBattleTransport merge: a value the lobby state lacks leaves the earlier one standing. The
 * functions keep no state of their own and work on the objects passed in.
 */
#include "net/rooms/lobby_state.h"

#include <memory>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "player/audits.h"

namespace rooms {

using trelk::game::model::PlayerBattleConnectionTO;

std::optional<std::string> LocalPlayerId(UserProfile& profile) {
  if (profile.playerId) return profile.playerId;
  if (profile.player) return profile.player->playerId;
  return std::nullopt;
}

// Null without a loaded player; otherwise the connection is created on demand, so a caller may
// write to it at once.
PlayerBattleConnectionTO* BattleConnectionOf(UserProfile& profile) {
  if (!profile.player) return nullptr;
  return &profile.player->battleConnection.GetOrCreate();
}

void CopyLobbyState(PlayerBattleConnectionTO& connection, const BattleWaitingNotificationTO& state, SeedCopy seed) {
  if (state.battleHost) connection.battleHost = state.battleHost;
  if (state.battlePort > 0) connection.battlePort = state.battlePort;
  if (state.battleId) connection.lastBattleId = state.battleId;
  // Without Always, positive seeds alone are taken: 7 replaces the stored seed, 0 leaves it.
  if (seed == SeedCopy::Always || state.battleSeed > 0) connection.battleSeed = state.battleSeed;
  if (state.configInfo) connection.lastBattleConfigInfo = state.configInfo;
  if (!state.participants.empty()) connection.lastBattleParticipants = state.participants;
}

void PointBattleTransport(EnvBuildConfig& buildConfig, const OptText& host, int32_t port) {
  // Returns before the emplace below, so a missing address does not create a configuration.
  if (!host && port <= 0) return;
  BattleNetworkConfig& net = buildConfig.battleNetConfig ? *buildConfig.battleNetConfig
                                                         : buildConfig.battleNetConfig.emplace();
  if (host) net.host = *host;
  if (port > 0) net.port = port;
}

int32_t ConsumeEntryCosts(ClientContext& client, const std::vector<trelk::game::model::Currency>& costs) {
  UserProfile& profile = client.GetLocalPlayer();
  const trelk::gameconfig::GameConfig* config = client.GetGameConfig();
  if (!profile.player) return 0;
  auto& core = profile.player->coreInfo.GetOrCreate();
  int32_t paid = 0;
  for (const auto& cost : costs) {
    const trelk::gameconfig::CurrencyTemplate* currency =
        config && cost.currencyTemplateId ? config->currencies.Find(*cost.currencyTemplateId) : nullptr;
    if (currency == nullptr) {
      common::MWLogger::Warn("battle entry cost of unknown currency template ",
                             cost.currencyTemplateId.value_or("(none)"), " skipped");
      continue;
    }
    // The result is not checked: the backend has charged the battle already,
    // from the unbound balance of the kind, and its next state replaces this.
    client.GetPlayerCoreService().ConsumeCurrency(core, currency->currencyType, cost.amount, std::nullopt);
    ++paid;
  }
  // Counts the entries handed on, not the amount: three costs with one unknown currency give 2.
  return paid;
}

void AcknowledgeNotification(GameRpcService& rpc, const trelk::game::model::NotificationTO& notification) {
  if (!notification.notificationId) return;
  // Queued ahead of the poll, so the deletion is already waiting when the command is issued.
  rpc.QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(*notification.notificationId));
  rpc.ExecuteCmd(std::make_shared<PollCommand>(), true);
}

}  // namespace rooms
