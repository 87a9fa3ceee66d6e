/*
 * Lets a test read back what the code under test logged. Every logging call ends in one Add, which
 * stores the line with its level, channel and code, and the tests search the result. The recorder
 * replaces MWLogger's shared list of sinks, so nested recorders must end in the reverse order of
 * their creation.
 */
#pragma once

// Installs a sink that records every log line for the life of the object and
// restores the sinks that were installed before.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/logger.h"

namespace shell_testing {

// The channel is empty and the code 0 when the logging call had none.
struct LoggedLine {
  common::LogLevel level;
  std::string channel;
  int32_t code;
  std::string text;
};

class RecordingSink final : public common::Loggable {
 public:
  void Init() override {}
  void Destroy() override {}
  void Log(common::LogParts p) override { Add(common::LogLevel::Log, {}, 0, p); }
  void Debug(common::LogParts p) override { Add(common::LogLevel::Debug, {}, 0, p); }
  void Info(common::LogParts p) override { Add(common::LogLevel::Info, {}, 0, p); }
  void Warn(common::LogParts p) override { Add(common::LogLevel::Warn, {}, 0, p); }
  void Error(int32_t code, common::LogParts p) override { Add(common::LogLevel::Error, {}, code, p); }
  void LogCh(std::string_view c, common::LogParts p) override { Add(common::LogLevel::Log, c, 0, p); }
  void DebugCh(std::string_view c, common::LogParts p) override {
    Add(common::LogLevel::Debug, c, 0, p);
  }
  void InfoCh(std::string_view c, common::LogParts p) override {
    Add(common::LogLevel::Info, c, 0, p);
  }
  void WarnCh(std::string_view c, common::LogParts p) override {
    Add(common::LogLevel::Warn, c, 0, p);
  }
  void ErrorCh(std::string_view c, int32_t code, common::LogParts p) override {
    Add(common::LogLevel::Error, c, code, p);
  }

  std::vector<LoggedLine> lines;

  // Needs the exact level but only a part of the text; an empty part matches any line of that
  // level.
  bool Has(common::LogLevel level, std::string_view part) const {
    for (const auto& l : lines) {
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  size_t Count(common::LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.level == level ? 1 : 0;
    return n;
  }

 private:
  // Renders the parts to text at once and copies the channel, so a stored line does not depend on
  // the caller's buffers.
  void Add(common::LogLevel level, std::string_view channel, int32_t code, common::LogParts p) {
    lines.push_back({level, std::string(channel), code, common::MWLogger::GetStringOf(p)});
  }
};

class LogRecorder {
 public:
  // The earlier list is fetched before Init replaces it; fetched later, it would be this
  // recorder's own.
  LogRecorder() : previous_(common::MWLogger::Loggers()), sink(std::make_shared<RecordingSink>()) {
    common::MWLogger::Init(common::LoggerList{sink});
  }
  ~LogRecorder() {
    // A null earlier list is restored as an empty one.
    common::MWLogger::Init(previous_ ? common::LoggerList(*previous_) : common::LoggerList{});
  }
  // A copy would restore the earlier sinks a second time, possibly while the first recorder is
  // still in use.
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

 private:
  std::shared_ptr<const common::LoggerList> previous_;

 public:
  std::shared_ptr<RecordingSink> sink;
};

}  // namespace shell_testing
