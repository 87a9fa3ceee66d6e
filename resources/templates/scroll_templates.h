#pragma once

// The icon picker's layout, for the screens whose popup kinds derive from
// IconSelectionPopup: they register "UI/IconSelectPopup" with their kind.

#include <functional>

#include "platform/engine/engine.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "ui/dialogs/icon_selection_popup.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::templates {

// The item every icon picker instantiates.
inline constexpr const char* kIconSelectItemPath = "UI/IconSelectPopup/IconItem";

// A title, a scrolling grid of icons with its auto scroller, and the popup
// component that `addPopup` puts on the top object.
platform::engine::GameObject& BuildIconSelectPopup(
    platform::engine::Engine& engine, platform::engine::GameObject* parent,
    const std::function<IconSelectionPopup&(platform::engine::GameObject&)>& addPopup);

// A grid of cells that scrolls up and down inside `view` (stretched over
// it) while it is longer than the view, with the auto scroller that brings
// a cell into sight. On a page of
// the home screen the grid hands a sideways swipe on to the pages.
struct ScrollingGrid {
  platform::ui::ScrollRect* scroll = nullptr;
  platform::ui::RectTransform* content = nullptr;
  AutoScroller* scroller = nullptr;
};
ScrollingGrid BuildScrollingGrid(platform::engine::GameObject& view, platform::ui::Vector2 cellSize,
                                 platform::ui::Vector2 spacing, platform::ui::RectOffset padding,
                                 bool onHomePage = false);

}  // namespace trelk::templates
