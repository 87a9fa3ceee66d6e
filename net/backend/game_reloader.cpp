/*
 * Brings the player back into the game, or holds them at a dialog, after maintenance, a version
 * notice or a failed request. Most paths end in Reloading, which logs in again from the stored
 * user name, while a reload with a message goes through ReLoginGame and the login dialog. Two
 * flags keep repeated reports from stacking dialogs. The dialog callbacks capture `this`, so the
 * reloader must outlive any open dialog.
 */
#include "net/backend/game_reloader.h"

#include "foundation/common/enum_names.h"
#include "net/backend/backend_messages.h"

void GameReloader::ClearLocalPlayer() {
  UserProfile& profile = context_->GetClient().GetLocalPlayer();
  profile.player.reset();
  profile.playerId.reset();
}

void GameReloader::UnderMaintenance() {
  // Tested before CloseAll, so a repeated report does not close the dialog already on screen.
  if (displayingUnderMaintenance) return;
  displayingUnderMaintenance = true;
  context_->GetUi().CloseAll();
  ClearLocalPlayer();
  DialogSpec spec;
  spec.title = context_->GetText("Title_MaintenanceDialog");
  spec.message = context_->GetText("Message_MaintenanceDialog");
  // Shared by the button and the dismissal: if one of them skipped it, the flag would stay set and
  // later maintenance reports would be ignored.
  auto done = [this] {
    displayingUnderMaintenance = false;
    Reloading(context_->GetClient().GetLocalPlayer());
  };
  spec.buttons.push_back({context_->GetText("OK_MaintenanceDialog"), done});
  spec.dismissal = done;
  context_->GetUi().ShowNativeDialog(std::move(spec));
}

DialogSpec GameReloader::UpgradeDialog(const gateway::proto::VersionInfoTO& version) {
  DialogSpec spec;
  spec.title = context_->GetText("Title_ForceUpgradeDialog");
  std::string message = context_->GetText("Message_ForceUpgradeDialog");
  const size_t at = message.find("{0}");
  // Fills the first placeholder only; the 3 is the length of "{0}". An unknown version leaves the
  // spot empty.
  if (at != std::string::npos) message.replace(at, 3, version.latestVersion.value_or(std::string()));
  spec.message = std::move(message);
  return spec;
}

void GameReloader::ForceUpgrade(const gateway::proto::VersionInfoTO& version) {
  context_->GetUi().CloseAll();
  ClearLocalPlayer();
  DialogSpec spec = UpgradeDialog(version);
  // Copied because the callback runs later, when `version` may be gone.
  const std::string url = version.androidUpgradeUrl.value_or(std::string());
  auto open = [this, url] { context_->GetUi().OpenUrl(url); };
  spec.buttons.push_back({context_->GetText("OK_ForceUpgradeDialog"), open});
  // Dismissing opens the page too, and neither way calls Reloading, so the player is not let back
  // in.
  spec.dismissal = open;
  context_->GetUi().ShowNativeDialog(std::move(spec));
}

void GameReloader::NewVersionPopup(const gateway::proto::VersionInfoTO& version) {
  DialogSpec spec = UpgradeDialog(version);
  const std::string url = version.androidUpgradeUrl.value_or(std::string());
  spec.buttons.push_back({context_->GetText("OK_ForceUpgradeDialog"), [this, url] {
                            context_->GetUi().OpenUrl(url);
                            Reloading(context_->GetClient().GetLocalPlayer());
                          }});
  // An empty action: the local player was not cleared here, so play goes on.
  spec.buttons.push_back({context_->GetText("Cancel_ForceUpgradeDialog"), {}});
  context_->GetUi().ShowNativeDialog(std::move(spec));
}

void GameReloader::ReloadGame(const std::optional<std::string>& message, bool closeAllDialogs,
                              int32_t requestType) {
  // Stays set while the dialog is open, so further failures are dropped until ReLoginGame or
  // Reloading clears it.
  if (reloading) return;
  reloading = true;
  if (!message) {
    TriggerReloadGame(closeAllDialogs);
    return;
  }
  DialogSpec spec;
  spec.title = context_->GetText("Title_ReloadGame");
  spec.message = *message;
  spec.buttons.push_back({context_->GetText("OK_ReloadGame"), [this] { ReLoginGame(); }});
  spec.dismissal = [this] { ReLoginGame(); };
  context_->GetUi().ShowNativeDialog(std::move(spec));
  if (context_->GetBuildConfig().production) {
    host_->LogRemote(RELOAD, common::NameOf(static_cast<trelk::game::proto::GameRequestType>(requestType)) + ": " +
                                 *message);
  }
}

void GameReloader::TriggerReloadGame(bool closeAllDialogs) {
  if (closeAllDialogs) context_->GetUi().CloseAll();
  ClearLocalPlayer();
  Reloading(context_->GetClient().GetLocalPlayer());
}

void GameReloader::Reloading(UserProfile& localPlayer) {
  (void)localPlayer;
  const std::optional<std::string> userName = host_->StoredUserName();
  // A missing name never equals "mock", so the dereference below always has a value.
  if (context_->GetBuildConfig().devMode && userName == std::optional<std::string>("mock")) {
    context_->SetPlayerOnline(false);
    host_->LoginWithMock(*userName);
  } else {
    context_->SetPlayerOnline(true);
    host_->ReloadPlayer();
  }
  reloading = false;
}

void GameReloader::ReLoginGame() {
  // Has to come before the login dialog opens, or it would close that as well.
  context_->GetUi().CloseAll();
  host_->EndBattleSessionAndClearCaches();
  host_->OpenLoginDialogForReload(context_->GetBuildConfig().devMode);
  ClearLocalPlayer();
  reloading = false;
}
