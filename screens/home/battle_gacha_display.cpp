/*
 * Shows the player's currency as a bar toward the cost of one gacha and lets a button buy that
 * gacha. InitDependencies must come before Init, which reads the stored context to choose the
 * gacha, fill the labels and connect the button and the purchaser. After that Update polls the
 * amount about once a second, and Refresh redraws only when it differs from playerCurrencyAmount.
 * A click goes to the purchaser, and its response makes the button usable again.
 */
#include "screens/home/battle_gacha_display.h"

#include <string>

#include "gameconfig/game_config.h"
#include "net/flows/purchase_flows.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

using platform::engine::WeakRef;

void BattleGachaProgressDisplay::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  rootUI = context.GetRootUI();
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->InitDependencies(context);
  if (GachaDisplay* display = gachaDisplay.Get()) display->InitDependencies(context);
  UpgradeBar* bar = aurexGachaBar.Get();
  if (bar != nullptr) bar->InitDependencies(context.templatePool.get());
  AbstractMainDialog* home = rootUI ? rootUI->GetMainDialog() : nullptr;
  // The slider's sounds need the main dialog as their owner, so without one the bar works but gets
  // no sounds from here.
  if (bar != nullptr && home != nullptr) {
    if (SliderAnimator* animator = bar->GetSliderAnimator()) {
      UserProfile* profile = context.GetLocalPlayerOrNull();
      animator->InitSounds(context.audioService.get(),
                           profile != nullptr ? SettingsOf(*profile) : PlayerSettingsSource{},
                           static_cast<UIDialog*>(home));
    }
  }
}

// Missing player data gives no value instead of 0, so Refresh can leave the display as it is and
// not show a false drop to zero.
std::optional<int32_t> BattleGachaProgressDisplay::PlayerAmount() const {
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || !profile->player || !profile->player->coreInfo) return std::nullopt;
  return globalContext->playerCoreService.GetCurrency(*profile->player->coreInfo, currencyType, std::nullopt).amount;
}

int32_t BattleGachaProgressDisplay::AffordableCount(int32_t amount) const {
  // Without a gacha priced in Keys there is nothing to divide by.
  if (battleGachaCost < 1 || amount < 0) return 0;
  // Integer division drops the remainder: with a cost of 10, an amount of 27 gives 2 and 9 gives
  // 0.
  return amount / battleGachaCost;
}

void BattleGachaProgressDisplay::ShowAffordable(int32_t amount) {
  const bool affordable = AffordableCount(amount) > 0;
  if (platform::ui::Label* text = numPurchasableGachasText.Get()) text->SetText(std::to_string(AffordableCount(amount)));
  for (const auto& o : gachaAvailableObjects) {
    if (platform::engine::GameObject* object = o.Get()) object->SetActive(affordable);
  }
}

void BattleGachaProgressDisplay::Init(GachaPurchaser* purchaser, trelk::gameconfig::CurrencyType type) {
  if (platform::ui::Label* reward = gachaRewardTxt.Get(); reward && globalContext && globalContext->localisationRepository) {
    reward->SetText(globalContext->localisationRepository->GetTranslation(kRewardKey));
  }
  if (platform::ui::Label* caption = numPurchasableGachasCaption.Get();
      caption && globalContext && globalContext->localisationRepository) {
    caption->SetText(globalContext->localisationRepository->GetTranslation(kCountCaptionKey));
  }
  // Kept as a plain pointer and used on later clicks, so the purchaser has to outlive its use
  // here.
  gachaPurchaser = purchaser;
  currencyType = type;
  if (CurrencyDisplay* display = currencyDisplay.Get()) display->ShowCurrency(type, 0);
  // Cleared first, so that a repeated Init which finds no priced gacha doesn't keep the earlier
  // one.
  battleGachaTemplateId.reset();
  battleGachaCost = -1;
  const auto* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  if (config != nullptr) {
    // The container's order decides which gacha wins: the first with a cost of at least 1 is
    // taken, even if a later one is cheaper.
    for (const auto& [id, gacha] : config->availableGatchas) {
      if (gacha.costKeys < 1) continue;
      battleGachaTemplateId = gacha.gatchaId;
      battleGachaCost = gacha.costKeys;
      if (GachaDisplay* display = gachaDisplay.Get()) display->ShowGacha(gacha);
      break;
    }
  }
  if (platform::ui::Button* button = purchaseButton.Get()) {
    if (globalContext && globalContext->localisationRepository) {
      UIHelper::SetControlLabel(&button->Object(), kOpenKey, *globalContext->localisationRepository);
    }
    // Without this a second Init would add a second listener, and one click would try to buy
    // twice.
    button->onClick.RemoveAllListeners();
    // The button holds the listener, so it captures a weak reference and does nothing once the
    // widget is gone.
    WeakRef<BattleGachaProgressDisplay> self(this);
    button->onClick.AddListener([self] {
      if (BattleGachaProgressDisplay* widget = self.Get()) widget->OnGachaButtonClicked();
    });
    button->SetInteractable(battleGachaTemplateId.has_value());
  }
  if (purchaser != nullptr) {
    WeakRef<BattleGachaProgressDisplay> self(this);
    purchaser->AddResponseListener([self](const trelk::game::proto::RespPlayGatcha& response) {
      if (BattleGachaProgressDisplay* widget = self.Get()) widget->OnGachaOpenResponsed(response);
    });
  }
  const int32_t amount = PlayerAmount().value_or(0);
  if (UpgradeBar* bar = aurexGachaBar.Get()) {
    if (battleGachaCost >= 1) {
      bar->Init(battleGachaCost, amount, amount >= battleGachaCost);
    } else {
      bar->InitEmpty(std::to_string(amount));
    }
  }
  // playerCurrencyAmount is not set here. At its initial -1 the first Refresh takes any amount
  // from 0 up as a rise, and so also starts the animations.
  ShowAffordable(amount);
}

