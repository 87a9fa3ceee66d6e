#pragma once

// The base of the screens that take turns in the alliance tab's content
// area: the feed, the search and the member list. Showing and hiding play
// the tab's two clips and switch the screen's input; its transparency is
// the layout's.

#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

class SimpleTransformAnimation;

class AllianceContentPanel : public platform::engine::Component {
 public:
  static constexpr const char* kAppearClip = "AlliancePanelAppear";
  static constexpr const char* kDisappearClip = "AlliancePanelDisappear";

  void Show();
  void Hide();
  virtual void OnHidden() {}
  virtual void OnShown() {}

  // Set in the template; the animator may be absent.
  SimpleTransformAnimation* animator = nullptr;
  platform::engine::WeakRef<platform::ui::Label> titleText;
  // Not read: the clips played are fixed.
  std::string hideAnimationName, showAnimationName;

 protected:
  platform::ui::CanvasGroup* Group();

 private:
  platform::ui::CanvasGroup* group_ = nullptr;
};
