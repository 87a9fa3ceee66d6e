#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/texture.h"
#include "platform/render/types.h"

namespace platform::render {

struct Sprite {
  Rect rect;        // in the texture's pixels
  Borders borders;  // nine-slice edges, none by default
};

// A texture with named sprites cut from it.
class SpriteSheet {
 public:
  SpriteSheet(std::string name, Texture texture)
      : name_(std::move(name)), texture_(std::move(texture)) {}

  const std::string& Name() const { return name_; }
  const Texture& GetTexture() const { return texture_; }
  Texture& MutableTexture() { return texture_; }

  // Throws std::invalid_argument when the rectangle leaves the texture.
  void Add(const std::string& sprite, const Sprite& s);
  const Sprite* Find(const std::string& sprite) const;
  const std::map<std::string, Sprite>& Sprites() const { return sprites_; }

 private:
  std::string name_;
  Texture texture_;
  std::map<std::string, Sprite> sprites_;
};

// Sheets by name. A sheet is made by its source (a generator or a PNG file)
// the first time it is asked for, and shared from then on.
class SheetRegistry {
 public:
  using Source = std::function<SpriteSheet()>;

  void Register(const std::string& name, Source source);
  // A sheet read from a PNG file, holding one sprite per rectangle given.
  void RegisterPng(const std::string& name, const std::string& path,
                   std::map<std::string, Sprite> sprites);
  // Null for a name with no source. Throws what the source throws.
  std::shared_ptr<const SpriteSheet> Get(const std::string& name);
  bool IsLoaded(const std::string& name) const { return sheets_.contains(name); }
  // Forgets the made sheet (its source stays): the next Get makes it anew.
  // Holders of the old one keep it alive until they let go.
  void Unload(const std::string& name) { sheets_.erase(name); }
  // How many sheets have been made (each once, whatever the number of Gets).
  int Made() const { return made_; }

 private:
  std::map<std::string, Source> sources_;
  std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets_;
  int made_ = 0;
};

}  // namespace platform::render
