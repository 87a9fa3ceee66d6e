/*
 * Carries the battle container's screen requests to the root UI, the audio service and the pools,
 * looking each up through the bound context at the time of the call. With no context or no root
 * UI, the dialog calls do nothing or return null, except that an OK confirmation runs its action
 * at once. Dialogs are handed out as small handles over weak references, so the container may keep
 * a handle after its dialog has gone.
 */
#include "apps/client/screens/container_screens.h"

#include <utility>
#include <vector>

#include "hud/dialogs/rejoin_dialog.h"
#include "screens/progress/replay_popup.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"

namespace trelk::client {
namespace {

// A dialog of the root as the container holds it: gone once destroyed.
template <class Dialog>
Dialog* Live(const platform::engine::WeakRef<Dialog>& ref) {
  // A reference may still resolve to a dialog already marked as destroyed, so both conditions are
  // tested.
  Dialog* d = ref.Get();
  return d != nullptr && !d->IsDestroyed() ? d : nullptr;
}

// Owns nothing: dropping the handle leaves the dialog open, and once the dialog is destroyed
// IsOpen turns false and the other calls do nothing.
class RejoinHandle final : public IRejoinDialog {
 public:
  explicit RejoinHandle(RejoinBattleDialog& dialog) : dialog_(&dialog) {}
  void ShowLostConnection() override {
    if (RejoinBattleDialog* d = Live(dialog_)) d->ShowLostConnection();
  }
  bool IsOpen() const override { return Live(dialog_) != nullptr; }
  void Close() override {
    if (RejoinBattleDialog* d = Live(dialog_)) d->Close();
  }

 private:
  platform::engine::WeakRef<RejoinBattleDialog> dialog_;
};

class LoadingHandle final : public IReplayLoadingDialog {
 public:
  explicit LoadingHandle(ReplayLoadingDialog& dialog) : dialog_(&dialog) {}
  bool IsOpen() const override {
    ReplayLoadingDialog* d = Live(dialog_);
    // Stricter than the rejoin handle: a loading dialog that is merely switched off counts as not
    // open, though Close still reaches it.
    return d != nullptr && d->Object().ActiveSelf();
  }
  void Close() override {
    if (ReplayLoadingDialog* d = Live(dialog_)) d->Close();
  }

 private:
  platform::engine::WeakRef<ReplayLoadingDialog> dialog_;
};

}  // namespace

RootUI* ContainerScreens::Root() const {
  return context_ != nullptr ? context_->GetRootUI() : nullptr;
}

std::shared_ptr<IRejoinDialog> ContainerScreens::FindRejoinDialog() {
  RootUI* root = Root();
  // A dialog of another type under this id counts as none, since the cast then gives null.
  auto* dialog =
      root != nullptr
          ? dynamic_cast<RejoinBattleDialog*>(root->FindDialog(RejoinBattleDialog::kDialogId))
          : nullptr;
  if (dialog == nullptr || dialog->IsDestroyed()) return nullptr;
  return std::make_shared<RejoinHandle>(*dialog);
}

std::shared_ptr<IRejoinDialog> ContainerScreens::OpenRejoinDialog() {
  RootUI* root = Root();
  auto* dialog = root != nullptr ? root->ShowDialogByDefault<RejoinBattleDialog>(RejoinBattleDialog::kTemplatePath)
                                 : nullptr;
  if (dialog == nullptr || dialog->IsDestroyed()) return nullptr;
  return std::make_shared<RejoinHandle>(*dialog);
}

void ContainerScreens::CloseRejoinDialog() {
  if (RootUI* root = Root()) root->CloseDialog(RejoinBattleDialog::kDialogId);
}

void ContainerScreens::ShowMainDialog(bool checkTutorialAndBundles) {
  if (RootUI* root = Root()) root->ShowMainDialog(checkTutorialAndBundles);
}

void ContainerScreens::ShowOkConfirmation(const std::string& title, const std::string& message,
                                          std::function<void()> action) {
  RootUI* root = Root();
  ConfirmationPopup* popup = root != nullptr ? root->ShowConfirmationPopup() : nullptr;
  if (popup != nullptr) {
    popup->InitOKMessage(title, message, std::move(action));
  } else if (action) {
    // Nothing to answer: the popup's close runs now.
    action();
  }
}

void ContainerScreens::StopAllNumberChangeSounds() {
  if (context_ != nullptr && context_->audioService)
    context_->audioService->StopAllNumberChangeSounds();
}

std::shared_ptr<IReplayLoadingDialog> ContainerScreens::ShowLoadingDialog() {
  RootUI* root = Root();
  auto* dialog =
      root != nullptr
          ? root->ShowDialogByDefault<ReplayLoadingDialog>(ReplayLoadingDialog::kTemplatePath)
          : nullptr;
  if (dialog == nullptr) return nullptr;
  return std::make_shared<LoadingHandle>(*dialog);
}

void ContainerScreens::CloseAllDialogsExcept(const IReplayLoadingDialog* keep) {
  RootUI* root = Root();
  platform::engine::GameObject* parent = root != nullptr ? root->DialogHuds() : nullptr;
  if (parent == nullptr) return;
  // Gathered first and closed afterwards: closing one dialog may take others with it, so each weak
  // reference is checked again just before its Close.
  std::vector<platform::engine::WeakRef<UIDialog>> open;
  for (UIDialog* d : parent->GetComponentsInChildren<UIDialog>()) {
    if (&d->Object() == parent) continue;
    // The handle only says whether to spare the loading dialog; the match is by dialog id, so with
    // a null handle that dialog is closed too.
    if (keep != nullptr && d->GetDialogID() == ReplayLoadingDialog::kDialogId) continue;
    open.emplace_back(d);
  }
  for (const auto& w : open) {
    if (UIDialog* d = w.Get(); d != nullptr && !d->IsDestroyed()) d->Close();
  }
}

void ContainerScreens::ClearBattlePools() {
  if (context_ == nullptr) return;
  if (context_->heroTemplatePool) context_->heroTemplatePool->Clear();
  if (context_->battleTemplatePool) context_->battleTemplatePool->Clear();
  if (context_->audioClipPool) context_->audioClipPool->Clear();
}

}  // namespace trelk::client
