#pragma once

// A rectangular mask that cuts the graphics on its element and below it by
// the area of another mask (say a scroll view's viewport elsewhere in the
// hierarchy) and of the masks enclosing that one, instead of by its own
// rectangle. It hands the rectangle to the graphics it clips in the UI
// system's clipping pass, only when the rectangle changed or a graphic came
// or went.

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"
#include "ui/widgets/ui_behaviour_event_trigger.h"

class CustomRectMask : public platform::ui::RectMask2D, public platform::ui::IClipPass {
 public:
  // Set on the template before the mask first runs.
  platform::engine::WeakRef<platform::ui::RectMask2D> targetMask;
  // The graphics of its own object that it registered itself.
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> clippableObjects;

  // For a mask made before the one it follows, say in an item a list
  // instantiates into its view: follows that mask from now on.
  void SetTargetMask(platform::ui::RectMask2D* mask);

  platform::ui::RectTransform* rectTransform() const;
  void RecalculateClipTargets();
  void AddClippable(platform::ui::Graphic* clippable);
  void RemoveClippable(platform::ui::Graphic* clippable);
  void OnTargetMaskChanged();
  platform::engine::Task<> DelayedStart();

  // The masks whose rectangles are intersected, as last gathered.
  const std::vector<platform::engine::WeakRef<platform::ui::RectMask2D>>& Clippers() const { return m_Clippers; }
  size_t ClipTargetCount() const { return m_ClipTargets.size(); }
  const platform::ui::Rect& LastClipRect() const { return m_LastClipRectCanvasSpace; }
  bool LastClipRectValid() const { return m_LastValidClipRect; }

  void PerformClipping() override;
  bool IsRaycastLocationValid(platform::ui::Vector2 screen) const override;
  // It clips by handing rectangles out, not by being asked.
  bool ClipRect(platform::ui::Rect&) const override { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;

 private:
  // The graphics below its own object, which the toolkit's masks take in
  // when they gather their targets.
  void AddGraphicsBelow();
  void ListenToTarget();
  bool Contains(const platform::ui::Graphic* g) const;

  struct ClipTarget {
    platform::engine::WeakRef<platform::ui::Graphic> graphic;
    // Where it was when last culled; none yet when `culledOnce` is false.
    platform::ui::Rect bounds;
    bool culledOnce = false;
  };

  mutable platform::engine::WeakRef<platform::ui::RectTransform> rect_;
  std::vector<ClipTarget> m_ClipTargets;
  bool m_ShouldRecalculateClipRects = true;
  std::vector<platform::engine::WeakRef<platform::ui::RectMask2D>> m_Clippers;
  platform::ui::Rect m_LastClipRectCanvasSpace;
  bool m_LastValidClipRect = false;
  bool m_ForceClip = false;
  bool registered_ = false;
  // The target's size-change trigger, shared with every other mask that
  // follows the same target.
  platform::engine::WeakRef<UIBehaviourEventTrigger> targetTrigger_;
  int targetListener_ = -1;
};
