/*
 * Leads the player through a guided tutorial and several short passive ones, by showing a message,
 * waiting for a tap, lifting a control above the dialog and laying an arrow over it. The guided
 * steps run name change, quest claim, battle button; StartUITutorial picks the entry point and the
 * steps then call one another. Control passes through callbacks given to ShowMessage and
 * AddTargetPointer, which hold weak references because pages, popups and the dialog itself may be
 * gone by the time of the tap. The steps share one arrow, one lifted target and one optional
 * secondary target, so a step must take down its own before the next puts up another.
 * InitDependencies has to run first: without the root UI no page can be found to point at.
 */
#include "screens/progress/ui_tutorial.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/backend/login_commands.h"
#include "net/flows/meta_flows.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "player/player_services.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/main_panel.h"
#include "screens/home/menu_bar.h"
#include "screens/profile/profile_area.h"
#include "screens/profile/profile_popup.h"
#include "screens/progress/quest_board.h"
#include "shell/global_context.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/color_x.h"
#include "ui/widgets/custom_button.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/toggle_button.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::PassiveTutorialStage;

// Keeps plain pointers into the context and owns none of them, so the context has to outlive the
// dialog. The local player may be null, and is read here once; the steps test it before each use.
void UITutorialDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  gameRpcService = context.GetGameRpcService();
  rootUI = context.GetRootUI();
  gameConfigHandler = context.gameConfigHandler.get();
  localPlayer = context.GetLocalPlayerOrNull();
  // Hides the bubble until a step speaks.
  if (TutorialMessageBubble* bubble = messageBubble.Get()) bubble->InitDependencies(&context);
  if (ui::Label* hint = nextHintLabel.Get(); hint != nullptr && localisationRepository != nullptr) {
    hint->SetText(localisationRepository->GetTranslation(kTapToContinueKey));
  }
}

