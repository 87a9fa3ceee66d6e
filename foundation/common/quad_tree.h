#pragma once

// Region quad trees over item bounding rectangles.
//
// NGQuadTree indexes what changes during a battle: it keeps an item count per
// node so that queries skip empty subtrees, supports removal and visits
// matches with a handler that may stop the visit. QuadTree<T> indexes the
// static obstacles, filled once per battle.
//
// Results come out in a fixed order, children 0 to 3 before the node's own
// items and items in insertion order; first-hit queries depend on it. An
// item can be parked: it keeps its slot but no query meets it and no count
// holds it until it is placed again, where an insert would put it.
// Quadrants (y grows upwards): 0 upper left, 1 upper right, 2 lower right,
// 3 lower left. Trees hold items by pointer and do not own them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/common/int_math.h"
#include "foundation/common/shapes.h"

namespace common {

class NGQuadTree;
class NGQuadTreeItem;

// QuadIndexOf in parts, so that a query works out the shape's corners once
// and each node keeps its midlines.
struct ShapeSpan {
  int64_t minX;
  int64_t minY;
  int64_t maxX;
  int64_t maxY;
};
inline ShapeSpan SpanOf(const Shape& shape) {
  const ShapeBox box = BoxOf(shape);
  return {box.minX, box.minY, WrapAdd(box.minX, box.width), WrapAdd(box.minY, box.height)};
}
// The same out of line, for visits inlined where the shape is a local of a
// known kind: the compiler warns there about the casts of the other kinds.
ShapeSpan SpanOfShape(const Shape& shape);
inline int32_t QuadIndexAt(int64_t vmid, int64_t hmid, const ShapeSpan& s) {
  if (s.maxX > vmid) {
    if (s.minX < vmid) return -1;
    if (s.minY >= hmid) return 1;
    if (s.maxY <= hmid) return 2;
    return -1;
  }
  if (s.minY >= hmid) return 0;
  if (s.maxY <= hmid) return 3;
  return -1;
}
// A query's tests with its shape's kind known: the battle's rectangles and
// circles meet node bounds and items inline, as Intersects would decide.
template <class Q>
inline ShapeSpan SpanOfKind(const Q& q) {
  if constexpr (std::is_same_v<Q, Rectangle>) {
    return {q.x, q.y, WrapAdd(q.x, q.myWidth), WrapAdd(q.y, q.myHeight)};
  } else if constexpr (std::is_same_v<Q, Circle>) {
    const int64_t minX = q.Circle::minX();
    const int64_t minY = q.Circle::minY();
    return {minX, minY, WrapAdd(minX, q.Circle::width()), WrapAdd(minY, q.Circle::height())};
  } else {
    return SpanOfShape(q);
  }
}
template <class Q>
inline bool BoundMeets(const Rectangle& bound, const Q& q) {
  if constexpr (std::is_same_v<Q, Rectangle>) {
    return RectangleIntersectsRectangle(bound, q);
  } else if constexpr (std::is_same_v<Q, Circle>) {
    return RectangleIntersectsCircle(bound, q);
  } else {
    return bound.Intersects(&q);
  }
}
template <class Q>
inline bool CircleMeets(const Circle& circle, const Q& q) {
  if constexpr (std::is_same_v<Q, Rectangle>) {
    return RectangleIntersectsCircle(q, circle);
  } else if constexpr (std::is_same_v<Q, Circle>) {
    return CircleIntersectsCircle(circle, q);
  } else {
    return circle.Intersects(&q);
  }
}
// Calls `visit` with the shape as a Rectangle, a Circle or a plain Shape.
template <class F>
inline decltype(auto) VisitAsKindInline(const Shape& shape, F&& visit) {
  switch (shape.Kind()) {
    case ShapeKind::Rectangle:
      return visit(static_cast<const Rectangle&>(shape));
    case ShapeKind::Circle:
      return visit(static_cast<const Circle&>(shape));
    default:
      return visit(shape);
  }
}
// Not inlined: where the shape is a local of a known kind, the compiler warns
// about the casts to the other kinds.
template <class F>
[[gnu::noinline]] decltype(auto) VisitAsKind(const Shape& shape, F&& visit) {
  return VisitAsKindInline(shape, std::forward<F>(visit));
}

// Which child wholly holds `shape` within `bounds`, or -1 when it straddles a
// midline. A shape ending on a midline belongs to the lower or left side, one
// starting on it to the upper or right side.
inline int32_t QuadIndexOf(const Rectangle& bounds, const Shape& shape) {
  const int64_t vmid = WrapAdd(bounds.minX(), bounds.width() / 2);
  const int64_t hmid = WrapAdd(bounds.minY(), bounds.height() / 2);
  return QuadIndexAt(vmid, hmid, SpanOf(shape));
}

// The four child bounds of a node, by quadrant index.
std::array<Rectangle, 4> QuadrantsOf(const Rectangle& bounds);

class NGTreeListener {
 public:
  virtual ~NGTreeListener() = default;
  virtual void OnRemovedItem(NGQuadTreeItem* item) = 0;
};

class NGQuadTreePredicate {
 public:
  virtual ~NGQuadTreePredicate() = default;
  virtual bool IsElementValid(NGQuadTreeItem* item) = 0;
};

template <class T>
class NGQuadTreeItemHandler {
 public:
  virtual ~NGQuadTreeItemHandler() = default;
  // True to go on, false to stop the visit.
  virtual bool ApplyFoundItem(T context, NGQuadTreeItem* item) = 0;
};

class NGQuadTreeItem {
 public:
  virtual ~NGQuadTreeItem() = default;

