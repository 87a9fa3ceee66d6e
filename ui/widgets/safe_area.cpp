/*
 * Turns the screen's safe area into anchors for a panel, and into offsets that let elements inside
 * reach back out past it. Both components take the same path: waking registers a size listener, a
 * refresh compares the current area with the last one applied, and only a difference goes on to
 * change the rectangle. Both get the area from one shared function, so they agree on which insets
 * count. An apply step that lacks a screen, a rectangle or a usable scale returns before it stores
 * the area, so the next refresh tries again.
 */
#include "ui/widgets/safe_area.h"

#include "ui/widgets/canvas_helper.h"

namespace {

namespace ui = platform::ui;

const ui::Screen* ScreenOf(const platform::engine::Component& c) {
  const ui::UiSystem* system = ui::UiSystem::Of(c.GetEngine());
  return system != nullptr ? &system->GetScreen() : nullptr;
}

bool Usable(const ui::Screen* s) { return s != nullptr && s->width > 0 && s->height > 0; }

}  // namespace

// ---- SafeAreaSetter ---------------------------------------------------------

ui::Rect SafeAreaSetter::GetScreenArea(const ui::Screen& screen) {
  ui::Rect area = screen.safeArea;
  // A square screen keeps its vertical insets, which matches the h >= w test in ApplySafeArea. On
  // a 2000 x 1000 screen an area of y 50 to 950 becomes y 0 to 1000.
  if (screen.width > screen.height) {
    area.y = 0;
    area.height = screen.height;
  }
  return area;
}

void SafeAreaSetter::Awake() {
  auto* own = ui::RectTransform::Of(&Object());
  if (own == nullptr) return;
  // The callback holds a weak reference, so a size change that arrives after the component is gone
  // does nothing.
  platform::engine::WeakRef<SafeAreaSetter> self(this);
  sizeListener_.Listen(*own, [self] {
    SafeAreaSetter* s = self.Get();
    if (s == nullptr) return;
    const ui::Screen* screen = ScreenOf(*s);
    if (screen != nullptr && !(screen->safeArea == s->lastSafeArea)) s->RefreshSafeArea();
  });
}

void SafeAreaSetter::RefreshSafeArea() {
  const ui::Screen* screen = ScreenOf(*this);
  if (!Usable(screen)) return;
  const ui::Rect area = GetScreenArea(*screen);
  if (!(area == lastSafeArea)) ApplySafeArea(area);
}

void SafeAreaSetter::ApplySafeArea(const ui::Rect& area) {
  const ui::Screen* screen = ScreenOf(*this);
  if (!Usable(screen)) return;
  ui::RectTransform* target = panel.Get();
  if (target == nullptr) target = ui::RectTransform::Of(&Object());
  if (target == nullptr) return;
  const float w = screen->width;
  const float h = screen->height;
  // Anchors are fractions of the parent, so they match the area only if the parent covers the
  // screen. On 1000 x 2000 with an area of y 100 to 1900, min.y is 0.05 and max.y is 1 - 100 /
  // 2000 = 0.95.
  ui::Vector2 min{area.XMin() / w, 0};
  ui::Vector2 max{1 - (w - area.XMax()) / w, 1};
  if (h >= w) {
    min.y = area.YMin() / h;
    max.y = 1 - (h - area.YMax()) / h;
  }
  target->SetAnchors(min, max);
  lastSafeArea = area;
}

// ---- SafeAreaCanceller ------------------------------------------------------

void SafeAreaCanceller::Awake() {
  ui::RectTransform* own = Panel();
  if (own == nullptr) return;
  platform::engine::WeakRef<SafeAreaCanceller> self(this);
  sizeListener_.Listen(*own, [self] {
    SafeAreaCanceller* c = self.Get();
    if (c == nullptr) return;
    const ui::Screen* screen = c->GetScreen();
    if (screen != nullptr && !(SafeAreaSetter::GetScreenArea(*screen) == c->lastSafeArea)) c->RefreshSafeArea();
  });
}

const ui::Screen* SafeAreaCanceller::GetScreen() const { return ScreenOf(*this); }

