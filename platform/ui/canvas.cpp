/*
 * Lays out and orders one engine's UI, and answers what is drawn and what a screen point hits; it
 * also formats dates and times from patterns. Canvases register with the engine's UI system when
 * enabled, and root overlay canvases take their size and scale from its screen. Elements queue for
 * size notices and layout, which are settled in LateUpdate and again before a draw walk or
 * raycast. The draw order is cached behind a dirty flag, together with index ranges of the groups
 * and clippers acting on each graphic, which the walk turns into colours and clip rectangles.
 * Raycasts go through the same order backwards and climb the parents of a hit to see whether it
 * counts.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/layout_groups.h"
#include "platform/ui/widgets.h"

namespace platform::ui {

namespace {
struct Registration {
  const engine::Engine* engine;
  UiSystem* system;
};
// Lets Of find an engine's system without searching its scene. The function static is built on
// first use, so it does not depend on the order in which other statics are set up.
std::vector<Registration>& Registry() {
  static std::vector<Registration> r;
  return r;
}

// Pads with zeros but does not cut: 7 at width 2 gives "07", 123 gives "123". The buffer holds any
// int32 at the widths used here, 2 and 4.
std::string Digits(int32_t v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, static_cast<int>(v));
  return buf;
}
}  // namespace

// Consumes the pattern token by token, taking the longest form that fits the run of equal letters
// at i. For 7 March 2024, "dd/M/yyyy" gives "07/3/2024". Anything that is no token, a single y
// included, is copied as it stands.
std::string FormatShortDate(const std::string& pattern, int32_t year, int32_t month, int32_t day) {
  std::string out;
  const std::string_view p = pattern;
  size_t i = 0;
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < p.size() && p[i + n] == c) ++n;
    return n;
  };
  while (i < p.size()) {
    const char c = p[i];
    const size_t n = c == 'y' || c == 'M' || c == 'd' ? run(c) : 0;
    if (c == 'y' && n >= 4) {
      out += Digits(year, 4), i += 4;
    } else if (c == 'y' && n >= 2) {
      // The remainder keeps the sign of the year in C++, so 100 is added to bring it into 0 .. 99:
      // 2007 gives 7 and prints "07", -5 gives 95.
      out += Digits(((year % 100) + 100) % 100, 2), i += 2;
    } else if ((c == 'M' || c == 'd') && n >= 2) {
      out += Digits(c == 'M' ? month : day, 2), i += 2;
    } else if (c == 'M' || c == 'd') {
      out += std::to_string(c == 'M' ? month : day), i += 1;
    } else {
      out += c, i += 1;
    }
  }
  return out;
}

// Tokens are one or two letters long: at 13:05, "h:mm tt" gives "1:05 PM" and "HH:mm" gives
// "13:05". The hour is expected as 0 .. 23; other characters, a single t included, are copied.
std::string FormatShortTime(const std::string& pattern, int32_t hour, int32_t minute) {
  std::string out;
  const std::string_view p = pattern;
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    size_t n = 0;
    while (i + n < p.size() && p[i + n] == c) ++n;
    const size_t width = std::min<size_t>(n, 2);
    if (c == 'h' || c == 'H' || c == 'm') {
      // On the twelve-hour clock both 0 and 12 read 12, while 13 reads 1.
      const int32_t value = c == 'm' ? minute : c == 'H' ? hour : (hour % 12 == 0 ? 12 : hour % 12);
      out += width == 2 ? Digits(value, 2) : std::to_string(value);
      i += width;
    } else if (c == 't' && n >= 2) {
      out += hour < 12 ? "AM" : "PM";
      i += 2;
    } else {
      out += c;
      i += 1;
    }
  }
  return out;
}

std::string FormatGeneralDateTime(const Screen& screen, int32_t year, int32_t month, int32_t day, int32_t hour,
                                  int32_t minute) {
  return FormatShortDate(screen.shortDatePattern, year, month, day) + " " +
         FormatShortTime(screen.shortTimePattern, hour, minute);
}

// ---- UiSystem -------------------------------------------------------------

UiSystem::UiSystem()
    : measurer_(std::make_shared<FixedAdvanceTextMeasurer>()), events_(std::make_unique<EventSystem>(*this)) {}

// Covers a system destroyed without OnDestroy having run; otherwise the registry would keep a
// dangling pointer that Of hands out.
UiSystem::~UiSystem() {
  if (registered_) std::erase_if(Registry(), [this](const Registration& r) { return r.system == this; });
}

UiSystem* UiSystem::Of(const engine::Engine& engine) {
  for (const Registration& r : Registry()) {
    if (r.engine == &engine) return r.system;
  }
  return nullptr;
}

// The first system to wake in an engine wins. A second one leaves registered_ false, so that its
// own destruction does not touch the registry entry of the first.
void UiSystem::Awake() {
  if (Of(GetEngine()) != nullptr) {
    GetEngine().Log().Warning("a second UI system in one engine is ignored");
    return;
  }
  Registry().push_back({&GetEngine(), this});
  registered_ = true;
  // Canvases enabled before the system existed.
  engine::Engine& e = GetEngine();
  // The system must already be in the registry here, since canvases and elements look it up
  // through Of. The screen is applied last, once the canvases found in this loop are in canvases_.
  for (size_t i = 0; i < e.RootCount(); ++i) {
    for (Canvas* c : e.Root(i)->GetComponentsInChildren<Canvas>()) {
      if (c->IsActiveAndEnabled()) RegisterCanvas(*c);
    }
    for (RectTransform* rt : e.Root(i)->GetComponentsInChildren<RectTransform>(true)) {
      rt->dirty_ = false;
      rt->Changed();
      rt->MarkLayoutDirty();
    }
  }
  ApplyScreenToCanvases();
}

void UiSystem::OnDestroy() {
  if (!registered_) return;
  std::erase_if(Registry(), [this](const Registration& r) { return r.system == this; });
  registered_ = false;
}

void UiSystem::LateUpdate() { UpdateLayout(); }

void UiSystem::SetScreen(const Screen& screen) {
  screen_ = screen;
  ApplyScreenToCanvases();
}

void UiSystem::SetScreenSize(float width, float height) {
  screen_.width = width;
  screen_.height = height;
  ApplyScreenToCanvases();
}

void UiSystem::SetSafeArea(const Rect& area) { screen_.safeArea = area; }

void UiSystem::SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer) {
  // A null measurer keeps the current one, so measurer_ is not emptied through this call.
  if (measurer == nullptr) return;
  measurer_ = std::move(measurer);
  // Every label's preferred size may differ now.
  engine::Engine& e = GetEngine();
  for (size_t i = 0; i < e.RootCount(); ++i) {
    for (Label* l : e.Root(i)->GetComponentsInChildren<Label>(true)) l->RefreshText();
  }
}

void UiSystem::ApplyScreenToCanvases() {
  for (Canvas* c : canvases_) c->ApplyScreen(screen_);
}

// Registering twice is harmless. Every new registration takes a higher number, by which root
// canvases are ordered: enable A, then B, then switch A off and on, and A comes after B among
// roots with equal sorting order.
void UiSystem::RegisterCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) != canvases_.end()) return;
  static int64_t seq = 0;
  c.enableSeq_ = ++seq;
  canvases_.push_back(&c);
  drawOrderDirty_ = true;
}

void UiSystem::UnregisterCanvas(Canvas& c) {
  std::erase(canvases_, &c);
  drawOrderDirty_ = true;
}

// The flag on the element keeps it in the queue once, however often it changes before the next
// pass. The queue holds weak references, so an element destroyed in the meantime is passed over.
void UiSystem::QueueGeometry(RectTransform& rt) {
  if (rt.queuedGeometry_) return;
  rt.queuedGeometry_ = true;
  geometry_.emplace_back(&rt);
}

void UiSystem::QueueLayout(RectTransform& root) {
  if (root.queuedLayout_) return;
  root.queuedLayout_ = true;
  layout_.emplace_back(&root);
}

// Goes down the whole subtree, since a parent's new size can change the size of children anchored
// to it. Inactive objects keep their last notified size and are compared against it once they are
// reached again. A child without a RectTransform ends the descent on its branch.
void UiSystem::NotifySizes(RectTransform& rt) {
  engine::GameObject& o = rt.Object();
  if (!o.ActiveInHierarchy()) return;
  rt.NotifySize();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (RectTransform* c = RectTransform::Of(o.Child(i))) NotifySizes(*c);
  }
}

// Compares the present size with the last one notified. A negative stored width means that none
// was recorded yet: the first visit stores the size and tells nobody. The layout flag is cleared
// before the early return, so it cannot be taken for the cause of a later change.
void RectTransform::NotifySize() {
  const Vector2 size = GetRect().Size();
  const bool known = notifiedSize_.x >= 0;
  const bool changed = size != notifiedSize_;
  notifiedSize_ = size;
  const bool byLayout = changedInLayout_;
  changedInLayout_ = false;
  if (!known || !changed) return;
  // A size a layout pass set is already laid out; anything else may change
  // the layout of this element and of the groups above it.
  if (!byLayout) MarkLayoutDirty();
  onSizeChanged.Invoke();
}

// Alternates size notices and layout rebuilds until both queues are empty or eight rounds have
// passed; what is left then stays queued for the next call. The guard makes a call from inside a
// notice or a rebuild return at once, so a size listener that asks for a raycast does not restart
// the pass.
void UiSystem::UpdateLayout() {
  if (inUpdate_) return;
  inUpdate_ = true;
  // Size notices may mark layouts and layouts move elements; a few rounds
  // settle every sane tree, a cycle between them stops here.
  for (int round = 0; round < 8 && LayoutPending(); ++round) {
    // Swapped with a kept scratch list, so that a warm frame allocates nothing.
    std::vector<engine::WeakRef<RectTransform>>& geometry = geometryScratch_;
    geometry.clear();
    // After the swap geometry_ is empty, so elements queued by a notice join the next round and do
    // not grow the list this loop runs over.
    geometry.swap(geometry_);
    for (const auto& w : geometry) {
      if (RectTransform* rt = w.Get()) {
        // Cleared before the notice, so that the element can be queued again by its own listeners.
        // An exception is reported and the loop goes on with the next element.
        rt->queuedGeometry_ = false;
        try {
          NotifySizes(*rt);
        } catch (...) {
          engine::detail::ReportHookError(GetEngine(), "UI size notice");
        }
      }
    }
    std::vector<engine::WeakRef<RectTransform>>& roots = layoutScratch_;
    roots.clear();
    roots.swap(layout_);
    inLayout_ = true;
    for (const auto& w : roots) {
      if (RectTransform* rt = w.Get()) {
        // As above, cleared first, so that a rebuild which dirties its own root again gets another
        // round.
        rt->queuedLayout_ = false;
        try {
          layout::Rebuild(*rt);
        } catch (...) {
          engine::detail::ReportHookError(GetEngine(), "UI layout");
        }
      }
    }
    inLayout_ = false;
  }
  geometryScratch_.clear();
  layoutScratch_.clear();
  inUpdate_ = false;
}

namespace {
// Bits, because one component may be several of these at once.
enum : uint8_t { kGraphic = 1, kCanvasGroup = 2, kClipper = 4, kCanvas = 8 };
}  // namespace

// Keyed by the address of the type's type_info, so the casts run once for a class and later calls
// are a lookup. Classes that are none of the four kinds are stored too, with 0, which spares them
// the failing casts.
uint8_t UiSystem::KindOf(const engine::Component& c) {
  // A failed cast walks the whole class tree comparing type names; the few
  // dozen component types are each worked out once.
  const std::type_info* type = &typeid(c);
  if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
  uint8_t kind = 0;
  if (dynamic_cast<const Graphic*>(&c) != nullptr) kind |= kGraphic;
  if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) kind |= kCanvasGroup;
  if (dynamic_cast<const IClipper*>(&c) != nullptr) kind |= kClipper;
  if (dynamic_cast<const Canvas*>(&c) != nullptr) kind |= kCanvas;
  kinds_.emplace(type, kind);
  return kind;
}

// Collects what one object contributes to drawing, reading its component list once. Graphics,
// groups and clippers count only while active and enabled. The caller's lists are cleared and
// refilled, so their storage is reused from object to object.
void UiSystem::ScanParts(const engine::GameObject& o, OwnParts& out) {
  out.graphics.clear();
  out.groups.clear();
  out.clippers.clear();
  out.overrideCanvas = false;
  bool canvasSeen = false;
  o.ForEachComponent<engine::Component>([&](engine::Component* c) {
    const uint8_t kind = KindOf(*c);
    if (kind == 0) return;
    const bool live = c->IsActiveAndEnabled();
    if ((kind & kGraphic) != 0 && live) out.graphics.push_back(static_cast<Graphic*>(c));
    if ((kind & kCanvasGroup) != 0 && live) out.groups.push_back(static_cast<const CanvasGroup*>(c));
    if ((kind & kClipper) != 0 && live) out.clippers.push_back(dynamic_cast<const IClipper*>(c));
    // The first canvas on the object decides, even when it is disabled: a second one cannot switch
    // override sorting on.
    if ((kind & kCanvas) != 0 && !canvasSeen) {
      canvasSeen = true;
      const auto* cv = static_cast<const Canvas*>(c);
      out.overrideCanvas = live && cv->OverrideSorting();
    }
  });
}

bool UiSystem::AppendOwnGroups(const OwnParts& own, std::vector<const CanvasGroup*>& out) {
  // A group that ignores its parents still leaves the others on its object.
  bool groupsGoOn = true;
  for (const CanvasGroup* cg : own.groups) {
    out.push_back(cg);
    if (cg->IgnoreParentGroups()) groupsGoOn = false;
  }
  return groupsGoOn;
}

// Fills levels_[depth] with what acts on the children of the object at that depth: its own groups
// and clippers, then those inherited from the level above. levels_[depth - 1] must therefore be
// filled first. A group that ignores its parents cuts off the inherited groups but not the
// inherited clippers.
void UiSystem::FillAbove(const OwnParts& own, size_t depth) {
  if (levels_.size() <= depth) levels_.resize(depth + 1);
  Above& a = levels_[depth];
  a.groups.clear();
  a.clippers.clear();
  const bool groupsGoOn = AppendOwnGroups(own, a.groups);
  a.clippers.assign(own.clippers.begin(), own.clippers.end());
  // A canvas that sorts on its own ends what the objects above it do.
  if (depth == 0 || own.overrideCanvas) return;
  const Above& up = levels_[depth - 1];
  if (groupsGoOn) a.groups.insert(a.groups.end(), up.groups.begin(), up.groups.end());
  a.clippers.insert(a.clippers.end(), up.clippers.begin(), up.clippers.end());
}

// Walks down from the root canvases and sorts graphics into batches, one for each root canvas and
// one for each nested canvas that overrides sorting. Sorting the batches and joining them gives
// the draw order. Groups and clippers go into shared pools, and a record keeps index ranges into
// them, which stay valid while the pools grow.
void UiSystem::RebuildDrawOrder() {
  struct Entry {
    Graphic* graphic;
    DrawRecord record;
  };
  struct Batch {
    Canvas* canvas;
    // Place in the order of creation, which settles equal sorting orders. A canvas gets its batch
    // before those nested in it.
    size_t seq;
    std::vector<Entry> graphics;
  };
  std::vector<Batch> batches;
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (c->IsRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->enableSeq_ < b->enableSeq_;
  });
  groupPool_.clear();
  clipperPool_.clear();
  // levels_[d] holds what acts on the objects below the one at depth d of the
  // walk (depth 0 a scene root), so each graphic takes its groups and
  // clippers without walking up again.
  auto emit = [&](const OwnParts& own, size_t depth, size_t batch) {
    if (own.graphics.empty()) return;
    DrawRecord r;
    r.groupsBegin = static_cast<uint32_t>(groupPool_.size());
    // The object's own groups act on its graphics, but its own clippers do not: the clipper range
    // is taken from the level above, so a clipper cuts what lies below it.
    const bool groupsGoOn = AppendOwnGroups(own, groupPool_);
    if (depth > 0) {
      const Above& up = levels_[depth - 1];
      if (groupsGoOn) groupPool_.insert(groupPool_.end(), up.groups.begin(), up.groups.end());
      r.groupsEnd = static_cast<uint32_t>(groupPool_.size());
      r.clippersBegin = static_cast<uint32_t>(clipperPool_.size());
      clipperPool_.insert(clipperPool_.end(), up.clippers.begin(), up.clippers.end());
    } else {
      r.groupsEnd = static_cast<uint32_t>(groupPool_.size());
      r.clippersBegin = static_cast<uint32_t>(clipperPool_.size());
    }
    r.clippersEnd = static_cast<uint32_t>(clipperPool_.size());
    // Graphics on one object share the same record, because the same groups and clippers act on
    // them.
    for (Graphic* g : own.graphics) batches[batch].graphics.push_back({g, r});
  };
  // Depth first, parent before children and children in sibling order, so later siblings are drawn
  // over earlier ones within a batch. An inactive object drops its whole subtree.
  auto collect = [&](auto& self, engine::GameObject& o, size_t depth, size_t batch) -> void {
    if (!o.ActiveInHierarchy()) return;
    ScanParts(o, own_);
    emit(own_, depth, batch);
    if (o.ChildCount() == 0) return;
    // Must come before the recursion: own_ is a single scratch that the first child overwrites,
    // while levels_[depth] keeps its contents until the walk reaches another object at this depth.
    FillAbove(own_, depth);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      engine::GameObject& child = *o.Child(i);
      Canvas* nested = child.GetComponent<Canvas>();
      if (nested != nullptr && nested->IsActiveAndEnabled() && nested->OverrideSorting()) {
        // The batch is passed on by index, because this push may move the vector's elements. A
        // nested canvas that does not override sorting gets no batch and draws into that of its
        // parent.
        batches.push_back({nested, batches.size(), {}});
        self(self, child, depth + 1, batches.size() - 1);
      } else {
        self(self, child, depth + 1, batch);
      }
    }
  };
  std::vector<const engine::GameObject*> chain;
  for (Canvas* root : roots) {
    // What the objects above the canvas bring.
    chain.clear();
    // Gathered from the parent upwards but scanned from the scene root down, as FillAbove needs.
    // With two ancestors, d = 0 reads chain[1], the scene root, and d = 1 reads chain[0], the
    // parent; the canvas itself is then walked at depth 2.
    for (const engine::GameObject* t = root->Object().Parent(); t != nullptr; t = t->Parent()) chain.push_back(t);
    for (size_t d = 0; d < chain.size(); ++d) {
      ScanParts(*chain[chain.size() - 1 - d], own_);
      FillAbove(own_, d);
    }
    batches.push_back({root, batches.size(), {}});
    collect(collect, root->Object(), chain.size(), batches.size() - 1);
  }
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    // Lower orders are drawn first. A root with order 0 is drawn before its nested canvas with
    // order 0, by seq, but after a nested canvas with order -1.
    if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) return a.canvas->SortingOrder() < b.canvas->SortingOrder();
    return a.seq < b.seq;
  });
  batches_.clear();
  drawOrder_.clear();
  drawRecords_.clear();
  for (const Batch& b : batches) {
    for (const Entry& e : b.graphics) {
      drawOrder_.push_back(e.graphic);
      drawRecords_.push_back(e.record);
      // The size before this batch's canvas is pushed is the index that canvas will have in
      // batches_.
      drawRecords_.back().batch = static_cast<int32_t>(batches_.size());
    }
    batches_.push_back(b.canvas);
  }
  drawOrderDirty_ = false;
}

const std::vector<Graphic*>& UiSystem::GraphicsInDrawingOrder() {
  if (drawOrderDirty_) RebuildDrawOrder();
  return drawOrder_;
}

const std::vector<Canvas*>& UiSystem::CanvasBatches() {
  if (drawOrderDirty_) RebuildDrawOrder();
  return batches_;
}

void UiSystem::RegisterClipPass(IClipPass& pass) {
  if (std::find(clipPasses_.begin(), clipPasses_.end(), &pass) == clipPasses_.end()) clipPasses_.push_back(&pass);
}

void UiSystem::UnregisterClipPass(IClipPass& pass) { std::erase(clipPasses_, &pass); }

void UiSystem::PerformClipping() {
  // A pass may register or unregister others.
  const std::vector<IClipPass*> passes = clipPasses_;
  // Works through a copy, and looks each pass up in the live list before calling it, so one that
  // an earlier pass unregistered is not touched. A pass registered meanwhile waits for the next
  // call.
  for (IClipPass* p : passes) {
    if (std::find(clipPasses_.begin(), clipPasses_.end(), p) != clipPasses_.end()) p->PerformClipping();
  }
}

// Settles the layout, runs the clip passes, and checks the draw order last, so that changes made
// by the first two are included. The visitor must not cause the draw order to be rebuilt, since
// the loop is still reading its lists and pools.
void UiSystem::Walk(const std::function<void(const DrawItem&)>& visit) {
  UpdateLayout();
  PerformClipping();
  if (drawOrderDirty_) RebuildDrawOrder();
  for (size_t i = 0; i < drawOrder_.size(); ++i) {
    const Graphic& g = *drawOrder_[i];
    const engine::GameObject& o = g.Object();
    if (g.IsDestroyed() || g.Culled()) continue;
    if (const Mask* m = o.GetComponent<Mask>(); m != nullptr && m->IsActiveAndEnabled() && !m->ShowMaskGraphic()) {
      continue;
    }
    const DrawRecord& rec = drawRecords_[i];
    DrawItem item;
    item.graphic = &g;
    item.color = g.GetColor() * g.Tint();
    // Alpha is read from the groups at each walk, so a fade needs no rebuild of the draw order. A
    // graphic with alpha 0.8 under two groups of 0.5 comes out at 0.2.
    for (uint32_t k = rec.groupsBegin; k < rec.groupsEnd; ++k) item.color.a *= groupPool_[k]->Alpha();
    for (uint32_t k = rec.clippersBegin; k < rec.clippersEnd; ++k) {
      const IClipper* c = clipperPool_[k];
      Rect r;
      // False means that this clipper sets no rectangle at the moment. The first rectangle found
      // is taken as it is, and later ones can only narrow it.
      if (!c->ClipRect(r)) continue;
      item.clip = item.clipped ? item.clip.Intersect(r) : r;
      item.clipped = true;
    }
    if (g.HasClipRect()) {
      item.clip = item.clipped ? item.clip.Intersect(g.GetClipRect()) : g.GetClipRect();
      item.clipped = true;
    }
    item.corners = g.Rect().WorldCorners();
    if (item.clipped) {
      // Wholly outside its clip rectangle: nothing to draw.
      Rect bounds = Rect::MinMax(item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y);
      // The axis-aligned box around the four corners. For a rotated graphic it is larger than the
      // shape, so one just outside the clip may still be visited, but one that shows is not
      // dropped.
      for (const Vector2& p : item.corners) {
        bounds = Rect::MinMax(std::min(bounds.XMin(), p.x), std::min(bounds.YMin(), p.y), std::max(bounds.XMax(), p.x),
                              std::max(bounds.YMax(), p.y));
      }
      if (item.clip.Empty() || !bounds.Overlaps(item.clip)) continue;
    }
    item.canvas = batches_[static_cast<size_t>(rec.batch)];
    item.sortingOrder = item.canvas->SortingOrder();
    visit(item);
  }
}

std::vector<DrawItem> UiSystem::DrawList() {
  std::vector<DrawItem> out;
  Walk([&out](const DrawItem& d) { out.push_back(d); });
  return out;
}

namespace {
// The filters, groups and canvases above a hit decide whether it counts.
bool HitAllowed(const engine::GameObject& hit, Vector2 screen) {
  // Turned off by a group that ignores its parents. Groups higher up then no longer count, while
  // filters are still asked, and the remaining groups on the same object still apply.
  bool groupsApply = true;
  for (const engine::GameObject* t = &hit; t != nullptr; t = t->Parent()) {
    for (IRaycastFilter* f : t->GetComponents<IRaycastFilter>()) {
      // A filter that is a component counts only while active and enabled.
      auto* c = dynamic_cast<engine::Component*>(f);
      if (c != nullptr && !c->IsActiveAndEnabled()) continue;
      if (!f->IsRaycastLocationValid(screen)) return false;
    }
    if (groupsApply) {
      for (CanvasGroup* g : t->GetComponents<CanvasGroup>()) {
        if (!g->IsActiveAndEnabled()) continue;
        if (!g->BlocksRaycasts()) return false;
        if (g->IgnoreParentGroups()) groupsApply = false;
      }
    }
    // Checked after the canvas's own filters and groups, which still apply; objects above a canvas
    // that sorts on its own have no say.
    if (const Canvas* cv = t->GetComponent<Canvas>(); cv != nullptr && cv->IsActiveAndEnabled() && cv->OverrideSorting()) {
      break;
    }
  }
  return true;
}
}  // namespace

// Goes through the draw order backwards, so the graphic drawn last, on top, comes first and gets
// index 0. The layout is settled first, so that the test uses current rectangles.
std::vector<RaycastHit> UiSystem::RaycastAll(Vector2 screen) {
  UpdateLayout();
  if (drawOrderDirty_) RebuildDrawOrder();
  std::vector<RaycastHit> hits;
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    Graphic* g = *it;
    if (!g->RaycastTarget() || g->IsDestroyed() || !g->HitTest(screen)) continue;
    if (!HitAllowed(g->Object(), screen)) continue;
    hits.push_back({g, &g->Object(), static_cast<int32_t>(hits.size())});
  }
  return hits;
}

engine::GameObject* UiSystem::Raycast(Vector2 screen) {
  const std::vector<RaycastHit> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().object;
}

// ---- Canvas ---------------------------------------------------------------

Canvas* Canvas::Of(const engine::GameObject* o) {
  for (; o != nullptr; o = o->Parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

// The other methods use rect_ without a null check, so an object without a RectTransform is given
// one here.
void Canvas::Awake() {
  rect_ = Object().GetComponent<RectTransform>();
  if (rect_ == nullptr) rect_ = &Object().AddComponent<RectTransform>();
}

// Without a system nothing happens yet: UiSystem::Awake registers the canvases that were enabled
// before it.
void Canvas::OnEnable() {
  if (UiSystem* s = UiSystem::Of(GetEngine())) {
    s->RegisterCanvas(*this);
    ApplyScreen(s->GetScreen());
  }
}

void Canvas::OnDisable() {
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->UnregisterCanvas(*this);
  // No longer a screen root: placed against its parent again.
  if (rect_->ignoreParent_) {
    rect_->ignoreParent_ = false;
    rect_->dirty_ = false;
    rect_->Changed();
  }
}

// A move can turn a root canvas into a nested one or back, which changes both the batches and
// whether the screen sets its rectangle.
void Canvas::OnParentChanged() {
  if (UiSystem* s = UiSystem::Of(GetEngine())) {
    s->MarkDrawOrderDirty();
    ApplyScreen(s->GetScreen());
  }
}

bool Canvas::IsRootCanvas() const {
  for (const engine::GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) return false;
  }
  return true;
}

// Climbs to the scene root and keeps the last enabled canvas it meets, which is the topmost one;
// with none above, it is this canvas.
Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const engine::GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) root = c;
  }
  return root;
}

// Blends the width and height ratios as powers of two. On a 1600 x 600 screen with reference 800 x
// 600, w is 1 and h is 0: match 0 gives 2, match 1 gives 1 and match 0.5 about 1.41. Expand takes
// the smaller ratio, here 1.
float Canvas::OwnScaleFactor(const Screen& screen) const {
  if (renderMode_ == RenderMode::WorldSpace) return 1;
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // The logarithms need positive ratios, so an unset screen or reference falls back to 1.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.width <= 0 || screen.height <= 0) {
    return 1;
  }
  const double w = std::log2(static_cast<double>(screen.width) / referenceResolution_.x);
  const double h = std::log2(static_cast<double>(screen.height) / referenceResolution_.y);
  if (screenMatch_ == ScreenMatchMode::Expand) return static_cast<float>(std::exp2(std::min(w, h)));
  // Blending logarithms balances opposite changes: twice the width and half the height at match
  // 0.5 give 1, where the mean of 2 and 0.5 would be 1.25.
  return static_cast<float>(std::exp2(w + (h - w) * static_cast<double>(match_)));
}

// A nested canvas reports its root's factor, not one from its own settings. Without a system a
// default Screen stands in.
float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  const UiSystem* s = UiSystem::Of(GetEngine());
  return root->OwnScaleFactor(s != nullptr ? s->GetScreen() : Screen{});
}

// Makes a root overlay canvas cover the screen. At 1600 x 900 and factor 2 it is 800 x 450 units
// in size, scaled by 2, with its centre pivot at (800, 450). Other canvases just lose the
// screen-root flag if they had it, and keep their rectangle.
void Canvas::ApplyScreen(const Screen& screen) {
  const bool drive = renderMode_ == RenderMode::ScreenSpaceOverlay && IsRootCanvas();
  if (rect_->ignoreParent_ != drive) {
    rect_->ignoreParent_ = drive;
    rect_->dirty_ = false;
    rect_->Changed();
  }
  if (!drive) return;
  float s = OwnScaleFactor(screen);
  // Written as a negation so that NaN is caught along with zero and negative factors, before the
  // divisions below.
  if (!(s > 0)) s = 1;
  rect_->SetAnchors({0, 0}, {0, 0});
  rect_->SetPivot({0.5f, 0.5f});
  rect_->SetSizeDelta({screen.width / s, screen.height / s});
  rect_->SetAnchoredPosition({screen.width / 2, screen.height / 2});
  rect_->SetLocalScale({s, s, 1});
  rect_->SetRotation(0);
}

void Canvas::SetRenderMode(RenderMode m) {
  renderMode_ = m;
  Reapply();
}
void Canvas::SetScaleMode(ScaleMode m) {
  scaleMode_ = m;
  Reapply();
}
void Canvas::SetScaleFactor(float f) {
  scaleFactor_ = f;
  Reapply();
}
void Canvas::SetReferenceResolution(Vector2 r) {
  referenceResolution_ = r;
  Reapply();
}
void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = std::clamp(m, 0.0f, 1.0f);
  Reapply();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode m) {
  screenMatch_ = m;
  Reapply();
}

// A canvas that is not active gets its new settings applied when OnEnable runs.
void Canvas::Reapply() {
  if (UiSystem* s = UiSystem::Of(GetEngine()); s != nullptr && IsActiveAndEnabled()) ApplyScreen(s->GetScreen());
}

void Canvas::SetSortingOrder(int32_t order) {
  sortingOrder_ = order;
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->MarkDrawOrderDirty();
}

void Canvas::SetOverrideSorting(bool on) {
  overrideSorting_ = on;
  if (UiSystem* s = UiSystem::Of(GetEngine())) s->MarkDrawOrderDirty();
}

// Position among the batches in drawing order. It is -1 without a system and for a canvas with no
// batch of its own, such as a nested one that does not override sorting.
int32_t Canvas::RenderOrder() const {
  UiSystem* s = UiSystem::Of(GetEngine());
  if (s == nullptr) return -1;
  const auto& b = s->CanvasBatches();
  const auto it = std::find(b.begin(), b.end(), this);
  return it == b.end() ? -1 : static_cast<int32_t>(it - b.begin());
}

// ---- CanvasGroup ----------------------------------------------------------

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

// Unlike the alpha, this flag is built into the group ranges of the draw records, so a change
// matters to more than the next read.
void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  Changed();
}

void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // Whether a control accepts input depends on the groups above it, so the controls below have to
  // work out their state again.
  for (Selectable* s : Object().GetComponentsInChildren<Selectable>()) s->RefreshState();
}

// Multiplies the alphas of active groups from the object upwards: 0.5 on the object and 0.8 on its
// parent give 0.4. If the object's group ignores its parents, the result is 0.5.
float CanvasGroup::EffectiveAlpha(const engine::GameObject& o) {
  float a = 1;
  for (const engine::GameObject* t = &o; t != nullptr; t = t->Parent()) {
    for (const CanvasGroup* g : t->GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      a *= g->alpha_;
      if (g->ignoreParentGroups_) return a;
    }
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const engine::GameObject& o) {
  for (const engine::GameObject* t = &o; t != nullptr; t = t->Parent()) {
    for (const CanvasGroup* g : t->GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      // Tested before the ignore flag, so a group that is not interactable blocks input even when
      // it ignores its parents. With no active group at all, interaction is allowed.
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

}  // namespace platform::ui
