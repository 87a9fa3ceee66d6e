#pragma once

// A UI graphic that draws triangles: its owner hands it a mesh in the
// element's own space (the pivot at the origin, canvas units, y up), which
// the renderer maps to the screen with the element and draws with the
// graphic's colour, optionally sampling a sprite.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"

namespace platform::ui {

struct UiMesh {
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;      // empty: untextured
  std::vector<Color> colors;     // empty: white
  std::vector<uint32_t> indices;  // three per triangle
  bool operator==(const UiMesh&) const = default;
};

// What the graphic's material does to the mesh as drawn.
struct MeshLook {
  Color tint;  // multiplied into the graphic's colour
  float greyscale = 0;
};

class MeshGraphic : public Graphic {
 public:
  // Null or empty draws nothing.
  const std::shared_ptr<const UiMesh>& CanvasMesh() const { return mesh_; }
  void SetCanvasMesh(std::shared_ptr<const UiMesh> mesh) { mesh_ = std::move(mesh); }
  // The sprite the texture coordinates sample; empty names fill the
  // triangles with their colours.
  const std::string& TextureSheet() const { return sheet_; }
  const std::string& TextureSprite() const { return sprite_; }
  void SetCanvasTexture(std::string sheet, std::string sprite) {
    sheet_ = std::move(sheet);
    sprite_ = std::move(sprite);
  }
  // Asked when the graphic is drawn.
  virtual MeshLook Look() const { return {}; }

  // What the renderer last made of the mesh and from what, so that an
  // unchanged graphic hands over the same drawing and an unchanged frame
  // is not drawn again.
  struct DrawCache {
    std::shared_ptr<const void> made;
    std::shared_ptr<const UiMesh> from;
    Affine2 map;
    Color tint;
    float screenHeight = 0;
  };
  DrawCache& RendererCache() const { return cache_; }

 private:
  std::shared_ptr<const UiMesh> mesh_;
  std::string sheet_;
  std::string sprite_;
  mutable DrawCache cache_;
};

}  // namespace platform::ui
