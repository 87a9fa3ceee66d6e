/*
 * Keeps the local player's card and XP bar in step with the player data, animates gained XP and
 * carries out level-ups. The panel caches what it last drew, and a refresh at most every half
 * second compares the player with that cache and redraws what differs. When the XP reaches the
 * next level's requirement, the refresh starts a task that opens the level-up dialog and waits
 * until it is gone; the dialog itself has the game logic raise the level. A running XP animation
 * stops the refresh altogether, while a running level-up holds back only the bar and the check for
 * another level.
 */
#include "screens/profile/profile_area.h"

#include <utility>

#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "player/game_logic.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/stat_widgets.h"
#include "screens/profile/profile_popup.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::PlayerTO;
using trelk::gameconfig::CurrencyType;

// Null when the context, the local player or its data is missing. The pointer is borrowed, so
// tasks ask for it again after a wait instead of keeping it across frames.
PlayerTO* PlayerOf(GlobalContext* context) {
  UserProfile* profile = context != nullptr ? context->GetLocalPlayerOrNull() : nullptr;
  return profile != nullptr ? profile->player.get() : nullptr;
}

// Null as soon as one link of the chain from the context to the settings is missing.
const trelk::game::model::PlayerSettingsTO* SettingsOf(GlobalContext* context) {
  const PlayerTO* p = PlayerOf(context);
  const auto* info = p != nullptr ? p->additionalInfo.get() : nullptr;
  return info != nullptr ? info->settings.get() : nullptr;
}

double Now(const engine::Component& c) { return c.GetEngine().GetTime().GameTime(); }

}  // namespace

// The number is created beside the label, under the same parent, so it lives and dies with that
// part of the scene. Null without the pool, the template or its AnimatedNumber component. The
// caller doesn't own the result: one that waits before using it again needs a weak reference.
AnimatedNumber* FloatNumberOver(GlobalContext& context, ui::Label& label, int32_t value,
                                std::optional<ui::Color> color) {
  if (context.templatePool == nullptr) return nullptr;
  TemplateRef numberTemplate =
      context.templatePool->LoadTemplate(std::string(trelk::gameconfig::GameConfigConstants::AnimatedNumberUI));
  if (numberTemplate == nullptr) return nullptr;
  auto* number = numberTemplate->Instantiate(label.Object().Parent()).GetComponent<AnimatedNumber>();
  if (number == nullptr) return nullptr;
  // Without a colour the number keeps the one from its template.
  if (color) number->setColor(*color);
  number->Init(label, value);
  return number;
}

// ---------------------------------------------------------------- PlayerProfileArea

int32_t PlayerProfileArea::CurrentXp() const {
  // Zero stands both for no XP and for player data that isn't there yet.
  PlayerTO* p = PlayerOf(globalContext);
  if (p == nullptr || p->coreInfo.get() == nullptr) return 0;
  return globalContext->playerCoreService.GetTotalAvailableCurrencyAmount(*p->coreInfo, CurrencyType::PlayerXP,
                                                                          std::nullopt);
}

// Draws everything once and fills the cache that RefreshFromPlayer compares against, so the next
// refresh has only real changes to draw. The context has to be set by then, as the bar and the
// card take it by reference.
void PlayerProfileArea::InitPanel() {
  if (experienceBar != nullptr) experienceBar->InitDependencies(*globalContext);
  PlayerTO* p = PlayerOf(globalContext);
  xp = CurrentXp();
  const trelk::game::model::PlayerProfileTO* profile = p != nullptr ? p->profile.get() : nullptr;
  playerLevel = profile != nullptr ? profile->level : 0;
  playerLeague = profile != nullptr ? profile->currentLeague : std::nullopt;
  // Emptied first, so that a second call for a player without an icon doesn't keep the earlier
  // one.
  specialIcon.reset();
  if (p != nullptr && p->additionalInfo.get() != nullptr && p->additionalInfo->iconInfo.get() != nullptr) {
    specialIcon = *p->additionalInfo->iconInfo;
  }
  totalTrophyScore = profile != nullptr ? profile->totalTrophyScore : 0;
  if (chooseProfileImageButton != nullptr) {
    // Clearing first keeps one action per click when the panel is initialised again. The listener
    // holds a weak reference, so a click that comes after the panel is gone does nothing.
    chooseProfileImageButton->onClick.RemoveAllListeners();
    engine::WeakRef<PlayerProfileArea> self(this);
    chooseProfileImageButton->onClick.AddListener([self] {
      if (PlayerProfileArea* area = self.Get()) area->OnPlayerProfileButtonPressed();
    });
  }
  if (playerDisplay != nullptr) {
    playerDisplay->InitDependencies(*globalContext);
    if (p != nullptr) playerDisplay->Init(*p);
  }
  if (experienceBar != nullptr) experienceBar->UpdateXpBar(xp, false);
}

