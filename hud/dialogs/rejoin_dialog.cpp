/*
 * Sets up the rejoin cover's texts and background once, and later reveals its lost-connection line
 * on request.
 */
#include "hud/dialogs/rejoin_dialog.h"

#include "shell/global_context.h"
#include "ui/dialogs/ui_helper.h"

void RejoinBattleDialog::InitDependencies(GlobalContext& globalContext) {
  // A repository already taken marks the set-up as done, so a repeated call adds no second
  // background and does not hide a lost-connection text already showing.
  if (localisationRepository != nullptr) return;
  localisationRepository = globalContext.localisationRepository.get();
  uiHelper = globalContext.uiHelper.get();
  if (uiHelper != nullptr) uiHelper->AddHexagonBackground(Object());
  if (waitingText != nullptr && localisationRepository != nullptr) {
    waitingText->SetText(localisationRepository->GetTranslation("WaitingToRejoin_RejoinDialog"));
  }
  if (lostConnectionText != nullptr) lostConnectionText->Object().SetActive(false);
}

void RejoinBattleDialog::ShowLostConnection() {
  if (lostConnectionText == nullptr) return;
  if (localisationRepository != nullptr) {
    // Without a repository the label is still shown, with the text it already has.
    lostConnectionText->SetText(localisationRepository->GetTranslation("LostConnection_RejoinDialog"));
  }
  lostConnectionText->Object().SetActive(true);
}
