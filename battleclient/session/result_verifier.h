#pragma once

// The backend's check of a battle's result after the battle: verified only
// on the backend's word, resent while the backend waits for the battle's
// final save, unverified when the resends run out or no result comes back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battleclient/session/battle_ports.h"
#include "battleclient/session/battle_recording.h"
#include "platform/engine/task.h"

class SessionResultVerifier {
 public:
  // Replies in all: the first send and three resends.
  static constexpr int32_t kMaxReplies = 4;
  static constexpr double kPollAfterSeconds = 1.0;

  enum class Outcome { Verified, Unverified };
  // The result to show: the backend's when verified (marked so), else the
  // local one unmarked (null when there was none). Only a verified result
  // may grant anything.
  using Done = std::function<void(Outcome, const trelk::model::BattleResultTO*)>;

  // `host` runs the poll that follows the first send; the recording, when
  // given, keeps the verified result.
  SessionResultVerifier(IBattleBackend& backend, platform::engine::TaskHost& host,
                        BattleRecordingRepository* recording);

  // The online check of `model`'s battle: its ticket, the result, the local
  // player's lag histogram and the map level.
  static trelk::game::proto::ReqVerifyBattleResult OnlineRequest(
      const trelk::simulation::BattleModel& model, std::optional<std::string> battleTicket,
      trelk::model::BattleResultTO result);

  void VerifyOnline(trelk::game::proto::ReqVerifyBattleResult request, Done done);
  void VerifySinglePlayer(trelk::game::proto::ReqVerifySinglePlayerBattleResult request, Done done);

  int32_t replies = 0;

 private:
  void SendOnline();
  void Finish(Outcome outcome, const trelk::model::BattleResultTO* result);
  static platform::engine::Task<> PollLater(IBattleBackend& backend);

  IBattleBackend& backend_;
  platform::engine::TaskHost& host_;
  BattleRecordingRepository* recording_;
  trelk::game::proto::ReqVerifyBattleResult online_;
  Done done_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
