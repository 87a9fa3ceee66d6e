/*
 * Shows the player's current deck in slots and edits it by adding, replacing and drag-swapping
 * heroes. Slots report clicks and drags through listeners wired in Init; the deck object checks
 * the request, redraws the affected slots and calls StoreDeck, which updates the profile and
 * queues a SaveDeckAuditChange. InitDependencies must come before Init, whose closing Refresh
 * needs the player. Profile, deck and hero records are looked up again for each operation, while a
 * slot keeps its own copy of the record it displays. Replacement mode and dragging share the
 * slots, so starting a drag ends replacement mode.
 */
#include "screens/heroes/deck_editor.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "player/audits.h"
#include "player/hero_helpers.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/spell_display.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/canvas_helper.h"
#include "ui/widgets/drag_drop.h"
#include "ui/widgets/heroes/hero_display.h"

namespace {

namespace ui = platform::ui;
using platform::engine::Component;
using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::HeroDeck;
using trelk::game::model::PlayerHeroTO;
using trelk::game::model::PlayerProfileTO;

// Upper limit for slot indices. The element list is set up separately and may be shorter, so code
// that indexes it checks both bounds.
constexpr int32_t kSlots = trelk::gameconfig::GameConfigConstants::MaxNumOfHeroesPerDeck;

// x and y are a corner, not the middle: a rect at (10, 20) measuring 100 by 40 has its centre at
// (60, 40).
ui::Vector2 CentreOf(const ui::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Edges count as inside, so a point on a shared border lies in both rects; FindOverlappedHeroIndex
// settles that by distance.
bool Contains(const ui::Rect& r, ui::Vector2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

// ---------------------------------------------------------------- SquadHero

void SquadHero::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (playerHeroDisplay != nullptr) playerHeroDisplay->InitDependencies(context);
  if (spellDisplay != nullptr) spellDisplay->InitDependencies(context);
  if (uiHeroController != nullptr) uiHeroController->InitDependencies(context);
  if (swapButton != nullptr && context.localisationRepository != nullptr) {
    if (ui::Label* label = swapButton->Object().GetComponentInChildren<ui::Label>()) {
      label->SetText(context.localisationRepository->GetTranslation(kSwapKey));
    }
  }
}

void SquadHero::Init(HeroCallback swapCallback) {
  swapHeroCallback = std::move(swapCallback);
  // A fallback only: PlayerDeckUI::Init replaces it with the deck's own parent right after this
  // call.
  if (draggingParent == nullptr) draggingParent = Object().Parent();
  WeakRef<SquadHero> self(this);
  if (uiDropArea != nullptr) {
    uiDropArea->onDrop.AddListener([self](Component* dropped) {
      if (SquadHero* slot = self.Get()) slot->OnReceivedDragAndDrop(dropped);
    });
  }
  if (draggableUIElement != nullptr) {
    draggableUIElement->onDraggingBegan.AddListener([self](Component*) {
      SquadHero* slot = self.Get();
      if (slot == nullptr) return;
      ui::RectTransform* card = slot->cardTransform();
      // Read when the drag begins, not when the listener is made, so a parent assigned after Init
      // still takes effect.
      GameObject* parent = slot->draggingParent;
      if (card == nullptr || parent == nullptr) return;
      // Lifted above the other slots, where it was on the screen.
      const ui::Vector2 world = card->WorldPosition();
      card->Object().SetParent(parent);
      // Changing the parent can move the card, so the position saved beforehand is written back.
      card->SetWorldPosition(world);
      card->Object().SetAsLastSibling();
    });
  }
  // Both buttons share one handler. On an empty slot the reported id is an empty string, which the
  // deck treats as a request to fill a free place.
  for (ui::Button* button : {swapButton, addHeroButton}) {
    if (button == nullptr) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (SquadHero* slot = self.Get()) slot->OnSwapHeroClicked();
    });
  }
}

// An empty string stands for both an empty slot and a record without a template id, so callers
// must test for it before using the result as an id.
std::string SquadHero::heroTemplateId() const {
  return playerHero ? playerHero->heroTemplateId.value_or("") : std::string();
}

ui::RectTransform* SquadHero::cardTransform() const {
  return draggableUIElement != nullptr ? draggableUIElement->rectTransform() : nullptr;
}

