#pragma once

// A map's background: the sprite layers built from its view data under the
// background template's MapView, and the authoring writer that turns a laid-out
// background back into that data.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gameconfig/map_view_data.h"
#include "platform/engine/scene.h"
#include "platform/render/material.h"

class ISpriteLoader;

namespace platform::storage {
class IFileSystem;
}

// Set on a map background template; no behaviour of its own.
class MapView : public platform::engine::Component {
 public:
  // Where the layers are built; when it is gone, the MapView's own object.
  platform::engine::WeakRef<platform::engine::GameObject> root;
  // Given to every background sprite; may be null.
  std::shared_ptr<platform::render::Material> material;
};

class MapViewService {
 public:
  static constexpr std::string_view defaultConfigFile = "Assets/Configs/Resources/";
  // Background sprites are sized at this many pixels a world unit, so a
  // 128-pixel ground tile covers one tile of the map.
  static constexpr float kPixelsPerUnit = 128;
  // The suffix an authoring scene's name may carry; the data file drops it.
  static constexpr std::string_view kOriginalSuffix = "-original";

  using OnTileAdded =
      std::function<void(const trelk::gameconfig::MapViewTile& tile,
                         platform::engine::GameObject& tileObject, const std::string& layer)>;

  // `sprites` gives the sheets the tiles name; `files`, needed only to save,
  // is where the authoring writer writes. Both must outlive the service.
  explicit MapViewService(ISpriteLoader& sprites, platform::storage::IFileSystem* files = nullptr)
      : sprites_(sprites), files_(files) {}

  // One object per layer under the view's root at world (0, 0, z), and one
  // per tile under it with a sprite renderer of "Background/" + its sheet.
  // A tile whose sheet or sprite is missing (or whose sheet name is not a
  // plain name) keeps its object but shows nothing; each such sprite is
  // logged once. `onTileAdded`, when given, runs after each tile.
  void LoadBackgroundSpritesFromData(const trelk::gameconfig::MapViewData& data, MapView& mapView,
                                     const OnTileAdded& onTileAdded = {}) const;

  // The data of a laid-out background: a layer per direct child of the root
  // (its world depth as z), a tile per active sprite renderer below it.
  // Renderers without a sprite, or drawing a sheet outside "Background/",
  // are logged and left out.
  static trelk::gameconfig::MapViewData CollectBackgroundSpritesData(const MapView& mapView);

  // "meadow-original" and "meadow" both give "meadow.bytes". Throws
  // platform::UnsafePathError for a name that is empty without the suffix
  // or not a plain relative name.
  static std::string DataFileName(std::string_view mapName);

  // Writes the gzip-compressed data of the background into `folder` (below
  // the file system's root unless it is absolute), creating the folder, and
  // returns the file's path. Throws platform::UnsafePathError before
  // anything is written for a name that DataFileName refuses,
  // platform::storage::FileError when the file cannot be written and
  // std::logic_error when the service was made without a file system.
  std::string SaveBackgroundSpritesData(const MapView& mapView, std::string_view mapName,
                                        std::string_view folder = defaultConfigFile) const;

 private:
  ISpriteLoader& sprites_;
  platform::storage::IFileSystem* files_;
};
