/*
 * Clips the graphics on its own object and below it to the rectangle of another mask, the target,
 * narrowed by the masks above that target. Changes in the hierarchy or the target's size only mark
 * the lists as stale; PerformClipping, registered as a clip pass while the mask is enabled,
 * rebuilds them and then sets the clip rectangle and culling of each graphic. Disabling the mask
 * undoes both.
 */
#include "ui/widgets/rect_mask.h"

#include <algorithm>

#include "ui/widgets/canvas_helper.h"

namespace ui = platform::ui;
namespace engine = platform::engine;

namespace {
// The enabled rectangular masks on the object and its ancestors, nearest
// first, up to the first canvas that overrides sorting.
void GatherRectMasks(const engine::GameObject& from, std::vector<engine::WeakRef<ui::RectMask2D>>& out) {
  for (const engine::GameObject* t = &from; t != nullptr; t = t->Parent()) {
    for (ui::RectMask2D* m : t->GetComponents<ui::RectMask2D>()) {
      // A CustomRectMask takes its clipping from its target, so its own rectangle must not narrow
      // the result.
      if (m->IsActiveAndEnabled() && dynamic_cast<CustomRectMask*>(m) == nullptr) out.emplace_back(m);
    }
    // The check comes after the object's own masks are gathered, so masks on the canvas object
    // still count and those above it do not.
    if (const ui::Canvas* cv = t->GetComponent<ui::Canvas>(); cv != nullptr && cv->IsActiveAndEnabled() && cv->OverrideSorting()) {
      break;
    }
  }
}
}  // namespace

ui::RectTransform* CustomRectMask::rectTransform() const {
  if (rect_.Get() == nullptr) rect_ = Object().GetComponent<ui::RectTransform>();
  return rect_.Get();
}

void CustomRectMask::Awake() {
  ListenToTarget();
  StartTask(DelayedStart());
}

void CustomRectMask::ListenToTarget() {
  // Leaves the former target first; otherwise its size changes would go on refreshing this mask
  // after SetTargetMask.
  if (UIBehaviourEventTrigger* t = targetTrigger_.Get()) t->onUIRectDimensionsChange.RemoveListener(targetListener_);
  targetTrigger_ = {};
  ui::RectMask2D* target = targetMask.Get();
  if (target == nullptr) return;
  // Every mask on the target listens, also when an earlier one added the
  // trigger: the cards of one list all follow the list's mask.
  UIBehaviourEventTrigger& trigger = UIBehaviourEventTrigger::On(target->Object());
  const engine::WeakRef<CustomRectMask> self(this);
  targetListener_ = trigger.onUIRectDimensionsChange.AddListener([self] {
    if (CustomRectMask* m = self.Get()) m->OnTargetMaskChanged();
  });
  targetTrigger_ = &trigger;
}

void CustomRectMask::OnDestroy() {
  if (UIBehaviourEventTrigger* t = targetTrigger_.Get()) t->onUIRectDimensionsChange.RemoveListener(targetListener_);
  targetTrigger_ = {};
  RectMask2D::OnDestroy();
}

void CustomRectMask::SetTargetMask(ui::RectMask2D* mask) {
  if (mask == targetMask.Get()) return;
  targetMask = mask;
  ListenToTarget();
  OnTargetMaskChanged();
}

void CustomRectMask::Start() { StartTask(DelayedStart()); }

engine::Task<> CustomRectMask::DelayedStart() {
  co_await engine::WaitForEndOfFrame();
  OnTargetMaskChanged();
}

void CustomRectMask::OnTargetMaskChanged() {
  m_ShouldRecalculateClipRects = true;
  // Switching off and on again runs OnDisable, which releases the graphics clipped so far, and
  // then OnEnable, which registers the pass and collects anew.
  SetEnabled(false);
  SetEnabled(true);
}

void CustomRectMask::OnEnable() {
  RectMask2D::OnEnable();
  m_ShouldRecalculateClipRects = true;
  // registered_ pairs each registration with one removal in OnDisable.
  if (ui::UiSystem* s = ui::UiSystem::Of(GetEngine()); s != nullptr && !registered_) {
    s->RegisterClipPass(*this);
    registered_ = true;
  }
  RecalculateClipTargets();
}

void CustomRectMask::OnDisable() {
  RectMask2D::OnDisable();
  // What it clipped is drawn unclipped again.
  for (const ClipTarget& t : m_ClipTargets) {
    if (ui::Graphic* g = t.graphic.Get()) {
      g->SetClipRect({}, false);
      g->SetCulled(false);
    }
  }
  m_ClipTargets.clear();
  m_Clippers.clear();
  if (registered_) {
    if (ui::UiSystem* s = ui::UiSystem::Of(GetEngine())) s->UnregisterClipPass(*this);
    registered_ = false;
  }
  RecalculateClipTargets();
}

void CustomRectMask::OnParentChanged() { m_ShouldRecalculateClipRects = true; }

void CustomRectMask::OnChildrenChanged() { m_ShouldRecalculateClipRects = true; }

