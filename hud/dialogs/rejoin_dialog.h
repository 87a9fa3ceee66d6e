#pragma once

// The cover over the screen while the client joins a running battle again.

#include <string>

#include "platform/ui/graphics.h"
#include "ui/dialogs/ui_dialog.h"

class ClientLocalisationRepository;
class UIHelper;

class RejoinBattleDialog final : public GameUIDialog {
 public:
  static constexpr const char* kTemplatePath = "UI/BattleWaitingLobby/RejoinBattleDialog";
  static constexpr const char* kDialogId = kTemplatePath;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  // Only the first time.
  void InitDependencies(GlobalContext& globalContext) override;
  void ShowLostConnection();

  const ClientLocalisationRepository* localisationRepository = nullptr;
  const UIHelper* uiHelper = nullptr;

  // Set in the template.
  platform::ui::Label* lostConnectionText = nullptr;
  platform::ui::Label* waitingText = nullptr;
};
