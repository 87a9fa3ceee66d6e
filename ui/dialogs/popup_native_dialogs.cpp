/*
 * Shows a platform dialog as a confirmation popup in the root's frames, choosing the form by how
 * many buttons it has.
 */
#include "ui/dialogs/popup_native_dialogs.h"

#include <memory>
#include <string>
#include <utility>

#include "foundation/common/logger.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"

int32_t PopupNativeDialogService::Show(platform::services::NativeDialog dialog) {
  // The number is used up even when nothing can be shown, so a returned id doesn't prove that a
  // popup opened.
  const int32_t id = ++shown_;
  RootUI* root = root_.Get();
  // Above whatever popup is open, which stays: a connection message must not
  // drop a choice being made.
  std::string above;
  if (root != nullptr) {
    // The last match wins, so the innermost usable frame counts: in a chain of three whose last is
    // closing, the second one's id is kept.
    for (PopUpDialog* f = root->GetTopLevelFrame(); f != nullptr; f = f->childPopup()) {
      if (!f->IsClosing() && f->GetCurrentPopup() != nullptr && !f->currentPopupId().empty()) above = f->currentPopupId();
    }
  }
  ConfirmationPopup* popup = root != nullptr ? root->ShowConfirmationPopup(above) : nullptr;
  if (popup == nullptr) {
    common::MWLogger::Warn("Native dialog not shown, no popup for it:", dialog.title);
    return id;
  }
  auto& buttons = dialog.buttons;
  if (buttons.empty()) {
    popup->InitMessageWithoutButtons(dialog.title, dialog.message);
  } else if (buttons.size() == 1) {
    popup->InitCancellableMessage(dialog.title, dialog.message, std::move(buttons[0].onPress),
                                  std::move(dialog.onDismiss), buttons[0].label);
  } else {
    // Buttons past the second are ignored.
    popup->Init(dialog.title, dialog.message, std::move(buttons[0].onPress), std::move(buttons[1].onPress),
                buttons[0].label, buttons[1].label);
  }
  return id;
}
