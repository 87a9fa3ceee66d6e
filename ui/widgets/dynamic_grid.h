#pragma once

// Sizes the cells of the grid layout group on the same element so that a
// fixed number of columns fills its width (or of rows its height) at a fixed
// cell aspect. With fitToSize the sides are padded so that all rows (or
// columns) fit inside the element, the cells shrinking as children come.

#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/size_listener.h"

class DynamicGridLayout : public platform::engine::Component {
 public:
  enum class FitMode : int32_t { None = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  FitMode fitMode = FitMode::None;
  // Columns (FixedColumnCount) or rows (FixedRowCount); at least 1 on update.
  int32_t constraintCount = 4;
  // FixedColumnCount: cell height / width; FixedRowCount: cell width / height.
  float aspectRatio = 1;
  bool fitToSize = false;
  platform::engine::WeakRef<platform::ui::RectTransform> rectTransform;
  // The number of children when last fitted.
  int32_t childCount = 0;

  void UpdateGrid();
  void FitHeightToWidth();
  void FitWidthToHeight();
  // Direct children that take part in the layout.
  int32_t GetNumberOfChildren() const;
  platform::ui::GridLayoutGroup* gridLayout() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnChildrenChanged() override;

 private:
  void RefitForChildCount();

  mutable platform::engine::WeakRef<platform::ui::GridLayoutGroup> m_GridLayout;
  SizeChangeListener sizeListener_;
};
