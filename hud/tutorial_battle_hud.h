#pragma once

// The overlay of a tutorial battle: the tutorial's messages in the speech
// bubble, the double-tap and move-joystick hints, and a full-screen
// tap-to-continue button that resumes the paused battle clock and runs the
// tutorial's kept callback once. A message holds the button off for
// kInputBlockSeconds so that a tap meant for the battle does not skip it.

#include <functional>
#include <map>
#include <string>

#include "battleclient/session/battle_ports.h"
#include "modes/mode_events.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/tutorial_message_bubble.h"

class BattleContext;
class BattleHud;
class LocalisationRepository;

class TutorialBattleHud final : public BattleUIDialog, public ITutorialBattleHud {
 public:
  static constexpr const char* kDialogId = "TutorialHudDialog";
  static constexpr const char* kTemplatePath = "UI/Tutorial/TutorialBattleHud";
  static constexpr double kInputBlockSeconds = 0.6;
  static constexpr const char* kTapToContinueKey = "Tutorial_TapToContinue";
  static constexpr const char* kDoubleTapKey = "Tutorial_Hint_DoubleTap";
  static constexpr const char* kMoveJoystickKey = "Tutorial_Hint_MoveJoystick";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& battleContext) override;
  // The attack buttons show their tutorial parts.
  void Init();

  // Blocks the tap-to-continue for kInputBlockSeconds. A given callback
  // replaces the kept one; an empty one leaves it.
  void ShowMessage(const std::string& tutorialMsgId, const std::string& heroImageName, bool shouldCloseMsgDialog,
                   trelk::modes::TutorialCallback callback);
  // Does not block the tap-to-continue.
  void ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo info, bool shouldCloseAdditionalUI,
                        trelk::modes::TutorialCallback callback);
  void HideMessageDialog();
  void HideUIHints();
  // The tap-to-continue: dropped while a message blocks it.
  void UnPauseTutorial();
  void CompleteTarget(const std::string& tutorialMsgId);

  bool AllowsInput() const { return allowInput; }
  bool HoldsCallback() const { return static_cast<bool>(callbackWhenClosed); }

  // Bound by InitDependencies; null once the battle is gone.
  BattleContext* Context() const { return battleContext_.Get(); }
  BattleHud* Hud() const { return battleHud_.Get(); }
  const LocalisationRepository* localisationRepository = nullptr;
  // How the kept callback reaches the battle: between two ticks of the
  // single-player battle's simulation unless set.
  std::function<void(trelk::modes::TutorialCallback)> runBetweenTicks;

  // Set in the template.
  TutorialMessageBubble* messageBubble = nullptr;
  platform::engine::GameObject* handDoubleTapInfo = nullptr;
  platform::engine::GameObject* moveJoystickInfo = nullptr;
  platform::ui::Button* unpauseButton = nullptr;
  // Their texts are written in InitDependencies.
  platform::ui::Label* tapToContinueLabel = nullptr;
  platform::ui::Label* doubleTapLabel = nullptr;
  platform::ui::Label* moveJoystickLabel = nullptr;

  std::map<std::string, platform::engine::GameObject*> targets;
  bool shouldCloseMsgAfterTap = false;
  bool shouldCloseAdditionalInfoAfterTap = false;
  bool allowInput = true;

 protected:
  void Awake() override;
  // The overlay goes with its battle.
  void Update() override;
  // The battle forgets it.
  void OnDestroy() override;

 private:
  platform::engine::Task<> AllowInputAfterDelay();
  void RunCallback(trelk::modes::TutorialCallback callback);
  void SetButtonShown(bool shown);

  platform::engine::WeakRef<BattleContext> battleContext_;
  platform::engine::WeakRef<BattleHud> battleHud_;
  bool bound_ = false;
  trelk::modes::TutorialCallback callbackWhenClosed;
};

// A plain in-battle text dialog.
class TutorialMessageDialog final : public BattleUIDialog {
 public:
  static constexpr const char* kDialogId = "TutorialMsgDialog";
  static constexpr const char* kTemplatePath = "UI/Tutorial/TutorialMessageDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(BattleContext& battleContext) override;
  void SetText(const std::string& tutorialMsgId);

  const LocalisationRepository* localisationRepository = nullptr;
  // Set in the template.
  platform::ui::Label* textLabel = nullptr;
};
