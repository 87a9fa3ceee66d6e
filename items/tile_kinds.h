// The special floor tiles: poison, healing, lightning, the essence well and
// invisibility cover. Each template makes the battle tile of its own kind;
// a listed tile acts whenever it is due (the tile step of the tick).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/tile_templates.h"
#include "model/families.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {
class LightningTileCollisionHandler;
class RandomNumberGenerator;
}  // namespace trelk::simulation

namespace trelk::items {

void RegisterTiles(protobuf::TrelkPolyRegistry& registry);

}  // namespace trelk::items

namespace trelk::gameconfig::tiles {

class PoisonTileTemplate : public protobuf::PolyMessage<PoisonTileTemplate, TileTemplate> {
 public:
  int32_t damagePercent = 0;
  PB_FIELDS(PB_FIELD(101, damagePercent))
  bool IsPoisonTile() const override { return true; }
  std::unique_ptr<protobuf::IPolyMessage> CreateTileTO(model::BattleOngoingTO& progress,
                                                       const TileEditorPointData& data) const override;
};

class HealingTileTemplate : public protobuf::PolyMessage<HealingTileTemplate, TileTemplate> {
 public:
  int32_t healAmountPercentage = 0;
  PB_FIELDS(PB_FIELD(101, healAmountPercentage))
  std::unique_ptr<protobuf::IPolyMessage> CreateTileTO(model::BattleOngoingTO& progress,
                                                       const TileEditorPointData& data) const override;
};

class EssenceWellTileTemplate : public protobuf::PolyMessage<EssenceWellTileTemplate, TileTemplate> {
 public:
  int32_t essenceDropRadius = 0;
  std::optional<std::string> itemTemplateId;
  PB_FIELDS(PB_FIELD(101, essenceDropRadius), PB_FIELD(102, itemTemplateId))
  std::unique_ptr<protobuf::IPolyMessage> CreateTileTO(model::BattleOngoingTO& progress,
                                                       const TileEditorPointData& data) const override;
};

class LightningTileTemplate : public protobuf::PolyMessage<LightningTileTemplate, TileTemplate> {
 public:
  // A percentage of the struck heroes' health.
  int32_t damage = 0;
  std::optional<std::string> spellVFX;
  bool enabledOnStart = false;
  PB_FIELDS(PB_FIELD(101, damage), PB_FIELD(102, spellVFX), PB_FIELD(103, enabledOnStart))
  std::unique_ptr<protobuf::IPolyMessage> CreateTileTO(model::BattleOngoingTO& progress,
                                                       const TileEditorPointData& data) const override;
};

// The shadow flags are configuration data no rule reads.
class InvisibleTileTemplate : public protobuf::PolyMessage<InvisibleTileTemplate, TileTemplate> {
 public:
  bool sideShadow = false;
  bool bottomShadow = false;
  PB_FIELDS(PB_FIELD(101, sideShadow), PB_FIELD(102, bottomShadow))
  std::unique_ptr<protobuf::IPolyMessage> CreateTileTO(model::BattleOngoingTO& progress,
                                                       const TileEditorPointData& data) const override;
};

}  // namespace trelk::gameconfig::tiles

namespace trelk::model::tiles {

class PoisonTileTO : public protobuf::PolyMessage<PoisonTileTO, TileTO> {
 public:
  PB_FIELDS()
  bool IsPoisonTile() const override { return true; }
  void ActivateTile(BattleProcessContext& context) override;
  void TickTile(BattleProcessContext& context) override;
};

class HealingTileTO : public protobuf::PolyMessage<HealingTileTO, TileTO> {
 public:
  PB_FIELDS()
  void ActivateTile(BattleProcessContext& context) override;
  void TickTile(BattleProcessContext& context) override;
};

class EssenceWellTileTO : public protobuf::PolyMessage<EssenceWellTileTO, TileTO> {
 public:
  PB_FIELDS()
  void ActivateTile(BattleProcessContext& context) override;
  void TickTile(BattleProcessContext& context) override;
  // Two state-based draws, x first; each coordinate in [centre - radius, centre + radius).
  static LongPosition GetRandomPosition(simulation::RandomNumberGenerator& random,
                                        BattleOngoingTO& progress, const LongPosition& position,
                                        int32_t radius);
};

class LightningTileTO : public protobuf::PolyMessage<LightningTileTO, TileTO> {
 public:
  bool enabled = false;
  // Kept between actions and only reset; a copy starts without one.
  protobuf::Transient<std::shared_ptr<simulation::LightningTileCollisionHandler>> handler;
  PB_FIELDS(PB_FIELD(101, enabled))
  void ActivateTile(BattleProcessContext& context) override;
  void TickTile(BattleProcessContext& context) override;
};

class InvisibleTileTO : public protobuf::PolyMessage<InvisibleTileTO, TileTO> {
 public:
  std::vector<int32_t> trelkIds;
  bool sideShadow = false;
  bool bottomShadow = false;
  // Working collections of one action, refilled each time; a copy starts empty.
  protobuf::Transient<std::vector<std::pair<int32_t, TrelkTO*>>> newTrelks;
  protobuf::Transient<std::vector<common::NGQuadTreeItem*>> collidables;
  protobuf::Transient<std::vector<int32_t>> mappedPlayerIds;
  PB_FIELDS(PB_FIELD(101, trelkIds), PB_FIELD(102, sideShadow), PB_FIELD(103, bottomShadow))

  bool IsInvisibleTile() const override { return true; }
  void ActivateTile(BattleProcessContext& context) override;
  void TickTile(BattleProcessContext& context) override;
  void ChangeTrelkInvisibleState(BattleProcessContext& context, TrelkTO* chain, bool invisible);
  void ChangeTrelksInvisibleState(BattleProcessContext& context, bool invisible);
  static bool CheckIfTrelksAreSameTeam(BattleProcessContext& context,
                                       const std::vector<int32_t>& mappedPlayerIds);
  static void ChangeHeroInvisibleState(BattleProcessContext& context, HeroTO& hero, bool invisible);

  // A chain shown at tick t can hide again from t + this.
  static constexpr int32_t kHideAgainAfterTicks = 59;
  // The attack cooldown's share that the visible window after an attack starts from.
  static constexpr int32_t kAttackWindowOffset = 36;
};

}  // namespace trelk::model::tiles

PB_EXTERN_POLY(trelk::gameconfig::tiles::EssenceWellTileTemplate);
PB_EXTERN_POLY(trelk::gameconfig::tiles::HealingTileTemplate);
PB_EXTERN_POLY(trelk::gameconfig::tiles::InvisibleTileTemplate);
PB_EXTERN_POLY(trelk::gameconfig::tiles::LightningTileTemplate);
PB_EXTERN_POLY(trelk::gameconfig::tiles::PoisonTileTemplate);
PB_EXTERN_POLY(trelk::model::tiles::EssenceWellTileTO);
PB_EXTERN_POLY(trelk::model::tiles::HealingTileTO);
PB_EXTERN_POLY(trelk::model::tiles::InvisibleTileTO);
PB_EXTERN_POLY(trelk::model::tiles::LightningTileTO);
PB_EXTERN_POLY(trelk::model::tiles::PoisonTileTO);
