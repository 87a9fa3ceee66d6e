/*
 * Turns the renderer's sheets into UI sprites and caches them by sheet name and by path.
 * RegistrySpriteLoader keeps the rectangles of the sheets it has read and has the registry make a
 * sheet only when it knows none of that name. The two pools reach it through ISpriteLoader and
 * differ in when they load: SpritesheetPool must be told to load a sheet before its lookups find
 * anything, while SpritePool loads at the first request and keeps the result, even an empty one.
 */
#include "ui/media/sprite_pools.h"

#include <exception>

#include "foundation/common/logger.h"

namespace {

// The result holds no pixels; the sheet name in it is what Release later unloads by.
platform::ui::SpriteRef ToUiSprite(const std::string& sheet, const std::string& name,
                                   const platform::render::Sprite& s) {
  auto sprite = std::make_shared<platform::ui::Sprite>();
  sprite->sheet = sheet;
  sprite->name = name;
  sprite->size = {s.rect.w, s.rect.h};
  sprite->borderLeft = s.borders.left;
  sprite->borderBottom = s.borders.bottom;
  sprite->borderRight = s.borders.right;
  sprite->borderTop = s.borders.top;
  return sprite;
}

std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool RegistrySpriteLoader::SheetSprites(const std::string& name,
                                        std::vector<platform::ui::SpriteRef>& out) {
  try {
    // A sheet released earlier comes back without decoding its picture again,
    // unless the registry holds a newer one.
    auto known = known_.find(name);
    const bool made = registry_.IsLoaded(name);
    // Get is asked here only for a sheet that is loaded, since it would otherwise make one. A
    // known sheet that is not loaded is answered from the kept rectangles. If the old sheet is
    // gone, lock gives null, which differs from the loaded sheet, so the rectangles are read anew.
    if (known == known_.end() || (made && known->second.from.lock() != registry_.Get(name))) {
      std::shared_ptr<const platform::render::SpriteSheet> sheet = registry_.Get(name);
      if (!sheet) return false;
      KnownSheet& k = known_[name];
      k.from = sheet;
      k.sprites = sheet->Sprites();
      known = known_.find(name);
    }
    const std::map<std::string, platform::render::Sprite>& sprites = known->second.sprites;
    out.reserve(out.size() + sprites.size());
    for (const auto& [spriteName, sprite] : sprites) {
      out.push_back(ToUiSprite(name, spriteName, sprite));
    }
  } catch (const std::exception& e) {
    // A broken built-in sheet shows as an empty one; its users fall back.
    common::MWLogger::Error(0, "sprite sheet " + name + " cannot be read: " + e.what());
  }
  // Also reached after an exception, so callers take a broken sheet as found and do not go on to
  // try its path as a folder.
  return true;
}

std::vector<platform::ui::SpriteRef> RegistrySpriteLoader::LoadAll(const std::string& path) {
  std::vector<platform::ui::SpriteRef> out;
  if (SheetSprites(path, out)) return out;
  const std::string prefix = path + "/";
  for (const std::string& name : sheetNames_) {
    // For the path "ui", the sheet "ui/shop" passes; "uix/shop" fails on the prefix and
    // "ui/shop/icons" lies one folder too deep.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.find('/', prefix.size()) != std::string::npos) {
      continue;
    }
    SheetSprites(name, out);
  }
  return out;
}

platform::ui::SpriteRef RegistrySpriteLoader::Load(const std::string& path) {
  std::vector<platform::ui::SpriteRef> sprites;
  const std::string leaf = LastPart(path);
  // "icons/coin" is tried first as a sheet of that name, and only when there is none as the sprite
  // "coin" of the sheet "icons".
  if (SheetSprites(path, sprites)) {
    for (const auto& s : sprites) {
      if (s->name == leaf) return s;
    }
    return sprites.empty() ? nullptr : sprites.front();
  }
  // Without a slash there is no sheet part to try, and the length computed below would wrap round
  // to the whole path.
  if (leaf.size() == path.size()) return nullptr;
  SheetSprites(path.substr(0, path.size() - leaf.size() - 1), sprites);
  for (const auto& s : sprites) {
    if (s->name == leaf) return s;
  }
  return nullptr;
}

void RegistrySpriteLoader::Release(const platform::ui::SpriteRef& sprite) {
  if (sprite && !sprite->sheet.empty()) registry_.Unload(sprite->sheet);
}

