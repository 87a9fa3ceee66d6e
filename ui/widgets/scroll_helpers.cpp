/*
 * Moves a scroll view's content by program, hands drags on to enclosing elements, and turns scroll
 * axes on or off by content size. The scroller measures the frame and the element in canvas units,
 * works out a target height, and then sets it at once or starts a task that eases towards it frame
 * by frame. The nested view decides at the start of a drag who owns it, and the later drag events
 * follow that flag until the end event clears it. The enabler must record the view's axes before
 * its first refresh, since refreshing overwrites them.
 */
#include "ui/widgets/scroll_helpers.h"

#include <cmath>
#include <cstdlib>

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;

}  // namespace

// --- AutoScroller ---

ui::RectTransform* AutoScroller::Content() const {
  ui::ScrollRect* view = scrollRect.Get();
  return view != nullptr ? view->Content() : nullptr;
}

ui::Canvas* AutoScroller::rootCanvas() {
  if (_rootCanvas.Get() == nullptr) {
    // The search starts at the scroll view, which may sit under a different canvas than this
    // component, and at its own object only without a view.
    ui::ScrollRect* view = scrollRect.Get();
    if (ui::Canvas* c = ui::Canvas::Of(view != nullptr ? &view->Object() : &Object())) _rootCanvas = c->RootCanvas();
  }
  return _rootCanvas.Get();
}

float AutoScroller::Scale() {
  ui::Canvas* canvas = rootCanvas();
  const float s = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  return s > 0 && std::isfinite(s) ? s : 1.0f;
}

void AutoScroller::UpdateExtents() {
  ui::ScrollRect* view = scrollRect.Get();
  frame = view != nullptr ? ui::RectTransform::Of(&view->Object()) : nullptr;
  ui::RectTransform* f = frame.Get();
  if (f == nullptr) return;
  const auto corners = f->WorldCorners();
  const float s = Scale();
  frameTop = corners[1].y / s;
  frameBottom = corners[0].y / s;
}

void AutoScroller::ScrollToTop() {
  ui::RectTransform* content = Content();
  if (content == nullptr) return;
  // Puts the content's upper edge on its anchor: a height of 1000 gives 0 with pivot 1 and -500
  // with pivot 0.5. This takes SizeDelta as the height, which holds while the vertical anchors
  // coincide.
  StartTask(ScrollToPosition(-content->SizeDelta().y * (1 - content->Pivot().y)));
}

void AutoScroller::ScrollToBottom() {
  ui::RectTransform* content = Content();
  if (content == nullptr) return;
  // Puts the lower edge on the anchor instead: 1000 with pivot 1, 500 with pivot 0.5.
  StartTask(ScrollToPosition(content->SizeDelta().y * content->Pivot().y));
}

void AutoScroller::SnapToPositionImmediate(float targetY) {
  ui::RectTransform* content = Content();
  if (content == nullptr) return;
  content->SetAnchoredPosition({content->AnchoredPosition().x, targetY});
}

platform::engine::Task<> AutoScroller::ScrollToPosition(float targetY) {
  platform::engine::WeakRef<ui::RectTransform> contentRef = Content();
  ui::RectTransform* content = contentRef.Get();
  if (content == nullptr) co_return;
  const auto dt = [this] { return static_cast<float>(GetEngine().GetTime().FrameTime()); };
  ui::Vector2 prev = content->AnchoredPosition();
  currentHeight.UpdateWithoutSmoothing(prev.y);
  currentHeight.UpdateValue(targetY);
  currentHeight.UpdateSmoothing(dt());
  // prev is the position read back after the last set, so any difference means something else
  // moved the content, and the task gives way to it.
  while (currentHeight.SmoothingInProgress() && content->AnchoredPosition() == prev) {
    currentHeight.UpdateSmoothing(dt());
    content->SetAnchoredPosition({prev.x, currentHeight.SmoothedValue()});
    prev = content->AnchoredPosition();
    co_await platform::engine::NextFrame();
    // The content may be destroyed while the task waits, so the pointer is fetched anew after each
    // frame.
    content = contentRef.Get();
    if (content == nullptr) co_return;
  }
  if (content->AnchoredPosition() == prev) content->SetAnchoredPosition({prev.x, targetY});
}

