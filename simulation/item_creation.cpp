/*
 * Turns item and tile templates into records of a battle and files the actions that bring them in
 * or remove them later. CreateSingleItem and CreateTile make the record and give it its id; the
 * functions around them either place it in the progress at once or leave it inside a scheduled
 * action. The raw pointers they return do not own the record. Activating, triggering and ending an
 * item goes to the lifecycle rules of the repository factory when those are set, and to a plain
 * fallback otherwise. SpawnRandomItemAt runs the whole path for one spawn point, and TickTiles
 * drives the tiles that are due.
 */
#include "simulation/item_creation.h"

#include <memory>
#include <utility>

#include "foundation/common/int_math.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/tile_templates.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/loot_service.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"

namespace trelk::simulation {

namespace {

// Moves ownership to the family type. The release comes only after the cast has succeeded; on a
// failed cast the object stays with made and is destroyed on return. A null input gives null.
template <class Family>
std::unique_ptr<Family> OfFamily(std::unique_ptr<protobuf::IPolyMessage> made) {
  auto* typed = dynamic_cast<Family*>(made.get());
  if (typed == nullptr) return nullptr;
  made.release();
  return std::unique_ptr<Family>(typed);
}

}  // namespace

protobuf::Poly<model::items::ItemTO> CreateSingleItem(const gameconfig::ItemTemplate& itemTemplate,
                                                      CreateItemContext& context) {
  auto item = OfFamily<model::items::ItemTO>(itemTemplate.CreateItemTO(context));
  // A configured kind this build does not know still makes its item, an
  // inert one, so that it takes its id and its place like any other.
  if (!item && dynamic_cast<const gameconfig::UnknownItemTemplate*>(&itemTemplate) != nullptr) {
    item = std::make_unique<model::items::UnknownItemTO>();
  }
  if (!item) return nullptr;
  // The id is drawn only once an item exists, so a template that makes nothing uses up no number
  // and the ids of later items do not shift.
  item->id = context.GetProgress().NextItemId();
  item->templateId = itemTemplate.id;
  return protobuf::Poly<model::items::ItemTO>(std::move(item));
}

// Puts the item into the progress without a position and without activating it; both are left to
// the caller, as SpawnRandomItemAt shows.
model::items::ItemTO* CreateItemInProgress(const gameconfig::ItemTemplate& itemTemplate,
                                           CreateItemContext& context) {
  auto item = CreateSingleItem(itemTemplate, context);
  if (!item) return nullptr;
  // Read before the call below, because the item is moved away there and must not be read in the
  // same argument list.
  const int32_t id = item->id;
  model::items::ItemTO* placed = context.GetProgress().items.Set(id, std::move(item)).get();
  AddItemDestroyScheduledAction(itemTemplate, context, *placed, false);
  return placed;
}

// The item already has its id but is not among the progress items yet: the scheduled action owns
// it until activationTick.
model::items::ItemTO* CreateScheduledItem(const gameconfig::ItemTemplate& itemTemplate,
                                          CreateItemContext& context, const LongPosition* position) {
  auto item = CreateSingleItem(itemTemplate, context);
  if (!item) return nullptr;
  if (position) item->position = *position;
  auto action = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::ScheduledItemActionTO>();
  auto* scheduled = action.As<model::action::ScheduledItemActionTO>();
  scheduled->itemTO = std::move(item);
  // Taken before the action is moved into the pool, since the local action can no longer be asked
  // for it afterwards.
  model::items::ItemTO* held = scheduled->itemTO.get();
  context.GetActionPoolRepository().AddScheduleAction(context.GetProgress(), std::move(action),
                                                      itemTemplate.activationTick);
  AddItemDestroyScheduledAction(itemTemplate, context, *held, true);
  return held;
}

// Files the removal of an item with a limited life. With disappearAfterTicks 200, an item placed
// at tick 1000 is removed at 1200, while a scheduled one with activationTick 300 is removed at
// 500, so the wait before activation does not shorten its life.
void AddItemDestroyScheduledAction(const gameconfig::ItemTemplate& itemTemplate,
                                   CreateItemContext& context, const model::items::ItemTO& item,
                                   bool isScheduledItem) {
  // Zero or less means that no removal is filed.
  if (itemTemplate.disappearAfterTicks <= 0) return;
  const int32_t from = isScheduledItem ? itemTemplate.activationTick : context.GetProgress().tickNum;
  auto action = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::DestroyItemActionTO>();
  // The action keeps the id rather than a pointer, so it does not depend on the item still
  // existing by then.
  action.As<model::action::DestroyItemActionTO>()->itemId = item.id;
  context.GetActionPoolRepository().AddScheduleAction(
      context.GetProgress(), std::move(action), common::WrapAdd(from, itemTemplate.disappearAfterTicks));
}

// The rules replace the item's own activation; the two are not run one after the other.
// TriggerItem and EndItem choose in the same way.
void ActivateItem(BattleProcessContext& context, model::items::ItemTO& item) {
  if (ItemLifecycle* rules = context.repositoryFactory->itemLifecycle.get()) {
    rules->Activate(context, item);
  } else {
    item.ActivateItem(context);
  }
}

void TriggerItem(BattleProcessContext& context, model::items::ItemTO& item) {
  if (ItemLifecycle* rules = context.repositoryFactory->itemLifecycle.get()) {
    rules->TriggerItem(context, item);
  } else {
    item.ApplyItemAction(context);
  }
}

void EndItem(BattleProcessContext& context, model::items::ItemTO& item) {
  if (ItemLifecycle* rules = context.repositoryFactory->itemLifecycle.get()) {
    rules->EndItem(context, item);
    return;
  }
  // The collision entry goes first, while the item can still be read. Removing it from the
  // progress may destroy it, so neither this function nor its caller may use the reference
  // afterwards.
  if (item.ngItemId) context.nonMovableCollisionRepository->DestroyItem(*item.ngItemId);
  context.GetProgress().items.Remove(item.id);
}

protobuf::Poly<model::tiles::TileTO> CreateTile(const gameconfig::TileTemplate& tileTemplate,
                                                model::BattleOngoingTO& progress,
                                                const model::BoundingBoxTO& bound, int32_t playerId,
                                                const gameconfig::TileEditorPointData& data) {
  auto tile = OfFamily<model::tiles::TileTO>(tileTemplate.CreateTileTO(progress, data));
  // As for items: an unknown kind makes an inert tile of its own.
  if (!tile && dynamic_cast<const gameconfig::UnknownTileTemplate*>(&tileTemplate) != nullptr) {
    tile = std::make_unique<model::tiles::UnknownTileTO>();
  }
  if (!tile) return nullptr;
  // Tiles count their ids apart from items, and here too a template that makes nothing uses up no
  // id.
  tile->id = progress.NextTileId();
  tile->templateId = tileTemplate.id;
  // A copy: a shared box would tie the tile to its maker after a restore.
  tile->bound = bound;
  tile->mappedPlayerId = playerId;
  return protobuf::Poly<model::tiles::TileTO>(std::move(tile));
}

// At tick 50, a tile with activationTick 50 or less becomes active now, and one with
// activationTick 80 waits in a scheduled action. The result points to the tile itself and not to
// its slot in activeTiles.
model::tiles::TileTO* CreateAddTile(const gameconfig::TileTemplate& tileTemplate,
                                    model::BattleOngoingTO& progress,
                                    const model::BoundingBoxTO& bound, int32_t playerId,
                                    const gameconfig::TileEditorPointData& data,
                                    int32_t activationTick) {
  auto tile = CreateTile(tileTemplate, progress, bound, playerId, data);
  if (!tile) return nullptr;
  if (progress.tickNum >= activationTick) {
    // The current tick, not the earlier activationTick, so the tile meets the test in TickTiles at
    // once.
    tile->nextActiveTick = progress.tickNum;
    progress.activeTiles.push_back(std::move(tile));
    return progress.activeTiles.back().get();
  }
  tile->nextActiveTick = activationTick;
  auto action = protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::ScheduledTileActionTO>();
  auto* scheduled = action.As<model::action::ScheduledTileActionTO>();
  scheduled->tileTO = std::move(tile);
  model::tiles::TileTO* held = scheduled->tileTO.get();
  battle_model_helper::ScheduleActionInProgress(progress, activationTick, std::move(action));
  return held;
}

// A point yields at most one item. The cheap checks come before the draw, so a used or incomplete
// point does not ask for a random drop.
void SpawnRandomItemAt(BattleProcessContext& context, const gameconfig::EditorPoint& point) {
  model::BattleOngoingTO& progress = context.GetProgress();
  model::ItemSpawnPointStateTO* state = progress.itemSpawnPoints.Find(point.name.value_or(""));
  // Creation makes a state for every point of a map that spawns items.
  if (state == nullptr || state->isUsed) return;
  const auto* data = point.data.As<gameconfig::ItemSpawnPointEditorPointData>();
  if (data == nullptr || data->itemsToSpawn.empty() || !point.position) return;
  const gameconfig::ItemTemplate* itemTemplate =
      context.repositoryFactory->lootService->GetRandomDrop(data->itemsToSpawn, context);
  if (itemTemplate == nullptr) return;
  ProcessCreateItemContext create(context);
  model::items::ItemTO* item = CreateItemInProgress(*itemTemplate, create);
  if (item == nullptr) return;
  // Name and position are set before ActivateItem, so that activation sees the item where it
  // stands.
  item->spawnPointName = state->spawnPointName;
  item->position = *point.position;
  ActivateItem(context, *item);
  // Set only after success: when the draw or the creation gives nothing, the point stays free for
  // another attempt.
  state->isUsed = true;
}

void TickTiles(BattleProcessContext& context) {
  auto& tiles = context.GetProgress().activeTiles;
  // Goes by index and reads the size afresh, because a tile's tick may add tiles, which would
  // invalidate iterators. A tile that CreateAddTile appends during the loop is due at once and is
  // ticked in the same pass.
  for (size_t i = 0; i < tiles.size(); ++i) {
    model::tiles::TileTO* tile = tiles[i].get();
    if (tile && tile->nextActiveTick <= context.GetProgress().tickNum) tile->TickTile(context);
  }
}

}  // namespace trelk::simulation