// The argument is the stage finished last, so each case starts the one after it. A player who
// stopped after ChangeName enters at ClaimQuestReward and reaches CompleteTutorial from there by
// the steps' own calls. A stage not listed starts nothing.
void UITutorialDialog::StartUITutorial(Stage lastCompleted) {
  switch (lastCompleted) {
    case Stage::EndBattleTutorial:
      ShowChangeNamePopup();
      break;
    case Stage::ChangeName:
      ClaimQuestReward();
      break;
    case Stage::ClaimQuestReward:
      CompleteTutorial();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- messages

void UITutorialDialog::ShowMessage(const std::string& messageId, Callback callback) {
  // Before initialisation the request is handed to a task that calls back in here once the flag is
  // set. With no localisation repository the prefixed key itself is shown.
  if (!initialized) {
    StartTask(ShowMessageWhenReady(messageId, std::move(callback)));
    return;
  }
  const std::string key = std::string(tutorialTranslationPrefix) + messageId;
  ShowText(localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : key,
           std::move(callback));
}

void UITutorialDialog::ShowMessageFormat(const std::string& messageId, const std::string& argument,
                                         Callback callback) {
  const std::string key = std::string(tutorialTranslationPrefix) + messageId;
  std::string text = localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : key;
  // The search resumes after the inserted text, so an argument that itself contains {0} is not
  // expanded again and the loop ends. In "Add {0} now" with "Anna", the mark at 4 is replaced and
  // the next search starts at 8. An empty argument just removes the mark.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + argument.size())) {
    text.replace(at, 3, argument);
  }
  if (!initialized) {
    // The text is ready; only the showing waits for the first frame.
    StartTask(ShowMessageWhenReady("\n" + text, std::move(callback)));
    return;
  }
  ShowText(text, std::move(callback));
}

engine::Task<> UITutorialDialog::ShowMessageWhenReady(std::string messageId, Callback callback) {
  // Waits one frame at least, then goes on waiting until the dialog is initialised. The id and the
  // callback are taken by value because the caller's strings are gone by then.
  do {
    co_await engine::NextFrame();
  } while (!initialized);
  // A leading line break marks a text formatted already.
  if (!messageId.empty() && messageId.front() == '\n') {
    // Drops the marker and shows the rest as it is; passing it to ShowMessage would prefix it and
    // look it up as a key.
    ShowText(messageId.substr(1), std::move(callback));
  } else {
    ShowMessage(messageId, std::move(callback));
  }
}

// The callback decides what kind of message this is. With one, the hint appears and a tap hides
// the bubble, then runs the callback. With an empty one there is no hint and no tap listener, so
// the message stays until code hides or replaces it.
void UITutorialDialog::ShowText(const std::string& text, Callback callback) {
  shownText_ = text;
  if (TutorialMessageBubble* bubble = messageBubble.Get()) bubble->ShowMessage(text, "");
  if (engine::GameObject* hint = nextHint.Get()) hint->SetActive(static_cast<bool>(callback));
  ui::Button* button = msgPopupButton.Get();
  if (button == nullptr) return;
  // Cleared before the test for a callback, so that a message without one does not keep the tap
  // action of the message before it.
  button->onClick.RemoveAllListeners();
  if (!callback) return;
  engine::WeakRef<UITutorialDialog> self(this);
  button->onClick.AddListener([self, callback = std::move(callback)]() mutable {
    UITutorialDialog* dialog = self.Get();
    if (dialog == nullptr) return;
    if (ui::Button* b = dialog->msgPopupButton.Get()) b->onClick.RemoveAllListeners();
    dialog->HideMessageDialog(std::move(callback));
  });
}

// Runs the callback when the bubble reports that it has hidden, and drops it if the dialog is gone
// by then. With no bubble there is nothing to wait for, so it runs at once and the step chain does
// not stall. An empty callback is allowed.
void UITutorialDialog::HideMessageDialog(Callback callback) {
  shownText_.clear();
  TutorialMessageBubble* bubble = messageBubble.Get();
  if (bubble == nullptr) {
    if (callback) callback();
    return;
  }
  engine::WeakRef<UITutorialDialog> self(this);
  bubble->HideMessageDialog([self, callback = std::move(callback)] {
    if (self.Get() != nullptr && callback) callback();
  });
}

// Needs both a text and a visible bubble. HideMessageDialog clears the text first, so this is
// false from the moment hiding starts, even while the bubble's object is still active.
bool UITutorialDialog::MessageShown() const {
  TutorialMessageBubble* bubble = messageBubble.Get();
  if (bubble == nullptr || shownText_.empty()) return false;
  const engine::GameObject* shown = bubble->messageParent != nullptr ? bubble->messageParent : &bubble->Object();
  return shown->ActiveInHierarchy();
}

// ---------------------------------------------------------------- lifting and pointing

void UITutorialDialog::SetTarget(engine::GameObject* target, int32_t sortOrder) {
  if (target == nullptr) return;
  ui::Canvas* canvas = target->GetComponent<ui::Canvas>();
  // The added canvas stays on the target after RemoveTarget, which just switches the override off;
  // a second lift of the same control finds it here and reuses it.
  if (canvas == nullptr) canvas = &target->AddComponent<ui::Canvas>();
  // The order counts from this dialog's own canvas, so the target stays above it wherever the
  // dialog is placed. A dialog at order 100 and an offset of 2 give 102; with no canvas found the
  // base is 0.
  const ui::Canvas* own = ui::Canvas::Of(&Object());
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder((own != nullptr ? own->SortingOrder() : 0) + sortOrder);
}

void UITutorialDialog::AddNewTarget(engine::GameObject* target, int32_t sortOrder) {
  // A single target is remembered for RemoveTarget(), so lower the previous one before calling
  // this; its reference is overwritten.
  tempTarget = engine::WeakRef<engine::GameObject>(target);
  SetTarget(target, sortOrder);
}

// Lifts the target, then lays the arrow over it as its child and gives the arrow the callback.
// HidePointer is the counterpart that takes down the arrow, the lift and the scrolling lock, and
// the callbacks that end a step reach it before moving on.
void UITutorialDialog::AddTargetPointer(engine::GameObject* target, Callback callback, int32_t sortOrder,
                                        bool flipVertical) {
  if (target == nullptr) return;
  // A page swipe would carry the lifted control away from under the player's finger, so scrolling
  // is off until HidePointer turns it on again.
  SetPageScrolling(false);
  tempTarget = engine::WeakRef<engine::GameObject>(target);
  SetTarget(target, sortOrder);

  // At most one arrow is tracked. The old one goes before the reference is reused, as nothing
  // could find it afterwards.
  if (engine::GameObject* old = targetSelector.Get()) old->Destroy();
  targetSelector = {};
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef arrowTemplate = pool != nullptr ? pool->LoadTemplate(targetSelectorTemplate) : nullptr;
  if (arrowTemplate == nullptr) {
    GetEngine().Log().Warning("the UI tutorial has no arrow template " + targetSelectorTemplate);
    return;
  }
  engine::GameObject& arrow = arrowTemplate->Instantiate(target);
  targetSelector = engine::WeakRef<engine::GameObject>(&arrow);
  // The arrow covers the control: every tap on it lands on the arrow.
  ui::Image* face = arrow.GetComponent<ui::Image>();
  // The image is there to receive taps. When the template has none, the added one has zero alpha,
  // so it catches taps without being seen; an image from the template keeps its own colour.
  if (face == nullptr) {
    face = &arrow.AddComponent<ui::Image>();
    face->SetColor({0, 0, 0, 0});
  }
  face->SetRaycastTarget(true);
  ui::Button* button = arrow.GetComponent<ui::Button>();
  // A tap on the arrow is a press of the control under it.
  if (button == nullptr) button = &arrow.AddComponent<CustomButton>();
  if (auto* rt = arrow.GetComponent<ui::RectTransform>()) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    if (const auto* targetRect = target->GetComponent<ui::RectTransform>()) {
      // The arrow takes the larger of the two sizes on each axis, so that it covers the whole
      // control and does not shrink below its template. An 80 by 80 arrow on a 200 by 60 button
      // becomes 200 by 80.
      const ui::Rect r = targetRect->GetRect();
      const ui::Vector2 size = rt->SizeDelta();
      rt->SetSizeDelta({std::max(size.x, r.width), std::max(size.y, r.height)});
    }
    if (flipVertical) {
      // Only the sign of y changes, so a template scaled to 1.5 becomes -1.5 and keeps its size.
      ui::Vector3 scale = rt->LocalScale();
      scale.y = -scale.y;
      rt->SetLocalScale(scale);
    }
  }
  arrow.SetActive(true);
  // The arrow's click list ends up holding just the callback. The control's own listeners are not
  // called from here, so a callback that wants the control's action must start it itself, as
  // OnQuestsButtonTapped does.
  button->onClick.RemoveAllListeners();
  if (callback) button->onClick.AddListener(std::move(callback));
}

