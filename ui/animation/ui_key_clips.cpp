#include "ui/animation/ui_key_clips.h"

#include <algorithm>

#include "platform/engine/engine.h"

using platform::engine::Task;
using platform::tween::Vec3;
using TweenVec2 = platform::tween::Vec2;

bool DesignResolution(const platform::engine::GameObject* element,
                      platform::engine::WeakRef<platform::ui::Canvas>& cache,
                      platform::ui::Vector2& out) {
  platform::ui::Canvas* root = cache.Get();
  if (root == nullptr && element != nullptr) {
    if (platform::ui::Canvas* canvas = platform::ui::Canvas::Of(element)) {
      root = canvas->RootCanvas();
      cache = root;
    }
  }
  if (root == nullptr) return false;
  out = root->ReferenceResolution();
  return true;
}

namespace {

void LogNoDesignSize(const platform::engine::GameObject* o) {
  if (o == nullptr) return;
  o->GetEngine().Log().Error("a viewport-space key needs a canvas above " + o->Name() +
                             "; its position is used as given");
}

}  // namespace

// ------------------------------------------------------ GUIKeyAnimationClip

GUIKeyAnimationClip::GUIKeyAnimationClip(const GUIKeyAnimationClip& other)
    : KeyAnimationClip(other),
      viewportSpacePosition(other.viewportSpacePosition),
      opacityAnimation(other.opacityAnimation) {}

GUIKeyAnimationClip::~GUIKeyAnimationClip() { PauseOpacity(); }

std::unique_ptr<KeyAnimationClip> GUIKeyAnimationClip::Clone() const {
  return std::make_unique<GUIKeyAnimationClip>(*this);
}

float GUIKeyAnimationClip::Length() {
  return std::max(KeyAnimationClip::Length(), opacityAnimation.Length());
}

bool GUIKeyAnimationClip::IsPlaying() const {
  return KeyAnimationClip::IsPlaying() || isPlayingOpacity;
}

Vec3 GUIKeyAnimationClip::TargetTransformPosition() const {
  if (platform::ui::RectTransform* r = targetUIRect.Get()) {
    return {r->AnchoredPosition().x, r->AnchoredPosition().y, 0};
  }
  return {};
}

void GUIKeyAnimationClip::SetTargetTransformPosition(const Vec3& position) {
  if (platform::ui::RectTransform* r = targetUIRect.Get()) {
    r->SetAnchoredPosition({position.x, position.y});
  }
}

void GUIKeyAnimationClip::Init(platform::engine::GameObject* target,
                               platform::engine::Component* host) {
  KeyAnimationClip::Init(target, host);
  targetUIRect = platform::ui::RectTransform::Of(target);
  if (target != nullptr && targetUIRect.Get() == nullptr) {
    target->GetEngine().Log().Error("GUIKeyAnimationClip must be used with a UI element: " +
                                    target->Name() + " is none");
  }
  canvasGroup = target != nullptr ? target->GetComponent<platform::ui::CanvasGroup>() : nullptr;
}

Vec3 GUIKeyAnimationClip::GetPositionFromKey(const Vector3AnimationKey& key) {
  if (!viewportSpacePosition) return key.value;
  platform::ui::Vector2 size;
  if (!DesignResolution(targetTransform.Get(), uiScaler, size)) {
    LogNoDesignSize(targetTransform.Get());
    return key.value;
  }
  return {key.value.x * size.x, key.value.y * size.y, 0};
}

void GUIKeyAnimationClip::Play() {
  KeyAnimationClip::Play();
  platform::engine::Component* host = taskPlayer.Get();
  if (host == nullptr || targetTransform.Get() == nullptr) return;
  BeginAnimation(*host, BeginOpacityAnimation());
}

void GUIKeyAnimationClip::Pause() {
  KeyAnimationClip::Pause();
  PauseOpacity();
}

void GUIKeyAnimationClip::PauseOpacity() {
  isPlayingOpacity = false;
  KillTweens({kOpacity});
}

void GUIKeyAnimationClip::GoToLastFrame() {
  KeyAnimationClip::GoToLastFrame();
  opacityAnimation.GoToLastFrame();
  if (const FloatAnimationKey* k = opacityAnimation.NextKey()) SetAlpha(k->value);
}

void GUIKeyAnimationClip::SetAlpha(float a) {
  if (platform::ui::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(a);
}

Task<> GUIKeyAnimationClip::BeginOpacityAnimation() {
  // Without a canvas group there is nothing to fade.
  if (canvasGroup.Get() == nullptr) co_return;
  const FloatAnimationKey* k = opacityAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingOpacity = true;
  SetAlpha(k->value);
  co_await WaitForFirstKey(k->time, false);
  AnimateNextOpacityKey();
}

void GUIKeyAnimationClip::AnimateNextOpacityKey() {
  // Before the clip's start the fade stops where it is.
  if (SampleTime() < 0) {
    isPlayingOpacity = false;
    return;
  }
  const auto step = PlanNextKey(opacityAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  platform::ui::CanvasGroup* group = canvasGroup.Get();
  if (step.stop || tweens == nullptr || group == nullptr) {
    if (step.show != nullptr) SetAlpha(step.show->value);
    isPlayingOpacity = false;
    return;
  }
  SetAlpha(step.from->value);
  tweens
      ->To([this] { return canvasGroup.Get() != nullptr ? canvasGroup.Get()->Alpha() : 0.0f; },
           [this](float a) { SetAlpha(a); }, step.to->value, step.seconds)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kOpacity))
      .SetLink(group->LifeToken())
      .OnComplete([this] { AnimateNextOpacityKey(); });
}

