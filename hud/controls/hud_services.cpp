#include "hud/controls/hud_services.h"

#include "battleclient/session/battle_context.h"
#include "presentation/views/battle_view.h"
#include "presentation/world/battle_world.h"

BattleView* BattleViewOf(const BattleContext& context) { return dynamic_cast<BattleView*>(context.battleView); }

BattleViewService* ViewServiceOf(const BattleContext& context) {
  GizmosWorld* world = GizmosWorld::Of(context);
  return world ? world->battleViewService : nullptr;
}
