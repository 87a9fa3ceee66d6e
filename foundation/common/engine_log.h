#pragma once

// The engine's own log, as foundation sees it. The platform layer implements
// it; tests use a fake.

#include <cstdint>
#include <string_view>

namespace common {

enum class EngineLogType : int32_t {
  Error = 0,
  Assert = 1,
  Warning = 2,
  Log = 3,
  Exception = 4,
};

class IEngineLogListener {
 public:
  virtual ~IEngineLogListener() = default;
  virtual void OnEngineLog(std::string_view logString, std::string_view stackTrace,
                           EngineLogType type) = 0;
};

class IEngineLog {
 public:
  virtual ~IEngineLog() = default;

  virtual void WriteInfo(std::string_view message) = 0;
  virtual void WriteWarning(std::string_view message) = 0;
  virtual void WriteError(std::string_view message) = 0;

  // The engine's log-message event: every engine log message is reported to
  // each added listener. Adding one twice or removing an absent one is
  // allowed.
  virtual void AddLogMessageListener(IEngineLogListener* listener) = 0;
  virtual void RemoveLogMessageListener(IEngineLogListener* listener) = 0;
};

}  // namespace common
