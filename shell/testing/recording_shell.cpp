/*
 * Holds the longer methods of the recording screens, which count what a caller asks for and keep
 * the dialogs they hand out. Dialogs are shared with the caller, so a test can close one or read
 * its state later. Popups wait in order until a test closes them, and that runs their action.
 */
#include "shell/testing/recording_shell.h"

#include <algorithm>

#include "platform/engine/engine.h"

std::function<ILoginDialog*(platform::engine::Engine&, bool developer)>
RecordingLoginDialogMaker() {
  return [](platform::engine::Engine& engine, bool developer) -> ILoginDialog* {
    auto& object = engine.CreateObject(developer ? "DevLoginDialog" : "LoginDialog");
    return &object.AddComponent<RecordingLoginDialog>(developer);
  };
}

bool RecordingRootUI::IsDialogOpen(const std::string& id) const {
  return std::find(open.begin(), open.end(), id) != open.end();
}

std::shared_ptr<IRejoinDialog> OfflineGameContainerUi::OpenRejoinDialog() {
  ++rejoinDialogOpens;
  // An open dialog is handed out again; a closed one is replaced, and earlier holders keep the
  // closed one. The counter rises either way.
  if (!rejoinDialog || !rejoinDialog->IsOpen()) rejoinDialog = std::make_shared<RecordingRejoinDialog>();
  return rejoinDialog;
}

void OfflineGameContainerUi::CloseRejoinDialog() {
  ++rejoinDialogCloses;
  if (rejoinDialog) rejoinDialog->Close();
}

std::shared_ptr<IReplayLoadingDialog> OfflineGameContainerUi::ShowLoadingDialog() {
  loadingDialogs.push_back(std::make_shared<LoadingDialog>());
  return loadingDialogs.back();
}

void OfflineGameContainerUi::CloseAllDialogsExcept(const IReplayLoadingDialog* keep) {
  ++closeAlls;
  // A null keep closes every loading dialog. The rejoin dialog is closed in either case, without
  // counting in rejoinDialogCloses.
  for (auto& d : loadingDialogs) {
    if (d.get() != keep) d->Close();
  }
  if (rejoinDialog) rejoinDialog->Close();
}

bool OfflineGameContainerUi::ClosePopup() {
  if (popups.empty()) return false;
  // Taken out of the list before its action runs, so an action that shows another popup cannot
  // invalidate it.
  Popup p = std::move(popups.front());
  popups.erase(popups.begin());
  if (p.action) p.action();
  return true;
}

namespace shell_testing {

void RecordingGameScreens::Fill(GameServices& services) {
  if (services.rootUI == nullptr) services.rootUI = &rootUi;
  if (services.fpsDisplay == nullptr) services.fpsDisplay = &fps;
  if (services.debugConsole == nullptr) services.debugConsole = &console;
  if (services.flowsUi == nullptr) services.flowsUi = &flowsUi;
  if (services.flowAnalytics == nullptr) services.flowAnalytics = &analytics;
  if (services.containerUi == nullptr) services.containerUi = &containerUi;
  if (services.battlePresentation == nullptr) services.battlePresentation = &battlePresentation;
  if (!services.makeLoginDialog) services.makeLoginDialog = RecordingLoginDialogMaker();
}

}  // namespace shell_testing
