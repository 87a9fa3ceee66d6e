/*
 * Carries out the lobby and room flows' screen requests on the client's RootUI, which is asked for
 * again on each call because it may not exist yet. Without one, lookups return null, page switches
 * return false and closing does nothing. The two Open methods return references, so they throw
 * instead. Dialogs are handed back as the interface the flows use, not as dialog classes.
 */
#include "screens/lobby/root_lobby_screens.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "gameconfig/game_config.h"
#include "screens/home/main_dialog.h"
#include "screens/home/map_panel.h"
#include "screens/lobby/waiting_for_players_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"

using rooms::MainDialogPage;

RootUI* RootLobbyScreens::Root() const { return context_->GetRootUI(); }

void RootLobbyScreens::ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) {
  RootUI* root = Root();
  ConfirmationPopup* popup = root != nullptr ? root->ShowConfirmationPopup() : nullptr;
  if (popup == nullptr) {
    // Nothing to press: the flow still has to go on.
    if (onClose) onClose();
    return;
  }
  // The callback is moved only on this path; the early return above has already run it, so it is
  // never both run there and given to the popup.
  popup->InitOKMessage(title, message, std::move(onClose));
}

bool RootLobbyScreens::SwitchMainDialog(MainDialogPage page) {
  RootUI* root = Root();
  AbstractMainDialog* main = root != nullptr ? root->GetMainDialog() : nullptr;
  // False tells the caller that no home screen is open; the page is not remembered for later.
  if (main == nullptr) return false;
  switch (page) {
    case MainDialogPage::Main: main->ToPanel(PanelType::Main); break;
    case MainDialogPage::Deck: main->ToPanel(PanelType::Deck); break;
    case MainDialogPage::Map: main->ToPanel(PanelType::Map); break;
  }
  return true;
}

rooms::IWaitingForPlayersDialog* RootLobbyScreens::GetWaitingDialog() {
  RootUI* root = Root();
  auto* dialog = root != nullptr ? dynamic_cast<WaitingForPlayersDialog*>(root->FindDialog(rooms::kWaitingDialogId))
                                 : nullptr;
  // The flow is what callers talk to, so the dialog's own pointer is not returned.
  return dialog != nullptr ? dialog->Flow() : nullptr;
}

namespace {
// The room interface may sit on any component of the dialog's object, not just on the dialog
// class, so all of them are searched.
rooms::IMatchmakingRoomDialog* RoomOf(UIDialog* dialog) {
  if (dialog == nullptr) return nullptr;
  rooms::IMatchmakingRoomDialog* found = nullptr;
  dialog->Object().ForEachComponent<rooms::IMatchmakingRoomDialog>([&found](rooms::IMatchmakingRoomDialog* c) {
    // The walk goes on after a match, so this test keeps the first one found.
    if (found == nullptr) found = c;
  });
  return found;
}
}  // namespace

rooms::IMatchmakingRoomDialog* RootLobbyScreens::GetRoomDialog() {
  RootUI* root = Root();
  return root != nullptr ? RoomOf(root->FindDialog(rooms::kRoomDialogId)) : nullptr;
}

rooms::IWaitingForPlayersDialog& RootLobbyScreens::OpenWaitingDialog() {
  RootUI* root = Root();
  if (root == nullptr) throw std::runtime_error("the lobby dialog needs a root UI");
  auto* dialog = root->ShowDialogByDefault<WaitingForPlayersDialog>(rooms::kWaitingDialogResource);
  rooms::LobbyFlow* flow = dialog != nullptr ? dialog->Flow() : nullptr;
  if (flow == nullptr) throw std::runtime_error("no lobby dialog in " + std::string(rooms::kWaitingDialogResource));
  return *flow;
}

rooms::IMatchmakingRoomDialog& RootLobbyScreens::OpenRoomDialog() {
  RootUI* root = Root();
  if (root == nullptr) throw std::runtime_error("the room dialog needs a root UI");
  rooms::IMatchmakingRoomDialog* room =
      RoomOf(root->ShowDialogByDefault<GameUIDialog>(rooms::kRoomDialogResource));
  if (room == nullptr) throw std::runtime_error("no room dialog in " + std::string(rooms::kRoomDialogResource));
  return *room;
}

void RootLobbyScreens::CloseDialog(const std::string& dialogId) {
  if (RootUI* root = Root()) root->CloseDialog(dialogId);
}

void RootLobbyScreens::CloseAllDialogs() {
  if (RootUI* root = Root()) root->CloseAll();
}

bool RootLobbyScreens::AllianceTutorialWillTrigger() const {
  UserProfile* profile = context_->GetLocalPlayerOrNull();
  const trelk::gameconfig::GameConfig* config = context_->GetGameConfig();
  // Each optional is tested before the next is read through it; missing profile or config data
  // counts as no tutorial pending.
  if (profile == nullptr || !profile->player || !profile->player->profile || config == nullptr || !config->root ||
      !config->root->tutorialConfig || !config->root->tutorialConfig->unlockAllianceByMapLevel) {
    return false;
  }
  const auto& tokens = profile->player->profile->mapTokens;
  const std::string& level = *config->root->tutorialConfig->unlockAllianceByMapLevel;
  // If the unlocking level is "a-3", tokens "a-1" and "a-3" give true until the ShowAlliance stage
  // is finished; "a-1" alone gives false.
  return std::ranges::find(tokens, level) != tokens.end() &&
         !profile->HasFinnishedPassiveTutorial(trelk::game::model::PassiveTutorialStage::ShowAlliance);
}

void RootLobbyScreens::ShowHome(const rooms::OptText& mapLevelId, bool pveMap) {
  RootUI* root = Root();
  AbstractMainDialog* main = root != nullptr ? root->ShowMainDialog(true) : nullptr;
  if (main == nullptr) return;
  // A PvP return goes to the Main page, and `mapLevelId` plays no part in it.
  if (!pveMap) {
    main->ToPanel(PanelType::Main);
    return;
  }
  // Switched before the checks below, since the level menu opens only on a map panel that is
  // active in the hierarchy.
  main->ToPanel(PanelType::Map);
  auto* home = dynamic_cast<MainDialog*>(main);
  auto* panel = home != nullptr ? dynamic_cast<MapPanel*>(home->GetPanel(PanelType::Map)) : nullptr;
  UserProfile* profile = context_->GetLocalPlayerOrNull();
  // When a condition fails the player simply stays on the Map page. The alliance check keeps the
  // level menu from opening over that tutorial.
  if (panel == nullptr || !panel->Object().ActiveInHierarchy() || !mapLevelId || profile == nullptr ||
      !profile->HasFinishedTutorial() || AllianceTutorialWillTrigger()) {
    return;
  }
  panel->OpenMenuForMapLevel(*mapLevelId);
}

void RootLobbyScreens::SetPageChangesAllowed(bool allowed) {
  RootUI* root = Root();
  // Only a MainDialog can be locked; for any other home screen class the call has no effect.
  auto* home = root != nullptr ? dynamic_cast<MainDialog*>(root->GetMainDialog()) : nullptr;
  if (home == nullptr) return;
  if (allowed) {
    home->EnableChangingPanel();
  } else {
    // Without translations the raw key serves as the message.
    home->DisableChangingPanel(context_->localisationRepository
                                   ? context_->localisationRepository->GetTranslation(kCannotChangePageKey)
                                   : std::string(kCannotChangePageKey));
  }
}
