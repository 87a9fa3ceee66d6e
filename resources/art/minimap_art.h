// The tile atlas the developer tools build minimaps from: 8 x 8-pixel cells,
// 3 columns by 8 rows, rows counted upward from the bottom edge.
#pragma once

#include <vector>

#include "platform/render/texture.h"
#include "resources/art/art.h"

namespace trelk::art {

inline constexpr const char* kMinimapAtlasName = "minimap-tex";
inline constexpr int kMinimapCell = 8;
inline constexpr int kMinimapAtlasColumns = 3;
inline constexpr int kMinimapAtlasRows = 8;

// Draws the whole atlas into (0, 0, 24, 64).
void DrawMinimapAtlas(cairo_t* cr);
// The atlas as a texture, drawn once.
const platform::render::Texture& MinimapAtlas();
// The sheet "minimap-tex" with the atlas as its one sprite.
void AddMinimapArt(std::vector<SheetArt>& out);

}  // namespace trelk::art
