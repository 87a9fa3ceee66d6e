/*
 * Tries to open its dialogs under the root UI and falls back to next_ when there is no root UI or
 * the dialog could not be made. Waiting dialogs are kept in opened_ as weak references under ids
 * of this layer; an id not found there is passed to next_, so closing and asking work across both
 * layers. The rejoin cover has no id: its caller holds a handle to it instead.
 */
#include "hud/dialogs/dialogs_presentation.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/battle_ui_service.h"
#include "hud/dialogs/rejoin_dialog.h"
#include "hud/dialogs/waiting_to_start_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"

namespace {

// A dialog still on screen: not gone and not on its way out.
bool Alive(const platform::engine::WeakRef<UIDialog>& dialog) {
  const UIDialog* d = dialog.Get();
  return d != nullptr && !d->IsDestroyed();
}

// Shared with the caller and free to outlive the dialog: once that is gone or destroyed, calls do
// nothing and IsOpen is false. Dropping the handle does not close the dialog.
class RejoinDialogHandle final : public IRejoinDialog {
 public:
  explicit RejoinDialogHandle(RejoinBattleDialog& dialog) : dialog_(&dialog) {}

  void ShowLostConnection() override {
    if (RejoinBattleDialog* d = Get()) d->ShowLostConnection();
  }
  bool IsOpen() const override { return Get() != nullptr; }
  void Close() override {
    if (RejoinBattleDialog* d = Get()) d->Close();
  }

 private:
  RejoinBattleDialog* Get() const {
    RejoinBattleDialog* d = dialog_.Get();
    return d != nullptr && !d->IsDestroyed() ? d : nullptr;
  }

  platform::engine::WeakRef<RejoinBattleDialog> dialog_;
};

}  // namespace

void DialogsPresentation::DropKeptRewards() {
  if (RootUI* root = global_ ? global_->GetRootUI() : nullptr) root->DropBattleRewards();
}

IBattleHudDialog* DialogsPresentation::ShowBattleHud(BattleContext& context) {
  DropKeptRewards();
  return next_.ShowBattleHud(context);
}

ITutorialBattleHud* DialogsPresentation::ShowTutorialBattleHud(BattleContext& context) {
  DropKeptRewards();
  return next_.ShowTutorialBattleHud(context);
}

int32_t DialogsPresentation::ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                                               std::function<void()> done) {
  RootUI* root = global_ ? global_->GetRootUI() : nullptr;
  auto* dialog = root ? root->ShowBattleDialog<WaitingToStartDialog>(WaitingToStartDialog::kTemplatePath, context)
                      : nullptr;
  if (dialog == nullptr) return next_.ShowWaitingDialog(context, model, std::move(done));
  dialog->Init(model, std::move(done));
  // Closed ones are forgotten as new ones come.
  std::erase_if(opened_, [](const auto& entry) { return !Alive(entry.second); });
  // Ids only count up, so a forgotten one is not handed out again here.
  const int32_t id = nextId_++;
  opened_[id] = dialog;
  return id;
}

std::shared_ptr<IRejoinDialog> DialogsPresentation::ShowRejoinDialog() {
  RootUI* root = global_ ? global_->GetRootUI() : nullptr;
  auto* dialog = root ? root->ShowDialogByDefault<RejoinBattleDialog>(RejoinBattleDialog::kTemplatePath) : nullptr;
  if (dialog == nullptr) return next_.ShowRejoinDialog();
  return std::make_shared<RejoinDialogHandle>(*dialog);
}

void DialogsPresentation::CloseDialog(int32_t dialogId) {
  auto found = opened_.find(dialogId);
  if (found == opened_.end()) {
    next_.CloseDialog(dialogId);
    return;
  }
  platform::engine::WeakRef<UIDialog> dialog = found->second;
  // Erased before Close runs, so a second close of the same id goes to next_, and nothing that
  // Close sets off can find the entry or upset the iterator.
  opened_.erase(found);
  if (Alive(dialog)) dialog.Get()->Close();
}

bool DialogsPresentation::IsDialogOpen(int32_t dialogId) const {
  auto found = opened_.find(dialogId);
  if (found == opened_.end()) return next_.IsDialogOpen(dialogId);
  return Alive(found->second);
}

void DialogsPresentation::ShowResultDialog(BattleContext& context) {
  // A null service, or one of another class, fails the cast and leaves the result to next_.
  if (auto* service = dynamic_cast<::BattleUIService*>(context.battleUIService)) {
    service->ShowResultDialog();
    return;
  }
  next_.ShowResultDialog(context);
}
