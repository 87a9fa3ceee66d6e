#pragma once

// The log lines of a test, from whichever thread logged them, and the scope
// that puts a recorder in place of the sinks and gives them back after.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/common/logger.h"

namespace net::testing {

class LineRecorder final : public common::LineLogger {
 public:
  std::vector<std::string> Lines(common::LogLevel level) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [l, text] : lines_) {
      if (l == level) out.push_back(text);
    }
    return out;
  }

 protected:
  void WriteLine(common::LogLevel level, const std::string_view* channel, std::string_view text) override {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, (channel ? std::string(*channel) + ":" : std::string()) + std::string(text));
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<common::LogLevel, std::string>> lines_;
};

class ScopedLog {
 public:
  explicit ScopedLog(std::shared_ptr<common::Loggable> sink) : previous_(common::MWLogger::Loggers()) {
    common::MWLogger::Init(common::LoggerList{std::move(sink)});
  }
  ~ScopedLog() { common::MWLogger::Init(previous_ ? common::LoggerList(*previous_) : common::LoggerList{}); }
  ScopedLog(const ScopedLog&) = delete;
  ScopedLog& operator=(const ScopedLog&) = delete;

 private:
  std::shared_ptr<const common::LoggerList> previous_;
};

}  // namespace net::testing
