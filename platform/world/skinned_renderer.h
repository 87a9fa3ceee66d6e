#pragma once

// A mesh deformed by bones that are scene objects: each bone is a transform
// somewhere in the object tree, and the mesh follows wherever the bones are
// moved (by tweens, animations or code). Bones are matched to the mesh's
// bone indices in order.
//
// The bind pose of a bone is its placement relative to the renderer's object
// when the mesh was bound: a bone that has not moved since leaves its
// vertices where the mesh puts them.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/mesh.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"

namespace platform::world {

class SkinnedMeshRenderer : public WorldRenderer {
 public:
  const std::shared_ptr<const render::SkinnedMesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const render::SkinnedMesh> mesh) { mesh_ = std::move(mesh); }

  // One per bone index of the mesh; null entries (and bones destroyed since)
  // keep their vertices in the bind pose.
  void SetBones(const std::vector<Transform*>& bones);
  std::vector<Transform*> Bones() const;
  // Bone placements relative to this object: each bone's world-to-local
  // times this object's local-to-world at binding time. Missing entries are
  // the identity.
  void SetBindPoses(std::vector<Mat4> bindPoses) { bindPoses_ = std::move(bindPoses); }
  const std::vector<Mat4>& BindPoses() const { return bindPoses_; }
  // Takes the bones' current placement as the bind pose.
  void BindToCurrentPose();

  // The mesh in the bones' current pose, in this object's own space with its
  // local scale applied (as the scale is part of how it looks). False, and
  // `out` emptied, without a mesh or when the mesh does not fit its bones.
  bool BakeMesh(render::Mesh& out) const;
  // The size of the unposed mesh's bounds, (0, 0) without a mesh.
  render::Vec2 BoundsSize() const;

  // The sprite the mesh's texture coordinates sample (its main texture).
  void SetTexture(std::string sheet, std::string sprite);
  const std::string& Sheet() const { return sheet_; }
  const std::string& SpriteName() const { return sprite_; }
  bool HasTexture() const { return !sheet_.empty() && !sprite_.empty(); }
  render::Color Color() const { return color_; }
  void SetColor(render::Color c) { color_ = c; }
  Facing GetFacing() const { return facing_; }
  void SetFacing(Facing f) { facing_ = f; }
  // Shared with whoever sets its properties; null for none.
  const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<render::Material> m) { material_ = std::move(m); }

 protected:
  void Draw(const Projection& view, const Mat4& world, render::DrawList& out) override;

 private:
  bool Pose(render::Mesh& out, bool withScale) const;

  std::shared_ptr<const render::SkinnedMesh> mesh_;
  std::vector<engine::WeakRef<Transform>> bones_;
  std::vector<Mat4> bindPoses_;
  std::string sheet_;
  std::string sprite_;
  render::Color color_;
  Facing facing_ = Facing::PlaneXY;
  std::shared_ptr<render::Material> material_;
  MeshBuffer out_;
};

// Bounds of a mesh's positions; (0, 0) for none.
render::Vec2 MeshBoundsSize(const render::Mesh& mesh);

}  // namespace platform::world
