/*
 * Carries out the popup flows' requests on the root UI: it opens, fills and closes frames and
 * dialogs, and hands out integer ids in place of frame pointers. The root is looked up through a
 * weak reference on each request, and where a caller waits for an answer, a missing screen leads
 * to its fallback callback. An optional observer is told of many requests, whether or not a screen
 * can show them. Ordinary frames and season reward frames are kept in separate maps but draw their
 * ids from one counter, so an id belongs to one map at most.
 */
#include "ui/dialogs/popup_flows_ui.h"

#include <exception>
#include <iterator>
#include <utility>

#include "foundation/common/logger.h"
#include "shell/global_context.h"
#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/battle_rewards_receiver.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/dialogs/gacha_reveal.h"
#include "ui/dialogs/league_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"

namespace {

// The gacha and league screens are built above this layer: without them
// nothing opens, rather than an empty frame.
bool HasTemplate(RootUI& root, const char* path) {
  TemplatePool* pool = root.GetTemplatePool();
  try {
    // A template can be missing in two ways, as a null result or as an exception; both count as
    // absent, and the exception is logged as a warning.
    return pool != nullptr && pool->LoadTemplate(path) != nullptr;
  } catch (const std::exception& e) {
    common::MWLogger::Warn("no template at", std::string(path) + ":", e.what());
    return false;
  }
}

}  // namespace

bool PopupFlowsUi::HasHomeScreen() {
  RootUI* root = root_.Get();
  return root != nullptr && root->GetMainDialog() != nullptr;
}

// Gives a frame the same id each time while it lives. Entries whose frame is gone are erased
// during the search, which stops at a match, so dead entries after it wait for a later call.
int32_t PopupFlowsUi::IdOf(PopUpDialog& frame) {
  for (auto it = frames_.begin(); it != frames_.end();) {
    PopUpDialog* known = it->second.Get();
    if (known == &frame) return it->first;
    it = known == nullptr ? frames_.erase(it) : std::next(it);
  }
  const int32_t id = nextId_++;
  frames_[id] = &frame;
  return id;
}

// Null both for an unknown id and for a frame that has since been destroyed. It knows only the ids
// given by IdOf; those of season rewards are in rewardFrames_.
PopUpDialog* PopupFlowsUi::FrameOf(int32_t id) {
  const auto found = frames_.find(id);
  return found != frames_.end() ? found->second.Get() : nullptr;
}

bool PopupFlowsUi::ShowsReward(const PopUpDialog& frame) {
  for (const auto& entry : rewardFrames_) {
    if (entry.second.Get() == &frame) return true;
  }
  return false;
}

// Returns 0 for "no popup": when no frame is open, when the top one is already closing, or when it
// shows a season reward. Otherwise the id can be passed to AddPopupCloseAction.
int32_t PopupFlowsUi::OpenPopupNotClosing() {
  RootUI* root = root_.Get();
  PopUpDialog* frame = root != nullptr ? root->GetTopLevelFrame() : nullptr;
  if (frame == nullptr || frame->IsClosing() || ShowsReward(*frame)) return 0;
  return IdOf(*frame);
}

// A non-empty action is not dropped when there is nothing to attach it to: with the frame gone or
// already closing it runs before this returns.
void PopupFlowsUi::AddPopupCloseAction(int32_t popupId, std::function<void()> action) {
  if (!action) return;
  PopUpDialog* frame = FrameOf(popupId);
  if (frame == nullptr || frame->IsClosing()) {
    action();
    return;
  }
  // The frame may exist before its popup does, so the action is attached once the popup is there.
  // If the frame reports a null popup, the action runs at that point instead.
  frame->GetPopupWhenOpened([action = std::move(action)](UIPopup* popup) {
    if (popup != nullptr) {
      popup->AddCloseAction(action);
    } else {
      action();
    }
  });
}

void PopupFlowsUi::ClosePopupFrame() {
  if (observer_ != nullptr) observer_->ClosePopupFrame();
  RootUI* root = root_.Get();
  if (PopUpDialog* frame = root != nullptr ? root->GetTopLevelFrame() : nullptr) frame->OnPopupDialogClosed();
}

void PopupFlowsUi::ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) {
  // The observer receives empty callbacks; the real ones go only to the ads component, or
  // `cancelled` runs here when there is none. That way the observer cannot answer a second time.
  if (observer_ != nullptr) observer_->ShowRewardedVideo({}, {});
  RootUI* root = root_.Get();
  GlobalContext* context = root != nullptr ? root->GetGlobalContext() : nullptr;
  IronSourceComponent* ads = context != nullptr ? context->ironSourceComponent : nullptr;
  if (ads == nullptr) {
    if (cancelled) cancelled();
    return;
  }
  ads->ShowVideo(std::move(watched), std::move(cancelled));
}

void PopupFlowsUi::ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) {
  if (observer_ != nullptr) observer_->ScheduleLocalNotification(minutesAhead, text);
  LocalNotificationHelper::ScheduleLocalNotification(minutesAhead, text);
}