// slotNumber is the number printed on the card, counted from 1. A hero whose template cannot be
// found turns the slot empty instead of leaving the previous hero's figures on it.
void SquadHero::ShowHero(const PlayerHeroTO& hero, int32_t slotNumber, bool replacing) {
  playerHero = hero;
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::gameconfig::HeroTemplate* heroTemplate =
      config != nullptr ? config->HeroById(hero.heroTemplateId.value_or("")) : nullptr;
  // Also catches a missing context or configuration, since the template is then null. Past this
  // point both exist, which is why the stats call dereferences them unchecked.
  if (heroTemplate == nullptr) {
    ShowEmpty();
    return;
  }
  // A slot that has just received its hero leaves replacement mode and loses its highlight; the
  // other slots are left to the deck.
  SetReplacementMode(false);

  if (uiHeroController != nullptr) uiHeroController->ShowHero(hero);
  if (playerHeroDisplay != nullptr) playerHeroDisplay->ShowPlayerHero(hero, false, {}, {});
  if (spellDisplay != nullptr) spellDisplay->ShowBasicSpell(hero.currentSpellTemplateId.value_or(""));

  const trelk::model::HeroStatsTO stats =
      globalContext->heroStatsService.GetHeroStats(*config, *heroTemplate, hero.level);
  if (healthText != nullptr) healthText->SetText(std::to_string(stats.health));
  if (powerText != nullptr) powerText->SetText(std::to_string(stats.attackPower));
  if (deckNumberText != nullptr) deckNumberText->SetText(std::to_string(slotNumber));

  if (emptyCanvasGroup != nullptr) emptyCanvasGroup->SetAlpha(0);
  if (heroCanvasGroup != nullptr) {
    heroCanvasGroup->SetAlpha(1);
    // Undoes what ShowEmpty did: without it a slot that was once empty would show its hero but
    // ignore touches on the card.
    heroCanvasGroup->SetBlocksRaycasts(true);
  }
  if (draggableUIElement != nullptr) {
    // Any drag in progress is cancelled before the slot's new hero can be dragged.
    draggableUIElement->CancelDragging(true, false);
    draggableUIElement->draggingEnabled = true;
  }
  // The level-up animation plays only when a hero takes another's place, not on a refresh, an
  // addition or a swap.
  if (replacing && uiHeroController != nullptr) {
    if (platform::animation::Animator* a = uiHeroController->hero3DAnimator()) a->SetTrigger(kLevelUpTrigger);
  }
}

void SquadHero::ShowEmpty() {
  if (playerHeroDisplay != nullptr) playerHeroDisplay->ShowEmpty();
  if (emptyCanvasGroup != nullptr) emptyCanvasGroup->SetAlpha(1);
  if (heroCanvasGroup != nullptr) {
    heroCanvasGroup->SetAlpha(0);
    // Alpha hides only the picture, so raycasts are switched off too and the invisible card cannot
    // catch touches.
    heroCanvasGroup->SetBlocksRaycasts(false);
  }
  if (uiHeroController != nullptr) uiHeroController->HideHero();
  for (ui::Label* label : {deckNumberText, healthText, powerText}) {
    if (label != nullptr) label->SetText("");
  }
  if (draggableUIElement != nullptr) {
    draggableUIElement->CancelDragging(true, false);
    draggableUIElement->draggingEnabled = false;
  }
  // From here heroTemplateId() returns an empty string for this slot.
  playerHero.reset();
}

platform::animation::Animator* SquadHero::SlotAnimator() {
  // The flag is separate from the result, so a slot without an animator is searched once and not
  // on every call.
  if (!animatorLooked_) {
    animatorLooked_ = true;
    animator_ = Object().GetComponent<platform::animation::Animator>();
  }
  return animator_.Get();
}

void SquadHero::SetReplacementMode(bool on) {
  replacementMode_ = on;
  // Switching on leaves the highlight alone, because the deck decides which single slot gets it.
  if (!on) SetHighlighted(false);
  // An inactive slot still records the mode and drops its highlight, but its animator is not
  // touched.
  if (!Object().ActiveInHierarchy()) return;
  if (platform::animation::Animator* a = SlotAnimator()) a->SetBool(kReplacementParameter, on);
}

