/*
 * Moves and draws progress bars through weakly held scene objects that are looked up again at each
 * use. An upgrade bar keeps its running total itself, passes the counting to the animator on its
 * own object and gets each step back through a callback that redraws label, decorations, fill and
 * mask. The animator is the one that moves the slider during a count. The delayed slider listens
 * to its source, queues each change with a due time and smooths towards it once due. The range has
 * to be set before a value, because wrapping, fullness and label text all read it from the slider.
 */
#include "ui/widgets/bars/upgrade_bar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/world/transform.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/bars/count_math.h"
#include "ui/widgets/rect_mask.h"

namespace ui = platform::ui;
using bars_math::TruncToInt;
using platform::engine::GameObject;
using platform::engine::WeakRef;

namespace {

float FrameTime(const platform::engine::Component& c) {
  return static_cast<float>(c.GetEngine().GetTime().FrameTime());
}

}  // namespace

// ---- SliderAnimator ---------------------------------------------------------

float SliderAnimator::sliderValue() const {
  const ui::Slider* s = slider.Get();
  return s != nullptr ? s->Value() : 0;
}

void SliderAnimator::setSliderValue(float v) {
  if (ui::Slider* s = slider.Get()) s->SetValue(v);
}

void SliderAnimator::InitSounds(AudioService* audioService,
                                PlayerSettingsSource settings,
                                INumberSoundDialog* parentDialog) {
  sound_.Set(audioService, std::move(settings), parentDialog);
}

void SliderAnimator::InitSounds(AudioService* audioService,
                                PlayerSettingsSource settings,
                                UIDialog* parentDialog) {
  sound_.Set(audioService, std::move(settings), parentDialog);
}

void SliderAnimator::AnimateValueFrom(float initialValue, float newValue, float animationDelayTime,
                                      bool wrapValue, StepFn onValueChanged, DoneFn onComplete) {
  Stop();
  task_ = StartTask(Animate(initialValue, newValue, animationDelayTime, wrapValue,
                            std::move(onValueChanged), std::move(onComplete)));
}

void SliderAnimator::AnimateValue(float newValue, float animationDelayTime, bool /*wrapValue*/,
                                  StepFn onValueChanged, DoneFn onComplete) {
  AnimateValueFrom(sliderValue(), newValue, animationDelayTime, false, std::move(onValueChanged),
                   std::move(onComplete));
}

// Starts from where the slider stands now, so an Add during a running count builds on the value
// shown and not on that count's target. With wrapping, a slider at 90 of 100 that gets 30 counts
// towards 120 and ends up showing 20.
void SliderAnimator::Add(float amountToAdd, float animationDelayTime, bool wrapValue,
                         StepFn onValueChanged, DoneFn onComplete) {
  const float from = sliderValue();
  AnimateValueFrom(from, from + amountToAdd, animationDelayTime, wrapValue,
                   std::move(onValueChanged), std::move(onComplete));
}

// Cleanup runs only for a live task, since one that reached its end has already released its hold
// and reset the label itself.
void SliderAnimator::Stop() {
  if (task_.IsRunning()) {
    task_.Stop();
    EndRunning();
  }
  task_ = {};
}

void SliderAnimator::OnDisable() {
  // Deactivation ends the task; what it held goes back with it.
  if (!DisablingEndsTasks(*this)) return;
  task_.Stop();
  task_ = {};
  // There is no check for a running task here as there is in Stop: the hold and the label scale
  // are restored even if the task has already ended.
  EndRunning();
}

void SliderAnimator::EndRunning() {
  hold_.Release();
  SetLabelScale(1);
}

void SliderAnimator::SetLabelScale(float k) {
  if (ui::Label* label = valueText.Get()) label->Rect().SetLocalScale({k, k, k});
}

// A positive multiple of the maximum shows as a full bar, not an empty one. With a maximum of 100,
// 250 gives 50, 200 gives 100 and 0 stays 0. A maximum of zero, or a missing slider, returns the
// truncated value unwrapped, which also avoids a modulo by zero.
int32_t SliderAnimator::WrapSliderValue(float value) const {
  const int32_t v = TruncToInt(value);
  const ui::Slider* s = slider.Get();
  const int32_t m = s != nullptr ? TruncToInt(s->MaxValue()) : 0;
  const int32_t r = m == 0 ? v : v % m;
  if (r != 0 || v < 1) return r;
  return m;
}

