// The item kinds: each template makes the battle item of its own kind, and
// the item acts when a chain touches it (or, for the bomb, on its own timer).
// The life cycle shared by every kind (activation, trigger, end) and its
// installation into a battle's services are at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/item_templates.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::items {

// The item groups of the type registry.
void RegisterItems(protobuf::TrelkPolyRegistry& registry);

// Activation: the view event, the collidable (when the template has a
// collision radius of at least 1, its id kept in ngItemId), the kind's step.
void Activate(model::BattleProcessContext& context, model::items::ItemTO& item);
void InitItemCollision(model::BattleProcessContext& context, model::items::ItemTO& item);
// The kind's action, then the end.
void TriggerItem(model::BattleProcessContext& context, model::items::ItemTO& item);
// Drops the collidable and the state entry; the removal event goes out in
// every case. The item may be destroyed by the call.
void EndItem(model::BattleProcessContext& context, model::items::ItemTO& item);

class BattleItemLifecycle final : public simulation::ItemLifecycle {
 public:
  void Activate(model::BattleProcessContext& context, model::items::ItemTO& item) override;
  void TriggerItem(model::BattleProcessContext& context, model::items::ItemTO& item) override;
  void EndItem(model::BattleProcessContext& context, model::items::ItemTO& item) override;
};

// Fills the factory's item slot.
void InstallItemRules(BattleRepositoryFactory& factory);

}  // namespace trelk::items

