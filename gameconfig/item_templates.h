#pragma once

// The pickup templates of the configuration: the family base. Its kinds, with
// what the items do in battle, come with the items subsystem.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/protobuf/poly.h"
#include "gameconfig/forward.h"

namespace trelk::gameconfig::items {

class ItemTemplate : public protobuf::PolyBase<ItemTemplate> {
 public:
  PB_SPECIAL_MEMBERS(ItemTemplate);
  std::optional<std::string> id;
  int32_t activationTick = 0;
  int32_t collisionRadius = 0;
  std::optional<std::string> itemViewAsset;
  int32_t disappearAfterTicks = 0;
  std::optional<std::string> eatItemVFX;
  std::optional<std::string> audioClipName;

  PB_BASE_FIELDS(PB_FIELD(1, id), PB_FIELD(3, activationTick), PB_FIELD(5, collisionRadius),
                 PB_FIELD(7, itemViewAsset), PB_FIELD(8, disappearAfterTicks),
                 PB_FIELD(9, eatItemVFX), PB_FIELD(10, audioClipName))

  // A new battle item of this template's kind (a `trelk::model::ItemTO`),
  // owned by the caller; null for a kind this client does not know. Typed by
  // its message interface because the battle item family lives above this
  // library.
  virtual std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(
      model::CreateItemContext& /*context*/) const {
    return nullptr;
  }
};

using UnknownItemTemplate = protobuf::UnknownPoly<ItemTemplate>;
using ItemTemplateFieldReader = protobuf::PolyFieldReader<ItemTemplate>;

}  // namespace trelk::gameconfig::items

namespace trelk::gameconfig {
using items::ItemTemplate;
using items::ItemTemplateFieldReader;
using items::UnknownItemTemplate;
}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, ::protobuf::Poly<trelk::gameconfig::items::ItemTemplate>);