void UITutorialDialog::RemoveTarget(engine::GameObject* target) {
  if (target == nullptr) return;
  if (ui::Canvas* canvas = target->GetComponent<ui::Canvas>()) canvas->SetOverrideSorting(false);
}

void UITutorialDialog::RemoveTarget() {
  RemoveTarget(tempTarget.Get());
  tempTarget = {};
}

// Undoes AddTargetPointer and may be called when nothing is shown, since empty references are
// skipped. It does not touch tempSecondaryTarget; a step that lifted a second object has to lower
// that one itself.
void UITutorialDialog::HidePointer() {
  if (engine::GameObject* arrow = targetSelector.Get()) arrow->Destroy();
  targetSelector = {};
  RemoveTarget();
  SetPageScrolling(true);
}

void UITutorialDialog::SetPageScrolling(bool on) {
  MainDialog* home = GetMainDialog();
  if (home == nullptr) return;
  if (PageScroller* scroller = home->Object().GetComponentInChildren<PageScroller>()) {
    scroller->SetPageScrollingEnabled(on);
  }
}

// ---------------------------------------------------------------- look-ups and stages

MainDialog* UITutorialDialog::GetMainDialog() {
  // The lookup is cached through a weak reference, so a home dialog that was destroyed is looked
  // up again on the next call. The result can still be null, and callers must test it.
  if (mainDialog.Get() == nullptr && rootUI != nullptr) {
    mainDialog = engine::WeakRef<MainDialog>(dynamic_cast<MainDialog*>(rootUI->FindDialog(MainDialog::kDialogId)));
  }
  return mainDialog.Get();
}

PopUpDialog* UITutorialDialog::GetPopupDialog() {
  return rootUI != nullptr ? dynamic_cast<PopUpDialog*>(rootUI->FindDialog(PopUpDialog::kDialogId)) : nullptr;
}

// The local record is written first, so listeners of stageCompleted already see the new stage on
// the player. The command, the analytics and the local record each depend on a different pointer,
// and one being null does not hold back the others or the event.
void UITutorialDialog::CompleteStage(Stage stage, const char* name) {
  if (localPlayer != nullptr && localPlayer->player.get() != nullptr) {
    localPlayer->player->additionalInfo.GetOrCreate().lastCompletedTutorialStage = stage;
  }
  if (gameRpcService != nullptr) {
    gameRpcService->ExecuteCmd(std::make_shared<CompleteTutotrialStageCommand>(stage), false);
  }
  if (globalContext != nullptr) globalContext->analyticsHelper.LogTutorialProgress(name, static_cast<int32_t>(stage));
  stageCompleted.Invoke(stage);
}

// Passive stages go through MetaFlows and do not raise stageCompleted. Both the flows and the
// local player are needed, otherwise nothing is recorded.
void UITutorialDialog::CompletePassiveStage(PassiveTutorialStage stage) {
  FlowServices* flows = globalContext != nullptr ? globalContext->GetFlowServices() : nullptr;
  if (flows != nullptr && localPlayer != nullptr) MetaFlows(*flows).CompletePassiveTutorialStage(*localPlayer, stage);
}

void UITutorialDialog::RecordPassiveTutorialStartTime() {
  if (globalContext != nullptr) globalContext->analyticsHelper.passiveTutorialStartedTimeMS = globalContext->serverTime.Now();
}

// ---------------------------------------------------------------- the guided tutorial

