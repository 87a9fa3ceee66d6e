#pragma once

// The battle client's backend calls as game-service commands on the client's
// one backend session. Each call sends one command; the session manager's
// verifier does the resending.

#include <functional>
#include <optional>

#include "battleclient/session/battle_ports.h"
#include "net/backend/backend_rpc_service.h"

class GameRpcBattleBackend final : public IBattleBackend {
 public:
  // The session in force when a call is made (it changes with each login);
  // null while there is none.
  using ServiceSource = std::function<GameRpcService*()>;

  explicit GameRpcBattleBackend(ServiceSource service) : service_(std::move(service)) {}

  // No reply without a session or on a failed request: the ready reply only
  // ever gives the battle up.
  void SendBattleReady(const trelk::game::proto::ReqBattleReady& request,
                       std::function<void(trelk::game::proto::BattleReadyRespStatus)> reply) override;
  // Absent on a failed request or without a session.
  void VerifyBattleResult(
      const trelk::game::proto::ReqVerifyBattleResult& request,
      std::function<void(const std::optional<trelk::game::proto::RespVerifyBattleResult>&)> reply) override;
  void VerifySinglePlayerBattleResult(
      const trelk::game::proto::ReqVerifySinglePlayerBattleResult& request,
      std::function<void(const std::optional<trelk::game::proto::RespVerifySinglePlayerBattleResult>&)> reply)
      override;
  // Dropped while another request is in flight.
  void Poll() override;
  void SetSilentMode(bool silent) override;

 private:
  GameRpcService* Service() const { return service_ ? service_() : nullptr; }
  ServiceSource service_;
};
