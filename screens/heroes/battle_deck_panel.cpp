/*
 * Runs the deck page: it lists the heroes outside the current deck as cards, swaps them into the
 * deck and keeps selection, replacement mode and notifications in step. InitPanel wires the
 * widgets and draws once, and until it has run the enable hooks redraw nothing. RefreshDeckUI
 * rebuilds the whole list from the player's records and the game config, while OnReplacementChosen
 * and OnHeroModified redraw just one card. Both ways of drawing pass through
 * ShowAvailableHeroGraphics, which files the card under its hero's id in availableHeroElements,
 * the map that later lookups, selection and swaps rely on. Callbacks given to other objects hold
 * the page weakly and do nothing once it is gone.
 */
#include "screens/heroes/battle_deck_panel.h"

#include <algorithm>
#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "player/game_logic.h"
#include "player/hero_helpers.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/deck_editor.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/rect_mask.h"
#include "ui/widgets/scroll_helpers.h"
#include "ui/widgets/scroll_items.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::PlayerHeroTO;

}  // namespace

// ---------------------------------------------------------------- one card

void BattleDeckSelectableHero::InitDependencies(GlobalContext& context) {
  if (heroDisplay != nullptr) heroDisplay->InitDependencies(context);
}

void BattleDeckSelectableHero::ShowAvailableHero(const PlayerHeroTO& hero, HeroCallback upgraded, HeroCallback used) {
  // The callbacks are handed on in the opposite order, used before upgraded. Both have the same
  // type, so the compiler would not notice if they were swapped by mistake.
  if (heroDisplay != nullptr) heroDisplay->ShowPlayerHero(hero, std::move(used), std::move(upgraded));
  if (graphicChanger != nullptr) graphicChanger->SetLocked(false);
  // Cards are reused for other heroes, so a selection left over from the last one has to be
  // cleared at each draw.
  SetSelected(false);
}

void BattleDeckSelectableHero::ShowLockedHero(const std::string& id) {
  if (heroDisplay != nullptr) heroDisplay->ShowHero(id, false);
  if (graphicChanger != nullptr) graphicChanger->SetLocked(true);
  SetSelected(false);
}

void BattleDeckSelectableHero::SetSelected(bool selected) {
  // The flag is kept even when the card has no menu object, so isSelected() answers correctly
  // either way.
  isSelected_ = selected;
  if (menuParent != nullptr) menuParent->SetActive(selected);
}

std::string BattleDeckSelectableHero::heroTemplateId() const {
  return heroDisplay != nullptr ? heroDisplay->heroTemplateId() : std::string();
}

// The lock state lives in graphicChanger alone; a card without one reports unlocked even after
// ShowLockedHero.
bool BattleDeckSelectableHero::locked() const { return graphicChanger != nullptr && graphicChanger->Locked(); }

// ---------------------------------------------------------------- the page

void BattleDeckPanel::InitPanel() {
  if (globalContext == nullptr) return;
  localPlayer = globalContext->GetLocalPlayerOrNull();
  gameConfigHandler = globalContext->gameConfigHandler.get();
  if (const ClientLocalisationRepository* text = globalContext->localisationRepository.get()) {
    for (ui::Label* label : translatedLabels) {
      if (label != nullptr) label->SetText(text->GetTranslation(label->Text()));
    }
  }
  WeakRef<BattleDeckPanel> self(this);
  for (ui::Button* button : cancelButtons) {
    if (button == nullptr) continue;
    // Clearing first keeps a repeated InitPanel from stacking a second handler on the same button.
    // It also drops listeners that other code had added.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (BattleDeckPanel* page = self.Get()) page->DeselectSelectedHeroAndHideReplacement();
    });
  }
  if (playerDeck != nullptr) {
    playerDeck->InitDependencies(*globalContext);
    // The deck calls back here to switch the page into replacement mode; the way out is
    // DeselectSelectedHeroAndHideReplacement, which resets page and deck together.
    playerDeck->Init(audioSource, [self] {
      if (BattleDeckPanel* page = self.Get()) page->SetReplacementMode(true);
    });
  }
  RefreshDeckUI();
  initialized_ = true;
}

// Null covers several cases at once: no local player, no player record, no hero list, or a hero
// that is not unlocked.
const PlayerHeroTO* BattleDeckPanel::OwnedHero(const std::string& id) const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  const auto* heroes = localPlayer->player->heroes.get();
  return heroes != nullptr ? heroes->GetUnlockedHeroByTemplateId(id) : nullptr;
}

