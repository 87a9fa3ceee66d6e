#pragma once

// The battle deck editor: three slots showing the current deck's heroes
// (model, card, spell, health and power), adding, replacing and reordering
// them by dragging. Every change replaces the local deck record at once and
// queues a deck audit with the new and the previous deck.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/records/player_records.h"

class GlobalContext;
class RootUI;
class ClientLocalisationRepository;
class UserProfile;
class PlayerHeroDisplay;
class SpellDisplay;
class UIHeroController;
class DraggableUIElement;
class UIDropArea;
class SoundSource;
namespace trelk::gameconfig {
class HeroTemplate;
}
namespace trelk::game::model {
class HeroDeck;
class PlayerProfileTO;
}  // namespace trelk::game::model

// One slot of the deck.
class SquadHero : public platform::engine::Component {
 public:
  using HeroCallback = std::function<void(const std::string& heroTemplateId)>;
  using SwapCallback = std::function<void(const std::string& first, const std::string& second)>;

  static constexpr const char* kSwapKey = "Swap_BattleDeckPanel";
  static constexpr const char* kReplacementParameter = "replacementMode";
  static constexpr const char* kLevelUpTrigger = "level-up";

  virtual void InitDependencies(GlobalContext& context);
  void Init(HeroCallback swapCallback);
  void ShowHero(const trelk::game::model::PlayerHeroTO& hero, int32_t slotNumber, bool replacing);
  void ShowEmpty();
  void SetReplacementMode(bool on);
  // Marks the slot the chosen hero will take.
  void SetHighlighted(bool on);
  void OnSwapHeroClicked();
  void OnReceivedDragAndDrop(platform::engine::Component* dropped);

  // "" for an empty slot.
  std::string heroTemplateId() const;
  bool isEmpty() const { return !playerHero.has_value(); }
  bool replacementMode() const { return replacementMode_; }
  // The element that is dragged: the hero look.
  platform::ui::RectTransform* cardTransform() const;

  GlobalContext* globalContext = nullptr;
  // Set on the template.
  PlayerHeroDisplay* playerHeroDisplay = nullptr;
  SpellDisplay* spellDisplay = nullptr;
  UIHeroController* uiHeroController = nullptr;
  platform::ui::CanvasGroup* heroCanvasGroup = nullptr;
  platform::ui::CanvasGroup* emptyCanvasGroup = nullptr;
  platform::ui::Button* swapButton = nullptr;
  platform::ui::Button* addHeroButton = nullptr;
  platform::ui::Label* healthText = nullptr;
  platform::ui::Label* powerText = nullptr;
  platform::ui::Label* deckNumberText = nullptr;
  // Where the dragged card is moved while dragging; the slot's parent when
  // not set.
  platform::engine::GameObject* draggingParent = nullptr;
  DraggableUIElement* draggableUIElement = nullptr;
  UIDropArea* uiDropArea = nullptr;
  // Shown while the slot waits for a hero to take its place.
  std::vector<platform::engine::GameObject*> highlightObjects;

  // A copy of the hero shown, only while its template exists; the template
  // is looked up where it is used, as a new configuration replaces it.
  std::optional<trelk::game::model::PlayerHeroTO> playerHero;
  HeroCallback swapHeroCallback;
  SwapCallback heroSwappedAction;

 private:
  platform::animation::Animator* SlotAnimator();

  bool replacementMode_ = false;
  bool animatorLooked_ = false;
  platform::engine::WeakRef<platform::animation::Animator> animator_;
};

class PlayerDeckUI : public platform::engine::Component {
 public:
  using ReplaceCallback = std::function<void()>;

  void InitDependencies(GlobalContext& context);
  void Init(SoundSource* source, ReplaceCallback replaceCallback);
  void Refresh();

  void ActivateReplacementMode(const std::string& heroTemplateId);
  void SetReplacementMode(bool on);
  void DeactivateReplacementModeAndDeselect();
  void CancelDragging();

  bool AddHeroToDeck(const std::string& heroTemplateId);
  bool ReplaceHeroInDeck(const std::string& removed, const std::string& added);
  // In replacement mode the hero whose swap was pressed gives way; else an
  // addition.
  bool ReplaceHeroInDeck(const std::string& added);
  void SwapDeckOrder(const std::string& first, const std::string& second);
  void OnHeroDeckOrderSwapped(const std::string& first, const std::string& second);

  // -1 when every slot holds a hero.
  int32_t GetFirstEmptySlotNum() const;
  SquadHero* GetHeroElement(const std::string& heroTemplateId) const;
  // An owned hero in the first empty slot.
  void ShowInDeckHeroGraphics(const std::string& heroTemplateId);
  // The slot under the dragged card's centre nearest to it, -1 when none.
  int32_t FindOverlappedHeroIndex() const;

  int32_t deckNumber() const;
  bool isDeckFull() const;
  // The hero to replace while replacing ("" for an empty slot's add button).
  std::optional<std::string> heroBeingReplacedId() const;

  GlobalContext* globalContext = nullptr;
  RootUI* rootUI = nullptr;
  const ClientLocalisationRepository* localisation = nullptr;
  UserProfile* localPlayer = nullptr;

  // Set on the template; three are used.
  std::vector<SquadHero*> inDeckHeroElements;
  std::string heroAddedToDeckSound;
  SoundSource* audioSource = nullptr;

  bool replacingDeckHero = false;
  std::string heroToReplace;
  ReplaceCallback replaceHeroCallback;
  SquadHero* draggingHero = nullptr;

 private:
  trelk::game::model::PlayerProfileTO* Profile() const;
  const trelk::game::model::PlayerHeroTO* OwnedHero(const std::string& heroTemplateId) const;
  bool InDeck(const std::string& heroTemplateId) const;
  bool Owned(const std::string& heroTemplateId) const;
  void ShowHeroInSlot(const std::string& heroTemplateId, int32_t slot, bool replacing);
  // Stores the deck and queues its audit against the record it replaces.
  void StoreDeck(const trelk::game::model::HeroDeck& newDeck);
  void PlayAddedSound();
  int32_t SlotIndexOf(const SquadHero* slot) const;

  void OnDragStarted(SquadHero& slot);
  void OnDragStep(SquadHero& slot);
  void OnDragEnded(SquadHero& slot);
};
