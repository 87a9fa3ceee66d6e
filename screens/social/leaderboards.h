#pragma once

// The leaderboard popup: the league board with its season rewards, the top
// players, the top alliances and the hall of fame, each a tab that asks the
// backend once per popup, the first time it is shown. Ranks, own rows and
// reset times come from LeaderboardTabs; the tabs show them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "net/social/social_screens.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "ui/dialogs/dialog_panels.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"

class AllianceSearchResultItem;
class GlobalContext;
class LeaderBoardPopup;
class PlayerElement;
class ToggleButton;

// Which row of a league board gets which reward gacha: each tier covers
// the rows up to its `minPosition` (row numbers from the top, ties apart)
// after the tiers before it; "" for a row without a reward.
std::vector<std::string> LeagueRewardRows(const trelk::gameconfig::LeagueTemplate& league, size_t rows);

// A player's row: the card, the rank (a medal on 1 to 3), the league
// ribbon and the season reward.
class LeaderBoardElement : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Leaderboard/LeaderboardScrollItem";

  void InitDependencies(GlobalContext& globalContext);
  // `local` picks the medals of a running board; the hall of fame's are
  // trophies.
  void Init(const trelk::game::model::PlayerInfoTO& info, int32_t position, bool local,
            const std::string& parentPopupId);
  void ShowReward(const std::string& gachaId);
  void HideReward();
  void OnClicked();
  // "" where no medal goes.
  static std::string GetMedalTemplateName(int32_t position, bool local);
  std::string playerId() const;
  bool RewardShown() const { return rewardObject != nullptr && rewardObject->ActiveSelf(); }

  // Set in the template.
  platform::ui::Button* button = nullptr;
  PlayerElement* playerDisplay = nullptr;
  platform::ui::Image* background = nullptr;
  platform::ui::Image* positionBackgroundImage = nullptr;
  platform::engine::GameObject* medalParent = nullptr;
  platform::ui::Label* positionText = nullptr;
  platform::ui::Image* rewardImage = nullptr;
  platform::ui::Image* ribbonImage = nullptr;
  platform::engine::GameObject* rewardObject = nullptr;
  std::string parentPopupID;

 private:
  void ShowMedal(const std::string& path);

  GlobalContext* globalContext = nullptr;
};

// An alliance's row: the alliance in its search-result look, with a trophy
// on 1 to 3.
class LeaderboardAllianceElement : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Leaderboard/AllianceLeaderboardScrollItem";

  void Init(GlobalContext& globalContext, const trelk::game::model::AllianceSearchInfo& info, int32_t position,
            const std::string& parentPopupId);
  static std::string GetMedalTemplateName(int32_t position);

  // Set in the template.
  AllianceSearchResultItem* allianceSearchResultItem = nullptr;
  platform::engine::GameObject* positionObject = nullptr;
  platform::ui::Image* positionBackgroundImage = nullptr;
  platform::engine::GameObject* medalParent = nullptr;
};

enum class LeaderboardKind : int32_t { League = 0, GlobalPlayers = 1, Alliances = 2, HallOfFame = 3 };

// One tab of the popup (the name LeaderboardTab is the flows' enumeration
// of the player boards): a tab page, shown while its toggle is on.
class LeaderboardTabView : public UITab {
 public:
  using UITab::InitDependencies;
  void InitDependencies(GlobalContext& globalContext, LeaderBoardPopup& popup);
  // Shows or hides the tab; the first showing asks for the data.
  void UpdateActiveState() override;
  // The toggle is on (a tab without one is always shown).
  bool Selected() const;
  bool DataRequestSent() const { return dataRequestSent_; }
  // Ends the list's viewport under its last whole row: a row cut in half
  // above the own row reads as part of it. The room left over goes between
  // the list and the own row.
  void FitListToWholeRows();
  // The scroll thumb's place and length follow the list's; the track
  // shows only while the list is longer than its view.
  void UpdateScrollThumb();

  void ShowPlayers(const PlayerLeaderboardView& view);
  void ShowAlliances(const AllianceLeaderboardView& view);
  void ShowHallOfFame(const std::vector<HallOfFameSeason>& seasons);

