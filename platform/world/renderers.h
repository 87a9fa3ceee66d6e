#pragma once

// What the world draws: components a WorldPass turns into draw items for a
// camera. An object draws through its first world renderer only; each draws
// while it is enabled and its object active.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_sheet.h"
#include "platform/world/camera.h"
#include "platform/world/math.h"

namespace platform::world {

// How a flat thing (a sprite, a mesh's 2D shape) lies in the world.
enum class Facing : uint8_t {
  Billboard,  // upright on the screen at the object's position, its scale kept (a mirroring one mirrors it)
  PlaneXY,    // in the object's local x-y plane, its top towards +y
  PlaneXZ,    // in the object's local x-z plane (the ground), its top towards +z
};

// The screen image of a local 2D shape: (a, b) lands at o + a u + b v.
struct ScreenMap {
  render::Vec2 o, u, v;
  render::Vec2 At(float a, float b) const { return {o.x + a * u.x + b * v.x, o.y + a * u.y + b * v.y}; }
  // Upright and unmirrored: an axis-aligned box maps to a screen rectangle.
  bool Upright() const;
};
ScreenMap MapToScreen(const Projection& view, const Mat4& world, Facing facing);

// Meshes handed to draw lists, refilled in place once no list holds them.
// A mesh that comes out as last frame's is handed over again as the same
// one, so an unchanged frame compares equal to the one before.
class MeshBuffer {
 public:
  // Cleared, capacity kept.
  render::Mesh& Begin();
  std::shared_ptr<const render::Mesh> Finish();

 private:
  std::array<std::shared_ptr<render::Mesh>, 2> slots_;
  int last_ = -1;
  int filling_ = 0;
};

class WorldRenderer : public engine::Component {
 public:
  // Sorting layers draw lowest first; within one, orders lowest first.
  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The culling layer, 0 to 31 (clamped).
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // The matrix of the object's nearest transform.
  const Mat4& WorldMatrix() const;

 protected:
  friend class WorldPass;

  // Appends its items for the camera; `world` is WorldMatrix().
  virtual void Draw(const Projection& view, const Mat4& world, render::DrawList& out) = 0;
  void Awake() override;

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  int layer_ = 0;
};

class SpriteRenderer : public WorldRenderer {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(std::string sheet, std::string sprite) { SetSprite(std::move(sheet), std::move(sprite)); }

  void SetSprite(std::string sheet, std::string sprite);
  const std::string& Sheet() const { return sheet_; }
  const std::string& SpriteName() const { return sprite_; }
  bool HasSprite() const { return !sheet_.empty() && !sprite_.empty(); }
  render::Color Color() const { return color_; }
  void SetColor(render::Color c) { color_ = c; }
  // World units; (1, 1) by default.
  render::Vec2 Size() const { return size_; }
  void SetSize(render::Vec2 size) { size_ = size; }
  // Sets the size from the sprite's pixels; false (size kept) when the sheet
  // has no such sprite or pixelsPerUnit is not positive.
  bool FitToSprite(const render::SpriteSheet& sheet, float pixelsPerUnit = 100);
  // The point of the sprite at the object's position, in fractions of its
  // size from the bottom left; the centre by default.
  render::Vec2 Pivot() const { return pivot_; }
  void SetPivot(render::Vec2 p) { pivot_ = p; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  Facing GetFacing() const { return facing_; }
  void SetFacing(Facing f) { facing_ = f; }
  // Shared with whoever sets its properties; null for none.
  const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<render::Material> m) { material_ = std::move(m); }

 protected:
  void Draw(const Projection& view, const Mat4& world, render::DrawList& out) override;

 private:
  std::string sheet_;
  std::string sprite_;
  render::Color color_;
  render::Vec2 size_{1, 1};
  render::Vec2 pivot_{0.5f, 0.5f};
  bool flipX_ = false;
  bool flipY_ = false;
  Facing facing_ = Facing::PlaneXY;
  std::shared_ptr<render::Material> material_;
  MeshBuffer quad_;  // turned or mirrored sprites go as textured quads
};

class MeshRenderer : public WorldRenderer {
 public:
  // The mesh's positions are local units in the facing plane (x along the
  // plane's first axis, y along its second). An inconsistent mesh draws
  // nothing.
  void SetMesh(std::shared_ptr<const render::Mesh> mesh);
  // A skinned mesh drawn in a pose; the pose is baked here, so a pose that
  // does not fit throws std::invalid_argument (the renderer keeps what it
  // had).
  void SetSkinnedMesh(std::shared_ptr<const render::SkinnedMesh> mesh, const std::vector<render::BoneTransform>& pose);
  void SetPose(const std::vector<render::BoneTransform>& pose);
  const std::shared_ptr<const render::Mesh>& GetMesh() const { return mesh_; }

