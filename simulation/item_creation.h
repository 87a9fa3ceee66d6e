// What item creation needs, during battle creation and during ticks, and the
// one place where a battle item is made from its template. Item kinds come
// from the templates' own factory; a kind this build does not know makes no
// item.
#pragma once

#include <optional>
#include <string>

#include "simulation/battle_services.h"

namespace trelk::model {

class CreateItemContext {
 public:
  virtual ~CreateItemContext() = default;
  virtual BattleOngoingTO& GetProgress() = 0;
  virtual simulation::BattleConfigHandler& GetBattleConfigHandler() = 0;
  virtual simulation::ActionPoolRepository& GetActionPoolRepository() = 0;
};

}  // namespace trelk::model

namespace trelk::simulation {

using model::CreateItemContext;

// Over three references held by the caller.
class SimpleCreateItemContext final : public CreateItemContext {
 public:
  SimpleCreateItemContext(model::BattleOngoingTO& progress, BattleConfigHandler& battleConfigHandler,
                          ActionPoolRepository& actionPoolRepository)
      : progress_(&progress),
        battleConfigHandler_(&battleConfigHandler),
        actionPoolRepository_(&actionPoolRepository) {}
  model::BattleOngoingTO& GetProgress() override { return *progress_; }
  BattleConfigHandler& GetBattleConfigHandler() override { return *battleConfigHandler_; }
  ActionPoolRepository& GetActionPoolRepository() override { return *actionPoolRepository_; }

 private:
  model::BattleOngoingTO* progress_;
  BattleConfigHandler* battleConfigHandler_;
  ActionPoolRepository* actionPoolRepository_;
};

// The tick's process context seen as an item-creation context.
class ProcessCreateItemContext final : public CreateItemContext {
 public:
  explicit ProcessCreateItemContext(BattleProcessContext& context) : context_(&context) {}
  model::BattleOngoingTO& GetProgress() override { return context_->GetProgress(); }
  BattleConfigHandler& GetBattleConfigHandler() override {
    return context_->GetBattleConfigHandler();
  }
  ActionPoolRepository& GetActionPoolRepository() override {
    return context_->GetActionPoolRepository();
  }

 private:
  BattleProcessContext* context_;
};

// A new item of the template's kind with the next item id, in progress.items
// under that id, its removal filed when the template gives it a lifetime (from
// the current tick). Null (and no id taken) for a kind this build does not
// know. The caller places it and then activates it.
model::items::ItemTO* CreateItemInProgress(const gameconfig::ItemTemplate& itemTemplate,
                                           CreateItemContext& context);

// The same without entering the battle's item map (an item applied at once).
protobuf::Poly<model::items::ItemTO> CreateSingleItem(const gameconfig::ItemTemplate& itemTemplate,
                                                      CreateItemContext& context);

// A map item of battle creation: a copy of the position when one is given,
// filed to enter the battle at the template's activation tick, and its removal
// filed from that tick. Null for a kind this build does not know.
model::items::ItemTO* CreateScheduledItem(const gameconfig::ItemTemplate& itemTemplate,
                                          CreateItemContext& context, const LongPosition* position);

// Files the item's removal at (activation tick for a scheduled item, else the
// current tick) + the template's lifetime; nothing for a lifetime below 1.
void AddItemDestroyScheduledAction(const gameconfig::ItemTemplate& itemTemplate,
                                   CreateItemContext& context, const model::items::ItemTO& item,
                                   bool isScheduledItem);

// The item life-cycle steps through the item rules installed in the factory;
// without them only the kind's own step runs (and an ended item leaves the map).
void ActivateItem(BattleProcessContext& context, model::items::ItemTO& item);
void TriggerItem(BattleProcessContext& context, model::items::ItemTO& item);
void EndItem(BattleProcessContext& context, model::items::ItemTO& item);

// A new tile of the template's kind with the next tile id, the template's id,
// a copy of the box and the owner. Null (and no id taken) for a kind this
// build does not know.
protobuf::Poly<model::tiles::TileTO> CreateTile(const gameconfig::TileTemplate& tileTemplate,
                                                model::BattleOngoingTO& progress,
                                                const model::BoundingBoxTO& bound, int32_t playerId,
                                                const gameconfig::TileEditorPointData& data);

// Creates the tile and enters it: listed at once, due now and without its
// new-tile event, when the activation tick is reached; else filed to be
// activated and listed at that tick. The listed or filed tile, or null.
model::tiles::TileTO* CreateAddTile(const gameconfig::TileTemplate& tileTemplate,
                                    model::BattleOngoingTO& progress,
                                    const model::BoundingBoxTO& bound, int32_t playerId,
                                    const gameconfig::TileEditorPointData& data,
                                    int32_t activationTick);

// An item drawn from the spawn point's weighted list, placed there and
// activated, the point marked used. A used point, or one without a list,
// changes nothing and draws nothing.
void SpawnRandomItemAt(BattleProcessContext& context, const gameconfig::EditorPoint& point);

// The tile step of a tick: every listed tile that is due acts, the list's
// count re-read at each step.
void TickTiles(BattleProcessContext& context);

}  // namespace trelk::simulation
