/*
 * Forwards the tutorial step, the tutorial's snapshot progress and the tile-kind questions to
 * whatever implementation is installed, and falls back to doing nothing or answering false when
 * there is none.
 */
#include "simulation/mode_hooks.h"

#include "simulation/repository_factory.h"

namespace trelk::simulation {

void TickTutorial(BattleProcessContext& context, BattleEventLog& pending) {
  auto& machine = context.GetProgress().tutorialSM;
  if (!machine || !context.repositoryFactory->tutorialService) return;
  context.repositoryFactory->tutorialService->TickMachine(context, *machine, pending);
}

std::shared_ptr<const KeptTutorialProgress> KeepTutorialProgress(
    const TutorialService* service, const model::BattleOngoingTO& progress) {
  if (service == nullptr || !progress.tutorialSM) return nullptr;
  return service->KeepProgress(*progress.tutorialSM);
}

// Accepts the null that KeepTutorialProgress returns, so callers can pass its result on unchecked;
// the machine then stays as it is.
void RestoreTutorialProgress(const TutorialService* service, model::BattleOngoingTO& progress,
                             const KeptTutorialProgress* kept) {
  if (service == nullptr || kept == nullptr || !progress.tutorialSM) return;
  service->RestoreProgress(*progress.tutorialSM, *kept);
}

// One table for the whole process, built on first use and handed out by mutable reference without
// a lock, so install before other threads read it.
TileKindHooks& InstalledTileKindHooks() {
  static TileKindHooks hooks;
  return hooks;
}

bool IsLightningTile(const model::tiles::TileTO& tile) {
  const auto& hook = InstalledTileKindHooks().isLightningTile;
  // Calling an empty std::function throws, hence the test first.
  return hook && hook(tile);
}

void SetLightningTileEnabled(model::tiles::TileTO& tile, bool enabled) {
  const auto& hook = InstalledTileKindHooks().setLightningEnabled;
  if (hook) hook(tile, enabled);
}

bool IsEssenceWellTile(const model::tiles::TileTO& tile) {
  const auto& hook = InstalledTileKindHooks().isEssenceWellTile;
  return hook && hook(tile);
}

}  // namespace trelk::simulation
