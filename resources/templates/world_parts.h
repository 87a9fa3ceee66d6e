/*
 * Builds small single-colour meshes out of triangles and hangs them, or pieces of text, on named
 * child objects of a battle view. A caller first makes a part, which brings its transform, and
 * then gives it a renderer with a mesh and a drawing order. The mesh makers hand out a new mesh
 * per call as a pointer to const, so a finished shape can be shared but not altered through it.
 * Shapes and texts go on one sorting layer, so the order numbers alone decide which covers which.
 */
#pragma once

// The flat shapes the battle world's built-in templates are drawn with, seen
// from above: one world unit is one map tile.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/mesh.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"

namespace trelk::templates::world_parts {

namespace world = platform::world;
namespace render = platform::render;
using platform::engine::Engine;
using platform::engine::GameObject;
using Color = render::Color;

// Below the figures, over the ground.
inline constexpr int kGroundMarks = 5;
// The gaps between the three levels leave room for small steps such as kGroundMarks + 2 or
// kOverFigures - 1. A step must stay smaller than the gap, or a mark would climb over the figures.
inline constexpr int kFigures = 10;
inline constexpr int kOverFigures = 20;

// A fan around the centre, which is vertex 0, with the rim at 1 to sides. The remainder closes the
// circle: with 28 sides the last triangle is 0, 28, 1. cy lifts the whole shape without moving its
// object. At least three sides are needed to enclose an area.
inline std::shared_ptr<const render::Mesh> Ellipse(float rx, float ry, Color c, int sides = 28, float cy = 0) {
  auto m = std::make_shared<render::Mesh>();
  m->positions.push_back({0, cy});
  m->colors.push_back(c);
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * M_PI * i / sides;
    m->positions.push_back({static_cast<float>(rx * std::cos(a)), static_cast<float>(cy + ry * std::sin(a))});
    m->colors.push_back(c);
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
    m->indices.insert(m->indices.end(), {0, 1 + i, 1 + (i + 1) % static_cast<uint32_t>(sides)});
  }
  return m;
}

// The width is taken off both radii, so 0.5 by 0.22 with width 0.06 has an inner edge of 0.44 by
// 0.16. It must be smaller than both, or the inner edge passes through the centre and out again.
inline std::shared_ptr<const render::Mesh> Ring(float rx, float ry, float width, Color c, int sides = 32, float cy = 0) {
  auto m = std::make_shared<render::Mesh>();
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * M_PI * i / sides;
    const float ca = static_cast<float>(std::cos(a));
    const float sa = static_cast<float>(std::sin(a));
    m->positions.push_back({rx * ca, cy + ry * sa});
    m->positions.push_back({(rx - width) * ca, cy + (ry - width) * sa});
    m->colors.push_back(c);
    m->colors.push_back(c);
  }
  const auto n = static_cast<uint32_t>(sides);
  for (uint32_t i = 0; i < n; ++i) {
    // Outer points have even indices and inner points odd ones. The remainder joins the last pair
    // to the first: for 32 sides, i = 31 gives 62, 63, 0 and 1.
    const uint32_t a = 2 * i, b = 2 * i + 1, c2 = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
    m->indices.insert(m->indices.end(), {a, b, c2, b, d, c2});
  }
  return m;
}

// A fan from the first point, so the points must run in order round a convex outline. Four points
// give the triangles 0, 1, 2 and 0, 2, 3; fewer than three give none.
inline std::shared_ptr<const render::Mesh> Polygon(std::vector<render::Vec2> points, Color c) {
  auto m = std::make_shared<render::Mesh>();
  m->positions = std::move(points);
  // Counts the mesh's own positions, because the argument has been moved from.
  m->colors.assign(m->positions.size(), c);
  for (uint32_t i = 1; i + 1 < m->positions.size(); ++i) m->indices.insert(m->indices.end(), {0, i, i + 1});
  return m;
}

// A star of five points.
inline std::shared_ptr<const render::Mesh> Star(float r, Color c) {
  // The centre comes first, as a fan from a tip would spill over the notches. Eleven rim points
  // follow, 36 degrees apart from the top, alternating between r and 0.45 r; the last repeats the
  // first and closes the tenth triangle.
  std::vector<render::Vec2> points{{0, 0}};
  for (int i = 0; i <= 10; ++i) {
    const double a = M_PI / 2 + M_PI * i / 5;
    const float k = i % 2 == 0 ? r : r * 0.45f;
    points.push_back({static_cast<float>(k * std::cos(a)), static_cast<float>(k * std::sin(a))});
  }
  auto m = std::make_shared<render::Mesh>();
  m->positions = points;
  m->colors.assign(points.size(), c);
  for (uint32_t i = 1; i + 1 < points.size(); ++i) m->indices.insert(m->indices.end(), {0, i, i + 1});
  return m;
}

// The transform is added here so that callers can use Transform::Of on a part straight away.
inline GameObject& Part(Engine& engine, GameObject& parent, const char* name, world::Vec3 at = {}) {
  GameObject& o = engine.CreateObject(name, &parent);
  o.AddComponent<world::Transform>(at);
  return o;
}

inline world::MeshRenderer& Shape(GameObject& o, std::shared_ptr<const render::Mesh> mesh, int order) {
  auto& r = o.AddComponent<world::MeshRenderer>();
  r.SetMesh(std::move(mesh));
  r.SetSortingLayer(1);
  r.SetSortingOrder(order);
  return r;
}

inline world::TextRenderer& Text(GameObject& o, float size, Color c, bool bold, int order) {
  auto& t = o.AddComponent<world::TextRenderer>();
  t.MutableStyle().size = size;
  t.MutableStyle().color = c;
  t.MutableStyle().bold = bold;
  // The box is 1.6 times the letter size high, so size 17 gets 27.2. The string itself is left to
  // the caller.
  t.SetBoxSize({220, size * 1.6f});
  t.SetSortingLayer(1);
  t.SetSortingOrder(order);
  return t;
}

}  // namespace trelk::templates::world_parts
