#include "platform/render/material.h"

#include <algorithm>

namespace platform::render {

std::optional<float> Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  if (it == floats_.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

Vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = offsets_.find(name);
  return it == offsets_.end() ? Vec2{0, 0} : it->second;
}

Vec2 Material::GetTextureScale(const std::string& name) const {
  auto it = scales_.find(name);
  return it == scales_.end() ? Vec2{1, 1} : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  return floats_.contains(name) || colors_.contains(name) || offsets_.contains(name) ||
         scales_.contains(name);
}

MaterialEffect Resolve(const Material* m, Color tint) {
  MaterialEffect e;
  e.tint = tint;
  if (m == nullptr) return e;
  if (auto c = m->GetColor("_Color")) e.tint = e.tint * *c;
  if (auto c = m->GetColor("_TintColor")) e.tint = e.tint * *c;
  if (auto a = m->GetFloat("_Alpha")) e.tint.a *= std::clamp(*a, 0.0f, 1.0f);
  if (auto g = m->GetFloat("_Greyscale")) e.greyscale = std::clamp(*g, 0.0f, 1.0f);
  e.uvOffset = m->GetTextureOffset("_MainTex");
  e.uvScale = m->GetTextureScale("_MainTex");
  return e;
}

}  // namespace platform::render
