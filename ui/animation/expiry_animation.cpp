/*
 * Shows a reward through its stages: pending, ready to collect, and paid out with a countdown and
 * an animation. Stop is the common reset that hides the objects of all stages and ends running
 * tasks; setup and the pending stage begin with it. The payout is a coroutine that first waits for
 * TransferCurrency to count the amount down, then plays the reward animations, hides everything it
 * showed and reports completion. InitDependencies has to run before the ready stage can fill in
 * its text.
 */
#include "ui/animation/expiry_animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameconfig/game_config.h"
#include "gameconfig/loading/config_handler.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/media/time_format.h"

namespace engine = platform::engine;
namespace ui = platform::ui;

namespace {
void SetActive(const std::vector<engine::WeakRef<engine::GameObject>>& objects, bool active) {
  for (const auto& w : objects) {
    if (engine::GameObject* o = w.Get()) o->SetActive(active);
  }
}
}  // namespace

// The services are kept as plain pointers that this object does not own, so the context has to
// outlive its use of them.
void ExpiryAnimation::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisationRepository = context.localisationRepository.get();
  gameConfigHandler = context.gameConfigHandler.get();
  rootUI = context.GetRootUI();
  Stop();
}

void ExpiryAnimation::ShowPending() {
  Stop();
  SetActive(pendingObjects, true);
}

// Only the first reward in the list is shown; an empty list resets the display.
void ExpiryAnimation::ShowRewardsReady(const std::vector<trelk::game::model::Currency>& rewards) {
  if (rewards.empty()) {
    Stop();
    return;
  }
  ShowExpiryReward(rewards.front());
}

void ExpiryAnimation::ShowExpiryReward(const trelk::game::model::Currency& reward) {
  if (engine::GameObject* o = rewardCurrencyObject.Get()) o->SetActive(true);
  // If the handler, the config, the currency id or its template is missing, the amount text keeps
  // its old value, but the waiting objects and animations below still start.
  const trelk::gameconfig::GameConfig* config = gameConfigHandler != nullptr ? gameConfigHandler->config.get() : nullptr;
  const trelk::gameconfig::CurrencyTemplate* currency =
      config != nullptr && reward.currencyTemplateId ? config->currencies.Find(*reward.currencyTemplateId) : nullptr;
  if (currency != nullptr && localisationRepository != nullptr) {
    const std::string format = localisationRepository->GetTranslation("ExpiryRewardReady_MapPanel");
    const std::string name = localisationRepository->GetCurrencyName(currency->id.value_or(""));
    SetAmountText(TimeFormatHelper::Format(format, {std::to_string(reward.amount), name}));
  }
  SetActive(waitingObjects, true);
  for (const auto& w : waitingAnimations) {
    if (SimpleTransformAnimationComponent* a = w.Get()) a->Play();
  }
}

// Each change gets its own routine with its own copy of onComplete, called at that routine's end,
// so an empty list never calls it. The float is ignored.
void ExpiryAnimation::PlayRewardAnimation(const std::vector<CurrencyChange>& changes, float,
                                          std::function<void()> onComplete) {
  for (const CurrencyChange& ch : changes) rewardRoutine = StartTask(PlayRewardAnimationRoutine(ch, onComplete));
}

void ExpiryAnimation::Stop() {
  SetActive(pendingObjects, false);
  // Stops by component rather than by handle, because rewardRoutine holds only the routine started
  // last.
  StopAllTasks();
  rewardRoutine = {};
  for (const auto& w : waitingAnimations) {
    if (SimpleTransformAnimationComponent* a = w.Get()) a->Stop();
  }
  SetActive(waitingObjects, false);
  for (const auto& w : rewardAnimations) {
    if (SimpleTransformAnimationComponent* a = w.Get()) a->Stop();
  }
  SetActive(rewardObjects, false);
}

// Null when the slider is gone or does not implement the interface; callers check for both at
// once.
IExpiryRewardBar* ExpiryAnimation::Bar() const { return dynamic_cast<IExpiryRewardBar*>(currencyRewardSlider.Get()); }

void ExpiryAnimation::SetAmountText(const std::string& text) {
  if (ui::Label* l = currencyAmountText.Get()) l->SetText(text);
}

// Both parameters are taken by value because they are used again after the waits.
engine::Task<> ExpiryAnimation::PlayRewardAnimationRoutine(CurrencyChange change, std::function<void()> onComplete) {
  for (const auto& w : waitingAnimations) {
    if (SimpleTransformAnimationComponent* a = w.Get()) a->Stop();
  }
  co_await TransferCurrency(change);

  SetActive(rewardObjects, true);
  // Becomes the longest playing time among the animations, which run side by side: a clip of
  // length 2 at speed 4 takes 0.5 s, one of length 3 at speed 2 takes 1.5 s, so the wait is 1.5 s.
  float wait = 0;
  for (const auto& w : rewardAnimations) {
    SimpleTransformAnimationComponent* a = w.Get();
    if (a == nullptr) continue;
    a->Play(rewardAnimationName);
    IAnimationClip* clip = a->GetClip(rewardAnimationName);
    // A clip that does not advance has no end to wait for.
    if (clip == nullptr || !(clip->Speed() > 0)) continue;
    const float d = clip->Length() / clip->Speed();
    // An infinite duration would keep the routine from ever reaching onComplete.
    if (std::isfinite(d)) wait = std::max(wait, d);
  }
  co_await engine::WaitSeconds(wait);

  SetActive(waitingObjects, false);
  SetActive(rewardObjects, false);
  if (onComplete) onComplete();
}

engine::Task<> ExpiryAnimation::TransferCurrency(CurrencyChange change) {
  // The flying pieces are optional: without a provider, a target or a rect transform of its own,
  // the countdown still runs.
  if (currencyPiecesTarget) {
    if (ICurrencyPiecesTarget* target = currencyPiecesTarget()) {
      if (ui::RectTransform* own = Object().GetComponent<ui::RectTransform>()) {
        target->AnimateCurrencyPieces(*own, change, nullptr);
      }
    }
  }
  // Runs alongside the countdown below; the wait after the loop covers whichever takes longer.
  if (IExpiryRewardBar* bar = Bar()) bar->AnimateToValue(0, 0.5f);

  const double final = 0;
  // Wide: the difference of two balances may not fit their type.
  const double initial =
      std::max(static_cast<double>(static_cast<int64_t>(change.newValue) - change.previousValue), 0.0);
  // A balance going from 50 to 30 gives -20, raised to 0, so the loop is skipped.
  double current = initial;
  while (current > final) {
    // Scaling by frame time keeps the pace independent of the frame rate, and the lower bound
    // makes the value land exactly on 0, which ends the loop.
    current = std::max(current - CountDownPerSecond * GetEngine().GetTime().FrameTime(), final);
    SetAmountText(std::to_string(static_cast<int64_t>(std::floor(current))));
    co_await engine::NextFrame();
  }
  // The bar is looked up again at each check, so if it disappears during the wait, the wait ends.
  co_await engine::WaitWhile([this] {
    const IExpiryRewardBar* bar = Bar();
    return bar != nullptr && bar->IsSliderAnimating();
  });
  // Needed when there was nothing to count down, as the loop then wrote no text.
  SetAmountText(std::to_string(static_cast<int64_t>(final)));
}
