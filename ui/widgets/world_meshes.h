#pragma once

// Components on world objects that make or swap their meshes and sprites:
// a nine-slice quad and a unit quad made in code, a skinned renderer that
// takes over another one's mesh with its bones matched by name, and a sprite
// animation re-skinned by sprite-name prefix.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/world/renderers.h"
#include "platform/world/skinned_renderer.h"
#include "ui/widgets/ui_mesh.h"

// A quad cut in nine for its mesh renderer: the border cells keep their
// size when the quad is resized, and sample `margin` of the texture at each
// edge.
class SlicedMesh : public platform::engine::Component {
 public:
  float border = 0.1f;
  float width = 1;
  float height = 1;
  float margin = 0.4f;

  // Stores the values and rebuilds.
  void Resize(float newBorder, float newWidth, float newHeight, float newMargin);
  // Rebuilds; not run on enabling.
  void OnEnabled() { GenerateSlicedMesh(); }
  // A new mesh for the mesh renderer on this object (added when missing).
  void GenerateSlicedMesh();

  // 16 vertices row by row from the bottom, 18 triangles.
  static platform::render::Mesh BuildSlicedMesh(float border, float width, float height, float margin);
};

// A unit quad centred on the object, for its mesh renderer; its size is the
// object's scale.
class Simple1x1Mesh : public platform::engine::Component {
 public:
  std::shared_ptr<platform::render::Mesh> mesh;
  std::string meshName;

  // The object's local scale becomes (width, height, 0).
  void Resize(float width, float height);
  // Given to its mesh renderer.
  void SetMaterial(std::shared_ptr<platform::render::Material> material);
  void GenerateMesh(int width, int height);

  // A grid of width x height unit cells centred on the origin; empty for a
  // side below one.
  static platform::render::Mesh BuildGrid(int width, int height);

 protected:
  void Awake() override { GenerateMesh(1, 1); }
};

// Gives a skinned renderer the mesh of another, moving its bones to the
// target's bones of the same names.
class SkinnedMeshSwapper : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::world::SkinnedMeshRenderer> targetRenderer;
  platform::engine::WeakRef<platform::world::SkinnedMeshRenderer> otherRenderer;
  TextureRef replacementTexture;
  bool usingReplacementMesh = false;
  bool replaceMeshAutomatically = false;

  // Once; nothing when either renderer is missing.
  void UseReplacementMesh();

 protected:
  void Awake() override {
    if (replaceMeshAutomatically) UseReplacementMesh();
  }
};

// After the frame's animation chose a sprite, shows the skin's sprite of the
// same name ending instead: the frame base_07 with the prefix fire becomes
// fire_07.
class ReSkinAnimation : public platform::engine::Component {
 public:
  // The skin's name prefix.
  std::string spritesheet;
  std::vector<TextureRef> subSprites;
  platform::engine::WeakRef<platform::world::SpriteRenderer> spriteRenderer;

  void SetSprites(std::string prefix, std::vector<TextureRef> sprites);
  platform::world::SpriteRenderer* GetRenderer() const { return spriteRenderer.Get(); }

 protected:
  void Awake() override;
  void LateUpdate() override;
};
