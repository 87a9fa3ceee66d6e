/*
 * Closes a dialog; a set callback is called even when the object was already destroyed.
 */
#include "ui/dialogs/ui_dialog.h"

void UIDialog::Close() {
  if (!Object().IsDestroyed()) {
    if (IsCloseByDestroy()) {
      Object().Destroy();
    } else {
      Hide();
    }
  }
  // The callback may replace itself.
  if (std::function<void(const std::string&)> closed = Closed) closed(GetDialogID());
}
