#include "hud/dialogs/battle_result_dialog.h"

// Placeholder bodies: the result screen is filled in next.

void BattleResultDialog::InitDependencies(BattleContext&) {}
void BattleResultDialog::LoadFinalResult(const trelk::model::BattleResultTO&, const trelk::simulation::LagHistogram&) {}