ui::Canvas* SafeAreaCanceller::GetCanvas() {
  // A failed search is not remembered, so a canvas that appears later is still found, and one that
  // was destroyed is looked up again.
  if (m_Canvas.Get() == nullptr) {
    const platform::engine::GameObject* root = &Object();
    while (root->Parent() != nullptr) root = root->Parent();
    m_Canvas = root->GetComponentInChildren<ui::Canvas>();
  }
  return m_Canvas.Get();
}

ui::RectTransform* SafeAreaCanceller::Panel() {
  if (m_Panel.Get() == nullptr) m_Panel = ui::RectTransform::Of(&Object());
  return m_Panel.Get();
}

void SafeAreaCanceller::RefreshSafeArea() {
  if (Panel() == nullptr) return;
  const ui::Screen* screen = GetScreen();
  if (!Usable(screen)) return;
  const ui::Rect area = SafeAreaSetter::GetScreenArea(*screen);
  if (!(area == lastSafeArea)) ApplySafeArea(area);
}

void SafeAreaCanceller::ApplySafeArea(const ui::Rect& area) {
  ui::Canvas* canvas = GetCanvas();
  ui::RectTransform* panel = Panel();
  const ui::Screen* screen = GetScreen();
  if (canvas == nullptr || panel == nullptr || !Usable(screen)) return;
  const float s = canvas->ScaleFactor();
  // Written as a negation so that a scale that is not a number is turned away along with zero and
  // negative ones.
  if (!(s > 0)) return;
  // Must be set before CalculateEdgesToCancel, which measures the panel against this field.
  lastSafeArea = area;
  if (auto_) CalculateEdgesToCancel();
  // Outward is positive at the top and right and negative at the bottom and left. On a 2000 high
  // screen with an area up to y 1900 and a scale of 2, top is 50.
  const float top = cancelTop ? (screen->height - area.YMax()) / s : 0;
  const float bottom = cancelBottom ? -area.YMin() / s : 0;
  const float left = cancelLeft ? -area.XMin() / s : 0;
  const float right = cancelRight ? (screen->width - area.XMax()) / s : 0;
  // With no edge to cancel the panel keeps its offsets; with at least one, the sides not cancelled
  // are set to 0.
  if (!(cancelTop || cancelBottom || cancelLeft || cancelRight)) return;
  panel->SetOffsetMax({right, top});
  panel->SetOffsetMin({left, bottom});
}

void SafeAreaCanceller::CalculateEdgesToCancel() {
  ui::RectTransform* panel = Panel();
  if (panel == nullptr) return;
  const ui::Rect r = CanvasHelper::GetWorldRect(*panel);
  const ui::Rect& area = lastSafeArea;
  // With the area starting at x 40, a panel starting at 40.5 is cancelled and one at 42 is not. A
  // panel already stretched out to 0 gives -40 and stays cancelled.
  cancelLeft = r.XMin() - area.XMin() <= minDistanceFromEdge;
  cancelRight = r.XMax() >= area.XMax() - minDistanceFromEdge;
  cancelTop = r.YMax() >= area.YMax() - minDistanceFromEdge;
  cancelBottom = r.YMin() - area.YMin() <= minDistanceFromEdge;
}

float SafeAreaCanceller::Inset(float pixels) {
  ui::Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return 0;
  const float s = canvas->ScaleFactor();
  return s > 0 ? pixels / s : 0;
}

float SafeAreaCanceller::GetLeftOffset() {
  // An area without size means none has been applied yet, so asking for an inset can itself run
  // the refresh and move the panel.
  if (lastSafeArea.width == 0 && lastSafeArea.height == 0) RefreshSafeArea();
  return Inset(lastSafeArea.XMin());
}

float SafeAreaCanceller::GetRightOffset() {
  if (lastSafeArea.width == 0 && lastSafeArea.height == 0) RefreshSafeArea();
  const ui::Screen* screen = GetScreen();
  return screen != nullptr ? Inset(screen->width - lastSafeArea.XMax()) : 0;
}

float SafeAreaCanceller::GetTopOffset() {
  if (lastSafeArea.width == 0 && lastSafeArea.height == 0) RefreshSafeArea();
  const ui::Screen* screen = GetScreen();
  return screen != nullptr ? Inset(screen->height - lastSafeArea.YMax()) : 0;
}

float SafeAreaCanceller::GetBottomOffset() {
  if (lastSafeArea.width == 0 && lastSafeArea.height == 0) RefreshSafeArea();
  return Inset(lastSafeArea.YMin());
}
