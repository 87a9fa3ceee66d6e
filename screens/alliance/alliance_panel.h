#pragma once

// The home screen's alliance page: locked until the player has won the
// configured map level; unlocked, the alliance card on top and one content
// screen below it (the feed, the search or the member list), chosen by the
// player's membership and the page's buttons.

#include <optional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"

class AllianceContentPanel;
class AllianceCreator;
class AllianceMemberLister;
class AllianceMessagesUI;
class AllianceService;
class ClientLocalisationRepository;
class FindAllianceContentPanel;
class UIHelper;
class UserProfile;

class AlliancePanel final : public UIDialogCanvasPanel, public IAllianceTab {
 public:
  void InitPanel() override;

  void ChoosePanelMode() override;
  void ShowCreateOrFindAlliance();
  void ShowLocalPlayerAllianceInfo();
  void ShowAllianceSearch();
  void ShowAlliancePropertiesAndMembers(const std::string& allianceId);
  void ShowAllianceProperties(const std::string& allianceId);
  void OnAllianceItemClicked(const std::string& allianceId);
  void ChangePanel(AllianceContentPanel& panel);
  // Called on every member's leave entry: the page changes only when the
  // local player's own membership did (kicked, left elsewhere), so a member
  // list being read or an edit being typed stays.
  void UpdateAllianceTabs() override;

  bool locked() const { return locked_; }
  AllianceContentPanel* activePanel() const { return activePanel_.Get(); }

  // Set in the template.
  platform::engine::WeakRef<platform::engine::GameObject> lockPadPanel;
  platform::engine::WeakRef<platform::ui::CanvasGroup> allContentCanvsGroup;
  platform::engine::WeakRef<platform::ui::Label> unlockNoteText;
  platform::engine::WeakRef<AllianceCreator> allianceCreator;
  platform::engine::WeakRef<AllianceMessagesUI> allianceMessages;
  platform::engine::WeakRef<AllianceMemberLister> allianceMemberLister;
  platform::engine::WeakRef<FindAllianceContentPanel> findAlliancePanel;
  platform::engine::WeakRef<platform::ui::Button> btnSearchForAlliance;
  platform::engine::WeakRef<platform::ui::Button> btnExitSearch;
  platform::engine::WeakRef<platform::ui::Button> backButton;

 private:
  void SetButtons(bool exitSearch, bool search, bool back);
  bool PlayerInAlliance() const;
  // Whether the page last chose the member's view or create-or-find.
  std::optional<bool> shownAsMember_;

  const ClientLocalisationRepository* localisation = nullptr;
  UserProfile* localPlayer = nullptr;
  AllianceService* allianceService = nullptr;
  UIHelper* uiHelper = nullptr;
  platform::engine::WeakRef<AllianceContentPanel> activePanel_;
  bool locked_ = true;
  bool ready_ = false;
};
