// Coin loot dropped around a position and the weighted pick of an item
// template for drops and spawn points.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/common/long_position.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/map_templates.h"
#include "simulation/battle_services.h"
#include "simulation/random_number_generator.h"

namespace trelk::simulation {

class LootService final {
 public:
  static constexpr int64_t kDropRadius = 3000;
  static constexpr int64_t kLootSpacing = 1000;
  static constexpr const char* kCoinLootTemplateId = "coinLootItem";

  LootService(BattleConfigHandler& battleConfigHandler, RandomNumberGenerator& randomNumberGenerator)
      : battleConfigHandler_(&battleConfigHandler), random_(&randomNumberGenerator) {}

  void DropLoot(int32_t amountLoot, BattleProcessContext& context,
                const LongPosition& dropPosition);

  // One recorded draw for two or more candidates, none for a single one.
  const gameconfig::ItemTemplate* GetRandomDrop(
      const std::vector<gameconfig::WeightedItem>& candidateItems, BattleProcessContext& context);

  model::items::ItemTO* CreateLootTO(const char* templateId, BattleProcessContext& context,
                                     const LongPosition& spawnPosition);

  // Moves the box's corners by the pushes that bring each corner inside.
  static void ValidateDropPositions(const gameconfig::MapTemplate* map, LongPosition& topLeft,
                                    LongPosition& bottomRight);
  // Grid cells inside the playable rectangle, at least amountLoot of them
  // when the rectangle allows; fewer when the grid can never reach more.
  static std::vector<LongPosition> GetLootPositions(const gameconfig::MapTemplate& map,
                                                    const LongPosition& topLeft,
                                                    int32_t amountLoot);

 private:
  BattleConfigHandler* battleConfigHandler_;
  RandomNumberGenerator* random_;
};

}  // namespace trelk::simulation