void PlayerProfileArea::Update() {
  if (globalContext == nullptr) return;
  const double now = Now(*this);
  // A time of 0 means no refresh yet, so the first frame passes. After a refresh at 10.0 a frame
  // at 10.3 is skipped, since 10.3 < 10.5, and one at 10.5 runs.
  if (lastUpdateTime > 0 && now < lastUpdateTime + kRefreshSeconds) return;
  lastUpdateTime = now;
  RefreshFromPlayer();
}

void PlayerProfileArea::RefreshFromPlayer() {
  PlayerTO* p = PlayerOf(globalContext);
  // While XP flies in, the bar is counting from the old to the new amount; setting it to the
  // current total here would cut that short.
  if (p == nullptr || currencyChangeRoutine.IsRunning()) return;
  xp = CurrentXp();
  if (!playingLevelUpAnim_) {
    if (experienceBar != nullptr) experienceBar->UpdateXpBar(xp, false);
    const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
    // Looked up from the cached level. With level 4 cached, a requirement of 100 for level 5 and
    // 120 XP, the level-up starts. A level without a template above it gives null, and none
    // starts.
    const trelk::gameconfig::PlayerLevelTemplate* next =
        config != nullptr ? config->GetPlayerLevelTemplate(playerLevel + 1) : nullptr;
    RootUI* root = globalContext->GetRootUI();
    // An open popup only postpones the level-up: the test is made again at the next refresh.
    const bool popupOpen = root != nullptr && root->FindDialog(RootUI::kPopupDialogId) != nullptr;
    // The task sets `playingLevelUpAnim_` as its first step, which keeps later refreshes from
    // starting a second one.
    if (next != nullptr && xp >= next->requiredXp && !popupOpen) StartTask(ShowPlayerLevelIncrease());
  }
  if (const trelk::game::model::PlayerProfileTO* profile = p->profile.get()) {
    if (profile->level != playerLevel) {
      playerLevel = profile->level;
      if (playerDisplay != nullptr) playerDisplay->UpdatePlayerLevel(playerLevel);
    }
    // Set ahead of the icon and trophy updates, which pass the cached league on to the card.
    if (profile->currentLeague != playerLeague) playerLeague = profile->currentLeague;
    const trelk::game::model::SpecialIconInfo* icon =
        p->additionalInfo.get() != nullptr ? p->additionalInfo->iconInfo.get() : nullptr;
    // With an icon, an empty or different cache counts as a change; without one, only a cache that
    // still holds an icon does.
    if (icon != nullptr ? specialIcon != *icon : specialIcon.has_value()) {
      if (icon != nullptr) {
        specialIcon = *icon;
      } else {
        specialIcon.reset();
      }
      if (playerDisplay != nullptr) playerDisplay->UpdateLeagueAndMedal(playerLeague, icon);
    }
    if (profile->totalTrophyScore != totalTrophyScore) {
      totalTrophyScore = profile->totalTrophyScore;
      // With the cached league, so the bar keeps running toward the next one.
      if (playerDisplay != nullptr) playerDisplay->UpdatePlayerTrophies(totalTrophyScore, playerLeague);
    }
  }
  // The clan isn't cached but handed over at each refresh, as null for a player without one.
  if (playerDisplay != nullptr) playerDisplay->ShowClan(p->playerAlliance.get());
}

