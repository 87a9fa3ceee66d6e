#pragma once

// The profile popup of any player: the card, league, tower and minion
// levels, XP, alliance with the player's role, results, champion trophies
// and unlocked heroes. The own profile also renames and picks the picture;
// a member of the local player's alliance can be managed (promote, transfer
// the ownership, demote, kick) when the opener switches that on.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/player_parts.h"
#include "proto/login_messages.h"
#include "player/player_state.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/icon_selection_popup.h"
#include "ui/dialogs/popups.h"

class AllianceSearchResultItem;
class ClientLocalisationRepository;
class ExperienceBar;
class GameRpcService;
class PlayerElement;
class PlayerHeroDisplay;
class RootUI;
class UIHelper;
class UserProfile;
namespace trelk::gameconfig {
class RootConfig;
}

// One champion trophy of the profile and how often the player won it.
struct LeaderbordChampionTotalDisplay {
  trelk::game::model::LeaderboardChampion iconType = trelk::game::model::LeaderboardChampion::None;
  platform::ui::Label* numberText = nullptr;
};

class PlayerProfilePopup : public UIPopup {
 public:
  static constexpr const char* kPopupId = "PlayerProfilePopup";
  static constexpr const char* kTemplatePath = "UI/PlayerProfile/PlayerProfilePopup";
  static constexpr const char* kImagePopupPath = "UI/PlayerProfile/PlayerProfileImagePopup";

  void InitDependencies(GlobalContext& globalContext) override;
  // Another player: fetched, then shown; nothing changes without details.
  void Init(const std::string& playerId);
  // Shows a copy of the record; the local player's own record is read live.
  void Init(const trelk::game::model::PlayerTO& player);
  std::string GetPopupID() const override { return kPopupId; }

  bool allianceControlsActive() const { return allianceControlsActive_; }
  void setAllianceControlsActive(bool value);
  void UpdateAllianceControls();
  void UpdatePlayerInformation();
  void Refresh();
  // Only the card, from the shown record: after a rename or a new picture.
  void ReloadProfile();
  void DisableAllButtons();
  void EnableAllButtons();

  void OnPromoteClicked();
  void OnDemoteClicked();
  void OnRemoveMemberClicked();
  void OnChangePlayerNameClicked();
  void OnProfileImageSelectionClicked();

  // The shown player; null before one is shown.
  const trelk::game::model::PlayerTO* player() const;
  bool isLocalPlayer() const;
  // The text of the last management reply.
  const std::string& lastResultText() const { return lastResultText_; }

  // Set in the template.
  platform::ui::Label* titleLabel = nullptr;
  platform::ui::Label* unlockedHeroesLabel = nullptr;
  platform::ui::RectTransform* loadingIconParent = nullptr;
  platform::ui::Button* changePlayerNameButton = nullptr;
  PlayerElement* playerDisplay = nullptr;
  platform::ui::Label* clanRoleText = nullptr;
  ExperienceBar* experienceBar = nullptr;
  platform::ui::Button* btnProfileImageSelection = nullptr;
  platform::ui::Image* leagueIconImage = nullptr;
  AllianceSearchResultItem* allianceDisplay = nullptr;
  // Builds one unlocked hero's card under the parent.
  std::function<PlayerHeroDisplay&(platform::engine::GameObject& parent)> unlockedHeroTemplate;
  platform::ui::RectTransform* unlockedHeroParent = nullptr;
  platform::ui::Label* minionLevelText = nullptr;
  platform::ui::Label* towerLevelText = nullptr;
  // Captions beside the two levels and over the XP bar.
  platform::ui::Label* minionLevelLabel = nullptr;
  platform::ui::Label* towerLevelLabel = nullptr;
  platform::ui::Label* experienceLabel = nullptr;
  platform::ui::Label* trophiesHeading = nullptr;
  platform::ui::Label* currentLeagueHeading = nullptr;
  platform::ui::Label* resultsHeading = nullptr;
  platform::ui::Label* numWinsLabel = nullptr;
  platform::ui::Label* numWinsText = nullptr;
  platform::ui::Label* numDrawsLabel = nullptr;
  platform::ui::Label* numDrawsText = nullptr;
  platform::ui::Label* numLossesLabel = nullptr;
  platform::ui::Label* numLossesText = nullptr;
  platform::ui::Label* numWinMVPsText = nullptr;
  platform::ui::Label* numLossMVPsText = nullptr;
  std::vector<platform::engine::GameObject*> noAllianceObjects;
  platform::engine::GameObject* allianceButtonRoot = nullptr;
  platform::ui::Button* btnPromoteInAlliance = nullptr;
  platform::ui::Button* btnDemoteInAlliance = nullptr;
  platform::ui::Button* btnKickFromAlliance = nullptr;
  std::vector<LeaderbordChampionTotalDisplay> leaderboardIconArray;