platform::engine::Task<> SliderAnimator::Animate(float initial, float newValue, float delay,
                                                 bool wrap, StepFn step, DoneFn done) {
  float current = initial;
  // The target is raised to the slider's minimum but not cut at its maximum, because a wrapping
  // count has to run past the maximum.
  if (const ui::Slider* s = slider.Get()) newValue = std::max(newValue, s->MinValue());
  co_await platform::engine::WaitSeconds(delay);

  // Only a rising count takes the sound hold. It is taken after the delay, so nothing is held
  // while waiting.
  if (newValue > initial) hold_.Take(sound_);
  const float direction = newValue >= initial ? 1.0f : -1.0f;
  float pulse = 0;
  // Long counts speed up so that they last about two seconds at most. With 150 units per second, a
  // distance of 60 takes 0.4 s, while a distance of 1000 runs at 500 per second and takes 2 s.
  const float rate = std::max(unitsPerSecond, std::fabs(newValue - initial) * 0.5f);
  // Multiplying by the direction lets one test serve both rising and falling counts. If start and
  // target are equal the body never runs: no step is reported, but the completion callback still
  // comes after the delay.
  while ((newValue - current) * direction > 0) {
    const float dt = FrameTime(*this);
    // Never past the target: the label and the callback see the end value last.
    current += rate * dt * direction;
    if ((newValue - current) * direction < 0) current = newValue;
    // The callback gets the running value before wrapping, so a listener sees 117.5 where a
    // wrapping slider with a maximum of 100 is set to 17.
    if (step) step(current);
    if (ui::Slider* s = slider.Get()) {
      if (wrap) {
        s->SetValue(static_cast<float>(WrapSliderValue(current)));
      } else if (direction > 0) {
        // std::clamp needs its low bound to be no greater than its high bound. The inner min, and
        // the max in the falling branch, keep that true even if the slider's range changes during
        // the count.
        s->SetValue(std::clamp(current, std::min(s->MinValue(), newValue), newValue));
      } else {
        s->SetValue(std::clamp(current, newValue, std::max(s->MaxValue(), newValue)));
      }
    }
    if (valueText.Get() != nullptr) {
      pulse += dt * 12;
      SetLabelScale(bars_math::PulseScale(pulse));
    }
    co_await platform::engine::NextFrame();
  }

  SetLabelScale(1);
  // The hold goes back before the callback, which may start the next count.
  hold_.Release();
  // Clearing the handle first makes isAnimating() false inside the callback. A new count started
  // there finds nothing to stop, so it does not stop the coroutine that is still running the
  // callback.
  task_ = {};
  if (done) done();
}

// ---- UpgradeBar -------------------------------------------------------------

int32_t UpgradeBar::minValue() const {
  const ui::Slider* s = slider.Get();
  return s != nullptr ? TruncToInt(s->MinValue()) : 0;
}

void UpgradeBar::setMinValue(int32_t v) {
  if (ui::Slider* s = slider.Get()) s->SetRange(static_cast<float>(v), s->MaxValue());
  UpdateDisplay();
}

int32_t UpgradeBar::maxValue() const {
  const ui::Slider* s = slider.Get();
  return s != nullptr ? TruncToInt(s->MaxValue()) : 0;
}

void UpgradeBar::setMaxValue(int32_t v) {
  if (ui::Slider* s = slider.Get()) s->SetRange(s->MinValue(), static_cast<float>(v));
  UpdateDisplay();
}

// The stored total is never wrapped; only what is shown is. With wrapping and a maximum of 100, a
// value of 250 is stored as 250, while the slider stands at 50 and the label reads "50 / 100".
void UpgradeBar::setCurrentValue(int32_t v) {
  m_currentValue = std::max(v, 0);
  if (ui::Slider* s = slider.Get()) s->SetValue(static_cast<float>(GetRequiredSliderValue(v)));
  UpdateDisplay();
}

void UpgradeBar::setCanUpgrade(bool v) {
  m_canUpgrade = v;
  UpdateDisplay();
  UpdateAnimation();
}

