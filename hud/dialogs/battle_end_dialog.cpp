#include "hud/dialogs/battle_end_dialog.h"

// Placeholder bodies: the scoreboard is filled in next.

void BattleEndDialog::InitDependencies(BattleContext&) {}
void BattleEndDialog::Init(BattleContext&) {}