void CustomRectMask::RecalculateClipTargets() {
  // Releases the former graphics before looking again, so one that has left the object does not
  // stay clipped. Graphics of the children are not in this list; AddGraphicsBelow finds them.
  for (const auto& c : clippableObjects) RemoveClippable(c.Get());
  clippableObjects.clear();
  if (!IsActiveAndEnabled()) return;
  for (ui::Graphic* g : Object().GetComponents<ui::Graphic>()) {
    clippableObjects.emplace_back(g);
    AddClippable(g);
  }
}

bool CustomRectMask::Contains(const ui::Graphic* g) const {
  return std::any_of(m_ClipTargets.begin(), m_ClipTargets.end(),
                     [g](const ClipTarget& t) { return t.graphic.Get() == g; });
}

void CustomRectMask::AddClippable(ui::Graphic* clippable) {
  if (clippable == nullptr) return;
  m_ShouldRecalculateClipRects = true;
  if (!Contains(clippable)) m_ClipTargets.push_back({clippable, {}, false});
  // Set even for a graphic already listed, so the next pass hands out the rectangle although it
  // has not changed.
  m_ForceClip = true;
}

void CustomRectMask::RemoveClippable(ui::Graphic* clippable) {
  if (clippable == nullptr) return;
  m_ShouldRecalculateClipRects = true;
  // Once off the list the graphic is not reached by later passes, so its clipping has to be lifted
  // here.
  clippable->SetClipRect({}, false);
  clippable->SetCulled(false);
  std::erase_if(m_ClipTargets, [clippable](const ClipTarget& t) { return t.graphic.Get() == clippable; });
  m_ForceClip = true;
}

void CustomRectMask::AddGraphicsBelow() {
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    for (ui::Graphic* g : Object().Child(i)->GetComponentsInChildren<ui::Graphic>()) {
      // Entries from earlier passes are still listed, and adding them again would lose nothing but
      // clip them twice.
      if (!Contains(g)) {
        m_ClipTargets.push_back({g, {}, false});
        m_ForceClip = true;
      }
    }
  }
}

void CustomRectMask::PerformClipping() {
  ui::RectMask2D* target = targetMask.Get();
  if (target == nullptr) return;
  std::erase_if(m_ClipTargets, [](const ClipTarget& t) { return t.graphic.Get() == nullptr; });
  if (m_ShouldRecalculateClipRects) {
    RecalculateClipTargets();
    AddGraphicsBelow();
    m_Clippers.clear();
    // The search starts at the target's parent because the target itself is added on its own
    // below.
    if (engine::GameObject* above = target->Object().Parent()) GatherRectMasks(*above, m_Clippers);
    if (IsActiveAndEnabled()) m_Clippers.emplace_back(target);
    m_ShouldRecalculateClipRects = false;
  }
  ui::Rect r;
  bool any = false;
  for (const auto& w : m_Clippers) {
    const ui::RectMask2D* m = w.Get();
    ui::Rect mr;
    if (m == nullptr || !m->ClipRect(mr)) continue;
    // The first rectangle is taken whole, since intersecting with the empty initial one would
    // leave nothing. After that the common part remains: 0 to 400 and 100 to 600 give 100 to 400.
    r = any ? r.Intersect(mr) : mr;
    any = true;
  }
  // Without a clipper, or when the clippers share no area, there is no valid rectangle, and the
  // culling below hides the graphics instead of drawing them unclipped.
  const bool valid = any && !r.Empty();
  const bool changed = !(r == m_LastClipRectCanvasSpace) || valid != m_LastValidClipRect;
  if (changed || m_ForceClip) {
    for (const ClipTarget& t : m_ClipTargets) {
      if (ui::Graphic* g = t.graphic.Get()) g->SetClipRect(r, valid);
    }
    m_LastClipRectCanvasSpace = r;
    m_LastValidClipRect = valid;
  }
  for (ClipTarget& t : m_ClipTargets) {
    ui::Graphic* g = t.graphic.Get();
    if (g == nullptr) continue;
    // Checked on every pass, because a graphic can scroll in or out of a rectangle that itself
    // stays the same.
    const ui::Rect bounds = CanvasHelper::GetWorldRect(g->Rect());
    // Nothing to do for a graphic that stayed where it was under the same rectangle.
    if (!changed && !m_ForceClip && t.culledOnce && bounds == t.bounds) continue;
    g->SetCulled(!m_LastValidClipRect || !bounds.Overlaps(m_LastClipRectCanvasSpace));
    t.bounds = bounds;
    // A new entry starts with empty bounds, which could equal the graphic's real ones; this flag
    // makes sure it is judged at least once.
    t.culledOnce = true;
  }
  // Cleared only here, as both loops above depend on it.
  m_ForceClip = false;
}

bool CustomRectMask::IsRaycastLocationValid(ui::Vector2 screen) const {
  // A mask that is off blocks no pointer. When on, it tests its own rectangle, not the target's.
  if (!IsActiveAndEnabled()) return true;
  const ui::RectTransform* rt = rectTransform();
  return rt == nullptr || rt->ContainsScreenPoint(screen);
}