void UITutorialDialog::ShowChangeNamePopup() {
  HidePointer();
  // The empty callback leaves this message without a tap action, so the step ends through the
  // popup's close action and not by tapping the text away.
  ShowMessage("Change_Name", {});
  auto* popup = rootUI != nullptr ? rootUI->ShowChangePlayerNamePopup<ChangePlayerNamePopup>({}, true) : nullptr;
  if (popup == nullptr) {
    // Without the popup the player could never leave this step.
    OnNamePopupClosed();
    return;
  }
  popup->Init();
  engine::WeakRef<UITutorialDialog> self(this);
  popup->AddCloseAction([self] {
    if (UITutorialDialog* dialog = self.Get()) dialog->OnNamePopupClosed();
  });
}

void UITutorialDialog::OnNamePopupClosed() {
  if (MainDialog* home = GetMainDialog()) {
    auto* area = dynamic_cast<PlayerProfileArea*>(home->GetHeadersBar());
    if (area != nullptr && area->playerDisplay != nullptr && localPlayer != nullptr &&
        localPlayer->player.get() != nullptr && localPlayer->player->profile.get() != nullptr) {
      // The header shows a name of its own, so it is refreshed from the profile here. A profile
      // with no name gives an empty text.
      area->playerDisplay->UpdatePlayerName(localPlayer->player->profile->playerName.value_or(""));
    }
  }
  // Must come before ClaimQuestReward, which may show the next message; hiding after that would
  // take the new text down.
  HideMessageDialog({});
  CompleteStage(Stage::ChangeName, "ChangeName");
  ClaimQuestReward();
}

void UITutorialDialog::ClaimQuestReward() {
  const trelk::game::model::QuestsProgressTO* quest = nullptr;
  if (localPlayer != nullptr && localPlayer->player.get() != nullptr &&
      localPlayer->player->questsProgress.get() != nullptr) {
    quest = localPlayer->player->questsProgress->questsProgress.Find(std::string(kTutorialQuestId));
  }
  MainDialog* home = GetMainDialog();
  // A quest that is absent or not ready cannot be claimed, so the stage is completed straight away
  // and the tutorial goes on instead of waiting for it.
  if (quest == nullptr || !quest->IsReadyToComplete() || home == nullptr) {
    OnQuestClaimed();
    return;
  }
  if (home->GetCurrentlySelectedPanel() != PanelType::Main) home->ToPanel(PanelType::Main);
  QuestController* controller = home->Object().GetComponentInChildren<QuestController>();
  ui::Button* questsButton = controller != nullptr ? controller->GetQuestsButton() : nullptr;
  if (questsButton == nullptr) {
    OnQuestClaimed();
    return;
  }
  engine::WeakRef<UITutorialDialog> self(this);
  engine::WeakRef<ui::Button> button(questsButton);
  // The button is tested again after the tap because the page may have been rebuilt while the
  // message was up. If it has gone, the step ends as claimed and the chain continues.
  ShowMessage("Claim_Quest", [self, button] {
    UITutorialDialog* dialog = self.Get();
    ui::Button* b = button.Get();
    if (dialog == nullptr) return;
    if (b == nullptr) {
      dialog->OnQuestClaimed();
      return;
    }
    dialog->AddTargetPointer(
        &b->Object(),
        [self, button] {
          if (UITutorialDialog* d = self.Get()) d->OnQuestsButtonTapped(button.Get());
        },
        kLiftedOrder, true);
  });
}

void UITutorialDialog::OnQuestsButtonTapped(ui::Button* questsButton) {
  HidePointer();
  // The colour is saved before the shade goes on and is passed by value through the following
  // callbacks until EndClaimStep puts it back. With no background the saved value is a placeholder
  // that EndClaimStep does not use, unless a background has appeared since.
  const ui::Color saved = bg.Get() != nullptr ? bg.Get()->GetColor() : ui::Color{0, 0, 0, 0};
  if (ui::Image* image = bg.Get()) image->SetColor(ColorX::FromHexWithAlpha(kQuestBoardShade));
  // Presses the real quests button, since the arrow took the tap. The popup frame is looked up
  // after this, as the press is what opens the board.
  if (questsButton != nullptr) questsButton->onClick.Invoke();
  PopUpDialog* frame = GetPopupDialog();
  if (frame == nullptr) {
    EndClaimStep(saved);
    return;
  }
  frame->RemoveAllDialogListeners();
  engine::WeakRef<UITutorialDialog> self(this);
  frame->GetPopupWhenOpened([self, saved](UIPopup* popup) {
    if (UITutorialDialog* dialog = self.Get()) dialog->OnQuestBoardOpened(popup, saved);
  });
}

void UITutorialDialog::OnQuestBoardOpened(UIPopup* popup, ui::Color bgColor) {
  auto* board = dynamic_cast<QuestBoardPopup*>(popup);
  if (board == nullptr) {
    // Something else opened: the step cannot be done, the tutorial goes on.
    EndClaimStep(bgColor);
    return;
  }
  board->HighlightQuest(kTutorialQuestId, true);
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (config != nullptr && config->quests.Find(kTutorialQuestId) != nullptr) {
    ShowClaimButton(*board, kTutorialQuestId, bgColor);
  } else {
    board->Close();
    Close();
  }
}