void AutoScroller::SnapToElement(const ui::RectTransform& element, bool immediate) {
  // Leftover velocity would keep moving the content, which the scroll task takes as interference
  // and stops.
  if (ui::ScrollRect* view = scrollRect.Get()) view->SetVelocity({0, 0});
  UpdateExtents();
  // Pending layout has to be applied before the element's corners are read, or the target would
  // come from its old place.
  if (ui::UiSystem* system = ui::UiSystem::Of(GetEngine())) system->UpdateLayout();
  ui::RectTransform* content = Content();
  if (content == nullptr) return;
  const float s = Scale();
  const auto corners = element.WorldCorners();
  const float top = corners[1].y / s;
  const float bottom = corners[0].y / s;
  const float upper = frameTop - paddingTop;
  const float lower = frameBottom + paddingBottom;
  const float y = content->AnchoredPosition().y;
  float target;
  // With a frame from 0 to 1000 and paddings 60 and 250, the element must fit between 250 and 940.
  // A top at 980 moves the content down by 40. An element too tall for those 690 units is aligned
  // by its top, so its start stays visible.
  if (top > upper || (bottom < lower && upper - lower < std::fabs(top - bottom))) {
    target = y - (paddingTop - (frameTop - top));
  } else if (bottom < lower) {
    // A bottom at 200 against a lower limit of 250 moves the content up by 50.
    target = lower - bottom + y;
  } else {
    return;
  }
  if (immediate) {
    SnapToPositionImmediate(target);
  } else {
    StartTask(ScrollToPosition(target));
  }
}

// --- NestedScrollView ---

template <class H, class F>
void NestedScrollView::PassOn(F&& call) {
  const auto deliver = [&call](const GameObject& o) {
    for (H* h : o.GetComponents<H>()) {
      auto* c = dynamic_cast<platform::engine::Component*>(h);
      // Disabled components are passed over; a handler that is not a component has no such state
      // and is called.
      if (c != nullptr && !c->IsActiveAndEnabled()) continue;
      call(*h);
    }
  };
  if (GameObject* parent = parentScroll.Get()) {
    deliver(*parent);
    return;
  }
  for (GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) deliver(*o);
}

void NestedScrollView::OnInitializePotentialDrag(ui::PointerEventData& e) {
  // The direction is not known yet, so both the enclosing handlers and this view prepare for the
  // drag.
  PassOn<ui::IInitializePotentialDragHandler>([&e](auto& h) { h.OnInitializePotentialDrag(e); });
  ScrollRect::OnInitializePotentialDrag(e);
}

void NestedScrollView::OnBeginDrag(ui::PointerEventData& e) {
  const float dx = std::fabs(e.delta.x);
  const float dy = std::fabs(e.delta.y);
  bool own;
  // A view with both axes keeps every drag. A horizontal one keeps a movement of (10, 3) and
  // passes on (3, 10), a vertical one the reverse, and an exact diagonal stays here.
  if (Horizontal() || dx <= dy) {
    own = Vertical() || dx >= dy;
  } else {
    own = false;
  }
  routeToParent = !own;
  if (own) {
    ScrollRect::OnBeginDrag(e);
  } else {
    PassOn<ui::IBeginDragHandler>([&e](auto& h) { h.OnBeginDrag(e); });
  }
}

void NestedScrollView::OnDrag(ui::PointerEventData& e) {
  if (routeToParent) {
    PassOn<ui::IDragHandler>([&e](auto& h) { h.OnDrag(e); });
  } else {
    ScrollRect::OnDrag(e);
  }
}

void NestedScrollView::OnEndDrag(ui::PointerEventData& e) {
  if (routeToParent) {
    PassOn<ui::IEndDragHandler>([&e](auto& h) { h.OnEndDrag(e); });
  } else {
    ScrollRect::OnEndDrag(e);
  }
  routeToParent = false;
}

// --- ScrollViewEnabler ---

void ScrollViewEnabler::Awake() {
  if (ui::ScrollRect* view = scrollRect.Get()) {
    // Read before Refresh can switch an axis off; read later, that axis would count as one the
    // view never had.
    scrollHorizontal = view->Horizontal();
    scrollVertical = view->Vertical();
  }
  if (ui::RectTransform* own = ui::RectTransform::Of(&Object())) sizeListener_.Listen(*own, [this] { Refresh(); });
}

void ScrollViewEnabler::Refresh() {
  ui::ScrollRect* view = scrollRect.Get();
  if (view == nullptr) return;
  const ui::RectTransform* content = view->Content();
  // For content stretched along an axis, SizeDelta is its size beyond the span of its anchors: 800
  // in a 500 high view gives 300 and scrolls, 450 gives -50 and does not. Without content both
  // axes go off.
  const ui::Vector2 excess = content != nullptr ? content->SizeDelta() : ui::Vector2{};
  view->SetVertical(scrollVertical && excess.y > 0);
  view->SetHorizontal(scrollHorizontal && excess.x > 0);
}
