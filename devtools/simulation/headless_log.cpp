/*
 * Writes progress, messages and logged warnings or errors to one stream, and swaps the logging
 * facade's sinks for the length of a scope. The writers share progressOpen_: Progress sets it on a
 * terminal, and EndProgress, which Message and WriteLine call first, ends the line and resets it.
 */
#include "devtools/simulation/headless_log.h"

#include <unistd.h>

#include <iostream>
#include <ostream>
#include <utility>

namespace trelk::devtools {

HeadlessErrorLog::HeadlessErrorLog(std::ostream& err, bool terminal) : err_(&err), terminal_(terminal) {}

bool HeadlessErrorLog::IsTerminal(const std::ostream& err) {
  return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
}

void HeadlessErrorLog::Progress(std::string_view text) {
  if (!terminal_) {
    *err_ << text << '\n' << std::flush;
    // The line is already complete, so progressOpen_ stays false and EndProgress adds no blank
    // line.
    return;
  }
  *err_ << '\r' << text << std::flush;
  progressOpen_ = true;
}

void HeadlessErrorLog::EndProgress() {
  if (progressOpen_) *err_ << '\n';
  progressOpen_ = false;
}

void HeadlessErrorLog::Message(std::string_view text) {
  EndProgress();
  *err_ << text << '\n' << std::flush;
}

void HeadlessErrorLog::WriteLine(common::LogLevel level, const std::string_view* channel,
                                 std::string_view text) {
  if (level != common::LogLevel::Warn && level != common::LogLevel::Error) return;
  EndProgress();
  *err_ << (level == common::LogLevel::Warn ? "warning: " : "error: ");
  if (channel != nullptr) *err_ << *channel << ": ";
  *err_ << text << '\n' << std::flush;
}

ScopedLogSink::ScopedLogSink(std::shared_ptr<common::Loggable> sink)
    : earlier_(common::MWLogger::Loggers()) {
  // The initialiser list has saved the earlier sinks by now; after this call Loggers() would no
  // longer return them.
  common::MWLogger::Init(common::LoggerList{std::move(sink)});
}

ScopedLogSink::~ScopedLogSink() {
  common::MWLogger::Init(earlier_ ? common::LoggerList(*earlier_) : common::LoggerList{});
}

}  // namespace trelk::devtools