void UITutorialDialog::ShowClaimButton(QuestBoardPopup& board, const std::string& questId, ui::Color bgColor) {
  QuestElement* element = board.GetQuestElementById(questId);
  ui::Button* claim = element != nullptr ? element->GetClaimButton() : nullptr;
  if (claim == nullptr) {
    // No row to claim on: the board goes and the tutorial goes on.
    board.Close();
    EndClaimStep(bgColor);
    return;
  }
  // Active toggles and scroll views are disabled before the arrow goes up, as changing tab or
  // scrolling could move the claim button away while the player is being asked to tap it.
  for (ToggleButtonGroup* group : board.Object().GetComponentsInChildren<ToggleButtonGroup>(true)) {
    for (ToggleButton* toggle : group->ActiveToggles()) toggle->SetInteractable(false);
  }
  for (ui::ScrollRect* scroll : board.Object().GetComponentsInChildren<ui::ScrollRect>(true)) scroll->SetEnabled(false);
  engine::WeakRef<UITutorialDialog> self(this);
  engine::WeakRef<ui::Button> button(claim);
  engine::WeakRef<QuestBoardPopup> boardRef(&board);
  AddTargetPointer(
      &claim->Object(),
      [self, button, boardRef, bgColor] {
        // The claim is pressed while the board still exists, because the button belongs to it.
        // Each reference is tested on its own, so if the press already closed the board the stage
        // is still completed.
        if (ui::Button* b = button.Get()) b->onClick.Invoke();
        if (QuestBoardPopup* p = boardRef.Get()) p->Close();
        if (UITutorialDialog* dialog = self.Get()) dialog->EndClaimStep(bgColor);
      },
      kLiftedOrder, false);
}

// Once the board shade is on, leave the step through here and not by calling OnQuestClaimed
// directly, or the background keeps the shade.
void UITutorialDialog::EndClaimStep(ui::Color bgColor) {
  if (ui::Image* image = bg.Get()) image->SetColor(bgColor);
  OnQuestClaimed();
}

// Also reached when there was nothing to claim, so it means that the step is over, not that a
// reward was received. The pointer goes first because CompleteTutorial may put up a message and an
// arrow of its own.
void UITutorialDialog::OnQuestClaimed() {
  HidePointer();
  CompleteStage(Stage::ClaimQuestReward, "ClaimQuestReward");
  CompleteTutorial();
}

void UITutorialDialog::CompleteTutorial() {
  MainDialog* home = GetMainDialog();
  auto* page = home != nullptr ? dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main)) : nullptr;
  if (page == nullptr || page->GetBattleButton() == nullptr) return;
  if (home->GetCurrentlySelectedPanel() != PanelType::Main) home->ToPanel(PanelType::Main);
  engine::WeakRef<UITutorialDialog> self(this);
  engine::WeakRef<ui::Button> battle(page->GetBattleButton());
  ShowMessage("Complete", [self, battle] {
    UITutorialDialog* dialog = self.Get();
    ui::Button* b = battle.Get();
    if (dialog == nullptr || b == nullptr) return;
    dialog->AddTargetPointer(
        &b->Object(),
        [self, battle] {
          UITutorialDialog* d = self.Get();
          if (d == nullptr) return;
          d->HidePointer();
          if (ui::Button* button = battle.Get()) button->onClick.Invoke();
          // End is recorded on the tap and not when the message appears. A player who leaves
          // before it still has ClaimQuestReward as the last stage, and StartUITutorial brings
          // them back to this step.
          d->CompleteStage(Stage::End, "End");
          d->Close();
        },
        kLiftedOrder, false);
  });
}

// ---------------------------------------------------------------- passive tutorials

void UITutorialDialog::PassiveKeysGatchaPurchase() {
  RecordPassiveTutorialStartTime();
  MainDialog* home = GetMainDialog();
  auto* page = home != nullptr ? dynamic_cast<MainPanel*>(home->GetPanel(PanelType::Main)) : nullptr;
  BattleGachaProgressDisplay* display = page != nullptr ? page->battleGachaProgressDisplay.Get() : nullptr;
  ui::Button* buy = display != nullptr ? display->GetGachaPurchaseButton() : nullptr;
  if (buy == nullptr) {
    // Nothing to point at: the stage is done rather than asked again.
    CompletePassiveStage(PassiveTutorialStage::FirstTime10KeysCollected);
    Close();
    return;
  }
  engine::WeakRef<UITutorialDialog> self(this);
  engine::WeakRef<BattleGachaProgressDisplay> gacha(display);
  engine::WeakRef<ui::Button> button(buy);
  ShowMessage("Passive_Purchase_Gacha", [self, gacha, button] {
    UITutorialDialog* dialog = self.Get();
    if (dialog == nullptr) return;
    // The page is checked at the tap and not when the message is put up, so the arrow lands on the
    // Main page whatever was showing in between.
    if (MainDialog* h = dialog->GetMainDialog(); h != nullptr && h->GetCurrentlySelectedPanel() != PanelType::Main) {
      h->ToPanel(PanelType::Main);
    }
    ui::Button* b = button.Get();
    if (b == nullptr) return;
    dialog->AddTargetPointer(
        &b->Object(),
        [self, gacha] {
          UITutorialDialog* d = self.Get();
          if (d == nullptr) return;
          d->HidePointer();
          // Calls the display's handler directly instead of the button's click list. The stage is
          // completed even if the display has gone, as the player has followed the pointer.
          if (BattleGachaProgressDisplay* g = gacha.Get()) g->OnGachaButtonClicked();
          d->CompletePassiveStage(PassiveTutorialStage::FirstTime10KeysCollected);
          d->Close();
        },
        kLiftedOrder, false);
  });
}

