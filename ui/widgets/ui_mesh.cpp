/*
 * Turns a fixed mesh or a baked skinned pose into canvas geometry. Most changes only mark the
 * vertices or the material dirty, and LateUpdate redoes what is marked, so several changes in one
 * frame cost one rebuild. A rebuild picks a scale, stored in unitsPerPixel when fitting, runs the
 * points through ScaleVertices and ends in SetCanvasGeometry, which converts and hands over the
 * result. Materials take a separate path: material() makes a private copy on demand,
 * materialForRendering picks what to draw with, and UpdateMaterial stores it for Look to read.
 */
#include "ui/widgets/ui_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/world/transform.h"

namespace render = platform::render;
namespace ui = platform::ui;
namespace world = platform::world;

// The check on the quotient also catches overflow and NaN operands, so a bad size yields 0 instead
// of spreading infinities through the vertices.
float SafeRatio(float a, float b) {
  const float r = b != 0 ? a / b : 0;
  return std::isfinite(r) ? r : 0;
}

namespace {

// The largest factor that keeps a (w, h) box inside (rw, rh). An axis along
// which the box has no extent sets no limit; a box without any extent keeps
// `fallback`.
float FitFactor(float rw, float rh, float w, float h, float fallback) {
  // NaN and infinite sizes fail these tests too and count as no extent.
  const bool x = std::isfinite(w) && w > 0;
  const bool y = std::isfinite(h) && h > 0;
  // The tighter axis wins: a 200 x 100 rectangle and a 4 x 1 box give min(50, 100) = 50, so the
  // box is drawn 200 x 50.
  if (x && y) return std::min(SafeRatio(rw, w), SafeRatio(rh, h));
  if (x) return SafeRatio(rw, w);
  if (y) return SafeRatio(rh, h);
  return fallback;
}

}  // namespace

void UIMeshAbstract::Awake() {
  MeshGraphic::Awake();
  thisTransform = &Rect();
  // A new size refits the mesh.
  sizeListener_ = thisTransform->onSizeChanged.AddListener([this] { SetVerticesDirty(); });
  // Kept beside thisTransform because a plain pointer cannot tell whether the rectangle still
  // exists when OnDestroy unsubscribes.
  listened_ = thisTransform;
}

void UIMeshAbstract::OnDestroy() {
  // The listener captures a bare `this`, so it must be removed before the component goes away.
  if (ui::RectTransform* r = listened_.Get()) r->onSizeChanged.RemoveListener(sizeListener_);
  MeshGraphic::OnDestroy();
}

void UIMeshAbstract::OnEnable() {
  MeshGraphic::OnEnable();
  // Both subclasses skip material updates while inactive, yet LateUpdate clears the flag either
  // way. Marking both here makes up for a change that was skipped.
  SetVerticesDirty();
  SetMaterialDirty();
}

void UIMeshAbstract::LateUpdate() {
  if (materialDirty_) {
    // Cleared before the call, so a request raised during the update survives to the next frame.
    materialDirty_ = false;
    UpdateMaterial();
  }
  if (verticesDirty_) {
    verticesDirty_ = false;
    UpdateGeometry();
  }
}

void UIMeshAbstract::SetOverrideTexture(TextureRef texture) {
  m_OverrideTexture = std::move(texture);
  // Runs at once, without the dirty flag. An inactive UIMeshAnimated only stores the texture here
  // and applies it after OnEnable.
  UpdateMaterial();
}

// Copying keeps edits made through the result away from m_Material. With nothing configured a
// default material is made, so the result is not null.
const std::shared_ptr<render::Material>& UIMeshAbstract::material() {
  if (clonedMaterial == nullptr) {
    clonedMaterial = m_Material != nullptr ? std::make_shared<render::Material>(*m_Material)
                                           : std::make_shared<render::Material>();
  }
  return clonedMaterial;
}

void UIMeshAbstract::SetMaterial(const std::shared_ptr<const render::Material>& m) {
  // After a null, the next material() call copies m_Material again.
  clonedMaterial = m != nullptr ? std::make_shared<render::Material>(*m) : nullptr;
  SetMaterialDirty();
}

void UIMeshAbstract::SetSharedMaterial(std::shared_ptr<render::Material> m) {
  m_Material = std::move(m);
  SetMaterialDirty();
}

