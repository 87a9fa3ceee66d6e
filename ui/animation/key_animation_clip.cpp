/*
 * Plays four key tracks on one object, each as a chain of tweens. Init binds the target and the
 * host; Play then starts one routine per track, which shows the first key, waits for its time and
 * enters the chain. Each link asks PlanNextKey for a pair of keys, and its tween's completion
 * calls the same method again until the plan says stop. Pausing breaks the chains by stopping the
 * routines and killing the tweens under the current play's ids.
 */
#include "ui/animation/key_animation_clip.h"

#include <algorithm>

using platform::engine::Task;
using platform::tween::Vec3;
using platform::tween::Vec4;

// The base copy draws a serial of its own, while bindings and playing flags keep their defaults. A
// new setting must be listed here, or copies fall back to its default.
KeyAnimationClip::KeyAnimationClip(const KeyAnimationClip& other)
    : KeyClipBase(other),
      name(other.name),
      positionAnimation(other.positionAnimation),
      scaleAnimation(other.scaleAnimation),
      rotationAnimation(other.rotationAnimation),
      colorAnimation(other.colorAnimation),
      animateColorAlphaOnly(other.animateColorAlphaOnly) {}

// Calls the non-virtual helper because an override of Pause in a derived class is out of reach
// during destruction. The tween callbacks hold this pointer, so the tweens have to end here.
KeyAnimationClip::~KeyAnimationClip() { PauseKeyClip(); }

std::unique_ptr<KeyAnimationClip> KeyAnimationClip::Clone() const {
  return std::make_unique<KeyAnimationClip>(*this);
}

platform::engine::Engine* KeyAnimationClip::ClockEngine() const {
  // Either binding is enough for the clock; with neither alive, Now() gives 0.
  if (platform::engine::Component* host = taskPlayer.Get()) return &host->GetEngine();
  if (platform::engine::GameObject* target = targetTransform.Get()) return &target->GetEngine();
  return nullptr;
}

float KeyAnimationClip::Length() {
  return std::max({positionAnimation.Length(), scaleAnimation.Length(), rotationAnimation.Length(),
                   colorAnimation.Length()});
}

bool KeyAnimationClip::IsPlaying() const {
  return isPlayingPosition || isPlayingScale || isPlayingRotation || isPlayingColor;
}

Vec3 KeyAnimationClip::TargetTransformPosition() const { return place_.LocalPosition(); }

void KeyAnimationClip::SetTargetTransformPosition(const Vec3& position) {
  place_.SetLocalPosition(position);
}

Vec3 KeyAnimationClip::GetPositionFromKey(const Vector3AnimationKey& key) { return key.value; }

void KeyAnimationClip::Init(platform::engine::GameObject* target,
                            platform::engine::Component* host) {
  taskPlayer = host;
  targetTransform = target;
  place_.Bind(target);
  colorChanger = target != nullptr ? target->GetComponent<IColorChanger>() : nullptr;
  // The interface pointer cannot tell when its object is destroyed, so a weak reference to the
  // same component is kept beside it. A changer that is no Component cannot be watched this way
  // and is dropped.
  colorChangerLife_ = dynamic_cast<platform::engine::Component*>(colorChanger);
  if (colorChangerLife_.Get() == nullptr) colorChanger = nullptr;
  Pause();
}

void KeyAnimationClip::Play() {
  platform::engine::Component* host = taskPlayer.Get();
  if (targetTransform.Get() == nullptr || host == nullptr) return;
  // Must come before BeginPlay: tweens are killed by id, and BeginPlay replaces the ids, so those
  // of the previous play could no longer be found. The start time in turn must be set before the
  // routines start, as they read the clip time.
  Pause();
  animationStartTime = Now();
  BeginPlay(host->Object().InstanceId());
  BeginAnimation(*host, BeginPositionAnimation());
  BeginAnimation(*host, BeginScaleAnimation());
  BeginAnimation(*host, BeginRotationAnimation());
  BeginAnimation(*host, BeginColorAnimation());
}

void KeyAnimationClip::Pause() { PauseKeyClip(); }

void KeyAnimationClip::PauseKeyClip() {
  isPlayingPosition = false;
  isPlayingScale = false;
  isPlayingRotation = false;
  isPlayingColor = false;
  // Also without a target: a routine left running would outlive the clip.
  StopRoutines();
  KillTweens({kScale, kPosition, kRotation, kColor});
}

void KeyAnimationClip::Stop() {
  Pause();
  positionAnimation.Reset();
  scaleAnimation.Reset();
  rotationAnimation.Reset();
  colorAnimation.Reset();
  // A track that gives no key leaves its property as it is.
  if (const auto* k = positionAnimation.NextKey()) ApplyPosition(*k);
  if (const auto* k = scaleAnimation.NextKey()) ApplyScale(*k);
  if (const auto* k = rotationAnimation.NextKey()) ApplyRotation(*k);
  if (const auto* k = colorAnimation.NextKey()) ApplyColor(*k);
}

