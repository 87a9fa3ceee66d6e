#pragma once

// Turns the scene's world renderers into draw items for a camera:
//
//   WorldPass pass(engine);
//   frame.AddPass([&](render::DrawList& list) { pass.DrawAll(list, width, height); });
//
// Items go by sorting layer, then sorting order, then depth along the
// camera's view (far first), then hierarchy order (depth first, siblings in
// order). Only renderers that are enabled on active objects, on a layer the
// camera sees and between its clip planes are drawn; those wholly off its
// viewport are left out. The pass keeps its lists from frame to frame, so a
// warm pass allocates nothing of its own.

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/world/camera.h"
#include "platform/world/renderers.h"

namespace platform::world {

struct PassStats {
  int renderers = 0;  // enabled renderers found in the scene
  int listed = 0;     // of those, in the camera's layers and clip planes
  int items = 0;      // draw items appended
};

class WorldPass {
 public:
  explicit WorldPass(engine::Engine& engine) : engine_(engine) {}

  // Draws only this object and what lies below it; null (the default) draws
  // the whole scene.
  void SetRoot(engine::GameObject* root) { root_ = root; }

  // Appends what the camera sees, clipped to its viewport; draws over what
  // the list holds (no clearing).
  void Draw(const Camera& camera, render::DrawList& out);
  // Every enabled camera on an active object, lowest depth first (ties in
  // hierarchy order), each given the screen size first; a camera that
  // clears fills its viewport with its background colour.
  void DrawAll(render::DrawList& out, int screenWidth, int screenHeight);

  // Of the last camera drawn.
  const PassStats& Stats() const { return stats_; }

 private:
  struct Entry {
    WorldRenderer* renderer;
    const Mat4* world;
    float depth;
    uint32_t sequence;  // hierarchy order
  };

  void Collect();
  void DrawCollected(const Camera& camera, render::DrawList& out);

  engine::Engine& engine_;
  engine::WeakRef<engine::GameObject> root_;
  std::vector<WorldRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Entry> entries_;
  std::vector<engine::GameObject*> stack_;
  PassStats stats_;
};

}  // namespace platform::world