void SquadHero::SetHighlighted(bool on) {
  for (GameObject* o : highlightObjects) {
    if (o != nullptr) o->SetActive(on);
  }
}

void SquadHero::OnSwapHeroClicked() {
  // Repeated clicks are ignored until the mode ends. The flag is set before the callback, which
  // then puts the whole deck into the mode.
  if (replacementMode_) return;
  SetReplacementMode(true);
  if (swapHeroCallback) swapHeroCallback(heroTemplateId());
}

void SquadHero::OnReceivedDragAndDrop(Component* dropped) {
  if (!heroSwappedAction || dropped == nullptr) return;
  SquadHero* other = nullptr;
  // The dropped component may sit below its slot, so the search starts at its own object and
  // climbs to the first SquadHero.
  for (GameObject* o = &dropped->Object(); o != nullptr && other == nullptr; o = o->Parent()) {
    other = o->GetComponent<SquadHero>();
  }
  if (other == nullptr || other == this) return;
  // The receiving slot's hero goes first and the dropped one second; either may be an empty
  // string.
  heroSwappedAction(heroTemplateId(), other->heroTemplateId());
}

// ---------------------------------------------------------------- PlayerDeckUI

void PlayerDeckUI::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  rootUI = context.GetRootUI();
  localisation = context.localisationRepository.get();
  // May be null when there is no local player; the lookups below then report no profile and no
  // owned heroes.
  localPlayer = context.GetLocalPlayerOrNull();
  for (SquadHero* slot : inDeckHeroElements) {
    if (slot != nullptr) slot->InitDependencies(context);
  }
}

// Wires the slots to the deck and fills them. The listeners hold the deck and slot weakly, so an
// event that arrives after either is destroyed does nothing.
void PlayerDeckUI::Init(SoundSource* source, ReplaceCallback replaceCallback) {
  audioSource = source;
  replaceHeroCallback = std::move(replaceCallback);
  WeakRef<PlayerDeckUI> self(this);
  for (SquadHero* slot : inDeckHeroElements) {
    if (slot == nullptr) continue;
    slot->Init([self](const std::string& id) {
      if (PlayerDeckUI* deck = self.Get()) deck->ActivateReplacementMode(id);
    });
    // Must follow slot->Init, which would otherwise have left the slot's own parent here. Cards
    // are lifted next to the deck itself.
    slot->draggingParent = Object().Parent();
    if (DraggableUIElement* drag = slot->draggableUIElement) {
      WeakRef<SquadHero> slotRef(slot);
      drag->onDraggingBegan.AddListener([self, slotRef](Component*) {
        if (PlayerDeckUI* deck = self.Get(); deck != nullptr && slotRef.Get() != nullptr) {
          deck->OnDragStarted(*slotRef.Get());
        }
      });
      drag->onDrag.AddListener([self, slotRef](Component*) {
        if (PlayerDeckUI* deck = self.Get(); deck != nullptr && slotRef.Get() != nullptr) {
          deck->OnDragStep(*slotRef.Get());
        }
      });
      drag->onDraggingEnded.AddListener([self, slotRef](Component*) {
        if (PlayerDeckUI* deck = self.Get(); deck != nullptr && slotRef.Get() != nullptr) {
          deck->OnDragEnded(*slotRef.Get());
        }
      });
    }
  }
  // Runs last, when the slots are wired and can be given their heroes.
  Refresh();
}

PlayerProfileTO* PlayerDeckUI::Profile() const {
  // Read each time: a sync replaces the profile part whole.
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  return localPlayer->player->profile.get();
}

int32_t PlayerDeckUI::deckNumber() const {
  const PlayerProfileTO* profile = Profile();
  return profile != nullptr ? profile->currentDeckIndex : 0;
}

// Judged by what the slots show, not by the length of the stored list: each of the first kSlots
// elements must exist and hold a hero.
bool PlayerDeckUI::isDeckFull() const {
  for (int32_t i = 0; i < kSlots; ++i) {
    if (static_cast<size_t>(i) >= inDeckHeroElements.size()) return false;
    const SquadHero* slot = inDeckHeroElements[static_cast<size_t>(i)];
    if (slot == nullptr || slot->isEmpty()) return false;
  }
  return true;
}

