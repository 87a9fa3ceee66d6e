/*
 * Reads and writes the size and owner of a map editor point through the data record that belongs
 * to its kind, and registers those records as one polymorphic family. The getters and setters
 * switch on pointType, then go through helpers that check the record's actual type. Getters answer
 * with defaults when the record is missing, while setters create it for the kinds they support. A
 * record that disagrees with the kind raises an error rather than being replaced.
 */
#include "gameconfig/editor_points.h"

#include <string>
#include <utility>

#include "foundation/common/errors.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/protobuf/family_operations.h"

namespace trelk::gameconfig {

namespace {

// The point's data as the subtype its kind carries; null without data.
template <class D>
D* DataOfKind(const EditorPoint& point) {
  if (!point.data) return nullptr;
  D* d = point.data.As<D>();
  // SetEditorPointType leaves the old record in place, so a mismatch shows up only here, at the
  // next access that needs the new kind's data.
  if (d == nullptr) {
    throw common::InvalidOperationError(
        "editor point " + point.name.value_or("") + " of type " +
        EditorPointTypeKey(point.pointType) + " carries data of another kind");
  }
  return d;
}

// A record created here stays attached to the point, with D's defaults in the fields the caller
// leaves alone.
template <class D>
D& DataOfKindOrNew(EditorPoint& point) {
  if (!point.data) point.data = protobuf::Poly<EditorPointData>(D{});
  return *DataOfKind<D>(point);
}

}  // namespace

const common::LongPosition& EditorPoint::OneTileBounds() {
  static const common::LongPosition kOneTile(1000, 1000);
  return kOneTile;
}

// Null means a record without bounds; a missing record gives one tile instead. The caller doesn't
// own the result, which points into the record or at the shared static.
const common::LongPosition* EditorPoint::GetBounds() const {
  if (!data) return &OneTileBounds();
  switch (pointType) {
    case EditorPointType::Obstacle:
      return DataOfKind<ObstacleEditorPointData>(*this)->bounds.get();
    case EditorPointType::Teleport:
      return DataOfKind<TeleportEditorPointData>(*this)->bounds.get();
    case EditorPointType::Tile:
      return DataOfKind<TileEditorPointData>(*this)->bounds.get();
    default:
      return &OneTileBounds();
  }
}

// Spawn points and stationary NPCs give -1 even though their records have a playerId.
int32_t EditorPoint::GetPlayerId() const {
  if (!data) return -1;
  switch (pointType) {
    case EditorPointType::Tower:
      return DataOfKind<TowerEditorPointData>(*this)->playerId;
    case EditorPointType::Tile:
      return DataOfKind<TileEditorPointData>(*this)->playerId;
    default:
      return -1;
  }
}

// Teleports ignore the call, although GetBounds reads theirs.
void EditorPoint::SetBounds(common::LongPosition bounds) {
  switch (pointType) {
    case EditorPointType::Tile:
      DataOfKindOrNew<TileEditorPointData>(*this).bounds = std::move(bounds);
      break;
    case EditorPointType::Obstacle:
      DataOfKindOrNew<ObstacleEditorPointData>(*this).bounds = std::move(bounds);
      break;
    default:
      break;
  }
}

// On a tile without data, SetPlayerId(2) creates a record with playerId 2 and no bounds, so
// GetBounds changes from one tile to null.
void EditorPoint::SetPlayerId(int32_t playerId) {
  if (pointType != EditorPointType::Tile) return;
  DataOfKindOrNew<TileEditorPointData>(*this).playerId = playerId;
}

// These numbers are separate from EditorPointType: Tile is 11 there but 109 here.
void RegisterEditorPoints(protobuf::TrelkPolyRegistry& r) {
  r.Register<PlayerSpawnEditorPointData, EditorPointData>(100);
  r.Register<StationaryNPCEditorPointData, EditorPointData>(101);
  r.Register<NpcSpawnEditorPointData, EditorPointData>(102);
  r.Register<ObstacleEditorPointData, EditorPointData>(103);
  r.Register<TeleportEditorPointData, EditorPointData>(106);
  r.Register<TowerEditorPointData, EditorPointData>(107);
  r.Register<ItemEditorPointData, EditorPointData>(108);
  r.Register<TileEditorPointData, EditorPointData>(109);
  r.Register<ItemSpawnPointEditorPointData, EditorPointData>(110);
  r.Register<DestructibleObstacleEditorPointData, EditorPointData>(111);
}

}  // namespace trelk::gameconfig

PB_DEFINE_MESSAGE(trelk::gameconfig::WeightedItem);
PB_DEFINE_FAMILY(trelk::gameconfig::EditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::PlayerSpawnEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::StationaryNPCEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::NpcSpawnEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::ObstacleEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::TeleportEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::TowerEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::ItemEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::TileEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::ItemSpawnPointEditorPointData);
PB_DEFINE_POLY(trelk::gameconfig::DestructibleObstacleEditorPointData);
PB_DEFINE_MESSAGE(trelk::gameconfig::EditorPoint);
PB_DEFINE_MESSAGE(trelk::gameconfig::EditorPointList);

// Each container defined here pairs with a PB_EXTERN line at the end of the header.
PB_DEFINE_MAP(std::string, trelk::gameconfig::EditorPointList);
PB_DEFINE_OWNED(trelk::gameconfig::EditorPoint);
PB_DEFINE_VECTOR(trelk::gameconfig::EditorPoint);
PB_DEFINE_VECTOR(trelk::gameconfig::EditorPointList);
PB_DEFINE_VECTOR(trelk::gameconfig::WeightedItem);
