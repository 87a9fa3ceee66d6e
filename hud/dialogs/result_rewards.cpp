/*
 * Books a battle's rewards for the result screen and plays them as counters, trophies and one
 * upgrade bar per hero. Booking fills the reward fields and sets rewardsReceived; two tasks, one
 * for the counters and one for the hero bars, wait for that flag and then read the fields, so
 * rewards and animations may come in either order. Rewards that arrive after the counters gave up
 * waiting start both tasks again. SkipAnimation clears animate, which ends the spaced waits and
 * makes the remaining steps immediate.
 */
#include "hud/dialogs/result_rewards.h"

#include <algorithm>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/game_logic.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

using platform::engine::GameObject;
using trelk::game::model::Currency;
using trelk::gameconfig::CurrencyType;

namespace {

// The one mode whose friendly battles still have their rewards booked.
constexpr int32_t kCoopMode = 6;

}  // namespace

// ---------------------------------------------------------------- counter

void BattleResultRewardArea::InitDependencies(GlobalContext& globalContext, UIDialog* dialog) {
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->InitDependencies(globalContext);
  if (dialog == nullptr) {
    // A caller without a dialog at hand gets the result dialog, looked up by its id, for the
    // number's sounds.
    if (RootUI* root = globalContext.GetRootUI()) dialog = root->FindDialog(BattleResultDialog::kDialogId);
  }
  if (NumberAnimator* number = numberAnimator.Get()) number->InitSounds(globalContext, dialog);
}

void BattleResultRewardArea::Show() {
  if (GameObject* g = graphicParentObject.Get()) g->SetActive(true);
  if (SimpleTransformAnimation* a = animator.Get()) a->Play();
}

void BattleResultRewardArea::Hide() {
  if (GameObject* g = graphicParentObject.Get()) g->SetActive(false);
}

void BattleResultRewardArea::AddCurrency(bool animate) {
  // A pending amount is counted once: the flag is cleared below, so when a skip has already set
  // the number, the animation's own call that follows does nothing.
  if (!hasCurrencyToAdd) return;
  if (NumberAnimator* number = numberAnimator.Get()) {
    if (animate) {
      number->AnimateValue(0, currencyAmountToAdd, kCountSeconds);
    } else {
      number->SetValue(currencyAmountToAdd);
    }
  }
  hasCurrencyToAdd = false;
}

// ---------------------------------------------------------------- hero bar

void BattleResultHeroRewardElement::InitDependencies(GlobalContext& globalContext) {
  globalContext_ = &globalContext;
  if (UpgradeBar* bar = progressBar.Get()) bar->InitDependencies(globalContext.templatePool.get());
}

int32_t BattleResultHeroRewardElement::PlayerPieces() const {
  if (globalContext_ == nullptr || localPlayer_ == nullptr || !localPlayer_->player || !localPlayer_->player->coreInfo) {
    // Incomplete player data counts as no pieces.
    return 0;
  }
  return globalContext_->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*localPlayer_->player->coreInfo,
                                                                                 CurrencyType::HeroPiece, heroTemplateId);
}

bool BattleResultHeroRewardElement::CanUpgrade() const {
  if (globalContext_ == nullptr || localPlayer_ == nullptr) return false;
  return globalContext_->GetGameLogicHandler().EnoughPiecesToIncreaseHeroLevel(*localPlayer_, heroTemplateId);
}

void BattleResultHeroRewardElement::Init(const trelk::gameconfig::HeroTemplate& hero, UserProfile& player,
                                         int32_t creditedPieces) {
  localPlayer_ = &player;
  heroTemplateId = hero.id.value_or("");
  // InitDependencies has to come first; without it only the player and the hero id are kept and
  // the bar is not set up.
  if (globalContext_ == nullptr) return;
  if (globalContext_->uiHelper) globalContext_->uiHelper->SetHeroIcon(&hero, heroIcon.Get());
  const trelk::gameconfig::GameConfig* config = globalContext_->GetGameConfig();
  const auto* owned = player.player && player.player->heroes
                          ? player.player->heroes->GetUnlockedHeroByTemplateId(heroTemplateId)
                          : nullptr;
  // The cost of the level after the present one. A hero the player does not own, or a level
  // without a cost entry, leaves barSetUp_ as it was, and AddXp then passes over a bar that was
  // never set up.
  const auto* cost = config != nullptr && owned != nullptr ? config->GetHeroLevelUpMatrix(hero.rank, owned->level + 1)
                                                           : nullptr;
  UpgradeBar* bar = progressBar.Get();
  if (cost == nullptr || bar == nullptr) return;
  // Credited pieces are already among the player's, so they are taken off for the start: with 50
  // held and 20 of them credited the bar starts at 30, and AddXp(20) brings it to 50.
  currentPieces = PlayerPieces() - creditedPieces;
  // CanUpgrade looks at the real holdings, credited pieces included. With a cost of 40, 50 held
  // and 20 credited, the upgrade is affordable but the bar starts at 30, so the mark stays off
  // until the bar has filled.
  bar->Init(cost->piecesRequired, currentPieces,
            CanUpgrade() && (creditedPieces == 0 || currentPieces >= cost->piecesRequired));
  if (SliderAnimator* slider = bar->GetSliderAnimator()) {
    UIDialog* dialog = nullptr;
    if (RootUI* root = globalContext_->GetRootUI()) dialog = root->FindDialog(BattleResultDialog::kDialogId);
    slider->InitSounds(globalContext_->audioService.get(), SettingsOf(player), dialog);
  }
  barSetUp_ = true;
}