// heroToReplace keeps its last value after the mode ends, so the flag decides. During the mode the
// result can be an empty string, meaning an empty slot was clicked.
std::optional<std::string> PlayerDeckUI::heroBeingReplacedId() const {
  if (!replacingDeckHero) return std::nullopt;
  return heroToReplace;
}

// The pointer leads into the player's own data. Use it at once and do not keep it, as a sync may
// replace that data.
const PlayerHeroTO* PlayerDeckUI::OwnedHero(const std::string& id) const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  const auto* heroes = localPlayer->player->heroes.get();
  return heroes != nullptr ? heroes->GetUnlockedHeroByTemplateId(id) : nullptr;
}

bool PlayerDeckUI::Owned(const std::string& id) const {
  return localPlayer != nullptr && PlayerHeroHelper::IsHeroUnlocked(*localPlayer, id);
}

bool PlayerDeckUI::InDeck(const std::string& id) const {
  const PlayerProfileTO* profile = Profile();
  return profile != nullptr && profile->IsHeroInDeck(id, deckNumber());
}

void PlayerDeckUI::Refresh() {
  const PlayerProfileTO* profile = Profile();
  const HeroDeck* deck = profile != nullptr ? profile->GetDeck(deckNumber()) : nullptr;
  // One index runs through both loops: with three deck heroes and five elements, 0 to 2 are filled
  // and 3 and 4 are emptied. Without a deck it stays 0 and all are emptied.
  size_t i = 0;
  if (deck != nullptr) {
    for (; i < deck->heroes.size() && i < inDeckHeroElements.size(); ++i) {
      ShowHeroInSlot(deck->heroes[i], static_cast<int32_t>(i), false);
    }
  }
  for (; i < inDeckHeroElements.size(); ++i) {
    if (SquadHero* slot = inDeckHeroElements[i]) slot->ShowEmpty();
  }
}

void PlayerDeckUI::ShowHeroInSlot(const std::string& id, int32_t slot, bool replacing) {
  // A slot outside the range is ignored, including the -1 that GetFirstEmptySlotNum returns when
  // nothing is free.
  if (slot < 0 || slot >= kSlots || static_cast<size_t>(slot) >= inDeckHeroElements.size()) return;
  SquadHero* element = inDeckHeroElements[static_cast<size_t>(slot)];
  if (element == nullptr) return;
  // A deck entry the player does not own has no record: the slot shows empty.
  const PlayerHeroTO* hero = OwnedHero(id);
  if (hero == nullptr) {
    element->ShowEmpty();
    return;
  }
  // Slots are indexed from 0 but numbered from 1 on screen, so index 2 shows "3".
  element->ShowHero(*hero, slot + 1, replacing);
}

void PlayerDeckUI::ShowInDeckHeroGraphics(const std::string& id) { ShowHeroInSlot(id, GetFirstEmptySlotNum(), false); }

int32_t PlayerDeckUI::GetFirstEmptySlotNum() const {
  for (size_t i = 0; i < inDeckHeroElements.size(); ++i) {
    if (inDeckHeroElements[i] != nullptr && inDeckHeroElements[i]->isEmpty()) return static_cast<int32_t>(i);
  }
  return -1;
}

// An empty id would match the first empty slot, so callers looking for a hero must rule it out
// first.
SquadHero* PlayerDeckUI::GetHeroElement(const std::string& id) const {
  for (SquadHero* slot : inDeckHeroElements) {
    if (slot != nullptr && slot->heroTemplateId() == id) return slot;
  }
  return nullptr;
}

int32_t PlayerDeckUI::SlotIndexOf(const SquadHero* slot) const {
  for (size_t i = 0; i < inDeckHeroElements.size(); ++i) {
    if (inDeckHeroElements[i] == slot) return static_cast<int32_t>(i);
  }
  return -1;
}

void PlayerDeckUI::ActivateReplacementMode(const std::string& id) {
  // Stored before the mode is switched on, because SetReplacementMode reads it to choose the slot
  // to highlight.
  heroToReplace = id;
  SetReplacementMode(true);
  if (replaceHeroCallback) replaceHeroCallback();
}

