/*
 * Shows one hero with its card, 3D look, stats, spell and skins, and lets the player raise levels
 * and pick a skin. The opener finds the player's record, or makes a level 1 one, and hands a copy
 * to the popup, which needs InitDependencies before Init. That copy serves as the key and as a
 * fallback: readers go through playerHero(), which prefers the live record. Level-ups go through
 * the game logic handler, after which the card, buttons and stats are read again. A previewed skin
 * reaches the record when the popup closes. While gained XP is animated, the home screen's profile
 * area is borrowed and has to be given back.
 */
#include "screens/heroes/hero_profile_popup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/loading/config_handler.h"
#include "gameconfig/spell_templates.h"
#include "platform/animation/animator.h"
#include "player/game_logic.h"
#include "player/hero_helpers.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "player/player_state.h"
#include "screens/heroes/spell_display.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "shell/services/platform_wrappers.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/element_effects.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/spinners.h"

namespace {

using platform::engine::GameObject;
using platform::engine::Task;
using platform::engine::WeakRef;
using trelk::game::model::PlayerHeroSpellTO;
using trelk::game::model::PlayerHeroTO;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GameConfig;

constexpr const char* kDefaultSkin = "DefaultSkin";

// Rounds to one decimal for the stat lines: 1.26 gives "1.3", and -0.04 is first printed as "-0.0"
// and then corrected.
std::string OneDecimal(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  std::string text = buffer;
  // A difference that rounds to nothing reads "0.0", never "-0.0".
  if (text == "-0.0") text = "0.0";
  return text;
}

// The lambda takes an unsigned char because std::tolower has undefined behaviour for negative
// values, which a plain char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Compares the enum's name in lower case. Four names have a sprite of their own, for example
// "sides" gives "attackanglesides"; any other angle falls back to the front sprite, so a new enum
// value still gets a sprite name.
std::string AttackAngleSprite(trelk::gameconfig::AttackAngle angle) {
  const std::string name = Lower(trelk::gameconfig::AttackAngleName(angle));
  if (name == "full_360" || name == "sides" || name == "front_180" || name == "back") return "attackangle" + name;
  return "attackanglecode_front_central_point";
}

// An empty or "DefaultSkin" id is the default look.
bool IsDefaultSkin(const std::optional<std::string>& id) { return !id || id->empty() || *id == kDefaultSkin; }

}  // namespace

// ---- HeroLevelUpAnimationParticles ------------------------------------------

void HeroLevelUpAnimationParticles::Play() {
  // Ends a run still in progress, so that playing again before it finishes does not leave two
  // sequences starting the same views.
  task_.Stop();
  task_ = StartTask(Sequence());
}

Task<> HeroLevelUpAnimationParticles::Sequence() {
  // Weak references, because a view can be destroyed while the task waits between steps. A missing
  // view is skipped but its wait stays, so the steps fall at 0, 1 and 2 times kStepSeconds
  // whichever views exist.
  const WeakRef<AnimatedImageUI> steps[] = {swirl, ball, shardLights};
  bool first = true;
  for (const WeakRef<AnimatedImageUI>& step : steps) {
    if (!first) co_await platform::engine::WaitSeconds(kStepSeconds);
    first = false;
    if (AnimatedImageUI* view = step.Get()) {
      view->Object().SetActive(true);
      view->StartAnimation();
    }
  }
}

// ---- HeroProfilePopup -------------------------------------------------------

void HeroProfilePopup::InitDependencies(GlobalContext& context) {
  // Has to run before Init, which reads these pointers. The player and the root UI may be null
  // here, so the methods below check for them before use.
  globalContext = &context;
  uiHelper = context.uiHelper.get();
  localisationRepository = context.localisationRepository.get();
  localPlayer = context.GetLocalPlayerOrNull();
  rootUI = context.GetRootUI();
  gameConfigHandler = context.gameConfigHandler.get();
  if (playerHeroDisplay != nullptr) playerHeroDisplay->InitDependencies(context);
  if (spellStatsDisplay != nullptr) spellStatsDisplay->InitDependencies(context);
  if (uiHeroController != nullptr) uiHeroController->InitDependencies(context);
  if (skinUnlockSlider != nullptr) skinUnlockSlider->InitDependencies(context.templatePool.get());
  // The sound controllers are set up with the player's settings, so without a local player they
  // are left uninitialised.
  if (context.audioService != nullptr && localPlayer != nullptr) {
    for (SoundEffectController* sound : {upgradeSpellSoundController, upgradeHeroSoundController}) {
      if (sound != nullptr) sound->Init(*context.audioService, SettingsOf(*localPlayer));
    }
  }
}

// Finds the hero in the player's state by the id of displayHero_. Null means there is no player,
// no state, no hero list, or the hero is not unlocked; IsOwned() relies on exactly this. The
// pointer leads into the player's state, so use it at once and do not store it.
PlayerHeroTO* HeroProfilePopup::OwnedRecord() const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  auto* heroes = localPlayer->player->heroes.get();
  return heroes != nullptr ? heroes->GetUnlockedHeroByTemplateId(displayHero_.heroTemplateId.value_or(""))
                           : nullptr;
}

// The player's own record is looked up each time: a sync replaces the
// player's state whole, and a record kept from before would go stale.
const PlayerHeroTO& HeroProfilePopup::playerHero() const {
  // For a hero not owned the reference is to the copy given to Init. Once an unlock succeeds, the
  // same call returns the new record without displayHero_ being changed.
  const PlayerHeroTO* owned = OwnedRecord();
  return owned != nullptr ? *owned : displayHero_;
}

bool HeroProfilePopup::IsOwned() const { return OwnedRecord() != nullptr; }

