#pragma once

// Progress bars of the meta-game and battle screens and what moves them:
// the upgrade bar (a slider with a "value / max" label, optional wrapping by
// the maximum and decorations for a full or upgradable bar), the slider
// animator that counts a slider to a new value, the shine that sweeps over a
// bar, a slider that follows another after a delay, and a world-space bar
// drawn by scaling its fill.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "platform/world/renderers.h"
#include "ui/animation/expiry_animation.h"
#include "ui/animation/interpolation.h"
#include "ui/widgets/bars/count_math.h"
#include "ui/widgets/bars/count_sound.h"

class TemplatePool;

// Counts a slider from one value to another after a delay, pulsing a value
// label and holding the counting sound of its dialog while it rises.
class SliderAnimator : public platform::engine::Component {
 public:
  using StepFn = std::function<void(float)>;
  using DoneFn = std::function<void()>;

  float sliderValue() const;
  void setSliderValue(float v);
  bool isAnimating() const { return task_.IsRunning(); }

  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  INumberSoundDialog* parentDialog);
  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  UIDialog* parentDialog);

  // Each stops a running animation where it stands (no completion call) and
  // starts the new one.
  void AnimateValueFrom(float initialValue, float newValue, float animationDelayTime,
                        bool wrapValue, StepFn onValueChanged = {}, DoneFn onComplete = {});
  // From the slider's value; never wraps.
  void AnimateValue(float newValue, float animationDelayTime, bool wrapValue,
                    StepFn onValueChanged = {}, DoneFn onComplete = {});
  void Add(float amountToAdd, float animationDelayTime, bool wrapValue, StepFn onValueChanged = {},
           DoneFn onComplete = {});
  // Stops a running animation where it stands.
  void Stop();

  // The bar's wrapping rule on the value truncated toward zero.
  int32_t WrapSliderValue(float value) const;

  platform::engine::WeakRef<platform::ui::Slider> slider;
  platform::engine::WeakRef<platform::ui::Label> valueText;
  float unitsPerSecond = 150;

 protected:
  void OnDisable() override;

 private:
  platform::engine::Task<> Animate(float initial, float newValue, float delay, bool wrap,
                                   StepFn step, DoneFn done);
  // What a replaced or stopped animation gives back: its sound hold and the
  // label's scale.
  void EndRunning();
  void SetLabelScale(float k);

  CountSoundOwner sound_;
  CountSoundHold hold_;
  platform::engine::TaskHandle task_;
};

// The expiry animation empties it as a reward bar.
class UpgradeBar : public platform::engine::Component, public IExpiryRewardBar {
 public:
  static constexpr const char* kUpgradableOverlayPath = "UI/Common/UpgradableBarGreen";

  void InitDependencies(TemplatePool* pool) { templatePool = pool; }

  int32_t minValue() const;
  void setMinValue(int32_t v);
  int32_t maxValue() const;
  void setMaxValue(int32_t v);
  int32_t currentValue() const { return m_currentValue; }
  void setCurrentValue(int32_t v);
  bool canUpgrade() const { return m_canUpgrade; }
  void setCanUpgrade(bool v);
  bool isSliderAtMax() const;

  void Init(int32_t maxValue, int32_t currentSliderValue, bool canUpgrade) {
    Init(0, maxValue, currentSliderValue, canUpgrade);
  }
  void Init(int32_t minValue, int32_t maxValue, int32_t currentSliderValue, bool canUpgrade);
  void InitEmpty(const std::string& labelText);
  void AddValue(int32_t amountToAdd, float delayTime) {
    AnimateToValue(m_currentValue + amountToAdd, delayTime, {});
  }
  void AnimateToValue(int32_t newValue, float delayTime, std::function<void(float)> onValueChanged);
  SliderAnimator* GetSliderAnimator();
  void AnimateToValue(float value, float delaySeconds) override {
    AnimateToValue(bars_math::TruncToInt(value), delaySeconds, {});
  }
  bool IsSliderAnimating() const override;
  void UpdateDisplay() { UpdateDisplay(static_cast<float>(m_currentValue)); }
  void UpdateDisplay(float valueToDisplay);
  int32_t GetRequiredSliderValue(int32_t totalValue) const;
  bool IsValueMax(float value) const;

  TemplatePool* templatePool = nullptr;
  platform::engine::WeakRef<platform::ui::Slider> slider;
  platform::engine::WeakRef<platform::animation::Animator> animator;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> fullSliderObjects;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> upgradableObjects;
  bool loadUpgradableFromTemplate = false;
  bool loadFullObjectFromTemplate = false;
  bool loadedUpgradable = false;
  bool wrapValue = false;
  platform::engine::WeakRef<platform::ui::Label> valueText;
  platform::engine::WeakRef<SliderAnimator> m_SliderAnimator;

 protected:
  void OnEnable() override { UpdateAnimation(); }

 private:
  void LoadOverlay();
  void UpdateAnimation();

  int32_t m_currentValue = 0;
  bool m_canUpgrade = false;
};

// A band that sweeps left to right over a bar in 0.7 s, fading out, then
// rests 0.8 s.
class UpgradeBarShine : public platform::engine::Component {
 public:
  static constexpr float animationLength = 0.7f;
  static constexpr float timeBetweenLoops = 0.8f;
  static constexpr float shineWidth = 0.15f;
  static constexpr float maxAlpha = 0.5f;
  static constexpr float totalAnimationLength = animationLength + timeBetweenLoops;

  float normalizedTime() const { return animationTime / totalAnimationLength; }
  void setNormalizedTime(float v);
  // One frame of the sweep: places and fades the band, then advances.
  void Apply(float frameTime);

  platform::engine::WeakRef<platform::ui::Graphic> graphic;
  platform::engine::WeakRef<platform::ui::RectTransform> shineRect;
  float animationTime = 0;

 protected:
  void Awake() override;
  void Update() override;
};

// A second slider that follows a source slider `delay` seconds late, smoothed.
class DelayedSlider : public platform::engine::Component {
 public:
  struct SliderChange {
    double time;  // due, in seconds of game time
    float value;
  };

  float delay = 1;
  SmoothedFloat currentValue{0.1f};
  platform::engine::WeakRef<platform::ui::Slider> sourceSlider;
  platform::engine::WeakRef<platform::ui::Slider> targetSlider;
  std::deque<SliderChange> changeQueue;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnSourceChanged(float v);
  platform::engine::Task<> Deliver();

  platform::engine::TaskHandle task_;
  int listener_ = -1;
};

// A world-space bar: the fill object is scaled on x between min and max.
class SpriteSlider : public platform::engine::Component {
 public:
  float minValue() const { return m_MinValue; }
  void setMinValue(float v) { m_MinValue = v; }
  float maxValue() const { return m_MaxValue; }
  void setMaxValue(float v) { m_MaxValue = v; }
  float value() const { return m_Value; }
  void setValue(float v) { SetValue(v, true); }
  void SetValue(float newValue, bool invokeCallbacks);

  platform::engine::WeakRef<platform::engine::GameObject> sliderFill;
  std::vector<platform::engine::WeakRef<platform::world::WorldRenderer>> fullSliderGraphics;
  float m_MinValue = 0;
  float m_MaxValue = 1;
  SmoothedFloat smoothedSliderValue{0};
  float m_Value = 0.5f;
  platform::ui::Event<float> onValueChanged;

 protected:
  void Start() override;
  void Update() override;
};
