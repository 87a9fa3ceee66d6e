/*
 * Creates one arrow under a control the first time it is asked for, then reuses it by switching it
 * on and off, with optional scale and rotation.
 */
#include "hud/controls/tutorial_indicator.h"

#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

void TutorialUIIndicator::ShowTutorialArrow(const TemplateRef& arrowTemplate, bool /*muteRaycast*/,
                                            float scaleFactor) {
  if (!tutorialArrow_) {
    if (!arrowTemplate) return;
    platform::engine::GameObject& arrow = arrowTemplate->Instantiate(&Object());
    // Instantiated graphics could take touches meant for the control beneath, so raycasts are
    // switched off once, at creation.
    for (platform::ui::Graphic* g : arrow.GetComponentsInChildren<platform::ui::Graphic>()) g->SetRaycastTarget(false);
    tutorialArrow_ = &arrow;
  }
  if (scaleFactor != 1) {
    if (auto* rect = tutorialArrow_.Get()->GetComponent<platform::ui::RectTransform>()) {
      rect->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
    }
  }
  tutorialArrow_.Get()->SetActive(true);
}

void TutorialUIIndicator::ShowTutorialArrow(const TemplateRef& arrowTemplate, platform::ui::Vector3 rotation,
                                            bool muteRaycast, float scaleFactor) {
  ShowTutorialArrow(arrowTemplate, muteRaycast, scaleFactor);
  // Still empty when there was neither an arrow nor a template, so there is nothing to turn.
  if (!tutorialArrow_) return;
  if (auto* rect = tutorialArrow_.Get()->GetComponent<platform::ui::RectTransform>()) rect->SetRotation(rotation.z);
}

void TutorialUIIndicator::HideTutorialArrow() {
  if (tutorialArrow_) tutorialArrow_.Get()->SetActive(false);
}
