/*
 * Turns drag gestures into page changes. PageScroller takes the pointer events: a begin arms the
 * gesture, OnDrag starts the drag once the pointer has gone far enough and after that only stores
 * a target, and Update moves the container towards it. The release measures the swipe speed and
 * asks PageScrollHandler for the previous, next or closest page. The handler derives places from
 * the index and the viewport size, so page k sits at -k * panelSize(), and it stops a running
 * animated move before starting another. Init has to run before pages are added; AddPanel calls it
 * when needed.
 */
#include "ui/widgets/page_scroll.h"

#include <algorithm>
#include <cmath>

#include "ui/widgets/scroll_helpers.h"

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;

// Cuts towards zero, so 44.7 gives 44; NaN and infinity give 0. The limit of 1e9 keeps the cast
// inside int32_t, and also the sum of two paddings that makes the spacing.
int32_t Truncate(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -1e9f, 1e9f));
}

}  // namespace

// --- PageScrollHandler ---

void PageScrollHandler::Init() {
  ui::RectTransform* parent = panelParent.Get();
  layoutGroup = parent != nullptr ? parent->Object().GetComponent<ui::HorizontalOrVerticalLayoutGroup>() : nullptr;
  auto* group = layoutGroup.Get();
  // The direction must be set before CalculatePanelSpacing, which picks the paddings by it.
  // Without a layout group it is Vertical.
  scrollDirection_ = group != nullptr && !group->IsVertical() ? PageScrollDirection::Horizontal
                                                               : PageScrollDirection::Vertical;
  CalculatePanelSpacing();
  // A repeated Init drops the earlier listener first, or one size change would be handled twice.
  StopFollowingViewport();
  if (ui::RectTransform* viewport = parent != nullptr ? parent->ParentRect() : nullptr) {
    UIBehaviourEventTrigger& trigger = UIBehaviourEventTrigger::On(viewport->Object());
    const platform::engine::WeakRef<PageScrollHandler> self(this);
    viewportListener_ = trigger.onUIRectDimensionsChange.AddListener([self] {
      PageScrollHandler* h = self.Get();
      if (h == nullptr) return;
      h->CalculatePanelSpacing();
      // Page places are multiples of the viewport size, so a resize moves them: page 2 goes from
      // -1600 to -2000 when the size grows from 800 to 1000. With no pages yet the index check
      // makes this do nothing.
      h->ScrollToPanel(h->selectedPanelIndex_, true);
    });
    viewportTrigger_ = &trigger;
  }
  initialized_ = true;
}

void PageScrollHandler::StopFollowingViewport() {
  if (UIBehaviourEventTrigger* t = viewportTrigger_.Get()) t->onUIRectDimensionsChange.RemoveListener(viewportListener_);
  viewportTrigger_ = {};
}

void PageScrollHandler::OnDestroy() { StopFollowingViewport(); }

void PageScrollHandler::CalculatePanelSpacing() {
  auto* group = layoutGroup.Get();
  if (group == nullptr) return;
  SafeAreaCanceller* insets = safeAreaCanceller.Get();
  ui::RectOffset padding = group->Padding();
  if (scrollDirection_ == PageScrollDirection::Vertical) {
    padding.top = insets != nullptr ? Truncate(insets->GetTopOffset()) : 0;
    padding.bottom = insets != nullptr ? Truncate(insets->GetBottomOffset()) : 0;
    group->SetPadding(padding);
    // The gap is both insets together, which keeps pages in step with GetTargetPanelPosition: with
    // insets of 40 and 20 in a viewport of 1000, a page of 940 and its gap of 60 make up exactly
    // one viewport.
    group->SetSpacing(static_cast<float>(padding.top + padding.bottom));
  } else {
    padding.left = insets != nullptr ? Truncate(insets->GetLeftOffset()) : 0;
    padding.right = insets != nullptr ? Truncate(insets->GetRightOffset()) : 0;
    group->SetPadding(padding);
    group->SetSpacing(static_cast<float>(padding.left + padding.right));
  }
}

