#pragma once

// Scroll views that behave well on screens: moving a vertical list's content
// by program (to an end, or just far enough that an element is inside the
// frame with margins), a scroll view inside another scrollable element that
// passes on drags that are not its own, and switching a scroll view's axes
// off while its content fits.
//
// AutoScroller's vertical coordinates are canvas units (world units over
// the root canvas's scale factor), growing upwards.

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "ui/animation/interpolation.h"
#include "ui/widgets/size_listener.h"

class AutoScroller : public platform::engine::Component {
 public:
  // Smooth moves to an end of the content.
  void ScrollToTop();
  void ScrollToBottom();
  // Brings the element inside the frame, between the paddings.
  void SnapToElement(const platform::ui::RectTransform& element, bool immediate);
  void SnapToPositionImmediate(float targetY);
  // Ends without the final set when anyone else moves the content meanwhile.
  platform::engine::Task<> ScrollToPosition(float targetY);
  void UpdateExtents();
  platform::ui::Canvas* rootCanvas();

  float FrameTop() const { return frameTop; }
  float FrameBottom() const { return frameBottom; }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::ScrollRect> scrollRect;
  float paddingTop = 60;
  float paddingBottom = 250;

 private:
  platform::ui::RectTransform* Content() const;
  // The root canvas's scale factor; 1 when there is none to divide by.
  float Scale();

  platform::engine::WeakRef<platform::ui::RectTransform> frame;
  SmoothedFloat currentHeight{0.1f};
  float frameTop = 0;
  float frameBottom = 0;
  platform::engine::WeakRef<platform::ui::Canvas> _rootCanvas;
};

// A scroll view inside another scrollable element: at the start of each
// drag the first movement says whether the drag is its own or is passed on
// whole to the enclosing element.
class NestedScrollView : public platform::ui::ScrollRect {
 public:
  // Whose handlers get passed-on drags; every ancestor's when none.
  void SetParentScroll(platform::engine::GameObject* parent) { parentScroll = parent; }
  bool RouteToParent() const { return routeToParent; }

  void OnInitializePotentialDrag(platform::ui::PointerEventData& e) override;
  void OnBeginDrag(platform::ui::PointerEventData& e) override;
  void OnDrag(platform::ui::PointerEventData& e) override;
  void OnEndDrag(platform::ui::PointerEventData& e) override;

 private:
  template <class H, class F>
  void PassOn(F&& call);

  platform::engine::WeakRef<platform::engine::GameObject> parentScroll;
  bool routeToParent = false;
};

// Keeps a scroll view's axes off while its content is no larger than the
// view. Never turns on an axis the view did not have when this was made.
class ScrollViewEnabler : public platform::engine::Component {
 public:
  void Refresh();

  // Set in the template, before the component wakes.
  platform::engine::WeakRef<platform::ui::ScrollRect> scrollRect;
  bool ScrollHorizontal() const { return scrollHorizontal; }
  bool ScrollVertical() const { return scrollVertical; }

 protected:
  void Awake() override;
  void Start() override { Refresh(); }

 private:
  bool scrollHorizontal = false;
  bool scrollVertical = false;
  SizeChangeListener sizeListener_;
};