void BattleResultHeroRewardElement::AddXp(int32_t amount, bool animate) {
  UpgradeBar* bar = progressBar.Get();
  if (barSetUp_ && bar != nullptr) {
    const int32_t target = currentPieces + amount;
    if (animate) {
      // The bar may call back after this element has gone, so the callback holds it weakly.
      platform::engine::WeakRef<BattleResultHeroRewardElement> self(this);
      bar->AnimateToValue(target, kBarSeconds, [self, target](float value) {
        BattleResultHeroRewardElement* element = self.Get();
        // The values on the way are passed over; the upgrade mark is decided only once the target
        // is reached.
        if (element == nullptr || value < static_cast<float>(target)) return;
        if (UpgradeBar* b = element->progressBar.Get()) b->setCanUpgrade(element->CanUpgrade());
      });
    } else {
      bar->setCurrentValue(target);
      bar->setCanUpgrade(CanUpgrade());
      bar->UpdateDisplay();
    }
  }
  // Brought in line with the real holdings at once, even while the bar still moves; the animation
  // keeps its own target.
  currentPieces = PlayerPieces();
}

// ---------------------------------------------------------------- booking

void BattleResultDialog::ShowRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) {
  // These rewards are not in the player's holdings yet, so the present amounts are the ones from
  // before.
  BookRewards(rewards, false);
}

// `credited` tells whether the player's data already includes the rewards. It decides if the
// present amounts are the end or the start of each change shown.
void BattleResultDialog::BookRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards, bool credited) {
  if (IsFriendlyBattle() && static_cast<int32_t>(rewards.battleModeType) != kCoopMode) {
    // Nothing is booked, but the flag is still set, so the waiting animations go on instead of
    // running out their time.
    rewardsReceived = true;
  } else {
    currencyChanges.clear();
    if (localPlayer != nullptr && localPlayer->player && localPlayer->player->coreInfo && globalContext != nullptr) {
      auto& core = *localPlayer->player->coreInfo;
      for (const Currency& c : rewards.rewardedCurrencies) {
        const auto* t = CurrencyTemplateOf(c);
        // Pieces are shown on the hero bars, not as a currency change.
        if (t == nullptr || t->currencyType == CurrencyType::HeroPiece) continue;
        const int32_t now =
            globalContext->GetPlayerCoreService().GetTotalAvailableCurrencyAmount(core, t->currencyType, {});
        // With 120 held and 20 rewarded, credited rewards give 100 to 120 and uncredited ones 120
        // to 140.
        const int32_t before = credited ? now - c.amount : now;
        currencyChanges.emplace_back(t->currencyType, before, before + c.amount);
      }
    }
    numOfTrophiesRewarded = rewards.trophyChange;
    if (localPlayer != nullptr && localPlayer->player && localPlayer->player->profile) {
      const int32_t total = localPlayer->player->profile->totalTrophyScore;
      // A credited change is taken off the total, so 210 after a gain of 10 starts from 200; the
      // start does not go below 0.
      previousTrophies = credited ? std::max(0, total - numOfTrophiesRewarded) : total;
    }
    newTrophies = previousTrophies + numOfTrophiesRewarded;
    if (credited) {
      // The bars start from the pieces the player held before.
      std::map<std::string, int32_t> pieces;
      for (const Currency& c : rewards.rewardedCurrencies) {
        const auto* t = CurrencyTemplateOf(c);
        if (t != nullptr && t->currencyType == CurrencyType::HeroPiece) pieces[t->bindToTemplateId.value_or("")] += c.amount;
      }
      creditedPieces_ = std::move(pieces);
    }
    ProcessRewardedCurrencies(rewards.rewardedCurrencies);
    // Only meant for the bars made in the call above; left in place, it would lower the start of
    // bars that a later booking makes.
    creditedPieces_.clear();
    SetButtonsInteractable(true);
  }
  // A reward animation that ended without them (unverified, or tired of
  // waiting) shows them now; a hidden screen, once it is shown again.
  if (rewardsAnimatedEmpty_ && Object().ActiveInHierarchy()) {
    // rewardsReceived is set by now, so both restarted tasks pass their wait at once. Clearing
    // this flag keeps the next booking from starting them again.
    rewardsAnimatedEmpty_ = false;
    ShowRewardsOnUI();
    ShowHeroXP();
  }
}