  virtual std::string GetNGItemId() const = 0;
  // The battle's circular collision objects return their circle; visits that
  // ask for circle collision test it in place of the bound.
  virtual const Circle* CollisionCircle() const { return nullptr; }

  void SetParentQuadTree(NGQuadTree* node) { parentTree = node; }
  void ResetParentQuadTree() { parentTree = nullptr; }
  // Removes the item from the node that holds it; nothing when it is in no
  // tree. A parked item just leaves its slot: no count or listener hears.
  void DestroyFromCollision();
  bool Parked() const { return parked_; }

  Rectangle bound;
  NGQuadTree* parentTree = nullptr;

 private:
  friend class NGQuadTree;
  bool parked_ = false;
};

class NGQuadTree final : public NGTreeListener {
 public:
  NGQuadTree(int32_t level, const Rectangle& bounds, NGTreeListener* listener,
             int32_t maxLevelsOfDepth, int32_t capacity);
  NGQuadTree(const NGQuadTree&) = delete;
  NGQuadTree& operator=(const NGQuadTree&) = delete;

  // Splits eagerly on the way down; the item lands at the deepest node that
  // wholly holds it.
  void Insert(NGQuadTreeItem* item);
  // On the root: the item, parked or in no tree, is met again at its bound
  // exactly as if inserted now. Parked in the node it lands in and behind
  // every item met there, it keeps its slot.
  void Place(NGQuadTreeItem* item);
  // The item, held by this node, keeps its slot but is met by no query.
  void Park(NGQuadTreeItem* item);
  void Retrieve(const Shape& shape, std::vector<NGQuadTreeItem*>& found);
  NGQuadTreeItem* RetrieveFirst(const Shape& shape, NGQuadTreePredicate& predicate);

  template <class T>
  void Process(const Shape& shape, NGQuadTreeItemHandler<T>& handler, T context,
               bool circleCollision) {
    (void)Retrieve(shape, handler, context, circleCollision);
  }
  // The visit behind Process; false when a handler stopped it (or the node
  // is empty). The handler may remove the item it is given.
  template <class T>
  bool Retrieve(const Shape& shape, NGQuadTreeItemHandler<T>& handler, T context,
                bool circleCollision) {
    return VisitAsKind(shape, [&](const auto& q) {
      return RetrieveIn(q, SpanOfKind(q), handler, context, circleCollision);
    });
  }

  // Drops every item and unsplits the node. The child nodes are kept for the
  // next split, so an item still pointing at one (a caller fault) never
  // touches freed memory; items are not touched.
  void Clear();
  // Parked items not included.
  int32_t TotalItemCount() const;
  void ResyncItemCount() { cachedItemCount = TotalItemCount(); }
  void ReshuffleCurrentLevelObjects();

  void OnRemovedItem(NGQuadTreeItem* item) override;
  // Removes the item from this node's list; a visit running over the list
  // steps back when the removed item was at or before its position.
  void ShallowRemove(NGQuadTreeItem* item);