bool UpgradeBar::isSliderAtMax() const {
  const ui::Slider* s = slider.Get();
  return s != nullptr && s->Value() >= s->MaxValue() && m_currentValue > 0;
}

void UpgradeBar::Init(int32_t minValue, int32_t maxValue, int32_t currentSliderValue,
                      bool canUpgrade) {
  if (ui::Slider* s = slider.Get())
    s->SetRange(static_cast<float>(minValue), static_cast<float>(maxValue));
  m_canUpgrade = canUpgrade;
  UpdateDisplay();
  UpdateAnimation();
  // Comes after the range is set, since the slider position is worked out from the slider's own
  // minimum and maximum.
  setCurrentValue(currentSliderValue);
}

void UpgradeBar::InitEmpty(const std::string& labelText) {
  Init(0, 1, 0, false);
  // Has to follow Init, which writes "0 / 1" into the label. Any later UpdateDisplay replaces this
  // text again.
  if (ui::Label* label = valueText.Get()) label->SetText(labelText);
}

void UpgradeBar::AnimateToValue(int32_t newValue, float delayTime,
                                std::function<void(float)> onValueChanged) {
  SliderAnimator* animatorOfSlider = GetSliderAnimator();
  if (animatorOfSlider == nullptr) {
    setCurrentValue(newValue);
    return;
  }
  const int32_t old = m_currentValue;
  // The total jumps to its target at once and only the display counts up. Two quick AddValue calls
  // therefore add up: from 10, adding 5 twice first aims at 15, then restarts from 15 towards 20.
  m_currentValue = std::max(newValue, 0);
  // An unchanged total leaves a running count alone and starts no new one.
  if (old == m_currentValue) return;
  // The callbacks are stored in the animator's task, so they hold the bar weakly and do nothing
  // once it is gone.
  WeakRef<UpgradeBar> self(this);
  animatorOfSlider->AnimateValueFrom(
      static_cast<float>(old), static_cast<float>(newValue), delayTime, wrapValue,
      [self, onValueChanged = std::move(onValueChanged)](float v) {
        UpgradeBar* bar = self.Get();
        if (bar == nullptr) return;
        bar->UpdateDisplay(v);
        if (onValueChanged) onValueChanged(v);
      },
      [self] {
        if (UpgradeBar* bar = self.Get()) bar->UpdateDisplay();
      });
}

SliderAnimator* UpgradeBar::GetSliderAnimator() {
  if (m_SliderAnimator.Get() == nullptr) m_SliderAnimator = Object().GetComponent<SliderAnimator>();
  return m_SliderAnimator.Get();
}

// Being const, this looks the animator up without caching it, unlike GetSliderAnimator.
bool UpgradeBar::IsSliderAnimating() const {
  const SliderAnimator* a = m_SliderAnimator.Get();
  if (a == nullptr) a = Object().GetComponent<SliderAnimator>();
  return a != nullptr && a->isAnimating();
}

// Without wrapping only the lower bound is applied, so 120 of 100 is labelled "120 / 100". With
// wrapping it follows the same rule as the animator's WrapSliderValue, so label and slider agree
// during a count.
int32_t UpgradeBar::GetRequiredSliderValue(int32_t totalValue) const {
  if (!wrapValue) return std::max(totalValue, minValue());
  const int32_t m = maxValue();
  const int32_t r = m == 0 ? totalValue : totalValue % m;
  if (r != 0 || totalValue < 1) return r;
  return m;
}

bool UpgradeBar::IsValueMax(float value) const {
  const ui::Slider* s = slider.Get();
  return s != nullptr && value >= s->MaxValue() && value > 0;
}

void UpgradeBar::LoadOverlay() {
  if (loadedUpgradable || !(loadUpgradableFromTemplate || loadFullObjectFromTemplate)) return;
  // Set before the lookups, so the overlay is attempted once, whatever the outcome.
  loadedUpgradable = true;
  ui::Slider* s = slider.Get();
  if (templatePool == nullptr || s == nullptr) return;
  TemplateRef overlay = templatePool->LoadTemplate(kUpgradableOverlayPath);
  if (overlay == nullptr) return;
  GameObject& made = overlay->Instantiate(&s->Object());
  // Taking the label's sibling index puts the overlay just before the label in the order when both
  // have the same parent.
  if (const ui::Label* label = valueText.Get())
    made.SetSiblingIndex(label->Object().SiblingIndex());
  // If both load flags are set, the overlay counts as an upgradable decoration.
  if (loadUpgradableFromTemplate) {
    upgradableObjects.emplace_back(&made);
  } else {
    fullSliderObjects.emplace_back(&made);
  }
}

