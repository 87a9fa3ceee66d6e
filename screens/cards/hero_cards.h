#pragma once

// A hero card (icon, name, rarity row) that opens the hero's profile when
// tapped, and the card of a hero the player owns or may own, which adds the
// skin icon, level, pieces towards the next level and an upgrade marker.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "player/records/player_records.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class GlobalContext;
class ClientLocalisationRepository;
class UIHelper;
class UpgradeBar;
class UIPopup;
class UserProfile;
class PlayerCoreService;
namespace trelk::gameconfig {
class GameConfig;
class HeroTemplate;
}  // namespace trelk::gameconfig
namespace trelk::model {
class BattlePlayerInitHeroTO;
}

// What a hero card asks of the hero profile popup it opens: the profile is
// built elsewhere and implements this beside its UIPopup base.
class IHeroProfilePopup {
 public:
  using HeroCallback = std::function<void(const std::string& heroTemplateId)>;
  virtual ~IHeroProfilePopup() = default;
  virtual void Init(const trelk::game::model::PlayerHeroTO& hero, HeroCallback used, HeroCallback modified) = 0;
};

// A row of rarity indicators: indicator i stands for rarity i (Common 0 to
// Legendary 3).
class RarityDisplay : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  void ShowStars(int32_t rarity);
  void ShowStars() { ShowStars(currentLevel); }
  void ClearStars();
  // The last active indicator, searching from the end; null when none is.
  platform::ui::RectTransform* GetLastActiveRarityIndicator() const;

  std::vector<platform::engine::GameObject*> rarityIndicators;
  std::vector<platform::ui::Graphic*> levelColoredElements;
  std::vector<platform::ui::Label*> levelColoredText;
  std::vector<platform::ui::Label*> levelDisplayText;
  bool changeColorsAutomatically = false;
  int32_t currentLevel = 0;
  const ClientLocalisationRepository* localisationRepository = nullptr;

 protected:
  void OnEnable() override;

 private:
  bool shownOnce_ = false;
};

class HeroDisplay : public platform::engine::Component {
 public:
  using HeroCallback = std::function<void(const std::string& heroTemplateId)>;
  // Called with the opened profile popup.
  using PopupCallback = std::function<void(UIPopup& popup)>;

  virtual void InitDependencies(GlobalContext& globalContext);
  virtual void ShowHero(const std::string& heroTemplateId, bool asHexagon);
  virtual void ShowEmpty();
  virtual void ShowHeroProfile(PopupCallback callback);
  void SetOnClickCallback(HeroCallback callback) { onClickCallback = std::move(callback); }

  // The shown template's id, "" when empty.
  std::string heroTemplateId() const;
  bool isEmpty() const { return ShownTemplate() == nullptr; }
  // The shown hero's template, looked up at each use: a new configuration
  // replaces the old one whole. Null when empty or unknown.
  const trelk::gameconfig::HeroTemplate* ShownTemplate() const;

  platform::ui::Button* profileButton = nullptr;
  platform::ui::Image* heroIcon = nullptr;
  std::vector<platform::ui::Image*> additionalHeroIcons;
  platform::ui::Label* heroNameText = nullptr;
  RarityDisplay* rarityDisplay = nullptr;
  HeroCallback onClickCallback;

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  const UIHelper* uiHelper = nullptr;

  static constexpr const char* kHeroProfilePopupPath = "UI/HeroProfile/HeroProfilePopup";

 protected:
  // Opens the profile for `hero` when its template exists; nothing otherwise.
  void OpenHeroProfile(const trelk::game::model::PlayerHeroTO& hero, HeroCallback used, HeroCallback modified,
                       PopupCallback callback);

 private:
  std::optional<std::string> shownHeroId_;
};

class PlayerHeroDisplay : public HeroDisplay {
 public:
  void InitDependencies(GlobalContext& globalContext) override;
  // A hero the player does not own: no level, an empty bar, no marker.
  void ShowHero(const std::string& heroTemplateId, bool asHexagon) override;
  void ShowEmpty() override;
  void ShowHeroProfile(PopupCallback callback) override;
  void ShowPlayerHero(const trelk::game::model::PlayerHeroTO& hero, HeroCallback used, HeroCallback modified);
  void ShowPlayerHero(const trelk::game::model::PlayerHeroTO& hero, bool smallImage, HeroCallback used,
                      HeroCallback modified);
  void ShowHero(const trelk::model::BattlePlayerInitHeroTO& hero, bool asHexagon);
  // The full card of a hero at a level in a skin.
  void ShowHero(const std::string& heroTemplateId, int32_t level, const std::string& skinId, bool asHexagon);
  void SetHeroPieces(int32_t pieces);
  void AddHeroPieces(int32_t pieces, bool animate);
  void AnimateHeroXP(int32_t amountAdded);

  platform::ui::Label* heroLevelText = nullptr;
  bool useLevelPrefix = true;
  UpgradeBar* levelSlider = nullptr;
  platform::ui::Label* heroNextLevelResources = nullptr;
  platform::engine::GameObject* upgradeIndicator = nullptr;
  // The record shown by ShowPlayerHero; empty otherwise.
  std::optional<trelk::game::model::PlayerHeroTO> playerHero;
  HeroCallback heroUsedCallback;
  HeroCallback heroModifiedCallback;

  PlayerCoreService* playerBasicService = nullptr;
  UserProfile* localPlayer = nullptr;
};