// Nullopt stands for the default look, which InitializeSkins puts at index 0. An index outside the
// list gives the first entry, and an empty list also gives nullopt, so callers need no range
// check.
std::optional<std::string> HeroProfilePopup::currentSkinId() const {
  if (currentSkinIndex < 0 || static_cast<size_t>(currentSkinIndex) >= skinTemplateIds.size()) {
    return skinTemplateIds.empty() ? std::nullopt : skinTemplateIds.front();
  }
  return skinTemplateIds[static_cast<size_t>(currentSkinIndex)];
}

// Looked up by id on each call instead of being kept, so it follows the configuration now in use.
// Null when there is no configuration or it does not know the id.
const trelk::gameconfig::HeroTemplate* HeroProfilePopup::heroTemplate() const {
  const GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  return config != nullptr ? config->HeroById(displayHero_.heroTemplateId.value_or("")) : nullptr;
}

// Can be called again on the same popup: the click listeners are cleared before new ones are
// added, and the close action is added the first time only. displayHero_ must be set first, as
// IsOwned(), playerHero() and heroTemplate() all search by its id.
void HeroProfilePopup::Init(const PlayerHeroTO& hero, HeroCallback used, HeroCallback modified) {
  displayHero_ = hero;
  const std::string id = hero.heroTemplateId.value_or("");
  onUpgraded = modified;
  if (titleText != nullptr && localisationRepository != nullptr) titleText->SetText(localisationRepository->GetHeroName(id));
  if (levelUpAnimation != nullptr) levelUpAnimation->Object().SetActive(false);

  // The listeners hold a weak reference, so a click or close action that arrives after the popup
  // is gone finds null and does nothing.
  WeakRef<HeroProfilePopup> self(this);
  if (useHeroButton != nullptr) {
    useHeroButton->onClick.RemoveAllListeners();
    // Without a callback the button merely closes the popup. With one, ownership is checked at the
    // click and not here, since the hero may be unlocked while the popup is open.
    if (used) {
      useHeroButton->onClick.AddListener([self, used, id] {
        HeroProfilePopup* popup = self.Get();
        if (popup != nullptr && popup->IsOwned()) used(id);
      });
    }
    useHeroButton->onClick.AddListener([self] {
      if (HeroProfilePopup* popup = self.Get()) popup->Close();
    });
  }
  if (upgradeHeroButton != nullptr) {
    if (auto* price = upgradeHeroButton->Object().GetComponentInChildren<CurrencyDisplay>()) {
      if (globalContext != nullptr) price->InitDependencies(*globalContext);
    }
    ShowUpgradePrice();
    upgradeHeroButton->onClick.RemoveAllListeners();
    upgradeHeroButton->onClick.AddListener([self] {
      if (HeroProfilePopup* popup = self.Get()) popup->OnUpgradeButtonClicked();
    });
  }

  ShowCard();
  if (uiHeroController != nullptr) uiHeroController->ShowHero(playerHero());
  ShowSpellInfo(playerHero().currentSpellTemplateId.value_or(""));
  InitializeSkins();
  InitHeroStats();
  // Guarded so that a second Init does not add the close action twice. The skin is stored at
  // closing, which lets the player turn the spinner freely without changing the record at each
  // step.
  if (!initialised_) {
    AddCloseAction([self] {
      if (HeroProfilePopup* popup = self.Get()) popup->ChangeSkinToSelected();
    }, {this, "ChangeSkinToSelected"});
  }
  // Set before the activity check. If the popup is still inactive, the check below does nothing
  // and OnEnable, which tests this flag, refreshes the buttons on activation.
  initialised_ = true;
  // Opened after the frame woke it: the first activation has passed.
  if (Object().ActiveInHierarchy()) RefreshButtons();
}

void HeroProfilePopup::ShowCard() {
  if (playerHeroDisplay == nullptr) return;
  // An owned hero is drawn from its live record, so calling this after a level-up shows the new
  // level.
  if (IsOwned()) {
    playerHeroDisplay->ShowPlayerHero(playerHero(), false, {}, {});
    return;
  }
  // A hero not owned counts as level 0: its card shows the pieces of the
  // unlock, which the button and the rule go by, and no level.
  playerHeroDisplay->ShowHero(displayHero_.heroTemplateId.value_or(""), 0, "", false);
  playerHeroDisplay->playerHero = displayHero_;
  if (playerHeroDisplay->heroLevelText != nullptr) playerHeroDisplay->heroLevelText->SetText("");
}

// Covers the case where Init ran while the popup was inactive. Before Init there is no hero to
// show, and once the buttons have been shown a later activation leaves them as they are.
void HeroProfilePopup::OnEnable() {
  UIPopup::OnEnable();
  if (buttonsShown_ || !initialised_) return;
  RefreshButtons();
}

