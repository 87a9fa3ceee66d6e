#pragma once

// The home screen: the hub the player sees after login and after every
// battle. A top bar, the player's profile area, the bottom navigation and
// its pages shown one at a time by fading (the six of the hub, and the
// single-player map and the PvP map that the map screens bring); the navigation row shows only
// while the Main page is selected, every other page shows a back button.
// After it opens it may start a one-time tutorial or offer a bundle; it
// refreshes the navigation badges every two seconds, can refuse page
// changes with a message, and plays the currency animations that follow
// rewards.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/tutorial_stage.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/rect_transform.h"
#include "player/player_services.h"
#include "screens/home/home_pages.h"
#include "ui/animation/expiry_animation.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/panel_button.h"

class GlobalContext;
class RootUI;
class UIHelper;
class TemplatePool;
class Purchaser;
class GachaPurchaser;
class TopBarPanel;
class MenuBarPanel;
class PageScrollHandler;
namespace trelk::gameconfig {
class GameConfigHandler;
}
namespace trelk::game::model {
class BundleInfoTO;
}

// What the home screen asks of the guided tutorial's dialog.
class IPassiveTutorialDialog {
 public:
  virtual ~IPassiveTutorialDialog() = default;
  virtual void PassiveKeysGatchaPurchase() = 0;
  virtual void PassiveAddHeroToDeck() = 0;
  // The guided tutorial from the stage last completed; the login and the
  // battle result start it through the home screen's tutorial dialog.
  virtual void StartUITutorial(trelk::model::tutorial::TutorialStage /*lastCompleted*/) {}
};

// What the home screen asks of the bundle offer's dialog.
class IBundleOfferDialog {
 public:
  virtual ~IBundleOfferDialog() = default;
  virtual void Init(const trelk::game::model::BundleInfoTO& bundle) = 0;
};

class MainDialog final : public AbstractMainDialog, public IHomeScreen, public ICurrencyPiecesTarget {
 public:
  static constexpr const char* kNavigationAreaPath = "UI/Panel/NavigationArea";
  static constexpr const char* kTutorialDialogPath = "UI/Tutorial/UITutorial";
  static constexpr const char* kBundleDialogPath = "UI/Shop/BundlePurchaseDialog";
  static constexpr const char* kShopPanelPath = "UI/Panel/ShopPanel";
  static constexpr const char* kDeckPanelPath = "UI/Panel/BattleDeckPanel";
  static constexpr const char* kMainPanelPath = "UI/Panel/MainPanel";
  static constexpr const char* kFriendsPanelPath = "UI/Panel/FriendsPanel";
  static constexpr const char* kClanPanelPath = "UI/Panel/AlliancePanel";
  static constexpr const char* kModeSelectorPanelPath = "UI/Panel/ModeSelectorPanel";
  // The map pages' templates come with the progress screens.
  static constexpr const char* kPveMapPanelPath = "UI/Panel/PVEMapPanel";
  static constexpr const char* kPvpMapPanelPath = "UI/Panel/PvPMapPanel";
  static constexpr double kBadgeRefreshSeconds = 2.0;
  // How long the lock message shows after a refused switch, and after a
  // click on the locked bars.
  static constexpr double kRefusedSwitchMessageSeconds = 2.0;
  static constexpr double kLockedClickMessageSeconds = 1.0;

  MainDialog();
  ~MainDialog() override;

  void InitDependencies(GlobalContext& globalContext) override;

  // After opening: true when the tutorial is unfinished, or a passive
  // tutorial or an offer was shown.
  void CheckTutorialAndBundle() override { CheckTutorialAndBundleShown(); }
  bool CheckTutorialAndBundleShown();
  bool CheckForPassiveTutorial();
  bool ShowBundleOfferIfThereIsAny();

  // Switches when page changes are allowed, else shows the lock message.
  // A type the home screen holds no page for changes nothing.
  void ToPanel(PanelType panel) override;
  // Passed to the Main page.
  void ShowLeagueChange(const std::string& newLeagueId) override;
  UIDialogCanvasPanel* GetPanel(PanelType type) const;
  PanelType GetCurrentlySelectedPanel() const override { return selectedPanel; }
  void DisableChangingPanel(std::string message);
  void EnableChangingPanel();
  bool CanChangePanel() const { return canChangePanel; }