void BattleResultDialog::ProcessRewardedCurrencies(const std::vector<Currency>& currencies) {
  rewardedCurrencies = currencies;
  for (const Currency& c : currencies) {
    const auto* t = CurrencyTemplateOf(c);
    // The unknown entry stays in rewardedCurrencies, so RewardAnimation checks for a missing
    // template as well.
    if (t == nullptr) {
      common::MWLogger::Warn("battle reward of unknown currency ", c.currencyTemplateId.value_or(""), " skipped");
      continue;
    }
    switch (t->currencyType) {
      case CurrencyType::Keys:
        numOfKeysRewarded = c.amount;
        break;
      case CurrencyType::Coins:
        numOfCoinsRewardeded = c.amount;
        break;
      case CurrencyType::HeroPiece: {
        numOfXPPerHeroRewarded = c.amount;
        const std::string hero = t->bindToTemplateId.value_or("");
        xpToAdd[hero] = c.amount;
        // One bar per hero: the later reward's.
        if (auto earlier = heroXPIndicators.find(hero); earlier != heroXPIndicators.end()) {
          // Dropping the map entry alone would leave the old bar's object under its parent.
          if (BattleResultHeroRewardElement* old = earlier->second.Get()) old->Object().Destroy();
          heroXPIndicators.erase(earlier);
        }
        const auto credited = creditedPieces_.find(hero);
        if (BattleResultHeroRewardElement* bar =
                CreateHeroXPBar(hero, credited != creditedPieces_.end() ? credited->second : 0)) {
          // Kept hidden until HeroXPAnimation reaches it. A hero whose bar could not be made gets
          // no entry.
          bar->Object().SetActive(false);
          heroXPIndicators[hero] = bar;
        }
        break;
      }
      default:
        break;
    }
  }
  // Lets both animation tasks out of their wait.
  rewardsReceived = true;
}

void BattleResultDialog::CreditSinglePlayerRewards(const std::vector<Currency>& currencies) {
  currencyChanges.clear();
  // Has to run before the top-ups below, because a new bar reads the player's pieces as its start.
  // With 30 held and 20 won it goes from 30 to 50; made after the top-up it would go from 50 to
  // 70.
  ProcessRewardedCurrencies(currencies);
  if (globalContext == nullptr || localPlayer == nullptr || !localPlayer->player || !localPlayer->player->coreInfo) return;
  PlayerCoreService& core = globalContext->GetPlayerCoreService();
  auto& info = *localPlayer->player->coreInfo;
  for (const Currency& c : currencies) {
    const auto* t = CurrencyTemplateOf(c);
    if (t == nullptr) {
      // Granted by the backend all the same: kept, though nothing shows it.
      core.TopupCurrency(info, c);
      continue;
    }
    if (t->currencyType == CurrencyType::HeroPiece) {
      const std::string hero = t->bindToTemplateId.value_or("");
      if (heroXPIndicators.find(hero) == heroXPIndicators.end()) {
        if (BattleResultHeroRewardElement* bar = CreateHeroXPBar(hero)) {
          bar->Object().SetActive(false);
          heroXPIndicators[hero] = bar;
        }
      }
    }
    // Read on both sides of each top-up, so two rewards of one currency follow on: 20 and then 30
    // on top of 100 give 100 to 120 and 120 to 150.
    const int32_t before = core.GetTotalAvailableCurrencyAmount(info, t->currencyType, {});
    core.TopupCurrency(info, c);
    const int32_t after = core.GetTotalAvailableCurrencyAmount(info, t->currencyType, {});
    currencyChanges.emplace_back(t->currencyType, before, after);
  }
}

