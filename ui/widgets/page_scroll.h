#pragma once

// A page view: a row (or column) of pages, each as large as the viewport,
// in a container the user drags. On release the container goes to the next
// or previous page after a fast swipe, else to the nearest page, in a 1 s
// ease. The handler owns the pages and the container's place; the scroller
// reads the gesture and moves the container with the finger, switching off
// the scroll views inside the pages while it does.

#include <cstdint>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "ui/animation/interpolation.h"
#include "ui/widgets/safe_area.h"
#include "ui/widgets/ui_behaviour_event_trigger.h"

enum class PageScrollDirection : int32_t { Horizontal = 0, Vertical = 1 };

// Target page index and page count.
using PageScrollHandlerEvent = platform::ui::Event<int32_t, int32_t>;

class PageScrollHandler : public platform::engine::Component {
 public:
  static constexpr float PanelChangeTime = 1.0f;

  void Init();
  // Appends a page under the container, sized to the viewport.
  void AddPanel(platform::ui::RectTransform& page);
  // An index outside the pages does nothing.
  void ScrollToPanel(int32_t index, bool instant);
  void ScrollToPanel(const platform::engine::GameObject& page, bool instant);
  void ScrollToPrevious(bool instant);
  void ScrollToNext(bool instant);
  // Always animated.
  void GoToClosestPanel(bool instant);
  int32_t DetectClosestPanel() const;
  float GetTargetPanelPosition(int32_t index) const { return -static_cast<float>(index) * panelSize(); }
  void CalculatePanelSpacing();
  void StartScrollToPanelTask(int32_t index);
  platform::engine::Task<> MoveToPanel_Routine(int32_t index, float time);

  int32_t totalNumPanels() const { return static_cast<int32_t>(panels.size()); }
  bool isChangingPage() const { return static_cast<bool>(scrollPanelTask); }
  // The viewport's width (Horizontal) or height (Vertical).
  float panelSize() const;
  int32_t selectedPanelIndex() const { return selectedPanelIndex_; }
  void SetSelectedPanelIndex(int32_t i) { selectedPanelIndex_ = i; }
  PageScrollDirection scrollDirection() const { return scrollDirection_; }
  bool initialized() const { return initialized_; }
  const std::vector<platform::engine::WeakRef<platform::engine::GameObject>>& Panels() const { return panels; }

  PageScrollHandlerEvent onPageChangeTriggered;
  // Set in the template.
  platform::engine::WeakRef<platform::ui::RectTransform> panelParent;
  platform::engine::WeakRef<SafeAreaCanceller> safeAreaCanceller;

 protected:
  void OnDestroy() override;

 private:
  float Coordinate() const;
  void StopFollowingViewport();
  void SetCoordinate(float v);

  platform::engine::WeakRef<platform::ui::HorizontalOrVerticalLayoutGroup> layoutGroup;
  PageScrollDirection scrollDirection_ = PageScrollDirection::Vertical;
  platform::engine::TaskHandle scrollPanelTask;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> panels;
  int32_t selectedPanelIndex_ = 0;
  bool initialized_ = false;
  // The viewport's size-change trigger it listens to.
  platform::engine::WeakRef<UIBehaviourEventTrigger> viewportTrigger_;
  int viewportListener_ = -1;
};

class PageScroller : public platform::engine::Component,
                     public platform::ui::IBeginDragHandler,
                     public platform::ui::IDragHandler,
                     public platform::ui::IEndDragHandler {
 public:
  struct PointerInfo {
    platform::ui::Vector2 startPosition;
    int32_t pointerId = 0;
    double startTime = 0;
  };

  bool pageScrollingEnabled() const { return m_PageScrollingEnabled; }
  // Off stops a drag in progress where it is, without a snap.
  void SetPageScrollingEnabled(bool v);
  bool dragging() const { return dragging_; }
  bool waitingForDrag() const { return waitingForDrag_; }
  const std::vector<platform::engine::WeakRef<platform::ui::ScrollRect>>& ChildScrollViews() const {
    return childScrollViews;
  }

  void OnBeginDrag(platform::ui::PointerEventData& e) override;
  void OnDrag(platform::ui::PointerEventData& e) override;
  void OnEndDrag(platform::ui::PointerEventData& e) override;

  // Set in the template.
  bool scrollHorizontal = true;
  bool scrollVertical = false;
  float speedThreshold = 500;
  platform::engine::WeakRef<PageScrollHandler> pageChangeHandler;
  platform::engine::WeakRef<platform::ui::RectTransform> dragTargetTransform;

 protected:
  void Start() override;
  void Update() override;

 private:
  void InitializeDragging(const platform::ui::PointerEventData& e);
  void SetDraggedPosition(const platform::ui::PointerEventData& e);
  void EnableChildScrollViews();
  double Now() const;

  bool dragging_ = false;
  bool waitingForDrag_ = false;
  PointerInfo touchStartPointerInfo;
  platform::ui::Vector2 targetDragPosition;
  SmoothedVector2 smoothedDragPosition{0.05f};
  platform::ui::Vector2 initialOffset;
  std::vector<platform::engine::WeakRef<platform::ui::ScrollRect>> childScrollViews;
  bool m_PageScrollingEnabled = true;
};
