// Where the tick and the tile rules hand over to the game modes, which sit
// above the simulation: the battle tutorial's step of the tick, and the tile
// kinds a boss or a tutorial stage switches. The game-mode and tile libraries
// install the implementations where the battle is wired; until then the
// tutorial step does nothing and no tile counts as one of those kinds.
#pragma once

#include <functional>
#include <memory>

#include "simulation/battle_model.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {

// What a tutorial machine holds outside the battle state (its stage
// handlers' progress), kept beside a snapshot of the state; opaque here.
class KeptTutorialProgress {
 public:
  virtual ~KeptTutorialProgress() = default;
};

// The factory's tutorial slot.
class TutorialService {
 public:
  virtual ~TutorialService() = default;
  // One tick of the machine; `pending` is the log the tick applies events from.
  virtual void TickMachine(BattleProcessContext& context,
                           model::tutorial::TutorialStateMachine& machine,
                           BattleEventLog& pending) = 0;
  // A copy of the machine's progress, to keep beside a snapshot.
  virtual std::shared_ptr<const KeptTutorialProgress> KeepProgress(
      const model::tutorial::TutorialStateMachine& machine) const = 0;
  // A machine restored from a snapshot takes copies of the progress kept
  // beside it (the kept one stays reusable).
  virtual void RestoreProgress(model::tutorial::TutorialStateMachine& machine,
                               const KeptTutorialProgress& kept) const = 0;
};

// The progress to keep beside a snapshot of `progress`; null without a
// machine or a service.
std::shared_ptr<const KeptTutorialProgress> KeepTutorialProgress(
    const TutorialService* service, const model::BattleOngoingTO& progress);
// Hands the kept progress to the machine of `progress`, restored from the
// snapshot it was kept beside; nothing without a machine, a service or a
// kept progress.
void RestoreTutorialProgress(const TutorialService* service, model::BattleOngoingTO& progress,
                             const KeptTutorialProgress* kept);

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
