/*
 * Turns a map's background between stored tile data and live scene objects, in both directions.
 * Loading builds one object per layer under the map's root and one child per tile, with a
 * transform and a sprite renderer. Collecting walks the same tree back into a MapViewData, and
 * saving serializes that, compresses it and writes it to a file named after the map. Both
 * directions start from RootOf, so they work on the same subtree.
 */
#include "presentation/world/map_view.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/common/compression.h"
#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "platform/safe_path.h"
#include "platform/storage/files.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "ui/media/sprite_pools.h"

namespace {

using platform::engine::GameObject;
using trelk::gameconfig::MapViewData;
using trelk::gameconfig::MapViewLayer;
using trelk::gameconfig::MapViewTile;
namespace world = platform::world;

constexpr std::string_view kSheetFolder = "Background/";

// Falls back to the map view's own object when the root reference is empty, so callers get an
// object either way.
GameObject& RootOf(const MapView& mapView) {
  GameObject* root = mapView.root.Get();
  return root != nullptr ? *root : mapView.Object();
}

// Quaternions bring an angle back with float noise (89.99999); the data keeps
// thousandths of a degree.
float RoundedDegrees(float degrees) {
  // Worked in double, so that scaling by 1000 adds no float error of its own: 89.99999 becomes
  // 89999.99, rounds to 90000 and comes back as 90. An angle just under a full turn, such as
  // 359.9999, comes back as 360, which the caller has to treat as no rotation.
  return static_cast<float>(std::round(static_cast<double>(degrees) * 1000.0) / 1000.0);
}

}  // namespace

// Adds to whatever the root already holds; nothing is removed first, so a second call on the same
// map view creates a second set of layers. onTileAdded may be empty.
void MapViewService::LoadBackgroundSpritesFromData(const MapViewData& data, MapView& mapView,
                                                   const OnTileAdded& onTileAdded) const {
  SpritesheetPool sheets(sprites_);
  for (const std::string& name : data.spritesheets) {
    if (auto path = MapViewData::SpritesheetResource(name)) {
      sheets.LoadSpritesheet(*path);
    } else {
      common::MWLogger::Warn("map background: sprite sheet name refused:", name);
    }
  }

  GameObject& root = RootOf(mapView);
  platform::engine::Engine& engine = root.GetEngine();
  // Sheet and sprite pairs already warned about, so a sprite missing from a hundred tiles is
  // logged once.
  std::set<std::pair<std::string, std::string>> missing;
  for (const MapViewLayer& layer : data.layers) {
    const std::string layerName = layer.name.value_or("");
    GameObject& layerObject = engine.CreateObject(layerName, &root);
    // Depth belongs to the layer object; its tiles are created with z 0 beneath it.
    world::Transform::Of(layerObject).SetPosition({0, 0, layer.z});

    for (const MapViewTile& tile : layer.tiles) {
      const std::string spriteName = tile.spriteName.value_or("");
      GameObject& tileObject = engine.CreateObject(spriteName, &layerObject);
      auto& transform = tileObject.AddComponent<world::Transform>(world::Vec3{tile.x, tile.y, 0});
      auto& renderer = tileObject.AddComponent<world::SpriteRenderer>();
      renderer.SetSortingOrder(tile.sortingOrder);
      renderer.SetSortingLayer(tile.sortingLayerID);
      renderer.SetMaterial(mapView.material);

      // Empty when the tile's sheet name gives no resource path. The sprite reference is then
      // empty too, so the branch that dereferences sheet is not entered.
      const std::optional<std::string> sheet = MapViewData::SpritesheetResource(tile.spritesheet);
      const platform::ui::SpriteRef sprite =
          sheet ? sheets.GetSprite(*sheet, spriteName) : platform::ui::SpriteRef{};
      // A sprite without a positive width and height counts as missing. The tile object stays in
      // the scene without a sprite, and its scale, rotation and callback are still handled below.
      if (sprite && sprite->size.x > 0 && sprite->size.y > 0) {
        renderer.SetSprite(*sheet, spriteName);
        // The size in world units is the pixel size divided by kPixelsPerUnit.
        renderer.SetSize({sprite->size.x / kPixelsPerUnit, sprite->size.y / kPixelsPerUnit});
      } else if (missing.emplace(tile.spritesheet.value_or(""), spriteName).second) {
        common::MWLogger::Warn("map background: no sprite", spriteName, "in sheet",
                               tile.spritesheet.value_or(""));
      }

      // A flattened scale, as the authoring tool stores it: the sprites lie
      // in the x-y plane, which the z scale does not touch.
      if (const auto scale = tile.GetScale()) transform.SetLocalScale({scale->x, scale->y, 0});
      if (tile.rotation != 0.0f) transform.SetLocalEulerAngles({0, 0, tile.rotation});
      // Called last, when the tile's transform and renderer are fully set up.
      if (onTileAdded) onTileAdded(tile, tileObject, layerName);
    }
  }
}

