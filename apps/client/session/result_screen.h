#pragma once

// The battle result screen without its views: what it asks of the backend
// and changes in the local player once a battle has ended. A single-player
// battle is verified and its rewards credited (a won tutorial battle also
// completes its stage); an online one is verified (its rewards arrive as a
// notification) and its recording uploaded. Both add the map token of a won
// level.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/result_verifier.h"
#include "model/results.h"
#include "player/records/player_records.h"
#include "shell/global_context.h"

namespace trelk::client {

struct BattleOutcome {
  trelk::model::BattleResultTO result;
  bool verified = false;
  bool won = false;
  // Credited by the screen (single-player battles).
  std::vector<trelk::game::model::Currency> rewards;
  // The tutorial stage the battle completed.
  std::optional<trelk::model::tutorial::TutorialStage> completedStage;
};

class HeadlessResultScreen {
 public:
  using Done = std::function<void(const BattleOutcome&)>;

  HeadlessResultScreen(GlobalContext& context, BattleGlobalContext& battle)
      : context_(context), battle_(battle) {}

  // `session`'s battle must have ended; `done` runs once the backend answered.
  void LoadFinalResult(BattleSession& session, BattleContext& battleContext, Done done);

 private:
  void AddMapToken(trelk::simulation::BattleModel& model,
                   const trelk::model::BattleResultTO& result);

  GlobalContext& context_;
  BattleGlobalContext& battle_;
  std::optional<SessionResultVerifier> verifier_;
};

}  // namespace trelk::client
