/*
 * Turns the backend's dialog requests into popups of the root UI, and passes native dialogs and
 * URLs to the platform. Each confirmation gets a number, and a map from numbers to weak references
 * lets the backend close one later even if the player has closed it already. Content loading goes
 * on to the open login dialog through the LoginUi held here.
 */
#include "screens/login/root_backend_ui.h"

#include <functional>
#include <utility>

#include "foundation/common/logger.h"
#include "screens/login/login_ui.h"
#include "shell/game.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"

bool RootBackendUi::HasRootUi() const { return context_.GetRootUI() != nullptr; }

int32_t RootBackendUi::ShowConfirmation(DialogSpec spec) {
  // Taken before anything can fail: ids run 1, 2, 3, and one whose popup was not shown has no map
  // entry, so closing it does nothing.
  const int32_t id = ++nextId_;
  // Drops the entries whose popup is gone, since a player's closing does not remove them.
  std::erase_if(confirmations_, [](const auto& entry) { return !entry.second; });
  RootUI* root = context_.GetRootUI();
  ConfirmationPopup* popup = root != nullptr ? root->ShowConfirmationPopup() : nullptr;
  if (popup == nullptr) {
    common::MWLogger::Warn("Confirmation not shown, no popup for it:", spec.title);
    return id;
  }
  auto& buttons = spec.buttons;
  if (buttons.size() > 2) common::MWLogger::Warn("Confirmation shows two of its buttons:", spec.title);
  if (buttons.empty()) {
    popup->InitMessageWithoutButtons(spec.title, spec.message);
    popup->OnCancelPressed = std::move(spec.dismissal);
  } else if (buttons.size() == 1) {
    popup->InitCancellableMessage(spec.title, spec.message, std::move(buttons[0].action), std::move(spec.dismissal),
                                  buttons[0].label);
  } else {
    // The second button's own action wins, and the dismissal is then dropped. If that button has
    // only a label, pressing it or closing the frame runs the dismissal instead.
    std::function<void()> cancel = buttons[1].action ? std::move(buttons[1].action) : std::move(spec.dismissal);
    popup->Init(spec.title, spec.message, std::move(buttons[0].action), std::move(cancel), buttons[0].label,
                buttons[1].label);
  }
  confirmations_[id] = popup;
  return id;
}

ConfirmationPopup* RootBackendUi::OpenConfirmation(int32_t id) const {
  auto it = confirmations_.find(id);
  return it != confirmations_.end() ? it->second.Get() : nullptr;
}

void RootBackendUi::ClosePopup(int32_t id) {
  ConfirmationPopup* popup = OpenConfirmation(id);
  // Erased before the close, so a second call with the same id finds nothing.
  confirmations_.erase(id);
  if (popup == nullptr) return;
  // Closed by the backend, not by the player: no cancel or dismissal runs.
  popup->OnCancelPressed = nullptr;
  popup->Close();
}

void RootBackendUi::CloseDialog(const std::string& dialogId) {
  // Only one root gets the call: the one by id when there is one, otherwise the RootUI.
  if (IRootUI* byId = context_.GetRootUIById()) {
    byId->CloseDialog(dialogId);
  } else if (RootUI* root = context_.GetRootUI()) {
    root->CloseDialog(dialogId);
  }
}

void RootBackendUi::CloseAll() {
  // The root destroys the frames; their popups' actions do not run.
  if (IRootUI* byId = context_.GetRootUIById()) {
    byId->CloseAll();
  } else if (RootUI* root = context_.GetRootUI()) {
    root->CloseAll();
  }
  // The entries go even when no root was there to close anything.
  confirmations_.clear();
}

void RootBackendUi::ShowNativeDialog(DialogSpec spec) {
  context_.Platform().nativeDialogs.Show(ToNativeDialog(std::move(spec)));
}

void RootBackendUi::OpenUrl(const std::string& url) { context_.Device().OpenUrl(url); }

void RootBackendUi::StartLoginContentLoading() { login_.StartLoginContentLoading(); }

void RootBackendUi::FinishLoginContentLoading() { login_.FinishLoginContentLoading(); }
