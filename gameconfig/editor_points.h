#pragma once

// The points that the map editor places on a map, grouped by kind, with the
// kind-specific settings as one polymorphic data record per point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/enum_names.h"
#include "foundation/common/long_position.h"
#include "foundation/protobuf/poly.h"
#include "gameconfig/direction.h"

namespace protobuf {
class TrelkPolyRegistry;
}  // namespace protobuf

namespace trelk::gameconfig {

enum class EditorPointType : int32_t {
  PlayerSpawn = 0,
  StationaryNPC = 1,
  NpcSpawn = 2,
  Obstacle = 3,
  Teleport = 6,
  Tower = 7,
  Base = 8,
  Item = 9,
  Tile = 11,
  ItemSpawnPoint = 12,
  DestroyableObstacle = 13,
};

inline constexpr common::EnumNameTable<EditorPointType, 11> kEditorPointTypeNames{{
    {EditorPointType::PlayerSpawn, "PlayerSpawn"},
    {EditorPointType::StationaryNPC, "StationaryNPC"},
    {EditorPointType::NpcSpawn, "NpcSpawn"},
    {EditorPointType::Obstacle, "Obstacle"},
    {EditorPointType::Teleport, "Teleport"},
    {EditorPointType::Tower, "Tower"},
    {EditorPointType::Base, "Base"},
    {EditorPointType::Item, "Item"},
    {EditorPointType::Tile, "Tile"},
    {EditorPointType::ItemSpawnPoint, "ItemSpawnPoint"},
    {EditorPointType::DestroyableObstacle, "DestroyableObstacle"},
}};
constexpr const auto& EnumNames(EditorPointType) { return kEditorPointTypeNames; }

// The value's name ("PlayerSpawn", ...); empty for a number that names no value.
constexpr std::string_view EditorPointTypeName(EditorPointType value) {
  return common::FindName(value);
}
// False when `name` is no value name (exact, case-sensitive).
constexpr bool TryParseEditorPointType(std::string_view name, EditorPointType& out) {
  return common::TryParse(name, out);
}
// The key of a kind in a map's grouped points: the value's name, or the
// decimal digits of a number that names no value.
inline std::string EditorPointTypeKey(EditorPointType value) { return common::NameOf(value); }

// One entry of a weighted choice of items.
class WeightedItem : public protobuf::Message<WeightedItem> {
 public:
  int32_t weight = 0;
  std::optional<std::string> id;

  PB_FIELDS(PB_FIELD(1, weight), PB_FIELD(2, id))
};

// The kind-specific settings of a point; no fields of its own.
class EditorPointData : public protobuf::PolyBase<EditorPointData> {
 public:
  PB_BASE_FIELDS()
};

using UnknownEditorPointData = protobuf::UnknownPoly<EditorPointData>;
using EditorPointDataFieldReader = protobuf::PolyFieldReader<EditorPointData>;

class PlayerSpawnEditorPointData
    : public protobuf::PolyMessage<PlayerSpawnEditorPointData, EditorPointData> {
 public:
  int32_t playerId = 0;
  int32_t teamId = 0;
  Direction direction = Direction::E;

  PB_FIELDS(PB_FIELD(101, playerId), PB_FIELD(102, teamId), PB_FIELD(103, direction))
};

class StationaryNPCEditorPointData
    : public protobuf::PolyMessage<StationaryNPCEditorPointData, EditorPointData> {
 public:
  std::optional<std::string> templateId;
  int32_t playerId = 0;
  Direction facing = Direction::E;

  PB_FIELDS(PB_FIELD(101, templateId), PB_FIELD(102, playerId), PB_FIELD(103, facing))
};

class NpcSpawnEditorPointData
    : public protobuf::PolyMessage<NpcSpawnEditorPointData, EditorPointData> {
 public:
  int32_t playerId = 0;
  int32_t teamId = 0;
  Direction direction = Direction::E;
  bool isBoss = false;

  PB_FIELDS(PB_FIELD(101, playerId), PB_FIELD(102, teamId), PB_FIELD(103, direction),
            PB_FIELD(105, isBoss))
};

class ObstacleEditorPointData
    : public protobuf::PolyMessage<ObstacleEditorPointData, EditorPointData> {
 public:
  protobuf::Owned<common::LongPosition> bounds;

  PB_FIELDS(PB_FIELD(101, bounds))
};

class TeleportEditorPointData
    : public protobuf::PolyMessage<TeleportEditorPointData, EditorPointData> {
 public:
  protobuf::Owned<common::LongPosition> exitPosition;
  protobuf::Owned<common::LongPosition> bounds;

  PB_FIELDS(PB_FIELD(101, exitPosition), PB_FIELD(102, bounds))
};

// Carried by towers and bases alike.
class TowerEditorPointData : public protobuf::PolyMessage<TowerEditorPointData, EditorPointData> {
 public:
  int32_t playerId = 0;
  std::optional<std::string> templateId;
  Direction facing = Direction::E;
  int32_t teamId = 0;

  PB_FIELDS(PB_FIELD(101, playerId), PB_FIELD(102, templateId), PB_FIELD(103, facing),
            PB_FIELD(104, teamId))
};

class ItemEditorPointData : public protobuf::PolyMessage<ItemEditorPointData, EditorPointData> {
 public:
  std::optional<std::string> itemTemplateId;

