#pragma once

// Panels that fit the screen's safe area (the part that notches and rounded
// corners leave), and elements inside them that stretch back out to the
// physical screen edges they touch. Rectangles are in screen pixels with y
// up; insets are in canvas units (pixels over the canvas scale factor).
// Neither component does anything without a UI system, or on a screen
// without width or height.

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/size_listener.h"

class SafeAreaSetter : public platform::engine::Component {
 public:
  // The safe area as both components use it: the screen's own on a screen at
  // least as high as wide; in landscape its vertical insets are ignored.
  static platform::ui::Rect GetScreenArea(const platform::ui::Screen& screen);

  // Applies the area when it differs from the last one applied.
  void RefreshSafeArea();
  // Anchors the panel to the area; its offsets stay.
  void ApplySafeArea(const platform::ui::Rect& area);

  // The element to fit; its own when unset.
  platform::engine::WeakRef<platform::ui::RectTransform> panel;
  platform::ui::Rect lastSafeArea;

 protected:
  void Awake() override;
  void OnEnable() override { RefreshSafeArea(); }
  void OnParentChanged() override { RefreshSafeArea(); }

 private:
  SizeChangeListener sizeListener_;
};

class SafeAreaCanceller : public platform::engine::Component {
 public:
  static constexpr float minDistanceFromEdge = 1.0f;

  void RefreshSafeArea();
  void ApplySafeArea(const platform::ui::Rect& area);
  // An edge of the panel within minDistanceFromEdge of the area's edge (or
  // beyond it) is cancelled.
  void CalculateEdgesToCancel();

  // The insets of the last area, in canvas units; 0 without a canvas.
  float GetLeftOffset();
  float GetRightOffset();
  float GetTopOffset();
  float GetBottomOffset();

  // The first canvas under the root of its hierarchy, found on first use.
  platform::ui::Canvas* GetCanvas();
  platform::ui::RectTransform* Panel();

  // Decide the edges from the geometry.
  bool auto_ = true;
  bool cancelTop = false;
  bool cancelBottom = false;
  bool cancelLeft = false;
  bool cancelRight = false;
  platform::ui::Rect lastSafeArea;

 protected:
  void Awake() override;
  void Start() override { RefreshSafeArea(); }
  void OnEnable() override { RefreshSafeArea(); }
  void OnParentChanged() override { RefreshSafeArea(); }

 private:
  // The area's inset on one side over the canvas scale.
  float Inset(float pixels);
  const platform::ui::Screen* GetScreen() const;

  platform::engine::WeakRef<platform::ui::Canvas> m_Canvas;
  platform::engine::WeakRef<platform::ui::RectTransform> m_Panel;
  SizeChangeListener sizeListener_;
};
