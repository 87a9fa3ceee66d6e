#pragma once

// A manual engine with a UI system, a screen-overlay root canvas and a
// driver: the starting point of UI tests and benchmarks.

#include <string>

#include "platform/engine/main_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_driver.h"

namespace platform::ui::testing {

struct UiScene {
  explicit UiScene(float width = 1280, float height = 720);

  // An element under `parent` (the canvas when null) placed by its anchors,
  // pivot, anchored position and size delta.
  RectTransform& Add(std::string name, engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 pivot, Vector2 position, Vector2 size);
  // A centred element of that size at that anchored position.
  RectTransform& Add(std::string name, engine::GameObject* parent, Vector2 position, Vector2 size);
  // An element with an image.
  Image& AddImage(std::string name, engine::GameObject* parent, Vector2 position, Vector2 size);
  // A button with an image and a stretched label showing `label`.
  Button& AddButton(std::string name, engine::GameObject* parent, std::string label, Vector2 position,
                    Vector2 size);

  engine::ManualEngine m;
  UiSystem& ui;
  Canvas& canvas;
  UiDriver driver;
};

}  // namespace platform::ui::testing
