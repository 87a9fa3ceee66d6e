// Every mode's built-in level played by its bots: the harness script of the
// level and a full battle of it as the headless simulator plays it.
// Shared by the content battle tests, defined once in mode_battles.cpp;
// their suite is in mode_level_battle.h.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

#include "foundation/protobuf/message.h"
#include "model/results.h"
#include "resources/content/content.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content {

// Test names and failures show the mode and its level.
void PrintTo(const ModeLevel& mode, std::ostream* out);

namespace mode_battles {

// A player's turns of his own now and then (a person taking over his bot's
// chain), so that late turns roll the bots back.
inline constexpr int32_t kTakeOverEvery = 40;
inline constexpr int32_t kPrefixTicks = 400;
inline constexpr int32_t kSyncDepth = 3;
inline constexpr uint32_t kSeeds[] = {0, 134, 268};

// The harness script of the mode's level with one bot per spawn point
// fielding the mode's lineup, and turns of their own now and then.
simulation::testing::BattleScript ModeScript(const ModeLevel& mode, uint32_t seed, int32_t ticks);

// The level played the way the headless simulator plays it, to its end, with
// the mode's lineup.
struct FullBattle {
  FullBattle();
  ~FullBattle();
  FullBattle(FullBattle&&) noexcept;
  FullBattle& operator=(FullBattle&&) noexcept;

  model::BattleResultTO result;
  int32_t finalTick = 0;
  protobuf::Bytes finalState;
  // The spells that were live on some tick.
  std::set<std::string> cast;
  // The most NPC chains (mirror copies aside) alive on one tick.
  int32_t mostNpcChains = 0;
};

FullBattle PlayToTheEnd(const ModeLevel& mode, uint32_t seed);

// Empty when both serialised battle states are the same.
std::string FirstStateDifference(const protobuf::Bytes& a, const protobuf::Bytes& b);

// Where the battle as created seats a participant: its mapped id and team
// are the battle's to choose. Zeros when it is not in the battle.
struct Seat {
  int32_t mapped = 0;
  int32_t team = 0;
};
Seat SeatOf(const simulation::testing::ScriptBuilder& script, const std::string& playerId);

}  // namespace mode_battles
}  // namespace trelk::content
