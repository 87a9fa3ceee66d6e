#pragma once

// A small configuration and player for the meta-game rules, shared by the
// rule tests and the benchmarks.
//
// Heroes (rank): knight (1, skins knightGold and knightDark), mage (1),
// rogue (1), paladin (3: levels but no level-up rows), monk (4: a row with a
// negative price). Hero levels: knight 1-3, mage 1-2, rogue 1, paladin 1-2,
// monk 1. Rank-1 rows for levels 1-5: cost 50 * level, pieces 6 at level 1
// and 10 * level above, XP 10 * level.
// Spells: slash (rank 1, stats 1-3, rows 2-3), fireball (rank 2, stats 1-2,
// no rows), stab (rank 1, stats 1). Player levels 1-4: 0, 100, 100, 100 XP.
// Skins: knightGold (20 pieces, rewards 5 Coins), knightDark (5 pieces,
// player level 10 required). Currency templates: Coins, the two bound skin
// pieces and the unbound skin pieces.

#include <string>

#include "gameconfig/game_config.h"
#include "player/player_state.h"

namespace trelk::game::model::fixture {

gameconfig::GameConfig RulesConfig();

// The rule player: knight owned at level 1 with slash at spell level 1, no
// skin; player level 1; an empty wallet.
PlayerTO RulesPlayer();

// A late-game variant of the rule player: `currencies` balances (Coins
// first, then hero pieces) and the knight's skin pieces.
PlayerTO LateGameRulesPlayer(int32_t currencies = 200);

}  // namespace trelk::game::model::fixture
