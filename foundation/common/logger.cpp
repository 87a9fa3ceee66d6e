/*
 * Fans log messages out to a shared list of sinks and brings the engine's own log messages into
 * the same path. A message goes through Forward to each sink; line-based sinks join its parts into
 * one text and write it with their own WriteLine. Engine messages arrive through a listener at
 * HandleEngineLog, which forwards them to the sinks and then to an optional callback. The shared
 * state sits behind one mutex, released before sinks, engine or callback are called, so these may
 * log again without deadlock. Per-thread markers keep messages from circling between the sinks and
 * the engine.
 */
#include "foundation/common/logger.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>

#include "foundation/common/int_math.h"

namespace common {

namespace {

// The sink list is never edited in place, only replaced whole, so a thread still walking an older
// list is undisturbed. It starts with a console sink, so messages logged before Init are still
// written. hookedEngine is not owned and must stay alive until it is unhooked or replaced.
struct FacadeState {
  std::mutex mutex;  // guards the two pointers below, never a sink call
  std::shared_ptr<const LoggerList> loggers =
      std::make_shared<const LoggerList>(LoggerList{std::make_shared<ConsoleLogger>()});
  bool initialised = false;
  bool engineLogsToLogger = true;
  IEngineLog* hookedEngine = nullptr;
  std::shared_ptr<const EngineLogCallback> engineLogCallback;
};

// Built on first use, so logging also works while other static objects are still being
// constructed.
FacadeState& State() {
  static FacadeState state;
  return state;
}

class EngineHook final : public IEngineLogListener {
 public:
  void OnEngineLog(std::string_view logString, std::string_view stackTrace,
                   EngineLogType type) override {
    MWLogger::HandleEngineLog(logString, stackTrace, type);
  }
};

// One shared instance, because adding and removing the listener must name the same object.
EngineHook& Hook() {
  static EngineHook hook;
  return hook;
}

// Both markers are per thread, so an engine message raised on another thread is still forwarded.
thread_local int engineWriteDepth = 0;
thread_local bool inEngineHandler = false;

// The platform's string hash: 32-bit FNV-1a over the UTF-8 bytes.
int32_t StringHash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  // Hashes from 2^31 up turn negative: 4294967295 becomes -1, which UnsignedAbs later makes 1.
  return static_cast<int32_t>(h);
}

// Byte length of the first `count` code points of UTF-8 text, or nullopt when
// the text has fewer.
std::optional<size_t> PrefixOfCodePoints(std::string_view s, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted. For a two-byte letter
    // followed by "a", a count of 1 returns 2, the index of "a".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == count) return i;
      ++seen;
    }
  }
  if (seen == count) return s.size();
  return std::nullopt;
}

// Expects 0 to 99; 7 gives "07".
void AppendTwoDigits(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

void MWLogger::Init(LoggerList sinks) {
  auto list = std::make_shared<const LoggerList>(std::move(sinks));
  {
    std::lock_guard lock(State().mutex);
    State().initialised = true;
    State().loggers = list;
  }
  // Runs on the new list after it is published and unlocked, so a sink that logs from its Init
  // reaches the new sinks.
  for (const auto& sink : *list) {
    if (sink) sink->Init();
  }
}

// The list stays installed while its sinks shut down, and is then replaced by an empty one, so
// later messages are dropped until Init supplies new sinks.
void MWLogger::Destroy() {
  std::shared_ptr<const LoggerList> old;
  {
    std::lock_guard lock(State().mutex);
    State().initialised = false;
    old = State().loggers;
  }
  for (const auto& sink : *old) {
    if (sink) sink->Destroy();
  }
  std::lock_guard lock(State().mutex);
  State().loggers = std::make_shared<const LoggerList>();
}

std::shared_ptr<const LoggerList> MWLogger::Loggers() {
  std::lock_guard lock(State().mutex);
  return State().loggers;
}

bool MWLogger::Initialised() {
  std::lock_guard lock(State().mutex);
  return State().initialised;
}

bool MWLogger::EngineLogsToLogger() {
  std::lock_guard lock(State().mutex);
  return State().engineLogsToLogger;
}

void MWLogger::SetEngineLogsToLogger(bool value) {
  std::lock_guard lock(State().mutex);
  State().engineLogsToLogger = value;
}

void MWLogger::ResetForTesting() {
  // Must come before the lock below: it takes the same mutex, which is not recursive.
  StopListeningForEngineLogs();
  std::lock_guard lock(State().mutex);
  State().loggers =
      std::make_shared<const LoggerList>(LoggerList{std::make_shared<ConsoleLogger>()});
  State().initialised = false;
  State().engineLogsToLogger = true;
  State().engineLogCallback.reset();
}

void LineLogger::Line(LogLevel level, const std::string_view* channel, LogParts parts) {
  WriteLine(level, channel, MWLogger::GetStringOf(parts));
}

// A null channel selects the variants without a channel, and errorCode reaches sinks only at Error
// level. An exception from a sink ends the loop, so the sinks after it miss the message.
void MWLogger::Forward(LogLevel level, const std::string_view* channel, int32_t errorCode,
                       LogParts parts) {
  const auto sinks = Loggers();
  for (const auto& sink : *sinks) {
    if (!sink) continue;
    switch (level) {
      case LogLevel::Log:
        channel ? sink->LogCh(*channel, parts) : sink->Log(parts);
        break;
      case LogLevel::Debug:
        channel ? sink->DebugCh(*channel, parts) : sink->Debug(parts);
        break;
      case LogLevel::Info:
        channel ? sink->InfoCh(*channel, parts) : sink->Info(parts);
        break;
      case LogLevel::Warn:
        channel ? sink->WarnCh(*channel, parts) : sink->Warn(parts);
        break;
      case LogLevel::Error:
        channel ? sink->ErrorCh(*channel, errorCode, parts) : sink->Error(errorCode, parts);
        break;
    }
  }
}

std::string MWLogger::GetStringOf(LogParts parts) {
  if (parts.size() == 1) return std::string(parts[0].Text());
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back(' ');
    out.append(parts[i].Text());
  }
  return out;
}

