// The screen shown while a store purchase runs, in the built-in art: the
// whole screen dimmed and closed to touches, a turning spinner in its middle.
// Sizes are in canvas units of a 1280 x 720 reference screen.
#include <cmath>

#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "ui/dialogs/transitions.h"

namespace trelk::templates {

namespace {

using parts::kDim;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

// Turns the spinner clockwise, one round a second.
class SpinnerTurn final : public platform::engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 360;

 protected:
  void Update() override {
    auto* rect = Object().GetComponent<ui::RectTransform>();
    if (rect == nullptr) return;
    const double turned = rect->Rotation() - kDegreesPerSecond * GetEngine().GetTime().FrameTime();
    rect->SetRotation(static_cast<float>(std::fmod(turned, 360.0)));
  }
};

GameObject& TransitionDialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "UITransitionDialog", parent);
  top.Stretch();
  top.Object().AddComponent<UITransitionDialog>();

  // The dim takes every touch, so that nothing under it is pressed meanwhile.
  ui::RectTransform& dim = ui::CreateUiObject(top.Object(), "BgDarker");
  dim.Stretch();
  ui::Image& shade = dim.Object().AddComponent<ui::Image>();
  shade.SetColor(kDim);
  shade.SetRaycastTarget(true);

  ui::RectTransform& spinner = ui::CreateUiObject(top.Object(), "Spinner");
  spinner.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  spinner.SetSizeDelta({96, 96});
  ui::Image& wheel = spinner.Object().AddComponent<ui::Image>();
  wheel.SetSprite(ui::MakeSprite("Spinner", {64, 64}, "CommonUI"));
  wheel.SetRaycastTarget(false);
  spinner.Object().AddComponent<SpinnerTurn>();
  return top.Object();
}

}  // namespace

void RegisterTransitionTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(UITransitionDialog::kTemplatePath, TransitionDialog);
}

}  // namespace trelk::templates