void PlayerDeckUI::SetReplacementMode(bool on) {
  replacingDeckHero = on;
  for (SquadHero* slot : inDeckHeroElements) {
    if (slot != nullptr) slot->SetReplacementMode(on);
  }
  // Turning the mode off needs no more: each slot has already cleared its own highlight.
  if (!on) return;
  // The slot that gives way, or the empty one the chosen hero will fill.
  SquadHero* target = heroToReplace.empty() ? nullptr : GetHeroElement(heroToReplace);
  // Reached for an empty id or a hero no slot shows. With slots 0 to 2 filled and 3 empty, slot 3
  // is highlighted; if none is empty, target stays null and nothing is.
  if (target == nullptr) {
    const int32_t empty = GetFirstEmptySlotNum();
    if (empty >= 0) target = inDeckHeroElements[static_cast<size_t>(empty)];
  }
  for (SquadHero* slot : inDeckHeroElements) {
    if (slot != nullptr) slot->SetHighlighted(slot == target);
  }
}

void PlayerDeckUI::DeactivateReplacementModeAndDeselect() {
  if (replacingDeckHero) SetReplacementMode(false);
}

// Forgetting draggingHero makes any later step or end event of the cancelled drag return early, so
// it cannot swap heroes.
void PlayerDeckUI::CancelDragging() {
  for (SquadHero* slot : inDeckHeroElements) {
    if (slot != nullptr && slot->draggableUIElement != nullptr) slot->draggableUIElement->CancelDragging(true, false);
  }
  draggingHero = nullptr;
}

// Replaces the current deck in the profile and queues the new and old versions together. Callers
// pass an edited copy, never the stored deck itself.
void PlayerDeckUI::StoreDeck(const HeroDeck& newDeck) {
  PlayerProfileTO* profile = Profile();
  if (profile == nullptr) return;
  const HeroDeck* previous = profile->GetDeck(deckNumber());
  protobuf::Owned<HeroDeck> before;
  // Copied before the write, since previous points at the stored deck that Set is about to
  // replace.
  if (previous != nullptr) before = *previous;
  protobuf::Owned<HeroDeck> after;
  after = newDeck;
  profile->decks.Set(deckNumber(), newDeck);
  if (globalContext != nullptr) {
    globalContext->QueueAuditChange(std::make_shared<SaveDeckAuditChange>(std::move(after), std::move(before)));
  }
}

void PlayerDeckUI::PlayAddedSound() {
  if (globalContext == nullptr || globalContext->audioService == nullptr || audioSource == nullptr) return;
  if (heroAddedToDeckSound.empty()) return;
  // Settings stay null when the player has none loaded; the sound is requested all the same.
  const trelk::game::model::PlayerSettingsTO* settings = nullptr;
  if (localPlayer != nullptr && localPlayer->player.get() != nullptr && localPlayer->player->additionalInfo.get()) {
    settings = localPlayer->player->additionalInfo->settings.get();
  }
  globalContext->audioService->PlaySoundEffect(heroAddedToDeckSound, *audioSource, settings, false);
}

bool PlayerDeckUI::AddHeroToDeck(const std::string& id) {
  PlayerProfileTO* profile = Profile();
  // Refuses an empty id, a hero already in the deck, one the player does not own, and a full deck.
  // Nothing has been changed when false is returned.
  if (profile == nullptr || id.empty() || InDeck(id) || !Owned(id) || isDeckFull()) return false;
  const HeroDeck* current = profile->GetDeck(deckNumber());
  if (current == nullptr) return false;
  HeroDeck newDeck = *current;
  // The hero joins the end of the list and is drawn in the first free slot: with two heroes in
  // slots 0 and 1, both give index 2.
  newDeck.heroes.push_back(id);
  ShowHeroInSlot(id, GetFirstEmptySlotNum(), false);
  StoreDeck(newDeck);
  PlayAddedSound();
  return true;
}