// ------------------------------------------------ KeyAnimationClipComponent

KeyAnimationClipComponent::KeyAnimationClipComponent(const KeyAnimationClipComponent& other)
    : KeyClipBase(other),
      name(other.name),
      viewportSpace(other.viewportSpace),
      positionAnimation(other.positionAnimation),
      scaleAnimation(other.scaleAnimation),
      rotationAnimation(other.rotationAnimation) {}

KeyAnimationClipComponent::~KeyAnimationClipComponent() { PauseTransform(); }

platform::engine::Engine* KeyAnimationClipComponent::ClockEngine() const {
  platform::ui::RectTransform* t = targetTransform.Get();
  return t != nullptr ? &t->GetEngine() : nullptr;
}

float KeyAnimationClipComponent::Length() {
  return std::max({positionAnimation.Length(), scaleAnimation.Length(), rotationAnimation.Length()});
}

bool KeyAnimationClipComponent::IsPlaying() const {
  return isPlayingPosition || isPlayingScale || isPlayingRotation;
}

void KeyAnimationClipComponent::Init(platform::ui::RectTransform* target) {
  targetTransform = target;
  place_.Bind(target != nullptr ? &target->Object() : nullptr);
}

KeyAnimationClipComponent::Vec2 KeyAnimationClipComponent::GetPositionFromKey(float x, float y) {
  if (!viewportSpace) return {x, y};
  platform::ui::RectTransform* t = targetTransform.Get();
  Vec2 size;
  if (!DesignResolution(t != nullptr ? &t->Object() : nullptr, uiScaler, size)) {
    LogNoDesignSize(t != nullptr ? &t->Object() : nullptr);
    return {x, y};
  }
  return {x * size.x, y * size.y};
}

void KeyAnimationClipComponent::Play() {
  platform::ui::RectTransform* host = targetTransform.Get();
  if (host == nullptr) return;
  Pause();
  animationStartTime = Now();
  BeginPlay(host->Object().InstanceId());
  BeginAnimation(*host, BeginPositionAnimation());
  BeginAnimation(*host, BeginScaleAnimation());
  BeginAnimation(*host, BeginRotationAnimation());
}

void KeyAnimationClipComponent::Pause() { PauseTransform(); }

void KeyAnimationClipComponent::PauseTransform() {
  isPlayingPosition = false;
  isPlayingScale = false;
  isPlayingRotation = false;
  StopRoutines();
  KillTweens({kScale, kPosition, kRotation});
}

void KeyAnimationClipComponent::Stop() {
  Pause();
  positionAnimation.Reset();
  scaleAnimation.Reset();
  rotationAnimation.Reset();
  if (const auto* k = positionAnimation.NextKey()) ApplyPosition(*k);
  if (const auto* k = scaleAnimation.NextKey()) ApplyScale(*k);
  if (const auto* k = rotationAnimation.NextKey()) ApplyRotation(*k);
}

void KeyAnimationClipComponent::GoToLastFrame() {
  Pause();
  positionAnimation.GoToLastFrame();
  scaleAnimation.GoToLastFrame();
  rotationAnimation.GoToLastFrame();
  if (const auto* k = positionAnimation.NextKey()) ApplyPosition(*k);
  if (const auto* k = scaleAnimation.NextKey()) ApplyScale(*k);
  if (const auto* k = rotationAnimation.NextKey()) ApplyRotation(*k);
}

void KeyAnimationClipComponent::ApplyPosition(const Vector3AnimationKey& k) {
  if (platform::ui::RectTransform* t = targetTransform.Get()) {
    t->SetAnchoredPosition(GetPositionFromKey(k.value.x, k.value.y));
  }
}

void KeyAnimationClipComponent::ApplyScale(const Vector3AnimationKey& k) {
  place_.SetLocalScale(k.value);
}

void KeyAnimationClipComponent::ApplyRotation(const Vector3AnimationKey& k) {
  place_.SetLocalEulerAngles(k.value);
}

Task<> KeyAnimationClipComponent::BeginPositionAnimation() {
  const Vector3AnimationKey* k = positionAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingPosition = true;
  ApplyPosition(*k);
  co_await WaitForFirstKey(k->time, true);
  AnimateNextPositionKey();
}

Task<> KeyAnimationClipComponent::BeginScaleAnimation() {
  const Vector3AnimationKey* k = scaleAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingScale = true;
  ApplyScale(*k);
  co_await WaitForFirstKey(k->time, true);
  AnimateNextScaleKey();
}

