/*
 * Checks both directions between the logging facade and an engine log: messages written to the log
 * reach a facade callback, and facade messages written to the log do not come back round. The
 * facade keeps static state, so each test resets it at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "platform/engine/engine_log_bridge.h"

namespace {

using platform::engine::EngineLog;
using platform::engine::EngineLogBridge;

// The callback receives a string_view, so the text is copied to outlast the call.
struct Captured {
  std::string text;
  common::EngineLogType type;
};

TEST(EngineLogBridge, EngineMessagesReachTheFacadeOnce) {
  common::MWLogger::ResetForTesting();
  EngineLog log;
  log.SetEcho(false);
  EngineLogBridge bridge(log);
  std::vector<Captured> seen;
  auto callback = [&seen](std::string_view text, std::string_view, common::EngineLogType type) {
    seen.push_back({std::string(text), type});
  };
  common::MWLogger::ListenForEngineLogs(bridge, callback);
  common::MWLogger::ListenForEngineLogs(bridge, callback);  // hooked once however often called

  log.Warning("low memory");
  log.Error("boom");
  // An assertion, since the lines below index into seen; two hooks would have given four entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "low memory");
  EXPECT_EQ(seen[0].type, common::EngineLogType::Warning);
  EXPECT_EQ(seen[1].type, common::EngineLogType::Error);
  common::MWLogger::StopListeningForEngineLogs();
  log.Error("after");
  EXPECT_EQ(seen.size(), 2u);
  common::MWLogger::ResetForTesting();
}

TEST(EngineLogBridge, FacadeWritingIntoTheEngineLogDoesNotLoop) {
  common::MWLogger::ResetForTesting();
  EngineLog log;
  log.SetEcho(false);
  EngineLogBridge bridge(log);
  int engineMessages = 0;
  log.AddHandler(&engineMessages, [&engineMessages](const platform::engine::LogMessage&) {
    ++engineMessages;
  });
  // Closes the circle: the facade's logger writes into the same log that the facade listens to
  // below.
  common::MWLogger::Init(common::LoggerList{std::make_shared<common::EngineConsoleLogger>(bridge)});
  common::MWLogger::SetEngineLogsToLogger(true);
  common::MWLogger::ListenForEngineLogs(bridge, nullptr);
  common::MWLogger::Error(7, "one error");
  // The count is taken at the engine log, where a message sent round again would make it two or
  // more.
  EXPECT_EQ(engineMessages, 1);
  common::MWLogger::StopListeningForEngineLogs();
  common::MWLogger::ResetForTesting();
}

}  // namespace