  bool Splitted() const { return splitted_; }
  void SplitToQuads();
  int32_t GetIndex(const Shape& shape) const { return QuadIndexOf(bounds, shape); }

  const int32_t MAX_LEVELS;
  const int32_t defaultCapacity;
  const int32_t level;
  std::vector<NGQuadTreeItem*> objects;
  const Rectangle bounds;
  // Allocated at the first split; meaningful only while Splitted().
  std::array<std::unique_ptr<NGQuadTree>, 4> nodes;
  NGTreeListener* parentListener;
  int32_t cachedItemCount = 0;

 private:
  // The position of a visit over `objects`; visits of one node can nest (a
  // handler that queries the same tree), innermost first.
  struct VisitCursor {
    std::ptrdiff_t index;
    VisitCursor* outer;
  };
  class VisitScope {
   public:
    explicit VisitScope(NGQuadTree& node) : node_(node), cursor_{0, node.visits_} {
      node.visits_ = &cursor_;
    }
    ~VisitScope() { node_.visits_ = cursor_.outer; }
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;
    std::ptrdiff_t& Index() { return cursor_.index; }

   private:
    NGQuadTree& node_;
    VisitCursor cursor_;
  };

  void Reset();
  // The node an insert of `bound` ends at, split on the way as Insert does.
  NGQuadTree* LandingNode(const Rectangle& bound);
  // What the choices of the ancestors ask of a shape that goes down to this
  // node, as QuadIndexOf decides them: a right turn asks minX >= v and
  // maxX > v, a left one maxX <= v, an upper one minY >= h, a lower one
  // minY < h and maxY <= h; the tightest of each kind is kept.
  struct Region {
    bool right = false, left = false, upper = false, lower = false;
    int64_t rightV = 0, leftV = 0, upperH = 0, lowerH = 0;
  };
  bool RegionHolds(const Rectangle& bound) const;
  int32_t IndexOf(const ShapeSpan& span) const { return QuadIndexAt(vmid_, hmid_, span); }
  template <class Q>
  void RetrieveIn(const Q& shape, const ShapeSpan& span, std::vector<NGQuadTreeItem*>& found);
  template <class Q>
  NGQuadTreeItem* RetrieveFirstIn(const Q& shape, const ShapeSpan& span,
                                  NGQuadTreePredicate& predicate);
  template <class T, class Q>
  bool RetrieveIn(const Q& shape, const ShapeSpan& span, NGQuadTreeItemHandler<T>& handler,
                  T context, bool circleCollision);
  void EraseAt(std::ptrdiff_t at);
  void AddToCounts(int32_t delta);

