// Arbitrary bytes read as the command script of a short battle (any kind,
// player, tick and order, ids and values that refer to nothing included),
// run straight and with late, shuffled and repeated arrivals. The battle
// command fuzz target runs it on every input; tests replay its seeds and
// hostile shapes through it.
//
// Layout: seed, level, length, delivery seed, then 6 bytes per command:
// kind, player, tick, and three argument bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "simulation/testing/determinism_harness.h"

namespace trelk::simulation::testing {

// The battle the bytes describe and how its events arrive late; nothing when
// the bytes are too short for a header.
struct CommandScript {
  ScriptBuilder script;
  LateDelivery delivery;
  // Scripts of equal keys play the same created battle.
  size_t battleKey = 0;
};
std::optional<CommandScript> ReadCommandScript(std::span<const uint8_t> bytes);

// The configuration every command script runs over: made once, never
// changed, so its lookups remember their answers.
const std::shared_ptr<gameconfig::GameConfig>& CommandScriptConfig();

// Empty when both runs hold the same state at every tick and end alike (or
// the bytes are too short for a header); otherwise the first difference,
// down to its field. `change` adds to the script before it runs (a planted
// fault, in a test).
std::string RunCommandScript(std::span<const uint8_t> bytes,
                             const std::function<void(ScriptBuilder&)>& change = {});

}  // namespace trelk::simulation::testing