int32_t MWLogger::CreateErrorHash(std::optional<std::string_view> text) {
  // The result stays between 900000000 and 999999999, which fits 32 bits. If the whole text hashes
  // to -1234567, the last five digits are 34567; if its first ten characters hash to 4321, the
  // middle three are 321, giving 932134567. Shorter texts keep 000 there, and an absent text gives
  // the bare base.
  int32_t code = 900000000;
  if (!text) return code;
  // 11 characters or more: the next three digits come from the first ten.
  if (const auto ten = PrefixOfCodePoints(*text, 10);
      ten && PrefixOfCodePoints(*text, 11)) {
    code += static_cast<int32_t>(100000u * (UnsignedAbs(StringHash(text->substr(0, *ten))) % 1000u));
  }
  code += static_cast<int32_t>(UnsignedAbs(StringHash(*text)) % 100000u);
  return code;
}

void MWLogger::ListenForEngineLogs(IEngineLog& engineLog, EngineLogCallback callback) {
  IEngineLog* previous;
  {
    std::lock_guard lock(State().mutex);
    previous = State().hookedEngine;
    State().hookedEngine = &engineLog;
    State().engineLogCallback =
        callback ? std::make_shared<const EngineLogCallback>(std::move(callback)) : nullptr;
  }
  if (previous != nullptr) previous->RemoveLogMessageListener(&Hook());
  // Also drops a registration this engine may already hold, so the hook is not added twice and
  // each message arrives once.
  engineLog.RemoveLogMessageListener(&Hook());
  engineLog.AddLogMessageListener(&Hook());
}

// Does nothing to the engine when none is hooked; the callback is forgotten either way.
void MWLogger::StopListeningForEngineLogs() {
  IEngineLog* previous;
  {
    std::lock_guard lock(State().mutex);
    previous = State().hookedEngine;
    State().hookedEngine = nullptr;
    State().engineLogCallback.reset();
  }
  if (previous != nullptr) previous->RemoveLogMessageListener(&Hook());
}

std::string MWLogger::CreateEngineLogString(std::string_view logString,
                                            std::string_view stackTrace, EngineLogType) {
  std::string out;
  out.reserve(logString.size() + 1 + stackTrace.size());
  // The newline is added even when the stack trace is empty.
  out.append(logString).append("\n").append(stackTrace);
  return out;
}

