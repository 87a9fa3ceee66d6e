#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// The kinds of engine log message, with the numbers the engine's event uses.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
  std::string text;
  std::string stackTrace;
  LogType type = LogType::Log;
};

// The engine's own log. Every message is echoed to the console (switchable)
// and reported to each registered handler, on the thread that logged it.
class EngineLog {
 public:
  using Handler = std::function<void(const LogMessage&)>;

  EngineLog() = default;
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  // The process-wide log that engine code writes to unless told otherwise.
  static EngineLog& Default();

  void Info(std::string_view text) { Write(LogType::Log, text); }
  void Warning(std::string_view text) { Write(LogType::Warning, text); }
  void Error(std::string_view text) { Write(LogType::Error, text); }
  // Errors, asserts and exceptions carry the caller's stack trace when
  // `stackTrace` is empty; other types carry none.
  void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  // Registers `handler` under `key`, replacing an earlier registration under
  // the same key, so registering twice never reports a message twice.
  void AddHandler(const void* key, Handler handler);
  void RemoveHandler(const void* key);

  // Writes info to stdout and the rest to stderr; on by default.
  void SetEcho(bool echo);

 private:
  struct Entry {
    const void* key;
    Handler handler;
  };
  std::mutex mutex_;
  std::vector<Entry> handlers_;
  bool echo_ = true;
};

// A short symbolic trace of the caller, one frame per line.
std::string CaptureStackTrace(int skipFrames = 1);

}  // namespace platform::engine
