#pragma once

// The backend's dialogs over the root UI, for GlobalBackendContext::BindUi:
// its confirmations are the root's confirmation popups, its closes go
// through the root, native dialogs and URLs to the platform, and the content
// loading around a configuration switch to the open login dialog. The root
// is looked up on every call, so it may come and go.

#include <cstdint>
#include <map>
#include <string>

#include <memory>

#include "net/backend/backend_context.h"
#include "platform/engine/scene.h"
#include "screens/login/login_ui.h"

class GlobalContext;
class ConfirmationPopup;

class RootBackendUi final : public IBackendUi {
 public:
  // The context must outlive it.
  explicit RootBackendUi(GlobalContext& context) : context_(context), login_(context) {}
  // For GameServices::makeBackendUi.
  static std::unique_ptr<IBackendUi> Make(GlobalContext& context) {
    return std::make_unique<RootBackendUi>(context);
  }

  bool HasRootUi() const override;
  // A new top-level confirmation frame (replacing any open one, as every
  // confirmation of the root does). One button runs its action when
  // pressed and the dismissal when the frame is closed otherwise; with two,
  // the second is the cancel and a dismissal runs as it when it has no
  // action; more than two are not shown. Without a root the confirmation is
  // logged; its id is valid either way.
  int32_t ShowConfirmation(DialogSpec spec) override;
  // Closes the confirmation without running any of its actions; nothing
  // when it is closed already.
  void ClosePopup(int32_t id) override;
  void CloseDialog(const std::string& dialogId) override;
  // Every dialog, confirmations too, without their actions.
  void CloseAll() override;
  void ShowNativeDialog(DialogSpec spec) override;
  void OpenUrl(const std::string& url) override;
  void StartLoginContentLoading() override;
  void FinishLoginContentLoading() override;

  // The open confirmation of an id, or null.
  ConfirmationPopup* OpenConfirmation(int32_t id) const;

 private:
  GlobalContext& context_;
  LoginUi login_;
  std::map<int32_t, platform::engine::WeakRef<ConfirmationPopup>> confirmations_;
  int32_t nextId_ = 0;
};
