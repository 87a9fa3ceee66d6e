#pragma once

// The map panel's display of a reward that becomes ready when a timed
// progress expires: a pending look, a waiting look with the ready amount and
// currency name, and on collection the reward animation while the amount
// counts down, the reward bar empties and the currency flies to where it is
// shown.
//
// The bar and the place the currency flies to belong to screens above this
// library; they are reached through the two interfaces below.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "player/player_services.h"
#include "player/records/player_records.h"
#include "ui/animation/transform_animation.h"

class GlobalContext;
class ClientLocalisationRepository;
class RootUI;
namespace trelk::gameconfig {
class GameConfigHandler;
}

// The bar that empties when the reward is collected (the upgrade bar).
class IExpiryRewardBar {
 public:
  virtual ~IExpiryRewardBar() = default;
  // Moves to `value` after `delaySeconds`.
  virtual void AnimateToValue(float value, float delaySeconds) = 0;
  // Whether the bar's slider is still moving.
  virtual bool IsSliderAnimating() const = 0;
};

// Shows a currency change flying from an element to where that currency is
// displayed (the home screen).
class ICurrencyPiecesTarget {
 public:
  virtual ~ICurrencyPiecesTarget() = default;
  virtual void AnimateCurrencyPieces(platform::ui::RectTransform& source, const CurrencyChange& change,
                                     std::function<void()> done) = 0;
};

class ExpiryAnimation : public platform::engine::Component {
 public:
  static constexpr const char* rewardAnimationName = "reward";
  // The count falls by this much per second of game time.
  static constexpr float CountDownPerSecond = 30;

  ExpiryAnimation() { SetStopTasksOnDisable(true); }

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  const trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  RootUI* rootUI = nullptr;

  // Set on the template. The bar is a component that is an IExpiryRewardBar.
  platform::engine::WeakRef<platform::engine::Component> currencyRewardSlider;
  platform::engine::WeakRef<platform::ui::Label> currencyAmountText;
  std::vector<platform::engine::WeakRef<SimpleTransformAnimationComponent>> waitingAnimations;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> waitingObjects;
  std::vector<platform::engine::WeakRef<SimpleTransformAnimationComponent>> rewardAnimations;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> rewardObjects;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> pendingObjects;
  platform::engine::WeakRef<platform::engine::GameObject> rewardCurrencyObject;
  // Finds where collected currency flies to: the open home screen, or none
  // (then nothing flies; the count and the bar go on). Set by the owner.
  std::function<ICurrencyPiecesTarget*()> currencyPiecesTarget;

  platform::engine::TaskHandle rewardRoutine;

  void InitDependencies(GlobalContext& context);
  void ShowPending();
  // Only the first currency is shown; none stops the display.
  void ShowRewardsReady(const std::vector<trelk::game::model::Currency>& rewards);
  void ShowExpiryReward(const trelk::game::model::Currency& reward);
  // One reward task per change, all started now; the slider value is not used.
  void PlayRewardAnimation(const std::vector<CurrencyChange>& changes, float currentSliderValue,
                           std::function<void()> onComplete);
  void Stop();
  // While the last reward task started runs.
  bool isShowingRewards() const { return rewardRoutine.IsRunning(); }

 protected:
  void OnDisable() override { rewardRoutine = {}; }

 private:
  platform::engine::Task<> PlayRewardAnimationRoutine(CurrencyChange change, std::function<void()> onComplete);
  platform::engine::Task<> TransferCurrency(CurrencyChange change);
  IExpiryRewardBar* Bar() const;
  void SetAmountText(const std::string& text);
};