// Builds one card under heroElementParent, or returns null when the context, the pool, the parent
// or the template is missing, so users of the list must expect null entries.
BattleDeckSelectableHero* BattleDeckPanel::MakeCard() {
  if (globalContext == nullptr || globalContext->templatePool == nullptr || heroElementParent == nullptr) {
    return nullptr;
  }
  TemplateRef t = globalContext->templatePool->LoadTemplate(selectableHeroTemplate);
  if (t == nullptr) return nullptr;
  GameObject& o = t->Instantiate(&heroElementParent->Object());
  auto* card = o.GetComponent<BattleDeckSelectableHero>();
  if (card == nullptr) {
    // Without the card component the new object is of no use, and it would otherwise stay behind
    // as a stray child of the list.
    o.Destroy();
    return nullptr;
  }
  card->InitDependencies(*globalContext);
  if (viewportMask != nullptr) {
    for (CustomRectMask* mask : o.GetComponentsInChildren<CustomRectMask>(true)) mask->SetTargetMask(viewportMask);
  }
  return card;
}

void BattleDeckPanel::RefreshDeckUI() {
  if (playerDeck != nullptr) playerDeck->Refresh();
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  const trelk::game::model::PlayerProfileTO* profile = player != nullptr ? player->profile.get() : nullptr;
  // Without a profile no hero counts as in the deck, so every unlocked hero is listed.
  auto inDeck = [profile](const std::string& id) { return profile != nullptr && profile->IsHeroInCurrentDeck(id); };
  auto rankOf = [config](const std::string& id) {
    const auto* hero = config != nullptr ? config->HeroById(id) : nullptr;
    // A hero the config does not know ranks 0.
    return hero != nullptr ? hero->rank : 0;
  };

  std::vector<const PlayerHeroTO*> owned;
  if (player != nullptr && player->heroes.get() != nullptr) {
    for (const auto& [id, hero] : player->heroes->unlockedHeroes) {
      if (!inDeck(id)) owned.push_back(&hero);
    }
  }
  std::vector<std::string> locked;
  if (config != nullptr) {
    for (const auto& [id, hero] : config->heroes) {
      // A hero that is in the deck but not owned is left out too, so it does not show up as
      // locked.
      if (hero.isPlayerHero && OwnedHero(id) == nullptr && !inDeck(id)) locked.push_back(id);
    }
  }
  // Lowest rank first. The sort is stable, so heroes of equal rank keep the order they were
  // collected in: A(2), B(1), C(2) becomes B, A, C.
  std::stable_sort(owned.begin(), owned.end(), [&](const PlayerHeroTO* a, const PlayerHeroTO* b) {
    return rankOf(a->heroTemplateId.value_or("")) < rankOf(b->heroTemplateId.value_or(""));
  });
  std::stable_sort(locked.begin(), locked.end(),
                   [&](const std::string& a, const std::string& b) { return rankOf(a) < rankOf(b); });

  // The records are copied before the cards are drawn: drawing runs callbacks.
  std::vector<PlayerHeroTO> ownedCopies;
  ownedCopies.reserve(owned.size());
  for (const PlayerHeroTO* hero : owned) ownedCopies.push_back(*hero);

  ScrollItemManager<BattleDeckSelectableHero>::GetScrollItems(
      heroScrollItems_, static_cast<int32_t>(ownedCopies.size() + locked.size()), [this] { return MakeCard(); });
  size_t i = 0;
  for (; i < ownedCopies.size() && i < heroScrollItems_.size(); ++i) {
    if (heroScrollItems_[i] != nullptr) ShowAvailableHeroGraphics(ownedCopies[i], *heroScrollItems_[i]);
  }
  // Here i holds the number of owned slots already passed, so locked cards follow directly: with 3
  // owned and 2 locked heroes, locked[0] goes to slot 3 and locked[1] to slot 4. The size check
  // stops the loop if fewer cards exist than were asked for.
  for (size_t j = 0; j < locked.size() && i + j < heroScrollItems_.size(); ++j) {
    if (heroScrollItems_[i + j] != nullptr) ShowLockedHeroGraphics(locked[j], *heroScrollItems_[i + j]);
  }
  DeselectSelectedHeroAndHideReplacement();
  RefreshChangingPanel();
}

