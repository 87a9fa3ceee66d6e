#pragma once

// The battle's debug overlay: the shapes GizmosWorld draws (spheres, lines,
// rectangles on the battle plane, in world units) and the renderer that
// puts them on the screen through the world's cameras, over the battle.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/types.h"
#include "platform/world/math.h"
#include "platform/world/renderers.h"

class GizmosWorld;

// The overlay's parts, in the order the overlay draws them.
enum class GizmoDrawing : int32_t {
  TrelkTurninPointsPath,
  TrelkBoundingBoxes,
  StaticCollidableObjectsBoundingBoxes,
  NonMovableCollidableObjectsBoundingBoxes,
  HeroAttackingBoundingBoxes,
  TurningIndicator,
  NpcTrelkGizmos,
  ProjectilesGizmos,
  BaseGizmos,
  TowerGizmos,
  SpecialTilesGizmos,
  TrelkPathPoints,
  DestructibleObstacles,
};
inline constexpr GizmoDrawing kAllGizmoDrawings[] = {
    GizmoDrawing::TrelkTurninPointsPath,
    GizmoDrawing::TrelkBoundingBoxes,
    GizmoDrawing::StaticCollidableObjectsBoundingBoxes,
    GizmoDrawing::NonMovableCollidableObjectsBoundingBoxes,
    GizmoDrawing::HeroAttackingBoundingBoxes,
    GizmoDrawing::TurningIndicator,
    GizmoDrawing::NpcTrelkGizmos,
    GizmoDrawing::ProjectilesGizmos,
    GizmoDrawing::BaseGizmos,
    GizmoDrawing::TowerGizmos,
    GizmoDrawing::SpecialTilesGizmos,
    GizmoDrawing::TrelkPathPoints,
    GizmoDrawing::DestructibleObstacles,
};
// "TrelkPathPoints" and so on.
std::string_view GizmoDrawingName(GizmoDrawing drawing);

namespace gizmo_colors {
inline constexpr platform::render::Color kBlack{0, 0, 0, 1};
inline constexpr platform::render::Color kWhite{1, 1, 1, 1};
inline constexpr platform::render::Color kRed{1, 0, 0, 1};
inline constexpr platform::render::Color kGreen{0, 1, 0, 1};
inline constexpr platform::render::Color kBlue{0, 0, 1, 1};
inline constexpr platform::render::Color kCyan{0, 1, 1, 1};
inline constexpr platform::render::Color kMagenta{1, 0, 1, 1};
inline constexpr platform::render::Color kYellow{1, 1, 0, 1};
}  // namespace gizmo_colors

enum class GizmoKind : uint8_t { WireSphere, Sphere, Line, WireRect, Rect };

struct GizmoShape {
  GizmoKind kind = GizmoKind::Line;
  platform::world::Vec3 a;  // the centre, or the line's start
  platform::world::Vec3 b;  // the line's end
  float radius = 0;
  float width = 0;
  float height = 0;
  platform::render::Color color;
  GizmoDrawing drawing = GizmoDrawing::TrelkTurninPointsPath;
};

// Collects shapes, each in the colour in force when it is drawn; the colour
// stays until it is changed.
class GizmoCanvas {
 public:
  // Empties the canvas; the colour goes back to white.
  void Clear();
  void SetColor(platform::render::Color c) { color_ = c; }
  platform::render::Color Color() const { return color_; }
  // The part the next shapes belong to.
  void SetDrawing(GizmoDrawing d) { drawing_ = d; }

  void DrawWireSphere(platform::world::Vec3 center, float radius);
  void DrawSphere(platform::world::Vec3 center, float radius);
  void DrawLine(platform::world::Vec3 from, platform::world::Vec3 to);
  void DrawWireRect(platform::world::Vec3 center, float width, float height);
  void DrawRect(platform::world::Vec3 center, float width, float height);

  const std::vector<GizmoShape>& Shapes() const { return shapes_; }

 private:
  void Add(GizmoShape s);

  std::vector<GizmoShape> shapes_;
  platform::render::Color color_ = gizmo_colors::kWhite;
  GizmoDrawing drawing_ = GizmoDrawing::TrelkTurninPointsPath;
};

// Draws a world's overlay as one mesh over everything else the camera
// sees, redrawn from the live battle on every frame; nothing at all while
// every switch is off.
class GizmosRenderer final : public platform::world::WorldRenderer {
 public:
  // Outlines and lines, in screen pixels.
  static constexpr float kLineWidth = 2;
  // Far above the battle's own layers.
  static constexpr int kSortingLayer = 1000;

  void SetWorld(GizmosWorld* world);
  // What the last draw collected.
  const GizmoCanvas& Canvas() const { return canvas_; }

  // The shapes as triangles in screen pixels; shapes wholly off the
  // viewport are left out.
  static void Tessellate(const std::vector<GizmoShape>& shapes,
                         const platform::world::Projection& view, platform::render::Mesh& out);

 protected:
  void Draw(const platform::world::Projection& view, const platform::world::Mat4& world,
            platform::render::DrawList& out) override;

 private:
  platform::engine::WeakRef<GizmosWorld> world_;
  GizmoCanvas canvas_;
  platform::world::MeshBuffer mesh_;
};