void PopupFlowsUi::ShowOkConfirmation(const std::string& title, const std::string& message) {
  if (observer_ != nullptr) observer_->ShowOkConfirmation(title, message);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  // It replaces whatever popup frame is open.
  if (ConfirmationPopup* p = root->ShowConfirmationPopup()) p->InitOKMessage(title, message, {});
}

void PopupFlowsUi::ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) {
  if (RootUI* root = root_.Get()) {
    UIDialog* dialog = root->FindDialog(IBattleRewardsReceiver::kReceiverDialogId);
    // A hidden screen books them too (it shows them once it is back); with
    // no screen yet they wait for the one that opens.
    if (auto* receiver = dynamic_cast<IBattleRewardsReceiver*>(dialog)) {
      receiver->ShowRewards(rewards);
    } else {
      root->KeepBattleRewards(rewards);
    }
  }
  if (observer_ != nullptr) observer_->ShowBattleRewards(rewards);
}

void PopupFlowsUi::ShowNativeDialog(const std::string& title, const std::string& message, const std::string& button) {
  if (observer_ != nullptr) observer_->ShowNativeDialog(title, message, button);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  if (ConfirmationPopup* p = root->ShowConfirmationPopup()) p->InitOKMessage(title, message, {}, button);
}

void PopupFlowsUi::ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type,
                                         int32_t price) {
  if (observer_ != nullptr) observer_->ShowNotEnoughCurrency(title, type, price);
  RootUI* root = root_.Get();
  if (ConfirmationPurchasePopup* p = root != nullptr ? root->ShowPurchaseConfirmationPopup() : nullptr) {
    p->Init(title, "", type, {}, {}, price, false, {}, "");
  }
}

void PopupFlowsUi::UpdateAllianceTabs() {
  if (observer_ != nullptr) observer_->UpdateAllianceTabs();
  RootUI* root = root_.Get();
  AbstractMainDialog* home = root != nullptr ? root->GetMainDialog() : nullptr;
  if (home == nullptr) return;
  // Pages are collected by their common panel base and then asked for the interface, so a new
  // alliance page is refreshed without being named here, as long as it is a panel below the home
  // screen.
  for (UIDialogPanel* page : home->Object().GetComponentsInChildren<UIDialogPanel>(true)) {
    if (auto* tab = dynamic_cast<IAllianceTab*>(page)) tab->UpdateAllianceTabs();
  }
}

void PopupFlowsUi::ShowLeagueChangeOnHome(const std::string& newLeagueId) {
  RootUI* root = root_.Get();
  if (AbstractMainDialog* home = root != nullptr ? root->GetMainDialog() : nullptr) home->ShowLeagueChange(newLeagueId);
  if (observer_ != nullptr) observer_->ShowLeagueChangeOnHome(newLeagueId);
}

void PopupFlowsUi::CloseDialog(const std::string& dialogId) {
  if (observer_ != nullptr) observer_->CloseDialog(dialogId);
  if (RootUI* root = root_.Get()) root->CloseDialog(dialogId);
}

IGachaRevealDialog* PopupFlowsUi::FindGachaReveal() {
  RootUI* root = root_.Get();
  return root != nullptr ? dynamic_cast<IGachaRevealDialog*>(root->FindDialog(IGachaRevealDialog::kDialogId)) : nullptr;
}

void PopupFlowsUi::OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) {
  if (observer_ != nullptr) observer_->OpenGachaReveal(gacha, ribbonPosition);
  RootUI* root = root_.Get();
  if (root == nullptr) return;
  auto* dialog =
      dynamic_cast<IGachaRevealDialog*>(root->ShowDialogByDefault<GameUIDialog>(IGachaRevealDialog::kTemplatePath));
  if (dialog == nullptr) return;
  // The draw's content comes later through ShowGachaData, which finds this dialog again by its id.
  // A position of 0 or less means no ribbon: 3 calls ShowRibbon(3), 0 skips it.
  dialog->LoadGacha(gacha);
  if (ribbonPosition > 0) dialog->ShowRibbon(ribbonPosition);
}

void PopupFlowsUi::ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                                 const std::vector<std::string>& newHeroes) {
  if (observer_ != nullptr) observer_->ShowGachaData(rewarded, icons, newHeroes);
  // If the dialog was closed before the reply came, the data is not shown and nothing is reopened.
  if (IGachaRevealDialog* dialog = FindGachaReveal()) dialog->ShowGachaData(rewarded, icons, newHeroes);
}

void PopupFlowsUi::CloseGachaReveal() {
  if (observer_ != nullptr) observer_->CloseGachaReveal();
  if (RootUI* root = root_.Get()) root->CloseDialog(IGachaRevealDialog::kDialogId);
}

