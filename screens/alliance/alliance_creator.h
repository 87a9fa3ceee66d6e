#pragma once

// The alliance card at the top of the alliance tab: an empty form to create
// an alliance, the own alliance read-only with its leave button, another
// alliance with its join button, or the edit form of an owner or lord.
// Creating, editing, joining and leaving go through the social rules; what
// they decide, the card shows. Replies after the card is gone change
// nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "net/social/social_logic.h"
#include "player/player_parts.h"
#include "ui/dialogs/icon_selection_popup.h"

class AllianceScreen;
class AllianceService;
class CurrencyDisplay;
class GlobalContext;
class RootUI;
class UIHelper;
class UserProfile;
class ClientLocalisationRepository;

class AllianceCreator : public platform::engine::Component {
 public:
  using OnInfo = std::function<void(const std::string& allianceId)>;
  using OnFetched = std::function<void(const trelk::game::model::AllianceTO* alliance)>;

  AllianceCreator();
  ~AllianceCreator() override;

  void InitDependencies(GlobalContext& globalContext);
  void Init(std::function<void()> onCreatedOrModified, OnInfo onInfo);

  void CreateAllianceMode();
  void EditAllianceMode();
  void ShowLocalPlayerAlliance();
  void ShowAlliance(const trelk::game::model::AllianceTO* alliance, bool canJoin);
  // Counts the fetch; the last reply shows, the loading look stays until all
  // have answered.
  void GetAndShowAlliance(const std::string& allianceId, OnFetched callback = {});
  void ShowEmpty();
  void HideInfoButton();
  void OnGoToShop();

  void OnBrowseBadge();
  void OnSelectedBadge(const std::string& badgeId);
  void ValidateRequiredTrophyTextInput(const std::string& text);
  void OnCreateClicked();
  void OnUpdateClicked();
  void OnJoinAlliance();
  void OnLeaveAlliance();

  bool editMode() const { return editMode_; }
  bool creationInProgress() const { return creationInProgress_; }
  void setCreationInProgress(bool on);
  int32_t numRequiredTrophies() const { return numRequiredTrophies_; }
  const std::string& badgeId() const { return badgeId_; }
  const std::optional<trelk::game::model::AllianceTO>& currentAlliance() const { return currentAlliance_; }
  int waitingForAllianceResponse() const { return waiting_; }

  // Set in the template.
  platform::engine::WeakRef<platform::engine::GameObject> loadingIconParent;
  platform::engine::WeakRef<platform::ui::InputField> nameInputField;
  platform::engine::WeakRef<platform::ui::InputField> descriptionInputField;
  platform::engine::WeakRef<platform::ui::Image> badgeIcon;
  platform::engine::WeakRef<platform::ui::Button> btnBrowseBadge;
  platform::engine::WeakRef<platform::ui::Label> requiredTrophyLabel;
  platform::engine::WeakRef<platform::ui::Label> currentTrophyText;
  platform::engine::WeakRef<platform::ui::InputField> requiredTrophyInput;
  platform::engine::WeakRef<platform::engine::GameObject> currentTrophyObject;
  platform::engine::WeakRef<platform::ui::CanvasGroup> editModeButtonArea;
  platform::engine::WeakRef<platform::ui::Button> btnCreate;
  platform::engine::WeakRef<platform::ui::Label> createBtnLabel;
  platform::engine::WeakRef<CurrencyDisplay> allianceCostCurrencyDisplay;
  platform::engine::WeakRef<platform::ui::CanvasGroup> joinLeaveButtonArea;
  platform::engine::WeakRef<platform::ui::Button> joinButton;
  platform::engine::WeakRef<platform::ui::Button> leaveButton;
  platform::engine::WeakRef<platform::engine::GameObject> createCostObject;
  platform::engine::WeakRef<platform::ui::Button> btnAllianceInfo;
  // Drawn only while the card is a form.
  std::vector<platform::engine::WeakRef<platform::ui::Image>> editModeImages;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  class JoinLeaveUi;

  void SetEditable(bool editable);
  void UpdateButtons();
  void OnCreateAllianceConfirmed();
  void OnCreateAllianceCancelled();
  void OnCreatingResponded(const trelk::game::proto::RespCreateAlliance& reply);
  void OnUpdateAllianceConfirmed();
  void OnUpdatingResponded(const trelk::game::proto::RespUpdateAlliance& reply);
  void OnJoinAllianceResponded(bool joined);
  void OnLeaveAllianceResponded(bool left);
  void OnAllianceFetched(const trelk::game::model::AllianceTO* alliance, const OnFetched& callback);
  void ShowMessage(const std::string& text);
  void ShowNativeError(const std::string& messageKey);
  std::string Translate(const std::string& key) const;
  trelk::game::model::PlayerTO* Player() const;
  std::string TrimmedName() const;
  int32_t CreationCost() const;

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  RootUI* rootUI = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  UIHelper* uiHelper = nullptr;
  AllianceService* allianceService = nullptr;

  std::optional<trelk::game::model::AllianceTO> currentAlliance_;
  bool canJoinAlliance_ = false;
  bool editMode_ = false;
  int waiting_ = 0;
  int32_t numRequiredTrophies_ = 0;
  // What may be typed; a shown alliance keeps its texts whole.
  int32_t nameLimit_ = 0, descriptionLimit_ = 0;
  bool creationInProgress_ = false;
  std::string badgeId_;
  std::function<void()> onCreatedOrModified_;
  OnInfo onInfo_;
  platform::engine::WeakRef<platform::engine::GameObject> loadingIcon_;

  // The join and leave flows and the screen side they report to; the flows
  // go first, so a reply after the card is gone finds nothing.
  std::unique_ptr<JoinLeaveUi> joinUi_, leaveUi_;
  std::shared_ptr<AllianceScreen> joinScreen_, leaveScreen_;
};

// The badge picker of the alliance card.
class AllianceIconSelectionPopup : public IconSelectionPopup {
 public:
  std::string defaultIconId() const override { return {}; }
  // The translation of "Title_AllianceSelectionPopup".
  std::string GetTitle() const override;
};
