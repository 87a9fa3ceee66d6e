/*
 * Builds the tweens of two UI animations: a list item that grows, resizes or collapses through the
 * preferred height of its layout element, and one or two thumb images that repeat a swipe. The
 * item's methods end in ResizeTo, and what must wait for the new height, such as showing the
 * graphics or destroying the item, hangs on its completion. Play stops the old swipe, stores the
 * settings and then builds a looping sequence from Fade and Move. The tween callbacks hold weak
 * references, so a target that is gone is skipped.
 */
#include "ui/widgets/list_animations.h"

#include "platform/ui/rect_transform.h"

namespace {

namespace ui = platform::ui;
namespace tw = platform::tween;
using platform::engine::GameObject;

}  // namespace

// --- ListItemAnimator ---

GameObject* ListItemAnimator::graphicsRoot() {
  // Without a root of its own the item itself takes the part, and hiding the graphics then
  // deactivates the whole item.
  if (m_GraphicsRoot.Get() == nullptr) m_GraphicsRoot = &Object();
  return m_GraphicsRoot.Get();
}

ui::LayoutElement* ListItemAnimator::layoutElement() {
  // Looked up again on each call until one is found, then kept.
  if (m_LayoutElement.Get() == nullptr) m_LayoutElement = Object().GetComponent<ui::LayoutElement>();
  return m_LayoutElement.Get();
}

tw::Tween ListItemAnimator::ResizeTo(float height, tw::Ease ease) {
  platform::engine::WeakRef<ui::LayoutElement> element = layoutElement();
  return tweens_.For(GetEngine())
      .To(
          [element] {
            ui::LayoutElement* e = element.Get();
            return e != nullptr ? e->PreferredSize(1) : 0.0f;
          },
          [element](float v) {
            if (ui::LayoutElement* e = element.Get()) e->SetPreferredHeight(v);
          },
          height, resizeTime)
      .SetEase(ease)
      .SetLink(LifeToken());
}

void ListItemAnimator::Appear(float startHeight) {
  ui::LayoutElement* element = layoutElement();
  if (element == nullptr) return;
  // The target has to be read before the next line overwrites it; otherwise the item would grow to
  // startHeight.
  const float end = element->PreferredSize(1);
  element->SetPreferredHeight(startHeight);
  if (GameObject* g = graphicsRoot()) g->SetActive(false);
  Appear_Routine(end);
}

void ListItemAnimator::SetSize(float height) { Appear_Routine(height); }

void ListItemAnimator::Appear_Routine(float endHeight) {
  ui::LayoutElement* element = layoutElement();
  if (element == nullptr) return;
  // Going from 40 to 100 takes the grow ease, from 100 to 40 the shrink ease, and so does an
  // unchanged height. After Appear the comparison sees startHeight, which is already set.
  const tw::Ease ease = endHeight > element->PreferredSize(1) ? growEaseMode : shrinkEaseMode;
  platform::engine::WeakRef<GameObject> graphics = graphicsRoot();
  ResizeTo(endHeight, ease).OnComplete([graphics] {
    if (GameObject* g = graphics.Get()) g->SetActive(true);
  });
}

void ListItemAnimator::Disappear(float delay, bool destroyWhenComplete) {
  StartTask(Disappear_Routine(delay, destroyWhenComplete));
}

platform::engine::Task<> ListItemAnimator::Disappear_Routine(float delay, bool destroy) {
  co_await platform::engine::WaitSeconds(delay);
  // Without a layout element there is no height to collapse, and the item stays as it is.
  if (layoutElement() == nullptr) co_return;
  // Hiding the item's own object ends this task after this step; the tween
  // goes on without it.
  if (GameObject* g = graphicsRoot()) g->SetActive(false);
  platform::engine::WeakRef<GameObject> item = &Object();
  // The item closes its gap in the list before it is destroyed. Without `destroy` it remains, at
  // height 0 and with its graphics hidden.
  ResizeTo(0, shrinkEaseMode).OnComplete([item, destroy] {
    if (GameObject* o = item.Get(); o != nullptr && destroy) o->Destroy();
  });
}