void BattleGachaProgressDisplay::Update() {
  UpgradeBar* bar = aurexGachaBar.Get();
  // A running slider is left to finish; a newer amount is picked up by the first Update after it.
  if (bar != nullptr && bar->IsSliderAnimating()) return;
  const double now = GetEngine().GetTime().GameTime();
  // A lastUpdateTime of 0 means no refresh yet, so the first one doesn't wait. Later, with the
  // last at 12.0, 12.6 is skipped and 13.0 goes through.
  if (lastUpdateTime != 0 && now - lastUpdateTime < kUpdateInterval) return;
  Refresh();
  lastUpdateTime = now;
}

void BattleGachaProgressDisplay::Refresh() {
  const std::optional<int32_t> known = PlayerAmount();
  if (!known || *known == playerCurrencyAmount) return;
  const int32_t amount = *known;
  if (UpgradeBar* bar = aurexGachaBar.Get(); bar && battleGachaCost >= 1) {
    bar->setCanUpgrade(amount >= battleGachaCost);
    // A rise is animated and is given the particles' travel time, or 0 without an animator. A
    // fall, such as 30 to 20 after a purchase, is set at once.
    if (amount > playerCurrencyAmount) {
      ParticleCurrencyAnimator* particles = rootUI ? rootUI->particleAnimator() : nullptr;
      bar->AnimateToValue(amount, particles ? particles->timeToReachDestination() : 0.0f, {});
    } else {
      bar->setCurrentValue(amount);
    }
  }
  ShowAffordable(amount);
  const bool affordable = AffordableCount(amount) > 0;
  for (const auto& a : animations) {
    SimpleTransformAnimation* animation = a.Get();
    if (animation == nullptr) continue;
    // Checking IsPlaying keeps a running animation from being started again at each change of the
    // amount.
    if (affordable && !animation->IsPlaying()) animation->Play();
    if (!affordable && animation->IsPlaying()) animation->Stop();
  }
  // Stored last, because the choice between rise and fall above needs the old amount.
  playerCurrencyAmount = amount;
}

// With 30 owned and 20 passed in, the bar is put to 20 and Refresh then sees a rise to 30 and
// animates it, without waiting for the next poll. If both are equal, Refresh returns early and the
// bar just stands at that amount.
void BattleGachaProgressDisplay::AnimateFrom(int32_t previousAmount) {
  playerCurrencyAmount = previousAmount;
  if (UpgradeBar* bar = aurexGachaBar.Get(); bar && battleGachaCost >= 1) bar->setCurrentValue(previousAmount);
  Refresh();
}

void BattleGachaProgressDisplay::OnGachaButtonClicked() {
  if (!battleGachaTemplateId || gachaPurchaser == nullptr) return;
  const bool started = gachaPurchaser->BuyGachaWithCurrencyCheck(*battleGachaTemplateId);
  // The button is locked only while a response is due, since that response is what unlocks it;
  // locking after a refused purchase would leave it dead until the next Init.
  if (started && gachaPurchaser->WaitingForResponse()) {
    if (platform::ui::Button* button = purchaseButton.Get()) button->SetInteractable(false);
  }
}

void BattleGachaProgressDisplay::OnGachaOpenResponsed(const trelk::game::proto::RespPlayGatcha& /*response*/) {
  // The response's content doesn't matter here; the new amount reaches the bar through the next
  // Refresh.
  if (platform::ui::Button* button = purchaseButton.Get()) button->SetInteractable(true);
}

platform::ui::RectTransform* BattleGachaProgressDisplay::GetGachaCurrencyTarget() const {
  UpgradeBar* bar = aurexGachaBar.Get();
  return bar ? bar->Object().GetComponent<platform::ui::RectTransform>() : nullptr;
}
