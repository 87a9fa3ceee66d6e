#pragma once

// PLACEHOLDER: the battle tutorial overlay's owner replaces this file with the
// real bubble and keeps the functions declared here (the UI tutorial calls
// them).

#include <functional>
#include <string>

#include "platform/engine/scene.h"

class GlobalContext;

class TutorialMessageBubble : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext* /*context*/) {}
  void ShowMessage(const std::string& /*text*/, const std::string& /*portraitName*/) {}
  void HideMessageDialog(std::function<void()> callback) {
    if (callback) callback();
  }
  bool IsAnimationCompleted() const { return true; }
};
