/*
 * Builds quads from numbers, hands one skinned renderer another's mesh, and swaps animated sprites
 * for those of a skin. The two builders are static and touch no component; their callers pass the
 * result to the object's mesh renderer through RendererOf, which adds one when there is none. The
 * mesh swap keeps the target's own bones and rearranges them for the new mesh, while re-skinning
 * repeats in each LateUpdate.
 */
#include "ui/widgets/world_meshes.h"

#include <map>

#include "platform/world/transform.h"

namespace render = platform::render;
namespace world = platform::world;

namespace {

world::MeshRenderer& RendererOf(platform::engine::GameObject& o) {
  world::MeshRenderer* r = o.GetComponent<world::MeshRenderer>();
  return r != nullptr ? *r : o.AddComponent<world::MeshRenderer>();
}

}  // namespace

void SlicedMesh::Resize(float newBorder, float newWidth, float newHeight, float newMargin) {
  border = newBorder;
  width = newWidth;
  height = newHeight;
  margin = newMargin;
  GenerateSlicedMesh();
}

render::Mesh SlicedMesh::BuildSlicedMesh(float b, float w, float h, float m) {
  render::Mesh mesh;
  // Border 0.1 and width 1 give columns at 0, 0.1, 0.9 and 1. At width 3 they are 0, 0.1, 2.9 and
  // 3, so only the middle stretches, while the texture cuts depend on the margin alone.
  const float xs[4] = {0, b, w - b, w};
  const float ys[4] = {0, b, h - b, h};
  const float ts[4] = {0, m, 1 - m, 1};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      mesh.positions.push_back({xs[col], ys[row]});
      mesh.uvs.push_back({ts[col], ts[row]});
    }
  }
  for (uint32_t row = 0; row < 3; ++row) {
    for (uint32_t col = 0; col < 3; ++col) {
      // The cell's lower left vertex, with four vertices to a row. Row 1, column 2 gives 6 and the
      // triangles 6, 10, 11 and 6, 11, 7.
      const uint32_t i = 4 * row + col;
      mesh.indices.insert(mesh.indices.end(), {i, i + 4, i + 5, i, i + 5, i + 1});
    }
  }
  return mesh;
}

void SlicedMesh::GenerateSlicedMesh() {
  RendererOf(Object()).SetMesh(std::make_shared<const render::Mesh>(BuildSlicedMesh(border, width, height, margin)));
}

render::Mesh Simple1x1Mesh::BuildGrid(int width, int height) {
  render::Mesh mesh;
  if (width < 1 || height < 1) return mesh;
  const auto w = static_cast<uint32_t>(width);
  const auto h = static_cast<uint32_t>(height);
  for (uint32_t i = 0; i <= h; ++i) {
    for (uint32_t j = 0; j <= w; ++j) {
      // Half the size is taken off to centre the grid: width 2 puts the columns at -1, 0 and 1.
      mesh.positions.push_back({static_cast<float>(j) - static_cast<float>(width) / 2,
                                static_cast<float>(i) - static_cast<float>(height) / 2});
      mesh.uvs.push_back({static_cast<float>(j) / static_cast<float>(width),
                          static_cast<float>(i) / static_cast<float>(height)});
    }
  }
  for (uint32_t i = 0; i < h; ++i) {
    for (uint32_t j = 0; j < w; ++j) {
      // A row has w + 1 vertices, one more than its cells. At width 2, the cell i = 1, j = 0
      // starts at 3 and gives 3, 6, 4 and 4, 6, 7.
      const uint32_t v = i * (w + 1) + j;
      mesh.indices.insert(mesh.indices.end(), {v, v + w + 1, v + 1, v + 1, v + w + 1, v + w + 2});
    }
  }
  return mesh;
}

void Simple1x1Mesh::GenerateMesh(int width, int height) {
  // A side below one still replaces the former mesh, with an empty one.
  mesh = std::make_shared<render::Mesh>(BuildGrid(width, height));
  meshName = "Procedural " + std::to_string(width) + "x" + std::to_string(height) + " mesh";
  RendererOf(Object()).SetMesh(mesh);
}

void Simple1x1Mesh::Resize(float width, float height) {
  world::Transform::Of(Object()).SetLocalScale({width, height, 0});
}

void Simple1x1Mesh::SetMaterial(std::shared_ptr<render::Material> material) {
  RendererOf(Object()).SetMaterial(std::move(material));
}

void SkinnedMeshSwapper::UseReplacementMesh() {
  world::SkinnedMeshRenderer* target = targetRenderer.Get();
  world::SkinnedMeshRenderer* other = otherRenderer.Get();
  if (usingReplacementMesh || target == nullptr || other == nullptr) return;
  target->SetSharedMesh(other->SharedMesh());
  // The bind pose belongs to the mesh.
  target->SetBindPoses(other->BindPoses());
  std::map<std::string, world::Transform*> byName;
  for (world::Transform* bone : target->Bones()) {
    // Of several target bones with one name, the last is kept.
    if (bone != nullptr) byName[bone->Object().Name()] = bone;
  }
  std::vector<world::Transform*> bones;
  // Skin weights refer to bones by index, so the list follows the other renderer's order. A bone
  // without a match stays as null to keep the later indices in place.
  for (world::Transform* bone : other->Bones()) {
    world::Transform* match = nullptr;
    if (bone != nullptr) {
      auto it = byName.find(bone->Object().Name());
      if (it != byName.end()) match = it->second;
    }
    bones.push_back(match);
  }
  target->SetBones(bones);
  if (!replacementTexture.Empty()) target->SetTexture(replacementTexture.sheet, replacementTexture.sprite);
  usingReplacementMesh = true;
}

void ReSkinAnimation::SetSprites(std::string prefix, std::vector<TextureRef> sprites) {
  spritesheet = std::move(prefix);
  subSprites = std::move(sprites);
}

void ReSkinAnimation::Awake() { spriteRenderer = Object().GetComponent<world::SpriteRenderer>(); }

void ReSkinAnimation::LateUpdate() {
  world::SpriteRenderer* r = spriteRenderer.Get();
  const std::string current = r != nullptr ? r->SpriteName() : std::string();
  const size_t cut = current.find('_');
  // A missing renderer also ends here through its empty name, so r is not null further down.
  if (current.empty() || cut == std::string::npos) {
    GetEngine().Log().Error("\"" + Object().Name() + "\": the animation's sprite \"" + current +
                            "\" has no \"_\" to re-skin by");
    return;
  }
  // Cut at the first underscore: base_run_07 with the prefix fire becomes fire_run_07. Without
  // such a sprite in the skin, the animation's own stays.
  const std::string target = spritesheet + current.substr(cut);
  for (const TextureRef& s : subSprites) {
    if (s.sprite == target) {
      r->SetSprite(s.sheet, s.sprite);
      return;
    }
  }
}
