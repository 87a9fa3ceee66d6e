#pragma once

// Meshes inside the UI: a maskable UI graphic that draws a mesh scaled into
// its rectangle (mirrored on request, with a private copy of its material and
// an optional override texture), as a fixed mesh (UIMesh) or as the live pose
// of a skinned renderer copied every frame (UIMeshAnimated), which is how the
// screens show hero models that no camera draws.
//
// A mesh's texture is a sprite of a sheet. The flat meshes of this client
// have no depth, so flipZ and the z scale change nothing they hold.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/world/math.h"
#include "platform/world/skinned_renderer.h"
#include "ui/widgets/fadable_mesh.h"

// A sprite used as a texture; empty names for none.
struct TextureRef {
  std::string sheet;
  std::string sprite;
  bool Empty() const { return sheet.empty() || sprite.empty(); }
  bool operator==(const TextureRef&) const = default;
};

class UIMeshAbstract : public platform::ui::MeshGraphic {
 public:
  using Vertices = std::vector<platform::render::Vec2>;

  // Its own rectangle, found at creation.
  platform::ui::RectTransform* thisTransform = nullptr;
  // The working copy drawn by ShowStaticMesh.
  std::shared_ptr<platform::render::Mesh> staticMeshCopy;
  bool fitToRect = false;
  // Mesh units to UI units; overwritten when fitting.
  float unitsPerPixel = 100;
  bool flipHorizontal = false;
  bool flipVertical = false;
  bool flipZ = false;
  TextureRef m_OverrideTexture;
  // The private material copy in use.
  std::shared_ptr<platform::render::Material> clonedMaterial;

  const TextureRef& overrideTexture() const { return m_OverrideTexture; }
  // Runs the material update.
  void SetOverrideTexture(TextureRef texture);

  // The private copy, made from the configured material on first read.
  const std::shared_ptr<platform::render::Material>& material();
  // A fresh copy of `m` replaces the private one; null drops the copy.
  void SetMaterial(const std::shared_ptr<const platform::render::Material>& m);
  // The configured material itself.
  const std::shared_ptr<platform::render::Material>& sharedMaterial() const { return m_Material; }
  void SetSharedMaterial(std::shared_ptr<platform::render::Material> m);
  // The root of its canvas, or null.
  platform::ui::Canvas* rootCanvas() const;

  virtual void ScaleVertices(Vertices& vertices, float factor);
  virtual void ScaleVertices(Vertices& vertices, platform::world::Vec3 scale);
  // Nothing for null.
  virtual void ShowStaticMesh(const platform::render::Mesh* mesh);

  // Rebuilt and set up again at the end of the frame.
  void SetVerticesDirty() { verticesDirty_ = true; }
  void SetMaterialDirty() { materialDirty_ = true; }
  // The material the canvas draws with, as the last material update set it.
  const std::shared_ptr<platform::render::Material>& CanvasMaterial() const { return canvasMaterial_; }
  platform::ui::MeshLook Look() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // What a rebuild of the geometry draws.
  virtual void UpdateGeometry() {}
  virtual void UpdateMaterial();
  // The private material.
  virtual std::shared_ptr<platform::render::Material> materialForRendering() { return material(); }
  // Hands the mesh to the canvas (null clears it).
  void SetCanvasGeometry(const platform::render::Mesh* mesh);
  // One material and no texture of its own.
  void SetCanvasMaterialOnly(std::shared_ptr<platform::render::Material> m);

  std::shared_ptr<platform::render::Material> m_Material;

 private:
  std::shared_ptr<platform::render::Material> canvasMaterial_;
  platform::engine::WeakRef<platform::ui::RectTransform> listened_;
  int sizeListener_ = 0;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
};

class UIMesh : public UIMeshAbstract {
 public:
  // The mesh shown.
  std::shared_ptr<const platform::render::Mesh> assignedMesh;
  std::shared_ptr<platform::render::Mesh> currentMeshState;  // not used

 protected:
  void UpdateGeometry() override { ShowStaticMesh(assignedMesh.get()); }
  void UpdateMaterial() override;
};

// A screen's fade reaches it through its material's "_Alpha".
class UIMeshAnimated : public UIMeshAbstract, public IFadableUIMesh {
 public:
  UIMeshAnimated() : currentMeshState(std::make_shared<platform::render::Mesh>()) {}

  // The source of the pose.
  platform::engine::WeakRef<platform::world::SkinnedMeshRenderer> meshRenderer;
  // Receives the baked pose each time.
  std::shared_ptr<platform::render::Mesh> currentMeshState;
  // Forces "_Alpha" to 1 on the rendering material.
  bool overrideAlphaValue = true;
  // For previews while building screens; cleared at creation.
  std::shared_ptr<const platform::render::Mesh> previewMesh;

  // Shows that renderer's pose from now on.
  void SetSkinnedMeshRenderer(platform::world::SkinnedMeshRenderer* renderer);
  // The renderer's main texture as the override texture.
  void UseTargetRendererTexture();
  void ShowSkinnedMesh();
  platform::render::Material* FadeMaterial() override { return material().get(); }

 protected:
  void Awake() override;
  void Update() override { SetVerticesDirty(); }
  void UpdateGeometry() override;
  void UpdateMaterial() override;
  std::shared_ptr<platform::render::Material> materialForRendering() override;
};

// a / b, or 0 where that has no finite value (a zero or non-finite divisor).
float SafeRatio(float a, float b);
