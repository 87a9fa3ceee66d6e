#pragma once

// List items made once and reused: a manager that shows exactly N items of
// a caller-owned list, and a long vertical list that makes and shows its
// items only as the user scrolls to its end, padding the layout so that the
// scroll range already has the whole list's length. Plain items with an
// image, a button and a label.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

// T is the item's component; the item is its scene object.
template <class T>
class ScrollItemManager {
 public:
  using CreateObject = std::function<T*()>;

  // Items 0 to required − 1 exist and are active afterwards (new ones keep
  // the state the factory gave them); later items are inactive.
  static void GetScrollItems(std::vector<T*>& items, int32_t required, const CreateObject& create) {
    size_t i = 0;
    for (; static_cast<int64_t>(i) < required && i < items.size(); ++i) {
      if (items[i] != nullptr) items[i]->Object().SetActive(true);
    }
    for (; static_cast<int64_t>(i) < required; ++i) {
      T* made = create ? create() : nullptr;
      if (made == nullptr) break;
      items.push_back(made);
    }
    for (size_t j = required > 0 ? static_cast<size_t>(required) : 0; j < items.size(); ++j) {
      if (items[j] != nullptr) items[j]->Object().SetActive(false);
    }
  }

  // Appends inactive items until `required` exceed the leading active ones.
  static void Preload(std::vector<T*>& items, int32_t required, const CreateObject& create) {
    const int32_t active = GetNumActiveObjects(items);
    for (int32_t k = active; k < required; ++k) {
      T* made = create ? create() : nullptr;
      if (made == nullptr) return;
      items.push_back(made);
      made->Object().SetActive(false);
    }
  }

  // The leading items whose own active flag is set.
  static int32_t GetNumActiveObjects(const std::vector<T*>& items) {
    int32_t n = 0;
    for (T* item : items) {
      if (item == nullptr || !item->Object().ActiveSelf()) break;
      ++n;
    }
    return n;
  }
};

// The untyped work of LazyScrollItemManager<T>.
class LazyScrollList {
 public:
  using Component = platform::engine::Component;
  using RectTransform = platform::ui::RectTransform;
  static constexpr float TimeBetweenAddingElements = 0.2f;

  virtual ~LazyScrollList();
  LazyScrollList(const LazyScrollList&) = delete;
  LazyScrollList& operator=(const LazyScrollList&) = delete;

  int32_t maxNumber() const { return m_MaxNumber; }
  // Hides the items from `v` on and keeps the padding for the rest.
  void SetMaxNumber(int32_t v);
  int32_t numActiveItems() const { return numActiveItems_; }
  // Only stores the number.
  void SetNumActiveItems(int32_t v) { numActiveItems_ = v; }
  // The lower edge of the last shown item in the content's coordinates
  // (negative below its top); 0 with none.
  float bottomPosition() const;
  float DefaultItemHeight() const { return defaultItemHeight; }
  bool IsAdding() const { return static_cast<bool>(addItemRoutine); }
  RectTransform* BottomTransform() const { return bottomTransform.Get(); }

  void StopAddingItems();
  void HideAll();
  // Creates items until there are `required`, inactive, under the content.
  void Preload(int32_t required);
  // Starts the adding task when the end of the list is in view; the owner
  // calls it on every scroll change and after new data.
  void AddItemsIfNeeded();
  platform::engine::Task<> AddItems_Routine();
  // The bottom padding stands in for the items not shown yet.
  void UpdateScrollListSize();
  // The last shown item's lower edge lies more than half an item above the
  // viewport's lower edge.
  bool HasScrolledToBottomOfList() const;

  // The items still alive, in order: an owner may destroy one.
  size_t ItemCount() const;
  Component* ItemAt(size_t i) const;
  std::vector<Component*> LiveItems() const;

 protected:
  LazyScrollList(RectTransform& scrollItemParent, RectTransform* maskTransform, Component& taskPlayer,
                 int32_t numberToPreload);
  // The constructor's steps after the fields: preload, measure, first add.
  void Begin();
  virtual Component* MakeItem() = 0;
  virtual void Appended(Component& item) = 0;
  virtual void Activated(Component& item, int32_t index) = 0;

 private:
  static RectTransform* RectOf(const Component* item);
  // Forgets the items their owners destroyed.
  void Prune();

  platform::engine::WeakRef<RectTransform> scrollItemParent;
  platform::engine::WeakRef<RectTransform> maskTransform;
  platform::engine::WeakRef<Component> taskPlayer;
  platform::engine::TaskHandle addItemRoutine;
  float defaultItemHeight = 100;
  int32_t numberToPreload = 0;
  platform::engine::WeakRef<platform::ui::HorizontalOrVerticalLayoutGroup> parentLayoutGroup;
  int32_t m_MaxNumber = 0;
  int32_t numActiveItems_ = 0;
  std::vector<platform::engine::WeakRef<Component>> m_Items;
  platform::engine::WeakRef<RectTransform> bottomTransform;
};

template <class T>
class LazyScrollItemManager final : public LazyScrollList {
 public:
  using CreateObject = std::function<T*()>;
  using ItemActivated = std::function<void(T&, int32_t)>;

  // `taskPlayer` runs the adding task; `create` makes new items.
  LazyScrollItemManager(RectTransform& content, RectTransform* mask, Component& player, CreateObject create,
                        int32_t preload, ItemActivated activated = {})
      : LazyScrollList(content, mask, player, preload),
        constructor(std::move(create)),
        onItemActivated(std::move(activated)) {
    Begin();
  }

  std::vector<T*> items() const {
    std::vector<T*> out;
    for (Component* item : LiveItems()) out.push_back(static_cast<T*>(item));
    return out;
  }

 private:
  Component* MakeItem() override { return constructor ? constructor() : nullptr; }
  void Appended(Component&) override {}
  void Activated(Component& item, int32_t index) override {
    if (onItemActivated) onItemActivated(static_cast<T&>(item), index);
  }

  CreateObject constructor;
  ItemActivated onItemActivated;
};

// A passive item; the owner sets its picture, text and click listener.
class SimpleScrollItem : public platform::engine::Component {
 public:
  platform::ui::RectTransform* rectTransform();

  platform::engine::WeakRef<platform::ui::Image> image;
  platform::engine::WeakRef<platform::ui::Button> button;
  // Rich text.
  platform::engine::WeakRef<platform::ui::Label> label;

 private:
  platform::engine::WeakRef<platform::ui::RectTransform> rect_;
};

// The same with a plain-text label (the language list).
class SimpleTextScrollItem : public SimpleScrollItem {};
