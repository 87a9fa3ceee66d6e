/*
 * Gathers the registration functions of several libraries into one table and runs the process-wide
 * setup from it. RegisterClientTypes builds a registry from ClientGroups, adds two installers for
 * battle factories and fills the tile hooks, which recognise a tile by its dynamic type. It has to
 * run before the first battle factory is made, since the installers reach only later ones.
 */
#include "wiring/client_types.h"

#include "ai/behaviour_runtime.h"
#include "gameconfig/editor_points.h"
#include "items/item_kinds.h"
#include "items/periodic_effects.h"
#include "items/tile_kinds.h"
#include "modes/mode_bot_registration.h"
#include "modes/registration.h"
#include "player/meta_kinds.h"
#include "simulation/battle_events.h"
#include "simulation/mode_hooks.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"
#include "simulation/win_conditions.h"
#include "spells/registration.h"
#include "wiring/battle_modes.h"

namespace trelk::wiring {

namespace {

// The behaviour group spans three libraries: the tree nodes, the boss brains
// and the mode bots.
void RegisterBehaviourKinds(protobuf::TrelkPolyRegistry& r) {
  // The group's slot takes a single function, so this one calls all three; a library left out here
  // would leave its behaviours unregistered.
  ai::RegisterBehaviours(r);
  modes::RegisterModeBehaviours(r);
  modes::RegisterModeBots(r);
}

}  // namespace

// Only collects function pointers; registration waits until a registry is built from the result.
protobuf::TrelkPolyGroups ClientGroups() {
  protobuf::TrelkPolyGroups g;
  g.RegisterBattleEvents = &simulation::RegisterBattleEvents;
  g.RegisterBehaviours = &RegisterBehaviourKinds;
  g.RegisterEditorPoints = &gameconfig::RegisterEditorPoints;
  g.RegisterItems = &items::RegisterItems;
  g.RegisterPeriodicEffect = &items::RegisterPeriodicEffect;
  g.RegisterQuests = &gameconfig::quests::RegisterQuests;
  g.RegisterRequirements = &gameconfig::requirements::RegisterRequirements;
  g.RegisterRewards = &gameconfig::rewards::RegisterRewards;
  g.RegisterScheduledActions = &simulation::RegisterScheduledActions;
  g.RegisterSpells = &spells::RegisterSpells;
  g.RegisterSpellStats = &spells::RegisterSpellStats;
  g.RegisterTiles = &items::RegisterTiles;
  g.RegisterWinCondition = &simulation::RegisterWinCondition;
  return g;
}

void RegisterClientTypes() {
  // The initialiser of a local static runs once even if several threads arrive together. Without
  // it a second call would add both installers again.
  static const bool once = [] {
    protobuf::TrelkPolyRegistry registry(ClientGroups());
    // The battle rules built above the simulation, for every battle made from now on.
    BattleRepositoryFactory::AddInstaller(&items::InstallItemRules);
    BattleRepositoryFactory::AddInstaller(&InstallGameModes);
    // The boss and tutorial stages switch and hold these tiles by kind.
    simulation::TileKindHooks& tiles = simulation::InstalledTileKindHooks();
    tiles.isLightningTile = [](const model::tiles::TileTO& t) {
      // The pointer form of the cast gives null for another kind; the reference form would throw.
      return dynamic_cast<const model::tiles::LightningTileTO*>(&t) != nullptr;
    };
    tiles.setLightningEnabled = [](model::tiles::TileTO& t, bool enabled) {
      if (auto* lightning = dynamic_cast<model::tiles::LightningTileTO*>(&t)) {
        lightning->enabled = enabled;
      }
    };
    tiles.isEssenceWellTile = [](const model::tiles::TileTO& t) {
      return dynamic_cast<const model::tiles::EssenceWellTileTO*>(&t) != nullptr;
    };
    return true;
  }();
  (void)once;
}

}  // namespace trelk::wiring
