#pragma once

// Two small tweened animations: a list item that grows into place, changes
// its height or shrinks away by animating the preferred height its list's
// layout reads (its graphics hidden while resized), and a looping swipe hint
// of one or two fingers.

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"

class ListItemAnimator : public platform::engine::Component {
 public:
  // From `startHeight` to the height it has now.
  void Appear(float startHeight);
  void SetSize(float height);
  void Disappear(float delay, bool destroyWhenComplete);
  // The resize to `endHeight`.
  void Appear_Routine(float endHeight);
  platform::engine::Task<> Disappear_Routine(float delay, bool destroy);

  // Its own object when none is set.
  platform::engine::GameObject* graphicsRoot();
  void SetGraphicsRoot(platform::engine::GameObject* o) { m_GraphicsRoot = o; }
  platform::ui::LayoutElement* layoutElement();

  // Set in the template.
  platform::tween::Ease growEaseMode = platform::tween::Ease::OutQuad;
  platform::tween::Ease shrinkEaseMode = platform::tween::Ease::OutQuad;
  float resizeTime = 0.5f;

 private:
  platform::tween::Tween ResizeTo(float height, platform::tween::Ease ease);

  platform::engine::WeakRef<platform::engine::GameObject> m_GraphicsRoot;
  platform::engine::WeakRef<platform::ui::LayoutElement> m_LayoutElement;
  platform::tween::EngineTweensRef tweens_;
};

class TouchInputSwipeAnimation : public platform::engine::Component {
 public:
  static constexpr float fadeDurationSec = 0.5f;
  static constexpr float pauseDurationSec = 0.25f;

  // Replaces the running loop; the fingers start from where it left them.
  void Play(float swipeDurationSec, bool doubleSwipe);
  void Reset();
  // Keeps the colour, opacity 0.
  static void InitThumb(platform::ui::Image* image);
  void PlayAnimation();
  bool IsPlaying() const { return mySequence.IsActive(); }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Image> thumb;
  platform::engine::WeakRef<platform::ui::Image> thumb2;
  float translationAmountX = 160;
  float translationAmountY = 0;
  float translationDurationSec = 1;
  bool doubleSwipe = false;

 protected:
  void OnDisable() override { Reset(); }
  void OnDestroy() override {
    Reset();
    mySequence = {};
  }

 private:
  platform::tween::Tween Fade(platform::ui::Image& image, float to);
  platform::tween::Tween Move(platform::ui::Image& image, double seconds);

  platform::tween::Sequence mySequence;
  platform::tween::EngineTweensRef tweens_;
};