// The stored handle is what xpAnimationRunning, WaitForXpChange and the pause in RefreshFromPlayer
// look at; a task started without it would be overwritten by the next refresh.
void PlayerProfileArea::ShowXPChange(ui::RectTransform* source, ui::RectTransform* target, CurrencyChange change) {
  currencyChangeRoutine = StartTask(XpChangeRoutine(source, target, change));
}

engine::Task<> PlayerProfileArea::ShowXPChangeAndWait(ui::RectTransform* source, CurrencyChange change) {
  ui::RectTransform* target = nullptr;
  // Aims at the slider inside the bar, else at the bar as a whole. Without a bar the target stays
  // null: no particles fly, but the routine still runs to its end.
  if (experienceBar != nullptr && experienceBar->upgradeBar != nullptr) {
    if (ui::Slider* slider = experienceBar->upgradeBar->slider.Get()) target = ui::RectTransform::Of(&slider->Object());
  }
  if (target == nullptr && experienceBar != nullptr) target = ui::RectTransform::Of(&experienceBar->Object());
  ShowXPChange(source, target, change);
  engine::Task<> wait = WaitForXpChange();
  co_await wait;
}

// Reads the member handle anew each frame, so it also waits for an animation that replaced the
// first one in the meantime.
engine::Task<> PlayerProfileArea::WaitForXpChange() {
  while (currencyChangeRoutine.IsRunning()) co_await engine::NextFrame();
}

// Source, target and bar are held weakly, because the task spans many frames and each of them can
// be destroyed while it waits.
engine::Task<> PlayerProfileArea::XpChangeRoutine(engine::WeakRef<ui::RectTransform> source,
                                                  engine::WeakRef<ui::RectTransform> target, CurrencyChange change) {
  engine::WeakRef<ExperienceBar> bar = experienceBar;
  // Puts the bar back to the starting amount, whatever it shows now. For a change from 80 to 120
  // it jumps to 80 and counts up from there.
  if (ExperienceBar* b = bar.Get()) b->UpdateXpBar(change.previousValue, false);
  RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
  ParticleCurrencyAnimator* particles = root != nullptr ? root->particleAnimator() : nullptr;
  float reach = 0;
  if (particles != nullptr && source.Get() != nullptr && target.Get() != nullptr) {
    particles->AddCurrency(*source.Get(), *target.Get(), change);
    if (globalContext->audioService != nullptr) {
      particles->PlayCurrencySound(*globalContext->audioService, SettingsOf(globalContext));
    }
    reach = particles->timeToReachDestination();
  }
  if (ExperienceBar* b = bar.Get()) {
    // Has to be set before the animated update that uses it. With a particle delay of 0.5 the bar
    // starts after 1.5 seconds, without particles after 1.
    b->setAnimationDelayTime((particles != nullptr ? particles->delayTime : 0) + 1.0f);
    b->UpdateXpBar(change.newValue, true);
  }
  co_await engine::WaitSeconds(reach);
  while (bar.Get() != nullptr && bar.Get()->isAnimating()) co_await engine::NextFrame();
  // The handle ends with this task: the refresh runs again from here.
}

void PlayerProfileArea::OnPlayerProfileButtonPressed() {
  if (!interactable_) {
    // Runs over a copy, since an action may add or clear listeners, and changing the vector during
    // the loop would invalidate its iterators.
    const std::vector<std::function<void()>> actions = nonInteractableClickActions;
    for (const auto& action : actions) action();
    return;
  }
  RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
  if (root == nullptr) return;
  engine::WeakRef<PlayerProfileArea> self(this);
  GlobalContext* context = globalContext;
  root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath, [self, context](PlayerProfilePopup* popup) {
    // The player is looked up when the popup arrives, not when the button was pressed.
    PlayerTO* p = PlayerOf(context);
    if (popup == nullptr || p == nullptr) return;
    popup->Init(*p);
    // The name and picture can be changed from within the popup, so the card is drawn again once
    // it closes.
    popup->AddCloseAction([self] {
      if (PlayerProfileArea* area = self.Get()) area->OnPlayerProfileUpdated();
    });
  });
}