 private:
  enum class Management { Promote, Transfer, Demote, Kick };
  trelk::game::model::PlayerTO* Shown();
  trelk::game::model::PlayerCoreTO* LocalCore() const;
  std::string ShownId() const;
  void SetButtonsInteractable(bool value);
  void OnManagementReplied(Management kind, bool ok);
  void ShowResult(const std::string& text);
  void SetLoading(bool on);
  std::string T(const char* key) const;

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisation = nullptr;
  const UIHelper* uiHelper = nullptr;
  RootUI* rootUI = nullptr;
  GameRpcService* gameRpcService = nullptr;
  UserProfile* localPlayer = nullptr;

  // Another player's record is the popup's own copy; the local player's is
  // the client's.
  std::optional<trelk::game::model::PlayerTO> shownCopy_;
  bool showsLocal_ = false;
  bool allianceControlsActive_ = false;
  std::map<trelk::game::model::LeaderboardChampion, LeaderbordChampionTotalDisplay> specialIconTotals;
  platform::engine::WeakRef<platform::engine::GameObject> loadingIcon_;
  std::string lastResultText_;
};

class ChangePlayerNamePopup : public UIPopup {
 public:
  static constexpr const char* kPopupId = "ChangePlayerNamePopup";

  void InitDependencies(GlobalContext& globalContext) override;
  void Init();
  void AutoFillValues();
  void OnOKPressed();
  // Null when no reply object came.
  void OnChangePlayerNameResponded(const trelk::game::proto::RespChangePlayerName* reply);
  std::string GetPopupID() const override { return kPopupId; }

  // Set in the template.
  platform::ui::Label* titleText = nullptr;
  platform::ui::InputField* playerNameInput = nullptr;
  platform::ui::Button* okButton = nullptr;

 private:
  std::string CurrentName() const;
  void ShowMessage(const char* title, const char* message);

  GlobalContext* globalContext = nullptr;
  RootUI* rootUI = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  const UIHelper* uiHelper = nullptr;
  UserProfile* localPlayer = nullptr;
  GameRpcService* gameRpcService = nullptr;
  // What was sent: the name the player keeps when the backend accepts it,
  // whatever the field holds by then.
  std::string sentName_;
  int okListener_ = 0;
};

class ProfileImageSelectionPopup : public IconSelectionPopup {
 public:
  void ShowIcons(OnSelected onSelectedIcon);
  std::string defaultIconId() const override;
  bool ChangeIcon() override;
  bool IsIconUnlocked(const std::string& id) const override;
  bool CanUseSelectedIcon() const override;

  // Set in the template: shown while some picture is locked, on how such
  // pictures are had.
  platform::engine::WeakRef<platform::ui::Label> lockedHintText;
  static constexpr const char* kLockedHintKey = "LockedPictures_ProfileImageSelectionPopup";

 private:
  // Looked up at each use: a reply may replace the profile part while the
  // choice is open.
  trelk::game::model::PlayerProfileTO* Profile() const;
};
