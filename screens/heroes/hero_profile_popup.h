#pragma once

// The hero profile: one hero in full, where a hero is unlocked or levelled
// up, its spell upgraded, its skin changed and the hero sent to the deck.
// Every hero card opens it; the league dialog opens it through the opener
// below. Changes go through the client rules only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/stat_widgets.h"
#include "ui/dialogs/popups.h"

class AnimatedImageUI;
class CurrencyAnimator;
class CurrencyDisplay;
class IntSpinner;
class RootUI;
class SoundEffectController;
class SpellStatsPopup;
class UIElementRotator;
class UIHeroController;
class UpgradeBar;
class GameLogicHandler;
namespace trelk::gameconfig {
class GameConfigHandler;
class HeroTemplate;
class RankLevelUpMatrix;
}  // namespace trelk::gameconfig

// The level-up burst: a swirl, then a ball, then shard lights.
class HeroLevelUpAnimationParticles : public platform::engine::Component {
 public:
  static constexpr double kStepSeconds = 0.3;

  // Restarts the sequence from its beginning.
  void Play();
  bool isPlaying() const { return task_.IsRunning(); }

  platform::engine::WeakRef<AnimatedImageUI> swirl;
  platform::engine::WeakRef<AnimatedImageUI> ball;
  platform::engine::WeakRef<AnimatedImageUI> shardLights;

 private:
  platform::engine::Task<> Sequence();
  platform::engine::TaskHandle task_;
};

class HeroProfilePopup : public UIPopup, public IHeroProfilePopup {
 public:
  static constexpr const char* kTemplatePath = "UI/HeroProfile/HeroProfilePopup";
  static constexpr const char* kPopupId = "HeroProfile";
  static constexpr const char* kMainDialogId = "MainDialog";
  static constexpr const char* kLevelUpTrigger = "level-up";
  static constexpr const char* kHeroStatDisplayPath = "UI/HeroProfile/HeroStatDisplay";
  static constexpr const char* kSelectionDotPath = "UI/HeroProfile/SkinSelectionDot";

  void InitDependencies(GlobalContext& globalContext) override;
  void Init(const trelk::game::model::PlayerHeroTO& hero, HeroCallback used, HeroCallback modified) override;
  std::string GetPopupID() const override { return kPopupId; }

  std::vector<HeroStat> GetHeroStatObjects(int32_t level) const;
  std::string GetHeroSpeedLabel(int32_t speed) const;

  void OnIncreaseHeroLevelClicked(HeroCallback upgraded);
  bool OnUpgradeSpellClicked(const std::string& heroTemplateId, const std::string& spellTemplateId);
  void OnUpgradeButtonClicked();

  void PreviewSkin(int32_t skinIndex);
  void ChangeSkinToSelected();
  void InitializeSkins();
  void InitHeroStats();
  void UpgradeHeroStats();
  void RefreshButtons();
  void ShowSpellInfo(const std::string& spellTemplateId);
  void ResetHeadersBar();

  // For the guided tutorial.
  platform::ui::Button* GetAddToTeamButton() const { return useHeroButton; }
  platform::engine::GameObject* GetHeroUpgradeButton() const;
  platform::engine::GameObject* GetFirstHeroSpellUpgradeButton() const;
  platform::engine::GameObject* GetHeroStatDisplayParent() const;

  // The record shown: the player's own once the player owns the hero, else
  // the display record made for the popup.
  const trelk::game::model::PlayerHeroTO& playerHero() const;
  // The shown hero's template, looked up at each use: a new configuration
  // replaces the old one whole.
  const trelk::gameconfig::HeroTemplate* heroTemplate() const;
  bool IsOwned() const;
  // Empty for the default skin.
  std::optional<std::string> currentSkinId() const;
  bool defaultSkinSelected() const { return currentSkinIndex == 0; }
  bool isAnimatingXP() const { return xpTask_.IsRunning(); }