// Draws an owned hero and files the card under its id. An earlier entry for the same id is
// overwritten, but an entry under the card's previous hero stays, so a caller that changes a
// card's hero removes that one itself.
void BattleDeckPanel::ShowAvailableHeroGraphics(const PlayerHeroTO& hero, BattleDeckSelectableHero& card) {
  WeakRef<BattleDeckPanel> self(this);
  card.ShowAvailableHero(
      hero,
      [self](const std::string& id) {
        if (BattleDeckPanel* page = self.Get()) page->OnHeroModified(id);
      },
      [self](const std::string& id) {
        if (BattleDeckPanel* page = self.Get()) page->OnHeroAddedToDeck(id);
      });
  availableHeroElements[hero.heroTemplateId.value_or("")] = &card;
}

// Locked cards get no callbacks and are not filed in availableHeroElements.
void BattleDeckPanel::ShowLockedHeroGraphics(const std::string& id, BattleDeckSelectableHero& card) {
  card.ShowLockedHero(id);
}

void BattleDeckPanel::OnHeroAddedToDeck(const std::string& added) {
  if (playerDeck == nullptr) return;
  // Read before the swap, so that it names the hero being replaced whatever ReplaceHeroInDeck does
  // to the deck's state.
  const std::string removed = playerDeck->heroBeingReplacedId().value_or("");
  if (playerDeck->ReplaceHeroInDeck(added)) {
    OnReplacementChosen(added, removed);
  }
  RefreshChangingPanel();
}

// Reuses the card of the hero that went into the deck for the one that came out, without
// rebuilding the list. If B replaces A, the card filed under B is redrawn as A and filed under A,
// then the entry for B is erased. The card keeps its place, so rank order returns only with the
// next RefreshDeckUI.
void BattleDeckPanel::OnReplacementChosen(const std::string& added, const std::string& removed) {
  if (!removed.empty()) {
    BattleDeckSelectableHero* card = GetHeroElement(added);
    const PlayerHeroTO* hero = OwnedHero(removed);
    if (card != nullptr && hero != nullptr) {
      // Drawing gets its own copy, so it does not depend on the player's record staying unchanged
      // meanwhile.
      const PlayerHeroTO copy = *hero;
      ShowAvailableHeroGraphics(copy, *card);
    }
  }
  RemoveAvailableHero(added);
  DeselectSelectedHeroAndHideReplacement();
}

void BattleDeckPanel::OnHeroModified(const std::string& id) {
  BattleDeckSelectableHero* card = GetHeroElement(id);
  const PlayerHeroTO* hero = OwnedHero(id);
  if (card == nullptr || hero == nullptr) return;
  const PlayerHeroTO copy = *hero;
  ShowAvailableHeroGraphics(copy, *card);
}

void BattleDeckPanel::RemoveAvailableHero(const std::string& id) { availableHeroElements.erase(id); }

BattleDeckSelectableHero* BattleDeckPanel::GetHeroElement(const std::string& id) const {
  auto it = availableHeroElements.find(id);
  return it != availableHeroElements.end() ? it->second : nullptr;
}

// The common way back to the idle state, also used after a redraw, a finished swap and when the
// page is disabled. It can be called at any time, since it works with nothing selected and checks
// each widget for null.
void BattleDeckPanel::DeselectSelectedHeroAndHideReplacement() {
  if (selectedHeroElement != nullptr) {
    selectedHeroElement->SetSelected(false);
    selectedHeroElement = nullptr;
  }
  SetReplacementMode(false);
  if (scrollRect != nullptr) scrollRect->SetEnabled(true);
  if (playerDeck != nullptr) playerDeck->DeactivateReplacementModeAndDeselect();
}

platform::animation::Animator* BattleDeckPanel::PageAnimator() {
  if (!animatorLooked_) {
    // Set before the lookup so that a missing animator is remembered too and not searched for on
    // every call. One added later is therefore not picked up.
    animatorLooked_ = true;
    animator_ = Object().GetComponent<platform::animation::Animator>();
  }
  return animator_.Get();
}

void BattleDeckPanel::SetReplacementMode(bool on) {
  replacementMode_ = on;
  for (GameObject* o : replacementOnlyObjects) {
    if (o != nullptr) o->SetActive(on);
  }
  if (platform::animation::Animator* a = PageAnimator()) a->SetBool(kReplacementParameter, on);
}

