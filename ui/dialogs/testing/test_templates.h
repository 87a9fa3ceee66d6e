#pragma once

// Plain templates of popup frames and confirmation popups for the dialog
// tests: every part the code looks for, without art.

#include "platform/engine/templates.h"

namespace dialogs_testing {

struct TestFrameParts {
  bool title = true;
  bool animated = true;
};

// A frame: dimming, behind-popup button, the frame box with its background
// button, title area, content and close button, the child-frame area, and
// an animator whose closing (0.25 s) ends in CloseImmediate.
platform::engine::GameObject& BuildTestFrame(platform::engine::Engine& engine, platform::engine::GameObject* parent,
                                             TestFrameParts parts = {});

// The default and confirmation frames at their paths, and
// "UI/PopupDialogs/Untitled" (no title area) and "UI/PopupDialogs/Still" (no
// animator).
void RegisterTestFrames(platform::engine::TemplateRegistry& registry);
// "UI/ConfirmationPopup" and "UI/ConfirmationPurchasePopup".
void RegisterTestConfirmations(platform::engine::TemplateRegistry& registry);

}  // namespace dialogs_testing
