/*
 * Grows a vertical list as the user nears its end, showing one item at a time from a pool of
 * inactive ones. The owner sets the maximum and then asks for items; a single task activates the
 * next item, shrinks the bottom padding and waits, until the view is filled or the maximum is
 * reached. Shown items are the leading ones of the pool, and the count of them, the bottom item
 * and the padding are updated together. Items are held weakly, so the methods that change the pool
 * first prune the dead ones and can then use the rest without null checks.
 */
#include "ui/widgets/scroll_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

namespace ui = platform::ui;
using platform::engine::GameObject;

// Toward zero; a size that is no number counts as nothing.
int64_t Truncate(float v) {
  if (!std::isfinite(v)) return 0;
  // The limit keeps the conversion defined and the product in UpdateScrollListSize within 64 bits.
  const double clamped = std::clamp(static_cast<double>(v), -1e9, 1e9);
  return static_cast<int64_t>(clamped);
}

}  // namespace

LazyScrollList::LazyScrollList(RectTransform& parent, RectTransform* mask, Component& player, int32_t preload)
    : scrollItemParent(&parent), maskTransform(mask), taskPlayer(&player), numberToPreload(preload) {
  // The layout group is not set yet, so this leaves its padding alone. Making items has to wait
  // for Begin, called from the derived constructor, because MakeItem is virtual.
  SetMaxNumber(0);
  parentLayoutGroup = parent.Object().GetComponent<ui::HorizontalOrVerticalLayoutGroup>();
}

// The task's coroutine works on this object, so it must not resume after the list is gone.
LazyScrollList::~LazyScrollList() { StopAddingItems(); }

void LazyScrollList::Begin() {
  Preload(numberToPreload);
  if (!m_Items.empty()) {
    if (auto* element = m_Items[0].Get()->Object().GetComponent<ui::LayoutElement>()) {
      // Only a first estimate; the adding task replaces it with the first item's real height.
      defaultItemHeight = std::max(element->PreferredSize(1), element->MinSize(1));
    }
  }
  // The maximum is still 0 here, so no item is shown until the owner raises it and asks again.
  AddItemsIfNeeded();
}

LazyScrollList::RectTransform* LazyScrollList::RectOf(const Component* item) {
  return item != nullptr ? RectTransform::Of(&item->Object()) : nullptr;
}

void LazyScrollList::Prune() {
  // Shown items that went leave the count, so it keeps naming the leading
  // shown items of the pruned list.
  int32_t shownGone = 0;
  // Counted before the erase, while the indices still tell shown items from spare ones. With three
  // of five items shown and the second destroyed, the count drops to 2.
  for (size_t i = 0; i < m_Items.size() && static_cast<int64_t>(i) < numActiveItems_; ++i) {
    if (m_Items[i].Get() == nullptr) ++shownGone;
  }
  std::erase_if(m_Items, [](const platform::engine::WeakRef<Component>& item) { return item.Get() == nullptr; });
  numActiveItems_ = std::min(numActiveItems_ - shownGone, static_cast<int32_t>(m_Items.size()));
  if (shownGone > 0 && numActiveItems_ > 0 && bottomTransform.Get() == nullptr) {
    bottomTransform = RectOf(m_Items[static_cast<size_t>(numActiveItems_ - 1)].Get());
  }
}

size_t LazyScrollList::ItemCount() const {
  return static_cast<size_t>(std::count_if(m_Items.begin(), m_Items.end(),
                                           [](const auto& item) { return item.Get() != nullptr; }));
}

std::vector<LazyScrollList::Component*> LazyScrollList::LiveItems() const {
  std::vector<Component*> out;
  out.reserve(m_Items.size());
  for (const auto& item : m_Items) {
    if (Component* c = item.Get()) out.push_back(c);
  }
  return out;
}

LazyScrollList::Component* LazyScrollList::ItemAt(size_t i) const {
  // Dead entries are skipped without being counted, so the index agrees with LiveItems even before
  // the next prune.
  for (const auto& item : m_Items) {
    Component* c = item.Get();
    if (c == nullptr) continue;
    if (i == 0) return c;
    --i;
  }
  return nullptr;
}

void LazyScrollList::SetMaxNumber(int32_t v) {
  Prune();
  m_MaxNumber = v;
  // Going from 10 shown items to a maximum of 4 hides items 4 to 9 and makes item 3 the bottom
  // one. Raising the maximum shows nothing by itself; it only lengthens the padding.
  for (size_t i = v > 0 ? static_cast<size_t>(v) : 0; i < m_Items.size(); ++i) {
    m_Items[i].Get()->Object().SetActive(false);
  }
  numActiveItems_ = std::min(numActiveItems_, v);
  if (!m_Items.empty() && numActiveItems_ > 0) {
    const auto last = static_cast<size_t>(numActiveItems_ - 1);
    if (last < m_Items.size()) bottomTransform = RectOf(m_Items[last].Get());
  }
  UpdateScrollListSize();
}