void PlayerProfileArea::OnPlayerProfileUpdated() {
  PlayerTO* p = PlayerOf(globalContext);
  if (playerDisplay != nullptr && p != nullptr) playerDisplay->Init(*p);
}

// Keeps `playingLevelUpAnim_` set from the first step until the floating number is gone. The old
// level has to be read before the dialog opens, because the dialog raises it.
engine::Task<> PlayerProfileArea::ShowPlayerLevelIncrease() {
  playingLevelUpAnim_ = true;
  const PlayerTO* before = PlayerOf(globalContext);
  const int32_t oldLevel = before != nullptr && before->profile.get() != nullptr ? before->profile->level : 0;
  RootUI* root = globalContext->GetRootUI();
  if (root != nullptr) {
    // An open dialog is already levelling up: only a new one starts.
    GlobalContext* context = globalContext;
    root->ShowDialog<PlayerLevelUpDialog>(kLevelUpDialogPath, [context](PlayerLevelUpDialog* dialog) {
      if (dialog != nullptr) dialog->InitDependencies(*context);
    });
  }
  while (root != nullptr && root->FindDialog(PlayerLevelUpDialog::kDialogId) != nullptr) co_await engine::NextFrame();

  xp = CurrentXp();
  if (experienceBar != nullptr) experienceBar->UpdateXpBar(xp, false);
  const PlayerTO* after = PlayerOf(globalContext);
  const int32_t newLevel = after != nullptr && after->profile.get() != nullptr ? after->profile->level : 0;
  // If the level-up failed, both levels are equal and no number appears; from 4 to 5, a 5 floats
  // over the card's level.
  if (newLevel > oldLevel && playerDisplay != nullptr && playerDisplay->playerLevelText != nullptr) {
    if (AnimatedNumber* number = FloatNumberOver(*globalContext, *playerDisplay->playerLevelText, newLevel, std::nullopt)) {
      // The card may be destroyed during the wait and the number with it, so it is destroyed only
      // if it still exists.
      engine::WeakRef<AnimatedNumber> floating = number;
      co_await engine::WaitSeconds(number->animationDuration());
      if (AnimatedNumber* n = floating.Get()) n->Object().Destroy();
    }
  }
  playingLevelUpAnim_ = false;
}

// ---------------------------------------------------------------- PlayerLevelUpDialog

void PlayerLevelUpDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  const PlayerTO* p = PlayerOf(globalContext);
  // Still the old level. ShowLevelChange replaces it once the level-up has gone through.
  shownLevel = p != nullptr && p->profile.get() != nullptr ? p->profile->level : 0;
  if (const ClientLocalisationRepository* localisation = context.localisationRepository.get()) {
    const std::pair<ui::Label*, const char*> captions[] = {{titleText, "Title_PlayerLevelUpDialog"},
                                                           {minionLevelLabel, "MinionLevel_PlayerProfile"},
                                                           {towerLevelLabel, "TowerLevel_PlayerProfile"}};
    for (const auto& [label, key] : captions) {
      if (label != nullptr) label->SetText(localisation->GetTranslation(key));
    }
  }
  // Before the task starts, so that the old values are on screen when the animation begins.
  ShowPlayerLevel();
  // Without this a second call would leave two tasks running, each asking for a level-up.
  StopAllTasks();
  StartTask(ShowLevelChange());
}

const trelk::gameconfig::PlayerLevelTemplate* PlayerLevelUpDialog::LevelTemplate() const {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  return config != nullptr ? config->GetPlayerLevelTemplate(shownLevel) : nullptr;
}

