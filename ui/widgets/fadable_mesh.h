#pragma once

// A mesh drawn among the UI whose material carries an alpha of its own, which
// a screen fade writes beside the alpha of the canvas group the mesh sits in.
// The animated UI meshes implement it.

namespace platform::render {
class Material;
}

class IFadableUIMesh {
 public:
  static constexpr const char* kAlphaProperty = "_Alpha";

  virtual ~IFadableUIMesh() = default;
  // The material the fade writes "_Alpha" on; null while the mesh has none.
  virtual platform::render::Material* FadeMaterial() = 0;
};