// ---------------------------------------------------------------- sheets

platform::ui::SpriteRef SpritesheetPool::GetSprite(const std::string& sheet,
                                                   const std::string& sprite) const {
  auto s = spritesheets_.find(sheet);
  if (s == spritesheets_.end()) return nullptr;
  auto it = s->second.find(sprite);
  return it == s->second.end() ? nullptr : it->second;
}

platform::ui::SpriteRef SpritesheetPool::GetSpriteOr(const std::string& sheet,
                                                     const std::string& sprite,
                                                     platform::ui::SpriteRef fallback) const {
  platform::ui::SpriteRef found = GetSprite(sheet, sprite);
  return found ? found : std::move(fallback);
}

SpritesheetPool::Sheet SpritesheetPool::LoadSheet(const std::string& sheet) const {
  std::vector<platform::ui::SpriteRef> sprites = loader_.LoadAll(sheet);
  Sheet table;
  table.reserve(sprites.size());
  for (auto& s : sprites) {
    if (s) table.insert_or_assign(s->name, std::move(s));
  }
  return table;
}

void SpritesheetPool::LoadSpritesheet(const std::string& sheet) {
  if (spritesheets_.contains(sheet)) return;
  spritesheets_.emplace(sheet, LoadSheet(sheet));
}

void SpritesheetPool::UnloadSpritesheet(const std::string& sheet) {
  auto it = spritesheets_.find(sheet);
  if (it == spritesheets_.end()) return;
  // Moved out so that the sprites are still held while they are released, though the pool already
  // counts the sheet as not loaded.
  Sheet table = std::move(it->second);
  spritesheets_.erase(it);
  // Released sprite by sprite because a table loaded from a folder can hold sprites of several
  // sheets.
  for (const auto& [name, sprite] : table) loader_.Release(sprite);
}

void SpritesheetPool::RefreshCache(const std::vector<std::string>& sheets,
                                   const std::vector<std::string>* folders) {
  // Built beside the current sheets and put in place at the end, so a loader that throws leaves
  // the pool as it was.
  std::map<std::string, Sheet> rebuilt;
  for (const std::string& sheet : sheets) rebuilt.insert_or_assign(sheet, LoadSheet(sheet));
  if (folders != nullptr) {
    for (const std::string& folder : *folders) {
      std::vector<platform::ui::SpriteRef> found = loader_.LoadAll(folder);
      common::MWLogger::Debug(folder);
      for (const auto& s : found) {
        // A sprite "knight" in the folder "heroes" loads the sheet "heroes/knight" but files it
        // under "knight", replacing a sheet already listed by that name.
        if (s) rebuilt.insert_or_assign(s->name, LoadSheet(folder + "/" + s->name));
      }
    }
  }
  spritesheets_ = std::move(rebuilt);
}

// ---------------------------------------------------------------- single sprites

platform::ui::SpriteRef SpritePool::GetSprite(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  platform::ui::SpriteRef sprite = loader_.Load(path);
  sprites_.emplace(path, sprite);
  return sprite;
}

bool SpritePool::AddSpritesheet(const std::string& path,
                                std::vector<platform::ui::SpriteRef> sprites) {
  return spritesheets_.emplace(path, std::move(sprites)).second;
}

const std::vector<platform::ui::SpriteRef>* SpritePool::FindSpritesheet(
    const std::string& path) const {
  auto it = spritesheets_.find(path);
  return it == spritesheets_.end() ? nullptr : &it->second;
}

const std::vector<platform::ui::SpriteRef>& SpritePool::GetAllSpritesFromSpritesheet(
    const std::string& path) {
  if (auto it = spritesheets_.find(path); it != spritesheets_.end()) return it->second;
  // The reference stays valid while more sheets are cached: an unordered_map does not move its
  // elements when it grows, and this class erases none.
  return spritesheets_.emplace(path, loader_.LoadAll(path)).first->second;
}

platform::ui::SpriteRef SpritePool::GetSpriteFromSpritesheet(const std::string& path,
                                                             const std::string& name) {
  for (const platform::ui::SpriteRef& s : GetAllSpritesFromSpritesheet(path)) {
    // Arrays handed in through AddSpritesheet are stored unchecked and may hold nulls.
    if (s && s->name == name) return s;
  }
  return nullptr;
}