ui::Canvas* UIMeshAbstract::rootCanvas() const {
  ui::Canvas* c = GetCanvas();
  return c != nullptr ? c->RootCanvas() : nullptr;
}

void UIMeshAbstract::ScaleVertices(Vertices& vertices, float factor) {
  const float lift = fitToRect && thisTransform != nullptr
                         ? thisTransform->Pivot().y * thisTransform->GetRect().height
                         : 0.0f;
  for (render::Vec2& v : vertices) {
    v = {v.x * factor, v.y * factor};
    if (flipHorizontal) v.x = -v.x;
    if (flipVertical) v.y = -v.y;
    // The mesh's origin stands on the rectangle's bottom edge.
    if (fitToRect) v.y -= lift;
  }
}

void UIMeshAbstract::ScaleVertices(Vertices& vertices, world::Vec3 scale) {
  const float lift = fitToRect && thisTransform != nullptr
                         ? thisTransform->Pivot().y * thisTransform->GetRect().height
                         : 0.0f;
  // The flips are folded into the factors, which gives the same order as above: scale, mirror,
  // then lift.
  const float sx = flipHorizontal ? -scale.x : scale.x;
  const float sy = flipVertical ? -scale.y : scale.y;
  for (render::Vec2& v : vertices) {
    v = {v.x * sx, v.y * sy};
    if (fitToRect) v.y -= lift;
  }
}

void UIMeshAbstract::ShowStaticMesh(const render::Mesh* mesh) {
  if (mesh == nullptr) return;
  // The copy is remade only when the vertex count differs; the arrays are overwritten below in
  // either case.
  if (staticMeshCopy == nullptr || staticMeshCopy->positions.size() != mesh->positions.size()) {
    staticMeshCopy = std::make_shared<render::Mesh>(*mesh);
  }
  float k = unitsPerPixel;
  if (fitToRect) {
    thisTransform = &Rect();
    const ui::Rect r = thisTransform->GetRect();
    // Measured on the source mesh, because the copy already holds scaled points and refitting from
    // it would compound the factor.
    const render::Vec2 size = world::MeshBoundsSize(*mesh);
    k = FitFactor(r.width, r.height, size.x, size.y, unitsPerPixel);
    // Stored so that a later mesh without extent falls back to the last fitted scale.
    unitsPerPixel = k;
  }
  Vertices vertices = mesh->positions;
  ScaleVertices(vertices, k);
  staticMeshCopy->positions = std::move(vertices);
  staticMeshCopy->uvs = mesh->uvs;
  staticMeshCopy->colors = mesh->colors;
  staticMeshCopy->indices = mesh->indices;
  SetCanvasGeometry(staticMeshCopy.get());
}

void UIMeshAbstract::SetCanvasGeometry(const render::Mesh* mesh) {
  // A mesh for which Check reports anything clears the canvas instead of being drawn.
  if (mesh == nullptr || !mesh->Check().empty()) {
    SetCanvasMesh(nullptr);
    return;
  }
  // The canvas gets a mesh of its own, so the working copies can be rewritten on the next rebuild
  // without changing what is drawn.
  auto out = std::make_shared<ui::UiMesh>();
  out->positions.reserve(mesh->positions.size());
  for (const render::Vec2& p : mesh->positions) out->positions.emplace_back(p.x, p.y);
  for (const render::Vec2& uv : mesh->uvs) out->uvs.emplace_back(uv.x, uv.y);
  for (const render::Color& c : mesh->colors) out->colors.push_back({c.r, c.g, c.b, c.a});
  out->indices = mesh->indices;
  // The same geometry as drawn keeps its drawing.
  if (CanvasMesh() != nullptr && *CanvasMesh() == *out) return;
  SetCanvasMesh(std::move(out));
}

void UIMeshAbstract::UpdateMaterial() {
  canvasMaterial_ = materialForRendering();
  // A sheet without a sprite name, or the reverse, counts as no override.
  if (m_OverrideTexture.Empty()) {
    SetCanvasTexture({}, {});
  } else {
    SetCanvasTexture(m_OverrideTexture.sheet, m_OverrideTexture.sprite);
  }
}

void UIMeshAbstract::SetCanvasMaterialOnly(std::shared_ptr<render::Material> m) {
  canvasMaterial_ = std::move(m);
  SetCanvasTexture({}, {});
}