// Brings both buttons, the price, the hint and the spell in line with the player's present state.
// It runs at opening and again after a level-up, and reads everything anew because a level-up can
// change ownership, level and pieces.
void HeroProfilePopup::RefreshButtons() {
  buttonsShown_ = true;
  const std::string id = displayHero_.heroTemplateId.value_or("");
  const bool owned = IsOwned();
  bool inDeck = false;
  // No null check for localPlayer or its state is needed: owned is true only if OwnedRecord() got
  // through both.
  if (owned && localPlayer->player->profile.get() != nullptr) inDeck = localPlayer->player->profile->IsHeroInCurrentDeck(id);
  if (useHeroButton != nullptr) {
    const char* key = !owned ? "HeroLocked_HeroProfilePopup"
                             : (inDeck ? "HeroInDeck_HeroProfilePopup" : "UseHero_HeroProfilePopup");
    if (localisationRepository != nullptr) UIHelper::SetControlLabel(&useHeroButton->Object(), key, *localisationRepository);
    useHeroButton->SetInteractable(owned && !inDeck);
  }
  // Stays false without a context or player, which keeps the upgrade button off. The same answer
  // serves for raising an owned hero and for unlocking one.
  bool canLevel = false;
  if (globalContext != nullptr && localPlayer != nullptr) {
    canLevel = globalContext->GetGameLogicHandler().EnoughPiecesToIncreaseHeroLevel(*localPlayer, id);
  }
  if (upgradeHeroButton != nullptr) {
    upgradeHeroButton->SetInteractable(canLevel);
    // An owned hero reads "upgrade" even while the button is off, and the hint then gives the
    // reason. A hero not owned reads "unlock" when the pieces suffice and "locked" otherwise.
    const char* key = owned      ? "UpgradeHero_HeroProfilePopup"
                      : canLevel ? "UnlockHero_HeroProfilePopup"
                                 : "HeroLocked_HeroProfilePopup";
    if (localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&upgradeHeroButton->Object(), key, *localisationRepository);
    }
  }
  ShowUpgradePrice();
  if (upgradeHintText != nullptr) {
    // An off button says what it waits for: the pieces still missing, or
    // that there is no level above.
    std::string hint;
    const trelk::gameconfig::RankLevelUpMatrix* entry = NextLevelEntry();
    const GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
    // A next level needs both a price entry and a level template. An owned hero at level 4 is
    // checked for level 5, one not owned for level 1. When this is true, entry, config and
    // therefore globalContext are not null, which the branch below relies on.
    const bool nextLevel = entry != nullptr && config != nullptr &&
                           config->GetHeroLevelTemplate(id, IsOwned() ? playerHero().level + 1 : 1) != nullptr;
    if (!canLevel && localisationRepository != nullptr) {
      if (!nextLevel) {
        hint = localisationRepository->GetTranslation("MaxLevel_HeroProfilePopup");
      } else {
        // Stays 0 when the player's core data is absent, so the hint then names the full number
        // required.
        int32_t pieces = 0;
        if (localPlayer != nullptr && localPlayer->player.get() != nullptr) {
          if (auto* core = localPlayer->player->coreInfo.get()) {
            pieces = globalContext->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*core, CurrencyType::HeroPiece,
                                                                                            id);
          }
        }
        // With 50 pieces required and 35 held, the hint is filled with "15". If nothing is missing
        // although the button is off, the hint stays empty.
        const int32_t missing = entry->piecesRequired - pieces;
        if (missing > 0) {
          hint = FormatIndexed(localisationRepository->GetTranslation("MorePiecesNeeded_HeroProfilePopup"),
                               {std::to_string(missing)});
        }
      }
    }
    upgradeHintText->SetText(hint);
  }
  // Read again here because a level-up that unlocks the hero makes playerHero() return the
  // player's record instead of the copy.
  ShowSpellInfo(playerHero().currentSpellTemplateId.value_or(""));
}

// The price and piece entry for the level to be bought: current level plus one for an owned hero,
// level 1 for one not owned, chosen by the hero's rank. Null when the configuration, the hero or
// the entry is missing, and callers treat that as nothing to buy.
const trelk::gameconfig::RankLevelUpMatrix* HeroProfilePopup::NextLevelEntry() const {
  const GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (config == nullptr || heroTemplate() == nullptr) return nullptr;
  const int32_t target = IsOwned() ? playerHero().level + 1 : 1;
  return config->GetHeroLevelUpMatrix(heroTemplate()->rank, target);
}

void HeroProfilePopup::ShowUpgradePrice() {
  if (upgradeHeroButton == nullptr) return;
  auto* price = upgradeHeroButton->Object().GetComponentInChildren<CurrencyDisplay>(true);
  if (price == nullptr) return;
  const trelk::gameconfig::RankLevelUpMatrix* entry = NextLevelEntry();
  // No level to buy: no price either.
  price->Object().SetActive(entry != nullptr);
  if (platform::ui::Label* amount = price->amountText.Get()) amount->Object().SetActive(entry != nullptr);
  if (entry == nullptr) return;
  price->ShowCurrency(upgradeCurrencyType, entry->cost);
  // A cost of 0 or less is written as a word. This has to follow ShowCurrency, so that the word is
  // the last text set on the label.
  if (platform::ui::Label* amount = price->amountText.Get(); amount != nullptr && entry->cost < 1 &&
                                                              localisationRepository != nullptr) {
    amount->SetText(localisationRepository->GetTranslation("Free"));
  }
}

// Spends nothing itself. It opens the confirmation with the price, and the level-up happens in
// OnIncreaseHeroLevelClicked if the player agrees.
void HeroProfilePopup::OnUpgradeButtonClicked() {
  if (rootUI == nullptr || localisationRepository == nullptr) return;
  ConfirmationPurchasePopup* confirmation = rootUI->ShowPurchaseConfirmationPopup(kPopupId);
  if (confirmation == nullptr) return;
  // The price the rule takes.
  const trelk::gameconfig::RankLevelUpMatrix* entry = NextLevelEntry();
  const int32_t price = entry != nullptr ? entry->cost : 0;
  WeakRef<HeroProfilePopup> self(this);
  // Copied so that the confirmation holds its own callback and the lambda needs the popup only
  // through the weak reference.
  HeroCallback upgraded = onUpgraded;
  confirmation->Init(localisationRepository->GetTranslation("Upgrade_Popup_Title_HeroProfilePopup"),
                     localisationRepository->GetTranslation("Upgrade_Popup_Msg_HeroProfilePopup"),
                     upgradeCurrencyType,
                     [self, upgraded] {
                       if (HeroProfilePopup* popup = self.Get()) popup->OnIncreaseHeroLevelClicked(upgraded);
                     },
                     {}, price, false, {}, "");
}