// Each direct child of the root becomes a layer, and the renderers found under it are flattened
// into that layer's tile list, however deep they sit. A layer is kept even if none of its
// renderers qualify.
MapViewData MapViewService::CollectBackgroundSpritesData(const MapView& mapView) {
  MapViewData data;
  const GameObject& root = RootOf(mapView);
  std::set<std::string> seenSheets;
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    const GameObject& child = *root.Child(i);
    MapViewLayer layer;
    layer.name = child.Name();
    layer.z = world::Transform::WorldMatrixOf(child).Translation().z;
    for (const world::SpriteRenderer* renderer :
         child.GetComponentsInChildren<world::SpriteRenderer>()) {
      const GameObject& o = renderer->Object();
      if (!renderer->HasSprite()) {
        common::MWLogger::Log("map background: no sprite on", o.Name());
        continue;
      }
      const std::string& sheet = renderer->Sheet();
      // The name must be longer than the folder prefix, so that something is left once the prefix
      // is cut off: "Background/forest" is stored as "forest", while "Background/" alone is
      // skipped.
      if (sheet.size() <= kSheetFolder.size() ||
          sheet.compare(0, kSheetFolder.size(), kSheetFolder) != 0) {
        common::MWLogger::Log("map background: sheet", sheet, "of", o.Name(), "is not under",
                              kSheetFolder);
        continue;
      }
      MapViewTile tile;
      const world::Vec3 at = world::Transform::WorldMatrixOf(o).Translation();
      tile.x = at.x;
      tile.y = at.y;
      // An object without a transform of its own keeps the tile's default scale and rotation.
      const world::Transform* own = o.GetComponent<world::Transform>();
      if (own != nullptr) {
        const world::Vec3 scale = own->LocalScale();
        // Only a scale other than 1 is written, and the field takes the scale factor itself, not
        // just a sign.
        if (scale.x != 1.0f) tile.flipX = scale.x;
        if (scale.y != 1.0f) tile.flipY = scale.y;
        const float degrees = RoundedDegrees(own->LocalEulerAngles().z);
        if (degrees != 0.0f && degrees != 360.0f) tile.rotation = degrees;
      }
      tile.spriteName = renderer->SpriteName();
      tile.spritesheet = sheet.substr(kSheetFolder.size());
      tile.sortingLayerID = renderer->SortingLayer();
      tile.sortingOrder = renderer->SortingOrder();
      // Lists each sheet once, in the order of first use.
      if (seenSheets.insert(*tile.spritesheet).second)
        data.spritesheets.push_back(*tile.spritesheet);
      layer.tiles.push_back(std::move(tile));
    }
    data.layers.push_back(std::move(layer));
  }
  return data;
}

// Cuts kOriginalSuffix off once, if present, then checks what remains, so the name that was
// checked is the one that goes into the path.
std::string MapViewService::DataFileName(std::string_view mapName) {
  std::string_view name = mapName;
  if (name.size() >= kOriginalSuffix.size() &&
      name.substr(name.size() - kOriginalSuffix.size()) == kOriginalSuffix) {
    name.remove_suffix(kOriginalSuffix.size());
  }
  platform::RequirePlainRelativeName(name, "map name");
  return std::string(name) + ".bytes";
}

std::string MapViewService::SaveBackgroundSpritesData(const MapView& mapView,
                                                      std::string_view mapName,
                                                      std::string_view folder) const {
  // Worked out before anything touches the disk, so the name check comes ahead of creating
  // folders.
  const std::string fileName = DataFileName(mapName);
  if (files_ == nullptr)
    throw std::logic_error("the map view service has no file system to save into");

  std::string dir;
  // A folder starting with a slash is used as it stands; any other is placed under the persistent
  // data path. With "/data" as that path, folder "maps" and map "m1" give "/data/maps/m1.bytes",
  // and an empty folder gives "/data/m1.bytes".
  if (folder.empty() || folder.front() != '/') {
    dir = files_->PersistentDataPath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
  }
  dir += folder;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string path = dir + fileName;
  // A plain name may hold folders of its own.
  files_->CreateDirectories(path.substr(0, path.rfind('/')));

  const MapViewData data = CollectBackgroundSpritesData(mapView);
  const protobuf::Bytes raw = protobuf::MessageWriter::ToBytes(data);
  // The file holds the compressed message, so a reader must decompress before parsing.
  files_->WriteBytes(path, common::Compression::Compress(raw));

  size_t tiles = 0;
  for (const MapViewLayer& layer : data.layers) tiles += layer.tiles.size();
  common::MWLogger::Log("total tiles: " + std::to_string(tiles));
  common::MWLogger::Log("saved to " + path);
  return path;
}