// Returns null when the hero, the config or the template is missing; otherwise the bar is set up
// under heroXPObjectParent and the caller decides when it shows.
BattleResultHeroRewardElement* BattleResultDialog::CreateHeroXPBar(const std::string& heroTemplateId,
                                                                   int32_t creditedPieces) {
  const trelk::gameconfig::GameConfig* config = BattleConfig();
  if (config == nullptr || heroTemplateId.empty() || globalContext == nullptr || localPlayer == nullptr) return nullptr;
  const auto* hero = config->heroes.Find(heroTemplateId);
  if (hero == nullptr || !heroXPTemplate) return nullptr;
  GameObject& o = heroXPTemplate->Instantiate(heroXPObjectParent.Get());
  auto* element = o.GetComponent<BattleResultHeroRewardElement>();
  if (element == nullptr) {
    // A template without the component would otherwise leave a stray object on the screen.
    o.Destroy();
    return nullptr;
  }
  // Init needs the context that this call stores.
  element->InitDependencies(*globalContext);
  element->Init(*hero, *localPlayer, creditedPieces);
  return element;
}

// ---------------------------------------------------------------- animations

platform::engine::Wait BattleResultDialog::SpacedWait(float seconds) {
  // A skip ends the wait under way too.
  const double end = GetEngine().GetTime().GameTime() + seconds;
  // Once animate is false the condition holds at the first check, so later waits cost no spacing.
  return platform::engine::WaitUntil([this, end] { return !animate || GetEngine().GetTime().GameTime() >= end; });
}

void BattleResultDialog::ShowRewardsOnUI() {
  // A run still under way would go on filling the same list of counters.
  rewardTask_.Stop();
  rewardTask_ = StartTask(RewardAnimation());
}

void BattleResultDialog::ShowHeroXP() {
  xpTask_.Stop();
  xpTask_ = StartTask(HeroXPAnimation());
}

platform::engine::Task<> BattleResultDialog::RewardAnimation() {
  // The wait ends when the rewards arrive, when the result is known to be unverified, or after
  // kRewardsWaitSeconds of game time.
  const double giveUp = GetEngine().GetTime().GameTime() + kRewardsWaitSeconds;
  while (!rewardsReceived && !resultUnverified && GetEngine().GetTime().GameTime() < giveUp) {
    co_await platform::engine::NextFrame();
  }
  if (!rewardsReceived) {
    // Nothing to count (yet): the way out opens; rewards that come later
    // start this again.
    rewardsAnimatedEmpty_ = true;
    if (platform::ui::CanvasGroup* area = rewardArea.Get()) area->SetAlpha(0);
    ShowExitButton();
    co_return;
  }
  const auto* map = Map();
  // Without a map no trophies are shown.
  const bool trophiesShown = map != nullptr && !map->IsPvEMap();
  const bool friendlyPvP = IsFriendlyBattle() && map != nullptr && !map->IsCoopMap();
  // The panel counts keys, coins and gems (and the trophies); the pieces
  // have their own bars.
  const bool counted = std::any_of(rewardedCurrencies.begin(), rewardedCurrencies.end(), [this](const Currency& c) {
    const auto* t = CurrencyTemplateOf(c);
    return t != nullptr && (t->currencyType == CurrencyType::Keys || t->currencyType == CurrencyType::Coins ||
                            t->currencyType == CurrencyType::Premium);
  });
  // A battle that brought only pieces (the tutorial's) would leave the panel
  // empty.
  if (!counted && (!trophiesShown || friendlyPvP)) {
    if (platform::ui::CanvasGroup* area = rewardArea.Get()) area->SetAlpha(0);
    ShowExitButton();
    co_return;
  }
  if (platform::ui::CanvasGroup* area = rewardArea.Get()) area->SetAlpha(1);
  // Counters of a run that hiding the screen cut short.
  for (auto& display : currencyRewardDisplays) {
    if (BattleResultRewardArea* d = display.Get()) d->Object().Destroy();
  }
  currencyRewardDisplays.clear();
  for (const Currency& c : rewardedCurrencies) {
    const auto* t = CurrencyTemplateOf(c);
    if (t == nullptr || !rewardCurrencyTemplate || globalContext == nullptr) continue;
    if (t->currencyType != CurrencyType::Keys && t->currencyType != CurrencyType::Coins &&
        t->currencyType != CurrencyType::Premium) {
      continue;
    }
    GameObject& o = rewardCurrencyTemplate->Instantiate(rewardCurrencyParent.Get());
    auto* display = o.GetComponent<BattleResultRewardArea>();
    if (display == nullptr) {
      o.Destroy();
      continue;
    }
    display->InitDependencies(*globalContext, this);
    if (CurrencyDisplay* currency = display->currencyDisplay.Get()) currency->ShowCurrency(t->currencyType, 0);
    display->Hide();
    // The counter is made hidden and at 0; the amount waits here until the loop below shows the
    // counters one after another.
    display->SetPending(c.amount);
    currencyRewardDisplays.push_back(display);
  }
  if (BattleResultRewardArea* trophies = trophyRewardDisplay.Get()) {
    if (trophiesShown) {
      trophies->Object().SetActive(true);
      trophies->Show();
      // The amount has to be pending before AddCurrency, which otherwise returns without counting.
      trophies->SetPending(numOfTrophiesRewarded);
      trophies->AddCurrency(animate);
      if (LeagueDisplay* league = leagueDisplay.Get()) {
        if (UpgradeBar* bar = league->trophyBar.Get()) bar->AddValue(numOfTrophiesRewarded, 1.0f);
      }
    } else {
      trophies->Hide();
    }
  }
  if (animate) {
    platform::engine::Wait spacing = SpacedWait(rewardAnimationSpacing);
    co_await spacing;
  }
  for (size_t i = 0; i < currencyRewardDisplays.size(); ++i) {
    // Looked up afresh on each round, since a counter may have been destroyed while the task was
    // waiting.
    BattleResultRewardArea* display = currencyRewardDisplays[i].Get();
    if (display == nullptr) continue;
    display->Show();
    display->AddCurrency(animate);
    if (animate) {
      platform::engine::Wait spacing = SpacedWait(rewardAnimationSpacing);
      co_await spacing;
    }
  }
  // The MVP mark waits until the counters have had their turn.
  if (auto mvp = uiHeroesById.find(playerTeamMVPId); mvp != uiHeroesById.end()) {
    if (BattleResultPlayerHeroDisplay* display = mvp->second.Get()) display->SetMVP(true);
  }
  ShowExitButton();
}

