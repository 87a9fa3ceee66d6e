// What one run of the determinism harness keeps. Apart from the harness, so
// that its special members compile without the whole battle fixture.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "foundation/common/node_pool.h"
#include "foundation/protobuf/wire.h"
#include "model/recording.h"

namespace trelk::simulation::testing {

// By tick number. A run adds a node for each tick it simulates, so the nodes
// come from a pool rather than one heap allocation each.
template <class V>
using TickMap = std::map<int32_t, V, std::less<int32_t>,
                         common::PooledNodeAllocator<std::pair<const int32_t, V>>>;

// One finished run.
struct RunRecord {
  RunRecord();
  ~RunRecord();
  RunRecord(const RunRecord&);
  RunRecord(RunRecord&&) noexcept;
  RunRecord& operator=(const RunRecord&);
  RunRecord& operator=(RunRecord&&) noexcept;

  // Serialised progress after each tick, by the tick number reached; a tick
  // simulated again keeps its last bytes.
  // (Only when the script keeps states.)
  std::map<int32_t, protobuf::Bytes> states;
  // A hash of the same bytes, always kept.
  TickMap<uint64_t> hashes;
  // How often the tick that reached each number ran (more than once: it was
  // simulated again after a rollback).
  TickMap<int32_t> simulations;
  protobuf::Bytes result;
  int32_t rollbacks = 0;
  // Rejoins made (the rejoined way).
  int32_t rejoins = 0;
  int32_t finalTick = 0;
  // Filled by the straight run.
  std::optional<model::BattleRecordingTO> recording;
};

}  // namespace trelk::simulation::testing
