/*
 * Builds a scene's engine, screen and canvas and offers short ways to add elements to it. Members
 * are initialised in the order the struct declares them, which the constructor needs: the system
 * and the canvas are made in the engine, and the driver takes the system. The helpers for images
 * and buttons end in the one Add that sets the whole placement and falls back to the canvas as
 * parent.
 */
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui::testing {

using engine::GameObject;

namespace {
UiSystem& MakeSystem(engine::Engine& e, float width, float height) {
  UiSystem& ui = e.CreateObject("EventSystem").AddComponent<UiSystem>();
  Screen s;
  s.width = width;
  s.height = height;
  s.safeArea = {0, 0, width, height};
  ui.SetScreen(s);
  return ui;
}
}  // namespace

UiScene::UiScene(float width, float height)
    : ui(MakeSystem(m.engine, width, height)),
      canvas(CreateUiObject(m.engine, "Canvas").Object().AddComponent<Canvas>()),
      driver(ui, &m.loop) {}

RectTransform& UiScene::Add(std::string name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 position, Vector2 size) {
  RectTransform& rt = CreateUiObject(parent != nullptr ? *parent : canvas.Object(), std::move(name));
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

RectTransform& UiScene::Add(std::string name, GameObject* parent, Vector2 position, Vector2 size) {
  return Add(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Image& UiScene::AddImage(std::string name, GameObject* parent, Vector2 position, Vector2 size) {
  return Add(std::move(name), parent, position, size).Object().AddComponent<Image>();
}

Button& UiScene::AddButton(std::string name, GameObject* parent, std::string label, Vector2 position,
                           Vector2 size) {
  Image& image = AddImage(std::move(name), parent, position, size);
  Button& b = image.Object().AddComponent<Button>();
  RectTransform& text = CreateUiObject(image.Object(), "Label");
  text.Stretch();
  Label& l = text.Object().AddComponent<Label>();
  l.SetText(std::move(label));
  // The label covers the whole button, so as a raycast target it would be hit in place of the
  // button's image.
  l.SetRaycastTarget(false);
  return b;
}

}  // namespace platform::ui::testing
