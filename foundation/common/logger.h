#pragma once

// The logging facade MWLogger and its sinks.

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/common/clocks.h"
#include "foundation/common/engine_log.h"

namespace common {

// One part of a log message: the text form of any value, or null.
class LogPart {
 public:
  LogPart(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  LogPart(const char* s) {    // NOLINT(google-explicit-constructor)
    if (s != nullptr) text_ = s;
  }
  LogPart(std::string_view s) : text_(std::string(s)) {}  // NOLINT
  LogPart(const std::string& s) : text_(s) {}              // NOLINT
  LogPart(std::string&& s) : text_(std::move(s)) {}        // NOLINT
  LogPart(const std::optional<std::string>& s) : text_(s) {}  // NOLINT
  LogPart(char c) : text_(std::string(1, c)) {}            // NOLINT
  LogPart(bool b) : text_(b ? "True" : "False") {}         // NOLINT

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  LogPart(T v) : text_(std::to_string(v)) {}  // NOLINT

  template <std::floating_point T>
  LogPart(T v) {  // NOLINT
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    text_ = std::string(buf.data(), res.ptr);
  }

  // Values that describe themselves.
  template <class T>
    requires requires(const T& t) {
      { t.ToString() } -> std::convertible_to<std::string>;
    }
  LogPart(const T& v) : text_(v.ToString()) {}  // NOLINT

  // Anything else that can be streamed.
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view> &&
             !std::is_arithmetic_v<T> &&
             !requires(const T& t) { t.ToString(); } &&
             requires(std::ostream& os, const T& t) { os << t; })
  LogPart(const T& v) {  // NOLINT
    std::ostringstream os;
    os << v;
    text_ = os.str();
  }

  bool IsNull() const { return !text_.has_value(); }
  // The text form; a null part is empty.
  std::string_view Text() const { return text_ ? std::string_view(*text_) : std::string_view(); }

 private:
  std::optional<std::string> text_;
};

using LogParts = std::span<const LogPart>;

// A log sink.
class Loggable {
 public:
  virtual ~Loggable() = default;
  virtual void Init() = 0;
  virtual void Destroy() = 0;
  virtual void Log(LogParts parts) = 0;
  virtual void Debug(LogParts parts) = 0;
  virtual void Info(LogParts parts) = 0;
  virtual void Warn(LogParts parts) = 0;
  virtual void Error(int32_t errorCode, LogParts parts) = 0;
  virtual void LogCh(std::string_view channel, LogParts parts) = 0;
  virtual void DebugCh(std::string_view channel, LogParts parts) = 0;
  virtual void InfoCh(std::string_view channel, LogParts parts) = 0;
  virtual void WarnCh(std::string_view channel, LogParts parts) = 0;
  virtual void ErrorCh(std::string_view channel, int32_t errorCode, LogParts parts) = 0;
};

enum class LogLevel : int32_t { Log, Debug, Info, Warn, Error };

// A sink that handles every message as one text: each of the ten level forms
// joins its parts (MWLogger::GetStringOf) and hands them to WriteLine.
class LineLogger : public Loggable {
 public:
  void Init() override {}
  void Destroy() override {}
  void Log(LogParts parts) final { Line(LogLevel::Log, nullptr, parts); }
  void Debug(LogParts parts) final { Line(LogLevel::Debug, nullptr, parts); }
  void Info(LogParts parts) final { Line(LogLevel::Info, nullptr, parts); }
  void Warn(LogParts parts) final { Line(LogLevel::Warn, nullptr, parts); }
  void Error(int32_t, LogParts parts) final { Line(LogLevel::Error, nullptr, parts); }
  void LogCh(std::string_view channel, LogParts parts) final { Line(LogLevel::Log, &channel, parts); }
  void DebugCh(std::string_view channel, LogParts parts) final {
    Line(LogLevel::Debug, &channel, parts);
  }
  void InfoCh(std::string_view channel, LogParts parts) final {
    Line(LogLevel::Info, &channel, parts);
  }
  void WarnCh(std::string_view channel, LogParts parts) final {
    Line(LogLevel::Warn, &channel, parts);
  }
  void ErrorCh(std::string_view channel, int32_t, LogParts parts) final {
    Line(LogLevel::Error, &channel, parts);
  }

 protected:
  // `channel` is null for the forms without one. The error code is not part
  // of the line.
  virtual void WriteLine(LogLevel level, const std::string_view* channel,
                         std::string_view text) = 0;

 private:
  void Line(LogLevel level, const std::string_view* channel, LogParts parts);
};

using LoggerList = std::vector<std::shared_ptr<Loggable>>;

// Called with every engine log message, unchanged.
using EngineLogCallback =
    std::function<void(std::string_view logString, std::string_view stackTrace, EngineLogType type)>;

// The one logging entry point. Every operation runs on the caller's thread
// and calls the sinks there; only the swap of the sink list is guarded.
class MWLogger {
 public:
  // Replaces the sinks (the previous ones are not told) and calls each new
  // sink's Init in order.
  static void Init(LoggerList sinks);
  // A null list changes nothing. (To install no sinks, pass LoggerList{}:
  // a bare {} picks this overload.)
  static void Init(std::nullptr_t) {}
  // Tells every sink Destroy; afterwards messages go nowhere.
  static void Destroy();
  static std::shared_ptr<const LoggerList> Loggers();
  static bool Initialised();

