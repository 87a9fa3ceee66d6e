#pragma once

// A key-frame clip: an object's local position, scale, rotation (Euler
// degrees) and colour from four tracks. A clip is an asset (wrap mode, speed,
// tracks, alpha-only flag); an animation component plays its own copy, bound
// to its target and to itself as the host of the clip's routines.

#include <memory>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/values.h"
#include "platform/ui/geometry.h"
#include "ui/animation/animation_targets.h"
#include "ui/animation/key_clip_base.h"
#include "ui/animation/key_tracks.h"

class KeyAnimationClip : public KeyClipBase {
 public:
  using Vec3 = platform::tween::Vec3;
  using Color = platform::ui::Color;

  KeyAnimationClip() = default;
  // The asset's settings and keys; bound to nothing, never played.
  KeyAnimationClip(const KeyAnimationClip& other);
  ~KeyAnimationClip() override;

  virtual std::unique_ptr<KeyAnimationClip> Clone() const;

  // The largest of the tracks' lengths.
  float Length() override;
  virtual bool IsPlaying() const;
  // The target's local position.
  virtual Vec3 TargetTransformPosition() const;
  virtual void SetTargetTransformPosition(const Vec3& position);

  // Binds the clip to what it moves and where its routines run; then pauses.
  virtual void Init(platform::engine::GameObject* target, platform::engine::Component* host);
  // From clip time 0: the target shows the first keys when it returns.
  virtual void Play();
  // The position a position key stands for.
  virtual Vec3 GetPositionFromKey(const Vector3AnimationKey& key);
  // Stops where it is: routines and tweens of this play end.
  virtual void Pause();
  // Stops and shows the last keys.
  virtual void GoToLastFrame();
  // Stops and shows the first keys.
  void Stop();

  // Without a colour changer nothing happens; alpha-only clips set only the
  // opacity.
  void AssignColor(Color c);

  platform::engine::GameObject* TargetObject() const { return targetTransform.Get(); }
  platform::engine::Component* TaskPlayer() const { return taskPlayer.Get(); }

  // The asset's name, under which an animation component plays it.
  std::string name;
  Vector3AnimationTrack positionAnimation;
  Vector3AnimationTrack scaleAnimation;
  Vector3AnimationTrack rotationAnimation;
  ColorAnimationTrack colorAnimation;
  bool animateColorAlphaOnly = false;

  bool isPlayingPosition = false;
  bool isPlayingScale = false;
  bool isPlayingRotation = false;
  bool isPlayingColor = false;

 protected:
  platform::engine::Engine* ClockEngine() const override;
  // The routines of the four tracks and the steps that start each next tween.
  platform::engine::Task<> BeginPositionAnimation();
  platform::engine::Task<> BeginScaleAnimation();
  platform::engine::Task<> BeginRotationAnimation();
  platform::engine::Task<> BeginColorAnimation();
  void AnimateNextPositionKey();
  void AnimateNextScaleKey();
  void AnimateNextRotationKey();
  void AnimateNextColorKey();

  void PauseKeyClip();

  platform::engine::WeakRef<platform::engine::Component> taskPlayer;
  platform::engine::WeakRef<platform::engine::GameObject> targetTransform;
  IColorChanger* colorChanger = nullptr;
  platform::engine::WeakRef<platform::engine::Component> colorChangerLife_;

 private:
  IColorChanger* Changer() const { return colorChangerLife_.Get() != nullptr ? colorChanger : nullptr; }
  void ApplyPosition(const Vector3AnimationKey& k) { SetTargetTransformPosition(GetPositionFromKey(k)); }
  void ApplyScale(const Vector3AnimationKey& k) { place_.SetLocalScale(k.value); }
  void ApplyRotation(const Vector3AnimationKey& k) { place_.SetLocalEulerAngles(k.value); }
  void ApplyColor(const ColorAnimationKey& k) { AssignColor(k.value); }

  TransformTarget place_;
};