namespace trelk::gameconfig::items {

class FreezeTemplateItem : public protobuf::PolyMessage<FreezeTemplateItem, ItemTemplate> {
 public:
  // A duration in ticks, not a tick number.
  int32_t unfreezeTick = 0;
  PB_FIELDS(PB_FIELD(101, unfreezeTick))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class SpellCoolDownReduceItem : public protobuf::PolyMessage<SpellCoolDownReduceItem, ItemTemplate> {
 public:
  int32_t boostPercentage = 0;
  PB_FIELDS(PB_FIELD(101, boostPercentage))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class BombermanBombItemTemplate
    : public protobuf::PolyMessage<BombermanBombItemTemplate, ItemTemplate> {
 public:
  PB_SPECIAL_MEMBERS(BombermanBombItemTemplate);
  int32_t explodeDelayTicks = 0;
  int32_t explosionLength = 0;
  int32_t explosionWidth = 0;
  std::optional<std::string> explosionVFX;
  int32_t explosionVFXDurationMS = 0;
  bool canDestroyObstacles = false;
  int32_t defaultHpDamageRatio = 0;
  std::optional<std::string> audioPlayerAsset;
  int32_t explosionShakeDurationMS = 0;
  PB_FIELDS(PB_FIELD(102, explodeDelayTicks), PB_FIELD(103, explosionLength),
            PB_FIELD(104, explosionWidth), PB_FIELD(105, explosionVFX),
            PB_FIELD(106, explosionVFXDurationMS), PB_FIELD(107, canDestroyObstacles),
            PB_FIELD(108, defaultHpDamageRatio), PB_FIELD(109, audioPlayerAsset),
            PB_FIELD(110, explosionShakeDurationMS))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class HealingItem : public protobuf::PolyMessage<HealingItem, ItemTemplate> {
 public:
  int32_t amountPercentage = 0;
  PB_FIELDS(PB_FIELD(101, amountPercentage))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class CoinLootItem : public protobuf::PolyMessage<CoinLootItem, ItemTemplate> {
 public:
  int32_t amount = 0;
  PB_FIELDS(PB_FIELD(101, amount))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class ShieldItem : public protobuf::PolyMessage<ShieldItem, ItemTemplate> {
 public:
  int32_t durationTicks = 0;
  PB_FIELDS(PB_FIELD(101, durationTicks))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class MysteryBoxItem : public protobuf::PolyMessage<MysteryBoxItem, ItemTemplate> {
 public:
  std::vector<std::string> itemIds;
  std::vector<std::string> badItemIds;
  int32_t numOfItems = 0;
  PB_FIELDS(PB_FIELD(101, itemIds), PB_FIELD(102, badItemIds), PB_FIELD(103, numOfItems))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

class BattleCoinItem : public protobuf::PolyMessage<BattleCoinItem, ItemTemplate> {
 public:
  int32_t amount = 0;
  PB_FIELDS(PB_FIELD(101, amount))
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext& context) const override;
};

}  // namespace trelk::gameconfig::items

namespace trelk::model::items {

// The picker is not recorded: the removal event carries 0.
class FreezeItemTO : public protobuf::PolyMessage<FreezeItemTO, ItemTO> {
 public:
  PB_FIELDS()
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
};

class SpellCoolDownReduceItemTO : public protobuf::PolyMessage<SpellCoolDownReduceItemTO, ItemTO> {
 public:
  int32_t boostPercentage = 0;
  PB_FIELDS(PB_FIELD(101, boostPercentage))
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
};

class BombermanBombItemTO : public protobuf::PolyMessage<BombermanBombItemTO, ItemTO> {
 public:
  int32_t ownerPlayerId = 0;
  // Below 1 the bomb goes off without any effect.
  int32_t damage = 0;
  PB_FIELDS(PB_FIELD(101, ownerPlayerId), PB_FIELD(102, damage))
  // Explodes at once; the picker is not recorded.
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
  // Files the bomb's own trigger.
  void ActivateItem(BattleProcessContext& context) override;
  void ApplyItemAction(BattleProcessContext& context) override;
  void Explode(BattleProcessContext& context, const gameconfig::items::BombermanBombItemTemplate& t);
  // The blast rectangle around the bomb's position.
  BoundingBoxTO ExplosionBox(const gameconfig::items::BombermanBombItemTemplate& t) const;
};

class HealingItemTO : public protobuf::PolyMessage<HealingItemTO, ItemTO> {
 public:
  int32_t amountPercentage = 0;
  PB_FIELDS(PB_FIELD(101, amountPercentage))
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
};

class CoinLootItemTO : public protobuf::PolyMessage<CoinLootItemTO, ItemTO> {
 public:
  // Where the view first shows the item; no rule reads it.
  protobuf::Owned<LongPosition> spawnPosition;
  PB_FIELDS(PB_FIELD(101, spawnPosition))
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
};

class ShieldItemTO : public protobuf::PolyMessage<ShieldItemTO, ItemTO> {
 public:
  int32_t durationTicks = 0;
  PB_FIELDS(PB_FIELD(101, durationTicks))
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
};

class MysteryBoxItemTO : public protobuf::PolyMessage<MysteryBoxItemTO, ItemTO> {
 public:
  // Boxes drawn by boxes open up to this depth; a deeper one only records
  // its picker, so a configuration whose boxes list boxes cannot recurse
  // without bound.
  static constexpr int32_t kMaxNestedBoxes = 4;

  PB_FIELDS()
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
  void Open(BattleProcessContext& context, TrelkTO& chain, int32_t depth);
  // Applies one drawn item to the chain; an id naming no template does nothing.
  static void PlaceAndProcessItem(BattleProcessContext& context, TrelkTO& chain,
                                  const std::string& itemId, int32_t depth);
};

class BattleCoinItemTO : public protobuf::PolyMessage<BattleCoinItemTO, ItemTO> {
 public:
  PB_FIELDS()
  void HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) override;
};

}  // namespace trelk::model::items

PB_EXTERN_POLY(trelk::gameconfig::items::BattleCoinItem);
PB_EXTERN_POLY(trelk::gameconfig::items::BombermanBombItemTemplate);
PB_EXTERN_POLY(trelk::gameconfig::items::CoinLootItem);
PB_EXTERN_POLY(trelk::gameconfig::items::FreezeTemplateItem);
PB_EXTERN_POLY(trelk::gameconfig::items::HealingItem);
PB_EXTERN_POLY(trelk::gameconfig::items::MysteryBoxItem);
PB_EXTERN_POLY(trelk::gameconfig::items::ShieldItem);
PB_EXTERN_POLY(trelk::gameconfig::items::SpellCoolDownReduceItem);
PB_EXTERN_POLY(trelk::model::items::BattleCoinItemTO);
PB_EXTERN_POLY(trelk::model::items::BombermanBombItemTO);
PB_EXTERN_POLY(trelk::model::items::CoinLootItemTO);
PB_EXTERN_POLY(trelk::model::items::FreezeItemTO);
PB_EXTERN_POLY(trelk::model::items::HealingItemTO);
PB_EXTERN_POLY(trelk::model::items::MysteryBoxItemTO);
PB_EXTERN_POLY(trelk::model::items::ShieldItemTO);
PB_EXTERN_POLY(trelk::model::items::SpellCoolDownReduceItemTO);
