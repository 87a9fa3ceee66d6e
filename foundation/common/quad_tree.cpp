/*
 * Keeps items in a tree of nested quadrants and answers which of them meet a shape. An item sits
 * in the deepest node whose quadrant takes it whole, and items that no single quadrant takes stay
 * in the parent. Each node's cachedItemCount covers its unparked items and those below, which lets
 * queries skip empty branches, so adding, moving, parking and removing must keep the counts right
 * up to the root. A moved item can be parked first, keeping its slot but hidden from queries, and
 * then placed again.
 */
#include "foundation/common/quad_tree.h"

#include <algorithm>

#include "foundation/common/int_math.h"

namespace common {

ShapeSpan SpanOfShape(const Shape& shape) {
  return SpanOf(shape);
}

// The order is upper left, upper right, lower right, lower left, and SplitToQuads relies on it.
// Halves truncate: a width of 101 gives two quadrants of 50 and leaves a strip of 1 uncovered.
std::array<Rectangle, 4> QuadrantsOf(const Rectangle& bounds) {
  const int64_t hw = bounds.width() / 2;
  const int64_t hh = bounds.height() / 2;
  const int64_t x = bounds.minX();
  const int64_t y = bounds.minY();
  return {Rectangle(x, WrapAdd(y, hh), hw, hh), Rectangle(WrapAdd(x, hw), WrapAdd(y, hh), hw, hh),
          Rectangle(WrapAdd(x, hw), y, hw, hh), Rectangle(x, y, hw, hh)};
}

void NGQuadTreeItem::DestroyFromCollision() {
  if (parentTree != nullptr) parentTree->ShallowRemove(this);
}

namespace {

// Parked items are not counted, so a child holding nothing else is skipped.
bool VisitChild(const NGQuadTree& child) {
  return child.cachedItemCount > 0;
}

}  // namespace

NGQuadTree::NGQuadTree(int32_t level_, const Rectangle& bounds_, NGTreeListener* listener,
                       int32_t maxLevelsOfDepth, int32_t capacity)
    : MAX_LEVELS(maxLevelsOfDepth),
      defaultCapacity(capacity),
      level(level_),
      bounds(bounds_),
      parentListener(listener),
      vmid_(WrapAdd(bounds_.minX(), bounds_.width() / 2)),
      hmid_(WrapAdd(bounds_.minY(), bounds_.height() / 2)) {
  if (capacity > 0) objects.reserve(static_cast<size_t>(capacity));
}

// Walks down from this node and counts the item at each node passed; ancestors above the starting
// node are not touched. Nodes split on the first item that reaches them, not when full: capacity
// only reserves space.
void NGQuadTree::Insert(NGQuadTreeItem* item) {
  NGQuadTree* node = this;
  for (;;) {
    node->cachedItemCount = WrapAdd(node->cachedItemCount, 1);
    if (!node->Splitted() && node->level < node->MAX_LEVELS) node->SplitToQuads();
    if (!node->Splitted()) break;
    const int32_t index = node->IndexOf(SpanOfKind(item->bound));
    if (index == -1) break;
    node = node->nodes[static_cast<size_t>(index)].get();
  }
  item->SetParentQuadTree(node);
  node->objects.push_back(item);
}

// Makes the same descent as Insert, splitting on the way, but counts nothing; the two must keep
// making the same choices.
NGQuadTree* NGQuadTree::LandingNode(const Rectangle& itemBound) {
  NGQuadTree* node = this;
  for (;;) {
    if (!node->Splitted() && node->level < node->MAX_LEVELS) node->SplitToQuads();
    if (!node->Splitted()) return node;
    const int32_t index = node->IndexOf(SpanOfKind(itemBound));
    if (index == -1) return node;
    node = node->nodes[static_cast<size_t>(index)].get();
  }
}

void NGQuadTree::AddToCounts(int32_t delta) {
  for (NGQuadTree* node = this; node != nullptr; node = node->parent_) {
    node->cachedItemCount = WrapAdd(node->cachedItemCount, delta);
  }
}

void NGQuadTree::EraseAt(std::ptrdiff_t at) {
  objects.erase(objects.begin() + at);
  for (VisitCursor* visit = visits_; visit != nullptr; visit = visit->outer) {
    // Later items slide down by one, so a visit at or past the slot steps back. Erasing 2 while a
    // visit stands at 2 sets it to 1, and its next step reaches the item that was at 3. Erasing
    // slot 0 can leave -1, so the index must be signed.
    if (visit->index >= at) --visit->index;
  }
}

// Tells from the midlines gathered in region_ whether a descent from the root would still reach
// this node, without walking it. A side whose flag is unset has no limit. The edges are not
// symmetric: with a right limit of 50, a box from 50 to 60 passes but one of zero width at 50 does
// not.
bool NGQuadTree::RegionHolds(const Rectangle& b) const {
  const int64_t minX = b.minX();
  const int64_t minY = b.minY();
  const int64_t maxX = WrapAdd(minX, b.width());
  const int64_t maxY = WrapAdd(minY, b.height());
  const Region& r = region_;
  return (!r.right || (minX >= r.rightV && maxX > r.rightV)) && (!r.left || maxX <= r.leftV) &&
         (!r.upper || minY >= r.upperH) && (!r.lower || (minY < r.lowerH && maxY <= r.lowerH));
}

// Moves an item to the node that fits its present bound, or adds it if it has none, and ends its
// parking. The old node is tried first, to save the descent.
void NGQuadTree::Place(NGQuadTreeItem* item) {
  NGQuadTree* held = item->parentTree;
  auto it = held != nullptr ? std::find(held->objects.begin(), held->objects.end(), item)
                            : std::vector<NGQuadTreeItem*>::iterator();
  const bool inSlot = held != nullptr && it != held->objects.end();
  // Still in its slot, the node's ancestors are split; the item lands there
  // again when their choices and the node's own lead to it.
  NGQuadTree* target = inSlot && held->RegionHolds(item->bound) &&
                               (held->Splitted() ? held->IndexOf(SpanOfKind(item->bound)) == -1
                                                 : held->level >= held->MAX_LEVELS)
                           ? held
                           : LandingNode(item->bound);
  // Park has already taken a parked item out of the counts; subtracting again would make them too
  // low.
  if (held != nullptr && !item->parked_) held->AddToCounts(-1);
  bool append = true;
  if (held != nullptr) {
    if (inSlot) {
      // An insert appends, so the slot serves only when every item after it
      // is parked and no visit of the node runs (one past the slot would
      // meet the appended item but not the slot).
      append = held != target || target->visits_ != nullptr ||
               !std::all_of(it + 1, held->objects.end(),
                            [](const NGQuadTreeItem* other) { return other->parked_; });
      if (append) held->EraseAt(it - held->objects.begin());
    }
  }
  item->parked_ = false;
  item->SetParentQuadTree(target);
  if (append) target->objects.push_back(item);
  target->AddToCounts(1);
}

// Hides the item but keeps its slot and parentTree, so that Place can often reuse the slot. The
// early return keeps a second call from lowering the counts twice.
void NGQuadTree::Park(NGQuadTreeItem* item) {
  if (item->parentTree != this || item->parked_) return;
  item->parked_ = true;
  AddToCounts(-1);
}

// Appends to found without clearing it; items from deeper nodes come before a node's own.
void NGQuadTree::Retrieve(const Shape& shape, std::vector<NGQuadTreeItem*>& found) {
  // Inlined: here the shape is a caller's, of no kind known.
  VisitAsKindInline(shape, [&](const auto& q) { RetrieveIn(q, SpanOfKind(q), found); });
}

template <class Q>
void NGQuadTree::RetrieveIn(const Q& shape, const ShapeSpan& span,
                            std::vector<NGQuadTreeItem*>& found) {
  if (cachedItemCount < 1) return;
  if (Splitted()) {
    // The index names the one quadrant that takes the whole query, and the others are skipped.
    // With -1 the query may reach several, so each child's bounds are tested.
    const int32_t index = IndexOf(span);
    if (index == -1) {
      for (auto& child : nodes) {
        if (VisitChild(*child) && BoundMeets(child->bounds, shape)) {
          child->RetrieveIn(shape, span, found);
        }
      }
    } else {
      NGQuadTree& child = *nodes[static_cast<size_t>(index)];
      if (VisitChild(child)) child.RetrieveIn(shape, span, found);
    }
  }
  // Needed even after descending into a child, since items held here can reach into any quadrant.
  for (NGQuadTreeItem* item : objects) {
    if (!item->parked_ && BoundMeets(item->bound, shape)) found.push_back(item);
  }
}

// Returns the first accepted item in Retrieve's order, which is not necessarily the nearest. The
// predicate is asked only about unparked items that meet the shape.
NGQuadTreeItem* NGQuadTree::RetrieveFirst(const Shape& shape, NGQuadTreePredicate& predicate) {
  return VisitAsKindInline(
      shape, [&](const auto& q) { return RetrieveFirstIn(q, SpanOfKind(q), predicate); });
}

template <class Q>
NGQuadTreeItem* NGQuadTree::RetrieveFirstIn(const Q& shape, const ShapeSpan& span,
                                            NGQuadTreePredicate& predicate) {
  if (cachedItemCount < 1) return nullptr;
  if (Splitted()) {
    const int32_t index = IndexOf(span);
    if (index == -1) {
      for (auto& child : nodes) {
        if (!VisitChild(*child) || !BoundMeets(child->bounds, shape)) continue;
        if (NGQuadTreeItem* hit = child->RetrieveFirstIn(shape, span, predicate)) return hit;
      }
    } else {
      NGQuadTree& child = *nodes[static_cast<size_t>(index)];
      if (VisitChild(child)) {
        if (NGQuadTreeItem* hit = child.RetrieveFirstIn(shape, span, predicate)) return hit;
      }
    }
  }
  for (NGQuadTreeItem* item : objects) {
    if (!item->parked_ && BoundMeets(item->bound, shape) && predicate.IsElementValid(item)) {
      return item;
    }
  }
  return nullptr;
}

// With a count below 1 nothing happens, so slots of parked items remain.
void NGQuadTree::Clear() {
  if (cachedItemCount < 1) return;
  Reset();
}

// A dropped child loses everything whatever its count says.
void NGQuadTree::Reset() {
  objects.clear();
  cachedItemCount = 0;
  if (!splitted_) return;
  // The child nodes are emptied but kept, and the next SplitToQuads uses them again.
  splitted_ = false;
  for (auto& child : nodes) child->Reset();
}

int32_t NGQuadTree::TotalItemCount() const {
  auto total = static_cast<int32_t>(std::count_if(
      objects.begin(), objects.end(), [](const NGQuadTreeItem* item) { return !item->parked_; }));
  if (Splitted()) {
    for (const auto& child : nodes) total += child->TotalItemCount();
  }
  return total;
}

void NGQuadTree::ReshuffleCurrentLevelObjects() {
  if (!Splitted()) return;
  std::vector<NGQuadTreeItem*> moving;
  // The list is taken out first because the loop refills objects while it walks the old items.
  moving.swap(objects);
  objects.reserve(moving.capacity());
  for (NGQuadTreeItem* item : moving) {
    const int32_t index = IndexOf(SpanOfKind(item->bound));
    // A parked item is placed afresh before it is met again.
    if (index == -1 || item->parked_) {
      objects.push_back(item);
      continue;
    }
    item->ResetParentQuadTree();
    nodes[static_cast<size_t>(index)]->Insert(item);
  }
  // Insert counted the moved items only from the child down. Ancestors need no change, as the
  // items stay within this subtree.
  cachedItemCount = TotalItemCount();
}

// A child's listener is its parent node, so a removal climbs the tree, lowering each count by one,
// until it reaches the listener given to the root.
void NGQuadTree::OnRemovedItem(NGQuadTreeItem* item) {
  cachedItemCount = WrapSub(cachedItemCount, 1);
  if (parentListener != nullptr) parentListener->OnRemovedItem(item);
}

void NGQuadTree::ShallowRemove(NGQuadTreeItem* item) {
  const auto it = std::find(objects.begin(), objects.end(), item);
  if (it != objects.end()) EraseAt(it - objects.begin());
  // A parked item is already out of the counts, so it leaves without the listeners being told.
  if (item->parked_) {
    item->parked_ = false;
    item->ResetParentQuadTree();
    return;
  }
  cachedItemCount = WrapSub(cachedItemCount, 1);
  if (parentListener != nullptr) parentListener->OnRemovedItem(item);
}

void NGQuadTree::SplitToQuads() {
  splitted_ = true;
  if (nodes[0] != nullptr) return;  // cleared children, empty and unsplit
  const std::array<Rectangle, 4> quads = QuadrantsOf(bounds);
  for (size_t i = 0; i < 4; ++i) {
    nodes[i] = std::make_unique<NGQuadTree>(level + 1, quads[i], this, MAX_LEVELS, defaultCapacity);
    NGQuadTree& child = *nodes[i];
    child.parent_ = this;
    // Quadrants 1 and 2 lie right of the vertical midline, 0 and 1 above the
    // horizontal one.
    Region r = region_;
    const int64_t vmid = WrapAdd(bounds.minX(), bounds.width() / 2);
    const int64_t hmid = WrapAdd(bounds.minY(), bounds.height() / 2);
    if (i == 1 || i == 2) {
      if (!r.right || vmid > r.rightV) r.rightV = vmid;
      r.right = true;
    } else {
      if (!r.left || vmid < r.leftV) r.leftV = vmid;
      r.left = true;
    }
    if (i == 0 || i == 1) {
      if (!r.upper || hmid > r.upperH) r.upperH = hmid;
      r.upper = true;
    } else {
      if (!r.lower || hmid < r.lowerH) r.lowerH = hmid;
      r.lower = true;
    }
    child.region_ = r;
  }
}

}  // namespace common