// The total XP now, or 0 when there is no player data. The level-up compares its value before and
// after to tell whether XP was gained.
int32_t HeroProfilePopup::PlayerXP() const {
  if (globalContext == nullptr || localPlayer == nullptr || localPlayer->player.get() == nullptr) return 0;
  auto* core = localPlayer->player->coreInfo.get();
  if (core == nullptr) return 0;
  return globalContext->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*core, CurrencyType::PlayerXP,
                                                                                std::nullopt);
}

void HeroProfilePopup::ShowFailure(const char* title, const char* message) const {
  if (localisationRepository == nullptr) return;
  NativePopupHelper::ShowNativeDialog(localisationRepository->GetTranslation(title),
                                      localisationRepository->GetTranslation(message),
                                      localisationRepository->GetTranslation("OK_Default"));
}

void HeroProfilePopup::OnIncreaseHeroLevelClicked(HeroCallback upgraded) {
  if (globalContext == nullptr || localPlayer == nullptr) return;
  const std::string id = displayHero_.heroTemplateId.value_or("");
  // XP and level must be read before LevelUpHero, which changes the player's state. Read
  // afterwards, both pairs would be equal and neither animation would have a start value.
  const int32_t previousXP = PlayerXP();
  const int32_t previousLevel = playerHero().level;
  const UpgradeHeroResult result = globalContext->GetGameLogicHandler().LevelUpHero(*localPlayer, id);
  // On failure the dialog is shown and the method ends before any view, sound or callback is
  // touched, so the popup keeps showing the unchanged hero.
  if (result != UpgradeHeroResult::Success) {
    ShowFailure("UnlockHero_FailureTitle", "UnlockHero_FailureMessage");
    return;
  }
  // Looked up after the level-up on purpose: a hero just unlocked is now found in the player's
  // state, while an earlier reference would still point to the copy.
  const PlayerHeroTO& shown = playerHero();
  ShowCard();
  if (upgradeHeroParticles != nullptr) upgradeHeroParticles->Play();
  if (levelUpAnimation != nullptr) {
    levelUpAnimation->Object().SetActive(true);
    levelUpAnimation->BeginAnimation(previousLevel, shown.level);
  }
  RefreshButtons();
  UpgradeHeroStats();
  if (upgraded) upgraded(id);
  if (heroRotator != nullptr) heroRotator->ResetRotation();
  if (uiHeroController != nullptr) {
    if (platform::animation::Animator* animator = uiHeroController->hero3DAnimator()) animator->SetTrigger(kLevelUpTrigger);
  }
  if (upgradeHeroSoundController != nullptr) upgradeHeroSoundController->PlaySound(false);
  const int32_t currentXP = PlayerXP();
  // Runs only for a gain, for example from 120 to 150. A task from an earlier level-up is stopped
  // first; the profile area it lifted stays lifted and the new task takes it over.
  if (previousXP < currentXP) {
    xpTask_.Stop();
    xpTask_ = StartTask(AnimateXP(WeakRef<HeroProfilePopup>(this), previousXP, currentXP));
  }
}

// Moves the home screen's profile area above the popup, lets the XP pieces fly to it and puts it
// back. The XP itself is already booked, so leaving early for want of a home screen or profile
// area costs only the animation. The raw popup pointer is used only before the wait; afterwards
// the weak reference is asked again.
Task<> HeroProfilePopup::AnimateXP(WeakRef<HeroProfilePopup> self, int32_t previousXP, int32_t currentXP) {
  HeroProfilePopup* popup = self.Get();
  if (popup == nullptr || popup->rootUI == nullptr) co_return;
  auto* home = dynamic_cast<MainDialog*>(popup->rootUI->FindDialog(kMainDialogId));
  ProfileAreaPanel* area = home != nullptr ? home->GetHeadersBar() : nullptr;
  if (area == nullptr) co_return;

  // Off while the area is away from its place; MoveHeadersBarBack turns it on again.
  area->setInteractable(false);
  // Still set when a previous run was stopped midway. The area then already sits under the popup,
  // and recording it again would save the popup as its home, so that it could not be returned to
  // the home screen.
  if (!popup->lifted_) {
    GameObject& areaObject = area->Object();
    LiftedArea lifted;
    lifted.area = &areaObject;
    lifted.parent = areaObject.Parent();
    lifted.siblingIndex = areaObject.SiblingIndex();
    auto* rect = areaObject.GetComponent<platform::ui::RectTransform>();
    if (rect != nullptr) lifted.anchoredPosition = rect->AnchoredPosition();
    // Taken before SetParent and set again after it, since the anchored position is relative to
    // the parent and would place the area elsewhere under the popup.
    const platform::ui::Vector2 world = rect != nullptr ? rect->WorldPosition() : platform::ui::Vector2{};
    popup->lifted_ = lifted;
    // Last under the popup: drawn above it, where it was on screen.
    areaObject.SetParent(&popup->Object());
    if (rect != nullptr) rect->SetWorldPosition(world);
  }
  // Added once per popup, however many level-ups are bought. It returns the area when the popup
  // closes before the animation has ended.
  if (!popup->resetRegistered_) {
    popup->resetRegistered_ = true;
    popup->AddCloseAction([self] {
      if (HeroProfilePopup* p = self.Get()) p->ResetHeadersBar();
    }, {popup, "ResetHeadersBar"});
  }

  // The flag outlives this task: the home screen reports the end even when
  // the popup closed first.
  auto done = std::make_shared<bool>(false);
  platform::ui::RectTransform* source =
      popup->upgradeHeroButton != nullptr ? popup->upgradeHeroButton->Object().GetComponent<platform::ui::RectTransform>()
                                          : nullptr;
  home->AnimateCurrencyPieces(source, CurrencyChange(CurrencyType::PlayerXP, previousXP, currentXP),
                              [done] { *done = true; });
  // The wait reads the flag through a plain pointer. That holds because done is a local of this
  // coroutine and keeps the flag alive during the wait, while the home screen's callback owns a
  // share of its own.
  const bool* finished = done.get();
  platform::engine::Wait wait = platform::engine::WaitUntil([finished] { return *finished; });
  co_await wait;
  if (HeroProfilePopup* p = self.Get()) p->MoveHeadersBarBack();
}