float LazyScrollList::bottomPosition() const {
  const RectTransform* bottom = bottomTransform.Get();
  if (bottom == nullptr) return 0;
  // Takes off the part of the item below its pivot: y -250 with height 100 and pivot 0.5 gives
  // -300.
  return bottom->AnchoredPosition().y - bottom->Size().y * bottom->Pivot().y;
}

bool LazyScrollList::HasScrolledToBottomOfList() const {
  const RectTransform* content = scrollItemParent.Get();
  if (content == nullptr) return false;
  const RectTransform* viewport = content->ParentRect();
  const float h = viewport != nullptr ? viewport->Size().y : 0;
  const float y = content->AnchoredPosition().y;
  // With a viewport 800 high and the content scrolled by 500, the view ends at depth 1300. For
  // items 100 high, a last edge at 1200 gives -100 and passes the -50 limit, while 1260 gives -40
  // and does not.
  return std::fabs(bottomPosition()) - (h + y) < -0.5f * defaultItemHeight;
}

void LazyScrollList::StopAddingItems() {
  if (addItemRoutine) addItemRoutine.Stop();
  addItemRoutine = {};
}

void LazyScrollList::HideAll() {
  // Stopped first, or the task would go on showing items after its wait. The hidden items stay in
  // the pool for reuse.
  StopAddingItems();
  Prune();
  for (const auto& item : m_Items) item.Get()->Object().SetActive(false);
  numActiveItems_ = 0;
  bottomTransform = {};
}

void LazyScrollList::Preload(int32_t required) {
  RectTransform* content = scrollItemParent.Get();
  Prune();
  // Compared as signed numbers, so a negative request makes nothing instead of turning into a huge
  // count.
  while (static_cast<int64_t>(m_Items.size()) < required) {
    Component* item = MakeItem();
    if (item == nullptr) return;
    if (content != nullptr) item->Object().SetParent(&content->Object());
    item->Object().SetActive(false);
    m_Items.emplace_back(item);
    Appended(*item);
  }
}

void LazyScrollList::AddItemsIfNeeded() {
  // A task already running checks the end of the list itself, so a second one would only add items
  // twice as fast.
  if (addItemRoutine || !HasScrolledToBottomOfList()) return;
  Component* player = taskPlayer.Get();
  if (player == nullptr) return;
  addItemRoutine = player->StartTask(AddItems_Routine());
}

platform::engine::Task<> LazyScrollList::AddItems_Routine() {
  for (;;) {
    // Repeated in each round because owners may destroy items during the wait.
    Prune();
    if (numActiveItems_ >= m_MaxNumber || !HasScrolledToBottomOfList()) break;
    if (static_cast<int64_t>(numActiveItems_) >= static_cast<int64_t>(m_Items.size())) {
      // The preload number is also the batch size: 5 items, a batch of 3 and a maximum of 7 give
      // 7, not 8. With a batch of 0 the pool does not grow here.
      const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(m_Items.size()) + numberToPreload, m_MaxNumber);
      Preload(static_cast<int32_t>(wanted));
      // A factory that gives nothing ends the list here.
      if (static_cast<int64_t>(numActiveItems_) >= static_cast<int64_t>(m_Items.size())) break;
    }
    const int32_t i = numActiveItems_;
    Component* item = m_Items[static_cast<size_t>(i)].Get();
    item->Object().SetActive(true);
    // Raised before the padding is computed, so that the new item is no longer counted as missing.
    numActiveItems_ = i + 1;
    if (const RectTransform* first = RectOf(m_Items[0].Get())) defaultItemHeight = first->Size().y;
    UpdateScrollListSize();
    bottomTransform = RectOf(item);
    Activated(*item, i);
    co_await platform::engine::WaitSeconds(TimeBetweenAddingElements);
  }
  // Clearing the handle lets AddItemsIfNeeded start a new task later.
  addItemRoutine = {};
}

void LazyScrollList::UpdateScrollListSize() {
  auto* group = parentLayoutGroup.Get();
  if (group == nullptr) return;
  const int64_t missing = std::max<int64_t>(0, static_cast<int64_t>(m_MaxNumber) - numActiveItems_);
  // With 15 items missing, a height of 100.7 and a spacing of 10, the padding is 15 * 110 = 1650.
  // It replaces any bottom padding the group had, while the other three sides are kept.
  const int64_t step = Truncate(defaultItemHeight) + Truncate(group->Spacing());
  const int64_t bottom = std::clamp<int64_t>(missing * step, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max());
  ui::RectOffset padding = group->Padding();
  padding.bottom = static_cast<int32_t>(bottom);
  group->SetPadding(padding);
}

platform::ui::RectTransform* SimpleScrollItem::rectTransform() {
  // Looked up on first use, and again if the cached rectangle is gone.
  if (rect_.Get() == nullptr) rect_ = ui::RectTransform::Of(&Object());
  return rect_.Get();
}