void KeyAnimationClip::GoToLastFrame() {
  Pause();
  // Moves only the tracks' own positions; animationStartTime stays, so Time() does not jump to the
  // end.
  positionAnimation.GoToLastFrame();
  scaleAnimation.GoToLastFrame();
  rotationAnimation.GoToLastFrame();
  colorAnimation.GoToLastFrame();
  if (const auto* k = positionAnimation.NextKey()) ApplyPosition(*k);
  if (const auto* k = scaleAnimation.NextKey()) ApplyScale(*k);
  if (const auto* k = rotationAnimation.NextKey()) ApplyRotation(*k);
  if (const auto* k = colorAnimation.NextKey()) ApplyColor(*k);
}

void KeyAnimationClip::AssignColor(Color c) {
  IColorChanger* changer = Changer();
  if (changer == nullptr) return;
  if (animateColorAlphaOnly) {
    changer->SetAlpha(c.a);
  } else {
    changer->ChangeColor(c);
  }
}

// ------------------------------------------------------------- the tracks

Task<> KeyAnimationClip::BeginPositionAnimation() {
  const Vector3AnimationKey* k = positionAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  // Set before the wait, so IsPlaying() is already true while the first key is held. A track
  // without a key returns above and never sets it.
  isPlayingPosition = true;
  ApplyPosition(*k);
  co_await WaitForFirstKey(k->time, false);
  AnimateNextPositionKey();
}

Task<> KeyAnimationClip::BeginScaleAnimation() {
  const Vector3AnimationKey* k = scaleAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingScale = true;
  ApplyScale(*k);
  co_await WaitForFirstKey(k->time, false);
  AnimateNextScaleKey();
}

Task<> KeyAnimationClip::BeginRotationAnimation() {
  const Vector3AnimationKey* k = rotationAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingRotation = true;
  ApplyRotation(*k);
  co_await WaitForFirstKey(k->time, false);
  AnimateNextRotationKey();
}

Task<> KeyAnimationClip::BeginColorAnimation() {
  // Without a live changer the track does not start, and isPlayingColor stays false.
  if (Changer() == nullptr) co_return;
  const ColorAnimationKey* k = colorAnimation.GetNextKeyAtTime(0);
  if (k == nullptr) co_return;
  isPlayingColor = true;
  ApplyColor(*k);
  co_await WaitForFirstKey(k->time, false);
  AnimateNextColorKey();
}

void KeyAnimationClip::AnimateNextPositionKey() {
  const auto step = PlanNextKey(positionAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  // step.show is set only for a finished clip; if just the manager or the target is missing, the
  // chain ends with nothing applied.
  if (step.stop || tweens == nullptr || !place_.Valid()) {
    if (step.show != nullptr) ApplyPosition(*step.show);
    isPlayingPosition = false;
    return;
  }
  ApplyPosition(*step.from);
  // The tween starts from the earlier key's value even when the clip time is past that key: with
  // keys at 0 and 1 second, clip time 0.25 and speed 1, it covers the whole way in 0.75 seconds.
  // The ease belongs to the key moved toward, also when running backwards.
  tweens
      ->To([this] { return TargetTransformPosition(); },
           [this](const Vec3& p) { SetTargetTransformPosition(p); }, GetPositionFromKey(*step.to),
           step.seconds)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kPosition))
      .SetLink(place_.TweenLife())
      .OnComplete([this] { AnimateNextPositionKey(); });
}

void KeyAnimationClip::AnimateNextScaleKey() {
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

void KeyAnimationClip::AnimateNextRotationKey() {
  const auto step = PlanNextKey(rotationAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  if (step.stop || tweens == nullptr || !place_.Valid()) {
    if (step.show != nullptr) ApplyRotation(*step.show);
    isPlayingRotation = false;
    return;
  }
  ApplyRotation(*step.from);
  // The mode adds to the current rotation, so the turn is passed as the difference of the keys: 0
  // to 720 degrees asks for two full turns. This is also why the starting key is applied first, as
  // any deviation would carry over into the end angle.
  tweens
      ->LocalRotate(place_, step.to->value - step.from->value, step.seconds,
                    platform::tween::RotateMode::LocalAxisAdd)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kRotation))
      .OnComplete([this] { AnimateNextRotationKey(); });
}

void KeyAnimationClip::AnimateNextColorKey() {
  if (Changer() == nullptr) {
    isPlayingColor = false;
    return;
  }
  const auto step = PlanNextKey(colorAnimation);
  platform::tween::TweenManager* tweens = Tweens();
  if (step.stop || tweens == nullptr) {
    if (step.show != nullptr) ApplyColor(*step.show);
    isPlayingColor = false;
    return;
  }
  ApplyColor(*step.from);
  const Color to = step.to->value;
  tweens
      ->To(
          [this]() -> Vec4 {
            const Color c = Changer() != nullptr ? Changer()->GetCurrentColor() : Color::White();
            return {c.r, c.g, c.b, c.a};
          },
          [this](const Vec4& v) { AssignColor({v.x, v.y, v.z, v.w}); }, Vec4{to.r, to.g, to.b, to.a},
          step.seconds)
      .SetEase(step.to->easeMode)
      .SetId(IdOf(kColor))
      .SetLink(colorChangerLife_.Get()->LifeToken())
      .OnComplete([this] { AnimateNextColorKey(); });
}
