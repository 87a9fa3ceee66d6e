#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace platform::ui {

namespace {
template <class T>
bool Assign(T& field, const T& v) {
  if (field == v) return false;
  field = v;
  return true;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
  if (Assign(anchorMin_, v)) Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (Assign(anchorMax_, v)) Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  const bool a = Assign(anchorMin_, min);
  if (Assign(anchorMax_, max) || a) Changed();
}
void RectTransform::SetPivot(Vector2 v) {
  if (Assign(pivot_, v)) Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (Assign(anchoredPosition_, v)) Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (Assign(sizeDelta_, v)) Changed();
}
void RectTransform::SetLocalScale(Vector3 v) {
  if (Assign(localScale_, v)) Changed();
}
void RectTransform::SetRotation(float degrees) {
  if (Assign(rotation_, degrees)) Changed();
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  const bool a = Assign(sizeDelta_, sizeDelta_ - offset);
  if (Assign(anchoredPosition_, anchoredPosition_ + Vector2::Scale(offset, Vector2(1 - pivot_.x, 1 - pivot_.y))) || a) {
    Changed();
  }
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  const bool a = Assign(sizeDelta_, sizeDelta_ + offset);
  if (Assign(anchoredPosition_, anchoredPosition_ + Vector2::Scale(offset, pivot_)) || a) Changed();
}

void RectTransform::Stretch() {
  const bool a = Assign(anchorMin_, Vector2(0, 0));
  const bool b = Assign(anchorMax_, Vector2(1, 1));
  const bool c = Assign(anchoredPosition_, Vector2(0, 0));
  if (Assign(sizeDelta_, Vector2(0, 0)) || a || b || c) Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* p = ParentRect();
  const float parentSize = p != nullptr ? p->GetRect().Size()[axis] : 0;
  Vector2 d = sizeDelta_;
  d[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 amin = anchorMin_, amax = anchorMax_, d = sizeDelta_, pos = anchoredPosition_;
  amin[axis] = anchor;
  amax[axis] = anchor;
  d[axis] = size;
  pos[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  const bool a = Assign(anchorMin_, amin);
  const bool b = Assign(anchorMax_, amax);
  const bool c = Assign(sizeDelta_, d);
  if (Assign(anchoredPosition_, pos) || a || b || c) Changed();
}

RectTransform* RectTransform::ParentRect() const {
  if (!parentKnown_) {
    parent_ = Of(Object().Parent());
    parentKnown_ = true;
  }
  return parent_;
}

UiSystem* RectTransform::System() const { return UiSystem::Of(GetEngine()); }

void RectTransform::Resolve() const {
  if (!dirty_) return;
  const RectTransform* p = ignoreParent_ ? nullptr : ParentRect();
  Rect parentRect;
  Affine2 parentWorld;
  if (p != nullptr) {
    parentRect = p->GetRect();
    parentWorld = p->LocalToWorld();
  }
  const Vector2 parentSize = parentRect.Size();
  const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Vector2 anchorRef =
      parentRect.Min() + Vector2::Scale(parentSize, anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_));
  world_ = parentWorld * Affine2::Trs(anchorRef + anchoredPosition_, rotation_, {localScale_.x, localScale_.y});
  dirty_ = false;
}

Rect RectTransform::GetRect() const {
  Resolve();
  return rect_;
}

const Affine2& RectTransform::LocalToWorld() const {
  Resolve();
  return world_;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
  Resolve();
  const Rect r = rect_;
  return {world_.Apply({r.XMin(), r.YMin()}), world_.Apply({r.XMin(), r.YMax()}),
          world_.Apply({r.XMax(), r.YMax()}), world_.Apply({r.XMax(), r.YMin()})};
}

Rect RectTransform::WorldRect() const {
  const auto c = WorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::WorldPosition() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetWorldPosition(Vector2 world) {
  // Moves the pivot by the difference seen in the parent's space.
  Affine2 toParent;
  if (const RectTransform* p = ParentRect(); p != nullptr && !p->LocalToWorld().Invert(toParent)) return;
  SetAnchoredPosition(anchoredPosition_ + (toParent.Apply(world) - toParent.Apply(WorldPosition())));
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  Affine2 inv;
  if (!LocalToWorld().Invert(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

void RectTransform::MarkGeometryDirty() {
  // A dirty element's descendants are dirty too (resolving one resolves its
  // ancestors first), so the walk stops at the first dirty one.
  if (dirty_) return;
  dirty_ = true;
  engine::GameObject& o = Object();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (RectTransform* c = Of(o.Child(i))) c->MarkGeometryDirty();
  }
}

void RectTransform::Changed() {
  MarkGeometryDirty();
  if (UiSystem* s = System()) {
    if (s->InLayout()) changedInLayout_ = true;
    s->QueueGeometry(*this);
  }
}

void RectTransform::MarkLayoutDirty() {
  parts_.componentCount = SIZE_MAX;
  UiSystem* s = System();
  if (s == nullptr || s->InLayout()) return;
  s->QueueLayout(layout::RootFor(*this));
}

void RectTransform::Awake() {
  if (UiSystem* s = System()) s->QueueGeometry(*this);
}

void RectTransform::OnEnable() {
  MarkLayoutDirty();
  if (UiSystem* s = System()) s->MarkDrawOrderDirty();
}

void RectTransform::OnDisable() {
  parts_.componentCount = SIZE_MAX;
  // The parent's layout no longer counts this element.
  if (RectTransform* p = ParentRect(); p != nullptr && !IsDestroyed()) p->MarkLayoutDirty();
  if (UiSystem* s = System()) s->MarkDrawOrderDirty();
}

void RectTransform::OnParentChanged() {
  parentKnown_ = false;
  dirty_ = false;  // so that the walk below reaches every descendant
  Changed();
  MarkLayoutDirty();
  if (UiSystem* s = System()) s->MarkDrawOrderDirty();
  onParentChanged.Invoke();
}

void RectTransform::OnChildrenChanged() {
  MarkLayoutDirty();
  if (UiSystem* s = System()) s->MarkDrawOrderDirty();
  onChildrenChanged.Invoke();
}

RectTransform& CreateUiObject(engine::Engine& engine, std::string name, engine::GameObject* parent) {
  engine::GameObject& o = engine.CreateObject(std::move(name), parent);
  return o.AddComponent<RectTransform>();
}

}  // namespace platform::ui