// Can be reached from the end of the animation, from closing and from destruction. The first call
// empties lifted_ and the others return at once, so the area is moved back a single time.
void HeroProfilePopup::MoveHeadersBarBack() {
  if (!lifted_) return;
  const LiftedArea lifted = *lifted_;
  lifted_.reset();
  GameObject* area = lifted.area.Get();
  if (area == nullptr) return;
  // Parent first, then sibling index and anchored position, as both have meaning only within the
  // parent. If the old parent is gone, the area stays where it is and is merely made interactable
  // again.
  if (GameObject* parent = lifted.parent.Get()) {
    area->SetParent(parent);
    area->SetSiblingIndex(lifted.siblingIndex);
    if (auto* rect = area->GetComponent<platform::ui::RectTransform>()) rect->SetAnchoredPosition(lifted.anchoredPosition);
  }
  if (auto* panel = area->GetComponent<ProfileAreaPanel>()) panel->setInteractable(true);
}

void HeroProfilePopup::ResetHeadersBar() {
  // Stopped before the area is moved, so the animation task does not go on working with an area
  // that is already back.
  xpTask_.Stop();
  MoveHeadersBarBack();
  if (rootUI == nullptr) return;
  auto* home = dynamic_cast<MainDialog*>(rootUI->FindDialog(kMainDialogId));
  // Goes through the home screen and not through lifted_, so the area becomes interactable even
  // when there was nothing left to move back.
  if (ProfileAreaPanel* area = home != nullptr ? home->GetHeadersBar() : nullptr) area->setInteractable(true);
}

void HeroProfilePopup::OnDestroy() {
  // A frame replaced by another is destroyed without its close actions: the
  // home screen's profile area must not go down with it.
  MoveHeadersBarBack();
  UIPopup::OnDestroy();
}

// Speed is shown as a word found by key: 3 looks up "HEROSPEED_3". Without localisation the key
// itself is shown.
std::string HeroProfilePopup::GetHeroSpeedLabel(int32_t speed) const {
  const std::string key = "HEROSPEED_" + std::to_string(speed);
  return localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : key;
}

// Builds the stat lines for a level in a fixed order: health, attack angle, damage or healing,
// reload time, speed. UpgradeHeroStats matches lines by position, so the order and number must not
// depend on the level. The list is empty when the configuration, the hero or the level is missing.
std::vector<HeroStat> HeroProfilePopup::GetHeroStatObjects(int32_t level) const {
  std::vector<HeroStat> stats;
  const GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (config == nullptr || heroTemplate() == nullptr) return stats;
  const std::string id = heroTemplate()->id.value_or("");
  if (config->GetHeroLevelTemplate(id, level) == nullptr) return stats;
  HeroStatsService service;
  const auto current = service.GetHeroStats(*config, *heroTemplate(), level);
  std::optional<trelk::model::HeroStatsTO> next;
  // Differences to the next level are worked out only if the player has the pieces for it and that
  // level exists; otherwise next stays empty and no difference is given.
  if (localPlayer != nullptr && globalContext->GetGameLogicHandler().EnoughPiecesToIncreaseHeroLevel(*localPlayer, id) &&
      config->GetHeroLevelTemplate(id, level + 1) != nullptr) {
    next = service.GetHeroStats(*config, *heroTemplate(), level + 1);
  }
  // Without a battle configuration a tick counts as 0 ms, and the reload time then reads "0.0".
  const int32_t tickMs = config->root.get() != nullptr && config->root->battleConfig.get() != nullptr
                             ? config->root->battleConfig->battleTickIntervalMs
                             : 0;
  // Whole milliseconds first, so that equal reloads compare equal.
  const auto reloadMs = [tickMs](const trelk::model::HeroStatsTO& s) { return s.attackCooldownTicks * tickMs; };
  const auto differenceIfChanged = [](int32_t now, int32_t then) {
    return then != now ? std::to_string(then - now) : std::string();
  };

  // With a next level, health and speed turn to empty text when unchanged, damage is written as a
  // number even if it is 0, and an unchanged reload becomes nullopt.
  std::optional<std::string> health = std::string();
  std::optional<std::string> damage = std::string();
  std::optional<std::string> reload = std::string();
  std::optional<std::string> speed = std::string();
  if (next) {
    health = differenceIfChanged(current.health, next->health);
    damage = std::to_string(next->attackPower - current.attackPower);
    if (reloadMs(*next) == reloadMs(current)) {
      reload = std::nullopt;
    } else {
      // With ticks of 100 ms, going from 15 to 14 ticks is 1400 - 1500 = -100 ms, shown as "-0.1".
      // A faster attack therefore has a negative difference.
      reload = OneDecimal(static_cast<float>(reloadMs(*next) - reloadMs(current)) / 1000.0f);
    }
    speed = differenceIfChanged(current.heroSpeed, next->heroSpeed);
  }

  stats.emplace_back("health", "Health_HeroStat", current.health, health);
  const std::string angleName(trelk::gameconfig::AttackAngleName(heroTemplate()->attackAngle));
  stats.emplace_back(AttackAngleSprite(heroTemplate()->attackAngle), "AttackAngle_HeroStat",
                     localisationRepository != nullptr ? localisationRepository->GetEnum(angleName) : angleName, 0.0f,
                     std::nullopt);
  // Decides the label only: a type whose name contains "heal" in any letter case is called healing
  // power, while the number is attackPower either way.
  const bool heals = Lower(trelk::gameconfig::AttackTypeName(heroTemplate()->attackType)).find("heal") != std::string::npos;
  HeroStat& attack =
      stats.emplace_back("damage", heals ? "HealingPower_HeroStat" : "Damage_HeroStat", current.attackPower, damage);
  // Must be set before the next emplace_back, which may move the vector's elements and leave this
  // reference dangling.
  attack.labelName2 = "Damage2_HeroStat";
  const float seconds = static_cast<float>(reloadMs(current)) / 1000.0f;
  stats.emplace_back("damagepersecond", "ReloadTime_HeroStat", OneDecimal(seconds), seconds, reload);
  stats.emplace_back("speed", "Speed_HeroStat", GetHeroSpeedLabel(current.heroSpeed),
                     static_cast<float>(current.heroSpeed), speed);
  return stats;
}