void PopupFlowsUi::ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha,
                                                 std::function<void()> ok, std::function<void()> cancel) {
  if (observer_ != nullptr) observer_->ShowGachaPurchaseConfirmation(gacha, {}, {});
  RootUI* root = root_.Get();
  UIPopup* popup = root != nullptr && HasTemplate(*root, IGachaPurchaseConfirmation::kTemplatePath)
                       ? root->ShowPopupImmediate<UIPopup>(IGachaPurchaseConfirmation::kTemplatePath,
                                                           PopUpDialog::kDefaultFrame, false)
                       : nullptr;
  // Null here covers a missing root, a missing template and a popup that lacks the interface; all
  // of them count as a cancelled purchase.
  auto* confirmation = dynamic_cast<IGachaPurchaseConfirmation*>(popup);
  if (confirmation == nullptr) {
    // Nobody is left to answer: the shop must not wait for one.
    if (cancel) cancel();
    return;
  }
  confirmation->Init(gacha, std::move(ok), std::move(cancel));
}

// The dialog is opened first, then the observer is told, and the notification is filled in last.
// With no dialog `onClosed` runs at once, so a flow waiting for the closing can go on.
void PopupFlowsUi::ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                                         std::function<void()> onClosed) {
  RootUI* root = root_.Get();
  auto* dialog = root != nullptr && HasTemplate(*root, ILeagueChangeDialog::kTemplatePath)
                     ? dynamic_cast<ILeagueChangeDialog*>(
                           root->ShowDialogByDefault<GameUIDialog>(ILeagueChangeDialog::kTemplatePath))
                     : nullptr;
  if (observer_ != nullptr) observer_->ShowLeagueChangePopup(notification, {});
  if (dialog == nullptr) {
    if (onClosed) onClosed();
    return;
  }
  dialog->InitFromNotification(notification, std::move(onClosed));
}

PopUpDialog* PopupFlowsUi::NewChildFrame(RootUI& root, PopUpDialog& parent) {
  // Follows the chain of children to its end, so the new frame goes on top of the stack: if the
  // parent already holds B and B holds C, the new one becomes C's child.
  PopUpDialog* innermost = &parent;
  while (PopUpDialog* child = innermost->childPopup()) innermost = child;
  TemplatePool* pool = root.GetTemplatePool();
  TemplateRef frameTemplate;
  try {
    if (pool != nullptr) frameTemplate = pool->LoadTemplate(PopUpDialog::kLeagueFrame);
  } catch (const std::exception& e) {
    common::MWLogger::Error(0, "Cannot load the popup frame", std::string(PopUpDialog::kLeagueFrame) + ":", e.what());
    return nullptr;
  }
  // Checked on the template before it is instantiated, because the copy's component is used below
  // without a further check, and a failure here leaves no stray object behind.
  if (frameTemplate == nullptr || frameTemplate->GetComponent<PopUpDialog>() == nullptr) return nullptr;
  auto* frame = frameTemplate->Instantiate(&innermost->ChildFrameParent()).GetComponent<PopUpDialog>();
  // The frame gets its dependencies before it is linked to its parent and before the caller opens
  // a popup in it.
  if (root.GetGlobalContext() != nullptr) frame->InitDependencies(*root.GetGlobalContext());
  innermost->SetPopupAsChild(*frame);
  return frame;
}

// Shows a season reward on top of an earlier one and returns the id under which the next can be
// stacked. A parent that is unknown, destroyed or closing makes the reward open in a top-level
// frame instead.
int32_t PopupFlowsUi::ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                                 const trelk::game::model::NotificationTO& notification) {
  if (observer_ != nullptr) observer_->ShowLeaderboardRewardPopup(parentPopupId, notification);
  // Taken before anything can fail, so the caller gets a fresh id even when nothing is shown. If 7
  // is returned that way, a later call with parent 7 finds no entry and opens at the top level.
  const int32_t id = nextId_++;
  RootUI* root = root_.Get();
  if (root == nullptr || !HasTemplate(*root, ILeaderboardRewardPopup::kTemplatePath)) return id;
  // Several season rewards stack up: each waits under the one shown after it.
  const auto parent = rewardFrames_.find(parentPopupId);
  PopUpDialog* parentFrame = parent != rewardFrames_.end() ? parent->second.Get() : nullptr;
  PopUpDialog* frame = nullptr;
  UIPopup* popup = nullptr;
  if (parentFrame != nullptr && !parentFrame->IsClosing()) {
    frame = NewChildFrame(*root, *parentFrame);
    if (frame != nullptr) popup = frame->OpenPopupImmediate(ILeaderboardRewardPopup::kTemplatePath, false);
  } else {
    popup = root->ShowPopupImmediate<UIPopup>(ILeaderboardRewardPopup::kTemplatePath, PopUpDialog::kLeagueFrame, false);
    // The call above returns the popup rather than its frame, so the frame is read back as the
    // top-level one straight afterwards, before anything else can open.
    frame = root->GetTopLevelFrame();
  }
  // This sweep may erase the entry that `parent` points to, so that iterator must not be used from
  // here on.
  for (auto it = rewardFrames_.begin(); it != rewardFrames_.end();) {
    it = it->second.Get() == nullptr ? rewardFrames_.erase(it) : std::next(it);
  }
  if (auto* reward = dynamic_cast<ILeaderboardRewardPopup*>(popup)) {
    reward->InitFromNotification(notification);
    // Recorded only for a popup that was really filled. ShowsReward looks in this map, which is
    // how OpenPopupNotClosing passes over season rewards.
    rewardFrames_[id] = frame;
  }
  return id;
}
