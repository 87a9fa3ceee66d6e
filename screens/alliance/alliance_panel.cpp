/*
 * Switches the alliance page between views, each made of the card in some mode, one content panel
 * and a set of buttons. InitPanel wires the buttons, decides the lock and, only when unlocked,
 * prepares the children and sets ready_. ChoosePanelMode then picks the view by membership, and
 * also serves the card and the search as their callback. The Show methods set the card and the
 * buttons, and all but ShowAllianceProperties swap the content through ChangePanel. shownAsMember_
 * keeps the last choice, so that UpdateAllianceTabs can tell a real change of membership.
 */
#include "screens/alliance/alliance_panel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/social/alliance_service.h"
#include "screens/alliance/alliance_creator.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/alliance_search.h"
#include "screens/social/alliance_messages_ui.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/ui_helper.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

namespace {

void Show(const engine::WeakRef<ui::Button>& button, bool on) {
  if (ui::Button* b = button.Get()) b->Object().SetActive(on);
}

// Works byte by byte. The unsigned char parameter matters, because std::toupper is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void AlliancePanel::InitPanel() {
  if (globalContext == nullptr) return;
  GlobalContext& context = *globalContext;
  uiHelper = context.uiHelper.get();
  allianceService = context.allianceService.get();
  localPlayer = context.GetLocalPlayerOrNull();
  localisation = context.localisationRepository.get();

  engine::WeakRef<AlliancePanel> self(this);
  // Makes a callback from a member function. It holds the panel weakly, so a click or reply that
  // comes after the panel is gone does nothing.
  auto on = [self](void (AlliancePanel::*f)()) {
    return [self, f] {
      if (AlliancePanel* p = self.Get()) (p->*f)();
    };
  };
  const std::pair<ui::Button*, const char*> buttons[] = {
      {btnSearchForAlliance.Get(), "SearchButton_AllianceSearch"},
      {backButton.Get(), "Confirmation_Cancel"},
      {btnExitSearch.Get(), "CloseSearch_AllianceSearch"}};
  // Paired with the buttons above by index: the second entry, backButton, runs ChoosePanelMode. A
  // new button needs an entry in both arrays and a higher loop bound.
  void (AlliancePanel::*const actions[])() = {&AlliancePanel::ShowAllianceSearch, &AlliancePanel::ChoosePanelMode,
                                              &AlliancePanel::ShowLocalPlayerAllianceInfo};
  for (size_t i = 0; i < 3; ++i) {
    ui::Button* b = buttons[i].first;
    if (b == nullptr) continue;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(on(actions[i]));
    if (localisation != nullptr) UIHelper::SetControlLabel(&b->Object(), buttons[i].second, *localisation);
  }
  Show(btnExitSearch, false);
  Show(btnSearchForAlliance, true);

  const auto* config = context.GetGameConfig();
  const auto* tutorial = config != nullptr && config->root && config->root->tutorialConfig
                             ? &*config->root->tutorialConfig
                             : nullptr;
  const std::string token = tutorial != nullptr ? tutorial->unlockAllianceByMapLevel.value_or("") : "";
  const auto* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  const auto* profile = player != nullptr ? player->profile.get() : nullptr;
  // No configured token, or no tutorial config at all, means no lock. With a token set, a missing
  // profile counts as locked. For a token "m5", map tokens {"m1", "m5"} unlock the page and {"m1"}
  // leaves it locked.
  locked_ = !token.empty() &&
            (profile == nullptr || std::find(profile->mapTokens.begin(), profile->mapTokens.end(), token) ==
                                       profile->mapTokens.end());
  if (ui::CanvasGroup* group = allContentCanvsGroup.Get()) {
    group->SetAlpha(locked_ ? 0.0f : 1.0f);
    // The lock lies over content that must not take taps.
    group->SetInteractable(!locked_);
    group->SetBlocksRaycasts(!locked_);
  }
  if (engine::GameObject* lock = lockPadPanel.Get()) lock->SetActive(locked_);
  // A locked page stops here: the children get no dependencies and ready_ is not set, so
  // ChoosePanelMode and UpdateAllianceTabs return at once.
  if (locked_) {
    if (ui::Label* note = unlockNoteText.Get(); note != nullptr && localisation != nullptr) {
      note->SetText(FormatIndexed(localisation->GetTranslation("Alliance_PVP_Unlock_Note"),
                                  {localisation->GetMapLevelName(token),
                                   Upper(localisation->GetTranslation("Difficulty0"))}));
    }
    return;
  }

  AllianceCreator* card = allianceCreator.Get();
  AllianceMessagesUI* feed = allianceMessages.Get();
  FindAllianceContentPanel* search = findAlliancePanel.Get();
  AllianceMemberLister* members = allianceMemberLister.Get();
  // All children get their dependencies before any Init runs. The search needs this, as its Init
  // sends a query at once through the context stored here.
  if (card != nullptr) card->InitDependencies(context);
  if (feed != nullptr) feed->InitDependencies(context);
  if (search != nullptr) search->InitDependencies(context);
  if (members != nullptr) members->InitDependencies(context);
  if (card != nullptr) {
    card->Init(on(&AlliancePanel::ChoosePanelMode), [self](const std::string& id) {
      if (AlliancePanel* p = self.Get()) p->ShowAlliancePropertiesAndMembers(id);
    });
  }
  if (feed != nullptr) feed->Init();
  if (search != nullptr) {
    search->Init(on(&AlliancePanel::ChoosePanelMode), [self](const std::string& id) {
      if (AlliancePanel* p = self.Get()) p->OnAllianceItemClicked(id);
    });
  }
  // ChangePanel hides only the panel it knows as active, so all three must start hidden or two
  // could be visible together.
  if (feed != nullptr) feed->Hide();
  if (members != nullptr) members->Hide();
  if (search != nullptr) search->Hide();
  // Must be set before the call below, which does nothing while ready_ is false.
  ready_ = true;
  ChoosePanelMode();
}