  const std::vector<LeaderBoardElement*>& PlayerRows() const { return playerScrollItems_; }
  const std::vector<LeaderboardAllianceElement*>& AllianceRows() const { return listItems_; }
  // The hall of fame's rows, in order.
  std::vector<LeaderBoardElement*> HallOfFameRows() const;

  // Set in the template; the toggle is the tab's `m_openTabButton`.
  LeaderboardKind kind = LeaderboardKind::League;
  platform::engine::GameObject* content = nullptr;
  platform::ui::Label* titleText = nullptr;
  platform::engine::GameObject* endTimeObject = nullptr;
  platform::ui::Label* endTimeText = nullptr;
  platform::ui::Label* noResultsText = nullptr;
  platform::engine::GameObject* loadingIconParent = nullptr;
  platform::ui::CanvasGroup* localPlayerCanvasGroup = nullptr;
  platform::engine::GameObject* elementParent = nullptr;
  platform::engine::GameObject* localPlayerParent = nullptr;
  // Over the own row, saying whose it is.
  platform::ui::Label* ownRowCaption = nullptr;
  // Beside the list; the thumb is the track's child.
  platform::ui::RectTransform* scrollTrack = nullptr;
  platform::ui::RectTransform* scrollThumb = nullptr;
  // League tab.
  platform::engine::GameObject* notEnoughPlayersObject = nullptr;
  platform::ui::Image* leagueIcon = nullptr;
  // Hall of fame: the season header's rich-text template ("{0}": the date).
  std::string headerTextTemplate = "{0}";

  LeaderBoardElement* localPlayerElement = nullptr;
  LeaderboardAllianceElement* localAllianceElement = nullptr;

 private:
  bool HasEndTime() const { return kind != LeaderboardKind::HallOfFame; }
  void ShowLoading();
  void ShowResponse(int64_t nextResetTime);
  void ShowRewards(size_t players);
  platform::engine::Task<> ShowTimeUntilReset(int64_t nextResetTime);
  std::string T(const std::string& key) const;
  platform::engine::GameObject* NewRow(const char* path, platform::engine::GameObject& parent) const;

  GlobalContext* globalContext = nullptr;
  LeaderBoardPopup* popup = nullptr;
  bool dataRequestSent_ = false;
  // A reply's reset time that came while the tab was hidden: its countdown
  // starts when the tab shows.
  std::optional<int64_t> pendingReset_;
  // A reply that names no reset time has no season end to count down to.
  bool resetUnknown_ = false;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override {
    FitListToWholeRows();
    UpdateScrollThumb();
  }

  platform::engine::TaskHandle resetTimerRoutine;
  platform::engine::WeakRef<platform::engine::GameObject> loadingIcon_;
  // The viewport's bottom edge from the template, before any fitting.
  std::optional<float> listBottom_;
  std::vector<LeaderBoardElement*> playerScrollItems_;
  std::vector<LeaderboardAllianceElement*> listItems_;
};

class LeaderBoardPopup : public ColorChangingUIPopup {
 public:
  static constexpr const char* kPopupId = "LeaderboardPopup";
  static constexpr const char* kTemplatePath = "UI/Leaderboard/LeaderboardPopup";

  void InitDependencies(GlobalContext& globalContext) override;
  std::string GetPopupID() const override { return kPopupId; }
  void OnHallOfFameToggled(bool hallOfFameSelected);
  // Replies after this change nothing.
  void Close() override;
  // Sends the tab's request (once per popup).
  void RequestData(LeaderboardKind kind);
  LeaderboardTabView* Tab(LeaderboardKind kind) const;

  // Set in the template.
  std::vector<LeaderboardTabView*> subLeaderboards;
  ToggleButton* globalToggleButton = nullptr;
  ToggleButton* hallOfFameToggleButton = nullptr;
  ObjectColorChanger* colorChanger = nullptr;

 protected:
  void OnDestroy() override;

 private:
  class Screen;
  std::shared_ptr<Screen> screen_;
  std::shared_ptr<LeaderboardTabs> tabs_;
};

// The leaderboard button of the home screen.
class LeaderboardDialogOpener final : public DialogOpener {
 protected:
  void InitDialogOpener() override;
};