Task<> KeyAnimationClipComponent::BeginRotationAnimation() {
  const Vector3AnimationKey* k = rotationAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingRotation = true;
  ApplyRotation(*k);
  co_await WaitForFirstKey(k->time, true);
  AnimateNextRotationKey();
}

void KeyAnimationClipComponent::AnimateNextPositionKey() {
  const auto step = PlanNextKey(positionAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  platform::ui::RectTransform* t = targetTransform.Get();
  if (step.stop || tweens == nullptr || t == nullptr) {
    if (step.show != nullptr) ApplyPosition(*step.show);
    isPlayingPosition = false;
    return;
  }
  ApplyPosition(*step.from);
  const platform::ui::Vector2 to = GetPositionFromKey(step.to->value.x, step.to->value.y);
  tweens
      ->To(
          [this]() -> TweenVec2 {
            platform::ui::RectTransform* r = targetTransform.Get();
            if (r == nullptr) return {};
            return {r->AnchoredPosition().x, r->AnchoredPosition().y};
          },
          [this](const TweenVec2& p) {
            if (platform::ui::RectTransform* r = targetTransform.Get()) {
              r->SetAnchoredPosition({p.x, p.y});
            }
          },
          TweenVec2{to.x, to.y}, step.seconds)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kPosition))
      .SetLink(t->LifeToken())
      .OnComplete([this] { AnimateNextPositionKey(); });
}

void KeyAnimationClipComponent::AnimateNextScaleKey() {
  const auto step = PlanNextKey(scaleAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  if (step.stop || tweens == nullptr || !place_.Valid()) {
    if (step.show != nullptr) ApplyScale(*step.show);
    isPlayingScale = false;
    return;
  }
  ApplyScale(*step.from);
  tweens->Scale(place_, step.to->value, step.seconds)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kScale))
      .OnComplete([this] { AnimateNextScaleKey(); });
}

void KeyAnimationClipComponent::AnimateNextRotationKey() {
  const auto step = PlanNextKey(rotationAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  if (step.stop || tweens == nullptr || !place_.Valid()) {
    if (step.show != nullptr) ApplyRotation(*step.show);
    isPlayingRotation = false;
    return;
  }
  ApplyRotation(*step.from);
  tweens->LocalRotate(place_, step.to->value, step.seconds, platform::tween::RotateMode::Fast)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kRotation))
      .OnComplete([this] { AnimateNextRotationKey(); });
}

// ---------------------------------- TransformOpacityAnimationClipComponent

TransformOpacityAnimationClipComponent::TransformOpacityAnimationClipComponent(
    const TransformOpacityAnimationClipComponent& other)
    : KeyAnimationClipComponent(other),
      canvasGroup(other.canvasGroup),
      opacityAnimation(other.opacityAnimation) {}

TransformOpacityAnimationClipComponent::~TransformOpacityAnimationClipComponent() {
  PauseOpacity();
}

float TransformOpacityAnimationClipComponent::Length() {
  return std::max(KeyAnimationClipComponent::Length(), opacityAnimation.Length());
}

bool TransformOpacityAnimationClipComponent::IsPlaying() const {
  return KeyAnimationClipComponent::IsPlaying() || isPlayingOpacity;
}

void TransformOpacityAnimationClipComponent::Play() {
  KeyAnimationClipComponent::Play();
  if (platform::ui::RectTransform* host = targetTransform.Get()) {
    BeginAnimation(*host, BeginOpacityAnimation());
  }
}

void TransformOpacityAnimationClipComponent::Pause() {
  KeyAnimationClipComponent::Pause();
  PauseOpacity();
}

void TransformOpacityAnimationClipComponent::PauseOpacity() {
  isPlayingOpacity = false;
  KillTweens({kOpacity});
}

Task<> TransformOpacityAnimationClipComponent::BeginOpacityAnimation() {
  platform::ui::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) co_return;
  const FloatAnimationKey* k = opacityAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingOpacity = true;
  group->SetAlpha(k->value);
  co_await WaitForFirstKey(k->time, true);
  AnimateNextOpacityKey();
}

void TransformOpacityAnimationClipComponent::AnimateNextOpacityKey() {
  // Outside the clip, before its start or at and past its end, the fade
  // stops where it is.
  const double sample = SampleTime();
  if (sample < 0 || sample >= Length()) {
    isPlayingOpacity = false;
    return;
  }
  const auto step = PlanNextKey(opacityAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  platform::ui::CanvasGroup* group = canvasGroup.Get();
  if (step.stop || tweens == nullptr || group == nullptr) {
    if (step.show != nullptr && group != nullptr) group->SetAlpha(step.show->value);
    isPlayingOpacity = false;
    return;
  }
  group->SetAlpha(step.from->value);
  tweens
      ->To([this] { return canvasGroup.Get() != nullptr ? canvasGroup.Get()->Alpha() : 0.0f; },
           [this](float a) {
             if (platform::ui::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(a);
           },
           step.to->value, step.seconds)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kOpacity))
      .SetLink(group->LifeToken())
      .OnComplete([this] { AnimateNextOpacityKey(); });
}
