#pragma once

// The log sink of developer builds: every line goes into the in-game log
// console; an error is followed by the call stack.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/common/logger.h"
#include "platform/engine/scene.h"
#include "platform/services/platform_services.h"

class InGameConsoleLogger : public common::Loggable {
 public:
  using Level = platform::services::ConsoleLevel;
  using GameTimeFn = std::function<double()>;
  using StackTraceFn = std::function<std::string()>;

  // Nothing turns these on but a developer.
  static inline bool ShowConsoleOnError = false;
  static inline bool ShowToastOnError = false;
  static constexpr double kToastSeconds = 9;

  // `gameTime` gives the seconds since start; `stackTrace` the current call
  // stack (the captured trace of the caller when empty).
  explicit InGameConsoleLogger(platform::services::IInGameConsole& console, GameTimeFn gameTime = {},
                               StackTraceFn stackTrace = {});

  void Init() override;
  void Destroy() override;
  void Log(common::LogParts parts) override { Add(Level::Debug, std::nullopt, parts); }
  void Debug(common::LogParts parts) override { Add(Level::Debug, std::nullopt, parts); }
  void Info(common::LogParts parts) override { Add(Level::Info, std::nullopt, parts); }
  void Warn(common::LogParts parts) override { Add(Level::Warn, std::nullopt, parts); }
  void Error(int32_t errorCode, common::LogParts parts) override {
    Add(Level::Error, std::nullopt, parts, errorCode);
  }
  void LogCh(std::string_view ch, common::LogParts parts) override { Add(Level::Debug, ch, parts); }
  void DebugCh(std::string_view ch, common::LogParts parts) override { Add(Level::Debug, ch, parts); }
  void InfoCh(std::string_view ch, common::LogParts parts) override { Add(Level::Info, ch, parts); }
  void WarnCh(std::string_view ch, common::LogParts parts) override { Add(Level::Warn, ch, parts); }
  void ErrorCh(std::string_view ch, int32_t errorCode, common::LogParts parts) override {
    Add(Level::Error, ch, parts, errorCode);
  }

  virtual void SetupConsole(platform::services::IInGameConsole& console);
  // The index of the new entry. The error code and stack trace are not
  // written into it.
  virtual size_t Add(Level level, std::optional<std::string_view> channel, common::LogParts parts,
                     int32_t errorCode = 0, std::string_view stackTrace = {});

 private:
  platform::services::IInGameConsole* console_;
  GameTimeFn gameTime_;
  StackTraceFn stackTrace_;
};

// A scene object that exists only in debug builds: outside them it is
// switched off each time it is enabled.
class DebugModeOnly final : public platform::engine::Component {
 public:
  explicit DebugModeOnly(bool debugBuild) : debugBuild_(debugBuild) {}

 protected:
  void OnEnable() override;

 private:
  bool debugBuild_;
};
