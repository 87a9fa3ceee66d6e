/*
 * Adapts an EngineLog to the facade's interface by forwarding its calls, with each listener
 * registered as a handler under its own address.
 */
#pragma once

// The engine log as the logging facade sees it.

#include "foundation/common/engine_log.h"
#include "platform/engine/engine_log.h"

namespace platform::engine {

class EngineLogBridge final : public common::IEngineLog {
 public:
  explicit EngineLogBridge(EngineLog& log) : log_(log) {}

  void WriteInfo(std::string_view message) override { log_.Info(message); }
  void WriteWarning(std::string_view message) override { log_.Warning(message); }
  void WriteError(std::string_view message) override { log_.Error(message); }
  void AddLogMessageListener(common::IEngineLogListener* listener) override;
  void RemoveLogMessageListener(common::IEngineLogListener* listener) override;

 private:
  // Not owned: the log has to outlive the bridge, and listeners stay registered in it after the
  // bridge is gone.
  EngineLog& log_;
};

}  // namespace platform::engine