// Rebuilds the stat lines from nothing, so it can be called at opening and again whenever the
// number of lines no longer fits.
void HeroProfilePopup::InitHeroStats() {
  if (localisationRepository != nullptr) {
    if (spellStatLabel != nullptr) spellStatLabel->SetText(localisationRepository->GetTranslation("StatTitle_HeroProfilePopup"));
    if (aimableText != nullptr) aimableText->SetText(localisationRepository->GetTranslation("Aimable_HeroStat"));
  }
  const std::vector<HeroStat> stats = GetHeroStatObjects(playerHero().level);
  // Cleared before the parent check and before the old lines are destroyed, so no pointer to a
  // destroyed display remains, whichever way the method ends.
  heroStatDisplays.clear();
  if (heroStatDisplayParent == nullptr) return;
  // Goes from last to first, so a child leaving the list does not shift those still to be visited.
  // The test i-- > 0 ends the loop after index 0 without the unsigned counter wrapping inside it.
  // The aim indicator lives under the same parent and is kept.
  for (size_t i = heroStatDisplayParent->ChildCount(); i-- > 0;) {
    GameObject* child = heroStatDisplayParent->Child(i);
    if (child == nullptr || child == aimableIndicator) continue;
    // Out of the list at once; the object itself goes at the frame's end.
    child->SetActive(false);
    child->Destroy();
  }
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef line = pool != nullptr ? pool->LoadTemplate(heroStatDisplayTemplate) : nullptr;
  if (line != nullptr) {
    for (const HeroStat& stat : stats) {
      GameObject& o = line->Instantiate(heroStatDisplayParent);
      auto* display = o.GetComponentInChildren<HeroStatDisplay>(true);
      if (display == nullptr) continue;
      // globalContext is not null here, since the line template came from its pool.
      display->InitDependencies(*globalContext, this);
      display->ShowStat(stat);
      heroStatDisplays.push_back(display);
    }
  }
  if (aimableIndicator != nullptr) {
    const GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
    // The indicator depends on the hero's automatic attack spell; a hero without one, or with an
    // id the configuration lacks, has it hidden.
    const auto* spell = config != nullptr && heroTemplate() != nullptr && heroTemplate()->autoAttackSpellId
                            ? config->GetSpellTemplate(*heroTemplate()->autoAttackSpellId)
                            : nullptr;
    aimableIndicator->SetActive(spell != nullptr && spell->canAim);
    // The new lines were added behind the indicator, so it is moved to the end again.
    aimableIndicator->SetAsLastSibling();
  }
}

// Updates the existing lines in place, pairing stats and displays by index. If the counts differ,
// for example 5 stats but no displays because the template could not be loaded earlier, everything
// is rebuilt instead.
void HeroProfilePopup::UpgradeHeroStats() {
  const std::vector<HeroStat> stats = GetHeroStatObjects(playerHero().level);
  if (stats.size() != heroStatDisplays.size()) {
    InitHeroStats();
    return;
  }
  for (size_t i = 0; i < stats.size(); ++i) heroStatDisplays[i]->UpgradeStat(stats[i]);
}

// An empty id leaves the display as it was. A spell the hero has not unlocked is shown through a
// temporary level 1 record, which is not added to the hero.
void HeroProfilePopup::ShowSpellInfo(const std::string& spellTemplateId) {
  if (spellStatsDisplay == nullptr || spellTemplateId.empty()) return;
  const PlayerHeroTO& hero = playerHero();
  PlayerHeroSpellTO spell;
  if (const PlayerHeroSpellTO* unlocked = hero.unlockedSpells.Find(spellTemplateId)) {
    spell = *unlocked;
  } else {
    spell.spellTemplateId = spellTemplateId;
    spell.spellLevel = 1;
  }
  WeakRef<HeroProfilePopup> self(this);
  spellStatsDisplay->Init(spell, hero.heroTemplateId.value_or(""),
                          [self](const std::string& heroId, const std::string& spellId) {
                            HeroProfilePopup* popup = self.Get();
                            return popup != nullptr && popup->OnUpgradeSpellClicked(heroId, spellId);
                          });
}

