/*
 * Carries out the login's screen requests on the root UI. The root is looked up in the context on
 * each call, so nothing here holds a dialog from one call to the next. Requests for an open login
 * dialog find it by its dialog id and do nothing when there is no root or no such dialog. Requests
 * that open the first-hero choice, the home screen or the UI tutorial log an error when it cannot
 * be shown. The tutorial battle and the account linking are handed on to the lobby screens and to
 * a task of the context.
 */
#include "screens/login/login_ui.h"

#include <string>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "screens/home/main_dialog.h"
#include "screens/login/login_dialogs.h"
#include "shell/battle_start.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/template_pool.h"

RootUI* LoginUi::Root() { return context_.GetRootUI(); }

LoginDialogBase* LoginUi::OpenLoginDialog() {
  RootUI* root = Root();
  // The cast makes a dialog of another type under the same id count as absent, so callers have a
  // single null check to make.
  return root != nullptr ? dynamic_cast<LoginDialogBase*>(root->FindDialog(LoginDialogBase::kDialogId)) : nullptr;
}

bool LoginUi::HasLoginDialog() {
  RootUI* root = Root();
  // Looks only at the id, not at the type as OpenLoginDialog does.
  return root != nullptr && root->GetDialog(LoginDialogBase::kDialogId) != nullptr;
}

void LoginUi::UpdateLoadingLabel(const std::string& key) {
  if (LoginDialogBase* dialog = OpenLoginDialog()) dialog->UpdateLoadingLabel(key);
}

void LoginUi::ShowLoginDialog(bool developerBuild) {
  RootUI* root = Root();
  if (root == nullptr) return;
  // Both templates carry a dialog with the same kDialogId, so the methods that look it up work
  // with either one.
  const std::string path = developerBuild ? DevLoginDialog::kTemplatePath : LoginDialog::kTemplatePath;
  LoginDialogBase* dialog = root->ShowDialogByDefault<LoginDialogBase>(path);
  if (dialog == nullptr) return;
  // Drawn beneath the others, and led to its buttons or its login by the
  // bar as at the start.
  dialog->Object().SetAsFirstSibling();
  dialog->StartTask(context_.CacheAssets(dialog));
}

void LoginUi::StartLoginContentLoading(std::function<void()> onFinished) {
  // With no login dialog open, onFinished is dropped without being run.
  if (LoginDialogBase* dialog = OpenLoginDialog()) dialog->StartLoadingContent(std::move(onFinished));
}

void LoginUi::FinishLoginContentLoading() {
  if (LoginDialogBase* dialog = OpenLoginDialog()) dialog->FinishedContentLoading();
}

void LoginUi::CloseLoginDialog() {
  if (RootUI* root = Root()) root->CloseDialog(LoginDialogBase::kDialogId);
}

void LoginUi::ReturnToLoginDialog() {
  if (LoginDialogBase* dialog = OpenLoginDialog()) dialog->ReturnFromFailedLogin();
}

void LoginUi::ShowChooseFirstHeroPopup(std::function<void()> onClosed) {
  const std::string path(trelk::gameconfig::GameConfigConstants::ChooseFirstHeroPopup);
  RootUI* root = Root();
  TemplatePool* pool = context_.templatePool.get();
  // The template is checked before the tutorial frame is opened, so a missing one goes straight to
  // the error below.
  if (root != nullptr && pool != nullptr && pool->LoadTemplate(path) != nullptr) {
    UIPopup* popup = root->ShowTutorialPopupImmediate<UIPopup>(
        path, std::string(trelk::gameconfig::GameConfigConstants::LeaguePopupDialog));
    // IChooseFirstHeroPopup is no base of UIPopup, so only a dynamic cast can get from one to the
    // other. A null popup stays null here.
    if (auto* choice = dynamic_cast<IChooseFirstHeroPopup*>(popup)) {
      // The callback is handed over on this path alone; on the others it is destroyed unrun.
      choice->Init(std::move(onClosed));
      return;
    }
    // Not a choice the player could confirm: it is not left on screen.
    if (popup != nullptr) root->CloseDialog(PopUpDialog::kDialogId);
  }
  common::MWLogger::Error(0, "The first-hero choice could not be shown from", path);
}

void LoginUi::ShowMainDialog() {
  RootUI* root = Root();
  // A missing root and a home screen that does not open end in the same error.
  if (root == nullptr || root->ShowMainDialog(true) == nullptr)
    common::MWLogger::Error(0, "The home screen could not be shown");
}

void LoginUi::StartUITutorial(trelk::model::tutorial::TutorialStage stage) {
  RootUI* root = Root();
  TemplatePool* pool = context_.templatePool.get();
  if (root != nullptr && pool != nullptr && pool->LoadTemplate(MainDialog::kTutorialDialogPath) != nullptr) {
    if (auto* dialog = dynamic_cast<IPassiveTutorialDialog*>(
            root->ShowDialogByDefault<GameUIDialog>(MainDialog::kTutorialDialogPath))) {
      dialog->StartUITutorial(stage);
      return;
    }
  }
  common::MWLogger::Error(0, "The UI tutorial could not be shown from",
                          MainDialog::kTutorialDialogPath);
}

void LoginUi::StartSinglePlayerBattle(const TutorialBattleStart& battle) {
  BattleStartRequests(context_, context_.GetLobbyScreens())
      .StartSinglePlayerBattle(battle.mapLevelTemplateId, battle.worldMapNodeId,
                               battle.participants);
}

void LoginUi::LinkWithGooglePlay() {
  UserProfile* player = context_.GetLocalPlayerOrNull();
  // Both are passed on by reference, so linking does not start without them, and nothing is
  // logged.
  if (player == nullptr || context_.localisationRepository == nullptr) return;
  context_.StartTask(AccountsHelper::LinkWithGooglePlay(*player, context_, *context_.localisationRepository, "",
                                                        {}, {}));
}
