// The built-in sprite sheets as the art generator writes them: an index of
// sheets, and for each a PNG and an atlas of named rectangles.
//
//   Sheets/index.txt    one "<sheet name> <resource path>" a line
//   <path>.png          the texture
//   <path>.atlas        "atlas <width> <height>", then one sprite a line:
//                       "<name> <x> <y> <w> <h> <left> <top> <right> <bottom>"
//                       (integer pixels; the last four are nine-slice borders)
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/sprite_sheet.h"
#include "platform/resources/resources.h"

namespace trelk::art {

inline constexpr std::string_view kSheetIndex = "Sheets/index.txt";

// A built-in sheet that cannot be read: the message names the sheet.
class BuiltInSheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SheetEntry {
  std::string name;  // what screens ask the registry for ("CommonUI", "Heroes/ranger")
  std::string path;  // resource path without extension ("Sheets/CommonUI")
  bool operator==(const SheetEntry&) const = default;
};

struct AtlasSprite {
  std::string name;
  platform::render::Sprite sprite;
};

// Parsers of the two text formats; both throw BuiltInSheetError.
std::vector<SheetEntry> ParseSheetIndex(std::string_view text);
// `sheet` only names the sheet in errors. The declared size must equal the
// texture's (`width` x `height`).
std::vector<AtlasSprite> ParseAtlas(std::string_view text, std::string_view sheet, int width,
                                    int height);

// The writers the generator uses, so that both sides agree on the format.
std::string WriteSheetIndex(const std::vector<SheetEntry>& entries);
std::string WriteAtlas(int width, int height, const std::vector<AtlasSprite>& sprites);

// A PNG in memory; refuses a header claiming more than Texture::kMaxSide
// before decoding anything. Throws BuiltInSheetError naming `what`.
platform::render::Texture DecodePng(const std::vector<uint8_t>& bytes, std::string_view what);

// Reads one sheet: its PNG and atlas from `resources`.
platform::render::SpriteSheet LoadBuiltInSheet(const platform::resources::IResources& resources,
                                               const SheetEntry& entry);

// Registers every sheet of the index under its name; nothing is read but the
// index until a sheet is first asked for. `resources` must outlive the
// registry's use of these sources. Returns the number of sheets; throws
// BuiltInSheetError when the index is missing or malformed.
int RegisterBuiltInSheets(platform::render::SheetRegistry& registry,
                          const platform::resources::IResources& resources);

}  // namespace trelk::art
