#include "platform/render/mesh.h"

#include <stdexcept>

namespace platform::render {

std::string Mesh::Check() const {
  if (indices.size() % 3 != 0) return "index count is not a multiple of three";
  if (!colors.empty() && colors.size() != positions.size()) return "one colour per vertex";
  if (!uvs.empty() && uvs.size() != positions.size()) return "one texture coordinate per vertex";
  for (uint32_t i : indices) {
    if (i >= positions.size()) return "index past the last vertex";
  }
  return {};
}

Mesh SkinnedMesh::Bake(const std::vector<BoneTransform>& pose) const {
  if (pose.size() != boneCount) throw std::invalid_argument("pose: one transform per bone");
  if (influences.size() != bind.positions.size()) {
    throw std::invalid_argument("skinned mesh: one set of influences per vertex");
  }
  Mesh out = bind;
  for (size_t v = 0; v < bind.positions.size(); ++v) {
    float total = 0;
    Vec2 sum;
    for (const Influence& in : influences[v]) {
      if (in.weight <= 0) continue;
      if (in.bone >= boneCount) throw std::invalid_argument("skinned mesh: bone index out of range");
      Vec2 p = pose[in.bone].Apply(bind.positions[v]);
      sum.x += p.x * in.weight;
      sum.y += p.y * in.weight;
      total += in.weight;
    }
    if (total > 0) out.positions[v] = {sum.x / total, sum.y / total};
  }
  return out;
}

}  // namespace platform::render
