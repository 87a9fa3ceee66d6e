/*
 * Resolves the HUD's lookups afresh on each call: two go from the battle context to its views, two
 * climb the object tree to a root UI, and a missing link gives null.
 */
#include "hud/controls/hud_services.h"

#include "battleclient/session/battle_context.h"
#include "model/players.h"
#include "presentation/views/battle_view.h"
#include "presentation/world/battle_world.h"
#include "simulation/battle_services.h"
#include "ui/dialogs/root_ui.h"

BattleView* BattleViewOf(const BattleContext& context) { return dynamic_cast<BattleView*>(context.battleView); }

BattleViewService* ViewServiceOf(const BattleContext& context) {
  GizmosWorld* world = GizmosWorld::Of(context);
  return world ? world->battleViewService : nullptr;
}

RootUI* RootUIAbove(const platform::engine::GameObject& object) {
  // Starts at the parent, so a RootUI on the object itself is not found.
  for (platform::engine::GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
    if (RootUI* root = o->GetComponent<RootUI>()) return root;
  }
  return nullptr;
}

GlobalContext* GlobalContextAbove(const platform::engine::GameObject& object) {
  RootUI* root = RootUIAbove(object);
  return root ? root->GetGlobalContext() : nullptr;
}
