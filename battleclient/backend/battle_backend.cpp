/*
 * Turns each battle backend call that needs an answer, and the poll, into a command object for the
 * service's ExecuteCmd, with the request copied in and the caller's callback hooked to the
 * command's handlers. The session is looked up afresh on each call, so nothing here holds on to
 * one across a login. The two verifications also answer when there is no session or the request
 * fails, so their callers can stop waiting.
 */
#include "battleclient/backend/battle_backend.h"

#include <memory>
#include <utility>

#include "net/backend/game_commands.h"

namespace gp = trelk::game::proto;

void GameRpcBattleBackend::SendBattleReady(const gp::ReqBattleReady& request,
                                           std::function<void(gp::BattleReadyRespStatus)> reply) {
  GameRpcService* service = Service();
  if (!service) return;
  auto command = std::make_shared<BattleReadyCommand>(std::nullopt, std::nullopt);
  command->request = request;
  // The callback may be empty, so it is tested when the reply comes in.
  command->OnResponded = [reply = std::move(reply)](const gp::RespBattleReady& r) {
    if (reply) reply(r.status);
  };
  service->ExecuteCmd(std::move(command), false);
}

void GameRpcBattleBackend::VerifyBattleResult(
    const gp::ReqVerifyBattleResult& request,
    std::function<void(const std::optional<gp::RespVerifyBattleResult>&)> reply) {
  GameRpcService* service = Service();
  if (!service) {
    if (reply) reply(std::nullopt);
    return;
  }
  auto command = std::make_shared<VerifyBattleResultCommand>(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  command->request = request;
  // One answer per send: the reply or the failure, whichever comes.
  auto once = std::make_shared<std::function<void(const std::optional<gp::RespVerifyBattleResult>&)>>(std::move(reply));
  command->OnResponded = [once](const gp::RespVerifyBattleResult& r) {
    // Both handlers share one holder. Taking the callback out before calling it leaves null
    // behind, so a later reply or failure finds nothing to call, even one raised from inside the
    // callback.
    if (auto f = std::exchange(*once, nullptr)) f(r);
  };
  command->OnFailed = [once](const net::rpc::RpcResponse&) {
    if (auto f = std::exchange(*once, nullptr)) f(std::nullopt);
  };
  service->ExecuteCmd(std::move(command), false);
}

void GameRpcBattleBackend::VerifySinglePlayerBattleResult(
    const gp::ReqVerifySinglePlayerBattleResult& request,
    std::function<void(const std::optional<gp::RespVerifySinglePlayerBattleResult>&)> reply) {
  GameRpcService* service = Service();
  if (!service) {
    if (reply) reply(std::nullopt);
    return;
  }
  auto command = std::make_shared<VerifySinglePlayerBattleResultCommand>(std::nullopt, std::nullopt, std::nullopt,
                                                                         std::nullopt);
  command->request = request;
  // The events are dropped from the command's own copy; the caller's request keeps them.
  command->request.events.clear();
  auto once = std::make_shared<std::function<void(const std::optional<gp::RespVerifySinglePlayerBattleResult>&)>>(
      std::move(reply));
  command->OnResponded = [once](const gp::RespVerifySinglePlayerBattleResult& r) {
    if (auto f = std::exchange(*once, nullptr)) f(r);
  };
  command->OnFailed = [once](const net::rpc::RpcResponse&) {
    if (auto f = std::exchange(*once, nullptr)) f(std::nullopt);
  };
  service->ExecuteCmd(std::move(command), false);
}

void GameRpcBattleBackend::Poll() {
  // The flag is true here alone: a poll may be dropped, the other commands may not.
  if (GameRpcService* service = Service()) service->ExecuteCmd(std::make_shared<PollCommand>(), true);
}

void GameRpcBattleBackend::SetSilentMode(bool silent) {
  GameRpcService* service = Service();
  if (!service) return;
  if (silent) {
    service->SwitchOnSilentMode();
  } else {
    service->SwitchOffSilentMode();
  }
}