platform::engine::Task<> BattleResultDialog::HeroXPAnimation() {
  const double giveUp = GetEngine().GetTime().GameTime() + kRewardsWaitSeconds;
  while (!rewardsReceived && !resultUnverified && GetEngine().GetTime().GameTime() < giveUp) {
    co_await platform::engine::NextFrame();
  }
  // Nothing to do here without rewards: RewardAnimation opens the exit, and a late booking starts
  // this task again.
  if (!rewardsReceived) co_return;
  heroXPShown_ = true;
  if (platform::ui::CanvasGroup* xp = heroXPAreaCanvasGroup.Get()) {
    xp->SetAlpha(heroXPIndicators.empty() ? 0.0f : 1.0f);
  }
  // A copy: a late reward may book bars meanwhile.
  const auto bars = heroXPIndicators;
  for (const auto& [hero, ref] : bars) {
    BattleResultHeroRewardElement* bar = ref.Get();
    // The copy may still name a bar that a later booking has replaced and destroyed.
    if (bar == nullptr) continue;
    bar->Object().SetActive(true);
    // Read from the member, not from a copy, so an amount booked during the waits is the one used.
    if (auto amount = xpToAdd.find(hero); amount != xpToAdd.end()) bar->AddXp(amount->second, animate);
    if (animate) {
      platform::engine::Wait spacing = SpacedWait(xpAnimationSpacing);
      co_await spacing;
    }
  }
}

void BattleResultDialog::SkipAnimation() {
  for (auto& ref : currencyRewardDisplays) {
    BattleResultRewardArea* display = ref.Get();
    if (display == nullptr) continue;
    // Sets the amounts that have not been counted yet. A counter already running has used up its
    // pending amount, so this call passes it by and the check below finishes it.
    display->AddCurrency(false);
    if (NumberAnimator* number = display->numberAnimator.Get(); number != nullptr && number->IsCounting()) {
      number->SkipAnimation();
    }
  }
  if (BattleResultRewardArea* trophies = trophyRewardDisplay.Get()) {
    if (NumberAnimator* number = trophies->numberAnimator.Get(); number != nullptr && number->IsCounting()) {
      number->SkipAnimation();
    }
  }
  // Ends the spaced wait under way; the running tasks then show what is left without pauses,
  // setting the numbers and bars instead of animating them.
  animate = false;
  if (platform::animation::Animator* a = animator.Get()) a->SetSpeed(kSkippedAnimatorSpeed);
}

// Each way RewardAnimation can finish comes through here, with or without rewards, so the player
// is not kept on the screen.
void BattleResultDialog::ShowExitButton() {
  exitButtonShown = true;
  // However the rewards came (or none did), the way out is open now.
  SetButtonsInteractable(true);
  // From here on there is no counter left to skip.
  if (platform::ui::Button* skip = btnSkip.Get()) skip->Object().SetActive(false);
  if (platform::animation::Animator* a = animator.Get()) a->SetTrigger(kShowExitTrigger);
}
