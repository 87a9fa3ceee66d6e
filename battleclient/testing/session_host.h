#pragma once

// The shell's part in a battle for tests and benchmarks: it makes each
// session ("BattleContext" under "BattleSession"), ends the current one,
// and rejoins from a battle the test's backend hands over.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battleclient/session/battle_manager.h"
#include "battleclient/session/offline_ports.h"
#include "gameconfig/game_config.h"
#include "platform/engine/engine.h"

namespace battleclient::testing {

class SessionHost final : public ISessionContainer {
 public:
  // What the backend answers a rejoin with.
  using FetchBattle = std::function<trelk::game::proto::RespGetBattle(const std::optional<std::string>& ticket)>;

  SessionHost(platform::engine::Engine& engine, BattleGlobalContext& global,
              std::shared_ptr<trelk::gameconfig::GameConfig> config);
  ~SessionHost() override;

  // A new battle's session, its start task running.
  BattleManager& StartNewBattle(const trelk::model::BattleTO& battle);

  void EndCurrentBattleSession(bool backToLobby) override;
  void RejoinBattleSession(const std::optional<std::string>& battleTicket, RejoinDone done, bool lostConnection,
                           std::shared_ptr<IRejoinDialog> dialog) override;
  // Records the dialog and waits while it is open, as the shell's watch does
  // short of its time-out.
  platform::engine::Task<> TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) override;
  void ClearBattleCache() override { ++cacheClears; }
  void SendBattleStartNotification(int64_t startTime) override { startNotifications.push_back(startTime); }

  BattleManager* Current() const { return current_.Get(); }

  FetchBattle fetchBattle;
  // Called with every simulator a session makes, before its first tick.
  std::function<void(BattleSimulator&, BattleManager&)> onSimulator;
  // Called with every new session before its start task runs.
  std::function<void(BattleManager&)> onSession;
  int32_t sessions = 0;
  int32_t cacheClears = 0;
  std::vector<int64_t> startNotifications;
  std::vector<bool> ends;
  std::string lastStartError;
  // Every dialog a session had watched, and the watches that saw theirs
  // closed.
  std::vector<std::shared_ptr<IRejoinDialog>> watchedRejoinDialogs;
  int32_t rejoinWatchesEnded = 0;

 private:
  BattleManager& MakeSession(std::shared_ptr<BattleData> data);

  platform::engine::Engine& engine_;
  BattleGlobalContext& global_;
  std::shared_ptr<trelk::gameconfig::GameConfig> config_;
  platform::engine::GameObject* root_ = nullptr;
  platform::engine::WeakRef<BattleManager> current_;
  std::vector<std::unique_ptr<BattleStartListener>> listeners_;
};

}  // namespace battleclient::testing
