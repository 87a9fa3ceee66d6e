#pragma once

// The caches of the UI's pictures: whole sprite sheets by name (what the
// screens use) and single sprites by resource path.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/graphics.h"

#include "platform/render/sprite_sheet.h"


// Where sprites come from: the built-in resources, or a test's own.
class ISpriteLoader {
 public:
  virtual ~ISpriteLoader() = default;
  // Every sprite found at a path, in load order; none when nothing is there.
  virtual std::vector<platform::ui::SpriteRef> LoadAll(const std::string& path) = 0;
  // The one sprite at a path, or null.
  virtual platform::ui::SpriteRef Load(const std::string& path) = 0;
  // Lets go of the asset behind a sprite.
  virtual void Release(const platform::ui::SpriteRef& sprite) = 0;
};

// Sprites of the renderer's sheets. A path names a sheet (all its sprites) or
// a folder of sheets (the sprites of every listed sheet directly in it); a
// single sprite is the sheet's sprite named like the path's last part (else
// its first), or "sheet/sprite". Releasing a sprite unloads its sheet: the
// renderer makes it again when it next draws from it. The sprites' rectangles
// are kept, so loading a released sheet again reads no picture; a source
// registered anew under a name is seen once its sheet is made again.
class RegistrySpriteLoader final : public ISpriteLoader {
 public:
  // `sheetNames` lists the registered sheets, for folder lookups (the
  // registry cannot list its sources).
  explicit RegistrySpriteLoader(platform::render::SheetRegistry& registry,
                                std::vector<std::string> sheetNames = {})
      : registry_(registry), sheetNames_(std::move(sheetNames)) {}

  std::vector<platform::ui::SpriteRef> LoadAll(const std::string& path) override;
  platform::ui::SpriteRef Load(const std::string& path) override;
  void Release(const platform::ui::SpriteRef& sprite) override;

 private:
  // Adds the sheet's sprites to `out`; false when no sheet has the name. A
  // sheet that cannot be made is logged and counts as empty.
  bool SheetSprites(const std::string& name, std::vector<platform::ui::SpriteRef>& out);

  // The rectangles of each sheet read so far and the sheet they came from.
  struct KnownSheet {
    std::weak_ptr<const platform::render::SpriteSheet> from;
    std::map<std::string, platform::render::Sprite> sprites;
  };

  platform::render::SheetRegistry& registry_;
  std::vector<std::string> sheetNames_;
  std::unordered_map<std::string, KnownSheet> known_;
};

class SpritesheetPool {
 public:
  using Sheet = std::unordered_map<std::string, platform::ui::SpriteRef>;

  explicit SpritesheetPool(ISpriteLoader& loader) : loader_(loader) {}

  // Null when the sheet is not loaded or lacks the sprite; never loads.
  platform::ui::SpriteRef GetSprite(const std::string& sheet, const std::string& sprite) const;
  // The sprite, else `fallback`.
  platform::ui::SpriteRef GetSpriteOr(const std::string& sheet, const std::string& sprite,
                                      platform::ui::SpriteRef fallback) const;
  bool IsLoaded(const std::string& sheet) const { return spritesheets_.contains(sheet); }
  // A sheet already loaded is left as it is.
  void LoadSpritesheet(const std::string& sheet);
  // Releases the sheet's sprites and forgets it; nothing when not loaded.
  void UnloadSpritesheet(const std::string& sheet);
  // The pool becomes exactly these sheets, then for each sprite found in each
  // folder the sheet folder + "/" + that sprite's name, under the sprite's
  // name. Sheets left out are dropped without being released.
  void RefreshCache(const std::vector<std::string>& sheets,
                    const std::vector<std::string>* folders = nullptr);
  // A sheet's table by sprite name (a later sprite of a name wins), not stored.
  Sheet LoadSheet(const std::string& sheet) const;

  const std::map<std::string, Sheet>& Spritesheets() const { return spritesheets_; }

 private:
  ISpriteLoader& loader_;
  std::map<std::string, Sheet> spritesheets_;
};

class SpritePool {
 public:
  explicit SpritePool(ISpriteLoader& loader) : loader_(loader) {}

  // Loaded once per path; a path that had nothing is not tried again.
  platform::ui::SpriteRef GetSprite(const std::string& path);
  bool ContainsSpritesheet(const std::string& path) const { return spritesheets_.contains(path); }
  // False (and nothing changes) when the path is cached already.
  bool AddSpritesheet(const std::string& path, std::vector<platform::ui::SpriteRef> sprites);
  // Null when nothing is cached under the path.
  const std::vector<platform::ui::SpriteRef>* FindSpritesheet(const std::string& path) const;
  // The cached array, else every sprite loaded from the path (none found is
  // an empty array), cached.
  const std::vector<platform::ui::SpriteRef>& GetAllSpritesFromSpritesheet(const std::string& path);
  // The first sprite of the path's array with exactly that name, or null.
  platform::ui::SpriteRef GetSpriteFromSpritesheet(const std::string& path, const std::string& name);

 private:
  ISpriteLoader& loader_;
  std::unordered_map<std::string, platform::ui::SpriteRef> sprites_;
  std::unordered_map<std::string, std::vector<platform::ui::SpriteRef>> spritesheets_;
};
