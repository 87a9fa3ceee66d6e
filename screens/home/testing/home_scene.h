#pragma once

// The home screen ready to open, for tests and benchmarks: a dialog scene
// with the home screen's templates in the built-in art, the toast and the
// currency fly-in beside the dialogs, a click sound on the navigation row,
// and small pages standing in for the Main page, the mode selector, the deck,
// the shop and the alliance page.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/ui/rect_transform.h"
#include "player/player_parts.h"
#include "screens/home/home_pages.h"
#include "screens/home/main_dialog.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/audio_clips.h"

class MessageDisplayer;
class ParticleCurrencyAnimator;
class SoundSource;

namespace home_testing {

// The Main page as the home screen sees it: a squad button with a badge and
// the battle-gacha widget's target, recording what it is asked.
class TestMainPage final : public UIDialogCanvasPanel, public IMainPage {
 public:
  static constexpr const char* kPath = "UI/Panel/MainPanel";

  void InitPanel() override { ++inits; }
  void UpdateNotifications() override { ++notificationUpdates; }
  PanelButton* GetSquadButton() const override { return squad.Get(); }
  void OnBattleModeSelected(const std::string& battleSlotId) override { selectedSlots.push_back(battleSlotId); }
  void ShowLeagueChange(const std::string& newLeagueId) override { leagueChanges.push_back(newLeagueId); }
  platform::engine::Task<> ShowBattleRewardCurrency_Routine(std::vector<CurrencyChange> changes, std::string,
                                                            int32_t previousTrophies, int32_t newTrophies) override;
  trelk::gameconfig::CurrencyType GachaCurrency() const override { return trelk::gameconfig::CurrencyType::Keys; }
  platform::ui::RectTransform* GetGachaCurrencyTarget() const override { return gachaTarget.Get(); }

  platform::engine::WeakRef<PanelButton> squad;
  platform::engine::WeakRef<platform::ui::RectTransform> gachaTarget;
  int inits = 0;
  int notificationUpdates = 0;
  std::vector<std::string> selectedSlots;
  std::vector<std::string> leagueChanges;
  struct Reward {
    size_t changes;
    int32_t previousTrophies;
    int32_t newTrophies;
  };
  std::vector<Reward> rewards;
};

// A page whose badge the test decides.
class TestModeSelector final : public UIDialogCanvasPanel {
 public:
  static constexpr const char* kPath = "UI/Panel/ModeSelectorPanel";

  void InitPanel() override {}
  bool HasNotifications() const override { return notifications; }
  bool notifications = false;
};

// The deck page as the home screen sees it: news while the current deck
// holds fewer heroes than it could.
class TestDeckPage final : public UIDialogCanvasPanel {
 public:
  static constexpr const char* kPath = "UI/Panel/BattleDeckPanel";
  void InitPanel() override {}
  bool HasNotifications() const override;
};

// The shop page as the home screen sees it: built once, counted.
class TestShopPage final : public UIDialogCanvasPanel {
 public:
  static constexpr const char* kPath = "UI/Panel/ShopPanel";
  void InitPanel() override { ++inits; }
  int inits = 0;
};

// The alliance page as the home screen sees it: refreshed when asked.
class TestClanPage final : public UIDialogCanvasPanel, public IAllianceTab {
 public:
  static constexpr const char* kPath = "UI/Panel/AlliancePanel";
  void InitPanel() override {}
  void ChoosePanelMode() override {}
};

// The friends page as the home screen sees it: built once.
class TestFriendsPage final : public UIDialogCanvasPanel {
 public:
  static constexpr const char* kPath = "UI/Panel/FriendsPanel";
  void InitPanel() override {}
};

class TestTutorialDialog final : public GameUIDialog, public IPassiveTutorialDialog {
 public:
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return "UITutorial"; }
  void InitDependencies(GlobalContext&) override {}
  void PassiveKeysGatchaPurchase() override { started.push_back("keys"); }
  void PassiveAddHeroToDeck() override { started.push_back("addHero"); }
  std::vector<std::string> started;
};

class TestBundleDialog final : public GameUIDialog, public IBundleOfferDialog {
 public:
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return "BundlePurchaseDialog"; }
  void InitDependencies(GlobalContext&) override {}
  void Init(const trelk::game::model::BundleInfoTO& bundle) override { offered.push_back(bundle.iapId.value_or("")); }
  std::vector<std::string> offered;
};

struct HomeSceneOptions {
  // The tutorial and bundle dialogs are registered.
  bool tutorialDialogs = true;
  // A stand-in deck page is registered; off for tests that bring the real one.
  bool testDeckPage = true;
  // A stand-in shop page is registered; off for tests that bring the real one.
  bool testShopPage = true;
  // A stand-in alliance page is registered; off for tests that bring the real one.
  bool testClanPage = true;
  // A stand-in friends page is registered; off for tests that bring the real one.
  bool testFriendsPage = true;
  // English texts beside the home screen's own.
  std::map<std::string, std::string> translations = {};
};

// Currencies Coins, Premium, Keys and PlayerXP with their icons; ten Keys
// open the first gacha; a shop of two gachas; player levels up to 3.
trelk::gameconfig::GameConfig HomeConfig();

class HomeScene {
 public:
  explicit HomeScene(HomeSceneOptions options = {}, trelk::gameconfig::GameConfig config = HomeConfig());
  ~HomeScene();

  // Opens the home screen through the root and lets its fades run.
  MainDialog& Open(bool checkTutorialAndBundle = false);
  MainDialog* Home() const;
  TestMainPage* MainPage() const;
  TestModeSelector* ModeSelector() const;
  platform::engine::GameObject& NavButton(PanelType type) const;
  platform::engine::GameObject& BackButton() const;
  // Whether the click sound played since the last look.
  bool Sounded();
  void Step(int frames = 1) { scene.Step(frames); }
  void StepSeconds(double seconds);

  trelk::game::model::PlayerTO& Player() { return *scene.player.player; }
  void FinishTutorial();

  dialogs_testing::DialogScene scene;
  MessageDisplayer* toast = nullptr;
  ParticleCurrencyAnimator* particles = nullptr;

 private:
  struct Sound;
  std::unique_ptr<Sound> sound_;
};

}  // namespace home_testing
