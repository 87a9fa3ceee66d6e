#pragma once

// The screen that closes every battle: the result verified by the backend,
// the outcome, the heroes, the MVP, the rewards and the heroes' pieces, and
// the way home or into the next battle.

#include <string>

#include "model/results.h"
#include "ui/dialogs/ui_dialog.h"

namespace trelk::simulation {
class LagHistogram;
}

class BattleResultDialog : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "BattleResultDialog";
  static constexpr const char* kTemplatePath = "UI/BattleResult/NewBattleResultDialog/BattleResultDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& context) override;
  // The battle's result as the win condition computed it, and the local
  // player's lag histogram.
  void LoadFinalResult(const trelk::model::BattleResultTO& result, const trelk::simulation::LagHistogram& lag);

  bool isReplayMode = false;
};
