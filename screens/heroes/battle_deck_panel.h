#pragma once

// The home screen's deck page: the deck editor beside a scrolling list of
// the player's other heroes (owned ones first, then those still locked).
// A card's profile puts its hero into the deck; the page refuses to be left
// while the deck is short of heroes and lights its badge when a hero has
// become upgradable.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"
#include "ui/dialogs/dialog_panels.h"

class GlobalContext;
class UserProfile;
class PlayerHeroDisplay;
class PlayerDeckUI;
class LockedGraphicChanger;
class AutoScroller;
class SoundSource;
class TemplatePool;
namespace trelk::gameconfig {
class GameConfigHandler;
}

// One card of the list.
class BattleDeckSelectableHero : public platform::engine::Component {
 public:
  using HeroCallback = std::function<void(const std::string& heroTemplateId)>;

  void InitDependencies(GlobalContext& context);
  virtual void ShowAvailableHero(const trelk::game::model::PlayerHeroTO& hero, HeroCallback upgraded,
                                 HeroCallback used);
  void ShowLockedHero(const std::string& heroTemplateId);
  void SetSelected(bool selected);

  bool isSelected() const { return isSelected_; }
  std::string heroTemplateId() const;
  bool locked() const;

  // Set on the template.
  LockedGraphicChanger* graphicChanger = nullptr;
  platform::engine::GameObject* menuParent = nullptr;
  PlayerHeroDisplay* heroDisplay = nullptr;

 private:
  bool isSelected_ = false;
};

class BattleDeckPanel : public UIDialogCanvasPanel {
 public:
  static constexpr const char* kDeckEmptyKey = "DeckEmptyError_BattleDeckPanel";
  static constexpr const char* kReplacementParameter = "replacementMode";
  static constexpr const char* kCardPath = "UI/Panel/BattleDeckPanel/SelectableHero";

  void InitPanel() override;
  void RefreshDeckUI();
  void OnHeroAddedToDeck(const std::string& heroTemplateId);
  void OnHeroModified(const std::string& heroTemplateId);
  void DeselectSelectedHeroAndHideReplacement();
  void SetReplacementMode(bool on);
  void RefreshChangingPanel();
  bool HasNotifications() const override;
  void UpdateNotifications() override;
  platform::engine::GameObject* GetAvailableHeroElement(int32_t index) const;
  void SelectHero(const std::string& heroTemplateId);
  void RemoveAvailableHero(const std::string& heroTemplateId);
  BattleDeckSelectableHero* GetHeroElement(const std::string& heroTemplateId) const;
  void ShowLockedHeroGraphics(const std::string& heroTemplateId, BattleDeckSelectableHero& card);
  void ShowAvailableHeroGraphics(const trelk::game::model::PlayerHeroTO& hero, BattleDeckSelectableHero& card);
  void OnReplacementChosen(const std::string& added, const std::string& removed);

  bool initialized() const { return initialized_; }
  bool replacementMode() const { return replacementMode_; }
  // The cards in list order (shown and hidden ones).
  const std::vector<BattleDeckSelectableHero*>& heroScrollItems() const { return heroScrollItems_; }

  UserProfile* localPlayer = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;

  // Set on the template.
  std::vector<platform::ui::Button*> cancelButtons;
  PlayerDeckUI* playerDeck = nullptr;
  std::string selectableHeroTemplate = kCardPath;
  platform::ui::RectTransform* heroElementParent = nullptr;
  AutoScroller* autoScroller = nullptr;
  platform::ui::ScrollRect* scrollRect = nullptr;
  // The list's view: the masks of every card's bars cut them by this one,
  // also while a card is lifted over the screen.
  platform::ui::RectMask2D* viewportMask = nullptr;
  SoundSource* audioSource = nullptr;
  // Shown while a deck hero waits for its replacement.
  std::vector<platform::engine::GameObject*> replacementOnlyObjects;
  // Fixed labels holding their text's key until the page is set up.
  std::vector<platform::ui::Label*> translatedLabels;

  BattleDeckSelectableHero* selectedHeroElement = nullptr;
  std::map<std::string, BattleDeckSelectableHero*> availableHeroElements;
  std::set<std::string> upgradableHeroes;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnEnabledStateChanged(bool enabled) override;

 private:
  BattleDeckSelectableHero* MakeCard();
  const trelk::game::model::PlayerHeroTO* OwnedHero(const std::string& heroTemplateId) const;
  platform::animation::Animator* PageAnimator();
  bool Upgradable(const std::string& heroTemplateId) const;

  std::vector<BattleDeckSelectableHero*> heroScrollItems_;
  bool initialized_ = false;
  bool replacementMode_ = false;
  bool animatorLooked_ = false;
  platform::engine::WeakRef<platform::animation::Animator> animator_;
};
