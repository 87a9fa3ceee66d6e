#pragma once

// Short sprite sequences for effects: sprites shown one after the other at a
// fixed interval, once or in a loop, optionally from a random frame and
// pulsing along a scale curve; at the end the last frame stays, is cleared,
// or the whole object switches off (once its sound has finished). A view
// plays exactly one sequence: no names, holds or queues.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/curve.h"
#include "platform/ui/graphics.h"
#include "platform/world/renderers.h"

class SoundSource;

class AbstractAnimSpritesView : public platform::engine::Component {
 public:
  // Stops the running sequence, if any, and starts one; nothing without
  // sprites or a target.
  virtual void StartAnimation() = 0;
  void StopAnimation();
  // While a sequence plays or waits for its sound.
  bool IsRunning() const { return animRoutine.IsRunning(); }

  bool loop = false;
  bool lastFrameStay = false;
  int32_t intervalMS = 0;
  // Uniform scale over 0 .. 1 of the sequence.
  std::optional<platform::render::AnimationCurve> scaleAnimation;
  bool scalaAnimationEnabled = false;
  bool startOnEable = true;
  bool disableOnEnd = false;
  bool waitForAudio = true;
  bool startWithRandomFrame = false;

 protected:
  void Awake() override { PrepareAtCreation(); }
  void OnEnable() override;
  void OnDisable() override;

  // Finds the sound source on the object and makes the curve repeat when
  // looping and hold its ends otherwise.
  virtual void PrepareAtCreation();
  virtual void RenderSprite(const platform::ui::SpriteRef& sprite) = 0;
  virtual void RenderToNull() = 0;

  platform::engine::Task<> RunSpriteAnimation(std::vector<platform::ui::SpriteRef> sprites);
  void Begin(const std::vector<platform::ui::SpriteRef>& sprites);

  platform::engine::TaskHandle animRoutine;
  platform::engine::WeakRef<SoundSource> audioSource;

 private:
  bool AudioPlaying() const;
};

class AbstractAnimSpriteRendererView : public AbstractAnimSpritesView {
 public:
  platform::engine::WeakRef<platform::world::SpriteRenderer> spriteRenderer;

 protected:
  // Also takes the sprite renderer on the object when none is set.
  void PrepareAtCreation() override;
  void RenderSprite(const platform::ui::SpriteRef& sprite) override;
  void RenderToNull() override;
};

// Sprites set by code (projectile, tint, lightning and grass effects).
class AnimatedCustomSpritesView final : public AbstractAnimSpriteRendererView {
 public:
  void StartAnimation() override;
  // The next StartAnimation plays them; a running sequence keeps its own.
  void SetSprites(std::vector<platform::ui::SpriteRef> s) { sprites = std::move(s); }

  // At the end, show the first sprite instead of clearing.
  bool firstFrameStay = false;
  std::optional<std::vector<platform::ui::SpriteRef>> sprites;

 protected:
  void RenderToNull() override;
};

// Draws into a UI image. It looks up no sound, so it never waits for one,
// and leaves the curve's ends as authored.
class AnimatedImageUI final : public AbstractAnimSpritesView {
 public:
  void StartAnimation() override;

  platform::engine::WeakRef<platform::ui::Image> image;
  std::optional<std::vector<platform::ui::SpriteRef>> sprites;

 protected:
  void PrepareAtCreation() override;
  void RenderSprite(const platform::ui::SpriteRef& sprite) override;
  void RenderToNull() override;
};
