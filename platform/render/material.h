#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/render/types.h"

namespace platform::render {

// Named shader properties as the views set them. The drawing backend reads
// "_Color" and "_TintColor" (multiplied into the tint), "_Alpha" (multiplied
// into the alpha), "_Greyscale" (0 colour .. 1 grey) and the "_MainTex"
// texture offset and scale (moving and scaling the sampled sprite area).
class Material {
 public:
  void SetFloat(const std::string& name, float v) { floats_[name] = v; ++version_; }
  void SetColor(const std::string& name, Color c) { colors_[name] = c; ++version_; }
  void SetTextureOffset(const std::string& name, Vec2 v) { offsets_[name] = v; ++version_; }
  void SetTextureScale(const std::string& name, Vec2 v) { scales_[name] = v; ++version_; }
  // Counts the changes, so that a drawn frame can tell it is out of date.
  uint64_t Version() const { return version_; }

  std::optional<float> GetFloat(const std::string& name) const;
  std::optional<Color> GetColor(const std::string& name) const;
  Vec2 GetTextureOffset(const std::string& name) const;  // (0, 0) when unset
  Vec2 GetTextureScale(const std::string& name) const;   // (1, 1) when unset
  bool HasProperty(const std::string& name) const;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vec2> offsets_;
  std::map<std::string, Vec2> scales_;
  uint64_t version_ = 0;
};

// What a material does to one sprite draw.
struct MaterialEffect {
  Color tint;        // multiplied into the sprite's colour and alpha
  float greyscale = 0;
  Vec2 uvOffset;     // fractions of the sprite
  Vec2 uvScale{1, 1};
};

MaterialEffect Resolve(const Material* m, Color tint);

}  // namespace platform::render
