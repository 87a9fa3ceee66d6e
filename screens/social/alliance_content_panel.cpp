/*
 * Plays a panel's appear or disappear clip, switches its input through the canvas group, and then
 * calls the derived screen's hook.
 */
#include "screens/social/alliance_content_panel.h"

#include "ui/animation/transform_animation.h"

namespace ui = platform::ui;

ui::CanvasGroup* AllianceContentPanel::Group() {
  // Kept after the first success; while none is found, each call looks again.
  if (group_ == nullptr) group_ = Object().GetComponent<ui::CanvasGroup>();
  return group_;
}

void AllianceContentPanel::Show() {
  if (animator != nullptr) {
    animator->Stop();
    animator->Play(kAppearClip);
  }
  if (ui::CanvasGroup* group = Group()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
  OnShown();
}

void AllianceContentPanel::Hide() {
  if (animator != nullptr) {
    animator->Stop();
    animator->Play(kDisappearClip);
  }
  if (ui::CanvasGroup* group = Group()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  OnHidden();
}