// --- TouchInputSwipeAnimation ---

void TouchInputSwipeAnimation::InitThumb(ui::Image* image) {
  if (image == nullptr) return;
  ui::Color c = image->GetColor();
  // Just the alpha changes, so the tint stays; the fade to 1 then starts from an invisible thumb.
  c.a = 0;
  image->SetColor(c);
}

void TouchInputSwipeAnimation::Reset() {
  if (mySequence.IsActive()) mySequence.Kill(false);
}

void TouchInputSwipeAnimation::Play(float swipeDurationSec, bool twoFingers) {
  Reset();
  // Stored before PlayAnimation, which takes its timing and the choice of a second thumb from
  // these fields.
  translationDurationSec = swipeDurationSec;
  doubleSwipe = twoFingers;
  InitThumb(thumb.Get());
  if (ui::Image* second = thumb2.Get()) {
    second->Object().SetActive(twoFingers);
    if (twoFingers) InitThumb(second);
  }
  PlayAnimation();
}

tw::Tween TouchInputSwipeAnimation::Fade(ui::Image& image, float to) {
  platform::engine::WeakRef<ui::Image> ref = &image;
  return tweens_.For(GetEngine())
      .To(
          [ref] {
            ui::Image* i = ref.Get();
            return i != nullptr ? i->GetColor().a : 0.0f;
          },
          [ref](float a) {
            if (ui::Image* i = ref.Get()) {
              ui::Color c = i->GetColor();
              c.a = a;
              i->SetColor(c);
            }
          },
          to, fadeDurationSec)
      .SetLink(image.LifeToken());
}

tw::Tween TouchInputSwipeAnimation::Move(ui::Image& image, double seconds) {
  platform::engine::WeakRef<ui::RectTransform> rect = ui::RectTransform::Of(&image.Object());
  ui::RectTransform* r = rect.Get();
  const ui::Vector2 from = r != nullptr ? r->AnchoredPosition() : ui::Vector2{};
  // The end is fixed when the tween is built: from (10, 20) with amounts of 100 and 0 it is (110,
  // 20).
  const tw::Vec2 end{from.x + translationAmountX, from.y + translationAmountY};
  return tweens_.For(GetEngine())
      .To(
          [rect] {
            ui::RectTransform* t = rect.Get();
            const ui::Vector2 p = t != nullptr ? t->AnchoredPosition() : ui::Vector2{};
            return tw::Vec2{p.x, p.y};
          },
          [rect](const tw::Vec2& p) {
            if (ui::RectTransform* t = rect.Get()) t->SetAnchoredPosition({p.x, p.y});
          },
          end, seconds)
      .SetLink(image.LifeToken());
}

void TouchInputSwipeAnimation::PlayAnimation() {
  ui::Image* first = thumb.Get();
  // The first thumb is required; without it the second does not play either.
  if (first == nullptr) return;
  const double d = translationDurationSec;
  tw::Sequence s = tweens_.For(GetEngine()).NewSequence();
  // With a fade of 0.2, a pause of 0.1 and d = 1, the first thumb fades in from 0 to 0.2, moves
  // from 0.3 to 1.3 and fades out from 1.2 to 1.4, so it is still moving as it starts to vanish.
  s.Insert(0, Fade(*first, 1));
  s.Insert(fadeDurationSec + pauseDurationSec, Move(*first, d));
  s.Insert(d + fadeDurationSec, Fade(*first, 0));
  ui::Image* second = thumb2.Get();
  if (doubleSwipe && second != nullptr) {
    // With the same numbers the second thumb appears and sets off at 1, begins to fade at 1.5 and
    // stops moving at 2, which ends the loop.
    s.Insert(d, Fade(*second, 1));
    s.Insert(d, Move(*second, d));
    s.Insert(1.5 * d, Fade(*second, 0));
  }
  // Repeats without end, until Reset kills it or the component's life is over; keeping it in
  // mySequence is what lets Reset find it.
  s.SetLoops(-1, tw::LoopType::Restart).SetLink(LifeToken());
  mySequence = s;
}
