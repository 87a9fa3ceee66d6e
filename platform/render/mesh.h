#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/types.h"

namespace platform::render {

// Triangles in destination pixels. Each vertex has a colour; a mesh with a
// sprite texture also has texture coordinates in 0..1 of the sprite.
struct Mesh {
  std::vector<Vec2> positions;
  std::vector<Color> colors;  // empty: white
  std::vector<Vec2> uvs;      // empty: untextured
  std::vector<uint32_t> indices;  // three per triangle

  // Empty when every index and per-vertex list is consistent, else why not.
  std::string Check() const;
};

// A 2D affine bone transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct BoneTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// A mesh whose vertices follow weighted bones. It is drawn as a pose baked
// into a plain mesh.
struct SkinnedMesh {
  struct Influence {
    uint32_t bone = 0;
    float weight = 0;
  };
  Mesh bind;  // positions in the bind pose
  std::vector<std::array<Influence, 4>> influences;  // one set per vertex
  uint32_t boneCount = 0;

  // The mesh in the pose given by one transform per bone (relative to the
  // bind pose). Weights of a vertex are normalised; a vertex with no weight
  // stays where it is bound. Throws std::invalid_argument when the pose or
  // the influences do not fit the mesh.
  Mesh Bake(const std::vector<BoneTransform>& pose) const;
};

}  // namespace platform::render
