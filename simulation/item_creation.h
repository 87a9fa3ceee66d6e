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
// under that id. Null (and no id taken) for a kind this build does not know.
model::items::ItemTO* CreateItemInProgress(const gameconfig::ItemTemplate& itemTemplate,
                                           CreateItemContext& context);

// The same without entering the battle's item map (an item applied at once).
protobuf::Poly<model::items::ItemTO> CreateSingleItem(const gameconfig::ItemTemplate& itemTemplate,
                                                      CreateItemContext& context);

}  // namespace trelk::simulation
