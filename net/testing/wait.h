#pragma once

// Waiting for something another thread does: re-checks the condition every
// millisecond until it holds or the (generous) deadline passes. Tests use it
// for socket I/O only; game time moves on a manual clock.

#include <chrono>
#include <functional>
#include <thread>

namespace net::testing {

inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace net::testing
