#pragma once

// Whole online battle sessions of several players on one manual engine
// against the loopback battle server: each player has its own global
// services, session host, recording presentation and backend. Game time
// moves only in Frame(); Settle() waits (polling with a bound) until the
// server has read what every current session sent and each session's
// transport has handed on what the server sent it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/testing/battle_client_rig.h"
#include "battleclient/testing/loopback_battle_server.h"
#include "battleclient/testing/recording_presentation.h"
#include "battleclient/testing/session_host.h"
#include "platform/engine/main_loop.h"
#include "simulation/battle_model.h"

namespace battleclient::testing {

// Forwards to the tick loop and keeps each simulated tick's state bytes
// (the last simulation of a tick wins, as rollbacks re-simulate).
class StateWatch final : public trelk::simulation::TickRunner {
 public:
  StateWatch(trelk::simulation::BattleLogicService& logic, std::map<int32_t, protobuf::Bytes>* states)
      : logic_(logic), states_(states) {}
  bool IsTickBlocked(trelk::simulation::BattleModel& m, trelk::model::BattleOngoingTO& p,
                     trelk::simulation::ActionEventQueue& q) override {
    return logic_.IsTickBlocked(m, p, q);
  }
  void RunTick(trelk::simulation::BattleModel& m, trelk::model::BattleOngoingTO& p,
               trelk::simulation::ActionEventQueue& q) override;
  void OnSnapshotRestored(trelk::simulation::BattleModel& m, trelk::model::BattleOngoingTO& p) override {
    logic_.OnSnapshotRestored(m, p);
  }
  void OnRevertInstalled(trelk::simulation::BattleModel& m) override { logic_.OnRevertInstalled(m); }
  void RunBetweenTicks(trelk::simulation::BattleModel& m, trelk::model::BattleOngoingTO& p,
                       trelk::simulation::ActionEventQueue& q,
                       const trelk::simulation::BetweenTicksAction& a) override {
    logic_.RunBetweenTicks(m, p, q, a);
  }

 private:
  trelk::simulation::BattleLogicService& logic_;
  std::map<int32_t, protobuf::Bytes>* states_;
};

struct SessionPlayer {
  SessionPlayer(platform::engine::Engine& engine, RigClock& clock, int32_t mappedId, std::string playerId,
                std::shared_ptr<trelk::gameconfig::GameConfig> config, BattleSessionConfig build,
                bool keepStates);
  BattleManager* Manager() const { return host->Current(); }
  BattleContext* Context() const;
  trelk::simulation::BattleModel* Model() const;

  int32_t mappedId;
  std::string playerId;
  common::ServerTime serverTime;
  net::rpc::TrelkTicketService tickets;
  RecordingBattlePresentation presentation;
  RecordingBattleBackend backend;
  BattleGlobalContext global;
  std::unique_ptr<SessionHost> host;
  // Every tick's final state bytes over all of the player's sessions.
  std::map<int32_t, protobuf::Bytes> states;
  std::vector<std::unique_ptr<StateWatch>> watches;
  // Traffic of the player before its current session.
  BattleManager* counted = nullptr;
  int64_t receivedBase = 0;
  int64_t sentBase = 0;
};

class SessionNet {
 public:
  static constexpr int64_t kFrameMs = 50;

  SessionNet(BattleServerScript script, std::vector<int32_t> players);
  ~SessionNet();

  // `transport` is Tcp or Udp.
  SessionPlayer& AddPlayer(RigTransport transport, int32_t mappedId, std::string playerId,
                           std::shared_ptr<trelk::gameconfig::GameConfig> config, bool keepStates = true);

  void Frame(int64_t ms = kFrameMs);
  // Zero-time frames until quiet.
  bool Settle();
  bool Quiet();
  bool Busy() const;
  std::string Describe();
  // The backend's copy of the battle: the initial battle and every event
  // the server has been sent.
  trelk::game::proto::RespGetBattle ServerBattle(const trelk::model::BattleTO& initial);

  RigClock clock;
  platform::engine::ManualEngine engine;
  std::unique_ptr<LoopbackBattleServer> server;
  std::vector<std::unique_ptr<SessionPlayer>> players;
  // Pushes leave the server only while set.
  bool pump = true;
};

}  // namespace battleclient::testing