void UITutorialDialog::PassiveAddHeroToDeck() {
  const trelk::game::model::HeroDeck* deck = nullptr;
  if (localPlayer != nullptr && localPlayer->player.get() != nullptr && localPlayer->player->profile.get() != nullptr) {
    deck = localPlayer->player->profile->GetDeck(0);
  }
  // Three heroes in deck 0 count as a full deck: the stage is completed with no message and no
  // start time recorded. With two heroes, or with no deck found, the tutorial runs.
  if (deck != nullptr && deck->heroes.size() == 3) {
    CompletePassiveStage(PassiveTutorialStage::FirstTimeAddHeroToDeck);
    Close();
    return;
  }
  RecordPassiveTutorialStartTime();
  // The squad button it points at is on the Main page: a check run while
  // another page shows would point at it off screen, behind the dim.
  if (MainDialog* home = GetMainDialog(); home != nullptr && home->GetCurrentlySelectedPanel() != PanelType::Main) {
    home->ToPanel(PanelType::Main);
  }
  engine::WeakRef<UITutorialDialog> self(this);
  ShowMessage("Equip_Hero_1", [self] {
    UITutorialDialog* dialog = self.Get();
    if (dialog == nullptr) return;
    // Shown from the first message's callback, which runs once the bubble has hidden, so the two
    // texts need one tap each and do not overlap.
    dialog->ShowMessage("Equip_Hero_2", [self] {
      if (UITutorialDialog* d = self.Get()) d->ShowSquadButtonPointer();
    });
  });
}

void UITutorialDialog::ShowSquadButtonPointer() {
  MainDialog* home = GetMainDialog();
  engine::GameObject* squad = home != nullptr ? home->GetSquadButton() : nullptr;
  if (squad == nullptr) {
    Close();
    return;
  }
  // On the Deck page already (it holds a player whose deck is not full):
  // where the squad button leads.
  if (home->GetCurrentlySelectedPanel() == PanelType::Deck) {
    OnSquadButtonTapped();
    return;
  }
  // The button and its image are lifted separately. AddTargetPointer remembers the image as
  // tempTarget, so the button is kept in tempSecondaryTarget or nothing could lower it later. With
  // no image, both refer to the button, and lowering it twice does no harm.
  SetTarget(squad, kLiftedOrder);
  tempSecondaryTarget = engine::WeakRef<engine::GameObject>(squad);
  PanelButton* panelButton = squad->GetComponent<PanelButton>();
  engine::GameObject* image = panelButton != nullptr ? panelButton->GetImageObject() : nullptr;
  engine::WeakRef<UITutorialDialog> self(this);
  AddTargetPointer(
      image != nullptr ? image : squad,
      [self] {
        if (UITutorialDialog* d = self.Get()) d->OnSquadButtonTapped();
      },
      image != nullptr ? kLiftedImageOrder : kLiftedOrder, false);
}

void UITutorialDialog::OnSquadButtonTapped() {
  // Lowered here because HidePointer knows just tempTarget. When the Deck page was already
  // showing, nothing was lifted and both calls have nothing to do.
  RemoveTarget(tempSecondaryTarget.Get());
  tempSecondaryTarget = {};
  HidePointer();
  MainDialog* home = GetMainDialog();
  if (home == nullptr) {
    Close();
    return;
  }
  home->ToPanel(PanelType::Deck);
  auto* deckPanel = dynamic_cast<BattleDeckPanel*>(home->GetPanel(PanelType::Deck));
  // Asked for after the switch to the Deck page, and only the first available hero is used. The
  // card is what the message names and the arrow points at.
  engine::GameObject* cardObject = deckPanel != nullptr ? deckPanel->GetAvailableHeroElement(0) : nullptr;
  auto* card = cardObject != nullptr ? cardObject->GetComponent<BattleDeckSelectableHero>() : nullptr;
  if (card == nullptr) {
    // No hero to add: the deck is as full as it can be.
    CompletePassiveStage(PassiveTutorialStage::FirstTimeAddHeroToDeck);
    Close();
    return;
  }
  const std::string name =
      localisationRepository != nullptr ? localisationRepository->GetHeroName(card->heroTemplateId()) : card->heroTemplateId();
  engine::WeakRef<UITutorialDialog> self(this);
  engine::WeakRef<engine::Component> cardRef(card);
  engine::WeakRef<BattleDeckPanel> panelRef(deckPanel);
  ShowMessageFormat("Equip_Hero_3", name, [self, cardRef, panelRef] {
    if (UITutorialDialog* dialog = self.Get()) dialog->PointAtHeroCard(cardRef, panelRef);
  });
}

