#pragma once

// The special-floor-tile templates of the configuration: the family base. Its
// kinds, with what the tiles do in battle, come with the items subsystem.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/protobuf/poly.h"
#include "gameconfig/forward.h"

namespace trelk::gameconfig {
class TileEditorPointData;
}  // namespace trelk::gameconfig

namespace trelk::gameconfig::tiles {

class TileTemplate : public protobuf::PolyBase<TileTemplate> {
 public:
  PB_SPECIAL_MEMBERS(TileTemplate);
  std::optional<std::string> id;
  int32_t activationTick = 0;
  int32_t tickIntervalInTicks = 0;
  std::optional<std::string> tileViewAsset;
  std::optional<std::string> activateVFX;
  int32_t respawnTicks = 0;
  bool isDestroyable = false;

  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(2, activationTick), PB_FIELD(3, tickIntervalInTicks),
                 PB_FIELD(7, tileViewAsset), PB_FIELD(8, activateVFX), PB_FIELD(9, respawnTicks),
                 PB_FIELD(10, isDestroyable))

  // The poison kind and kinds derived from it answer true; the map's poison
  // tile query keeps only those.
  virtual bool IsPoisonTile() const { return false; }

  // A new battle tile of this template's kind (a `trelk::model::TileTO`), owned
  // by the caller; null for a kind this client does not know. The result is
  // typed by its message interface because the battle tile family lives above
  // this library.
  virtual std::unique_ptr<protobuf::IPolyMessage> CreateTileTO(
      model::BattleOngoingTO& /*progress*/, const TileEditorPointData& /*data*/) const {
    return nullptr;
  }
};

using UnknownTileTemplate = protobuf::UnknownPoly<TileTemplate>;
using TileTemplateFieldReader = protobuf::PolyFieldReader<TileTemplate>;

}  // namespace trelk::gameconfig::tiles

namespace trelk::gameconfig {
using tiles::TileTemplate;
using tiles::TileTemplateFieldReader;
using tiles::UnknownTileTemplate;
}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::tiles::TileTemplate>);
