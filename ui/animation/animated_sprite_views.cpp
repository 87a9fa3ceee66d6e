/*
 * Plays a list of sprites as a coroutine that draws one, waits and moves on. A concrete view's
 * StartAnimation checks that it has sprites and a target, then Begin replaces any running task
 * with a new one. The coroutine knows nothing of the target: it draws through the virtual
 * RenderSprite and finishes through RenderToNull. The handle animRoutine is the shared state that
 * tells whether a sequence is under way, so each way out of the coroutine clears it.
 */
#include "ui/animation/animated_sprite_views.h"

#include "platform/engine/engine.h"
#include "ui/animation/animation_targets.h"
#include "ui/animation/ui_random.h"
#include "ui/media/sound_source.h"

using platform::engine::Task;
using platform::ui::SpriteRef;

void AbstractAnimSpritesView::PrepareAtCreation() {
  audioSource = Object().GetComponent<SoundSource>();
  if (scaleAnimation) {
    // The loop flag is read here for the curve but again at every pass for the sprites, so
    // changing it after creation does not change the curve's wrap modes.
    const auto wrap = loop ? platform::render::WrapMode::Loop : platform::render::WrapMode::Clamp;
    scaleAnimation->preWrap = wrap;
    scaleAnimation->postWrap = wrap;
  }
}

void AbstractAnimSpritesView::OnEnable() {
  if (startOnEable) StartAnimation();
}

void AbstractAnimSpritesView::OnDisable() {
  // A view with startOnEable off is left to whoever started it; its sequence is not stopped here.
  if (startOnEable) StopAnimation();
}

void AbstractAnimSpritesView::StopAnimation() {
  animRoutine.Stop();
  animRoutine = {};
}

void AbstractAnimSpritesView::Begin(const std::vector<SpriteRef>& sprites) {
  // Stopping first keeps two sequences from drawing to the same target in turn.
  animRoutine.Stop();
  animRoutine = StartTask(RunSpriteAnimation(sprites));
}

bool AbstractAnimSpritesView::AudioPlaying() const {
  const SoundSource* s = audioSource.Get();
  return s != nullptr && s->IsPlaying();
}

// The list is taken by value so that the coroutine keeps its own copy across waits, whatever the
// caller does with the original.
Task<> AbstractAnimSpritesView::RunSpriteAnimation(std::vector<SpriteRef> sprites) {
  const size_t n = sprites.size();
  const double interval = intervalMS / 1000.0;
  // The random start affects only the first pass; a loop goes back to index 0.
  size_t index = startWithRandomFrame ? static_cast<size_t>(UiRandom::Index(static_cast<int32_t>(n))) : 0;
  float sampler = 0;
  bool finished = false;
  TransformTarget place;
  if (scalaAnimationEnabled) place.Bind(&Object());
  while (!finished && index < n) {
    RenderSprite(sprites[index]);
    if (scalaAnimationEnabled && scaleAnimation) {
      const float s = scaleAnimation->Evaluate(sampler);
      place.SetLocalScale({s, s, s});
    }
    ++index;
    if (index >= n) {
      if (loop) {
        index = 0;
      } else {
        finished = true;
      }
    }
    // A sequence of one sprite has no span to sample along.
    sampler = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
    if (finished) {
      // The last sprite is held for a frame and then its interval before it is cleared or the
      // object goes off.
      co_await platform::engine::NextFrame();
      co_await platform::engine::WaitSeconds(interval);
    } else if (interval > 0) {
      co_await platform::engine::WaitSeconds(interval);
    } else {
      // No interval: a frame per sprite, so a loop never holds the frame up.
      co_await platform::engine::NextFrame();
    }
  }
  if (!lastFrameStay) RenderToNull();
  if (disableOnEnd) {
    if (waitForAudio && AudioPlaying()) {
      co_await platform::engine::WaitWhile([this] { return AudioPlaying(); });
    }
    // Cleared before the object goes off: if that runs OnDisable, StopAnimation then finds no
    // handle to this coroutine, which is still executing.
    animRoutine = {};
    Object().SetActive(false);
    co_return;
  }
  animRoutine = {};
}

void AbstractAnimSpriteRendererView::PrepareAtCreation() {
  AbstractAnimSpritesView::PrepareAtCreation();
  if (spriteRenderer.Get() == nullptr) {
    spriteRenderer = Object().GetComponent<platform::world::SpriteRenderer>();
  }
}

void AbstractAnimSpriteRendererView::RenderSprite(const SpriteRef& sprite) {
  platform::world::SpriteRenderer* r = spriteRenderer.Get();
  if (r == nullptr) return;
  // An empty reference in the list gives a blank frame rather than keeping the previous sprite.
  if (sprite) {
    r->SetSprite(sprite->sheet, sprite->name);
  } else {
    r->SetSprite({}, {});
  }
}

void AbstractAnimSpriteRendererView::RenderToNull() {
  if (platform::world::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite({}, {});
}

void AnimatedCustomSpritesView::StartAnimation() {
  // Returning before Begin leaves a sequence that is already running untouched.
  if (!sprites || spriteRenderer.Get() == nullptr) return;
  Begin(*sprites);
}

void AnimatedCustomSpritesView::RenderToNull() {
  // Matters only with lastFrameStay off, as the coroutine otherwise skips this call. It reads the
  // member, not the coroutine's copy, so after a SetSprites during the run the new list's first
  // sprite appears.
  if (firstFrameStay && sprites && !sprites->empty()) {
    RenderSprite(sprites->front());
    return;
  }
  AbstractAnimSpriteRendererView::RenderToNull();
}

void AnimatedImageUI::PrepareAtCreation() {
  if (image.Get() == nullptr) image = Object().GetComponent<platform::ui::Image>();
}

void AnimatedImageUI::StartAnimation() {
  if (!sprites || image.Get() == nullptr) return;
  Begin(*sprites);
}

void AnimatedImageUI::RenderSprite(const SpriteRef& sprite) {
  if (platform::ui::Image* i = image.Get()) i->SetSprite(sprite);
}

void AnimatedImageUI::RenderToNull() {
  if (platform::ui::Image* i = image.Get()) i->SetSprite(nullptr);
}