void UITutorialDialog::PointAtHeroCard(engine::WeakRef<engine::Component> cardRef,
                                       engine::WeakRef<BattleDeckPanel> panelRef) {
  engine::Component* c = cardRef.Get();
  // A card that vanished while the message was up closes the dialog without completing the stage.
  if (c == nullptr) {
    Close();
    return;
  }
  if (BattleDeckPanel* p = panelRef.Get()) p->SetReplacementMode(true);
  engine::WeakRef<UITutorialDialog> self(this);
  AddTargetPointer(
      &c->Object(),
      [self, cardRef, panelRef] {
        if (UITutorialDialog* d = self.Get()) d->OnHeroCardTapped(cardRef, panelRef);
      },
      kLiftedOrder, false);
}

// Shared by the waiting task and the profile callbacks, and held by shared pointer because either
// side may outlast the other and the tap handler that created it. The callbacks write and the task
// reads.
struct UITutorialDialog::ProfileWatch {
  // Set once the profile is open.
  engine::WeakRef<UIPopup> profile;
  bool opened = false;
  bool added = false;
};

engine::Task<> UITutorialDialog::PointAtFirstCardAgain(std::shared_ptr<ProfileWatch> watch,
                                                       engine::WeakRef<BattleDeckPanel> panelRef) {
  // Opening: a frame that closes before the profile is shown never shows it.
  int withoutFrame = 0;
  // Counts frames in a row without a live popup frame; any frame that has one resets the count.
  // After 59 empty frames one live one brings it back to 0, and 60 in a row mean the profile is
  // not coming. That allows for short gaps while the popup loads.
  while (!watch->opened && withoutFrame < 60) {
    co_await engine::NextFrame();
    RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
    PopUpDialog* frame = root != nullptr ? root->GetTopLevelFrame() : nullptr;
    withoutFrame = frame == nullptr || frame->IsClosing() ? withoutFrame + 1 : 0;
  }
  // Open: closed or destroyed, whichever way it goes.
  while (watch->opened && watch->profile.Get() != nullptr && watch->profile.Get()->Object().ActiveInHierarchy()) {
    co_await engine::NextFrame();
  }
  // The add button was used, so its callback finishes the tutorial. Otherwise the profile was
  // left, and the player is led back to the card.
  if (watch->added) co_return;
  HidePointer();
  // The list may be built anew as the profile goes.
  co_await engine::NextFrame();
  // The card is fetched again by position, as the earlier reference may point into a list that has
  // been replaced. If there is none, PointAtHeroCard receives an empty reference and closes the
  // dialog.
  BattleDeckPanel* panel = panelRef.Get();
  engine::GameObject* cardObject = panel != nullptr ? panel->GetAvailableHeroElement(0) : nullptr;
  auto* card = cardObject != nullptr ? cardObject->GetComponent<BattleDeckSelectableHero>() : nullptr;
  PointAtHeroCard(engine::WeakRef<engine::Component>(card), panelRef);
}