float PageScrollHandler::panelSize() const {
  const ui::RectTransform* parent = panelParent.Get();
  const ui::RectTransform* viewport = parent != nullptr ? parent->ParentRect() : nullptr;
  if (viewport == nullptr) return 0;
  const ui::Vector2 size = viewport->Size();
  return scrollDirection_ == PageScrollDirection::Horizontal ? size.x : size.y;
}

void PageScrollHandler::AddPanel(ui::RectTransform& page) {
  if (!initialized_) Init();
  ui::RectTransform* parent = panelParent.Get();
  if (parent == nullptr) return;
  panels.emplace_back(&page.Object());
  page.Object().SetParent(&parent->Object());
  page.SetAnchorMax({1, 1});
  // With no size of its own the container takes its extent from the anchors below: three pages set
  // the far anchor to 3, which makes it three viewports long.
  parent->SetSizeDelta({0, 0});
  const auto n = static_cast<float>(panels.size());
  auto* element = page.Object().GetComponent<ui::LayoutElement>();
  if (scrollDirection_ == PageScrollDirection::Vertical) {
    parent->SetAnchors({0, 0}, {1, n});
    if (element != nullptr) element->SetPreferredHeight(panelSize());
    // The container grows upwards and moves down to show later pages, so the newest page goes
    // before its siblings and page 0 stays last.
    page.Object().SetAsFirstSibling();
  } else {
    parent->SetAnchors({0, 0}, {n, 1});
    if (element != nullptr) element->SetPreferredWidth(panelSize());
  }
}

float PageScrollHandler::Coordinate() const {
  const ui::RectTransform* parent = panelParent.Get();
  if (parent == nullptr) return 0;
  const ui::Vector2 p = parent->AnchoredPosition();
  return scrollDirection_ == PageScrollDirection::Horizontal ? p.x : p.y;
}

void PageScrollHandler::SetCoordinate(float v) {
  ui::RectTransform* parent = panelParent.Get();
  if (parent == nullptr) return;
  ui::Vector2 p = parent->AnchoredPosition();
  (scrollDirection_ == PageScrollDirection::Horizontal ? p.x : p.y) = v;
  parent->SetAnchoredPosition(p);
}

void PageScrollHandler::ScrollToPanel(int32_t index, bool instant) {
  if (index < 0 || index >= totalNumPanels()) return;
  if (instant) {
    SetCoordinate(GetTargetPanelPosition(index));
  } else {
    StartScrollToPanelTask(index);
    // Listeners run before the selection changes: selectedPanelIndex() still gives the page being
    // left, while the argument is the new one. An instant jump raises no event.
    onPageChangeTriggered.Invoke(index, totalNumPanels());
  }
  // The selection changes at once, not when the move ends, so a second ScrollToNext during the
  // move from page 1 to page 2 goes on to page 3.
  selectedPanelIndex_ = index;
}

void PageScrollHandler::ScrollToPanel(const GameObject& page, bool instant) {
  int32_t index = -1;
  for (size_t i = 0; i < panels.size(); ++i) {
    if (panels[i].Get() == &page) {
      index = static_cast<int32_t>(i);
      break;
    }
  }
  // A page that is not in the list leaves -1, which the index check refuses.
  ScrollToPanel(index, instant);
}

int32_t PageScrollHandler::DetectClosestPanel() const {
  const int32_t count = totalNumPanels();
  const float size = panelSize();
  // Without a viewport size every place is the first page.
  if (count <= 0 || !(size > 0) || !std::isfinite(size)) return 0;
  // Pages lie at negative coordinates, hence the minus below: -1400 with a size of 1000 gives
  // -1.4, rounds to -1 and means page 1. The clamp gives the first or last page for a container
  // pulled past either end.
  const double k = std::nearbyint(static_cast<double>(Coordinate()) / static_cast<double>(size));
  if (!std::isfinite(k)) return 0;
  return static_cast<int32_t>(std::clamp(-k, 0.0, static_cast<double>(count - 1)));
}

void PageScrollHandler::ScrollToPrevious(bool instant) {
  if (selectedPanelIndex_ < 1) {
    // Nothing comes before the first page, so a container dragged out of place eases back to the
    // nearest one, animated whatever `instant` says.
    ScrollToPanel(DetectClosestPanel(), false);
  } else {
    ScrollToPanel(selectedPanelIndex_ - 1, instant);
  }
}

