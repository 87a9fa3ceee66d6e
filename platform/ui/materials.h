#pragma once

// Material names every renderer of the UI knows.

namespace platform::ui {

// A grey, dimmed look for controls that cannot be used now.
inline constexpr const char* kDisabledMaterial = "UI/Disabled";

}  // namespace platform::ui