  void OnBattleSelected(const std::string& battleSlotId) override;
  // After a battle: the top bar counts the changes, the Main page plays its
  // rewards (switched to even while locked). The map level id is not used.
  void ShowCurrencyBattleReward(std::vector<CurrencyChange> changes, const std::string& mapLevelId,
                                int32_t previousTrophies, int32_t newTrophies);
  // One change flying from `source`; `onComplete` runs at the end in every
  // case.
  void AnimateCurrencyPieces(platform::ui::RectTransform* source, CurrencyChange change,
                             std::function<void()> onComplete);
  // Where a map page's collected reward flies to.
  void AnimateCurrencyPieces(platform::ui::RectTransform& source, const CurrencyChange& change,
                             std::function<void()> done) override {
    AnimateCurrencyPieces(&source, change, std::move(done));
  }
  platform::engine::Task<> ShowCurrencyChangeAndWait(std::vector<CurrencyChange> changes);
  void ClickSettingsButton(std::function<void()> onClose);

  // One pass of the badge task: each page's news on its button, the deck's
  // on the squad button.
  void RefreshBadges();

  // Null without a navigation area or a button of that type.
  platform::engine::GameObject* GetMenuBarButton(PanelType type) const;
  platform::engine::GameObject* GetSquadButton() const;
  ProfileAreaPanel* GetHeadersBar() const { return playerProfileArea.Get(); }
  TopBarPanel* GetTopBar() const { return topBar.Get(); }
  NavigationArea* GetNavigationArea() const { return navArea.Get(); }
  // The Main page, when it is one.
  IMainPage* GetMainPage() const;
  const std::string& ScrollingDisabledMessage() const { return scrollingDisabledMessage; }

  // The run's, from the global context; null before the start-up made the
  // flows.
  Purchaser* purchaser();
  // Made on first use; null before the start-up made the flows.
  GachaPurchaser* gachaPurchaser() override;

  // Set on the template.
  platform::engine::WeakRef<TopBarPanel> topBar;
  platform::engine::WeakRef<platform::ui::RectTransform> panelParent;
  platform::engine::WeakRef<ProfileAreaPanel> playerProfileArea;
  platform::engine::WeakRef<platform::ui::RectTransform> navAreaParent;
  // The row of pages the player swipes through, when the template has one:
  // the pages go into it in the order they are added.
  platform::engine::WeakRef<PageScrollHandler> pageScroll;
  // The music's clip name.
  std::string audioClip;

 protected:
  void Start() override;
  // Sends a bundle draw that waited for the last reveal to close.
  void Update() override;

 private:
  void Init();
  void AddPanel(PanelType type, const std::string& path);
  void ChangeToPanel(PanelType type);
  // A swipe that ends on the page at that place in the row.
  void OnPageSwiped(int32_t index);
  platform::engine::Task<> SnapBackToSelectedPage();
  int32_t RowIndexOf(PanelType type) const;
  void OnPageChangeAttempted();
  void ShowLockMessage(double seconds);
  platform::engine::Task<> DisplayNotifications();
  platform::engine::Task<> AnimateCurrencyPieces_Routine(platform::engine::WeakRef<platform::ui::RectTransform> source,
                                                         CurrencyChange change, std::function<void()> onComplete);
  // Opens a dialog through the root when its template exists; logs and
  // gives null otherwise.
  GameUIDialog* OpenOptionalDialog(const std::string& path);
  const trelk::game::model::PlayerSettingsTO* PlayerSettings() const;

  GlobalContext* globalContext = nullptr;
  TemplatePool* templatePool = nullptr;
  RootUI* rootUI = nullptr;
  UIHelper* uiHelper = nullptr;
  UserProfile* localPlayer = nullptr;
  PlayerCoreService* playerBasicService = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  platform::engine::WeakRef<NavigationArea> navArea;
  platform::engine::WeakRef<MenuBarPanel> menuBar;
  std::unique_ptr<GachaPurchaser> m_GachaPurchaser;
  bool canChangePanel = true;
  std::string scrollingDisabledMessage;
  std::map<PanelType, platform::engine::WeakRef<UIDialogCanvasPanel>> panels;
  PanelType selectedPanel = PanelType::None;
  // The pages of the swipe row, by their place in it.
  std::vector<PanelType> pageRow_;
  // A page change that follows a swipe leaves the row where the swipe sends it.
  bool followingSwipe_ = false;
  platform::engine::WeakRef<PanelButton> squadButton;
  bool initialized_ = false;
};