void PageScrollHandler::ScrollToNext(bool instant) {
  if (selectedPanelIndex_ < totalNumPanels() - 1) {
    ScrollToPanel(selectedPanelIndex_ + 1, instant);
  } else {
    ScrollToPanel(DetectClosestPanel(), false);
  }
}

void PageScrollHandler::GoToClosestPanel(bool /*instant*/) { ScrollToPanel(DetectClosestPanel(), false); }

void PageScrollHandler::StartScrollToPanelTask(int32_t index) {
  // Two routines at once would both write the coordinate, so the running one is stopped first.
  if (scrollPanelTask) scrollPanelTask.Stop();
  scrollPanelTask = {};
  scrollPanelTask = StartTask(MoveToPanel_Routine(index, PanelChangeTime));
}

platform::engine::Task<> PageScrollHandler::MoveToPanel_Routine(int32_t index, float time) {
  const float target = GetTargetPanelPosition(index);
  double t = 0;
  while (t < time) {
    t += GetEngine().GetTime().FrameTime();
    const double u = std::clamp(t / static_cast<double>(time), 0.0, 1.0);
    const double s = 3 * u * u - 2 * u * u * u;
    const float c = Coordinate();
    // Each step starts from the current coordinate, so the eased share applies to the distance
    // still left: at u = 0.5, s is 0.5 and half of the rest is covered. At u = 1 the exact target
    // is set, leaving no remainder.
    SetCoordinate(u >= 1 ? target : static_cast<float>(c + (target - c) * s));
    co_await platform::engine::NextFrame();
  }
  // isChangingPage reads the handle, so it has to be emptied when the move is done.
  scrollPanelTask = {};
}

// --- PageScroller ---

double PageScroller::Now() const { return GetEngine().GetTime().RealTimeSinceStart(); }

void PageScroller::Start() {
  childScrollViews.clear();
  for (ui::ScrollRect* view : Object().GetComponentsInChildren<ui::ScrollRect>()) {
    // Views that are off at this moment are left out, so EnableChildScrollViews does not switch
    // them on after a drag.
    if (view->IsActiveAndEnabled()) childScrollViews.emplace_back(view);
  }
}

void PageScroller::SetPageScrollingEnabled(bool v) {
  m_PageScrollingEnabled = v;
  if (!v) {
    // A drag cut short gives the inner lists back, as its release would.
    if (dragging_) EnableChildScrollViews();
    // With both flags cleared, the release that follows finds no drag and changes no page.
    dragging_ = false;
    waitingForDrag_ = false;
  }
}

void PageScroller::EnableChildScrollViews() {
  for (const auto& view : childScrollViews) {
    if (ui::ScrollRect* sv = view.Get()) sv->SetEnabled(true);
  }
}

void PageScroller::OnBeginDrag(ui::PointerEventData& e) {
  if (!m_PageScrollingEnabled) return;
  // A second finger must not take over the gesture of the first.
  if ((dragging_ || waitingForDrag_) && e.pointerId != touchStartPointerInfo.pointerId) return;
  // The first movement decides whether the pages may take the gesture: with only scrollHorizontal
  // set, a delta of (0, 5) is ignored and (3, 20) is accepted.
  const ui::Vector2 d = e.delta;
  bool along;
  if (scrollHorizontal && d.x != 0) {
    along = true;
  } else if (scrollVertical) {
    along = d.y != 0;
  } else {
    along = false;
  }
  waitingForDrag_ = along;
  if (!along) return;
  touchStartPointerInfo = {e.position, e.pointerId, Now()};
}

void PageScroller::OnDrag(ui::PointerEventData& e) {
  if (dragging_ && e.pointerId == touchStartPointerInfo.pointerId) {
    SetDraggedPosition(e);
    return;
  }
  if (!waitingForDrag_ || e.pointerId != touchStartPointerInfo.pointerId) return;
  const ui::Vector2 d = e.position - e.pressPosition;
  ui::UiSystem* system = ui::UiSystem::Of(GetEngine());
  // Twice the event system's own threshold, counted from the press: with 10, a move of 20 along a
  // scrolled axis still waits and 21 starts the drag.
  const float m = 2 * (system != nullptr ? system->Events().DragThreshold() : 10.0f);
  if ((scrollHorizontal && std::fabs(d.x) > m) || (scrollVertical && std::fabs(d.y) > m)) InitializeDragging(e);
}