  // A sprite sampled by the mesh's texture coordinates; none fills with
  // the vertex colours.
  void SetTexture(std::string sheet, std::string sprite);
  const std::string& Sheet() const { return sheet_; }
  const std::string& SpriteName() const { return sprite_; }
  // Multiplied into every vertex colour.
  render::Color Color() const { return color_; }
  void SetColor(render::Color c) { color_ = c; }
  Facing GetFacing() const { return facing_; }
  void SetFacing(Facing f) { facing_ = f; }
  // Its colours, alpha and "_MainTex" offset and scale apply to the mesh.
  const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<render::Material> m) { material_ = std::move(m); }

 protected:
  void Draw(const Projection& view, const Mat4& world, render::DrawList& out) override;

 private:
  void Measure();

  std::shared_ptr<const render::Mesh> mesh_;
  std::shared_ptr<const render::SkinnedMesh> skinned_;
  bool usable_ = false;
  render::Vec2 min_, max_;  // local bounds, for culling
  std::string sheet_;
  std::string sprite_;
  render::Color color_;
  Facing facing_ = Facing::PlaneXY;
  std::shared_ptr<render::Material> material_;
  MeshBuffer out_;
};

// Draws a particle system's live particles: each a sprite, or a disc of its
// colour when no sprite is set. Particles live in world coordinates.
class ParticleRenderer : public WorldRenderer {
 public:
  explicit ParticleRenderer(render::ParticleSettings settings = {}, uint32_t seed = 1);

  render::ParticleSystem& System() { return system_; }
  const render::ParticleSystem& System() const { return system_; }
  // Steps the system by the frame time in each Update, emitting from the
  // object's world position. On by default.
  void SetSimulate(bool simulate) { simulate_ = simulate; }
  bool Simulates() const { return simulate_; }

  void SetSprite(std::string sheet, std::string sprite);
  void ClearSprite() { SetSprite({}, {}); }
  // Multiplied into each particle's colour.
  render::Color Color() const { return color_; }
  void SetColor(render::Color c) { color_ = c; }
  // Sides of a disc, 3 to 64.
  void SetDiscSides(int sides);
  const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<render::Material> m) { material_ = std::move(m); }

 protected:
  void Update() override;
  void Draw(const Projection& view, const Mat4& world, render::DrawList& out) override;

 private:
  render::ParticleSystem system_;
  bool simulate_ = true;
  std::string sheet_;
  std::string sprite_;
  render::Color color_;
  int sides_ = 8;
  std::shared_ptr<render::Material> material_;
  std::vector<render::Particle> live_;
  MeshBuffer discs_;
};

// A line through world points (lightning, links between objects), a band
// of the given width in world units. With a zigzag it kinks sideways
// between its points, alternately left and right.
class LineRenderer : public WorldRenderer {
 public:
  void SetPositions(const std::vector<Vec3>& points);
  void SetPositions(const Vec3& from, const Vec3& to);
  void ClearPositions() { points_.clear(); }
  const std::vector<Vec3>& Positions() const { return points_; }
  float Width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  render::Color Color() const { return color_; }
  void SetColor(render::Color c) { color_ = c; }
  // Kinks per segment and their reach in world units; 0 for a straight line.
  void SetZigzag(int kinks, float amplitude);

 protected:
  void Draw(const Projection& view, const Mat4& world, render::DrawList& out) override;

 private:
  std::vector<Vec3> points_;
  float width_ = 0.1f;
  render::Color color_;
  int kinks_ = 0;
  float amplitude_ = 0;
  MeshBuffer band_;
};

// A label at the object's position, upright on the screen (damage numbers,
// names): its box, in pixels, is centred on the point.
class TextRenderer : public WorldRenderer {
 public:
  TextRenderer();
  explicit TextRenderer(std::string text) : TextRenderer() { text_ = std::move(text); }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Centred in the middle, not wrapped, by default.
  const render::TextStyle& Style() const { return style_; }
  render::TextStyle& MutableStyle() { return style_; }
  render::Size BoxSize() const { return box_; }
  void SetBoxSize(render::Size box) { box_ = box; }
  // Pixels the box is moved on the screen from the point (y down).
  void SetScreenOffset(render::Vec2 offset) { offset_ = offset; }

 protected:
  void Draw(const Projection& view, const Mat4& world, render::DrawList& out) override;

 private:
  std::string text_;
  render::TextStyle style_;
  render::Size box_{200, 40};
  render::Vec2 offset_;
};

}  // namespace platform::world