void PlayerLevelUpDialog::ShowPlayerLevel() {
  const trelk::gameconfig::PlayerLevelTemplate* playerLevelTemplate = LevelTemplate();
  // For an unknown level, or without a configuration, the labels keep the text they have.
  if (playerLevelTemplate == nullptr) return;
  const ClientLocalisationRepository* localisation =
      globalContext != nullptr ? globalContext->localisationRepository.get() : nullptr;
  const std::string prefix =
      localisation != nullptr ? localisation->GetTranslation(UILabelConstants::PlayerLevelPrefix) : "";
  if (playerLevelText != nullptr) playerLevelText->SetText(std::to_string(playerLevelTemplate->playerLevel));
  if (minionLevelText != nullptr) {
    minionLevelText->SetText(FormatIndexed("{0} {1}", {prefix, std::to_string(playerLevelTemplate->minionLevel)}));
  }
  if (towerLevelText != nullptr) {
    towerLevelText->SetText(FormatIndexed("{0} {1}", {prefix, std::to_string(playerLevelTemplate->towerLevel)}));
  }
}

void PlayerLevelUpDialog::CloseSelf() {
  RootUI* root = globalContext != nullptr ? globalContext->GetRootUI() : nullptr;
  // The root closes the dialog only if it is the one registered under the id; otherwise the call
  // could close another instance, so this one closes itself.
  if (root != nullptr && root->FindDialog(kDialogId) == this) {
    root->CloseDialog(kDialogId);
  } else {
    Close();
  }
}

engine::Task<> PlayerLevelUpDialog::ShowLevelChange() {
  // The old minion and tower levels have to be taken before the level-up, as LevelTemplate follows
  // `shownLevel`.
  const trelk::gameconfig::PlayerLevelTemplate* before = LevelTemplate();
  const int32_t oldMinion = before != nullptr ? before->minionLevel : 0;
  const int32_t oldTower = before != nullptr ? before->towerLevel : 0;
  PlayerTO* p = PlayerOf(globalContext);
  // The level is raised before the first wait, so the gain doesn't depend on the animation being
  // played to its end. A failure closes the dialog at once, with nothing animated.
  if (p == nullptr || p->coreInfo.get() == nullptr ||
      globalContext->GetGameLogicHandler().LevelUpPlayer(*p->coreInfo, p->profile.get()) ==
          LevelUpPlayerResult::Failed) {
    CloseSelf();
    co_return;
  }
  // The labels still show the old level: they change only at the ShowPlayerLevel call after both
  // delays.
  shownLevel = p->profile.get() != nullptr ? p->profile->level : 0;
  co_await engine::WaitSeconds(animationStartDelay);

  for (SimpleTransformAnimationComponent* animation : animations) {
    if (animation != nullptr) animation->Play();
  }
  co_await engine::WaitSeconds(levelUpDelay);

  ShowPlayerLevel();
  float numberSeconds = 0;
  const trelk::gameconfig::PlayerLevelTemplate* after = LevelTemplate();
  if (playerLevelText != nullptr && after != nullptr) {
    if (AnimatedNumber* number = FloatNumberOver(*globalContext, *playerLevelText, after->playerLevel, kNumberColor)) {
      // Added to the closing wait, so the dialog outlasts the number: 1.5 seconds of animation and
      // a wait of 1 give 2.5.
      numberSeconds = number->animationDuration();
    }
  }
  // Without a template the new values equal the old ones, so neither comparison below floats a
  // number.
  const int32_t newMinion = after != nullptr ? after->minionLevel : oldMinion;
  const int32_t newTower = after != nullptr ? after->towerLevel : oldTower;
  // Each level gets its own pause and number only if it rose. Minion 3 to 4 with the tower staying
  // at 3 gives one pause and one number.
  if (newMinion > oldMinion) {
    co_await engine::WaitSeconds(timeBetweenValueChanges);
    if (minionLevelText != nullptr) FloatNumberOver(*globalContext, *minionLevelText, newMinion, kNumberColor);
  }
  if (newTower > oldTower) {
    co_await engine::WaitSeconds(timeBetweenValueChanges);
    if (towerLevelText != nullptr) FloatNumberOver(*globalContext, *towerLevelText, newTower, kNumberColor);
  }
  co_await engine::WaitSeconds(numberSeconds + waitTimeBeforeClosing);
  CloseSelf();
}