void UpgradeBar::UpdateDisplay(float valueToDisplay) {
  // Runs first so that a newly made overlay gets its active state in this same pass.
  LoadOverlay();
  // Truncation keeps a counting bar from looking full early: 99.9 of 100 is drawn as 99, and the
  // full decorations wait for 100.
  const int32_t s = GetRequiredSliderValue(TruncToInt(valueToDisplay));
  const bool full = IsValueMax(static_cast<float>(s));
  for (const WeakRef<GameObject>& o : fullSliderObjects) {
    if (GameObject* g = o.Get()) g->SetActive(full);
  }
  for (const WeakRef<GameObject>& o : upgradableObjects) {
    if (GameObject* g = o.Get()) g->SetActive(full && m_canUpgrade);
  }
  if (ui::Label* label = valueText.Get()) {
    label->SetText(std::to_string(s) + " / " + std::to_string(maxValue()));
  }
  if (ui::Slider* sl = slider.Get()) {
    if (ui::RectTransform* fill = sl->FillRect()) {
      if (auto* graphic = fill->Object().GetComponent<ui::Graphic>()) graphic->SetEnabled(s > 0);
    }
    // Switched off and on, the mask takes the fill's new extent; an empty
    // bar leaves it off.
    const std::vector<CustomRectMask*> masks = sl->Object().GetComponentsInChildren<CustomRectMask>(true);
    if (!masks.empty()) {
      GameObject& maskObject = masks.front()->Object();
      maskObject.SetActive(false);
      if (s > 0) maskObject.SetActive(true);
    }
  }
}

void UpgradeBar::UpdateAnimation() {
  platform::animation::Animator* a = animator.Get();
  // A flag skipped here is not lost, because OnEnable calls this again when the bar becomes
  // active.
  if (a == nullptr || !a->Object().ActiveInHierarchy()) return;
  a->SetBool("canBeUpgraded", m_canUpgrade);
}

// ---- UpgradeBarShine --------------------------------------------------------

void UpgradeBarShine::setNormalizedTime(float v) {
  // The normalized time covers sweep and rest together: 0.5 means 0.75 s, which already lies in
  // the rest.
  animationTime = std::clamp(v, 0.0f, 1.0f) * totalAnimationLength;
}

void UpgradeBarShine::Awake() {
  if (ui::Graphic* g = graphic.Get()) {
    g->SetEnabled(true);
    g->SetRaycastTarget(false);
  }
}

void UpgradeBarShine::Update() {
  Apply(FrameTime(*this));
}

// The band's left edge follows a slower curve than its right edge, so it stretches in the middle
// of the sweep. It starts at 0 to 0.15 of the width, covers about 0.32 to 0.58 at 0.35 s and ends
// at 0.85 to 1. The sixth power keeps it bright until late: alpha is about 0.49 halfway and 0
// during the whole rest.
void UpgradeBarShine::Apply(float frameTime) {
  const float t = std::clamp(animationTime / animationLength, 0.0f, 1.0f);
  const float s = t * t * (3 - 2 * t);
  const float e = 1 - std::cos(t * std::numbers::pi_v<float> / 2);
  if (ui::RectTransform* r = shineRect.Get()) {
    const float minX = bars_math::Lerp(0, 1 - shineWidth, bars_math::Lerp(e, s, 0.4f));
    const float maxX = bars_math::Lerp(shineWidth, 1, s);
    r->SetAnchors({minX, r->AnchorMin().y}, {maxX, r->AnchorMax().y});
  }
  if (ui::Graphic* g = graphic.Get()) {
    ui::Color c = g->GetColor();
    c.a = bars_math::Lerp(maxAlpha, 0, std::pow(t, 6.0f));
    g->SetColor(c);
  }
  // The remainder carries over into the next loop: 1.49 s plus a 0.02 s frame continues at 0.01 s.
  animationTime = std::fmod(animationTime + std::max(frameTime, 0.0f), totalAnimationLength);
}