  // Set on the template.
  PlayerHeroDisplay* playerHeroDisplay = nullptr;
  platform::ui::Label* titleText = nullptr;
  platform::ui::Button* useHeroButton = nullptr;
  platform::ui::Button* upgradeHeroButton = nullptr;
  // Says why the upgrade button is off; empty while it is on.
  platform::ui::Label* upgradeHintText = nullptr;
  HeroLevelUpAnimationParticles* upgradeHeroParticles = nullptr;
  HeroLevelUpAnimationParticles* upgradeSpellParticles = nullptr;
  CurrencyAnimator* levelUpAnimation = nullptr;
  SoundEffectController* upgradeSpellSoundController = nullptr;
  SoundEffectController* upgradeHeroSoundController = nullptr;
  trelk::gameconfig::CurrencyType upgradeCurrencyType = trelk::gameconfig::CurrencyType::Coins;
  UIHeroController* uiHeroController = nullptr;
  UIElementRotator* heroRotator = nullptr;
  IntSpinner* skinSelectionSpinner = nullptr;
  platform::engine::GameObject* lockedSkinObject = nullptr;
  UpgradeBar* skinUnlockSlider = nullptr;
  // The template made for each skin.
  std::string skinSelectionDotTemplate = kSelectionDotPath;
  platform::engine::GameObject* skinSelectionDotParent = nullptr;
  SpellStatsPopup* spellStatsDisplay = nullptr;
  platform::ui::Label* spellStatLabel = nullptr;
  // The template made for each stat.
  std::string heroStatDisplayTemplate = kHeroStatDisplayPath;
  platform::engine::GameObject* heroStatDisplayParent = nullptr;
  platform::ui::Label* aimableText = nullptr;
  platform::engine::GameObject* aimableIndicator = nullptr;

  std::vector<SelectionDot*> skinSelectionDots;
  // Entry 0 stands for the default skin.
  std::vector<std::optional<std::string>> skinTemplateIds;
  int32_t currentSkinIndex = 0;
  std::vector<HeroStatDisplay*> heroStatDisplays;
  HeroCallback onUpgraded;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  trelk::game::model::PlayerHeroTO* OwnedRecord() const;
  void ShowCard();
  void ClearDots();
  void MoveHeadersBarBack();
  void ShowFailure(const char* title, const char* message) const;
  // The level-up entry the upgrade button buys: an unlock's for a hero not
  // owned, whatever level the display record shows.
  const trelk::gameconfig::RankLevelUpMatrix* NextLevelEntry() const;
  void ShowUpgradePrice();
  int32_t PlayerXP() const;
  static platform::engine::Task<> AnimateXP(platform::engine::WeakRef<HeroProfilePopup> self, int32_t previousXP,
                                            int32_t currentXP);

  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  UserProfile* localPlayer = nullptr;
  RootUI* rootUI = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;

  trelk::game::model::PlayerHeroTO displayHero_;
  bool initialised_ = false;
  bool buttonsShown_ = false;
  platform::engine::TaskHandle xpTask_;
  // Where the profile area sat before it was lifted above the popup.
  struct LiftedArea {
    platform::engine::WeakRef<platform::engine::GameObject> area;
    platform::engine::WeakRef<platform::engine::GameObject> parent;
    size_t siblingIndex = 0;
    platform::ui::Vector2 anchoredPosition;
  };
  std::optional<LiftedArea> lifted_;
  bool resetRegistered_ = false;
};

// A hero's card whose button opens the hero's profile.
class HeroProfileOpener : public platform::engine::Component {
 public:
  virtual void InitDependencies(GlobalContext& globalContext);
  void Init(const std::string& heroTemplateId, bool alternateImage);
  void ShowHeroProfilePopup();

  const std::string& heroTemplateId() const { return heroTemplateId_; }
  HeroDisplay* heroDisplay() const { return heroDisplay_; }
  // A null display is ignored.
  void setHeroDisplay(HeroDisplay* display) {
    if (display != nullptr) heroDisplay_ = display;
  }

  platform::ui::Button* showProfileButton = nullptr;
  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;

 private:
  HeroDisplay* heroDisplay_ = nullptr;
  std::string heroTemplateId_;
};
