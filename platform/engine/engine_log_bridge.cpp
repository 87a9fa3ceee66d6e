#include "platform/engine/engine_log_bridge.h"

namespace platform::engine {

void EngineLogBridge::AddLogMessageListener(common::IEngineLogListener* listener) {
  if (listener == nullptr) return;
  // Keyed by the listener, so adding it twice reports each message once.
  log_.AddHandler(listener, [listener](const LogMessage& m) {
    listener->OnEngineLog(m.text, m.stackTrace, static_cast<common::EngineLogType>(m.type));
  });
}

void EngineLogBridge::RemoveLogMessageListener(common::IEngineLogListener* listener) {
  log_.RemoveHandler(listener);
}

}  // namespace platform::engine
