#include "platform/render/sprite_sheet.h"

#include <stdexcept>

namespace platform::render {

void SpriteSheet::Add(const std::string& sprite, const Sprite& s) {
  const Rect& r = s.rect;
  if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.Right() > static_cast<float>(texture_.Width()) ||
      r.Bottom() > static_cast<float>(texture_.Height())) {
    throw std::invalid_argument("sprite " + sprite + " leaves the texture of sheet " + name_);
  }
  if (s.borders.left + s.borders.right > r.w || s.borders.top + s.borders.bottom > r.h) {
    throw std::invalid_argument("sprite " + sprite + ": borders wider than the sprite");
  }
  sprites_[sprite] = s;
}

const Sprite* SpriteSheet::Find(const std::string& sprite) const {
  auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

void SheetRegistry::Register(const std::string& name, Source source) {
  sources_[name] = std::move(source);
  sheets_.erase(name);
}

void SheetRegistry::RegisterPng(const std::string& name, const std::string& path,
                                std::map<std::string, Sprite> sprites) {
  Register(name, [name, path, sprites = std::move(sprites)] {
    SpriteSheet sheet(name, Texture::LoadPng(path));
    for (const auto& [sprite, s] : sprites) sheet.Add(sprite, s);
    return sheet;
  });
}

std::shared_ptr<const SpriteSheet> SheetRegistry::Get(const std::string& name) {
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second;
  auto src = sources_.find(name);
  if (src == sources_.end()) return nullptr;
  auto sheet = std::make_shared<const SpriteSheet>(src->second());
  ++made_;
  sheets_[name] = sheet;
  return sheet;
}

}  // namespace platform::render