  template <class... P>
  static void Log(const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Log, nullptr, 0, a);
  }
  template <class... P>
  static void Debug(const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Debug, nullptr, 0, a);
  }
  template <class... P>
  static void Info(const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Info, nullptr, 0, a);
  }
  template <class... P>
  static void Warn(const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Warn, nullptr, 0, a);
  }
  template <class... P>
  static void Error(int32_t errorCode, const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Error, nullptr, errorCode, a);
  }
  template <class... P>
  static void LogCh(std::string_view channel, const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Log, &channel, 0, a);
  }
  template <class... P>
  static void DebugCh(std::string_view channel, const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Debug, &channel, 0, a);
  }
  template <class... P>
  static void InfoCh(std::string_view channel, const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Info, &channel, 0, a);
  }
  template <class... P>
  static void WarnCh(std::string_view channel, const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Warn, &channel, 0, a);
  }
  template <class... P>
  static void ErrorCh(std::string_view channel, int32_t errorCode, const P&... parts) {
    const std::array<LogPart, sizeof...(P)> a{LogPart(parts)...};
    Forward(LogLevel::Error, &channel, errorCode, a);
  }

  // One part gives its text; more are joined by one blank each.
  static std::string GetStringOf(LogParts parts);
  // A nine-digit code starting with 9; null text gives 900000000.
  static int32_t CreateErrorHash(std::optional<std::string_view> text);

  // Hooks the engine's log messages into the facade (once, however often
  // called) and stores the callback, replacing an earlier one. The engine
  // object must outlive the hook; StopListeningForEngineLogs removes it.
  static void ListenForEngineLogs(IEngineLog& engineLog, EngineLogCallback callback);
  static void StopListeningForEngineLogs();
  static void HandleEngineLog(std::string_view logString, std::string_view stackTrace,
                              EngineLogType type);
  static std::string CreateEngineLogString(std::string_view logString,
                                           std::string_view stackTrace, EngineLogType type);

  // Whether engine messages received through the hook are logged again
  // through the facade.
  static bool EngineLogsToLogger();
  static void SetEngineLogsToLogger(bool value);

  // Test support: back to the state at start-up (one console sink).
  static void ResetForTesting();

 private:
  static void Forward(LogLevel level, const std::string_view* channel, int32_t errorCode,
                      LogParts parts);
};

// Marks, on this thread, a write into the engine log made by a sink, so that
// the engine's echo of it is not logged through the facade again.
class EngineLogWriteScope {
 public:
  EngineLogWriteScope();
  ~EngineLogWriteScope();
  EngineLogWriteScope(const EngineLogWriteScope&) = delete;
  EngineLogWriteScope& operator=(const EngineLogWriteScope&) = delete;
  static bool Active();
};

// The text of the console and file sinks: local time "H:mm:ss", a blank and
// the message; channel forms put "CHANNEL:\t" in front.
std::string FormatConsoleLine(DateTime localTime, const std::string_view* channel, LogParts parts);
// The same for a message already joined.
std::string FormatConsoleLine(DateTime localTime, const std::string_view* channel,
                              std::string_view message);

// Writes to standard output (log, debug, info) and standard error (warnings,
// errors).
class ConsoleLogger : public LineLogger {
 public:
  ConsoleLogger();
  ConsoleLogger(std::ostream& out, std::ostream& err,
                const IDeviceClock& clock = SystemDeviceClock::Instance());

  void FatalCh(std::string_view channel, int32_t errorCode, LogParts parts);

 protected:
  void WriteLine(LogLevel level, const std::string_view* channel, std::string_view text) override;

 private:
  std::ostream* out_;
  std::ostream* err_;
  const IDeviceClock* clock_;
};

// Appends every line to a text file, opened and closed per line so that each
// line is on disk when the call returns. Failures reach the caller.
class DebugFileLogger : public LineLogger {
 public:
  explicit DebugFileLogger(std::string path,
                           const IDeviceClock& clock = SystemDeviceClock::Instance());

  const std::string path;

 protected:
  void WriteLine(LogLevel level, const std::string_view* channel, std::string_view text) override;

 private:
  const IDeviceClock* clock_;
};

// Writes the bare message text to the engine's log: log, debug and info as
// info, without the channel.
class EngineConsoleLogger : public LineLogger {
 public:
  explicit EngineConsoleLogger(IEngineLog& engineLog) : engineLog_(&engineLog) {}

 protected:
  void WriteLine(LogLevel level, const std::string_view* channel, std::string_view text) override;

 private:
  IEngineLog* engineLog_;
};

}  // namespace common
