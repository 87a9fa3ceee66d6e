#include "foundation/common/quad_tree.h"

#include <algorithm>

#include "foundation/common/int_math.h"

namespace common {

int32_t QuadIndexOf(const Rectangle& bounds, const Shape& shape) {
  const int64_t vmid = WrapAdd(bounds.minX(), bounds.width() / 2);
  const int64_t hmid = WrapAdd(bounds.minY(), bounds.height() / 2);
  const int64_t minX = shape.minX();
  const int64_t minY = shape.minY();
  const int64_t maxX = WrapAdd(minX, shape.width());
  const int64_t maxY = WrapAdd(minY, shape.height());
  if (maxX > vmid) {
    if (minX < vmid) return -1;
    if (minY >= hmid) return 1;
    if (maxY <= hmid) return 2;
    return -1;
  }
  if (minY >= hmid) return 0;
  if (maxY <= hmid) return 3;
  return -1;
}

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

NGQuadTree::NGQuadTree(int32_t level_, const Rectangle& bounds_, NGTreeListener* listener,
                       int32_t maxLevelsOfDepth, int32_t capacity)
    : MAX_LEVELS(maxLevelsOfDepth),
      defaultCapacity(capacity),
      level(level_),
      bounds(bounds_),
      parentListener(listener) {
  if (capacity > 0) objects.reserve(static_cast<size_t>(capacity));
}

void NGQuadTree::Insert(NGQuadTreeItem* item) {
  NGQuadTree* node = this;
  for (;;) {
    node->cachedItemCount = WrapAdd(node->cachedItemCount, 1);
    if (!node->Splitted() && node->level < node->MAX_LEVELS) node->SplitToQuads();
    if (!node->Splitted()) break;
    const int32_t index = node->GetIndex(item->bound);
    if (index == -1) break;
    node = node->nodes[static_cast<size_t>(index)].get();
  }
  item->SetParentQuadTree(node);
  node->objects.push_back(item);
}

namespace {

bool VisitChild(const NGQuadTree& child) { return child.cachedItemCount > 0; }

}  // namespace

void NGQuadTree::Retrieve(const Shape& shape, std::vector<NGQuadTreeItem*>& found) {
  if (cachedItemCount < 1) return;
  if (Splitted()) {
    const int32_t index = GetIndex(shape);
    if (index == -1) {
      for (auto& child : nodes) {
        if (VisitChild(*child) && child->bounds.Intersects(&shape)) child->Retrieve(shape, found);
      }
    } else {
      NGQuadTree& child = *nodes[static_cast<size_t>(index)];
      if (VisitChild(child)) child.Retrieve(shape, found);
    }
  }
  for (NGQuadTreeItem* item : objects) {
    if (item->bound.Intersects(&shape)) found.push_back(item);
  }
}

NGQuadTreeItem* NGQuadTree::RetrieveFirst(const Shape& shape, NGQuadTreePredicate& predicate) {
  if (cachedItemCount < 1) return nullptr;
  if (Splitted()) {
    const int32_t index = GetIndex(shape);
    if (index == -1) {
      for (auto& child : nodes) {
        if (!VisitChild(*child) || !child->bounds.Intersects(&shape)) continue;
        if (NGQuadTreeItem* hit = child->RetrieveFirst(shape, predicate)) return hit;
      }
    } else {
      NGQuadTree& child = *nodes[static_cast<size_t>(index)];
      if (VisitChild(child)) {
        if (NGQuadTreeItem* hit = child.RetrieveFirst(shape, predicate)) return hit;
      }
    }
  }
  for (NGQuadTreeItem* item : objects) {
    if (item->bound.Intersects(&shape) && predicate.IsElementValid(item)) return item;
  }
  return nullptr;
}

void NGQuadTree::Clear() {
  if (cachedItemCount < 1) return;
  Reset();
}

// A dropped child loses everything whatever its count says.
void NGQuadTree::Reset() {
  objects.clear();
  cachedItemCount = 0;
  if (!splitted_) return;
  splitted_ = false;
  for (auto& child : nodes) child->Reset();
}

int32_t NGQuadTree::TotalItemCount() const {
  auto total = static_cast<int32_t>(objects.size());
  if (Splitted()) {
    for (const auto& child : nodes) total += child->TotalItemCount();
  }
  return total;
}

void NGQuadTree::ReshuffleCurrentLevelObjects() {
  if (!Splitted()) return;
  std::vector<NGQuadTreeItem*> moving;
  moving.swap(objects);
  objects.reserve(moving.capacity());
  for (NGQuadTreeItem* item : moving) {
    const int32_t index = GetIndex(item->bound);
    if (index == -1) {
      objects.push_back(item);
      continue;
    }
    item->ResetParentQuadTree();
    nodes[static_cast<size_t>(index)]->Insert(item);
  }
  cachedItemCount = TotalItemCount();
}

void NGQuadTree::OnRemovedItem(NGQuadTreeItem* item) {
  cachedItemCount = WrapSub(cachedItemCount, 1);
  if (parentListener != nullptr) parentListener->OnRemovedItem(item);
}

void NGQuadTree::ShallowRemove(NGQuadTreeItem* item) {
  const auto it = std::find(objects.begin(), objects.end(), item);
  if (it != objects.end()) {
    const std::ptrdiff_t at = it - objects.begin();
    objects.erase(it);
    for (VisitCursor* visit = visits_; visit != nullptr; visit = visit->outer) {
      if (visit->index >= at) --visit->index;
    }
  }
  cachedItemCount = WrapSub(cachedItemCount, 1);
  if (parentListener != nullptr) parentListener->OnRemovedItem(item);
}

void NGQuadTree::SplitToQuads() {
  splitted_ = true;
  if (nodes[0] != nullptr) return;  // cleared children, empty and unsplit
  const std::array<Rectangle, 4> quads = QuadrantsOf(bounds);
  for (size_t i = 0; i < 4; ++i) {
    nodes[i] = std::make_unique<NGQuadTree>(level + 1, quads[i], this, MAX_LEVELS,
                                            defaultCapacity);
  }
}

}  // namespace common