// Called by the spell display's button, with the return value telling it whether the level rose.
// On failure the player sees a dialog, and effects, sound and onUpgraded are skipped.
bool HeroProfilePopup::OnUpgradeSpellClicked(const std::string& heroTemplateId, const std::string& spellTemplateId) {
  if (globalContext == nullptr || localPlayer == nullptr) return false;
  ShowSpellInfo(spellTemplateId);
  const UpgradeHeroSpellResult result =
      globalContext->GetGameLogicHandler().LevelUpHeroSpell(*localPlayer, heroTemplateId, spellTemplateId);
  if (result != UpgradeHeroSpellResult::Success) {
    ShowFailure("LevelUpSpell_FailureTitle", "LevelUpSpell_FailureMessage");
    return false;
  }
  if (upgradeSpellParticles != nullptr) upgradeSpellParticles->Play();
  if (heroRotator != nullptr) heroRotator->ResetRotation();
  if (uiHeroController != nullptr) {
    if (platform::animation::Animator* animator = uiHeroController->hero3DAnimator()) animator->SetTrigger(kLevelUpTrigger);
  }
  if (upgradeSpellSoundController != nullptr) upgradeSpellSoundController->PlaySound(false);
  // Looked up only now, after the level-up, so the display is given the spell's new level. The
  // callback is passed again so that the button keeps working for the next level.
  const PlayerHeroTO& hero = playerHero();
  if (const PlayerHeroSpellTO* unlocked = hero.unlockedSpells.Find(spellTemplateId)) {
    WeakRef<HeroProfilePopup> self(this);
    if (spellStatsDisplay != nullptr) {
      spellStatsDisplay->UpdateSpell(*unlocked, heroTemplateId,
                                     [self](const std::string& heroId, const std::string& spellId) {
                                       HeroProfilePopup* popup = self.Get();
                                       return popup != nullptr && popup->OnUpgradeSpellClicked(heroId, spellId);
                                     });
    }
  } else {
    ShowSpellInfo(spellTemplateId);
  }
  // The same callback as for a hero level-up, so the opener of the popup learns of either change
  // in one place.
  if (onUpgraded) onUpgraded(heroTemplateId);
  return true;
}

// Dots are switched off before Destroy, which takes effect at the end of the frame; otherwise old
// and new dots would share the row until then. Emptying the list drops the pointers before those
// objects go.
void HeroProfilePopup::ClearDots() {
  for (SelectionDot* dot : skinSelectionDots) {
    if (dot == nullptr) continue;
    dot->Object().SetActive(false);
    dot->Object().Destroy();
  }
  skinSelectionDots.clear();
}

void HeroProfilePopup::InitializeSkins() {
  // Index 0 is the default look as nullopt, and the hero's skins follow, so skinIds[0] sits at
  // index 1. Two skins give three entries and a spinner range of 0 to 2.
  skinTemplateIds.assign(1, std::nullopt);
  if (heroTemplate() != nullptr) {
    for (const std::string& skin : heroTemplate()->skinIds) skinTemplateIds.emplace_back(skin);
  }
  currentSkinIndex = 0;
  // A current skin the template does not list matches nothing and leaves the default look
  // selected.
  const std::optional<std::string>& current = playerHero().currentSkinId;
  if (!IsDefaultSkin(current)) {
    for (size_t i = 1; i < skinTemplateIds.size(); ++i) {
      if (skinTemplateIds[i] == current) currentSkinIndex = static_cast<int32_t>(i);
    }
  }
  if (lockedSkinObject != nullptr) lockedSkinObject->SetActive(false);
  if (skinSelectionSpinner != nullptr) {
    // Removed before the range and value are set and added again afterwards, so that setting up
    // the spinner does not count as the player choosing a skin.
    skinSelectionSpinner->onValueChanged.RemoveAllListeners();
    skinSelectionSpinner->SetMinValue(0);
    skinSelectionSpinner->SetMaxValue(static_cast<int32_t>(skinTemplateIds.size()) - 1);
    skinSelectionSpinner->SetValue(currentSkinIndex, false);
    // Only the default look: nothing to choose between.
    skinSelectionSpinner->Object().SetActive(skinTemplateIds.size() > 1);
    WeakRef<HeroProfilePopup> self(this);
    skinSelectionSpinner->onValueChanged.AddListener([self](int32_t value) {
      if (HeroProfilePopup* popup = self.Get()) popup->PreviewSkin(value);
    });
  }
  ClearDots();
  TemplatePool* pool = globalContext != nullptr ? globalContext->templatePool.get() : nullptr;
  TemplateRef dotTemplate = pool != nullptr ? pool->LoadTemplate(skinSelectionDotTemplate) : nullptr;
  // Dots are only an aid: without their template or parent the spinner still works and the list
  // stays empty.
  if (dotTemplate == nullptr || skinSelectionDotParent == nullptr) return;
  for (size_t i = 0; i < skinTemplateIds.size(); ++i) {
    GameObject& o = dotTemplate->Instantiate(skinSelectionDotParent);
    auto* dot = o.GetComponentInChildren<SelectionDot>(true);
    if (dot == nullptr) continue;
    dot->SetSelected(static_cast<int32_t>(i) == currentSkinIndex, true);
    skinSelectionDots.push_back(dot);
  }
}

