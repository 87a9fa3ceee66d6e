// What a headless run writes to standard error: the warnings and errors
// logged while it runs, one line each, and the line that shows its progress.
#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

#include "foundation/common/logger.h"

namespace trelk::devtools {

// Plain, debug and info lines are dropped; a warning or an error first ends
// an open progress line, so that the two never share a line.
class HeadlessErrorLog final : public common::LineLogger {
 public:
  // Without a terminal each progress text is a whole line of its own, so a
  // saved log reads line by line.
  explicit HeadlessErrorLog(std::ostream& err, bool terminal = false);
  // Whether `err` is the process's standard error and that is a terminal.
  static bool IsTerminal(const std::ostream& err);

  // Replaces the open progress line with `text` on a terminal.
  void Progress(std::string_view text);
  void EndProgress();
  // A line of its own.
  void Message(std::string_view text);

 protected:
  void WriteLine(common::LogLevel level, const std::string_view* channel,
                 std::string_view text) override;

 private:
  std::ostream* err_;
  bool terminal_;
  bool progressOpen_ = false;
};

// Makes `sink` the logging facade's only sink while it lives, then puts the
// earlier sinks back.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(std::shared_ptr<common::Loggable> sink);
  ~ScopedLogSink();
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  std::shared_ptr<const common::LoggerList> earlier_;
};

}  // namespace trelk::devtools