// Puts added where removed was, keeping the order. If removed is empty or not in the deck, this
// becomes a plain addition, which needs a free slot.
bool PlayerDeckUI::ReplaceHeroInDeck(const std::string& removed, const std::string& added) {
  if (added.empty() || InDeck(added) || !Owned(added)) return false;
  if (!removed.empty() && InDeck(removed)) {
    int32_t slot = -1;
    for (size_t i = 0; i < inDeckHeroElements.size(); ++i) {
      const SquadHero* s = inDeckHeroElements[i];
      // Finds where the old hero is drawn. If no slot shows it, slot stays -1: the redraw is
      // skipped, but the deck is still saved.
      if (s != nullptr && !s->isEmpty() && s->heroTemplateId() == removed) {
        slot = static_cast<int32_t>(i);
        break;
      }
    }
    PlayerProfileTO* profile = Profile();
    const HeroDeck* current = profile != nullptr ? profile->GetDeck(deckNumber()) : nullptr;
    if (current == nullptr) return false;
    HeroDeck newDeck = *current;
    bool replacing = false;
    // Overwriting the entry keeps its position: replacing B with D in A, B, C gives A, D, C.
    auto it = std::find(newDeck.heroes.begin(), newDeck.heroes.end(), removed);
    if (it != newDeck.heroes.end()) {
      *it = added;
      replacing = true;
    } else {
      newDeck.heroes.push_back(added);
      slot = GetFirstEmptySlotNum();
    }
    ShowHeroInSlot(added, slot, replacing);
    StoreDeck(newDeck);
    PlayAddedSound();
    return true;
  }
  if (!isDeckFull()) return AddHeroToDeck(added);
  return false;
}

bool PlayerDeckUI::ReplaceHeroInDeck(const std::string& added) {
  // In replacement mode the hero noted by ActivateReplacementMode gives way; otherwise the new one
  // is simply added.
  if (replacingDeckHero) return ReplaceHeroInDeck(heroToReplace, added);
  return AddHeroToDeck(added);
}

void PlayerDeckUI::SwapDeckOrder(const std::string& first, const std::string& second) {
  // Both heroes must be different members of the current deck, so a swap can neither add nor lose
  // one.
  if (first.empty() || second.empty() || first == second || !InDeck(first) || !InDeck(second)) return;
  PlayerProfileTO* profile = Profile();
  const HeroDeck* current = profile != nullptr ? profile->GetDeck(deckNumber()) : nullptr;
  if (current == nullptr) return;
  HeroDeck newDeck = *current;
  auto i = std::find(newDeck.heroes.begin(), newDeck.heroes.end(), first);
  auto j = std::find(newDeck.heroes.begin(), newDeck.heroes.end(), second);
  if (i == newDeck.heroes.end() || j == newDeck.heroes.end()) return;
  *i = second;
  *j = first;
  // List positions double as slot indices. Swapping A and C in A, B, C gives C, B, A and redraws
  // slots 0 and 2 only.
  ShowHeroInSlot(second, static_cast<int32_t>(i - newDeck.heroes.begin()), false);
  ShowHeroInSlot(first, static_cast<int32_t>(j - newDeck.heroes.begin()), false);
  StoreDeck(newDeck);
}

// Acts only in replacement mode and only if exactly one of the two is in the deck: that one is
// replaced by the other, provided the player owns it. The arguments may come in either order.
void PlayerDeckUI::OnHeroDeckOrderSwapped(const std::string& first, const std::string& second) {
  if (replacingDeckHero) {
    if (InDeck(first) && !InDeck(second) && Owned(second)) {
      ReplaceHeroInDeck(first, second);
    } else if (InDeck(second) && !InDeck(first) && Owned(first)) {
      ReplaceHeroInDeck(second, first);
    }
  }
  // Runs whatever the outcome, because showing the new hero resets only its own slot and the rest
  // would stay in the mode.
  SetReplacementMode(false);
}

// ---------------------------------------------------------------- dragging