// ---- DelayedSlider ----------------------------------------------------------

void DelayedSlider::Awake() {
  ui::Slider* source = sourceSlider.Get();
  if (source == nullptr) return;
  WeakRef<DelayedSlider> self(this);
  listener_ = source->onValueChanged.AddListener([self](float v) {
    if (DelayedSlider* d = self.Get()) d->OnSourceChanged(v);
  });
  // The follower starts where its source stands: a bar that is full from the
  // start would otherwise run up from empty under it and show no first drop.
  currentValue.UpdateWithoutSmoothing(source->Value());
  if (ui::Slider* target = targetSlider.Get()) {
    target->SetRange(target->MinValue(), source->MaxValue());
    target->SetValue(source->Value());
  }
}

void DelayedSlider::OnDestroy() {
  // An index of -1 means that no listener was added, as when Awake found no source.
  if (ui::Slider* source = sourceSlider.Get(); source != nullptr && listener_ >= 0) {
    source->onValueChanged.RemoveListener(listener_);
  }
  listener_ = -1;
}

void DelayedSlider::OnSourceChanged(float v) {
  ui::Slider* source = sourceSlider.Get();
  if (ui::Slider* target = targetSlider.Get(); target != nullptr && source != nullptr) {
    target->SetRange(target->MinValue(), source->MaxValue());
  }
  // Entries leave in the order they came. With a delay of 1, changes at 10.0 s and 10.4 s fall due
  // at 11.0 s and 11.4 s, and one task serves them both.
  changeQueue.push_back({GetEngine().GetTime().GameTime() + delay, v});
  if (!task_.IsRunning()) task_ = StartTask(Deliver());
}

platform::engine::Task<> DelayedSlider::Deliver() {
  while (!changeQueue.empty()) {
    if (GetEngine().GetTime().GameTime() < changeQueue.front().time) {
      co_await platform::engine::NextFrame();
      continue;
    }
    // Entries that are due in the same frame are taken without a pause between them, so the last
    // one sets the target.
    currentValue.UpdateValue(changeQueue.front().value);
    changeQueue.pop_front();
  }
  task_ = {};
}

void DelayedSlider::Update() {
  currentValue.UpdateSmoothing(FrameTime(*this));
  if (ui::Slider* target = targetSlider.Get()) target->SetValue(currentValue.SmoothedValue());
}

// ---- SpriteSlider -----------------------------------------------------------

void SpriteSlider::Start() {
  for (const auto& r : fullSliderGraphics) {
    if (platform::world::WorldRenderer* g = r.Get()) g->SetEnabled(false);
  }
}

void SpriteSlider::SetValue(float newValue, bool invokeCallbacks) {
  // The bounds are sorted because the setters accept a minimum above the maximum, which std::clamp
  // does not allow.
  m_Value =
      std::clamp(newValue, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
  if (GameObject* fill = sliderFill.Get()) {
    const float range = m_MaxValue - m_MinValue;
    const float shown = smoothedSliderValue.SmoothedValue();
    // An empty range is all or nothing rather than a division by zero.
    const float t = range != 0 ? (shown - m_MinValue) / range : (shown >= m_MaxValue ? 1.0f : 0.0f);
    auto& transform = platform::world::Transform::Of(*fill);
    platform::world::Vec3 scale = transform.LocalScale();
    // Only x is replaced, and with an absolute value between 0 and 1, so a full bar has an x scale
    // of 1. With a range of 0 to 200, a shown 50 gives 0.25.
    scale.x = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
    transform.SetLocalScale(scale);
  }
  if (invokeCallbacks) {
    smoothedSliderValue.UpdateValue(newValue);
    onValueChanged.Invoke(m_Value);
  } else {
    smoothedSliderValue.UpdateWithoutSmoothing(newValue);
  }
}

void SpriteSlider::Update() {
  if (smoothedSliderValue.SmoothingInProgress())
    smoothedSliderValue.UpdateSmoothing(FrameTime(*this));
  SetValue(m_Value, false);
  const bool full = smoothedSliderValue.SmoothedValue() >= m_MaxValue;
  for (const auto& r : fullSliderGraphics) {
    if (platform::world::WorldRenderer* g = r.Get()) g->SetEnabled(full);
  }
}