// A missing player or service counts as no membership, which leads to the create-or-find view.
bool AlliancePanel::PlayerInAlliance() const {
  const auto* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  return player != nullptr && allianceService != nullptr && allianceService->IsPlayerInAnyAlliance(*player);
}

void AlliancePanel::SetButtons(bool exitSearch, bool search, bool back) {
  Show(btnExitSearch, exitSearch);
  Show(btnSearchForAlliance, search);
  Show(backButton, back);
}

void AlliancePanel::ChoosePanelMode() {
  // A locked page has nothing to choose.
  if (!ready_) return;
  if (PlayerInAlliance()) {
    ShowLocalPlayerAllianceInfo();
  } else {
    ShowCreateOrFindAlliance();
  }
}

// With the member's view chosen last, being kicked makes the two sides true and false and the page
// changes; when someone else leaves, both stay true and nothing moves.
void AlliancePanel::UpdateAllianceTabs() {
  if (!ready_ || shownAsMember_ == PlayerInAlliance()) return;
  ChoosePanelMode();
}

void AlliancePanel::ShowCreateOrFindAlliance() {
  if (FindAllianceContentPanel* search = findAlliancePanel.Get()) ChangePanel(*search);
  if (AllianceCreator* card = allianceCreator.Get()) card->CreateAllianceMode();
  SetButtons(false, false, false);
  shownAsMember_ = false;
}

void AlliancePanel::ShowLocalPlayerAllianceInfo() {
  if (AllianceMessagesUI* feed = allianceMessages.Get()) ChangePanel(*feed);
  if (AllianceCreator* card = allianceCreator.Get()) card->ShowLocalPlayerAlliance();
  SetButtons(false, true, false);
  shownAsMember_ = true;
}

// Leaves shownAsMember_ alone: the search replaces the member's view only for a while, and a loss
// of membership meanwhile must still be noticed.
void AlliancePanel::ShowAllianceSearch() {
  if (FindAllianceContentPanel* search = findAlliancePanel.Get()) ChangePanel(*search);
  if (AllianceCreator* card = allianceCreator.Get()) card->ShowEmpty();
  SetButtons(true, false, false);
}

// Takes one of two routes. An alliance the local player may edit is shown from the data already
// held in the player, in the edit form; any other is fetched, with the members following in the
// reply.
void AlliancePanel::ShowAlliancePropertiesAndMembers(const std::string& allianceId) {
  AllianceMemberLister* members = allianceMemberLister.Get();
  AllianceCreator* card = allianceCreator.Get();
  if (members != nullptr) ChangePanel(*members);
  if (card != nullptr && localPlayer != nullptr && allianceService != nullptr &&
      allianceService->CanEditAlliance(*localPlayer, allianceId)) {
    card->EditAllianceMode();
    const auto* alliance = localPlayer->player ? localPlayer->player->playerAlliance.get() : nullptr;
    if (members != nullptr) {
      // Without an alliance or member info an empty list is passed on, so that the lister still
      // runs its course and can end its loading look.
      members->GetMissingPlayerInfosAndShowMembers(alliance != nullptr && alliance->membersInfo
                                                       ? alliance->membersInfo->members
                                                       : std::vector<trelk::game::model::AlliancePlayerInfo>{});
    }
  } else if (card != nullptr) {
    // Comes before the fetch, so that the rows of an alliance viewed earlier are not seen under
    // the new one while the reply is pending.
    if (members != nullptr) members->ShowEmpty();
    engine::WeakRef<AlliancePanel> self(this);
    card->GetAndShowAlliance(allianceId, [self](const trelk::game::model::AllianceTO* alliance) {
      AlliancePanel* p = self.Get();
      if (p == nullptr) return;
      // The card's info callback leads to this same view, as wired in InitPanel. Card and lister
      // are looked up again here because either may be gone by the time of the reply.
      if (AllianceCreator* c = p->allianceCreator.Get()) c->HideInfoButton();
      if (AllianceMemberLister* m = p->allianceMemberLister.Get()) {
        m->GetMissingPlayerInfosAndShowMembers(alliance != nullptr && alliance->membersInfo
                                                   ? alliance->membersInfo->members
                                                   : std::vector<trelk::game::model::AlliancePlayerInfo>{});
      }
    });
  }
  SetButtons(false, false, true);
}

// Changes only the card and the buttons; the content panel below stays as it was.
void AlliancePanel::ShowAllianceProperties(const std::string& allianceId) {
  if (AllianceCreator* card = allianceCreator.Get()) card->GetAndShowAlliance(allianceId);
  SetButtons(false, false, true);
}

// A row click counts only while the search is the active panel, so a late one cannot replace the
// card of another view. The list and the buttons stay, and further rows can be tried.
void AlliancePanel::OnAllianceItemClicked(const std::string& allianceId) {
  AllianceContentPanel* search = findAlliancePanel.Get();
  if (search == nullptr || activePanel_.Get() != search) return;
  if (AllianceCreator* card = allianceCreator.Get()) card->GetAndShowAlliance(allianceId);
}

// Hiding comes before showing so that passing the panel that is already active leaves it visible;
// the other way round it would end up hidden.
void AlliancePanel::ChangePanel(AllianceContentPanel& panel) {
  if (AllianceContentPanel* active = activePanel_.Get()) active->Hide();
  panel.Show();
  activePanel_ = &panel;
}
