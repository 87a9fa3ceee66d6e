// The bot-only battles, one mode at a time: each mode's map and tuned bot,
// with the length and digest its draw trace is pinned to, and the line-up of
// chains that plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "gameconfig/behaviour_templates.h"
#include "gameconfig/map_templates.h"
#include "modes/tests/mode_bot_fixture.h"

namespace trelk::modes::testing {

struct BattleMode {
  const char* name;
  std::function<gameconfig::MapTemplate()> map;
  std::function<std::unique_ptr<gameconfig::BehaviourTemplate>()> bot;
  size_t expectedDraws;
  uint64_t expectedDigest;
};

// KillLives, AurexHunt, Survive, Towers, Zombies, ZombiesNPC, Deathmatch.
const std::vector<BattleMode>& BattleModes();

// Two chains a side (odd players west, even players east, as the walled
// map's towers and bases are owned), facing each other across the middle.
void Populate(BotBattle& battle, const gameconfig::BehaviourTemplate& bot);

// Names the mode in a failing parameterised test.
void PrintTo(const BattleMode& mode, std::ostream* os);

}  // namespace trelk::modes::testing