  // The node's midlines, as QuadIndexOf finds them.
  const int64_t vmid_;
  const int64_t hmid_;
  NGQuadTree* parent_ = nullptr;
  Region region_;
  bool splitted_ = false;
  VisitCursor* visits_ = nullptr;
};

template <class T, class Q>
bool NGQuadTree::RetrieveIn(const Q& shape, const ShapeSpan& span,
                            NGQuadTreeItemHandler<T>& handler, T context, bool circleCollision) {
  if (cachedItemCount < 1) return false;
  if (Splitted()) {
    const int32_t index = IndexOf(span);
    if (index == -1) {
      for (auto& child : nodes) {
        if (child->cachedItemCount > 0 && BoundMeets(child->bounds, shape) &&
            !child->RetrieveIn(shape, span, handler, context, circleCollision)) {
          return false;
        }
      }
    } else {
      NGQuadTree& child = *nodes[static_cast<size_t>(index)];
      if (child.cachedItemCount > 0 &&
          !child.RetrieveIn(shape, span, handler, context, circleCollision)) {
        return false;
      }
    }
  }
  // Removals by the handler move the position (ShallowRemove); items it adds
  // go to the end of the list and are visited in their turn. So no item is
  // skipped or visited twice, whatever the handler adds and removes.
  // Up to the first hit no handler runs, so the list holds still and the
  // scan needs no cursor; the visit proper starts at that hit.
  const auto count = static_cast<std::ptrdiff_t>(objects.size());
  std::ptrdiff_t first = 0;
  for (; first < count; ++first) {
    const NGQuadTreeItem* item = objects[static_cast<size_t>(first)];
    if (item->parked_) continue;
    const Circle* circle = circleCollision ? item->CollisionCircle() : nullptr;
    if (circle != nullptr ? CircleMeets(*circle, shape) : BoundMeets(item->bound, shape)) break;
  }
  if (first == count) return true;
  VisitScope scope(*this);
  std::ptrdiff_t& i = scope.Index();
  for (i = first; i < static_cast<std::ptrdiff_t>(objects.size()); ++i) {
    NGQuadTreeItem* item = objects[static_cast<size_t>(i)];
    if (item->parked_) continue;
    const Circle* circle = circleCollision ? item->CollisionCircle() : nullptr;
    const bool hit =
        circle != nullptr ? CircleMeets(*circle, shape) : BoundMeets(item->bound, shape);
    if (!hit) continue;
    if (!handler.ApplyFoundItem(context, item)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------

template <class T>
class QuadTreeItem {
 public:
  virtual ~QuadTreeItem() = default;
  virtual void DestroyFromCollision() = 0;

  void SetParentQuadTreeNodes(std::vector<T*>* list) { parentQuadTreeNodes = list; }
  void ResetParentQuadTreeNodes() { parentQuadTreeNodes = nullptr; }

  Rectangle bound;
  // The item list of the node that holds the item.
  std::vector<T*>* parentQuadTreeNodes = nullptr;
};

template <class T>
class QuadTreePredicate {
 public:
  virtual ~QuadTreePredicate() = default;
  virtual bool IsElementValid(QuadTreeItem<T>* item) = 0;
};

template <class T>
class QuadTreeHandlerContext {
 public:
  virtual ~QuadTreeHandlerContext() = default;
  virtual void SetItem(QuadTreeItem<T>* item) = 0;
  virtual QuadTreeItem<T>* GetItem() = 0;
};

template <class T>
class QuadTreeItemHandler {
 public:
  virtual ~QuadTreeItemHandler() = default;
  virtual bool ApplyFoundItem(QuadTreeHandlerContext<T>& context) = 0;
};

// T derives from QuadTreeItem<T>.
template <class T>
class QuadTree {
 public:
  static constexpr int32_t kChildCapacity = 100;

  QuadTree(int32_t level_, const Rectangle& bounds_, int32_t maxObjectsBeforeSplitting,
           int32_t maxLevelsOfDepth, int32_t capacity)
      : MAX_OBJECTS(maxObjectsBeforeSplitting),
        MAX_LEVELS(maxLevelsOfDepth),
        defaultCapacity(capacity),
        level(level_),
        bounds(bounds_),
        vmid_(WrapAdd(bounds_.minX(), bounds_.width() / 2)),
        hmid_(WrapAdd(bounds_.minY(), bounds_.height() / 2)) {
    if (capacity > 0) objects.reserve(static_cast<size_t>(capacity));
  }
  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;

  // Splits lazily, once a node holds more than MAX_OBJECTS items.
  void Insert(T* item) {
    if (Splitted()) {
      const int32_t index = GetIndex(item->bound);
      if (index != -1) {
        nodes[static_cast<size_t>(index)]->Insert(item);
        return;
      }
    }
    item->SetParentQuadTreeNodes(&objects);
    objects.push_back(item);
    if (static_cast<int64_t>(objects.size()) > MAX_OBJECTS && level < MAX_LEVELS) {
      if (!Splitted()) SplitToQuads();
      ReshuffleCurrentLevelObjects();
    }
  }

  void Retrieve(const Shape& shape, std::vector<T*>& found) {
    VisitAsKind(shape, [&](const auto& q) { RetrieveIn(q, SpanOfKind(q), found); });
  }
  void Process(const Shape& shape, QuadTreeItemHandler<T>& handler,
               QuadTreeHandlerContext<T>& context) {
    (void)Retrieve(shape, handler, context);
  }

  // The handler must not add or remove items of the node being visited.
  bool Retrieve(const Shape& shape, QuadTreeItemHandler<T>& handler,
                QuadTreeHandlerContext<T>& context) {
    if (Splitted()) {
      const int32_t index = GetIndex(shape);
      if (index == -1) {
        for (auto& child : nodes) {
          if (child->bounds.Intersects(&shape) && !child->Retrieve(shape, handler, context)) {
            return false;
          }
        }
      } else if (!nodes[static_cast<size_t>(index)]->Retrieve(shape, handler, context)) {
        return false;
      }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
      T* item = objects[i];
      if (!item->bound.Intersects(&shape)) continue;
      context.SetItem(item);
      if (!handler.ApplyFoundItem(context)) return false;
    }
    return true;
  }

  T* RetrieveFirst(const Shape& shape, QuadTreePredicate<T>& predicate) {
    return VisitAsKind(shape,
                       [&](const auto& q) { return RetrieveFirstIn(q, SpanOfKind(q), predicate); });
  }

  // Drops every item and unsplits the node; child nodes are kept for reuse
  // and items are not touched.
  void Clear() {
    objects.clear();
    if (!splitted_) return;
    splitted_ = false;
    for (auto& child : nodes) child->Clear();
  }

  int32_t TotalItemCount() const {
    auto total = static_cast<int32_t>(objects.size());
    if (Splitted()) {
      for (const auto& child : nodes) total += child->TotalItemCount();
    }
    return total;
  }

  bool Splitted() const { return splitted_; }

  void SplitToQuads() {
    splitted_ = true;
    if (nodes[0] != nullptr) return;  // cleared children, empty and unsplit
    const std::array<Rectangle, 4> quads = QuadrantsOf(bounds);
    for (size_t i = 0; i < 4; ++i) {
      nodes[i] =
          std::make_unique<QuadTree>(level + 1, quads[i], MAX_OBJECTS, MAX_LEVELS, kChildCapacity);
    }
  }

  int32_t GetIndex(const Shape& shape) const { return QuadIndexOf(bounds, shape); }

  void ReshuffleCurrentLevelObjects() {
    if (!Splitted()) return;
    std::vector<T*> kept;
    kept.reserve(objects.capacity());
    std::vector<T*> moving;
    moving.swap(objects);
    for (T* item : moving) {
      const int32_t index = GetIndex(item->bound);
      if (index == -1) {
        kept.push_back(item);
        continue;
      }
      item->ResetParentQuadTreeNodes();
      nodes[static_cast<size_t>(index)]->Insert(item);
    }
    objects.swap(kept);
  }

  const int32_t MAX_OBJECTS;
  const int32_t MAX_LEVELS;
  const int32_t defaultCapacity;
  const int32_t level;
  std::vector<T*> objects;
  const Rectangle bounds;
  // Allocated at the first split; meaningful only while Splitted().
  std::array<std::unique_ptr<QuadTree>, 4> nodes;

 private:
  template <class Q>
  void RetrieveIn(const Q& shape, const ShapeSpan& span, std::vector<T*>& found) {
    if (Splitted()) {
      const int32_t index = QuadIndexAt(vmid_, hmid_, span);
      if (index == -1) {
        for (auto& child : nodes) {
          if (BoundMeets(child->bounds, shape)) child->RetrieveIn(shape, span, found);
        }
      } else {
        nodes[static_cast<size_t>(index)]->RetrieveIn(shape, span, found);
      }
    }
    for (T* item : objects) {
      if (BoundMeets(item->bound, shape)) found.push_back(item);
    }
  }

  template <class Q>
  T* RetrieveFirstIn(const Q& shape, const ShapeSpan& span, QuadTreePredicate<T>& predicate) {
    if (Splitted()) {
      const int32_t index = QuadIndexAt(vmid_, hmid_, span);
      if (index == -1) {
        for (auto& child : nodes) {
          if (!BoundMeets(child->bounds, shape)) continue;
          if (T* hit = child->RetrieveFirstIn(shape, span, predicate)) return hit;
        }
      } else if (T* hit =
                     nodes[static_cast<size_t>(index)]->RetrieveFirstIn(shape, span, predicate)) {
        return hit;
      }
    }
    for (T* item : objects) {
      if (BoundMeets(item->bound, shape) && predicate.IsElementValid(item)) return item;
    }
    return nullptr;
  }

  // The node's midlines, as QuadIndexOf finds them.
  const int64_t vmid_;
  const int64_t hmid_;
  bool splitted_ = false;
};

}  // namespace common
