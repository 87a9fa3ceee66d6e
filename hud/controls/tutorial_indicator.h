#pragma once

// The tutorial's arrow over a control: made from its template under the
// control on first use, never catching touches itself.

#include "platform/engine/scene.h"
#include "platform/ui/geometry.h"
#include "ui/dialogs/template_pool.h"

class TutorialUIIndicator final : public platform::engine::Component {
 public:
  static constexpr const char* kHandClickPath = "UI/Tutorial/HandClickAnim";
  static constexpr const char* kTargetSelectorPath = "UI/Tutorial/TargetSelector";

  // Nothing without a template. `muteRaycast` changes nothing more: the
  // arrow lets touches through either way.
  void ShowTutorialArrow(const TemplateRef& arrowTemplate, bool muteRaycast, float scaleFactor);
  // The same, then turned to the Euler angles' z (the screen's normal).
  void ShowTutorialArrow(const TemplateRef& arrowTemplate, platform::ui::Vector3 rotation, bool muteRaycast,
                         float scaleFactor);
  void HideTutorialArrow();

  platform::engine::GameObject* tutorialArrow() const { return tutorialArrow_.Get(); }
  bool IsShowing() const { return tutorialArrow_ && tutorialArrow_.Get()->ActiveSelf(); }

 private:
  platform::engine::WeakRef<platform::engine::GameObject> tutorialArrow_;
};
