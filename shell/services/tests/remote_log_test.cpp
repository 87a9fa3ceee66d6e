/*
 * Runs the log reporter and the engine log forwarder against a scripted HTTP client and reads back
 * the forms that client was handed. The fixture builds reporters that fetch the player id and the
 * texts to blank out through lambdas. A post hands over its request at once, but its task stays on
 * the manual engine until the client finishes that request and the loop is stepped. Lines caught
 * by the forwarder wait in a queue until the next step of the loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/testing/scripted_http_client.h"
#include "shell/services/remote_log.h"
#include "shell/services/testing/log_recorder.h"

namespace {

using platform::engine::LogMessage;
using platform::engine::LogType;
using platform::http::FormFields;

class RemoteLogTest : public ::testing::Test {
 protected:
  RemoteLogReporter Reporter(bool production) {
    // Both lambdas read the fixture's members when they are called, so a test can set playerId
    // after making the reporter. They capture this, so a reporter must not outlive the fixture.
    return RemoteLogReporter(
        http, device, production, [this] { return playerId; },
        [this] { return std::vector<std::string>{ticket, "dev-0042", "", "ab"}; });
  }

  platform::testing::ScriptedHttpClient http;
  platform::services::OfflineDeviceInfo device;
  platform::engine::ManualEngine m;
  shell_testing::LogRecorder log;
  std::optional<std::string> playerId;
  std::string ticket = "TICKET-9f8e7d";
};

TEST_F(RemoteLogTest, OnlyProductionBuildsPostAndNeverLinesMeantForDevelopers) {
  struct Case {
    bool production;
    bool developerFlag;
    bool posts;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false},
                        {false, true, false}};
  for (const Case& c : cases) {
    // The client is shared by all the cases, so each count is taken against the one before it. The
    // first case posts twice (0 to 2); the second posts only its engine error (2 to 3), as its
    // developer line is held back.
    const size_t before = http.sent.size();
    auto r = Reporter(c.production);
    EXPECT_EQ(r.LogOnLoggly("LOGIN", "x", c.developerFlag, m.engine.FreeTasks()), c.posts);
    EXPECT_EQ(http.sent.size(), before + (c.posts ? 1 : 0));
    LogMessage error{"boom", "at x", LogType::Error};
    // Engine messages carry no developer flag, so here the production setting alone decides.
    EXPECT_EQ(r.TrackleEngineLog(error, m.engine.FreeTasks()), c.production);
  }
}

TEST_F(RemoteLogTest, LogFormsHaveTheirFieldsInOrderAndTheUserIdOnlyWhenKnown) {
  auto r = Reporter(true);
  EXPECT_EQ(r.LogForm("RELOAD", "Sync: again"),
            (FormFields{{"VERSION", "1.1.12.2"},
                        {"TYPE", "RELOAD"},
                        {"Message", "Sync: again"},
                        {"Device_Model", "offline-device"}}));
  playerId = "";
  EXPECT_EQ(r.LogForm("T", "m").front().first, "VERSION");
  playerId = "p-1";
  // A known id goes in front and moves the other fields along by one. The tests that read fields
  // by index leave playerId unset.
  EXPECT_EQ(r.LogForm("T", "m").front(), (std::pair<std::string, std::string>{"UserID", "p-1"}));
  r.LogOnLoggly("T", "m", false, m.engine.FreeTasks());
  ASSERT_EQ(http.sent.size(), 1u);
  EXPECT_EQ(http.sent[0].method, "POST");
  EXPECT_EQ(http.sent[0].url, RemoteLogReporter::EndpointUrl());
  EXPECT_EQ(RemoteLogReporter::EndpointUrl(),
            "https://logs-01.collector.invalid/inputs/00000000-0000-4000-8000-000000000000/tag/client");
}

TEST_F(RemoteLogTest, EngineFormsPostOnlyErrorsAndExceptions) {
  auto r = Reporter(true);
  // A null level marks a type that must not be posted.
  const std::pair<LogType, const char*> cases[] = {{LogType::Error, "Error"},
                                                   {LogType::Exception, "Exception"},
                                                   {LogType::Warning, nullptr},
                                                   {LogType::Log, nullptr},
                                                   {LogType::Assert, nullptr}};
  for (const auto& [type, level] : cases) {
    const size_t before = http.sent.size();
    EXPECT_EQ(r.TrackleEngineLog({"text", "stack", type}, m.engine.FreeTasks()), level != nullptr);
    if (level == nullptr) {
      EXPECT_EQ(http.sent.size(), before);
      continue;
    }
    ASSERT_EQ(http.sent.size(), before + 1);
    EXPECT_EQ(http.sent.back().fields,
              (FormFields{{"VERSION", "1.1.12.2"},
                          {"LEVEL", level},
                          {"Message", "text"},
                          {"Stack_Trace", "stack"},
                          {"Device_Model", "offline-device"}}));
  }
}

TEST_F(RemoteLogTest, TicketsAndIdentitiesAreBlankedFromTheTexts) {
  auto r = Reporter(true);
  r.LogOnLoggly("LOGIN", "login with TICKET-9f8e7d failed for dev-0042 (TICKET-9f8e7d) ab",
                false, m.engine.FreeTasks());
  r.TrackleEngineLog({"ticket=TICKET-9f8e7d", "frame dev-0042", LogType::Exception},
                     m.engine.FreeTasks());
  ASSERT_EQ(http.sent.size(), 2u);
  for (const auto& sent : http.sent) {
    for (const auto& [name, value] : sent.fields) {
      EXPECT_EQ(value.find("TICKET-9f8e7d"), std::string::npos) << name;
      EXPECT_EQ(value.find("dev-0042"), std::string::npos) << name;
    }
  }
  // With no user id the message is field 2, and in the engine form the stack is field 3. Both
  // occurrences of the ticket are replaced, while "ab" stays although the fixture lists it.
  EXPECT_EQ(http.sent[0].fields[2].second,
            "login with <redacted> failed for <redacted> (<redacted>) ab");
  EXPECT_EQ(http.sent[1].fields[3].second, "frame <redacted>");
}

TEST_F(RemoteLogTest, ThePostEndsWhenTheRequestCompletesWhateverItsAnswer) {
  auto r = Reporter(true);
  r.LogOnLoggly("T", "m", false, m.engine.FreeTasks());
  m.loop.Frames(2);
  // Stepping the loop does not end the task while the request has no answer.
  EXPECT_EQ(m.engine.FreeTasks().RunningTaskCount(), 1u);
  http.Finish(0, {}, 500, "HTTP 500");
  m.loop.Frames(2);
  EXPECT_EQ(m.engine.FreeTasks().RunningTaskCount(), 0u);
}

TEST_F(RemoteLogTest, EngineErrorsFromAnyThreadArePostedOnTheNextFrameInProductionOnly) {
  m.log.SetEcho(false);
  auto dev = Reporter(false);
  // A reporter that does not post leaves its forwarder uninstalled, so the posts below come from
  // the second forwarder alone.
  EngineLogForwarder off(m.log, dev, m.engine.FreeTasks());
  EXPECT_FALSE(off.Installed());
  auto prod = Reporter(true);
  {
    // The inner scope ends this forwarder before the last error is written.
    EngineLogForwarder on(m.log, prod, m.engine.FreeTasks());
    ASSERT_TRUE(on.Installed());
    std::thread network([&] {
      m.log.Error("socket failed");
      m.log.Warning("slow");
      m.log.Write(LogType::Exception, "thrown", "at y");
    });
    // Joined first, so all three lines are written before the checks. The client is still empty
    // because the logging thread posts nothing itself.
    network.join();
    EXPECT_TRUE(http.sent.empty());
    m.loop.Step();
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sent[0].fields[1].second, "Error");
    EXPECT_EQ(http.sent[0].fields[2].second, "socket failed");
    EXPECT_EQ(http.sent[1].fields[1].second, "Exception");
    // The step above emptied the queue, so it takes kMaxQueued lines and drops exactly the 5
    // beyond them.
    for (size_t i = 0; i < EngineLogForwarder::kMaxQueued + 5; ++i) m.log.Error("flood");
    EXPECT_EQ(on.Dropped(), 5u);
    m.loop.Step();
    EXPECT_EQ(http.sent.size(), 2 + EngineLogForwarder::kMaxQueued);
  }
  // The forwarder is gone by now, so this error must leave the count as it was.
  m.log.Error("after");
  m.loop.Step();
  EXPECT_EQ(http.sent.size(), 2 + EngineLogForwarder::kMaxQueued);
}

}  // namespace
