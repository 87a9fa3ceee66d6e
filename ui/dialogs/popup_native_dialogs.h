#pragma once

// Native dialogs shown as the game's own confirmation popups, for a platform
// that has none: one button (its press or a dismissal runs its action, as
// the phone's dialog would), two (the first confirms, the second or a
// dismissal cancels), or none (a message).

#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/services/platform_services.h"

class RootUI;

class PopupNativeDialogService final : public platform::services::INativeDialogService {
 public:
  // Until a root is set, or once it is gone, dialogs are logged and not shown.
  void SetRoot(RootUI* root) { root_ = root; }
  int32_t Show(platform::services::NativeDialog dialog) override;

 private:
  platform::engine::WeakRef<RootUI> root_;
  int32_t shown_ = 0;
};