void MWLogger::HandleEngineLog(std::string_view logString, std::string_view stackTrace,
                               EngineLogType type) {
  // Holding a copy keeps the callback alive through the call, even if another thread replaces it
  // meanwhile.
  std::shared_ptr<const EngineLogCallback> callback;
  bool toLogger;
  {
    std::lock_guard lock(State().mutex);
    callback = State().engineLogCallback;
    toLogger = State().engineLogsToLogger;
  }
  // A message that one of our own sinks wrote into the engine log, or one
  // raised while we are already forwarding an engine message, would otherwise
  // travel round the sinks and the engine without end.
  if (toLogger && !inEngineHandler && !EngineLogWriteScope::Active()) {
    inEngineHandler = true;
    try {
      const std::string text = CreateEngineLogString(logString, stackTrace, type);
      switch (type) {
        case EngineLogType::Error:
        case EngineLogType::Exception:
          Error(1, text);
          break;
        case EngineLogType::Warning:
          Warn(text);
          break;
        // Assert and Log messages both go out as Info.
        default:
          Info(text);
          break;
      }
    } catch (...) {
      // Left set, the flag would keep this thread's later engine messages from the sinks.
      inEngineHandler = false;
      throw;
    }
    inEngineHandler = false;
  }
  // Runs for messages kept from the sinks too, but not when a sink has thrown.
  if (callback && *callback) (*callback)(logString, stackTrace, type);
}

// A depth rather than a flag, so that closing an inner scope leaves the outer one active.
EngineLogWriteScope::EngineLogWriteScope() { ++engineWriteDepth; }
EngineLogWriteScope::~EngineLogWriteScope() { --engineWriteDepth; }
bool EngineLogWriteScope::Active() { return engineWriteDepth > 0; }

std::string FormatConsoleLine(DateTime localTime, const std::string_view* channel,
                              LogParts parts) {
  return FormatConsoleLine(localTime, channel, MWLogger::GetStringOf(parts));
}

// Channel "net", time 9:05:07 and message "hi" give "NET:", a tab, then "9:05:07 hi"; the hour is
// not padded.
std::string FormatConsoleLine(DateTime localTime, const std::string_view* channel,
                              std::string_view message) {
  std::string line;
  // 9 covers the longest time, "hh:mm:ss", and its space; the 2 is the colon and tab.
  line.reserve((channel != nullptr ? channel->size() + 2 : 0) + 9 + message.size());
  if (channel != nullptr) {
    for (char c : *channel) {
      // toupper is undefined for negative values, which bytes above 127 can be as plain char.
      line.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    line.append(":\t");
  }
  line.append(std::to_string(localTime.Hour()));
  line.push_back(':');
  AppendTwoDigits(line, localTime.Minute());
  line.push_back(':');
  AppendTwoDigits(line, localTime.Second());
  line.push_back(' ');
  line.append(message);
  return line;
}

ConsoleLogger::ConsoleLogger() : ConsoleLogger(std::cout, std::cerr) {}

// Keeps only pointers, so the streams and the clock must outlive the logger.
ConsoleLogger::ConsoleLogger(std::ostream& out, std::ostream& err, const IDeviceClock& clock)
    : out_(&out), err_(&err), clock_(&clock) {}

void ConsoleLogger::WriteLine(LogLevel level, const std::string_view* channel,
                              std::string_view text) {
  std::ostream& stream = level == LogLevel::Warn || level == LogLevel::Error ? *err_ : *out_;
  std::string line = FormatConsoleLine(clock_->LocalNow(), channel, text);
  line.push_back('\n');
  stream << line;
  stream.flush();
}

// Written as an Error line; the numeric code is left out.
void ConsoleLogger::FatalCh(std::string_view channel, int32_t, LogParts parts) {
  WriteLine(LogLevel::Error, &channel, MWLogger::GetStringOf(parts));
}

DebugFileLogger::DebugFileLogger(std::string filePath, const IDeviceClock& clock)
    : path(std::move(filePath)), clock_(&clock) {}

void DebugFileLogger::WriteLine(LogLevel, const std::string_view* channel, std::string_view text) {
  std::string line = FormatConsoleLine(clock_->LocalNow(), channel, text);
  line.push_back('\n');
  // Opened and closed for each line, so no text waits in a buffer between calls. Append keeps
  // earlier content, and binary keeps the newline a single byte on every platform.
  std::ofstream file(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!file) throw std::runtime_error("cannot open log file " + path);
  file.write(line.data(), static_cast<std::streamsize>(line.size()));
  file.close();
  // Tested after close, because a failed write may only show when the buffer is flushed.
  if (!file) throw std::runtime_error("cannot write log file " + path);
}

void EngineConsoleLogger::WriteLine(LogLevel level, const std::string_view*,
                                    std::string_view text) {
  // Marks this thread as writing, so if the engine reports the line back during the call,
  // HandleEngineLog does not send it to the sinks again.
  EngineLogWriteScope scope;
  switch (level) {
    case LogLevel::Warn:
      engineLog_->WriteWarning(text);
      break;
    case LogLevel::Error:
      engineLog_->WriteError(text);
      break;
    default:
      engineLog_->WriteInfo(text);
      break;
  }
}

}  // namespace common
