#pragma once

// The driver under the name the tests know it by.

#include "platform/ui/ui_driver.h"

namespace platform::ui::testing {

using platform::ui::UiDriver;
using platform::ui::UiDriverError;

}  // namespace platform::ui::testing