void UITutorialDialog::OnHeroCardTapped(engine::WeakRef<engine::Component> cardRef,
                                        engine::WeakRef<BattleDeckPanel> panelRef) {
  HidePointer();
  auto* card = dynamic_cast<BattleDeckSelectableHero*>(cardRef.Get());
  if (card == nullptr || card->heroDisplay == nullptr) {
    Close();
    return;
  }
  engine::WeakRef<UITutorialDialog> self(this);
  // A profile gone before its add button was pressed (a tap beside it while
  // it opened) leads back to the card, not to a dim with nothing lit.
  auto watch = std::make_shared<ProfileWatch>();
  // Started before the profile is requested, so that a profile which never opens is noticed too;
  // waiting from inside its callback would miss that case.
  StartTask(PointAtFirstCardAgain(watch, panelRef));
  card->heroDisplay->ShowHeroProfile([self, watch](UIPopup& popup) {
    UITutorialDialog* dialog = self.Get();
    if (dialog == nullptr) return;
    auto* profile = dynamic_cast<HeroProfilePopup*>(&popup);
    ui::Button* add = profile != nullptr ? profile->GetAddToTeamButton() : nullptr;
    if (add == nullptr) {
      dialog->Close();
      return;
    }
    // Set before opened, because the task reads an empty profile together with opened as a profile
    // already closed.
    watch->profile = engine::WeakRef<UIPopup>(&popup);
    watch->opened = true;
    // The profile opened after this dialog, so the dialog moves to the end of its siblings to be
    // drawn above it; the lifted add button takes its order from this dialog's canvas.
    dialog->Object().SetAsLastSibling();
    engine::WeakRef<ui::Button> addRef(add);
    dialog->AddTargetPointer(
        &add->Object(),
        [self, addRef, watch] {
          UITutorialDialog* d = self.Get();
          if (d == nullptr) return;
          // Set before the press, since the press may close the profile and the task would
          // otherwise take that for leaving without adding.
          watch->added = true;
          if (ui::Button* b = addRef.Get()) b->onClick.Invoke();
          d->HidePointer();
          if (MainDialog* h = d->GetMainDialog()) {
            if (auto* panel = dynamic_cast<BattleDeckPanel*>(h->GetPanel(PanelType::Deck))) panel->RefreshDeckUI();
          }
          d->CompletePassiveStage(PassiveTutorialStage::FirstTimeAddHeroToDeck);
          d->Close();
        },
        kLiftedOrder, false);
  });
}

void UITutorialDialog::PassiveShowAlliance() {
  RecordPassiveTutorialStartTime();
  engine::WeakRef<UITutorialDialog> self(this);
  ShowMessage("Alliance_Intro", [self] {
    UITutorialDialog* dialog = self.Get();
    if (dialog == nullptr) return;
    MainDialog* home = dialog->GetMainDialog();
    engine::GameObject* navButton = home != nullptr ? home->GetMenuBarButton(PanelType::Clan) : nullptr;
    // Already being on the Clan page, or having no button to point at, leaves nothing to teach, so
    // the stage is completed at once.
    if (home == nullptr || home->GetCurrentlySelectedPanel() == PanelType::Clan || navButton == nullptr) {
      dialog->CompletePassiveStage(PassiveTutorialStage::ShowAlliance);
      dialog->Close();
      return;
    }
    dialog->SetTarget(navButton, kLiftedOrder);
    dialog->tempSecondaryTarget = engine::WeakRef<engine::GameObject>(navButton);
    MenuButton* menuButton = navButton->GetComponent<MenuButton>();
    engine::GameObject* image = menuButton != nullptr ? menuButton->GetImageObject() : nullptr;
    dialog->AddTargetPointer(
        image != nullptr ? image : navButton,
        [self] {
          UITutorialDialog* d = self.Get();
          if (d == nullptr) return;
          // The menu button is lowered before the page changes, as it is part of the menu bar and
          // would otherwise stay above other content after this dialog closes.
          d->RemoveTarget(d->tempSecondaryTarget.Get());
          d->tempSecondaryTarget = {};
          d->HidePointer();
          if (MainDialog* h = d->GetMainDialog()) h->ToPanel(PanelType::Clan);
          d->CompletePassiveStage(PassiveTutorialStage::ShowAlliance);
          d->Close();
        },
        image != nullptr ? kLiftedImageOrder : kLiftedOrder, false);
  });
}

void UITutorialDialog::PassiveHeroLevelUp(const std::string& heroTemplateId) {
  RecordPassiveTutorialStartTime();
  // Without a localisation repository the template id stands in for the name, so the message still
  // says which hero is meant.
  const std::string name =
      localisationRepository != nullptr ? localisationRepository->GetHeroName(heroTemplateId) : heroTemplateId;
  engine::WeakRef<UITutorialDialog> self(this);
  ShowMessageFormat("Hero_LevelUp", name, [self] {
    UITutorialDialog* dialog = self.Get();
    if (dialog == nullptr) return;
    MainDialog* home = dialog->GetMainDialog();
    engine::GameObject* navButton = home != nullptr ? home->GetMenuBarButton(PanelType::Deck) : nullptr;
    if (navButton == nullptr) return;
    dialog->SetTarget(navButton, kLiftedOrder);
    dialog->tempSecondaryTarget = engine::WeakRef<engine::GameObject>(navButton);
    MenuButton* menuButton = navButton->GetComponent<MenuButton>();
    engine::GameObject* image = menuButton != nullptr ? menuButton->GetImageObject() : nullptr;
    dialog->AddTargetPointer(image != nullptr ? image : navButton, [] {},
                             image != nullptr ? kLiftedImageOrder : kLiftedOrder, false);
  });
}

void UITutorialDialog::PassiveHeroSpellUpgrade(const std::string& /*heroId*/) {
  RecordPassiveTutorialStartTime();
  // The callback does nothing, but it is not empty: that is what makes ShowText show the hint and
  // let a tap hide the message. Passing {} would leave the text up with no way to tap it away.
  ShowMessage("Passive_Spell_LevelUp", [] {});
}
