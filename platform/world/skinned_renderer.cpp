/*
 * Deforms a flat mesh by bones that are scene objects and hands the result to a draw list. Baking
 * and drawing both go through Pose, which reads the bones' transforms afresh on each call, so
 * nothing needs refreshing after a bone moves. Bones and bind poses are separate lists matched by
 * index, and either may be shorter than the mesh's bone count.
 */
#include "platform/world/skinned_renderer.h"

#include <algorithm>
#include <stdexcept>

namespace platform::world {

namespace {

// The x-y part of a bone's matrix: the meshes are flat in their own plane.
render::BoneTransform Flat(const Mat4& m) {
  // Column by column: where x goes, where y goes, then the translation; the z row and column are
  // dropped.
  return {m.At(0, 0), m.At(1, 0), m.At(0, 1), m.At(1, 1), m.At(0, 3), m.At(1, 3)};
}

}  // namespace

render::Vec2 MeshBoundsSize(const render::Mesh& mesh) {
  if (mesh.positions.empty()) return {};
  render::Vec2 lo = mesh.positions.front(), hi = lo;
  for (const render::Vec2& p : mesh.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {hi.x - lo.x, hi.y - lo.y};
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  bones_.assign(bones.begin(), bones.end());
}

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
  std::vector<Transform*> out;
  out.reserve(bones_.size());
  for (const auto& b : bones_) out.push_back(b.Get());
  return out;
}

void SkinnedMeshRenderer::BindToCurrentPose() {
  const Mat4& self = WorldMatrix();
  bindPoses_.clear();
  for (const auto& b : bones_) {
    const Transform* bone = b.Get();
    // Takes mesh points into the bone's space. A destroyed bone still adds an entry, so later
    // indices stay matched.
    bindPoses_.push_back(bone != nullptr ? bone->WorldToLocal() * self : Mat4::Identity());
  }
}

bool SkinnedMeshRenderer::Pose(render::Mesh& out, bool withScale) const {
  out = {};
  if (!mesh_) return false;
  const Mat4 toSelf = WorldMatrix().InverseAffine();
  std::vector<render::BoneTransform> pose(mesh_->boneCount);
  for (size_t i = 0; i < pose.size(); ++i) {
    const Transform* bone = i < bones_.size() ? bones_[i].Get() : nullptr;
    if (bone == nullptr) continue;
    const Mat4 bind = i < bindPoses_.size() ? bindPoses_[i] : Mat4::Identity();
    // Read right to left: mesh to bone as bound, bone to world as it is now, world to this object.
    // A chest bound at (0, 1) and moved to (0.5, 1) takes vertex (1, 2) to (1, 1), then to (1.5,
    // 2).
    pose[i] = Flat(toSelf * bone->LocalToWorld() * bind);
  }
  try {
    out = mesh_->Bake(pose);
  } catch (const std::invalid_argument&) {
    out = {};
    return false;
  }
  if (withScale) {
    // The inverse world matrix took the object's scale out, so its own local scale is put back;
    // its parents' is not. Draw passes false because its world matrix scales the points.
    const Transform* own = Object().GetComponent<Transform>();
    const Vec3 s = own != nullptr ? own->LocalScale() : Vec3{1, 1, 1};
    for (render::Vec2& p : out.positions) p = {p.x * s.x, p.y * s.y};
  }
  return true;
}

bool SkinnedMeshRenderer::BakeMesh(render::Mesh& out) const { return Pose(out, true); }

render::Vec2 SkinnedMeshRenderer::BoundsSize() const {
  return mesh_ ? MeshBoundsSize(mesh_->bind) : render::Vec2{};
}

void SkinnedMeshRenderer::SetTexture(std::string sheet, std::string sprite) {
  sheet_ = std::move(sheet);
  sprite_ = std::move(sprite);
}

void SkinnedMeshRenderer::Draw(const Projection& view, const Mat4& world, render::DrawList& out) {
  render::Mesh posed;
  if (!Pose(posed, false) || posed.positions.empty() || !posed.Check().empty()) return;
  const ScreenMap m = MapToScreen(view, world, facing_);
  const render::MaterialEffect fx = render::Resolve(material_.get(), color_);
  render::Mesh& o = out_.Begin();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < posed.positions.size(); ++i) {
    const render::Vec2 p = m.At(posed.positions[i].x, posed.positions[i].y);
    // The first point seeds the box; starting from the zeros would stretch it to the screen's
    // origin.
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    o.positions.push_back(p);
    o.colors.push_back((posed.colors.empty() ? render::Color{} : posed.colors[i]) * fx.tint);
  }
  // NaN corners fail every comparison and are never drawn.
  if (!(maxX >= view.viewport.x && minX <= view.viewport.Right() && maxY >= view.viewport.y &&
        minY <= view.viewport.Bottom())) {
    // Nothing was finished, so nothing is handed over, and the next Begin clears the partly filled
    // mesh.
    return;
  }
  o.uvs = posed.uvs;
  o.indices = posed.indices;
  out.DrawMesh({out_.Finish(), sheet_, sprite_});
}

}  // namespace platform::world
