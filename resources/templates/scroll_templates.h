#pragma once

// The icon picker's layout, for the screens whose popup kinds derive from
// IconSelectionPopup: they register "UI/IconSelectPopup" with their kind.

#include <functional>

#include "platform/engine/engine.h"
#include "ui/dialogs/icon_selection_popup.h"

namespace trelk::templates {

// The item every icon picker instantiates.
inline constexpr const char* kIconSelectItemPath = "UI/IconSelectPopup/IconItem";

// A title, a scrolling grid of icons with its auto scroller, and the popup
// component that `addPopup` puts on the top object.
platform::engine::GameObject& BuildIconSelectPopup(
    platform::engine::Engine& engine, platform::engine::GameObject* parent,
    const std::function<IconSelectionPopup&(platform::engine::GameObject&)>& addPopup);

}  // namespace trelk::templates
