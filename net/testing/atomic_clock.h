#pragma once

// A device clock that tests move by hand and network threads may read.

#include <atomic>
#include <cstdint>

#include "platform/engine/clock.h"

namespace net::testing {

class AtomicUtcClock final : public platform::engine::IDeviceClock {
 public:
  explicit AtomicUtcClock(int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
  int64_t UtcNowMs() const override { return now_.load(); }
  int32_t UtcOffsetSeconds(int64_t) const override { return 0; }
  void AdvanceMs(int64_t ms) { now_ += ms; }

 private:
  std::atomic<int64_t> now_;
};

}  // namespace net::testing