// Changes the view only. The record keeps its skin until ChangeSkinToSelected runs at closing.
void HeroProfilePopup::PreviewSkin(int32_t index) {
  currentSkinIndex = index;
  const std::optional<std::string> skin = currentSkinId();
  if (uiHeroController != nullptr) uiHeroController->ShowHero(displayHero_.heroTemplateId.value_or(""), skin.value_or(""));
  for (size_t i = 0; i < skinSelectionDots.size(); ++i) {
    if (skinSelectionDots[i] != nullptr) skinSelectionDots[i]->SetSelected(static_cast<int32_t>(i) == index, false);
  }
  const PlayerHeroTO& hero = playerHero();
  // The default look at index 0 is never locked. Any other skin is locked unless its id is among
  // the hero's unlocked ones.
  const bool locked = index >= 1 && skin &&
                      std::find(hero.unlockedSkinIds.begin(), hero.unlockedSkinIds.end(), *skin) == hero.unlockedSkinIds.end();
  if (lockedSkinObject != nullptr) lockedSkinObject->SetActive(locked);
  if (skinUnlockSlider == nullptr) return;
  const GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const auto* skinTemplate = locked && config != nullptr ? config->SkinById(*skin) : nullptr;
  // The default look, an unlocked skin and a skin without a template have no progress to show, so
  // the slider is emptied.
  if (skinTemplate == nullptr) {
    skinUnlockSlider->InitEmpty("");
    return;
  }
  int32_t pieces = 0;
  if (localPlayer != nullptr && localPlayer->player.get() != nullptr && localPlayer->player->coreInfo.get() != nullptr) {
    pieces = globalContext->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*localPlayer->player->coreInfo,
                                                                                    CurrencyType::SkinPiece, *skin);
  }
  // The length is kept at 1 or more, while completion is judged by the real requirement: with 0
  // required and 0 held, the slider has length 1 and counts as complete.
  skinUnlockSlider->Init(std::max(skinTemplate->piecesRequired, 1), pieces, pieces >= skinTemplate->piecesRequired);
}

// Runs as a close action and stores the skin last previewed, provided the hero is owned, the skin
// differs from the present one and it is unlocked.
void HeroProfilePopup::ChangeSkinToSelected() {
  if (globalContext == nullptr || localPlayer == nullptr || localPlayer->player.get() == nullptr) return;
  PlayerHeroTO* owned = OwnedRecord();
  if (owned == nullptr) return;
  const std::optional<std::string> chosen = currentSkinId();
  const std::optional<std::string>& current = owned->currentSkinId;
  // Nullopt, "" and "DefaultSkin" all mean the default look, so they are compared as one. A record
  // with "DefaultSkin" and a choice of nullopt is no change, although the values differ.
  if (IsDefaultSkin(chosen) ? IsDefaultSkin(current) : chosen == current) return;
  // Previewing a locked skin is allowed, so closing on one must drop the choice and keep the skin
  // the hero has.
  if (!IsDefaultSkin(chosen) &&
      std::find(owned->unlockedSkinIds.begin(), owned->unlockedSkinIds.end(), *chosen) == owned->unlockedSkinIds.end()) {
    return;
  }
  auto* heroes = localPlayer->player->heroes.get();
  if (heroes == nullptr) return;
  globalContext->GetGameLogicHandler().ChangeSkinTo(*heroes, *owned, chosen);
}

GameObject* HeroProfilePopup::GetHeroUpgradeButton() const {
  return upgradeHeroButton != nullptr ? &upgradeHeroButton->Object() : nullptr;
}

GameObject* HeroProfilePopup::GetFirstHeroSpellUpgradeButton() const {
  return spellStatsDisplay != nullptr ? spellStatsDisplay->GetUpgradeButton() : nullptr;
}

GameObject* HeroProfilePopup::GetHeroStatDisplayParent() const { return heroStatDisplayParent; }

// ---- HeroProfileOpener ------------------------------------------------------

void HeroProfileOpener::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  if (heroDisplay_ != nullptr) heroDisplay_->InitDependencies(context);
}

// Earlier listeners are removed, so an opener used again for another hero does not open the popup
// twice. The click reads heroTemplateId_, which holds the latest hero.
void HeroProfileOpener::Init(const std::string& heroTemplateId, bool alternateImage) {
  heroTemplateId_ = heroTemplateId;
  if (heroDisplay_ != nullptr) heroDisplay_->ShowHero(heroTemplateId, alternateImage);
  if (showProfileButton != nullptr) {
    showProfileButton->onClick.RemoveAllListeners();
    WeakRef<HeroProfileOpener> self(this);
    showProfileButton->onClick.AddListener([self] {
      if (HeroProfileOpener* opener = self.Get()) opener->ShowHeroProfilePopup();
    });
  }
}

void HeroProfileOpener::ShowHeroProfilePopup() {
  if (globalContext == nullptr || globalContext->GetRootUI() == nullptr) return;
  const GameConfig* config = globalContext->GetGameConfig();
  const auto* hero = config != nullptr ? config->HeroById(heroTemplateId_) : nullptr;
  if (hero == nullptr) return;
  // Starts from a fresh level 1 record, so that a hero the player does not own can be shown too;
  // an owned one replaces it with a copy of the player's record.
  PlayerHeroTO record = hero->CreateNewPlayerHero(1);
  if (localPlayer != nullptr && localPlayer->player.get() != nullptr && localPlayer->player->heroes.get() != nullptr) {
    if (const PlayerHeroTO* owned = localPlayer->player->heroes->GetUnlockedHeroByTemplateId(heroTemplateId_)) {
      record = *owned;
    }
  }
  // The callback captures the context and a copy of the record instead of this, so it does not
  // depend on the opener still existing when it runs.
  GlobalContext* context = globalContext;
  globalContext->GetRootUI()->ShowPopup<HeroProfilePopup>(
      HeroProfilePopup::kTemplatePath, [context, record](HeroProfilePopup* popup) {
        if (popup == nullptr) return;
        popup->InitDependencies(*context);
        // With both callbacks empty, the use button only closes the popup, and level-ups made in
        // it are not reported back here.
        popup->Init(record, {}, {});
      });
}
