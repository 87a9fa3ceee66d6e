// Where the tick and the tile rules hand over to the game modes, which sit
// above the simulation: the battle tutorial's step of the tick, and the tile
// kinds a boss or a tutorial stage switches. The game-mode and tile libraries
// install the implementations where the battle is wired; until then the
// tutorial step does nothing and no tile counts as one of those kinds.
#pragma once

#include <functional>

#include "simulation/battle_model.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {

// The factory's tutorial slot.
class TutorialService {
 public:
  virtual ~TutorialService() = default;
  // One tick of the machine; `pending` is the log the tick applies events from.
  virtual void TickMachine(BattleProcessContext& context,
                           model::tutorial::TutorialStateMachine& machine,
                           BattleEventLog& pending) = 0;
};

// The tick's tutorial step: runs the machine when the state holds one and a
// tutorial service is installed in the factory.
void TickTutorial(BattleProcessContext& context, BattleEventLog& pending);

// The tile kinds that rules outside the tile library tell apart and switch.
struct TileKindHooks {
  std::function<bool(const model::tiles::TileTO&)> isLightningTile;
  std::function<void(model::tiles::TileTO&, bool)> setLightningEnabled;
  std::function<bool(const model::tiles::TileTO&)> isEssenceWellTile;
};

// Installed once, before battles run; empty members answer false and switch
// nothing.
TileKindHooks& InstalledTileKindHooks();
bool IsLightningTile(const model::tiles::TileTO& tile);
void SetLightningTileEnabled(model::tiles::TileTO& tile, bool enabled);
bool IsEssenceWellTile(const model::tiles::TileTO& tile);

}  // namespace trelk::simulation
