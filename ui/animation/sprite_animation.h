#pragma once

// Frame-by-frame sprite animation: named clips of sprites played at a frame
// rate or a fixed interval, with holds at the start and end, a wrap mode and
// a speed, started automatically or by name and queued one after another.
// AbstractSpriteAnimation does the timing; SpriteAnimation draws into a world
// sprite renderer, UISpriteAnimation into a UI image.
//
// SpriteAnimator and SpritesheetAnimator are simpler: the first steps through
// the sprites of one hero sheet by frame number, the second moves the texture
// window of a mesh's material over a grid of frames.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/material.h"
#include "platform/ui/graphics.h"
#include "platform/world/renderers.h"
#include "ui/animation/animation_system.h"

namespace platform::engine {
class EngineLog;
}

enum class FrameChangeMode : int32_t { Framerate = 0, Interval = 1 };

// A named run of sprites, set up on templates. Times are in seconds.
struct SpriteAnimationClip : IAnimationClip {
  // Holds included. A clip of length 0 (no sprites, or no positive frame
  // rate) shows its first frame whatever the wrap mode.
  float Length() override;
  // Spreads the sprites over what `length` leaves after the holds; nothing
  // for a clip without sprites.
  void SetLength(float length);
  // Seconds per frame; 0 in Framerate mode without a positive rate.
  float Interval() const;
  float Speed() override { return m_Speed; }
  void SetSpeed(float speed) override { m_Speed = speed; }
  FrameChangeMode GetFrameChangeMode() const { return m_FrameChangeMode; }
  float HoldOnStartTime() const { return _holdOnStartTime; }
  float HoldAtEndTime() const { return _holdAtEndTime; }

  // The sprite shown t seconds into the clip (scaled by the speed); none,
  // and an error in `log`, for a clip without sprites. A time within a
  // ten-thousandth of a frame of the next frame shows the next frame.
  platform::ui::SpriteRef GetSpriteAtTime(double t, platform::engine::EngineLog* log = nullptr);
  // Seconds until the shown frame changes, by the speed.
  double TimeToNextFrame(double t);
  double WrapTime(double t);
  // Only once and clamp-forever clips complete.
  bool IsComplete(double t);

  std::string name;
  FrameChangeMode m_FrameChangeMode = FrameChangeMode::Framerate;
  float frameRate = 25;
  float m_IntervalBetweenFrames = 0.1f;
  float _holdOnStartTime = 0;
  float _holdAtEndTime = 0;
  int32_t wrapMode = static_cast<int32_t>(WrapMode::ClampForever);
  float m_Speed = 1;
  std::vector<platform::ui::SpriteRef> sprites;
};

class AbstractSpriteAnimation : public platform::engine::Component, public IAnimationSystem {
 public:
  bool IsPlaying() const override { return currentClip_ >= 0; }
  void Play() override { Play(defaultClipName); }
  // Names are found without regard to case; an unknown or empty name does
  // nothing. The queue is left as it is.
  void Play(const std::string& clipName) override;
  // Waits behind the clip playing; nothing starts by this alone.
  void PlayQueued(const std::string& clipName) { animationQueue.push_back(clipName); }
  // Clears the queue and the drawn sprite.
  void Stop() override;
  bool IsPlaying(const std::string& clipName) const;
  bool HasAnimation(const std::string& clipName);
  // Empty when nothing plays.
  std::string CurrentClipName() const;
  // Seconds of the current clip (or of the default one when nothing plays
  // and it plays automatically) and of every queued clip; names not found
  // count nothing.
  float TotalQueueTime();

  virtual SpriteAnimationClip* GetClip(const std::string& clipName);
  virtual SpriteAnimationClip* GetDefaultClip() { return GetClip(defaultClipName); }

  std::string defaultClipName;
  bool playAutomatically = true;
  std::deque<std::string> animationQueue;
  // Set on the template; the table of names is made on first use.
  std::vector<SpriteAnimationClip> clips;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual platform::engine::Task<> RunSpriteAnimation(int32_t clipIndex);
  virtual void RenderSprite(const platform::ui::SpriteRef& sprite) = 0;
  virtual void RenderToNull() = 0;
  virtual void TurnOff() = 0;
  virtual void TurnOn() = 0;

 private:
  void EnsureClips();
  int32_t IndexOf(const std::string& clipName);
  // The clip at that index, while the table made from the list still holds.
  SpriteAnimationClip* ClipAt(int32_t index);
  void StartClip(int32_t index);
  void PlayNextInQueue();

  std::map<std::string, int32_t> clipsByName;
  const void* builtFrom_ = nullptr;
  size_t builtCount_ = 0;
  bool built_ = false;
  int32_t currentClip_ = -1;
  platform::engine::TaskHandle animRoutine;
};

class SpriteAnimation final : public AbstractSpriteAnimation {
 public:
  platform::engine::WeakRef<platform::world::SpriteRenderer> spriteRenderer;

 protected:
  void RenderSprite(const platform::ui::SpriteRef& sprite) override;
  void RenderToNull() override;
  void TurnOff() override;
  void TurnOn() override;
};

class UISpriteAnimation final : public AbstractSpriteAnimation {
 public:
  platform::engine::WeakRef<platform::ui::Image> image;

 protected:
  void RenderSprite(const platform::ui::SpriteRef& sprite) override;
  void RenderToNull() override;
  void TurnOff() override;
  void TurnOn() override;
};

// Frame numbers in play order at a rate; `time` is the running frame
// counter, advanced by the animator and never reset.
struct SpriteFrameClip {
  std::vector<int32_t> frames;
  int32_t fps = 0;
  float time = 0;
};

// Steps a sprite renderer through the sprites of the hero sheet
// "Heroes/<spritesheet>", by the frame numbers of the current clip. A frame
// number, clip index or clip that leads to no sprite draws nothing.
class SpriteAnimator final : public platform::engine::Component {
 public:
  using AnimationClip = SpriteFrameClip;

  platform::engine::WeakRef<platform::world::SpriteRenderer> spriteRenderer;
  // Set on the template.
  std::string spritesheet;
  // The sheet's sprites, from the client's sprite pool at creation; none
  // (and a warning) without one.
  std::vector<platform::ui::SpriteRef> subSprites;
  std::vector<AnimationClip> clips;
  int32_t currentClipIdx = 0;

 protected:
  void Awake() override;
  void Update() override;
};

// Moves the "_MainTex" window of a mesh renderer's material over a grid of
// frames, colCount wide: frame 0 is the top-left cell, frames run left to
// right, then downwards. The clip advances by fps / 60 frames every frame.
class SpritesheetAnimator final : public platform::engine::Component {
 public:
  using AnimationClip = SpriteFrameClip;
  // The sheet sprite the mesh samples.
  struct SheetTexture {
    std::string sheet;
    std::string sprite;
  };

  // The grid window of a frame: offset from the sprite's bottom-left corner
  // and scale, in fractions of the sprite.
  static void FrameWindow(int32_t frame, int32_t colCount, int32_t rowCount,
                          platform::render::Vec2& offset, platform::render::Vec2& scale);

  platform::engine::WeakRef<platform::world::MeshRenderer> meshRenderer;
  SheetTexture texture;
  int32_t colCount = 4;
  int32_t rowCount = 4;
  AnimationClip first;
  AnimationClip second;
  // Plays `second` while set, `first` otherwise.
  bool isSecondClipPlaying = false;
  platform::render::Vec2 offset;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetSpriteAnimation(AnimationClip& clip);

  std::shared_ptr<platform::render::Material> material_;
};