ui::MeshLook UIMeshAbstract::Look() const {
  // Resolved on each call, so property edits on the stored material are read without a material
  // update, while a different material has to wait for one.
  const render::MaterialEffect fx = render::Resolve(canvasMaterial_.get(), render::Color{});
  return {{fx.tint.r, fx.tint.g, fx.tint.b, fx.tint.a}, fx.greyscale};
}

void UIMesh::UpdateMaterial() {
  if (IsActiveAndEnabled()) SetCanvasMaterialOnly(materialForRendering());
}

void UIMeshAnimated::Awake() {
  UIMeshAbstract::Awake();
  previewMesh.reset();
}

void UIMeshAnimated::SetSkinnedMeshRenderer(world::SkinnedMeshRenderer* renderer) {
  meshRenderer = renderer;
  // Shows the pose without waiting for the end of the frame. For a null renderer this call returns
  // early, and it is the dirty flag that makes UpdateGeometry clear the canvas.
  ShowSkinnedMesh();
  SetVerticesDirty();
}

void UIMeshAnimated::UseTargetRendererTexture() {
  world::SkinnedMeshRenderer* r = meshRenderer.Get();
  // A missing renderer or texture leaves the present override in place.
  if (r == nullptr || !r->HasTexture()) return;
  m_OverrideTexture = {r->Sheet(), r->SpriteName()};
  UpdateMaterial();
}

void UIMeshAnimated::UpdateGeometry() {
  if (meshRenderer.Get() == nullptr) {
    SetCanvasMesh(nullptr);
    return;
  }
  ShowSkinnedMesh();
}

void UIMeshAnimated::ShowSkinnedMesh() {
  world::SkinnedMeshRenderer* r = meshRenderer.Get();
  if (r == nullptr) return;
  if (currentMeshState == nullptr) currentMeshState = std::make_shared<render::Mesh>();
  // Baked afresh each time, since the scaling below overwrites the positions in place.
  if (!r->BakeMesh(*currentMeshState)) {
    SetCanvasMesh(nullptr);
    return;
  }
  const ui::Canvas* root = rootCanvas();
  float f = root != nullptr ? root->ScaleFactor() : 1.0f;
  // A collapsed canvas would make every size infinite.
  if (!(std::isfinite(f) && f > 0)) f = 1;
  if (fitToRect) {
    thisTransform = &Rect();
    const ui::Rect rect = thisTransform->GetRect();
    const render::Vec2 b = r->BoundsSize();
    // The fit is worked out in canvas-scaled units and stored multiplied by f, which the next step
    // divides out again. A 300 x 300 rectangle, bounds of 1.5 x 3 and f = 2 give min(100, 50) =
    // 50, so unitsPerPixel is 100 and k is 50. Dividing the fallback by f first leaves
    // unitsPerPixel unchanged for bounds without extent.
    unitsPerPixel = FitFactor(rect.width, rect.height, b.x * f, b.y * f, unitsPerPixel / f) * f;
  }
  const float k = unitsPerPixel / f;
  const world::Transform* own = r->Object().GetComponent<world::Transform>();
  const world::Vec3 s = own != nullptr ? own->LocalScale() : world::Vec3{1, 1, 1};
  if (s.x == 1 && s.y == 1 && s.z == 1) {
    ScaleVertices(currentMeshState->positions, k);
  } else {
    // The bake holds the object's own scale, which is taken out again.
    ScaleVertices(currentMeshState->positions, world::Vec3{SafeRatio(k, s.x), SafeRatio(k, s.y), SafeRatio(k, s.z)});
  }
  SetCanvasGeometry(currentMeshState.get());
}

std::shared_ptr<render::Material> UIMeshAnimated::materialForRendering() {
  // Must come first, because it creates clonedMaterial when there is none. The result is that same
  // object, so the write below stays out of m_Material, and it replaces an alpha set earlier
  // through FadeMaterial.
  std::shared_ptr<render::Material> m = UIMeshAbstract::materialForRendering();
  if (overrideAlphaValue && clonedMaterial != nullptr && clonedMaterial->HasProperty("_Alpha")) {
    m->SetFloat("_Alpha", 1);
  }
  return m;
}

void UIMeshAnimated::UpdateMaterial() {
  if (!IsActiveAndEnabled()) return;
  if (!m_OverrideTexture.Empty()) {
    UIMeshAbstract::UpdateMaterial();
  } else {
    SetCanvasMaterialOnly(materialForRendering());
  }
}
