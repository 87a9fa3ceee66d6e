#pragma once

// Key-frame clips for UI elements: they place the element by its anchored
// position, optionally given in fractions of the UI's design resolution (the
// reference resolution of the root canvas), and the opacity kinds fade the
// element's canvas group.
//
// - GUIKeyAnimationClip: a clip asset (copied per animation component) with
//   an opacity track besides the four of KeyAnimationClip.
// - KeyAnimationClipComponent: a clip stored inline in a component's list,
//   with position, scale and rotation tracks; its routines run on the
//   target's rect transform, so they end with the element.
// - TransformOpacityAnimationClipComponent: the inline kind with an opacity
//   track.

#include <memory>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/animation/key_animation_clip.h"
#include "ui/animation/key_clip_base.h"

// The design size in pixels of the UI above `element`, looked up once into
// `cache`; false when the element has no canvas above it.
bool DesignResolution(const platform::engine::GameObject* element,
                      platform::engine::WeakRef<platform::ui::Canvas>& cache,
                      platform::ui::Vector2& out);

class GUIKeyAnimationClip : public KeyAnimationClip {
 public:
  GUIKeyAnimationClip() = default;
  GUIKeyAnimationClip(const GUIKeyAnimationClip& other);
  ~GUIKeyAnimationClip() override;

  std::unique_ptr<KeyAnimationClip> Clone() const override;

  float Length() override;
  bool IsPlaying() const override;
  // The anchored position, z 0; writing drops z.
  Vec3 TargetTransformPosition() const override;
  void SetTargetTransformPosition(const Vec3& position) override;
  // Logs an error when the target is no UI element.
  void Init(platform::engine::GameObject* target, platform::engine::Component* host) override;
  void Play() override;
  // With viewportSpacePosition, (x W, y H, 0) for the design size W x H.
  Vec3 GetPositionFromKey(const Vector3AnimationKey& key) override;
  void Pause() override;
  void GoToLastFrame() override;

  bool viewportSpacePosition = false;
  FloatAnimationTrack opacityAnimation;
  bool isPlayingOpacity = false;

 protected:
  platform::engine::Task<> BeginOpacityAnimation();
  void AnimateNextOpacityKey();

  platform::engine::WeakRef<platform::ui::RectTransform> targetUIRect;
  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  platform::engine::WeakRef<platform::ui::Canvas> uiScaler;

 private:
  void PauseOpacity();
  void SetAlpha(float a);
};

class KeyAnimationClipComponent : public KeyClipBase {
 public:
  using Vec2 = platform::ui::Vector2;

  KeyAnimationClipComponent() = default;
  // Settings and keys only, bound to nothing.
  KeyAnimationClipComponent(const KeyAnimationClipComponent& other);
  ~KeyAnimationClipComponent() override;

  float Length() override;
  virtual bool IsPlaying() const;
  // Only stores the element.
  virtual void Init(platform::ui::RectTransform* target);
  virtual void Play();
  virtual void Pause();
  void Stop();
  void GoToLastFrame();

  // The anchored position a position key's x and y stand for.
  Vec2 GetPositionFromKey(float x, float y);
  platform::ui::RectTransform* Target() const { return targetTransform.Get(); }

  std::string name;
  bool viewportSpace = false;
  Vector3AnimationTrack positionAnimation;
  Vector3AnimationTrack scaleAnimation;
  Vector3AnimationTrack rotationAnimation;
  bool isPlayingPosition = false;
  bool isPlayingScale = false;
  bool isPlayingRotation = false;

 protected:
  platform::engine::Engine* ClockEngine() const override;
  // Where the routines run: the element's own rect transform.
  platform::engine::TaskHost* Host() const { return targetTransform.Get(); }

  platform::engine::Task<> BeginPositionAnimation();
  platform::engine::Task<> BeginScaleAnimation();
  platform::engine::Task<> BeginRotationAnimation();
  void AnimateNextPositionKey();
  void AnimateNextScaleKey();
  void AnimateNextRotationKey();

  void PauseTransform();

  platform::engine::WeakRef<platform::ui::RectTransform> targetTransform;
  platform::engine::WeakRef<platform::ui::Canvas> uiScaler;

 private:
  void ApplyPosition(const Vector3AnimationKey& k);
  void ApplyScale(const Vector3AnimationKey& k);
  void ApplyRotation(const Vector3AnimationKey& k);

  TransformTarget place_;
};

class TransformOpacityAnimationClipComponent : public KeyAnimationClipComponent {
 public:
  TransformOpacityAnimationClipComponent() = default;
  TransformOpacityAnimationClipComponent(const TransformOpacityAnimationClipComponent& other);
  ~TransformOpacityAnimationClipComponent() override;

  float Length() override;
  // While any of its tracks runs, the opacity track included.
  bool IsPlaying() const override;
  void Play() override;
  void Pause() override;

  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  FloatAnimationTrack opacityAnimation;
  bool isPlayingOpacity = false;

 protected:
  platform::engine::Task<> BeginOpacityAnimation();
  void AnimateNextOpacityKey();

 private:
  void PauseOpacity();
};
