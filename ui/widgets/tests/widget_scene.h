#pragma once

// A UI scene for the widget tests: templates are built below an inactive
// parent and shown at the end, as a template is instantiated, so that the
// components see their settings when they are created.

#include <string>

#include "platform/ui/testing/ui_scene.h"
#include "ui/widgets/custom_button.h"

namespace widgets_testing {

namespace ui = platform::ui;
using platform::engine::GameObject;

struct WidgetScene : ui::testing::UiScene {
  using UiScene::UiScene;

  // An inactive parent for a template; Show() makes it active.
  GameObject& Template(const std::string& name = "Template") {
    ui::RectTransform& rt = Add(name, nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt.Object().SetActive(false);
    return rt.Object();
  }
  static void Show(GameObject& templateRoot) { templateRoot.SetActive(true); }

  // A custom button with an image and a stretched label.
  CustomButton& AddCustomButton(const std::string& name, GameObject* parent, const std::string& label,
                                ui::Vector2 position, ui::Vector2 size = {160, 60}) {
    ui::Image& image = AddImage(name, parent, position, size);
    CustomButton& b = image.Object().AddComponent<CustomButton>();
    ui::RectTransform& text = ui::CreateUiObject(image.Object(), "Label");
    text.Stretch();
    ui::Label& l = text.Object().AddComponent<ui::Label>();
    l.SetText(label);
    l.SetRaycastTarget(false);
    return b;
  }
};

}  // namespace widgets_testing