void PageScroller::InitializeDragging(const ui::PointerEventData& e) {
  dragging_ = true;
  waitingForDrag_ = false;
  ui::RectTransform* target = dragTargetTransform.Get();
  if (target == nullptr) return;
  // Screen-overlay canvases put world units on screen pixels: the pointer's
  // world point is its screen position.
  const ui::Vector2 w = e.position;
  const ui::Vector2 world = target->WorldPosition();
  // Keeps the container from jumping to the pointer: with the container at 300 and the pointer at
  // 500 the offset is -200, so a pointer at 450 asks for 250.
  initialOffset = world - w;
  targetDragPosition = world;
  // Seeds the smoothing with the present place, or the first Update would slide in from where the
  // last drag ended.
  smoothedDragPosition.UpdateWithoutSmoothing(world);
  for (const auto& view : childScrollViews) {
    ui::ScrollRect* v = view.Get();
    if (v == nullptr) continue;
    // A nested list passing this very drag on keeps listening, or the drag
    // would stop reaching the pages.
    if (auto* nested = dynamic_cast<NestedScrollView*>(v); nested != nullptr && nested->RouteToParent()) continue;
    v->SetEnabled(false);
  }
}

void PageScroller::SetDraggedPosition(const ui::PointerEventData& e) {
  ui::RectTransform* target = dragTargetTransform.Get();
  if (target == nullptr) return;
  const ui::Vector2 w = e.position;
  const ui::Vector2 current = target->WorldPosition();
  // An axis that does not scroll keeps the container's current coordinate. Only the target is
  // stored here; Update does the moving.
  targetDragPosition = {scrollHorizontal ? w.x + initialOffset.x : current.x,
                        scrollVertical ? w.y + initialOffset.y : current.y};
}

void PageScroller::Update() {
  if (!dragging_) return;
  ui::RectTransform* target = dragTargetTransform.Get();
  if (target == nullptr) return;
  // Runs each frame of a drag, so the container goes on closing in on the target while the finger
  // rests and no drag events arrive.
  smoothedDragPosition.rawValue = targetDragPosition;
  smoothedDragPosition.UpdateSmoothing(static_cast<float>(GetEngine().GetTime().FrameTime()));
  target->SetWorldPosition(smoothedDragPosition.smoothedValue);
}

void PageScroller::OnEndDrag(ui::PointerEventData& e) {
  if (e.pointerId != touchStartPointerInfo.pointerId) return;
  if (dragging_) {
    // The speed is the average since OnBeginDrag, not the speed at the release: 300 pixels in 0.25
    // s make 1200 and pass a threshold of 500, while the same way in 1 s makes 300 and does not.
    const double elapsed = Now() - touchStartPointerInfo.startTime;
    // A release in the instant the drag began has no speed to judge by.
    const ui::Vector2 v = elapsed > 0 ? (e.position - touchStartPointerInfo.startPosition) / static_cast<float>(elapsed)
                                      : ui::Vector2{};
    PageScrollHandler* handler = pageChangeHandler.Get();
    bool hasSpeed = false;
    float c = 0;
    if (scrollHorizontal && std::fabs(v.x) > speedThreshold) {
      c = v.x;
      hasSpeed = true;
    } else if (scrollVertical && std::fabs(v.y) > speedThreshold) {
      c = v.y;
      hasSpeed = true;
    }
    if (handler != nullptr) {
      if (!hasSpeed) {
        handler->ScrollToPanel(handler->DetectClosestPanel(), false);
      } else if (c > 0) {
        // A positive speed pulls the container back towards page 0, so it means the previous page.
        handler->ScrollToPrevious(false);
      } else {
        handler->ScrollToNext(false);
      }
    }
    EnableChildScrollViews();
  }
  dragging_ = false;
  waitingForDrag_ = false;
}
