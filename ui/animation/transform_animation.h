#pragma once

// The components that templates carry to play key-frame clips by name.
//
// Callers rely on these rules: playing a clip that is already playing does
// nothing (asking every frame is safe); Stop and then Play restarts a clip; a
// caller that needs the end reads the clip and waits its
// SpeedAdjustedLength(); a caller may move a clip it has just started through
// the clip's time. Clip tables are made from the fields on first use, so set
// the targets and clips (as a template does) before the component is used.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/rect_transform.h"
#include "ui/animation/animation_system.h"
#include "ui/animation/key_animation_clip.h"
#include "ui/animation/sprite_animation.h"
#include "ui/animation/ui_key_clips.h"

// Plays its own copies of clip assets (KeyAnimationClip or
// GUIKeyAnimationClip) on one target object; it can start its default clip
// by itself, at a fixed or a random point.
class SimpleTransformAnimation : public platform::engine::Component, public IAnimationSystem {
 public:
  bool IsPlaying() const override;
  void Play() override { Play(defaultClipName); }
  // Nothing for a name no clip bears, a clip already playing or an inactive
  // target. Before the first frame the request waits for it.
  void Play(const std::string& clipName) override;
  void Stop() override;
  // The current clip shows its last keys.
  void GoToLastFrame();

  const std::string& CurrentClipName() const;
  KeyAnimationClip* CurrentClip();
  // The speed factor, multiplied into a clip's own speed whenever it starts.
  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }

  // This component's copy of that name, or none.
  KeyAnimationClip* GetClip(const std::string& clipName);
  // The asset at that index (not the copy), or none.
  const KeyAnimationClip* GetClipByIndex(int32_t index) const;
  KeyAnimationClip* GetDefaultClip() { return GetClip(defaultClipName); }
  // Game seconds of the default clip; 0 when there is none.
  float GetDefaultClipDuration();
  virtual std::vector<std::shared_ptr<const KeyAnimationClip>> GetAllAnimationClips() const {
    return animationClips;
  }

  platform::engine::WeakRef<platform::engine::GameObject> targetTransform;
  bool playAutomatically = false;
  float m_Speed = 1;
  std::string defaultClipName;
  bool startAtRandomTime = false;
  // The fraction of the clip at which an automatic play starts.
  float startTime = 0;
  std::vector<std::shared_ptr<const KeyAnimationClip>> animationClips;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  struct Entry {
    std::unique_ptr<KeyAnimationClip> clip;
    // The clip's speed before the factor, and what it was set to with it.
    float baseSpeed = 1;
    float appliedSpeed = 0;
    bool applied = false;
  };
  void EnsureClips();
  void AutomaticPlay();
  Entry* Find(const std::string& clipName);

  std::map<std::string, Entry> clipsByName;
  bool built_ = false;
  bool initialized = false;
  std::optional<std::string> playWhenInitialized;
  std::optional<std::string> m_CurrentClipName;
};

// Plays clips stored inline (KeyAnimationClipComponent and its opacity kind)
// on one UI element.
class SimpleTransformAnimationComponent : public platform::engine::Component,
                                          public IAnimationSystem {
 public:
  bool IsPlaying() const override;
  // Before the first frame, the default clip plays at the first frame.
  void Play() override;
  // Works from creation on.
  void Play(const std::string& clipName) override;
  void Stop() override;
  void GoToLastFrame();

  const std::string& CurrentClipName() const;
  KeyAnimationClipComponent* CurrentClip();
  IAnimationClip* GetClip(const std::string& clipName);
  IAnimationClip* GetDefaultClip() { return GetClip(defaultClipName); }
  // Game seconds of the default clip; 0 when there is none.
  float GetDefaultClipDuration();
  virtual std::vector<KeyAnimationClipComponent*> GetAllAnimationClips() = 0;

  platform::engine::WeakRef<platform::ui::RectTransform> targetTransform;
  bool playAutomatically = false;
  std::string defaultClipName;

 protected:
  void Start() override;
  // Where the kind's clip list lives and how long it is: a table made from
  // another list is stale.
  virtual const void* ClipStorage() const = 0;
  virtual size_t ClipCount() const = 0;

 private:
  void EnsureClips();
  bool TableCurrent() const;
  KeyAnimationClipComponent* Find(const std::string& clipName);

  std::map<std::string, KeyAnimationClipComponent*> clipsByName;
  const void* builtFrom_ = nullptr;
  size_t builtCount_ = 0;
  bool built_ = false;
  bool initialized = false;
  bool playWhenInitialized = false;
  std::optional<std::string> m_CurrentClipName;
};

class UIRectAnimationComponent final : public SimpleTransformAnimationComponent {
 public:
  std::vector<KeyAnimationClipComponent*> GetAllAnimationClips() override;
  std::vector<KeyAnimationClipComponent> animationClips;

 protected:
  const void* ClipStorage() const override { return animationClips.data(); }
  size_t ClipCount() const override { return animationClips.size(); }
};

class UIRectOpacityAnimationComponent final : public SimpleTransformAnimationComponent {
 public:
  std::vector<KeyAnimationClipComponent*> GetAllAnimationClips() override;
  std::vector<TransformOpacityAnimationClipComponent> opacityAnimationClips;

 protected:
  const void* ClipStorage() const override { return opacityAnimationClips.data(); }
  size_t ClipCount() const override { return opacityAnimationClips.size(); }
};

// Plays several transform animations and sprite animations together,
// optionally forcing one speed on every clip it starts. Empty entries are
// passed by.
class TransformAnimationPlayer final : public platform::engine::Component, public IAnimationSystem {
 public:
  bool IsPlaying() const override;
  // Every animation's default clip.
  void Play() override;
  // Animations without a clip of that name are passed by.
  void Play(const std::string& clipName) override;
  void Stop() override;

  std::vector<platform::engine::WeakRef<SimpleTransformAnimation>> animations;
  std::vector<platform::engine::WeakRef<AbstractSpriteAnimation>> spriteAnimations;
  bool playAutomatically = false;
  bool useSpeedOverride = false;
  float speedOverride = 1;

 protected:
  void Start() override;

 private:
  void Override(IAnimationClip* clip) const;
};