void BattleDeckPanel::RefreshChangingPanel() {
  // The lock applies only when the parent dialog is a MainDialog; under any other parent this does
  // nothing.
  auto* home = dynamic_cast<MainDialog*>(mainDialog);
  if (home == nullptr || globalContext == nullptr) return;
  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  // The built-in constant serves until the config supplies its own limit.
  int32_t maxHeroes = trelk::gameconfig::GameConfigConstants::MaxNumOfHeroesPerDeck;
  if (config != nullptr && config->root.get() != nullptr && config->root->battleConfig.get() != nullptr) {
    maxHeroes = config->root->battleConfig->maxNumberHeroesPerDeck;
  }
  const trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  // A player that is not loaded counts as short of heroes.
  const bool shortOfHeroes = player == nullptr || player->IsCurrentPlayerDeckNotFilled(maxHeroes);
  // Both conditions are needed to block leaving. With another panel selected, the else branch
  // enables changing again even if the deck is short.
  if (shortOfHeroes && home->GetCurrentlySelectedPanel() == PanelType::Deck) {
    const std::string message =
        globalContext->localisationRepository != nullptr
            ? globalContext->localisationRepository->GetTranslation(kDeckEmptyKey)
            : std::string(kDeckEmptyKey);
    home->DisableChangingPanel(message);
  } else {
    home->EnableChangingPanel();
  }
}

bool BattleDeckPanel::Upgradable(const std::string& id) const {
  if (globalContext == nullptr || localPlayer == nullptr || localPlayer->player.get() == nullptr) return false;
  GameLogicHandler logic = globalContext->GetGameLogicHandler();
  return PlayerHeroHelper::EnoughPiecesToUpgradeAnything(id, logic, *localPlayer);
}

// True while some upgradable hero is not yet in upgradableHeroes. That set holds the heroes
// already noticed, so UpdateNotifications, by adding them, turns this back to false.
bool BattleDeckPanel::HasNotifications() const {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (config == nullptr) return false;
  for (const auto& [id, hero] : config->heroes) {
    if (upgradableHeroes.count(id) == 0 && Upgradable(id)) return true;
  }
  return false;
}

void BattleDeckPanel::UpdateNotifications() {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (config == nullptr) return;
  for (const auto& [id, hero] : config->heroes) {
    if (upgradableHeroes.count(id) == 0 && Upgradable(id)) upgradableHeroes.insert(id);
  }
}

// Counts the children of the list's parent, not the entries of availableHeroElements, so the
// result can be a locked card. With 5 children, 0 to 4 are valid and anything else gives null.
GameObject* BattleDeckPanel::GetAvailableHeroElement(int32_t index) const {
  if (heroElementParent == nullptr || index < 0) return nullptr;
  const GameObject& parent = heroElementParent->Object();
  if (static_cast<size_t>(index) >= parent.ChildCount()) return nullptr;
  return parent.Child(static_cast<size_t>(index));
}

void BattleDeckPanel::SelectHero(const std::string& id) {
  BattleDeckSelectableHero* card = GetHeroElement(id);
  if (card == nullptr) return;
  // Skipped when the same card is chosen again, so its menu is not switched off and on.
  if (selectedHeroElement != nullptr && selectedHeroElement != card) selectedHeroElement->SetSelected(false);
  selectedHeroElement = card;
  card->SetSelected(true);
  if (autoScroller != nullptr) {
    if (const auto* rect = card->Object().GetComponent<ui::RectTransform>()) autoScroller->SnapToElement(*rect, true);
  }
}

void BattleDeckPanel::OnEnable() {
  // Before InitPanel there is no player or deck set up to draw from.
  if (!initialized_) return;
  RefreshDeckUI();
  // Opening the page marks the currently upgradable heroes as noticed, which clears its
  // notification.
  UpdateNotifications();
}

void BattleDeckPanel::OnDisable() { DeselectSelectedHeroAndHideReplacement(); }

void BattleDeckPanel::OnEnabledStateChanged(bool enabled) {
  // Disabling is handled before the initialized_ check, so selection and dragging are dropped even
  // on a page that was never set up.
  if (!enabled) {
    DeselectSelectedHeroAndHideReplacement();
    if (playerDeck != nullptr) playerDeck->CancelDragging();
    return;
  }
  if (!initialized_) return;
  RefreshDeckUI();
  UpdateNotifications();
}
