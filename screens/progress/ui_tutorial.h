#pragma once

// The guided tutorial over the home screen after the battle tutorial (change
// the name, claim the tutorial quest, go to battle) and the one-time passive
// tutorials. It dims the screen, talks through a message bubble and makes
// the player tap one control at a time: that control is lifted above the
// dialog on a canvas of its own and an arrow with a button is put on it; the
// arrow takes the tap and the step passes it on.

#include <functional>
#include <memory>
#include <string>

#include "gameconfig/tutorial_stage.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "screens/home/main_dialog.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/tutorial_message_bubble.h"

class GlobalContext;
class RootUI;
class GameRpcService;
class ClientLocalisationRepository;
class UserProfile;
class PopUpDialog;
class UIPopup;
class QuestBoardPopup;
class BattleDeckPanel;
namespace trelk::gameconfig {
class GameConfigHandler;
}

class UITutorialDialog final : public GameUIDialog, public IPassiveTutorialDialog {
 public:
  using Stage = trelk::model::tutorial::TutorialStage;
  using Callback = std::function<void()>;

  static constexpr const char* kDialogId = "UITutorialDialog";
  static constexpr const char* kTemplatePath = "UI/Tutorial/UITutorial";
  static constexpr const char* kTargetSelectorPath = "UI/Tutorial/TargetSelector";
  static constexpr const char* tutorialTranslationPrefix = "Tutorial_UI_";
  static constexpr const char* kTutorialQuestId = "CompleteTutorial";
  static constexpr const char* kTapToContinueKey = "Tutorial_TapToContinue";
  // The background while the quest board is open over the dialog.
  static constexpr const char* kQuestBoardShade = "00000050";
  // Above the dialog's own order: the lifted control, and a lifted
  // navigation button's image over the button.
  static constexpr int32_t kLiftedOrder = 2;
  static constexpr int32_t kLiftedImageOrder = 3;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(GlobalContext& globalContext) override;

  // From the stored stage: 20 renames, 21 claims the quest, 22 goes to
  // battle; any other stage shows nothing.
  void StartUITutorial(Stage lastCompleted) override;

  // Shows "Tutorial_UI_" + id; with a callback a tap on the message hides
  // it and then runs the callback, without one the tap does nothing.
  // Before the dialog's first frame the message waits for it.
  void ShowMessage(const std::string& messageId, Callback callback);
  // The same with the translation's "{0}" replaced by the argument.
  void ShowMessageFormat(const std::string& messageId, const std::string& argument, Callback callback);
  void HideMessageDialog(Callback callback);

  // Lifts the target and puts the arrow on it; the arrow's button runs the
  // callback. Page dragging of the home screen stops until HidePointer.
  void AddTargetPointer(platform::engine::GameObject* target, Callback callback, int32_t sortOrder,
                        bool flipVertical);
  void SetTarget(platform::engine::GameObject* target, int32_t sortOrder);
  void AddNewTarget(platform::engine::GameObject* target, int32_t sortOrder);
  void RemoveTarget(platform::engine::GameObject* target);
  void RemoveTarget();
  void HidePointer();

  void RecordPassiveTutorialStartTime();

  // Passive tutorials.
  void PassiveKeysGatchaPurchase() override;
  void PassiveAddHeroToDeck() override;
  void PassiveShowAlliance();
  void PassiveHeroLevelUp(const std::string& heroTemplateId);
  void PassiveHeroSpellUpgrade(const std::string& heroId);

  // Steps of the guided tutorial.
  void ShowChangeNamePopup();
  void ClaimQuestReward();
  void ShowClaimButton(QuestBoardPopup& board, const std::string& questId, platform::ui::Color bgColor);
  void OnQuestClaimed();
  void CompleteTutorial();

  // What is shown now, for the screens' tests and the scripted session.
  platform::engine::GameObject* TargetSelector() const { return targetSelector.Get(); }
  platform::engine::GameObject* LiftedTarget() const { return tempTarget.Get(); }
  bool MessageShown() const;
  const std::string& MessageShownText() const { return shownText_; }

  // Told each guided stage once it is stored, sent and logged.
  platform::ui::Event<Stage> stageCompleted;

  // Set in the template.
  platform::engine::WeakRef<TutorialMessageBubble> messageBubble;
  platform::engine::WeakRef<platform::ui::Image> bg;
  // Not used: the bubble writes the message.
  platform::engine::WeakRef<platform::ui::Label> msgText;
  platform::engine::WeakRef<platform::ui::Button> msgPopupButton;
  // Shown while a tap on the message goes on; its label says so.
  platform::engine::WeakRef<platform::engine::GameObject> nextHint;
  platform::engine::WeakRef<platform::ui::Label> nextHintLabel;
  std::string targetSelectorTemplate = kTargetSelectorPath;

 protected:
  void Start() override { initialized = true; }

 private:
  platform::engine::Task<> ShowMessageWhenReady(std::string messageId, Callback callback);
  void ShowText(const std::string& text, Callback callback);
  MainDialog* GetMainDialog();
  PopUpDialog* GetPopupDialog();
  // Stored, sent and logged, in that order.
  void CompleteStage(Stage stage, const char* name);
  void CompletePassiveStage(trelk::game::model::PassiveTutorialStage stage);
  void SetPageScrolling(bool on);
  void OnNamePopupClosed();
  void OnQuestsButtonTapped(platform::ui::Button* questsButton);
  void OnQuestBoardOpened(UIPopup* popup, platform::ui::Color bgColor);
  void EndClaimStep(platform::ui::Color bgColor);
  void ShowSquadButtonPointer();
  void OnSquadButtonTapped();
  void PointAtHeroCard(platform::engine::WeakRef<platform::engine::Component> card,
                       platform::engine::WeakRef<BattleDeckPanel> panel);
  // The first card again once the profile a card opens is gone (or never
  // came) without its add button pressed.
  struct ProfileWatch;
  platform::engine::Task<> PointAtFirstCardAgain(std::shared_ptr<ProfileWatch> watch,
                                                 platform::engine::WeakRef<BattleDeckPanel> panel);
  void OnHeroCardTapped(platform::engine::WeakRef<platform::engine::Component> card,
                        platform::engine::WeakRef<BattleDeckPanel> panel);

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  GameRpcService* gameRpcService = nullptr;
  RootUI* rootUI = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  UserProfile* localPlayer = nullptr;

  platform::engine::WeakRef<platform::engine::GameObject> tempTarget;
  platform::engine::WeakRef<platform::engine::GameObject> tempSecondaryTarget;
  platform::engine::WeakRef<platform::engine::GameObject> targetSelector;
  bool initialized = false;
  platform::engine::WeakRef<MainDialog> mainDialog;
  std::string shownText_;
};
