/*
 * Scatters coins over a grid around a point and picks item templates by weight. A drop shifts its
 * box towards the playable area, gathers the grid cells inside, shuffles them, then creates,
 * places and activates one coin on each cell it takes. Shuffle and pick draw from the same
 * generator against the battle's progress, so an added or reordered draw changes later results.
 */
#include "simulation/loot_service.h"

#include <algorithm>

#include "foundation/common/int_math.h"
#include "foundation/common/random_helpers.h"
#include "gameconfig/game_config.h"
#include "simulation/init_helpers.h"
#include "simulation/item_creation.h"

namespace trelk::simulation {

namespace {

// C++ division truncates towards zero, so negative offsets need correcting: -1500 by 1000 gives -2
// here and -1 in CeilDiv.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

void LootService::DropLoot(int32_t amountLoot, BattleProcessContext& context,
                           const LongPosition& dropPosition) {
  if (amountLoot < 1) return;
  const gameconfig::MapTemplate* map = context.tickConstants->mapTemplate;
  if (!map) return;
  LongPosition topLeft(dropPosition.x - kDropRadius, dropPosition.y + kDropRadius);
  LongPosition bottomRight(dropPosition.x + kDropRadius, dropPosition.y - kDropRadius);
  ValidateDropPositions(map, topLeft, bottomRight);
  std::vector<LongPosition> cells = GetLootPositions(*map, topLeft, amountLoot);
  BattleStateRandom rand(*random_, context.GetProgress());
  // Cells come row by row and can outnumber the coins; shuffling before the cut lets 5 coins land
  // on any of 49 cells.
  common::RandomHelper::Shuffle(rand, cells);
  const size_t n = std::min(cells.size(), static_cast<size_t>(amountLoot));
  for (size_t i = 0; i < n; ++i) {
    if (model::items::ItemTO* item = CreateLootTO(kCoinLootTemplateId, context, cells[i])) {
      ActivateItem(context, *item);
    }
  }
}

model::items::ItemTO* LootService::CreateLootTO(const char* templateId, BattleProcessContext& context,
                                                const LongPosition& spawnPosition) {
  const auto& config = battleConfigHandler_->config;
  const gameconfig::ItemTemplate* t = config ? config->GetItemTemplate(templateId) : nullptr;
  if (!t) return nullptr;
  ProcessCreateItemContext itemContext(context);
  model::items::ItemTO* item = CreateItemInProgress(*t, itemContext);
  if (item) item->position = spawnPosition;
  return item;
}

void LootService::ValidateDropPositions(const gameconfig::MapTemplate* map, LongPosition& topLeft,
                                        LongPosition& bottomRight) {
  // Both pushes are measured before either corner moves and their sum shifts both, so the box
  // keeps its size. If only the left side sticks out, by 2000, the whole box moves 2000 right;
  // opposite pushes offset each other.
  int64_t dx = 0;
  int64_t dy = 0;
  for (const LongPosition* corner : {&topLeft, &bottomRight}) {
    if (MapService::IsPositionInPlayableArea(map, *corner)) continue;
    const LongPosition inside = MapService::GetClosestPositionInPlayableArea(map, *corner);
    dx += inside.x - corner->x;
    dy += inside.y - corner->y;
  }
  topLeft = LongPosition(topLeft.x + dx, topLeft.y + dy);
  bottomRight = LongPosition(bottomRight.x + dx, bottomRight.y + dy);
}

std::vector<LongPosition> LootService::GetLootPositions(const gameconfig::MapTemplate& map,
                                                        const LongPosition& topLeft,
                                                        int32_t amountLoot) {
  const int64_t w = map.playableArea ? map.playableArea->x : 0;
  const int64_t h = map.playableArea ? map.playableArea->y : 0;
  // The rectangle is centred on the origin with inclusive edges; an odd w of 7 spans -3 to 4.
  // Without a playable area only the origin is inside.
  const int64_t minX = -(w / 2), maxX = w - w / 2;
  const int64_t minY = -(h / 2), maxY = h - h / 2;
  // The grid's columns and rows that can ever lie inside: cells only grow
  // right of and below the anchor, so this range is the same for every pass.
  const int64_t colLo = std::max<int64_t>(0, CeilDiv(minX - topLeft.x, kLootSpacing));
  const int64_t colHi = FloorDiv(maxX - topLeft.x, kLootSpacing);
  const int64_t rowLo = std::max<int64_t>(0, CeilDiv(topLeft.y - maxY, kLootSpacing));
  const int64_t rowHi = FloorDiv(topLeft.y - minY, kLootSpacing);
  std::vector<LongPosition> cells;
  // With no column or row inside, the loop below could run forever, as no pass would add a cell.
  if (colHi < colLo || rowHi < rowLo) return cells;
  const auto inside = [&](int64_t x, int64_t y) {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
  };
  for (int64_t pass = 1; static_cast<int64_t>(cells.size()) < amountLoot; ++pass) {
    // The first pass has c = 7, whose 49 cells span the 6000-wide box, and the next has 13. The
    // count is checked only between passes, so more cells than asked for can come back.
    const int64_t c = 2 * (pass * kDropRadius / kLootSpacing) + 1;
    for (int64_t k = static_cast<int64_t>(cells.size()); k < c * c; ++k) {
      const LongPosition cell(topLeft.x + (k % c) * kLootSpacing, topLeft.y - (k / c) * kLootSpacing);
      if (inside(cell.x, cell.y)) cells.push_back(cell);
    }
    // With inside cells in the first row only, a wider grid past the last
    // inside column can add nothing more: stop with fewer cells than asked.
    if (rowHi < 1 && c > colHi) break;
  }
  return cells;
}

const gameconfig::ItemTemplate* LootService::GetRandomDrop(
    const std::vector<gameconfig::WeightedItem>& candidateItems, BattleProcessContext& context) {
  const auto& config = battleConfigHandler_->config;
  const auto lookup = [&](const gameconfig::WeightedItem& w) -> const gameconfig::ItemTemplate* {
    return config ? config->GetItemTemplate(w.id) : nullptr;
  };
  if (candidateItems.size() == 1) return lookup(candidateItems[0]);
  int32_t sum = 0;
  for (const auto& w : candidateItems) sum = common::WrapAdd(sum, w.weight);
  const int32_t r = random_->GetInRangeWithRecord(context.GetProgress(), 0, sum);
  if (candidateItems.empty()) return nullptr;
  int32_t running = 0;
  // Weights 10, 30 and 60 sum to 100; a draw of 35 is not below 10 but is below 40, so the second
  // wins. A draw of exactly 10 also takes the second.
  for (const auto& w : candidateItems) {
    running = common::WrapAdd(running, w.weight);
    if (running > r) return lookup(w);
  }
  // Reached when no running total exceeds the draw, as when all weights are zero and the draw is
  // 0.
  return lookup(candidateItems[0]);
}

}  // namespace trelk::simulation