int32_t PlayerDeckUI::FindOverlappedHeroIndex() const {
  // Finds the filled slot under the dragged card's centre, or -1 if there is none or no drag is
  // running. Empty slots are skipped, so a card dropped on one goes back home.
  const ui::RectTransform* dragged = draggingHero != nullptr ? draggingHero->cardTransform() : nullptr;
  if (dragged == nullptr) return -1;
  const ui::Vector2 centre = CentreOf(CanvasHelper::GetWorldRect(*dragged));
  const ui::Vector2 position = dragged->WorldPosition();
  int32_t best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < inDeckHeroElements.size(); ++i) {
    const SquadHero* slot = inDeckHeroElements[i];
    if (slot == nullptr || slot == draggingHero || slot->isEmpty()) continue;
    // Measures the slot itself rather than its card, so a card shifted by the preview does not
    // change which slot is hit.
    const auto* rect = slot->Object().GetComponent<ui::RectTransform>();
    if (rect == nullptr || !Contains(CanvasHelper::GetWorldRect(*rect), centre)) continue;
    const ui::Vector2 d = rect->WorldPosition() - position;
    // The squared distance is enough for comparing: offsets (3, 4) and (6, 0) give 25 and 36, so
    // the first is nearer.
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

void PlayerDeckUI::OnDragStarted(SquadHero& slot) {
  // One drag at a time: a second card picked up meanwhile is not tracked, and its steps and end
  // are ignored.
  if (draggingHero != nullptr) return;
  if (replacingDeckHero) SetReplacementMode(false);
  draggingHero = &slot;
}

void PlayerDeckUI::OnDragStep(SquadHero& slot) {
  if (draggingHero != &slot) return;
  const int32_t target = FindOverlappedHeroIndex();
  const auto* home = slot.Object().GetComponent<ui::RectTransform>();
  ui::RectTransform* canvas =
      slot.draggableUIElement != nullptr ? slot.draggableUIElement->canvasTransform.Get() : nullptr;
  for (size_t i = 0; i < inDeckHeroElements.size(); ++i) {
    SquadHero* other = inDeckHeroElements[i];
    if (other == nullptr || other == &slot || other->draggableUIElement == nullptr) continue;
    DraggableUIElement& drag = *other->draggableUIElement;
    const auto* otherHome = other->Object().GetComponent<ui::RectTransform>();
    // The offset leads from the target's slot to the dragged hero's: with homes at x = 100 and x =
    // 300 it is 100 - 300 = -200.
    if (static_cast<int32_t>(i) == target && canvas != nullptr && home != nullptr && otherHome != nullptr) {
      // A preview of the target taking the dragged hero's place.
      drag.SetPositionOffset(
          CanvasHelper::GetCanvasPosition(*canvas, *home) - CanvasHelper::GetCanvasPosition(*canvas, *otherHome),
          false);
    } else if (drag.currentPositionOffset.x != 0 || drag.currentPositionOffset.y != 0) {
      drag.RestoreTransform();
    }
  }
}

void PlayerDeckUI::OnDragEnded(SquadHero& slot) {
  if (draggingHero != &slot) return;
  // Has to be read before draggingHero is cleared, because the search depends on it.
  const int32_t target = FindOverlappedHeroIndex();
  draggingHero = nullptr;
  DraggableUIElement* drag = slot.draggableUIElement;
  if (target < 0) {
    // No hero was hit: the dragged card returns, as do any neighbours the preview had moved, and
    // the deck stays unsaved.
    if (drag != nullptr) drag->RestoreTransform();
    for (SquadHero* other : inDeckHeroElements) {
      if (other != nullptr && other != &slot && other->draggableUIElement != nullptr &&
          (other->draggableUIElement->currentPositionOffset.x != 0 ||
           other->draggableUIElement->currentPositionOffset.y != 0)) {
        other->draggableUIElement->RestoreTransform();
      }
    }
    return;
  }
  // Needs no null check, as the search skips missing elements.
  SquadHero* targetSlot = inDeckHeroElements[static_cast<size_t>(target)];
  ui::RectTransform* draggedCard = slot.cardTransform();
  ui::RectTransform* targetCard = targetSlot->cardTransform();
  if (targetCard != nullptr && draggedCard != nullptr) {
    // The target slot is about to show the dragged hero, so its card starts from where that hero
    // was let go and returns to its slot from there.
    targetCard->SetWorldPosition(draggedCard->WorldPosition());
    // draggableUIElement is known to exist here, since cardTransform() returned a transform.
    targetSlot->draggableUIElement->RestoreTransform();
  }
  if (drag != nullptr) drag->RestoreTransformImmediate();
  // heroTemplateId() returns copies, so both ids stay valid while the swap overwrites the slots
  // they came from.
  SwapDeckOrder(targetSlot->heroTemplateId(), slot.heroTemplateId());
}
