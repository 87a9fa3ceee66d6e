// The built-in sprite sheets, drawn by code from the built-in content: what
// trelk_make_art writes into the resources folder at build time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "platform/render/sprite_sheet.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/art/paint.h"

namespace trelk::art {

// Draws a sprite into (0, 0, w, h); the context is clipped to it.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct SpriteArt {
  std::string name;
  int w = 0;
  int h = 0;
  platform::render::Borders borders;
  DrawFn draw;
};

struct SheetArt {
  std::string name;  // the registry name ("CommonUI", "Heroes/ranger")
  std::string path;  // the resource path without extension ("Sheets/CommonUI")
  std::vector<SpriteArt> sprites;

  // The first sprite of a name wins: content may name one picture twice.
  void Add(std::string sprite, int w, int h, DrawFn draw, platform::render::Borders borders = {});
  bool Has(const std::string& sprite) const;
};

// Every sheet, in a fixed order, with the sprites the content names and the
// fixed UI sprites.
std::vector<SheetArt> BuildCatalog(const gameconfig::GameConfig& config);

struct PackedSheet {
  platform::render::Texture texture;
  std::vector<AtlasSprite> atlas;
};
// Places the sprites on shelves with a gap between them and draws them.
PackedSheet Pack(const SheetArt& sheet);

// Writes each sheet's PNG and atlas and the index below `folder`; each file is
// written beside and renamed, so an interrupted run leaves no half file.
void WriteArt(const std::filesystem::path& folder, const std::vector<SheetArt>& sheets);

}  // namespace trelk::art
