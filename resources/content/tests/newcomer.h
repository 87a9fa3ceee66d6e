// A new player in a battle of the built-in content, shared by the content
// tests that play one: his start deck at level 1, and the taps he makes.
#pragma once

#include <cstdint>
#include <string>

#include "model/battle_state.h"
#include "simulation/battle_events.h"
#include "simulation/testing/determinism_harness.h"

namespace trelk::content::newcomer {

// The battle of `level` with the deck a new player starts with (the first
// hero he may choose and the given ones), every hero at level 1, joined by
// `person` with no damage setting of his own, as the single-player start
// makes him.
simulation::testing::ScriptBuilder Battle(const std::string& level, const std::string& person, uint32_t seed,
                                          int32_t ticks);

// His attack tap; nothing while he has no hero.
simulation::BattleEventPtr TapAttack(const model::BattleOngoingTO& state, int32_t mapped);

// His spell dragged onto the nearest enemy; nothing without one.
simulation::BattleEventPtr CastAtNearestEnemy(const model::BattleOngoingTO& state, int32_t mapped);

}  // namespace trelk::content::newcomer
