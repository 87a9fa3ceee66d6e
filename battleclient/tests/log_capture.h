/*
 * Keeps log output in memory so that tests can count lines by their text. Writing and reading take
 * the same lock, and readers get a copy, so logging may go on while a test looks.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/common/logger.h"

namespace battleclient::testing {

// Installs itself as the only log sink for its life and keeps every line.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { common::MWLogger::Init(common::LoggerList{sink_}); }
  // Leaves no sink installed instead of restoring earlier ones, so an outer capture receives
  // nothing after an inner one ends.
  ~LogCapture() { common::MWLogger::Init(common::LoggerList{}); }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
  }
  // A line counts once, however often it contains the part.
  size_t Count(const std::string& part) const {
    size_t n = 0;
    for (const std::string& l : Lines()) n += l.find(part) != std::string::npos;
    return n;
  }

 private:
  struct Sink final : common::LineLogger {
    void WriteLine(common::LogLevel, const std::string_view* channel, std::string_view text) override {
      std::lock_guard lock(mutex);
      lines.push_back((channel ? std::string(*channel) + ": " : std::string()) + std::string(text));
    }
    mutable std::mutex mutex;
    std::vector<std::string> lines;
  };
  std::shared_ptr<Sink> sink_;
};

}  // namespace battleclient::testing