  PB_FIELDS(PB_FIELD(101, itemTemplateId))
};

class TileEditorPointData : public protobuf::PolyMessage<TileEditorPointData, EditorPointData> {
 public:
  PB_SPECIAL_MEMBERS(TileEditorPointData);
  std::optional<std::string> tileTemplateId;
  protobuf::Owned<common::LongPosition> bounds;
  int32_t playerId = 0;
  bool sideShadow = false;
  bool bottomShadow = false;
  // Below 1: the tile template's own activation tick.
  int32_t activationTick = 0;

  PB_FIELDS(PB_FIELD(101, tileTemplateId), PB_FIELD(102, bounds), PB_FIELD(103, playerId),
            PB_FIELD(104, sideShadow), PB_FIELD(105, bottomShadow), PB_FIELD(106, activationTick))
};

class ItemSpawnPointEditorPointData
    : public protobuf::PolyMessage<ItemSpawnPointEditorPointData, EditorPointData> {
 public:
  std::vector<WeightedItem> itemsToSpawn;

  PB_FIELDS(PB_FIELD(100, itemsToSpawn))
};

class DestructibleObstacleEditorPointData
    : public protobuf::PolyMessage<DestructibleObstacleEditorPointData, EditorPointData> {
 public:
  std::optional<std::string> templateId;
  bool sideShadow = false;
  bool bottomShadow = false;

  PB_FIELDS(PB_FIELD(102, templateId), PB_FIELD(103, sideShadow), PB_FIELD(104, bottomShadow))
};

// Registers the ten data kinds under their type numbers.
void RegisterEditorPoints(protobuf::TrelkPolyRegistry& registry);

}  // namespace trelk::gameconfig

// How the battle's box-merging routine handles editor points, splitting
// multi-tile points into single tiles.
class GreedyElement {
 public:
  virtual ~GreedyElement() = default;
  // Null when the point has no position.
  virtual const common::LongPosition* GetPosition() const = 0;
  virtual trelk::gameconfig::EditorPointType GetEditorPointType() const = 0;
  // The point's size; null when its data holds none.
  virtual const common::LongPosition* GetBounds() const = 0;
  // The owning player slot, -1 when none.
  virtual int32_t GetPlayerId() const = 0;
  virtual void SetPosition(common::LongPosition position) = 0;
  virtual void SetEditorPointType(trelk::gameconfig::EditorPointType type) = 0;
  virtual void SetBounds(common::LongPosition bounds) = 0;
  virtual void SetPlayerId(int32_t playerId) = 0;

 protected:
  GreedyElement() = default;
  GreedyElement(const GreedyElement&) = default;
  GreedyElement& operator=(const GreedyElement&) = default;
};

namespace trelk::gameconfig {

// One point placed by the map editor.
class EditorPoint : public protobuf::Message<EditorPoint>, public GreedyElement {
 public:
  PB_SPECIAL_MEMBERS(EditorPoint);
  protobuf::Owned<common::LongPosition> position;
  EditorPointType pointType = EditorPointType::PlayerSpawn;
  std::optional<std::string> name;
  protobuf::Poly<EditorPointData> data;


  // The size of one map tile, reported by points that have no size of their own.
  static const common::LongPosition& OneTileBounds();

  // GreedyElement. The getters and setters of size and owner read and write
  // the data of the point's kind; data of another kind under Obstacle,
  // Teleport, Tower or Tile is a configuration error
  // (common::InvalidOperationError).
  const common::LongPosition* GetPosition() const override { return position.get(); }
  trelk::gameconfig::EditorPointType GetEditorPointType() const override { return pointType; }
  const common::LongPosition* GetBounds() const override;
  int32_t GetPlayerId() const override;
  void SetPosition(common::LongPosition value) override { position = std::move(value); }
  void SetEditorPointType(trelk::gameconfig::EditorPointType type) override { pointType = type; }
  void SetBounds(common::LongPosition bounds) override;
  void SetPlayerId(int32_t playerId) override;

  PB_FIELDS(PB_FIELD(1, position), PB_FIELD(2, pointType), PB_FIELD(3, name), PB_FIELD(4, data))
};

// The points of one kind; `pointType` is the kind's name and the key in the
// map's grouped points.
class EditorPointList : public protobuf::Message<EditorPointList> {
 public:
  std::optional<std::string> pointType;
  std::vector<EditorPoint> editorPoints;

  PB_FIELDS(PB_FIELD(1, pointType), PB_FIELD(2, editorPoints))
};

}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::EditorPointList);
PB_EXTERN_OWNED(trelk::gameconfig::EditorPoint);
PB_EXTERN_VECTOR(trelk::gameconfig::EditorPoint);
PB_EXTERN_VECTOR(trelk::gameconfig::EditorPointList);
PB_EXTERN_VECTOR(trelk::gameconfig::WeightedItem);

PB_EXTERN_POLY(trelk::gameconfig::DestructibleObstacleEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::ItemEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::ItemSpawnPointEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::NpcSpawnEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::ObstacleEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::PlayerSpawnEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::StationaryNPCEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::TeleportEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::TileEditorPointData);
PB_EXTERN_POLY(trelk::gameconfig::TowerEditorPointData);
