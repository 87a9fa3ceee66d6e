#include "wiring/client_types.h"

#include "ai/behaviour_runtime.h"
#include "gameconfig/editor_points.h"
#include "modes/mode_bot_registration.h"
#include "simulation/battle_events.h"
#include "simulation/scheduled_actions.h"
#include "simulation/win_conditions.h"

namespace trelk::wiring {

namespace {

// The behaviour group spans the tree nodes and the game modes' brains.
void RegisterBehaviours(protobuf::TrelkPolyRegistry& r) {
  ai::RegisterBehaviours(r);
  modes::RegisterModeBots(r);
}

}  // namespace

protobuf::TrelkPolyGroups ClientGroups() {
  protobuf::TrelkPolyGroups g;
  g.RegisterBattleEvents = &simulation::RegisterBattleEvents;
  g.RegisterBehaviours = &RegisterBehaviours;
  g.RegisterEditorPoints = &gameconfig::RegisterEditorPoints;
  g.RegisterScheduledActions = &simulation::RegisterScheduledActions;
  g.RegisterWinCondition = &simulation::RegisterWinCondition;
  return g;
}

void RegisterClientTypes() {
  static const bool once = [] {
    protobuf::TrelkPolyRegistry registry(ClientGroups());
    return true;
  }();
  (void)once;
}

}  // namespace trelk::wiring
