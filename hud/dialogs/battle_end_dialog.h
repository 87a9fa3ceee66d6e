#pragma once

// The scoreboard between the end of a two-team battle and its result.

#include <string>

#include "ui/dialogs/ui_dialog.h"

class BattleEndDialog : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "BattleEndDialog";
  static constexpr const char* kTemplatePath = "UI/BattleEnd/BattleEndDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& context) override;
  void Init(BattleContext& context);
};
