#include "simulation/mode_hooks.h"

#include "simulation/repository_factory.h"

namespace trelk::simulation {

void TickTutorial(BattleProcessContext& context, BattleEventLog& pending) {
  auto& machine = context.GetProgress().tutorialSM;
  if (!machine || !context.repositoryFactory->tutorialService) return;
  context.repositoryFactory->tutorialService->TickMachine(context, *machine, pending);
}

TileKindHooks& InstalledTileKindHooks() {
  static TileKindHooks hooks;
  return hooks;
}

bool IsLightningTile(const model::tiles::TileTO& tile) {
  const auto& hook = InstalledTileKindHooks().isLightningTile;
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
